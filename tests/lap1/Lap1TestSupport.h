#pragma once
// Shared set-up of the second lap's tests: the lap fixture over the second
// event scene, with the route's hand-over and wrong answers.
#include <algorithm>
#include <vector>

#include "scene/Event/EventScene2.h"
#include "scene/Event/EventScene2Script.h"
#include "support/LapTestSupport.h"

namespace lap1test {

using namespace engine;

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
