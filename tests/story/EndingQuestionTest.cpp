// The final question that answers itself, the completion over every stored
// review state, the way out (title or gallery), the close button at every
// step of a replay, failed saves, and the choice widgets on the ending's
// own tags.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "EndingTestSupport.h"
#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "engine/graphics/Sprite.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"

namespace storytest {
namespace {

class EndingQuestionTest : public EndingTest {
protected:
    // Runs from step 24 with no input until the scene leaves; the steps seen
    // in order and, per step, the frame it was first seen at.
    struct Run {
        std::vector<int> steps;
        std::map<int, long> at;
        std::vector<std::string> answersAt34;  // the four answer texts when 34 is reached
        int selectAt34 = -1;
        long leaving = 0;
    };
    Run runQuestion(EndingScene* s) {
        Run r;
        s->retain();
        for (int f = 0; f < 30 * kFps && !s->isLeaving(); ++f) {
            driver->step();
            if (r.steps.empty() || r.steps.back() != s->sceneStep) {
                r.steps.push_back(s->sceneStep);
                r.at[s->sceneStep] = driver->frame();
                if (s->sceneStep == 35) {
                    r.selectAt34 = s->selectIndex;
                    for (int tag : {95, 96, 100, 101}) r.answersAt34.push_back(answerText(s, tag));
                }
            }
        }
        r.leaving = s->isLeaving() ? driver->frame() : 0;
        s->release();
        return r;
    }
};

// Nobody touches the screen: the question shows "辛い" and "辛くない", both
// are relabelled "絶対、辛くない", the first is chosen and the yes taken, in
// the step order 24, 25, 28 to 31, 34 to 39, 26, 27 and 41. The scene
// leaves about 16.2 s after step 24, exactly in the frame the engine's
// stepping rule gives for its timers and actions.
TEST_F(EndingQuestionTest, QuestionAnswersItselfInItsOrderAndTime) {
    EndingScene* s = startEndingAt(24);
    const long set = driver->frame();  // step 24 runs in the next frame
    bool sawFirstLabels = false;
    const Run r = [&] {
        // The first labels, while the answers grow in.
        driver->stepUntil([&] { return s->getChildByTag(96) != nullptr; }, 3 * kFps);
        sawFirstLabels = answerText(s, 95) == "辛い" && answerText(s, 96) == "辛くない";
        return runQuestion(s);
    }();
    EXPECT_TRUE(sawFirstLabels);
    // As seen at the end of each frame: 28, 34, 36 and 26 are set by calls
    // and run at once in the same frame, 28 and 36 falling into their waits.
    EXPECT_EQ(r.steps, (std::vector<int>{25, 29, 30, 31, 35, 37, 38, 39, 27, 41}));
    const std::vector<std::string> relabelled(4, "絶対、辛くない");
    EXPECT_EQ(r.answersAt34, relabelled);
    EXPECT_EQ(r.selectAt34, 0);
    EXPECT_EQ(effectCount("Sound/select_decide_yes_1.mp3"), 1);

    // The frames each hop adds: an action started in frame N is first
    // stepped in N+1; a call that sets a step lets that step run in the
    // same frame; a waiting step counts from the frame it is entered.
    const long s24 = set + 1;
    const long s28 = s24 + actionFrames(0.6 + 0.5) + actionFrames(1.6);
    const long s30 = s28 + framesToExceed(0.0f, 2.5f);  // 29 fires; 30 runs the frame after
    const long s34 = s30 + actionFrames(6 * 0.09 + 1.0) + actionFrames(2.5);
    const long s36 = s34 + actionFrames(1.04);
    const long s38 = s36 + framesToExceed(0.0f, 1.7f);
    const long s26 = s38 + actionFrames(1.2 + 2.0);
    const long leave = s26 + actionFrames(1.0);
    EXPECT_EQ(r.at.at(29), s28);
    EXPECT_EQ(r.at.at(35), s34);
    EXPECT_EQ(r.at.at(27), s26);
    EXPECT_EQ(r.leaving, leave);
    EXPECT_NEAR(static_cast<double>(leave - s24) / kFps, 16.2, 0.1);
}

// Every stored review state and completion flag, read back from both files:
// the game is completed (the progress file written only when it was not),
// the review state becomes 1 whatever it was (an answer given before, 2,
// included), and the title count is 10 as the scene leaves. The title then
// shows its completed state and asks for a review.
TEST_F(EndingQuestionTest, CompletionOverEveryReviewStateAndTheTitleItLeadsTo) {
    struct Case {
        int review;
        int completed;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{0, 1}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE("review " + std::to_string(c.review) + ", completed " + std::to_string(c.completed));
        restart();
        testsupport::settings().reviewState = c.review;
        testsupport::progress().gameCompleted = c.completed;
        TitleScene::title_count = 3;
        EndingScene* s = startEndingAt(26);
        s->retain();
        ASSERT_GE(driver->stepUntil([&] { return s->isLeaving(); }, 3 * kFps), 0);
        s->release();
        DataPlayer player;
        EXPECT_EQ(savedProgress(player), c.completed == 0);
        if (c.completed == 0) {
            EXPECT_EQ(player.gameCompleted, 1);
        }
        DataSystem system;
        ASSERT_TRUE(savedSettings(system));
        EXPECT_EQ(system.reviewState, 1);

        TitleScene* title = settledOn<TitleScene>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getTitleState(), TitleScene::StateCompleted);
        EXPECT_EQ(title->getTitleStep(), TitleScene::StepReviewShown);
        // The scene left 10 for the title: one entry makes it 11, and
        // opening the question sets -10.
        EXPECT_EQ(TitleScene::title_count, -10);
    }
}

// A gallery replay of the true end still records the completion, then
// returns to the gallery with the music and every effect halted.
TEST_F(EndingQuestionTest, ReplayRecordsTheCompletionAndReturnsToTheGallery) {
    CommonGlobal::getInstance().galleryReplay = true;
    EndingScene* s = startEndingAt(26);
    s->retain();
    ASSERT_GE(driver->stepUntil([&] { return s->isLeaving(); }, 3 * kFps), 0);
    s->release();
    EXPECT_FALSE(driver->isMusicPlaying());
    EXPECT_EQ(callsOf("effect stopAll"), 1);
    EXPECT_NE(settledOn<GalleryScene>(), nullptr);
    DataPlayer player;
    ASSERT_TRUE(savedProgress(player));
    EXPECT_EQ(player.gameCompleted, 1);
    DataSystem system;
    ASSERT_TRUE(savedSettings(system));
    EXPECT_EQ(system.reviewState, 1);
}

// In a replay the close button leaves once at every step but 41, calls
// still pending included; before step 26 nothing is saved. A close after
// the completion leaves once too (the fade's own leave stays silent).
TEST_F(EndingQuestionTest, CloseButtonLeavesOnceAtEveryStepAndSavesNothingBeforeTheCompletion) {
    for (int step : {1, 3, 5, 7, 9, 11, 13, 21, 23, 25, 29, 31, 35, 37, 39, 27}) {
        SCOPED_TRACE("step " + std::to_string(step));
        restart();
        CommonGlobal::getInstance().galleryReplay = true;
        // Played up to the step from a nearby start, so that the calls made
        // on the way are still pending when the button is tapped.
        const int from = step >= 25 ? 24 : step >= 11 ? step - 1 : step;
        EndingScene* s = startEndingAt(from);
        s->retain();
        ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == step; }, 20 * kFps), 0);
        tap(kCloseButton);
        EXPECT_EQ(s->sceneStep, EndingScene::kStepLeaving);
        expectOneQuietFadeToTheGallery(25 * kFps);
        EXPECT_EQ(s->sceneStep, EndingScene::kStepLeaving);
        s->release();
        EXPECT_EQ(fileWritten("PlayLayer_0"), step == 27);
        EXPECT_EQ(fileWritten("System"), step == 27);
    }
}

