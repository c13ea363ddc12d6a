#include "OverlayFixture.h"

#include "scene/Event/Layer/PauseGalleryLayer.h"
#include "scene/front/GalleryScene.h"

namespace {

const engine::Vec2 kYes(80, 170), kNo(240, 170);

class GalleryPause : public OverlayTest {
protected:
    PauseGalleryLayer* openQuestion() {
        int lapFilter = -1;
        layer = open(PauseGalleryLayer::create(&lapFilter), false);
        EXPECT_GE(driver.stepUntil([&] { return layer->getChildByTag(PauseGalleryLayer::TagNo) != nullptr; }, kFrames), 0);
        EXPECT_EQ(textOf(layer->getChildByTag(PauseGalleryLayer::TagQuestion)), "ぎゃらりーに戻りますか？");
        return layer;
    }
    void waitForButtons() {
        ASSERT_GE(driver.stepUntil([&] { return layer->touchEnabled; }, kFrames), 0);
    }
    PauseGalleryLayer* layer = nullptr;
};

// The player taps "no" before it has grown in and "yes" before the
// question takes touches (nothing), then "no" again: the scene is handed back once, a second tap does nothing, and the
// settings file is not written.
TEST_F(GalleryPause, NoHandsTheSceneBackOnce) {
    openQuestion();
    tapAt(kNo.x, kNo.y);
    driver.step(12);
    tapAt(kYes.x, kYes.y);
    EXPECT_EQ(endRuns, 0);
    EXPECT_FALSE(driver.isTransition());
    EXPECT_EQ(layer->getPauseStep(), PauseGalleryLayer::StepAsk);
    waitForButtons();
    tapAt(kNo.x, kNo.y);
    tapAt(kNo.x, kNo.y);
    EXPECT_EQ(endRuns, 1);
    EXPECT_EQ(layer->getPauseStep(), PauseGalleryLayer::StepLeaving);
    EXPECT_EQ(effectsPlayed().back(), "Sound/select_decide_no_1.mp3");
    DataSystem saved;
    EXPECT_FALSE(savedSettings(saved));
}

// "Yes" ends the replay's music and effects at once and fades to the
// gallery; nothing is saved.
TEST_F(GalleryPause, YesEndsTheSoundAndGoesToTheGallery) {
    engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/bgm_story.mp3", true);
    engine::AudioEngine::getInstance()->playEffect("Sound/engine.mp3", true);
    openQuestion();
    waitForButtons();
    const size_t mark = driver.audioCalls().size();
    tapAt(kYes.x, kYes.y);
    const std::vector<std::string> halt = {"music stop Sound/bgm_story.mp3", "effect stopAll ",
                                           "effect play Sound/select_decide_yes_1.mp3"};
    const std::vector<std::string> after = audioCallsFrom(mark);
    ASSERT_GE(after.size(), halt.size());
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3), halt);
    EXPECT_TRUE(driver.isTransition());
    ASSERT_GE(driver.stepUntil([&] { return !driver.isTransition() && driver.findNode<GalleryScene>(); }, kFrames), 0);
    EXPECT_EQ(endRuns, 0);
    DataSystem saved;
    EXPECT_FALSE(savedSettings(saved));
}

}  // namespace
