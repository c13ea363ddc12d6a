#pragma once
// Every route the lap and story suites play, as a player plays it: the
// reading finger, the answers of the lap's all-routes table, the retry
// after a bad ending with a watched video. Each route is short enough to
// run as its own case (the first three laps' main routes in two stages,
// split at the final route's checkpoint); together they cover every lap's
// main route, every bad route, every checkpoint start, the quiz's wrong
// answers and the story scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"
#include "support/FakeServices.h"

namespace timelinetest {

// What a route plays with: the driver of a fresh world (fresh records, the
// how-to pages not seen) and the recording platform services.
struct Play {
    engine::testing::TestDriver& driver;
    FakeServices& services;
};

struct Route {
    std::string name;
    // Plays the route; fails the test (ASSERT) when it does not get through.
    std::function<void(Play&)> play;
};

const std::vector<Route>& routes();

}  // namespace timelinetest
