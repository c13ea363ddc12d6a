// Steps 2 to 247 of the third event scene: the main route: the start of the drive, its ten choices and the runaway car.
// The taps that end their waits are in the lap's tap table.
#include "scene/Event/EventScene3Script.h"

namespace lap2 {

const Segment& mainSegment() {
    static const Segment segment{2, 247, {}, {}, {}, {}, {}};
    return segment;
}

}  // namespace lap2
