// The rewarded video on the desktop host: the game's binary plays a script
// with each answer of --video, at a bad ending's retry offer and at the
// pause menu's video, and what the player gets is read back from the save
// file, the trace and the node dump.
#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "data/CheckPointData.h"
#include "engine/testing/TestDriver.h"
#include "support/GameScriptRun.h"

namespace {

using testsupport::GameRun;

// The second lap's second choice: its checkpoint, the step its question
// resumes at and the answer that leads to a bad route.
const int kSecondChoiceStep = 52;

int secondChoiceCheckpoint() {
    return CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 1, kSecondChoiceStep);
}

// A returning player saved at the second lap's second choice.
void saveAtSecondChoice() {
    testsupport::saveReturningPlayer(1, 4);
    DataPlayer& record = testsupport::progress();
    record.currentCheckpoint = secondChoiceCheckpoint();
    DataPlayerManager::getInstance().Save(0);
}

// From the title into the saved lap, reading on with a finger at the right
// edge, where no button lies.
const std::string kIntoTheLap = "wait-scene TitleScene\n"
                                "wait-tag 7\n"
                                "wait 3\n"
                                "tap-tag 7\n"
                                "wait-scene EventScene2\n"
                                "autotap 316 200 0.5\n";

long count(const std::vector<std::string>& lines, const std::string& part) {
    long n = 0;
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

const char* const kDisplayed = R"("ev":"java","method":"movieRewardDisplay")";
const char* const kNotRewarded = R"("ev":"message","title":"動画再生エラー","text":"動画の再生が正常に完了しませんでした。時間を置いてから、お試し下さい。")";

struct VideoCase {
    std::string option;  // --video and its answer, or nothing
    bool offered;        // a video is loaded, so the game offers it
    bool rewarded;
};
const VideoCase kCases[] = {
    {"--video watched", true, true},
    {"--video declined", true, false},
    {"--video unavailable", false, false},
};

// The player answers the second choice wrongly, the bad route plays to its
// ending and, when the game offers a video for a retry, the player takes it:
// watched to its end, the retry resumes at the choice's checkpoint; closed
// early, the game says so and restarts the lap, as it does when no video
// can be had.
TEST(VideoHost, ABadEndingsRetryFollowsTheVideoAnswer) {
    std::vector<VideoCase> cases(std::begin(kCases), std::end(kCases));
    // A script without the option keeps the paths scripts had before there
    // was a video.
    cases.push_back({"", false, false});
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.option);
        engine::testing::TestDriver driver;
        saveAtSecondChoice();
        std::string script = kIntoTheLap +
                             "wait-tag 34 900\n"  // the second choice: the upper answer leads to a bad route
                             "wait 2\n"
                             "tap-tag 34\n"
                             "wait-tag 44\n"
                             "wait 2\n"
                             "tap-tag 44\n"
                             "wait 4\n";
        if (c.offered)
            script += "wait-tag 34 900\n"  // the retry offer: "動画を見る"
                      "wait 2\n"
                      "tap-tag 34\n"
                      "wait-tag 44\n"
                      "wait 2\n"
                      "tap-tag 44\n";
        script += "wait-scene JointScene 900\n"
                  "wait-scene EventScene2\n"
                  "frames 5\n";
        const GameRun run = testsupport::runGameScript(NIGHTDRIVE_GAME_BINARY, driver.writableDir(), "retry", script,
                                                       c.option);
        ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

        EXPECT_EQ(count(run.trace, kDisplayed), c.offered ? 1 : 0);
        EXPECT_EQ(count(run.trace, "a rewarded video plays (5 s"), c.offered ? 1 : 0);
        EXPECT_EQ(count(run.trace, kNotRewarded), c.offered && !c.rewarded ? 1 : 0);
        DataPlayer saved;
        ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), saved));
        // The lap's scene, begun again, has saved where it begins: at the
        // choice's checkpoint, or at the lap's first.
        const int lapStart = CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 1, 2);
        EXPECT_EQ(saved.currentCheckpoint, c.rewarded ? secondChoiceCheckpoint() : lapStart);
        EXPECT_EQ(saved.currentLap, 1);
    }
}

