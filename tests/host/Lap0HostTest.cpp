// The first lap played by the desktop host: a save that the game's own save
// managers write (the speed chosen, the intro and the opening seen, the
// how-to pages read, no checkpoint yet), then the binary on a script that
// starts the game from the title, reads on with a tapping finger and gives
// the answers of the main route once their buttons have grown in.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/CheckPointData.h"
#include "engine/testing/TestDriver.h"
#include "support/GameScriptRun.h"
#include "support/GameWorld.h"

namespace {

// The upper (34) or lower (35) answer of each question of the main route.
const int kMainRouteAnswers[] = {34, 35, 35, 35, 34, 34, 35, 35, 34};

TEST(Lap0Host, TheBinaryPlaysTheFirstLapFromTheTitleToTheSecondLap) {
    engine::testing::TestDriver driver;
    testsupport::saveReturningPlayer(0, 4);  // the fastest letters keep the run short

    const std::string dir = driver.writableDir();
    const testsupport::GameRun run = testsupport::runGameScript(
        NIGHTDRIVE_GAME_BINARY, dir, "lap0",
        testsupport::playFromTitle("EventScene", {std::begin(kMainRouteAnswers), std::end(kMainRouteAnswers)}, "EventScene2",
                                   1800));
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

    const std::vector<std::string> order = testsupport::traceScenes(run.trace);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "EventScene2");
    std::vector<std::string> lapScenes;
    for (const std::string& s : order)
        if (s == "TitleScene" || s == "EventScene" || s == "JointScene" || s == "EventScene2") lapScenes.push_back(s);
    EXPECT_EQ(lapScenes, (std::vector<std::string>{"TitleScene", "EventScene", "JointScene", "EventScene2"}));

    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), saved));
    EXPECT_EQ(saved.endingReached[8], 1);
    for (int ending = 0; ending < 8; ++ending) EXPECT_EQ(saved.endingReached[ending], 0) << ending;
    // The second lap has begun and saved its first checkpoint.
    EXPECT_EQ(saved.currentLap, 1);
    EXPECT_EQ(saved.currentCheckpoint, CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 1, 2));
}

}  // namespace
