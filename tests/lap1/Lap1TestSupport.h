#pragma once
// Shared set-up of the second lap's tests: the front-end set-up (*driver,
// recording services, a fresh game) and the second event scene started at
// a step.
#include <string>

#include "scene/Event/EventScene2.h"
#include "scene/Event/EventScene2Script.h"
#include "support/FrontTestSupport.h"
#include "support/ScriptTestSupport.h"

namespace lap1test {

using namespace engine;

class Lap1Test : public fronttest::FrontTest {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }

    // The second event scene started at `step`, entered; its first update
    // comes with the next frame.
    EventScene2* start(int step) {
        Director::getInstance()->runWithScene(EventScene2::scene(step));
        driver->step();
        return driver->findNode<EventScene2>();
    }
    void leave() {
        Director::getInstance()->replaceScene(Scene::create());
        driver->step(2);
    }
    bool stored(DataPlayer& out) const { return testsupport::readSaved(savePath(), out); }
    int stepUntilStep(EventScene2* s, int step, int frames = 2000) {
        return driver->stepUntil([&] { return s->sceneStep == step; }, frames);
    }
};

}  // namespace lap1test