// The player opens the pause menu and its video: watched to its end, the
// checkpoint list opens; closed early, the game says so and the list stays
// shut; with no video to be had, the button is dimmed and the offer never
// opens.
TEST(VideoHost, ThePauseMenusVideoOpensTheCheckpointListWhenWatched) {
    for (const VideoCase& c : kCases) {
        SCOPED_TRACE(c.option);
        engine::testing::TestDriver driver;
        saveAtSecondChoice();
        std::string script = kIntoTheLap +
                             "wait 3\n"
                             "autotap off\n"
                             "tap-tag 4\n"      // the menu button
                             "wait 1\n"
                             "tap 160 179\n"    // the menu's video button
                             "wait 1\n";
        if (c.offered) script += "tap-tag 24\n";  // "見る"
        // The 2 s before the video, its 5 s, and the list's coming.
        script += "wait 8.5\n"
                  "dump\n";
        const GameRun run = testsupport::runGameScript(NIGHTDRIVE_GAME_BINARY, driver.writableDir(), "menu", script,
                                                       c.option);
        ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());

        EXPECT_EQ(count(run.trace, kDisplayed), c.offered ? 1 : 0);
        EXPECT_EQ(count(run.trace, kNotRewarded), c.offered && !c.rewarded ? 1 : 0);
        EXPECT_EQ(count(run.out, "CheckPointLayer tag=27"), c.rewarded ? 1 : 0);
        EXPECT_EQ(count(run.out, R"(frame="reward_ad_off_man.png")"), c.offered ? 0 : 1);
        EXPECT_EQ(count(run.out, R"(text="同好会のサポート")"), c.rewarded ? 1 : 0) << "the offer, under the list";
    }
}

// The player answers the second choice wrongly and takes the video the
// bad ending offers for a retry: while it plays, the screen says so with
// the seconds it has left, counting down, and numbers nothing (the video
// covers the game); once it has closed, the screen is the game's again,
// the lap going on from its checkpoint.
TEST(VideoHost, TheScreenSaysAVideoPlaysUntilItEnds) {
    engine::testing::TestDriver driver;
    saveAtSecondChoice();
    std::string script = kIntoTheLap +
                         "wait-tag 34 900\n"
                         "wait 2\n"
                         "tap-tag 34\n"
                         "wait-tag 44\n"
                         "wait 2\n"
                         "tap-tag 44\n"
                         "wait 4\n"
                         "wait-tag 34 900\n"  // the retry offer
                         "wait 2\n"
                         "tap-tag 34\n"
                         "wait-tag 44\n"
                         "wait 2\n"
                         "tap-tag 44\n";
    // A screen every half second through the 2 s before the video, its 5 s
    // and a little after.
    const int kScreens = 20;
    for (int i = 0; i < kScreens; ++i) script += "wait 0.5\nscreen 80x12\n";
    const GameRun run = testsupport::runGameScript(NIGHTDRIVE_GAME_BINARY, driver.writableDir(), "video", script,
                                                   "--video watched");
    ASSERT_EQ(run.status, 0) << (run.err.empty() ? "" : run.err.back());
    ASSERT_EQ(run.out.size(), static_cast<size_t>(kScreens * 12));

    const std::regex playing(R"(^a video plays \((\d) s left\)$)");
    std::vector<int> left;  // the seconds each screen of the video says
    int first = -1, last = -1;
    for (int i = 0; i < kScreens; ++i) {
        const std::vector<std::string> screen(run.out.begin() + i * 12, run.out.begin() + (i + 1) * 12);
        std::string all;
        for (const std::string& l : screen) all += l + "\n";
        SCOPED_TRACE(all);
        std::smatch m;
        if (!std::regex_match(screen[1], m, playing)) {
            EXPECT_EQ(all.find("a video plays"), std::string::npos);
            continue;
        }
        if (first < 0) first = i;
        last = i;
        left.push_back(std::stoi(m[1]));
        // Under the video nothing is numbered, and the body holds only its line.
        for (size_t r = 2; r < 9; ++r) EXPECT_EQ(screen[r], "");
        EXPECT_EQ(all.find("["), std::string::npos);
    }
    ASSERT_GE(first, 1) << "the video never played, or played before the offer was confirmed";
    EXPECT_LT(last, kScreens - 1) << "the video never ended";
    EXPECT_EQ(last - first + 1, static_cast<int>(left.size())) << "the line left the screen while the video played";
    // 5 s of half-second screens: 5, 5, 4, 4, ... or 4, 4, 3, ... down to 1.
    EXPECT_EQ(left.size(), 10u);
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
    EXPECT_LE(left.front(), 5);
    EXPECT_EQ(left.back(), 1);
    // After it: the lap's scene again, resumed at the choice's checkpoint.
    EXPECT_EQ(run.out[static_cast<size_t>(kScreens - 1) * 12].rfind("EventScene2 ", 0), 0u)
        << run.out[static_cast<size_t>(kScreens - 1) * 12];
    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), saved));
    EXPECT_EQ(saved.currentCheckpoint, secondChoiceCheckpoint());
}

}  // namespace
