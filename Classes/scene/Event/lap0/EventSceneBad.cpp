// Steps 284 to 477 of the first event scene: the eight bad routes, each to
// its ending and the retry offer, as segments of the lap's script: routes
// 0 to 3 (EventSceneBadA.cpp) and 4 to 7 (EventSceneBadB.cpp), each half
// with its rows, labels, texts, taps and closures; the rows of routes 2 and
// 3 are a segment of their own.
#include "scene/Event/lap0/EventSceneBad.h"

namespace lap0 {

const Segment& badSegment() {
    static const Segment segment = bad::routesZeroToThree();
    return segment;
}

const Segment& badRowsSegment() {
    static const Segment segment = bad::routesTwoAndThreeRows();
    return segment;
}

const Segment& laterBadSegment() {
    static const Segment segment = bad::routesFourToSeven();
    return segment;
}

}  // namespace lap0
