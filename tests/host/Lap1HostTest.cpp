// The second lap played by the desktop host: a save that the game's own save
// managers write (the speed chosen, the intro and the opening seen, the
// how-to pages read, the run at the start of lap 1), then the binary on a
// script that starts the game from the title, reads on with a tapping
// finger and gives the answers of the main route once their buttons have
// grown in; the forced choices of the final drive and the continue choice
// take no answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"
#include "support/LapHostRun.h"

namespace {

TEST(Lap1Host, TheBinaryPlaysTheSecondLapFromTheTitleToTheThirdLap) {
    engine::testing::TestDriver driver;
    const testsupport::GameRun run = testsupport::playMainRouteOnBinary(NIGHTDRIVE_GAME_BINARY, driver,
                                                                        testsupport::lap1Routes(), "EventScene2", "EventScene3");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

    const std::vector<std::string>& lines = run.trace;
    const long lap = testsupport::findFrom(lines, R"("ev":"scene","name":"EventScene2")", 0);
    ASSERT_GE(lap, 0);
    const long caption = testsupport::findFrom(lines, R"("ev":"label","text":"End / No.2 鈴音")", lap);
    ASSERT_GT(caption, lap);
    const long joint = testsupport::findFrom(lines, R"("ev":"scene","name":"JointScene")", caption);
    ASSERT_GT(joint, caption);
    EXPECT_GT(testsupport::findFrom(lines, R"("ev":"scene","name":"EventScene3")", joint), joint);
    // No bad ending on the way.
    EXPECT_LT(testsupport::findFrom(lines, "Bad End", lap), 0);

    // The third lap has begun and saved its first checkpoint.
    testsupport::expectNextLapBegun(driver, testsupport::lap1Routes());
}

}  // namespace
