// Every scene change that ends the sounds of the scene it leaves: the lap
// hops, the last lap's hand-over to the ending scene, the return to the
// title after the fourth lap, the pause menu's return to the title, a
// replay's return to the gallery (from an event scene's pause and from a
// story scene's close button), the ending scene's end and the gallery's
// close. The halt never silences the scene that follows: its music is the
// last music call, and it plays on.
#include <functional>

#include "EventTestSupport.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneUtil.h"
#include "scene/Event/Layer/PauseGalleryLayer.h"
#include "scene/Event/Layer/PauseLayer.h"
#include "scene/front/GalleryScene.h"
#include "scene/story/EndingScene.h"
#include "scene/story/IntroScene.h"
#include "support/ScriptTestSupport.h"

namespace eventtest {
namespace {

constexpr int kFps = 60;
const Vec2 kMenuButton(284, 408);

class SceneChangeMusicTest : public EventTest {
protected:
    // Runs `scene` and lets it run its first `frames` frames.
    void enter(Scene* scene, int frames = 3) {
        Director::getInstance()->runWithScene(scene);
        driver->step(frames);
    }
    // The event scene of `lap` entered at step 2, moved to `step`.
    void lapAt(int lap, int step) {
        enter(EventSceneUtil::CreateEventScene(lap, 2));
        Node* layer = Director::getInstance()->getRunningScene()->getChildren().front();
        auto setStep = [step](auto* s) {
            s->stopAllActions();
            s->sceneStep = step;
        };
        if (auto* s = dynamic_cast<EventScene5*>(layer)) setStep(s);
        else if (auto* s4 = dynamic_cast<EventScene4*>(layer)) setStep(s4);
        else if (auto* s3 = dynamic_cast<EventScene3*>(layer)) setStep(s3);
        else if (auto* s2 = dynamic_cast<EventScene2*>(layer)) setStep(s2);
        else if (auto* s0 = dynamic_cast<EventScene*>(layer)) setStep(s0);
    }
    // Taps at `at` once `ready` holds.
    void tapWhen(const std::function<bool()>& ready, const Vec2& at) {
        ASSERT_GE(driver->stepUntil(ready, 10 * kFps), 0);
        tap(at);
    }
    template <class L>
    L* overlay() {
        return driver->findNode<L>();
    }
};

TEST_F(SceneChangeMusicTest, TheSceneAfterAHaltPlaysItsOwnMusic) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        const char* next;
        const char* music;
    };
    const std::vector<Case> cases{
        {"lap 0 to lap 1", [this] { lapAt(0, 585); }, "EventScene2", "Sound/effect/car.mp3"},
        {"lap 1 to lap 2", [this] { lapAt(1, 475); }, "EventScene3", "Sound/effect/car.mp3"},
        {"lap 2 to lap 3", [this] { lapAt(2, 557); }, "EventScene4",
         "Sound/bgm_continue.mp3"},
        {"lap 3 to the title", [this] { lapAt(3, 90); }, "TitleScene", "Sound/bgm_title.mp3"},
        {"lap 4 to the ending scene", [this] { lapAt(4, EventScene5::kStepEnding); },
         "EndingScene", "Sound/bgm_end_1.mp3"},
        {"the pause menu to the title",
         [this] {
             lapAt(0, 3);
             tap(kMenuButton);
             // To the title, then yes.
             tapWhen([this] { return overlay<PauseLayer>() && overlay<PauseLayer>()->touchEnabled; }, Vec2(160, 39));
             tapWhen([this] { return overlay<PauseLayer>()->touchEnabled; }, Vec2(80, 170));
         },
         "TitleScene", "Sound/bgm_title.mp3"},
        {"a replay's pause to the gallery",
         [this] {
             CommonGlobal::getInstance().galleryReplay = true;
             lapAt(1, 3);
             tap(kMenuButton);
             // Back to the gallery: yes.
             tapWhen(
                 [this] {
                     auto* question = overlay<PauseGalleryLayer>();
                     Node* no = question ? question->getChildByTag(PauseGalleryLayer::TagNo) : nullptr;
                     return question && question->touchEnabled && no && no->getNumberOfRunningActions() == 0;
                 },
                 Vec2(80, 170));
         },
         "GalleryScene", "Sound/bgm_story.mp3"},
        {"a replay's story scene closed",
         [this] {
             CommonGlobal::getInstance().galleryReplay = true;
             enter(IntroScene::scene(), 60);
             tap(kMenuButton);  // the gallery-close button
         },
         "GalleryScene", "Sound/bgm_story.mp3"},
        {"the ending scene to the title",
         [this] {
             enter(EndingScene::scene(), 1);
             driver->findNode<EndingScene>()->sceneStep = 26;  // the completion, then the end
         },
         "TitleScene", "Sound/bgm_title.mp3"},
        {"the gallery's close to the title",
         [this] {
             enter(GalleryScene::scene());
             auto* gallery = driver->findNode<GalleryScene>();
             tapWhen([gallery] { return gallery->getGalleryStep() == 4; },
                     testsupport::centreOf(gallery->getChildByTag(GalleryScene::TagClose)));
         },
         "TitleScene", "Sound/bgm_title.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::freshProgress();
        record().howtoSeen = 1;
        CommonGlobal::getInstance().galleryReplay = false;
        testsupport::AudioWindow audio(*driver);
        c.leave();
        const std::string music = c.music;
        const int frames = driver->stepUntil(
            [&] {
                return testsupport::runningLayer(*driver) == c.next && driver->isMusicPlaying() &&
                       driver->audio().musicFile == music;
            },
            60 * kFps);
        EXPECT_GE(frames, 0) << "running " << testsupport::runningLayer(*driver) << ", last music call "
                             << testsupport::lastMusicCall(audio);
        driver->step(kFps);  // nothing of the scene left halts it late
        EXPECT_EQ(testsupport::lastMusicCall(audio), "music play " + music);
        EXPECT_TRUE(driver->isMusicPlaying());
        EXPECT_GE(audio.count("effect stopAll") + audio.count("music stop"), 1) << "a halt on the way";
        leave();
    }
}

}  // namespace
}  // namespace eventtest
