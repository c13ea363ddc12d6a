// The final chapter played by the desktop host: a save that the game's own
// save managers write (the first launch over, a speed chosen, the intro and
// the opening seen, the how-to pages read, the game not completed and every
// gallery checkpoint cleared but the true end's, so the title is in state 1),
// then the binary on a script that starts the chapter from the title, reads
// on with a tapping finger and gives the quiz's right answers by tag.
#include <sstream>

#include "GameStages.h"

namespace gametest {
namespace {

// From the title into the chapter and through its quiz, then `tail`. The
// finger taps left of the answers, whose buttons reach across the middle;
// an answer is tapped once every answer of its question has grown in.
std::string quizScript(const std::string& tail) {
    std::ostringstream play;
    play << "wait-scene TitleScene\n"
            "wait-tag 7\n"
            "wait 3\n"
            "tap-tag 7\n"
            "wait-scene EventScene5\n"
            "autotap 10 300 0.5\n";
    for (const lap4test::Question& q : lap4test::askedOrder())
        play << "wait-tag 34 900\n"
                "wait 4\n"
                "tap-tag "
             << 34 + q.right
             << "\n"
                "wait-tag 44\n"
                "wait 2\n"
                "tap-tag 44\n"
                "wait 4\n";
    play << tail;
    return play.str();
}

class FinalChapterHost : public ::testing::Test {
protected:
    void SetUp() override { saveProgressedPlayer(0, {93}, 31); }
    testsupport::GameRun play(const std::string& tail) {
        return testsupport::runGameScript(NIGHTDRIVE_GAME_BINARY, driver.writableDir(), "final", quizScript(tail));
    }
    DataPlayer saved() const {
        DataPlayer record;
        EXPECT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), record));
        return record;
    }

    engine::testing::TestDriver driver;  // the save directory
};

// The title in state 1 starts the chapter at its beginning; after the quiz
// the true story runs to ending 31 and the black joint scene into the
// ending scene; the save holds the true end.
TEST_F(FinalChapterHost, TheBinaryPlaysTheChapterFromTheTitleInState1ToTheEndingScene) {
    const testsupport::GameRun run = play("wait-scene EndingScene 1800\nframes 5\n");
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());
    EXPECT_EQ(testsupport::traceScenes(run.trace),
              (std::vector<std::string>{"LogoScene", "TitleScene", "EventScene5", "JointScene", "EndingScene"}));
    const DataPlayer record = saved();
    EXPECT_EQ(record.endingReached[31], 1);
    EXPECT_EQ(record.checkpointCleared[93], 1);
    EXPECT_EQ(record.currentCheckpoint, 93);
    EXPECT_EQ(record.currentLap, 4);
    EXPECT_EQ(record.quizProgress, 13);
}

}  // namespace
}  // namespace gametest
