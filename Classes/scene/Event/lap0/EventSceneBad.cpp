// Steps 284 to 477 of the first event scene: the eight bad routes, each to
// its ending and the retry offer, as one segment of the lap's script: routes
// 0 to 3 (EventSceneBadA.cpp) and 4 to 7 (EventSceneBadB.cpp), each half
// with its rows, labels, texts, taps and closures.
#include "scene/Event/lap0/EventSceneBad.h"

namespace lap0 {
namespace {

template <class Row>
void append(std::vector<Row>& to, const std::vector<Row>& rows) {
    to.insert(to.end(), rows.begin(), rows.end());
}

Segment bothHalves() {
    Segment segment = bad::routesZeroToThree();
    const Segment later = bad::routesFourToSeven();
    append(segment.steps, later.steps);
    append(segment.labels, later.labels);
    append(segment.texts, later.texts);
    append(segment.taps, later.taps);
    append(segment.closures, later.closures);
    return segment;
}

}  // namespace

const Segment& badSegment() {
    static const Segment segment = bothHalves();
    return segment;
}

}  // namespace lap0
