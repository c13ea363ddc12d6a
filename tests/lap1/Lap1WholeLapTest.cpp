// The whole second lap, as a player who tries every way: from a fresh start
// at step 2 each choice is first answered wrongly and its bad route plays to
// its ending and the retry offer (a watched video resumes at the ending's
// retry checkpoint, a refused one at step 2); then the main route runs
// through the forced choices of the final drive to ending 18, the continue
// screen and the third lap. And each checkpoint start plays on to its next
// checkpoint or its ending.
#include <algorithm>
#include <map>

#include "Lap1TestSupport.h"
#include "data/CheckPointData.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/front/JointScene.h"
#include "support/LapRoutes.h"

namespace lap1test {
namespace {

using testsupport::RouteAnswer;

// The lap's all-routes table, shared with the whole-game scenario.
const testsupport::LapRoutes& routes() { return testsupport::lap1Routes(); }
// The main-route answer of each choice, by the step the base hands back at.
const std::vector<RouteAnswer> kMainAnswers = testsupport::answersOf(routes());

// How the player meets each bad ending of the table: the checkpoint row the
// ending names for its retry, and whether they watch the video to retry
// (the retry then starts at the route's retry step, else at step 2).
struct Retry {
    int retryRow;
    bool watched;
};
const std::map<int, Retry> kRetries = {
    {9, {32, false}},  {10, {36, true}}, {11, {39, false}}, {12, {42, true}}, {13, {45, true}},
    {14, {48, true}},  {15, {51, true}}, {16, {54, true}},  {17, {57, false}},
};

// The checkpoints of the main route, in the order it passes them.
const int kMainRows[] = {32, 33, 35, 36, 38, 39, 41, 42, 44, 45, 46, 48, 50, 51, 52, 54, 55, 57, 59};

// A checkpoint start and what it reaches next: a checkpoint row, or an
// ending (the bad routes' heads and, from 170, ending 18).
struct Start {
    int step;
    int nextRow;  // -1: an ending
    int ending;
};
const Start kStarts[] = {
    {2, 33, -1},   {12, 35, -1},  {44, 36, -1},  {52, 38, -1},  {56, 39, -1},  {58, 41, -1},  {62, 42, -1},
    {66, 44, -1},  {70, 45, -1},  {88, 46, -1},  {92, 48, -1},  {102, 50, -1}, {108, 51, -1}, {126, 52, -1},
    {136, 54, -1}, {138, 55, -1}, {144, 57, -1}, {156, 59, -1}, {170, -1, 18}, {234, -1, 9},  {268, -1, 10},
    {296, -1, 11}, {306, -1, 12}, {324, -1, 13}, {348, -1, 14}, {360, -1, 15}, {372, -1, 16}, {384, -1, 17},
};

class Lap1WholeLapTest : public Lap1Test {
protected:
    void SetUp() override {
        Lap1Test::SetUp();
        RPGLabel::setPlayRate(0.1f);  // the fastest letters a player can choose
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        services->reward->loaded = true;
    }
    // Steps through the black joint scene into the next scene `name`.
    bool through(testsupport::SaveHistory& saves, const std::string& name) {
        for (const std::string& scene : {std::string("JointScene"), name}) {
            if (driver->stepUntil(
                    [&] {
                        saves.poll();
                        return running() == scene;
                    },
                    1200) < 0)
                return false;
        }
        return true;
    }
};

TEST_F(Lap1WholeLapTest, EveryRouteFromTheStartToItsEndingAndTheMainRouteOnToTheThirdLap) {
    testsupport::freshProgress();
    record().howtoSeen = 1;
    testsupport::SaveHistory saves(*driver);
    EventScene2* s = start(2);
    ASSERT_EQ(kRetries.size(), routes().questions.size());
    for (const testsupport::RouteQuestion& r : routes().questions) {
        SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
        const Retry& retry = kRetries.at(r.ending);
        ASSERT_GE(testsupport::runRoute(*driver, s, testsupport::answersOf(routes(), r.resume),
                                        [&] {
                                            saves.poll();
                                            return handedOver(s);
                                        },
                                        120000),
                  0)
            << "stuck at step " << s->sceneStep;
        EXPECT_EQ(s->endingId, r.ending);
        EXPECT_NE(s->getChildByTag(25), nullptr) << "the black layer the retry offer stands on";
        saves.step(2);
        ASSERT_FALSE(saves.writes().empty());
        EXPECT_EQ(saves.writes().back().endingReached[r.ending], 1);
        ASSERT_NE(s->getChildByTag(26), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, EndingData::getInstance().GetInfo(r.ending).title);
        EXPECT_EQ(EndingData::getInstance().GetInfo(r.ending).retryCheckpoint, retry.retryRow);
        const size_t before = saves.writes().size();
        ASSERT_TRUE(answerRetry(s, retry.watched ? 0 : 1));
        ASSERT_TRUE(through(saves, "EventScene2"));
        s = driver->findNode<EventScene2>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->resumeStep, retry.watched ? r.retryStep : 2);
        // The retry's own save, before the new scene saves its first checkpoint.
        ASSERT_GT(saves.writes().size(), before);
        EXPECT_EQ(saves.writes()[before].currentCheckpoint, retry.watched ? retry.retryRow : -1);
    }
    // The last retry began the lap again: the main route needs no answer
    // past the ninth choice, through the forced choices, the caption of
    // ending 18 and the continue choice.
    std::map<int, std::string> relabelled;
    std::string caption;
    int captionFrames = 0;
    bool savedBeforeChange = false;
    bool continueScreen = false;
    // The hop: the frame the scene change began, and the rewarded videos
    // asked for up to the frame before it and up to it.
    long hopFrame = -1;
    long seenFrame = -1;
    int loadsBefore = 0;
    int loads = 0;
    testsupport::AudioWindow audio(*driver);
    testsupport::MusicCueWatch<EventScene2> music(*driver, s);
    ASSERT_GE(testsupport::runRoute(*driver, s, kMainAnswers,
                                    [&] {
                                        saves.poll();
                                        music.poll();
                                        if (s->sceneStep == 481 && s->getChildByTag(34) &&
                                            s->getChildByTag(34)->getChildByTag(0))
                                            relabelled[s->resumeStep] =
                                                driver->snapshot(s->getChildByTag(34)->getChildByTag(0)).labelString;
                                        if (s->getChildByTag(26)) {
                                            caption = driver->snapshot(s->getChildByTag(26)).labelString;
                                            if (s->sceneStep == 468) ++captionFrames;
                                        }
                                        // The continue screen: its three texts and the friend's laughing face.
                                        if (s->getChildByTag(29) && s->getChildByTag(31)) continueScreen = true;
                                        if (driver->frame() != seenFrame) {
                                            seenFrame = driver->frame();
                                            loadsBefore = loads;
                                        }
                                        loads = services->reward->count("Load");
                                        if (driver->isTransition() && !savedBeforeChange) {
                                            const DataPlayer& last = saves.writes().back();
                                            savedBeforeChange = last.currentCheckpoint == -1 && last.currentLap == 2;
                                            hopFrame = driver->frame();
                                        }
                                        return driver->isTransition() || s->sceneStep == 476;
                                    },
                                    200000),
              0)
        << "stuck at step " << s->sceneStep;
    EXPECT_EQ(s->sceneStep, 476);  // 475 has left the lap
    // The music of the way, each at its step (the watch began as the lap's
    // restart had run step 2).
    EXPECT_EQ(music.cues(), testsupport::cuesBetween(mainRouteMusic(), 4, EventScene2::kStepIdle));
    EXPECT_EQ(s->endingId, 18);
    EXPECT_EQ(caption, "End / No.2 鈴音");
    EXPECT_NEAR(captionFrames, 7 * 60, 3);
    // The answers of the forced choices, rewritten (the last one's is read
    // before it changes again).
    EXPECT_EQ(relabelled[416], "止まれない");
    EXPECT_EQ(relabelled[420], "やはり、止まれない");
    EXPECT_EQ(relabelled[424], "絶対、止まれない");
    EXPECT_EQ(relabelled[475], "絶対、諦めない");
    EXPECT_TRUE(savedBeforeChange);
    // The hop asks for a rewarded video for the next lap and ends this
    // lap's effects and music.
    ASSERT_GE(hopFrame, 0);
    EXPECT_EQ(loads - loadsBefore, 1);
    std::vector<std::string> atHop;
    for (const engine::AudioCall& c : audio.calls())
        if (c.frame == hopFrame) atHop.push_back(c.name());
    // The effects end, then the music, after what else that frame stopped.
    const std::vector<std::string> halt{"effect stopAll", "music stop"};
    EXPECT_NE(std::search(atHop.begin(), atHop.end(), halt.begin(), halt.end()), atHop.end())
        << ::testing::PrintToString(atHop);
    EXPECT_EQ(driver->audio().music, MusicState::Stopped);
    EXPECT_TRUE(continueScreen);
    EXPECT_EQ(audio.count("music play", "Sound/bgm_continue.mp3"), 1);
    const DataPlayer& last = saves.writes().back();
    EXPECT_EQ(last.currentCheckpoint, -1);
    EXPECT_EQ(last.currentLap, 2);
    for (const testsupport::RouteQuestion& r : routes().questions) EXPECT_EQ(last.endingReached[r.ending], 1) << r.ending;
    EXPECT_EQ(last.endingReached[18], 1);
    for (int row : kMainRows) {
        EXPECT_EQ(last.checkpointReached[row], 1) << row;
        EXPECT_EQ(last.checkpointCleared[row], 1) << row;
    }
    ASSERT_GE(driver->stepUntil([&] { return running() == "JointScene"; }, 600), 0);
    EXPECT_EQ(driver->findNode<JointScene>()->getColor(), Color3B(0, 0, 0));
    ASSERT_TRUE(through(saves, "EventScene3"));
    EventScene3* next = driver->findNode<EventScene3>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->resumeStep, 2);
    // Every label had its text and every named closure was found.
    for (const std::string& line : driver->logTexts(LogKind::Engine)) {
        EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
        EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
        EXPECT_EQ(line.find("no forced answer text"), std::string::npos) << line;
    }
}

