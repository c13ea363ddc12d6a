#pragma once
// A play session of the whole game in this process: the launch reads the
// save directory as it stands (empty, or crafted with the game's own save
// managers), the recording platform services stand in for the phone's, the
// scenes are noted in the order they become running, and a player's finger
// plays every screen outside the laps: the logo passes, the first-run
// text-speed choice is made, the story scenes are read on at their marks,
// the title's review question and menu are answered, the how-to pages are
// paged through and the gallery's photo is picked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppEntry.h"
#include "CommonGlobal.h"
#include "data/FileDispatcher.h"
#include "data/FileInterface.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/TestDriver.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/ConfigScene.h"
#include "scene/front/GalleryScene.h"
#include "scene/front/HowtoScene.h"
#include "scene/story/EndingScene.h"
#include "scene/story/StoryScene.h"
#include "support/FakeServices.h"
#include "support/GameWorld.h"
#include "support/LapRoutes.h"
#include "support/ScriptTestSupport.h"

namespace testsupport {

// What the player picks from the title's menu (Wait: nothing).
enum class TitleChoice { Start, Gallery, Wait };

class GameSession {
public:
    // The gallery's step once it takes taps.
    static constexpr int kGalleryTakingTaps = 4;
    // Where the finger taps to read on in the story scenes and the how-to
    // pages: clear of the ending's close button.
    static constexpr float kStoryTapX = 160.0f;
    static constexpr float kStoryTapY = 200.0f;

    // `craft` writes the saves the launch then reads; without it the save
    // directory is empty, as on a first start.
    explicit GameSession(const std::function<void()>& craft = {}) : driver_(std::make_unique<engine::testing::TestDriver>()) {
        freshGame();
        CommonGlobal::getInstance().galleryReplay = false;
        if (craft) craft();
        // The launch installs its own file layer; the one of the shared
        // set-up is put aside (and freed) meanwhile.
        std::unique_ptr<FileInterface> setUpFiles(FileDispatcher::getInstance()->GetInterface());
        FileDispatcher::getInstance()->SetInterface(nullptr);
        driver_->entry([](void* env) { nightdrive_app_init(static_cast<JNIEnv*>(env)); });
        launched_ = driver_->launch();
        // The fakes replace the phone's services the launch installed; every
        // rewarded video is watched to its reward.
        services_ = std::make_unique<FakeServices>();
        services_->reward->loaded = true;
        services_->reward->rewarded = true;
        services_->reward->pollsEachDisplay = 3;
        // The records as a new process reads them from the directory.
        freshGame();
        DataPlayerManager::getInstance().load(0);
        DataSystemManager::getInstance().load();
        saves_ = std::make_unique<SaveHistory>(*driver_);
        engine::Director::getInstance()->getScheduler()->addFrameHook("game session scenes", [this](double) { noteScene(); });
    }
    // The world goes first: scenes torn down with it may still call a service.
    ~GameSession() {
        driver_.reset();
        services_.reset();
        resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool launched() const { return launched_; }
    engine::testing::TestDriver& driver() { return *driver_; }
    FakeServices& services() { return *services_; }
    SaveHistory& saves() { return *saves_; }
    // The layer class of each scene that became running, in order (up to
    // the last frame stepped).
    const std::vector<std::string>& scenes() {
        noteScene();
        return scenes_;
    }
    std::string running() const { return runningLayer(*driver_); }

    // ---- The player's choices outside the laps ----------------------------
    // Taps on the next-speed arrow at the first-run choice before the OK.
    int speedTaps = 4;
    TitleChoice titleChoice = TitleChoice::Start;
    // The answer to the title's review question.
    bool reviewYes = false;
    // The gallery row whose photo is tapped.
    int galleryRow = 33;

    // Plays the screens outside the laps, stepping frames (the save history
    // polled after each), until `done` holds. Frames, or -1.
    int playUntil(const std::function<bool()>& done, int maxFrames) {
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (done()) return frame;
            driver_->step();
            saves_->poll();
            ++sinceTap_;
            if (!driver_->isTransition()) fingerOn(runningNode());
        }
        return -1;
    }
    // Until the running scene is settled on a layer of class `name`.
    int playUntilScene(const std::string& name, int maxFrames = 60 * 60 * 10) {
        return playUntil([&] { return running() == name; }, maxFrames);
    }

    // The lap of scene class S that runs now, through every
    // route of `routes` and then its final route with the right answers,
    // until its end fades out; then on until `next` runs.
    template <class S>
    bool playLapAllRoutes(const LapRoutes& routes, const std::string& next) {
        S* s = driver_->findNode<S>();
        EXPECT_NE(s, nullptr) << "lap " << routes.lap << " is not running";
        if (!s) return false;
        s = playEveryBadRoute(*driver_, s, routes, *saves_);
        if (!s) return false;
        const int frames = runRoute(*driver_, s, answersOf(routes), [&] {
            saves_->poll();
            return driver_->isTransition();
        });
        EXPECT_GE(frames, 0) << "lap " << routes.lap << " stuck at step " << s->sceneStep;
        if (frames < 0) return false;
        EXPECT_EQ(s->endingId, routes.finalEnding);
        const bool reached = playUntilScene(next, 3600) >= 0;
        EXPECT_TRUE(reached) << next << " after lap " << routes.lap << "; running: " << running();
        return reached;
    }

