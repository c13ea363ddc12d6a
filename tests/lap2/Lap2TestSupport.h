#pragma once
// Shared set-up of the third lap's tests: the lap fixture over the third
// event scene, with a watch on the steps it passes.
#include <map>
#include <string>

#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap2/EventScene3Script.h"
#include "support/LapTestSupport.h"
#include "support/MusicCues.h"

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

// The music along the lap's main route, from its start to the fourth lap,
// by the step the scene waits at when the music starts: the choices' music
// at each prompt, the engine noise on the music channel, the father's
// breath, the ghost's calling of the last forced choice's tail.
inline std::vector<testsupport::MusicCue> mainRouteMusic() {
    const std::string car = "Sound/effect/car.mp3", carQ = "Sound/effect/car_q.mp3";
    const std::string select0 = "Sound/bgm_select_0.mp3", select1 = "Sound/bgm_select_1.mp3";
    const std::string tale = "Sound/bgm_end_1.mp3", thrill = "Sound/bgm_thrill_short.mp3";
    const std::string think = "Sound/effect/think.wav", thinkBgm = "Sound/bgm_think.mp3";
    const std::string breath = "Sound/voice/man_breath.mp3 once";
    return {
        {3, car},
        {11, select0},
        {15, car},
        {21, select0},
        {25, car},
        {29, select0},
        {31, car},
        {33, car},
        {35, "Sound/bgm_title.mp3"},
        {43, thrill},
        {47, "Sound/effect/car_blinker.mp3 once"},
        {55, car},  // the road-entry closure sets 54, which runs in its frame
        {59, "Sound/bgm_horror_3.mp3"},
        {61, select0},
        {63, car},
        {67, select0},
        {69, car},
        {75, select0},
        {81, tale},
        {85, "Sound/bgm_horror_3.mp3"},
        {87, select0},
        {91, tale},
        {101, thrill},
        {105, select1},
        {109, tale},
        {113, "Sound/bgm_horror_1.mp3"},
        {121, think},
        {129, car},
        {135, "Sound/voice/a_laugh_2_long.mp3 once"},
        {139, car},
        {147, select1},
        {149, car},
        {159, think},
        {165, select1},
        {167, think},
        {173, thinkBgm},
        {181, car},
        {185, car},
        {193, "Sound/bgm_angry.mp3"},
        {221, thrill},
        {229, "Sound/bgm_crisis.mp3 once"},
        {229, "Sound/voice/man_attack.mp3 once"},
        {233, carQ},
        {245, carQ},
        {247, carQ},
        // The final route.
        {471, thinkBgm},
        {475, select1},
        {477, carQ},
        {477, breath},  // the father
        {477, carQ},
        {479, select1},
        {481, carQ},
        {481, breath},
        {481, carQ},
        {483, select1},
        {485, carQ},
        {489, "Sound/bgm_crisis.mp3 once"},
        {489, "Sound/effect/jinako_appear.mp3 once"},
        {491, thrill},
        {497, "Sound/voice/a_cry_1_low.mp3 once"},
        {501, carQ},
        {505, think},
        {511, thinkBgm},
        {517, thinkBgm},
        {521, select1},
        {523, carQ},
        {541, breath},
        {541, "Sound/bgm_end.mp3 once"},
        {554, "Sound/bgm_continue.mp3"},
        {556, select1},
        {575, "Sound/effect/ghost_calling.mp3 once"},  // the last forced choice's message
        {577, tale},
    };
}

inline const lap2::Script& script() { return lap2::script(); }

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