// The player resumes at each checkpoint of the lap and reads on with the
// main route's answers: the scene saves the next checkpoint, or, at a bad
// route's head or at 170, reaches the route's ending.
TEST_F(Lap1WholeLapTest, EveryCheckpointStartGoesOnToItsNextCheckpointOrItsEnding) {
    for (const Start& c : kStarts) {
        SCOPED_TRACE(::testing::Message() << "start " << c.step);
        testsupport::freshProgress();
        record().howtoSeen = 1;
        testsupport::SaveHistory saves(*driver);
        EventScene2* s = start(c.step);
        const int startRow = CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 1, c.step);
        ASSERT_GE(startRow, 32);
        auto reached = [&] {
            saves.poll();
            if (c.nextRow >= 0) return !saves.writes().empty() && saves.writes().back().currentCheckpoint == c.nextRow;
            return c.ending == 18 ? s->sceneStep >= EventScene2::kStepEnding + 1 && s->sceneStep <= 471 : handedOver(s);
        };
        ASSERT_GE(testsupport::runRoute(*driver, s, kMainAnswers, reached, 60000), 0) << "stuck at step " << s->sceneStep;
        ASSERT_FALSE(saves.writes().empty());
        EXPECT_EQ(saves.writes().front().currentCheckpoint, startRow);
        if (c.ending >= 0) {
            EXPECT_EQ(s->endingId, c.ending);
            saves.step(2);
            EXPECT_EQ(saves.writes().back().endingReached[c.ending], 1);
            EXPECT_EQ(saves.writes().back().checkpointCleared[startRow], 1);
        }
        leave();
    }
}

// A replay from the gallery of the lap's last checkpoint: ending 18's
// caption fades and the gallery comes back; nothing is saved.
TEST_F(Lap1WholeLapTest, AGalleryReplayOfEndingEighteenReturnsToTheGalleryAndSavesNothing) {
    testsupport::freshProgress();
    CommonGlobal::getInstance().galleryReplay = true;
    testsupport::SaveHistory saves(*driver);
    EventScene2* s = start(170);
    ASSERT_GE(testsupport::runRoute(*driver, s, kMainAnswers,
                                    [&] {
                                        saves.poll();
                                        return s->sceneStep == EventScene2::kStepIdle;
                                    },
                                    60000),
              0)
        << "stuck at step " << s->sceneStep;
    EXPECT_EQ(s->endingId, 18);
    ASSERT_GE(driver->stepUntil([&] { return running() == "GalleryScene"; }, 300), 0);
    saves.poll();
    EXPECT_TRUE(saves.writes().empty());
}

}  // namespace
}  // namespace lap1test
