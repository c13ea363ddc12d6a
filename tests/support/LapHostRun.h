#pragma once
// A lap of the first three played by the game's binary along its main
// route, as the lap suites' host tests do: a returning player's saves on
// the lap, then a script from the title that reads on with a tapping finger
// and gives the route's answers, from the lap's all-routes table, once their
// buttons have grown in; and what the save must hold when the next lap has
// begun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CheckPointData.h"
#include "engine/testing/TestDriver.h"
#include "support/GameScriptRun.h"
#include "support/LapRoutes.h"

namespace testsupport {

// Plays `routes`' lap on `binary` from the title, in the lap's scene
// `lapScene`, until `nextScene` runs.
inline GameRun playMainRouteOnBinary(const std::string& binary, engine::testing::TestDriver& driver,
                                     const LapRoutes& routes, const std::string& lapScene,
                                     const std::string& nextScene) {
    saveReturningPlayer(routes.lap, 4);  // the fastest letters keep the run short
    std::vector<int> tags;  // the upper answer is button 34, the lower 35
    for (const RouteAnswer& a : answersOf(routes)) tags.push_back(34 + a.answer);
    return runGameScript(binary, driver.writableDir(), "lap" + std::to_string(routes.lap),
                         playFromTitle(lapScene, tags, nextScene, 1800));
}

// The scenes of `order` that are among `wanted`, in the order they ran.
inline std::vector<std::string> scenesAmong(const std::vector<std::string>& order,
                                            const std::vector<std::string>& wanted) {
    std::vector<std::string> out;
    for (const std::string& s : order)
        for (const std::string& w : wanted)
            if (s == w) out.push_back(s);
    return out;
}

// The save after the lap: its own ending reached and none of its bad ones,
// and the next lap begun at its first checkpoint.
inline void expectNextLapBegun(const engine::testing::TestDriver& driver, const LapRoutes& routes) {
    DataPlayer saved;
    ASSERT_TRUE(readSaved(progressPath(driver), saved));
    EXPECT_EQ(saved.endingReached[routes.finalEnding], 1);
    for (const RouteQuestion& q : routes.questions) EXPECT_EQ(saved.endingReached[q.ending], 0) << q.ending;
    EXPECT_EQ(saved.currentLap, routes.lap + 1);
    EXPECT_EQ(saved.currentCheckpoint,
              CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, routes.lap + 1, 2));
}

}  // namespace testsupport
