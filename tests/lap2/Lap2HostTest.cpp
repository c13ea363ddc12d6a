// The third lap played by the desktop host: a save that the game's own save
// managers write (the speed chosen, the intro and the opening seen, the
// how-to pages read, the run at lap 2), then the binary on a script that
// starts the game from the title, reads on with a tapping finger, gives the
// answers of the main route once their buttons have grown in and lets the
// forced choices answer themselves, on to the fourth lap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"
#include "support/LapHostRun.h"

namespace lap2test {
namespace {

TEST(Lap2Host, TheBinaryPlaysTheThirdLapFromTheTitleToTheFourthLap) {
    engine::testing::TestDriver driver;
    const testsupport::GameRun run = testsupport::playMainRouteOnBinary(NIGHTDRIVE_GAME_BINARY, driver,
                                                                        testsupport::lap2Routes(), "EventScene3", "EventScene4");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

    const std::vector<std::string> order = testsupport::traceScenes(run.trace);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), "EventScene4");
    const std::vector<std::string> lapScenes{"TitleScene", "EventScene3", "JointScene", "EventScene4"};
    EXPECT_EQ(testsupport::scenesAmong(order, lapScenes), lapScenes);
    // The fourth lap has begun and saved its first checkpoint.
    testsupport::expectNextLapBegun(driver, testsupport::lap2Routes());
}

}  // namespace
}  // namespace lap2test
