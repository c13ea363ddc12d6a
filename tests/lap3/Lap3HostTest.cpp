// The lap played by the desktop host: a save that the game's own save
// managers write (the speed chosen, the intro and the opening seen, the
// how-to pages read, the run at lap 3), then the binary on a script that
// starts the game from the title and reads on with a tapping finger.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TestDriver.h"
#include "support/GameScriptRun.h"
#include "support/GameWorld.h"

namespace lap3test {
namespace {

TEST(Lap3Host, TheBinaryPlaysTheLapFromTheTitleBackToTheTitle) {
    engine::testing::TestDriver driver;
    testsupport::saveReturningPlayer(3, 2);

    const std::string dir = driver.writableDir();
    const testsupport::GameRun run =
        testsupport::runGameScript(NIGHTDRIVE_GAME_BINARY, dir, "lap3",
                                   "wait-scene TitleScene\n"
                                   "wait-tag 7\n"
                                   "wait 3\n"
                                   "tap-tag 7\n"
                                   "wait-scene EventScene4\n"
                                   "autotap 160 300 0.5\n"
                                   "wait-scene TitleScene 900\n");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.err.size() << " error lines";

    const std::vector<std::string>& lines = run.trace;
    const long lap = testsupport::findFrom(lines, R"("ev":"scene","name":"EventScene4")", 0);
    ASSERT_GE(lap, 0);
    const long caption = testsupport::findFrom(lines, R"("ev":"label","text":"End / No.4 真相")", lap);
    ASSERT_GT(caption, lap);
    const long hint = testsupport::findFrom(lines, "ここまで遊んでくれて", caption);
    ASSERT_GT(hint, caption);
    const long stopAll = testsupport::findFrom(lines, R"("ev":"effect","op":"stopAll")", hint);
    ASSERT_GT(stopAll, hint);
    const long title = testsupport::findFrom(lines, R"("ev":"scene","name":"TitleScene")", hint);
    ASSERT_GT(title, stopAll);
    const long musicStop = testsupport::findFrom(lines, R"("ev":"music","op":"stop")", hint);
    ASSERT_GE(musicStop, 0);
    // The lap's music ends, then the title's begins and is the last music
    // event of the run: the title is not silent.
    long lastMusic = -1;
    for (long i = musicStop; i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(R"("ev":"music")") != std::string::npos) lastMusic = i;
    ASSERT_GT(lastMusic, musicStop);
    EXPECT_NE(lines[static_cast<size_t>(lastMusic)].find(R"("op":"play","file":"Sound/bgm_title.mp3")"), std::string::npos)
        << lines[static_cast<size_t>(lastMusic)];

    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), saved));
    EXPECT_EQ(saved.endingReached[30], 1);
    EXPECT_EQ(saved.checkpointCleared[92], 1);
    EXPECT_EQ(saved.currentCheckpoint, -1);
    EXPECT_EQ(saved.currentLap, 0);
}

}  // namespace
}  // namespace lap3test
