// Pausing an event scene: the menu button opens the overlay over a frozen
// scene (timers, labels, actions, sounds held), closing it thaws exactly
// what was frozen, and nodes the scene had stopped itself stay stopped.
#include "EventTestSupport.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Event/Layer/PauseGalleryLayer.h"
#include "scene/Event/Layer/PauseLayer.h"

namespace eventtest {
namespace {

constexpr float kMenuX = 284, kMenuY = 408;

class PauseTest : public EventTest {
protected:
    // A scene mid-story: its two lines revealing, a picture moving (tag 17),
    // a road (tag 0) the story has stopped, an auto-wait running, the music
    // and an effect playing.
    FixtureScene* busyScene() {
        FixtureScene* scene = fixture();
        driver->step(10);
        picture = Sprite::createWithSpriteFrameName("question.png");
        picture->setPosition(0, 300);
        picture->runAction(MoveTo::create(4.0f, Vec2(320, 300)));
        scene->addChild(picture, 17, 17);
        road = Node::create();
        road->runAction(MoveTo::create(1.0f, Vec2(100, 0)));
        road->pause();
        scene->addChild(road, 0, 0);
        scene->autoWaitStep(3.0f, 5);
        AudioEngine::getInstance()->playBackgroundMusic("Sound/effect/car.mp3", true);
        AudioEngine::getInstance()->playEffect("Sound/effect/wind.mp3", true);
        driver->step();
        return scene;
    }
    int lettersShown(Node* label) const {
        int shown = 0;
        for (const LetterSnapshot& l : driver->snapshot(label).letters)
            if (l.present && l.visible && l.opacity == 255) ++shown;
        return shown;
    }
    bool effectPaused() const {
        const AudioState& a = driver->audio();
        return !a.effects.empty() && a.effects.front().paused;
    }

    Sprite* picture = nullptr;
    Node* road = nullptr;
};

// The player opens the menu mid-story: the pause menu slides in and every
// clock of the scene stops (letters, the picture's move, the auto-wait, the
// music and effects) and further taps are not the scene's; closing the menu
// lets all of it go on from the same point, while the stopped road and the
// hidden text-end mark stay as the story left them.
TEST_F(PauseTest, TheMenuFreezesTheSceneAndClosingThawsWhatItFroze) {
    FixtureScene* scene = busyScene();
    driver->tap(kMenuX, kMenuY);
    driver->step();
    auto* menu = scene->getChildByTag<PauseLayer>(53);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLocalZOrder(), 53);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 480));
    EXPECT_FALSE(scene->touchEnabled);
    EXPECT_TRUE(scene->isPaused());
    EXPECT_FALSE(driver->isMusicPlaying());
    EXPECT_TRUE(effectPaused());
    EXPECT_EQ(driver->audioCalls().back().file, "Sound/decide.mp3");  // after the effects were paused

    Node* label = scene->getChildByTag(5);
    const int letters = lettersShown(label);
    const Vec2 at = picture->getPosition();
    driver->step(12);
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(menu->touchEnabled);
    driver->tap(kMenuX, kMenuY);  // not the scene's any more
    driver->step(108);
    scene->startPauseLayer(-1);  // already open
    EXPECT_EQ(std::count_if(scene->getChildren().begin(), scene->getChildren().end(),
                            [](Node* n) { return n->getTag() == 53; }),
              1);
    EXPECT_EQ(lettersShown(label), letters);
    EXPECT_EQ(picture->getPosition(), at);
    EXPECT_EQ(scene->sceneStep, 8);

    scene->endPauseLayer();
    ASSERT_GT(driver->stepUntil([&] { return !scene->getChildByTag(53); }, 30), 0);
    EXPECT_TRUE(scene->touchEnabled);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_TRUE(driver->isMusicPlaying());
    EXPECT_FALSE(effectPaused());
    EXPECT_TRUE(road->isPaused());
    EXPECT_TRUE(scene->getChildByTag(48)->isPaused());
    EXPECT_FALSE(scene->IsTextend());
    driver->step(30);
    EXPECT_GT(lettersShown(label), letters);
    EXPECT_GT(picture->getPositionX(), at.x);
    EXPECT_EQ(road->getPosition(), Vec2(0, 0));
    // The 3 s wait (180 frames) had run one frame when the menu opened and
    // 30 since it closed.
    EXPECT_EQ(driver->stepUntil([&] { return scene->sceneStep == 5; }, 300), 180 - 1 - 30);
}

// Music that was not playing when the menu opened is not started on
// closing; a replay's gallery question opens in place and closes at once.
TEST_F(PauseTest, AReplayQuestionAndStoppedMusic) {
    CommonGlobal::getInstance().galleryReplay = true;
    FixtureScene* scene = fixture(5);
    scene->startPauseLayer(-1);
    auto* question = scene->getChildByTag<PauseGalleryLayer>(53);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(scene->getChildByTag(4)->isPaused());  // the close button (z 51) is a tagged child
    driver->step();
    EXPECT_TRUE(question->touchEnabled);
    scene->endPauseLayer();
    driver->step();
    EXPECT_EQ(scene->getChildByTag(53), nullptr);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(scene->getChildByTag(4)->isPaused());
    EXPECT_FALSE(driver->isMusicPlaying());
}

// Leaving from the pause menu (to the title) drops the scene with all it
// held: nothing it froze outlives it.
TEST_F(PauseTest, AScenePausedWhenLeftTakesWhatItHeldAlong) {
    long alive[2] = {0, 0};
    for (bool paused : {false, true}) {
        busyScene();
        if (paused) {
            driver->tap(kMenuX, kMenuY);
            driver->step();
        }
        leave();
        driver->step();
        alive[paused] = Ref::liveObjects();
    }
    EXPECT_EQ(alive[1], alive[0]);
    EXPECT_EQ(eventscene::liveScenes(), 0);
}

// The final chapter has no menu button outside a replay: a tap there is
// the story's, and nothing pauses.
TEST_F(PauseTest, TheFinalChapterCannotBePausedByTouch) {
    EventScene5* scene = run<EventScene5>(EventScene5::scene(2));
    driver->tap(kMenuX, kMenuY);
    driver->step();
    EXPECT_EQ(scene->getChildByTag(53), nullptr);
    EXPECT_TRUE(scene->touchEnabled);
    EXPECT_FALSE(scene->isPaused());
}

}  // namespace
}  // namespace eventtest
