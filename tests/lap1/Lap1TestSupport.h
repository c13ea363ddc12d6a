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
    // The route's end has handed its bad ending to the base (StepBadEnd
    // turns into the base's control in the same update).
    static bool handedOver(const EventScene2* s) {
        return s->sceneStep == static_cast<int>(EventScene2Step::StepBaseControl) && s->baseStep == 11;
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
    int stepUntilStep(EventScene2* s, int step, int frames = 2000) {
        return driver->stepUntil([&] { return s->sceneStep == step; }, frames);
    }
};

}  // namespace lap1test
