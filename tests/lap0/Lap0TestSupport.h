#pragma once
// Shared set-up of the first lap's tests: the front-end set-up (*driver,
// recording services, a fresh game) and the first event scene started at a
// step.
#include <string>
#include <vector>

#include "scene/Event/EventScene.h"
#include "scene/Event/EventSceneScript.h"
#include "support/FrontTestSupport.h"
#include "support/ScriptTestSupport.h"

namespace lap0test {

using namespace engine;

// `names` appear in `all` in this order (others may lie between).
inline void expectInOrder(const std::vector<std::string>& all, const std::vector<std::string>& names) {
    size_t at = 0;
    for (const std::string& n : names) {
        while (at < all.size() && all[at] != n) ++at;
        ASSERT_LT(at, all.size()) << "missing, in order: " << n;
        ++at;
    }
}

class Lap0Test : public fronttest::FrontTest {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }

    // The first event scene started at `step`, entered; its first update
    // comes with the next frame.
    EventScene* start(int step) {
        Director::getInstance()->runWithScene(EventScene::scene(step));
        driver->step();
        return driver->findNode<EventScene>();
    }
    // Replaces the running scene by an empty one and lets the old one go.
    void leave() {
        Director::getInstance()->replaceScene(Scene::create());
        driver->step(2);
    }
    // The running scene's layer class, or "" during a fade.
    std::string running() const {
        Scene* scene = driver->runningScene();
        if (!scene || driver->isTransition() || scene->getChildren().empty()) return "";
        return engine::testing::kindOf(*scene->getChildren().front());
    }
    bool stored(DataPlayer& out) const { return testsupport::readSaved(savePath(), out); }
    int stepUntilStep(EventScene* s, int step, int frames = 2000) {
        return driver->stepUntil([&] { return s->sceneStep == step; }, frames);
    }
    // The base plays a bad ending the scene handed over.
    bool handedOver(EventScene* s) const {
        // 11 to 38: the bad ending's part of the base (39 on: after a choice).
        return s->sceneStep == EventScene::kStepBaseControl && s->baseStep >= 11 && s->baseStep <= 38;
    }
    // Steps until the base waits for the answer to the retry question with
    // its buttons grown in (reading its texts on), then taps `answer` and yes.
    bool answerRetry(EventScene* s, int answer) {
        auto ready = [&](int baseStep, int tag) {
            Node* button = s->getChildByTag(tag);
            return s->baseStep == baseStep && button && button->isVisible() && button->getNumberOfRunningActions() == 0;
        };
        if (testsupport::readUntil(
                *driver, s, [&] { return ready(30, 34 + answer); }, 3000) < 0)
            return false;
        tap(testsupport::centreOf(s->getChildByTag(34 + answer)));
        if (driver->stepUntil([&] { return ready(34, 44); }, 600) < 0) return false;
        tap(testsupport::centreOf(s->getChildByTag(44)));
        return true;
    }
    // Steps through the black joint scene into the new first event scene.
    EventScene* restarted(testsupport::SaveHistory& saves) {
        auto step = [&](const std::string& name) {
            return driver->stepUntil(
                [&] {
                    saves.poll();
                    return running() == name;
                },
                1200);
        };
        if (step("JointScene") < 0 || step("EventScene") < 0) return nullptr;
        return driver->findNode<EventScene>();
    }
};

}  // namespace lap0test
