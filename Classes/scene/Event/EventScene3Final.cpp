// Steps 464 to 557 of the third event scene: the final route: the failed brakes, the forced choices, the last monologue, ending 29 and the way to the fourth lap.
// The taps that end their waits are in the lap's tap table.
#include "scene/Event/EventScene3Script.h"

namespace lap2 {

const Segment& finalSegment() {
    static const Segment segment{464, 557, {}, {}, {}, {}, {}};
    return segment;
}

}  // namespace lap2
