// The lap's tail: ending 8's caption, the gallery-replay exit, the continue
// screen, the forced choices and the change to the second lap.
#include "Lap0TestSupport.h"
#include "scene/Event/lap1/EventScene2.h"

namespace lap0test {
namespace {


class Lap0EndingTest : public Lap0Test {
protected:
    // The scene at StepEnding with ending 8, as the final route leaves it.
    EventScene* atEnding() {
        EventScene* s = start(EventScene::kStepEnding);
        s->endingId = 8;
        kit::fullWindowLayer(s, Color4B(0, 0, 0, 255), 25);
        return s;
    }
};

// The player reaches ending 8: the ending is saved and its title shows for
// 7 s, fades, and the continue screen follows with its music and texts.
TEST_F(Lap0EndingTest, EndingEightShowsItsCaptionThenTheContinueScreen) {
    EventScene* s = atEnding();
    testsupport::SaveHistory saves(*driver);
    saves.step(2);
    ASSERT_EQ(saves.writes().size(), 1u);
    EXPECT_EQ(saves.writes()[0].endingReached[8], 1);
    Node* caption = s->getChildByTag(26);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(driver->snapshot(caption).labelString, EndingData::getInstance().GetInfo(8).title);
    EXPECT_EQ(caption->getPosition(), Vec2(160, 250));
    EXPECT_EQ(s->sceneStep, 577);
    // 7 s (and a frame) of holding, then 0.5 s of fading.
    const int hold = stepUntilStep(s, 580, 600);
    EXPECT_EQ(hold, 421);
    EXPECT_EQ(stepUntilStep(s, 582, 60), 30);  // the exit closure and 581 run in the same frame
    // The continue screen's wait counts its time, from 581's own update on.
    const long at582 = driver->frame();
    EXPECT_NEAR(s->stepTimer, 1 / 60.0f, 1e-5f);
    EXPECT_EQ(s->getChildByTag(26), nullptr);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_continue.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
    ASSERT_NE(s->getChildByTag(27), nullptr);
    EXPECT_EQ(s->getChildByTag(27)->getPosition(), Vec2(8, 118));
    // The face laughs once the first text has ended; the friend's line
    // follows, then the narration and the mark.
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(31) != nullptr; }, 3000), 0);
    EXPECT_TRUE(has(testsupport::effectsPlayed(*driver), "Sound/voice/a_laugh_1.mp3"));
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 3000), 0);
    EXPECT_EQ(s->getChildByTag(31)->getOpacity(), 0);  // faded, still there
    EXPECT_NEAR(s->stepTimer, (driver->frame() - at582 + 1) / 60.0f, 1e-3f);
    expectInOrder(driver->callNames(), {"579 ending exit", "581 laugh pulse", "581 chain 28", "581 chain 29"});
    tap(Vec2(160, 300));
    for (int tag : {27, 28, 29}) EXPECT_EQ(s->getChildByTag(tag), nullptr);
    EXPECT_EQ(stepUntilStep(s, 584, 10), 1);
}

// A tap during the caption's hold ends it on the next frame.
TEST_F(Lap0EndingTest, ATapCutsTheCaptionShort) {
    EventScene* s = atEnding();
    ASSERT_GE(stepUntilStep(s, 578, 10), 0);
    driver->step(30);
    s->unschedule("update");
    tap(Vec2(160, 300));
    EXPECT_EQ(s->stepTimer, 8.0f);
    EXPECT_EQ(s->sceneStep, 578);
    s->schedule([s](float dt) { s->update(dt); }, 0.016f, "update");
    driver->step(2);  // the timer is past its hold at the next update
    EXPECT_EQ(s->sceneStep, 580);
}

// Replaying ending 8 from the gallery: the caption shows, nothing is saved,
// and the gallery comes back instead of the continue screen.
TEST_F(Lap0EndingTest, AGalleryReplayReturnsToTheGallery) {
    CommonGlobal::getInstance().galleryReplay = true;
    EventScene* s = atEnding();
    testsupport::SaveHistory saves(*driver);
    saves.step(2);
    EXPECT_NE(s->getChildByTag(26), nullptr);
    ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == EventScene::kStepIdle; }, 900), 0);
    ASSERT_GE(driver->stepUntil([&] { saves.poll(); return running() == "GalleryScene"; }, 200), 0);
    EXPECT_TRUE(saves.writes().empty());
}

