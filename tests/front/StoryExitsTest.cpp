#include <functional>
#include <string>
#include <vector>

#include "support/FrontTestSupport.h"
#include "engine/graphics/Sprite.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/front/GalleryScene.h"
#include "scene/story/EndingScene.h"
#include "scene/story/IntroScene.h"
#include "scene/story/OpeningScene.h"
#include "ui/RPGLabel.h"

namespace {

const engine::Vec2 kAnywhere(160, 200);
const engine::Vec2 kGalleryClose(284, 408);

struct Story {
    const char* name;
    std::function<engine::Scene*()> scene;
    int closeTag;
    int lastStep;  // a step from which the scene ends at its next mark or by itself
    bool savesInReplay;  // the ending records the completion in a replay too
};
const std::vector<Story> kStories = {
    {"intro", IntroScene::scene, IntroScene::kTagClose, 16, false},
    {"opening", OpeningScene::scene, OpeningScene::kTagClose, 36, false},
    {"ending", EndingScene::scene, EndingScene::kTagClose, 24, true},
};

class StoryExitsTest : public fronttest::FrontSceneTest {
protected:
    StoryScene* open(const Story& s) {
        enter(s.scene());
        return driver->findNode<StoryScene>();
    }
    // From `lastStep` on, taps each shown mark until the scene leaves.
    void playToTheEnd(StoryScene* scene, const Story& s) {
        scene->sceneStep = s.lastStep;
        driver->stepUntil(
            [&] {
                if (scene->IsTextend()) driver->tap(kAnywhere.x, kAnywhere.y);
                return scene->isLeaving();
            },
            1800);
    }
};

// In a gallery replay each story scene shows the gallery-close button, and
// the scene's own end returns to the gallery too, with the music and every
// effect halted. Nothing is saved either way, but for the ending, which
// records the completion of the game in a replay as well.
TEST_F(StoryExitsTest, ReplayEndReturnsToTheGalleryAndSavesNothing) {
    for (const Story& story : kStories) {
        SCOPED_TRACE(story.name);
        restart();
        CommonGlobal::getInstance().galleryReplay = true;
        RPGLabel::setSkipRate(1.0f);
        StoryScene* scene = open(story);
        ASSERT_NE(scene, nullptr);
        scene->retain();
        EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
        auto* close = scene->getChildByTag<engine::Sprite>(story.closeTag);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->getPosition(), kGalleryClose);
        engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/bgm_story.mp3", true);
        playToTheEnd(scene, story);
        EXPECT_TRUE(scene->isLeaving());
        EXPECT_FALSE(driver->isMusicPlaying());
        EXPECT_GE(callsOf("effect stopAll"), 1);
        EXPECT_NE(settledOn<GalleryScene>(), nullptr);
        EXPECT_EQ(std::filesystem::exists(driver->writableDir() + "PlayLayer_0"), story.savesInReplay);
        EXPECT_EQ(std::filesystem::exists(driver->writableDir() + "System"), story.savesInReplay);
        scene->release();
    }
}

// The normal ends: the intro goes to the title with the launch flag cleared,
// the opening into the first lap with its checkpoint saved.
TEST_F(StoryExitsTest, IntroAndOpeningEndsSaveAndGoOn) {
    open(kStories[0]);
    playToTheEnd(driver->findNode<StoryScene>(), kStories[0]);
    EXPECT_NE(settledOn<TitleScene>(), nullptr);
    EXPECT_EQ(savedSettings().firstLaunch, 0);
    EXPECT_EQ(savedPlayer().checkpointCleared[0], 1);

    restart();
    open(kStories[1]);
    playToTheEnd(driver->findNode<StoryScene>(), kStories[1]);
    EXPECT_NE(settledOn<EventScene>(), nullptr);
    EXPECT_EQ(savedPlayer().checkpointReached[1], 1);
    EXPECT_EQ(savedPlayer().checkpointCleared[1], 1);
}

// The ending completes the game, marks the review as due and returns to the
// title, whose set-up then opens the review question at once, with no
// advert before it.
TEST_F(StoryExitsTest, EndingCompletesTheGameAndTheTitleAsksForAReview) {
    TitleScene::title_count = -5;
    StoryScene* scene = open(kStories[2]);
    playToTheEnd(scene, kStories[2]);
    EXPECT_EQ(savedPlayer().gameCompleted, 1);
    EXPECT_EQ(savedSettings().reviewState, 1);
    TitleScene* title = settledOn<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTitleState(), TitleScene::StateCompleted);
    EXPECT_EQ(title->getTitleStep(), TitleScene::StepReviewShown);
    EXPECT_TRUE(title->getChildByTag(TitleScene::TagReviewYes)->isVisible());
    EXPECT_EQ(TitleScene::title_count, -10);
}

}  // namespace
