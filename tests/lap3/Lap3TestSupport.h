#pragma once
// Shared set-up of the fourth lap's tests: the front-end set-up (*driver,
// recording services, a fresh game) and the fourth event scene entered the
// way the game enters it.
#include <algorithm>
#include <string>
#include <vector>

#include "scene/Event/EventScene4.h"
#include "scene/Event/EventScene4Script.h"
#include "scene/Event/EventSceneUtil.h"
#include "support/FrontTestSupport.h"
#include "support/ScriptTestSupport.h"

namespace lap3test {

using namespace engine;

class Lap3Test : public fronttest::FrontTest {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }

    // The fourth event scene as the game enters it for a start step, entered;
    // its first update comes with the next frame.
    EventScene4* start(int step = 0) {
        Director::getInstance()->runWithScene(EventSceneUtil::CreateEventScene(3, step));
        driver->step();
        return driver->findNode<EventScene4>();
    }
    // Started, with step 2 run: the scene waits at step 3.
    EventScene4* started() {
        EventScene4* s = start();
        driver->step(2);
        return s;
    }
    // Jumps to `step` and runs it in the next frame.
    void runStep(EventScene4* s, int step) {
        s->stopAllActions();
        s->sceneStep = step;
        driver->step();
    }
    void leave() { testsupport::leaveScene(*driver); }
    std::string running() const { return testsupport::runningLayer(*driver); }
    bool stored(DataPlayer& out) const { return testsupport::readSaved(savePath(), out); }
    bool called(const std::string& name) const {
        const std::vector<std::string> calls = driver->callNames();
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    // Frames stepped until the named call has run, or -1.
    int framesUntilCall(const std::string& name, int maxFrames = 2000) {
        return driver->stepUntil([&] { return called(name); }, maxFrames);
    }
    int stepUntilStep(EventScene4* s, int step, int frames = 2000) {
        return driver->stepUntil([&] { return s->sceneStep == step; }, frames);
    }
};

// Frames of `seconds` at 60 a second.
inline int framesOf(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

}  // namespace lap3test
