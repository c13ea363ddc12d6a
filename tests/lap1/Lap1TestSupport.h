#pragma once
// Shared set-up of the second lap's tests: the lap fixture over the second
// event scene, with the route's hand-over and wrong answers.
#include <algorithm>
#include <vector>

#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap1/EventScene2Script.h"
#include "support/LapTestSupport.h"
#include "support/MusicCues.h"

namespace lap1test {

using namespace engine;

// The music along the lap's main route, from its start to the third lap, by
// the step the scene waits at when the music starts: the choices' music at
// each prompt (the prompts of 142 and 168 start the other one than their
// step preloads), the engine noise, the voices on the music channel.
inline std::vector<testsupport::MusicCue> mainRouteMusic() {
    const std::string car = "Sound/effect/car.mp3", carQ = "Sound/effect/car_q.mp3";
    const std::string select0 = "Sound/bgm_select_0.mp3", select1 = "Sound/bgm_select_1.mp3";
    const std::string story = "Sound/bgm_story.mp3", think = "Sound/bgm_think.mp3";
    const std::string ghost = "Sound/effect/jinako_appear.mp3 once", cry = "Sound/voice/a_cry_1_low.mp3 once";
    return {
        {3, car},
        {11, select0},
        {15, story},
        {23, car},
        {29, "Sound/bgm_title.mp3"},
        {41, "Sound/effect/car_blinker.mp3 once"},
        {49, car},  // leaving the notice sets 48, which runs in its frame
        {53, "Sound/bgm_tired.mp3"},
        {55, select0},
        {57, car},
        {61, select0},
        {63, car},
        {69, select0},
        {71, car},
        {81, "Sound/effect/think.wav"},
        {89, car},
        {91, select0},
        {93, car},
        {95, story},
        {103, car},
        {107, select0},
        {109, car},
        {113, car},  // the tap restarts the engine
        {119, "Sound/bgm_tired.mp3"},
        {125, car},
        {127, car},
        {129, "Sound/bgm_title.mp3"},
        {135, select1},
        {137, car},
        {143, select1},
        {145, car},
        {149, think},
        {157, car},
        {165, "Sound/voice/jibako_behind.mp3 once"},
        {167, "Sound/bgm_horror_3.mp3"},
        {169, select1},
        {173, car},
        {181, "Sound/bgm_cry_jibako.mp3"},
        {189, "Sound/bgm_crisis.mp3 once"},
        {189, ghost},
        {191, cry},
        {195, car},
        {197, "Sound/effect/think.wav"},
        {205, think},
        {213, cry},
        {215, car},
        {219, carQ},
        {227, "Sound/voice/a_laugh_2_long.mp3 once"},
        {227, car},
        {231, carQ},
        {233, carQ},
        // The final drive.
        {411, think},
        {415, select1},
        {417, carQ},
        {417, ghost},
        {419, select1},
        {421, carQ},
        {421, ghost},
        {423, select1},
        {425, carQ},
        {431, "Sound/effect/ghost_calling.mp3 once"},
        {433, "Sound/bgm_end_1.mp3"},
        {443, "Sound/bgm_cry_jibako.mp3"},
        {447, "Sound/bgm_crisis.mp3 once"},
        {447, ghost},
        {453, "Sound/voice/a_cry_3_low.mp3 once"},
        {457, ghost},
        {459, "Sound/voice/man_breath.mp3 once"},
        {459, "Sound/bgm_end.mp3 once"},
        {472, "Sound/bgm_continue.mp3"},
        {474, select1},
    };
}

class Lap1Test : public laptest::LapTest<EventScene2> {
protected:
    // The route's end has handed its bad ending to the base (StepBadEnd
    // turns into the base's control in the same update).
    static bool handedOver(const EventScene2* s) {
        return s->sceneStep == static_cast<int>(EventScene2Step::StepBaseControl) && s->baseStep == 11;
    }
    // The scene started at `step`; the trace is read from here on.
    EventScene2* begin(int step) {
        since_ = driver->frame();
        return start(step);
    }
    // The frame at which the named call first ran since begin(), or -1.
    long callFrame(const std::string& name) const {
        for (const engine::TraceRecord& r : driver->traceOf("call"))
            if (r.frame > since_ && r.str("name") == name) return r.frame;
        return -1;
    }
    long since_ = 0;
    // The opacity of every black window layer with tag 10, lowest first.
    static std::vector<int> darkLayerOpacities(EventScene2* s) {
        std::vector<int> out;
        for (Node* child : s->getChildren()) {
            auto* layer = dynamic_cast<LayerColor*>(child);
            if (layer && layer->getTag() == 10 && layer->getColor() == Color3B::BLACK)
                out.push_back(layer->getOpacity());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // A wrong answer: started at `start`, the answer given to the choice
    // that resumes at `resume` leads to the route's `head`, which saves the
    // checkpoint `row` and sets `ending`.
    struct WrongAnswer {
        int start, resume, answer, head, row, ending;
    };
    void expectWrongAnswersReachTheirHeads(const std::vector<WrongAnswer>& cases) {
        for (const WrongAnswer& c : cases) {
            SCOPED_TRACE(c.head);
            testsupport::freshProgress();
            EventScene2* s = start(c.start);
            testsupport::SaveHistory saves(*driver);
            ASSERT_GE(testsupport::runRoute(*driver, s, {{c.resume, c.answer}}, [&] {
                          saves.poll();
                          return s->sceneStep == c.head + 1;
                      }),
                      0);
            ASSERT_FALSE(saves.writes().empty());
            EXPECT_EQ(saves.writes().back().currentCheckpoint, c.row);
            EXPECT_EQ(s->endingId, c.ending);
            leave();
        }
    }
};

}  // namespace lap1test