    // The event scene S that runs now, read on and its questions answered
    // from `answers` until its end fades out, then on until `next` runs.
    template <class S>
    bool playLap(const std::vector<RouteAnswer>& answers, const std::string& next, int maxFrames = 120000) {
        S* s = driver_->findNode<S>();
        EXPECT_NE(s, nullptr) << "no " << next << " before";
        if (!s) return false;
        const int frames = runRoute(
            *driver_, s, answers,
            [&] {
                saves_->poll();
                return driver_->isTransition();
            },
            maxFrames);
        EXPECT_GE(frames, 0) << "stuck at step " << s->sceneStep;
        if (frames < 0) return false;
        const bool reached = playUntilScene(next, 3600) >= 0;
        EXPECT_TRUE(reached) << next << " not reached; running: " << running();
        return reached;
    }

private:
    engine::Node* runningNode() const {
        engine::Scene* scene = driver_->runningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    // Like the desktop host: each scene that settles as the running one.
    void noteScene() {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = director->isTransitionRunning() ? nullptr : director->getRunningScene();
        if (!scene || scene == lastScene_) return;
        lastScene_ = scene;
        scenes_.push_back(runningLayer(*driver_));
    }

    // The design-space centre of a node shown, for a tap.
    static bool shownCentre(engine::Node* node, engine::Vec2& out) {
        if (!node) return false;
        for (engine::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        const engine::Size size = node->getContentSize();
        out = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        return true;
    }
    void tapAt(const engine::Vec2& p) {
        driver_->tap(p.x, p.y);
        sinceTap_ = 0;
    }
    bool tapShown(engine::Node* node) {
        engine::Vec2 at;
        if (!shownCentre(node, at)) return false;
        tapAt(at);
        return true;
    }

    // The finger's move on the screen now shown, at most one tap every 20
    // frames (the buttons grow in and the scenes wait a little first).
    void fingerOn(engine::Node* layer) {
        if (!layer || sinceTap_ < 20) return;
        if (dynamic_cast<ConfigScene*>(layer)) {
            auto* speed = driver_->findNode<SpeedLayer>();
            if (!speed) return;
            if (speedTapped_ < speedTaps) {
                if (tapShown(speed->getChildByTag(SpeedLayer::TagRight))) ++speedTapped_;
            } else {
                tapShown(speed->getChildByTag(SpeedLayer::TagOk));
            }
        } else if (auto* ending = dynamic_cast<EndingScene*>(layer)) {
            // The roll waits for a tap once the maker's logo has come to rest.
            if (ending->IsTextend() || ending->sceneStep == 7) tapAt(engine::Vec2(kStoryTapX, kStoryTapY));
        } else if (auto* story = dynamic_cast<StoryScene*>(layer)) {
            if (story->IsTextend()) tapAt(engine::Vec2(kStoryTapX, kStoryTapY));
        } else if (auto* title = dynamic_cast<TitleScene*>(layer)) {
            fingerOnTitle(title);
        } else if (dynamic_cast<HowtoScene*>(layer)) {
            tapAt(engine::Vec2(kStoryTapX, kStoryTapY));
        } else if (auto* gallery = dynamic_cast<GalleryScene*>(layer)) {
            if (gallery->getGalleryStep() != kGalleryTakingTaps) return;
            if (gallery->getPage() != galleryRow / GalleryScene::kSlots)
                tapShown(gallery->getChildByTag(GalleryScene::TagRight));
            else
                tapShown(gallery->getChildByTag(GalleryScene::TagPhoto + galleryRow % GalleryScene::kSlots));
        }
    }
    void fingerOnTitle(TitleScene* title) {
        switch (title->getTitleStep()) {
            case TitleScene::StepAdvertShown:
                tapShown(title->getChildByTag(TitleScene::TagAdvertClose));
                break;
            case TitleScene::StepReviewShown:
                tapShown(title->getChildByTag(reviewYes ? TitleScene::TagReviewYes : TitleScene::TagReviewNo));
                break;
            case TitleScene::StepMenu:
                if (titleChoice == TitleChoice::Wait) break;
                tapShown(title->getChildByTag(titleChoice == TitleChoice::Start ? TitleScene::TagStart
                                                                                : TitleScene::TagGallery));
                break;
            default:
                break;
        }
    }

    std::unique_ptr<engine::testing::TestDriver> driver_;
    std::unique_ptr<FakeServices> services_;
    std::unique_ptr<SaveHistory> saves_;
    bool launched_ = false;
    std::vector<std::string> scenes_;
    engine::Scene* lastScene_ = nullptr;
    int sinceTap_ = 0;
    int speedTapped_ = 0;
};

}  // namespace testsupport
