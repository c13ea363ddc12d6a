// The third lap played by the desktop host: a save that the game's own save
// managers write (the speed chosen, the intro and the opening seen, the
// how-to pages read, the run at lap 2), then the binary on a script that
// starts the game from the title, reads on with a tapping finger, gives the
// answers of the main route once their buttons have grown in and lets the
// forced choices answer themselves, on to the fourth lap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CheckPointData.h"
#include "engine/testing/TestDriver.h"
#include "support/GameScriptRun.h"
#include "support/GameWorld.h"

namespace lap2test {
namespace {

// The upper (34) or lower (35) answer of each question of the main route.
const int kMainRouteAnswers[] = {35, 34, 35, 35, 34, 35, 35, 35, 35, 34};

TEST(Lap2Host, TheBinaryPlaysTheThirdLapFromTheTitleToTheFourthLap) {
    engine::testing::TestDriver driver;
    testsupport::saveReturningPlayer(2, 4);  // the fastest letters keep the run short

    const std::string dir = driver.writableDir();
    const testsupport::GameRun run = testsupport::runGameScript(
        NIGHTDRIVE_GAME_BINARY, dir, "lap2",
        testsupport::playFromTitle("EventScene3", {std::begin(kMainRouteAnswers), std::end(kMainRouteAnswers)}, "EventScene4",
                                   1800));
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

    const std::vector<std::string> order = testsupport::traceScenes(run.trace);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "EventScene4");
    std::vector<std::string> lapScenes;
    for (const std::string& s : order)
        if (s == "TitleScene" || s == "EventScene3" || s == "JointScene" || s == "EventScene4") lapScenes.push_back(s);
    EXPECT_EQ(lapScenes, (std::vector<std::string>{"TitleScene", "EventScene3", "JointScene", "EventScene4"}));

    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), saved));
    EXPECT_EQ(saved.endingReached[29], 1);
    for (int ending = 19; ending < 29; ++ending) EXPECT_EQ(saved.endingReached[ending], 0) << ending;
    // The fourth lap has begun and saved its first checkpoint.
    EXPECT_EQ(saved.currentLap, 3);
    EXPECT_EQ(saved.currentCheckpoint, CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 3, 2));
}

}  // namespace
}  // namespace lap2test
