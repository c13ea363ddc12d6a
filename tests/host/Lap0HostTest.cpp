// The first lap played by the desktop host: a save that the game's own save
// managers write (the speed chosen, the intro and the opening seen, the
// how-to pages read, no checkpoint yet), then the binary on a script that
// starts the game from the title, reads on with a tapping finger and gives
// the answers of the main route once their buttons have grown in.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"
#include "support/LapHostRun.h"

namespace {

TEST(Lap0Host, TheBinaryPlaysTheFirstLapFromTheTitleToTheSecondLap) {
    engine::testing::TestDriver driver;
    const testsupport::GameRun run = testsupport::playMainRouteOnBinary(NIGHTDRIVE_GAME_BINARY, driver,
                                                                        testsupport::lap0Routes(), "EventScene", "EventScene2");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

    const std::vector<std::string> order = testsupport::traceScenes(run.trace);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "EventScene2");
    const std::vector<std::string> lapScenes{"TitleScene", "EventScene", "JointScene", "EventScene2"};
    EXPECT_EQ(testsupport::scenesAmong(order, lapScenes), lapScenes);
    // The second lap has begun and saved its first checkpoint.
    testsupport::expectNextLapBegun(driver, testsupport::lap0Routes());
}

}  // namespace