// The close button tapped in a replay a moment before a pending call would
// set the next step (or leave): during the fade to the gallery the call
// stays silent, so the step holds the leaving value, nothing plays and
// nothing is saved (but for the completion already made before the fade's
// own leave).
TEST_F(EndingQuestionTest, PendingCallsStaySilentAfterTheCloseButton) {
    struct Case {
        int from;    // where the machine starts
        int target;  // the step the pending call sets
    };
    for (const Case& c : {Case{8, 10}, Case{22, 24}, Case{24, 28}, Case{24, 34}, Case{24, 36}, Case{24, 26},
                          Case{24, 41}}) {
        SCOPED_TRACE("call setting " + std::to_string(c.target));
        // A dry run finds the frame the call fires in.
        restart();
        CommonGlobal::getInstance().galleryReplay = true;
        // From 22 on the friend's face change begins the last text: her
        // picture must be there.
        auto begin = [&] {
            EndingScene* scene = startEndingAt(c.from);
            if (c.from == 22) kit::loadChapterSheet("game/gamecommon");  // step 10 loads it
            if (c.from == 22) kit::addPicture(scene, "man_b_1.png", engine::Vec2(160, 280), 1.8f, EndingScene::kTagFriend);
            return scene;
        };
        EndingScene* s = begin();
        const long start = driver->frame();
        auto reached = [&] { return s->sceneStep == c.target || s->sceneStep == c.target + 1; };
        const int dry = driver->stepUntil(reached, 30 * kFps);
        ASSERT_GT(dry, 12);

        restart();
        CommonGlobal::getInstance().galleryReplay = true;
        s = begin();
        s->retain();
        ASSERT_EQ(driver->frame(), start);
        driver->step(dry - 10);
        ASSERT_FALSE(reached());
        tap(kCloseButton);
        EXPECT_EQ(s->sceneStep, EndingScene::kStepLeaving);
        expectOneQuietFadeToTheGallery(2 * kFps);
        EXPECT_EQ(s->sceneStep, EndingScene::kStepLeaving);
        s->release();
        EXPECT_EQ(fileWritten("PlayLayer_0"), c.target == 41);
        EXPECT_EQ(fileWritten("System"), c.target == 41);
    }
}

