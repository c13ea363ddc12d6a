// Steps 78 to 195 of the fifth event scene: the true story after the quiz;
// steps 200 to 205: ending 31 and the way to the ending scene. The taps
// that end their waits are in the lap's tap table.
#include "scene/Event/EventScene5Script.h"

namespace lap4 {

const Segment& storySegment() {
    static const Segment segment{78, 195, {}, {}, {}, {}, {}};
    return segment;
}

const Segment& endingSegment() {
    static const Segment segment{200, 205, {}, {}, {}, {}, {}};
    return segment;
}

}  // namespace lap4