// The continue screen's choice: whatever the player would pick, both
// answers become "絶対、諦めない", the first is picked and confirmed for
// them, and the lap changes: the record moves to lap 1 with no checkpoint,
// a rewarded video is asked for, the sounds end and the second event scene
// starts at its beginning behind a black joint scene; meanwhile the scene
// waits at 586 with its timer cleared.
TEST_F(Lap0EndingTest, TheForcedContinueChoiceLeadsToTheSecondLap) {
    record().currentCheckpoint = 30;
    EventScene* s = start(583);
    // The prompt's setter and StepForcedSelect run in one frame.
    ASSERT_GE(stepUntilStep(s, EventScene::kStepForcedSelect + 1, 400), 0);
    EXPECT_EQ(s->selectCount, 2);
    EXPECT_EQ(s->resumeStep, 585);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_select_1.mp3");
    EXPECT_EQ(driver->snapshot(s->getChildByTag(34)->getChildByTag(0)).labelString, "諦める");
    // Taps on the answers do nothing: the scene answers.
    tap(testsupport::centreOf(s->getChildByTag(35)));
    ASSERT_GE(stepUntilStep(s, 595, 600), 0);
    EXPECT_EQ(s->selectIndex, 0);
    for (int tag : {34, 35})
        EXPECT_EQ(driver->snapshot(s->getChildByTag(tag)->getChildByTag(0)).labelString, "絶対、諦めない");
    const int rewardLoads = services->reward->count("Load");
    testsupport::SaveHistory saves(*driver);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(driver->stepUntil([&] { saves.poll(); return s->sceneStep == 586; }, 900), 0);
    EXPECT_EQ(s->stepTimer, 0.0f);
    ASSERT_EQ(saves.writes().size(), 1u);
    EXPECT_EQ(saves.writes()[0].currentCheckpoint, -1);
    EXPECT_EQ(saves.writes()[0].currentLap, 1);
    EXPECT_GT(services->reward->count("Load"), rewardLoads);
    EXPECT_GE(audio.count("effect stopAll"), 1);
    EXPECT_EQ(driver->audio().music, MusicState::Stopped);
    for (const char* e : {"Sound/select_decide_1.mp3", "Sound/voice/a_laugh_1.mp3", "Sound/voice/a_laugh_2.mp3",
                                 "Sound/select_decide_yes_1.mp3", "Sound/voice/a_laugh_3.mp3"})
        EXPECT_TRUE(has(testsupport::effectsPlayed(*driver), e)) << e;
    expectInOrder(driver->callNames(), {"583 prompt", "583 select", "590 relabel", "590 forced pick", "594 confirm",
                                            "598 release layer", "598 hand back"});
    EXPECT_EQ(s->getChildByTag(10), nullptr);
    ASSERT_GE(driver->stepUntil([&] { return running() == "JointScene"; }, 200), 0);
    ASSERT_GE(driver->stepUntil([&] { return running() == "EventScene2"; }, 400), 0);
    EXPECT_EQ(driver->findNode<EventScene2>()->resumeStep, 2);
}

// A forced choice of the final route hands back at its resume step, and
// the kept dark layer stays with its flag cleared.
TEST_F(Lap0EndingTest, AForcedChoiceHandsBackAtItsResumeStepKeepingAKeptLayer) {
    kit::loadChapterSheet("game_picture/game_picture5");
    EventScene* s = start(528);
    kit::addPicture(s, "game_picture_5.png", Vec2(160, 278), 1.0f, 17);
    driver->step();
    s->keepSelectLayer = true;
    ASSERT_GE(stepUntilStep(s, 595, 900), 0);
    for (int tag : {34, 35})
        EXPECT_EQ(driver->snapshot(s->getChildByTag(tag)->getChildByTag(0)).labelString, "止まれない");
    // 530 runs at once: its brake scene brings a lighter layer of its own.
    ASSERT_GE(stepUntilStep(s, 531, 900), 0);
    EXPECT_FALSE(s->keepSelectLayer);
    int darkLayers = 0;
    for (Node* child : s->getChildren())
        if (child->getTag() == 10) ++darkLayers;
    EXPECT_EQ(darkLayers, 2);  // the kept one stays under the new one
    EXPECT_EQ(s->getChildByTag(17), nullptr);  // the prompt took the picture with its sheet
}

}  // namespace
}  // namespace lap0test
