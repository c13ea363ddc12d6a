#pragma once
// Shared set-up of the first lap's tests: the front-end set-up (*driver,
// recording services, a fresh game) and the first event scene started at a
// step.
#include <string>

#include "scene/Event/EventScene.h"
#include "scene/Event/EventSceneScript.h"
#include "support/FrontTestSupport.h"
#include "support/ScriptTestSupport.h"

namespace lap0test {

using namespace engine;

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
};

}  // namespace lap0test