// Both saves fail (directories stand where the files go): each failure is
// logged and the scene still leaves for the title.
TEST_F(EndingQuestionTest, FailedSavesAreLoggedAndTheTitleFollows) {
    std::filesystem::create_directory(testsupport::progressPath(*driver));
    std::filesystem::create_directory(testsupport::settingsPath(*driver));
    startEndingAt(26);
    EXPECT_NE(settledOn<TitleScene>(3 * kFps), nullptr);
    EXPECT_TRUE(logged("cannot save " + testsupport::progressPath(*driver)));
    EXPECT_TRUE(logged("cannot save " + testsupport::settingsPath(*driver)));
}

// A fresh record: the true end completes the game, the title asks for a
// review and the yes stores 2; a gallery replay of the true end then goes
// back to the gallery with the review due again (1).
TEST_F(EndingQuestionTest, AReplayOfTheTrueEndMakesAnAnsweredReviewDueAgain) {
    startEndingAt(26);
    TitleScene* title = settledOn<TitleScene>();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->getTitleStep(), TitleScene::StepReviewShown);
    driver->stepSeconds(0.5);
    const engine::Rect yes = title->getChildByTag(TitleScene::TagReviewYes)->getBoundingBox();
    tap(engine::Vec2(yes.getMidX(), yes.getMidY()));
    DataSystem system;
    ASSERT_TRUE(savedSettings(system));
    EXPECT_EQ(system.reviewState, 2);

    CommonGlobal::getInstance().galleryReplay = true;
    engine::Director::getInstance()->replaceScene(EndingScene::scene());
    EndingScene* replay = settledOn<EndingScene>();
    ASSERT_NE(replay, nullptr);
    replay->sceneStep = 26;
    EXPECT_NE(settledOn<GalleryScene>(5 * kFps), nullptr);
    ASSERT_TRUE(savedSettings(system));
    EXPECT_EQ(system.reviewState, 1);
}

// The widgets stand on the ending's tags: answers 95 and 96 with glows 100
// and 101 (the event scenes' 34 to 45 stay free), the confirmation on 94 at
// the question picture in size 15, yes and no on 105 and 106.
TEST_F(EndingQuestionTest, WidgetsUseTheEndingsTagsAndConfirmationSize) {
    EndingScene* s = parked<EndingScene>();
    kit::addPicture(s, "question.png", engine::Vec2(160, 350), 3.0f, EndingScene::kTagQuestion);
    EXPECT_FLOAT_EQ(s->createSelect(0, "辛い", 15.0f, 0.0f), 1.1f);
    EXPECT_FLOAT_EQ(s->createSelect(1, "辛くない", 15.0f, 0.0f), 1.6f);
    // The event scenes' tags hold the roll's titles here, untouched.
    EXPECT_EQ(s->getChildByTag(34), nullptr);
    for (int tag : {35, 39, 40, 44, 45})
        EXPECT_NE(dynamic_cast<engine::Label*>(s->getChildByTag(tag)), nullptr) << tag;
    const engine::Node* answer1 = s->getChildByTag(96);
    ASSERT_NE(answer1, nullptr);
    const float w = static_cast<const engine::Sprite*>(answer1)->getTextureRect().size.width;
    EXPECT_EQ(answer1->getPosition(), engine::Vec2(160 - w, 140));
    EXPECT_EQ(answerText(s, 101), "辛くない");
    driver->step(120);
    s->selectIndex = 0;
    EXPECT_FLOAT_EQ(s->confirmSelect(), 1.04f);
    auto* confirm = s->getChildByTag<engine::Label>(EndingScene::kTagConfirm);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getString(), "本当にいいですか？");
    EXPECT_EQ(confirm->getFontSize(), 15.0f);
    EXPECT_EQ(confirm->getPosition(), engine::Vec2(160, 350));
    EXPECT_NE(s->getChildByTag(EndingScene::kTagYes), nullptr);
    EXPECT_NE(s->getChildByTag(EndingScene::kTagNo), nullptr);
    driver->step(60);
    EXPECT_FLOAT_EQ(s->confirmYes(), 1.2f);
    driver->step(3 * kFps);
    for (int tag : {94, 95, 96, 100, 101, 105, 106}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
}

// The relabelling copies its text when called: a caller's buffer that
// changes before the label swaps does not change what the player reads.
TEST_F(EndingQuestionTest, RelabellingKeepsTheTextItWasGiven) {
    EndingScene* s = parked<EndingScene>();
    s->createSelect(0, "辛い", 15.0f, 0.0f);
    std::string buffer = "絶対、辛くない";
    EXPECT_FLOAT_EQ(s->changeSelect(0, buffer.c_str()), 2.0f);
    buffer.assign("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
    driver->step(2 * kFps + 2);
    EXPECT_EQ(answerText(s, 95), "絶対、辛くない");
    EXPECT_EQ(answerText(s, 100), "絶対、辛くない");
}

}  // namespace
}  // namespace storytest
