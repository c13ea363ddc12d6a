// Steps 248 to 455 of the third event scene: the bad routes of endings 19 to 28.
// The taps that end their waits are in the lap's tap table.
#include "scene/Event/EventScene3Script.h"

namespace lap2 {

const Segment& badSegment() {
    static const Segment segment{248, 455, {}, {}, {}, {}, {}};
    return segment;
}

}  // namespace lap2
