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

#include "data/CheckPointData.h"
#include "engine/testing/TestDriver.h"
#include "support/GameScriptRun.h"
#include "support/GameWorld.h"

namespace {

// The index of the first line at or after `from` holding `needle`, or -1.
long findFrom(const std::vector<std::string>& lines, const std::string& needle, long from) {
    for (long i = std::max(0L, from); i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(needle) != std::string::npos) return i;
    return -1;
}

// The upper (34) or lower (35) answer of each choice of the lap's main route.
const int kMainRouteAnswers[] = {34, 35, 35, 35, 34, 35, 34, 34, 35};

TEST(Lap1Host, TheBinaryPlaysTheSecondLapFromTheTitleToTheThirdLap) {
    engine::testing::TestDriver driver;
    testsupport::saveReturningPlayer(1, 4);  // the fastest letters keep the run short

    const std::string dir = driver.writableDir();
    const testsupport::GameRun run = testsupport::runGameScript(
        NIGHTDRIVE_GAME_BINARY, dir, "lap1",
        testsupport::playFromTitle("EventScene2", {std::begin(kMainRouteAnswers), std::end(kMainRouteAnswers)}, "EventScene3",
                                   1800));
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

    const std::vector<std::string>& lines = run.trace;
    const long lap = findFrom(lines, R"("ev":"scene","name":"EventScene2")", 0);
    ASSERT_GE(lap, 0);
    const long caption = findFrom(lines, R"("ev":"label","text":"End / No.2 鈴音")", lap);
    ASSERT_GT(caption, lap);
    const long joint = findFrom(lines, R"("ev":"scene","name":"JointScene")", caption);
    ASSERT_GT(joint, caption);
    EXPECT_GT(findFrom(lines, R"("ev":"scene","name":"EventScene3")", joint), joint);
    // No bad ending on the way.
    EXPECT_LT(findFrom(lines, "Bad End", lap), 0);

    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), saved));
    EXPECT_EQ(saved.endingReached[18], 1);
    for (int ending = 9; ending < 18; ++ending) EXPECT_EQ(saved.endingReached[ending], 0) << ending;
    // The third lap has begun and saved its first checkpoint.
    EXPECT_EQ(saved.currentLap, 2);
    EXPECT_EQ(saved.currentCheckpoint, CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 2, 2));
}

}  // namespace
