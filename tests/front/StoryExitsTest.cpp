#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FrontSceneFixture.h"
#include "engine/graphics/Sprite.h"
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
};
const std::vector<Story> kStories = {
    {"intro", IntroScene::scene},
    {"opening", OpeningScene::scene},
    {"ending", EndingScene::scene},
};

class StoryExitsTest : public FrontSceneTest {
protected:
    StoryScene* open(const Story& s) {
        enter(s.scene());
        return driver->findNode<StoryScene>();
    }
    bool savedFile(const std::string& name) const { return std::filesystem::exists(driver->writableDir() + name); }
};

// In a gallery replay each story scene shows the gallery-close button; its
// tap ends the music and every effect and goes back to the gallery, and the
// scene's own end goes there too. Nothing is saved either way.
TEST_F(StoryExitsTest, ReplayReturnsToTheGalleryAndSavesNothing) {
    for (const Story& story : kStories) {
        for (bool byClose : {true, false}) {
            SCOPED_TRACE(std::string(story.name) + (byClose ? " close" : " end"));
            restart();
            CommonGlobal::getInstance().galleryReplay = true;
            RPGLabel::setSkipRate(1.0f);
            StoryScene* scene = open(story);
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
            auto* close = scene->getChildByTag<engine::Sprite>(StoryScene::kTagGalleryClose);
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->getSpriteFrameName(), "btn_gallery_close.png");
            EXPECT_EQ(close->getPosition(), kGalleryClose);

            engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/bgm_story.mp3", true);
            engine::AudioEngine::getInstance()->playEffect("Sound/effect/light.mp3", true);
            tap(byClose ? kGalleryClose : kAnywhere);
            tap(kGalleryClose);  // leaving: ignored
            if (byClose || std::string(story.name) == "intro") {
                EXPECT_FALSE(driver->isMusicPlaying());
                EXPECT_TRUE(driver->audio().effects.empty());
            }
            EXPECT_EQ(callsOf("effect stopAll"), byClose || std::string(story.name) == "intro" ? 1 : 0);
            EXPECT_NE(settledOn<GalleryScene>(), nullptr);
            EXPECT_FALSE(savedFile("PlayLayer_0"));
            EXPECT_FALSE(savedFile("System"));
        }
    }
}

// Outside a replay there is no close button, and the line ends by itself
// after a few seconds, or at a tap.
TEST_F(StoryExitsTest, LineEndsAfterAFewSecondsOrATap) {
    StoryScene* scene = open(kStories[0]);
    EXPECT_EQ(scene->getChildByTag(StoryScene::kTagGalleryClose), nullptr);
    const int frames = driver->stepUntil([&] { return scene->isLeaving(); }, 600);
    EXPECT_GE(frames, 180);
    EXPECT_LE(frames, 183);

    restart();
    scene = open(kStories[1]);
    tap(kGalleryClose);  // no button here: an ordinary tap
    EXPECT_TRUE(scene->isLeaving());
}

// The intro's end on the first launch: the launch flag is cleared and saved,
// checkpoint 0 is reached and cleared and saved, and the title follows. On a
// later launch the settings are not written again.
TEST_F(StoryExitsTest, IntroEndSavesAndGoesToTheTitle) {
    for (int firstLaunch : {1, 0}) {
        SCOPED_TRACE(firstLaunch);
        restart();
        settings().firstLaunch = firstLaunch;
        open(kStories[0]);
        tap(kAnywhere);
        EXPECT_EQ(savedFile("System"), firstLaunch == 1);
        if (firstLaunch) {
            EXPECT_EQ(savedSettings().firstLaunch, 0);
        }
        const DataPlayer saved = savedPlayer();
        EXPECT_EQ(saved.checkpointReached[0], 1);
        EXPECT_EQ(saved.checkpointCleared[0], 1);
        EXPECT_NE(settledOn<TitleScene>(), nullptr);
    }
}

// The opening's end reaches and clears checkpoint 1, saves, and starts the
// first lap.
TEST_F(StoryExitsTest, OpeningEndSavesAndStartsTheFirstLap) {
    open(kStories[1]);
    tap(kAnywhere);
    const DataPlayer saved = savedPlayer();
    EXPECT_EQ(saved.checkpointReached[1], 1);
    EXPECT_EQ(saved.checkpointCleared[1], 1);
    ASSERT_GE(driver->stepUntil([&] { return settled(); }, 120), 0);
    EXPECT_EQ(driver->findNode<StoryScene>(), nullptr);
    EXPECT_EQ(driver->findNode<TitleScene>(), nullptr);
    EXPECT_EQ(driver->findNode<GalleryScene>(), nullptr);
}

// The ending completes the game, marks the review as due and returns to the
// title, whose set-up then opens the review question at once, with no
// advert before it.
TEST_F(StoryExitsTest, EndingCompletesTheGameAndTheTitleAsksForAReview) {
    TitleScene::title_count = -5;
    open(kStories[2]);
    tap(kAnywhere);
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
