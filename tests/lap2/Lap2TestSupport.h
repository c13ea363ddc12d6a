#pragma once
// Shared set-up of the third lap's tests: the lap fixture over the third
// event scene, with a watch on the steps it passes.
#include <map>
#include <string>

#include "scene/Event/EventScene3.h"
#include "scene/Event/EventScene3Script.h"
#include "support/LapTestSupport.h"

namespace lap2test {

using namespace engine;

class Lap2Test : public laptest::LapTest<EventScene3> {
protected:
    // The scene started at step 2 and settled, its update stopped: only taps
    // and the actions they start move it.
    // Step 2's text is taken away, so no letter sounds either.
    EventScene3* startTapsOnly() {
        EventScene3* s = start(2);
        driver->step(3);
        s->unschedule("update");
        s->removeChildByTag(5, true);
        return s;
    }
    // The scene waits at text step `step` and its text has ended: the mark shows.
    static void markShownAt(EventScene3* s, int step) {
        s->sceneStep = step;
        s->createFuncAppearTextsend()->execute();
    }
    // The text of answer button `i` (tag 34 + i), or "" without one.
    std::string answerText(EventScene3* s, int i) {
        Node* button = s->getChildByTag(34 + i);
        Node* label = button ? button->getChildByTag(0) : nullptr;
        return label ? driver->snapshot(label).labelString : "";
    }
};

// The frame (counted from the watch's start) at which the scene first held
// each step; step() steps and watches.
class StepWatch {
public:
    StepWatch(engine::testing::TestDriver& driver, EventScene3* scene) : driver_(driver), scene_(scene) { see(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            driver_.step();
            ++frame_;
            see();
        }
    }
    // Steps until the scene holds `step`; false when `frames` ran out.
    bool until(int step, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (scene_->sceneStep == step) return true;
            this->step();
        }
        return scene_->sceneStep == step;
    }
    // The frame of the first time at `step`, -1 when never.
    int at(int step) const {
        auto it = first_.find(step);
        return it == first_.end() ? -1 : it->second;
    }
    bool saw(int step) const { return first_.count(step) > 0; }

private:
    void see() { first_.emplace(scene_->sceneStep, frame_); }
    engine::testing::TestDriver& driver_;
    EventScene3* scene_;
    int frame_ = 0;
    std::map<int, int> first_;
};

inline bool has(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// `expected` appear in `calls` in this order (other calls between them).
inline void expectInOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
    auto at = calls.begin();
    for (const std::string& name : expected) {
        at = std::find(at, calls.end(), name);
        EXPECT_NE(at, calls.end()) << "missing or out of order: " << name;
        if (at == calls.end()) return;
    }
}

}  // namespace lap2test
