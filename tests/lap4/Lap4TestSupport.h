#pragma once
// Shared set-up of the fifth lap's tests: the front-end set-up (*driver,
// recording services, a fresh game) and the fifth event scene entered the
// way the game enters it, with the quiz's right answers.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/Event/EventScene5.h"
#include "scene/Event/EventScene5Script.h"
#include "scene/Event/EventSceneUtil.h"
#include "support/FrontTestSupport.h"
#include "support/ScriptTestSupport.h"

namespace lap4test {

using namespace engine;

class Lap4Test : public fronttest::FrontTest {
protected:
    void TearDown() override {
        testsupport::resetLabelRates();
        CommonGlobal::getInstance().galleryReplay = false;
        FrontTest::TearDown();
    }

    // The fifth event scene as the game enters it for a start step, entered;
    // its first update comes with the next frame.
    EventScene5* start(int step = 0) {
        Director::getInstance()->runWithScene(EventSceneUtil::CreateEventScene(4, step));
        driver->step();
        return driver->findNode<EventScene5>();
    }
    // Started, with step 2 run: the scene waits at step 3.
    EventScene5* started() {
        EventScene5* s = start();
        driver->step(2);
        return s;
    }
    // Jumps to `step` and runs it in the next frame.
    void runStep(EventScene5* s, int step) {
        s->stopAllActions();
        s->sceneStep = step;
        driver->step();
    }
    // The friend's face, as the first laugh leaves it.
    Sprite* face(EventScene5* s) { return kit::addPicture(s, "man_b_1.png", Vec2(160, 280), 1.8f, 17); }
    void leave() { testsupport::leaveScene(*driver); }
    std::string running() const { return testsupport::runningLayer(*driver); }
    bool stored(DataPlayer& out) const { return testsupport::readSaved(savePath(), out); }
    void removeSave() const { std::filesystem::remove(savePath()); }
    bool called(const std::string& name) const {
        const std::vector<std::string> calls = driver->callNames();
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }
    // Frames stepped until the named call has run, or -1.
    int framesUntilCall(const std::string& name, int maxFrames = 2000) {
        return driver->stepUntil([&] { return called(name); }, maxFrames);
    }
    int stepUntilStep(EventScene5* s, int step, int frames = 2000) {
        return driver->stepUntil([&] { return s->sceneStep == step; }, frames);
    }
};

// Frames of `seconds` at 60 a second.
inline int framesOf(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }

// The twelve questions in the order they are asked: the prompt step, the
// answers' count and y offset, and the right answer.
struct Question {
    int prompt;
    int options;
    float offset;
    int right;
};
inline const std::vector<Question>& askedOrder() {
    static const std::vector<Question> q{{4, 4, 110, 2}, {10, 4, 110, 3}, {16, 4, 110, 3}, {22, 2, 0, 0},
                                         {28, 2, 0, 1},  {34, 4, 110, 0}, {52, 2, 0, 1},   {40, 3, 80, 1},
                                         {46, 4, 110, 0}, {58, 2, 0, 1},  {64, 2, 0, 1},   {70, 2, 0, 0}};
    return q;
}

// The route's answers: question k (0-based, asked order) gets `last`,
// those before it their right answer; the rest right too.
inline std::vector<testsupport::RouteAnswer> answersUpTo(size_t k, int last) {
    std::vector<testsupport::RouteAnswer> out;
    for (size_t i = 0; i < askedOrder().size(); ++i)
        out.push_back({askedOrder()[i].prompt + 4, i == k ? last : askedOrder()[i].right});
    return out;
}

// Whether two progress records agree in every field but quizProgress.
inline bool sameButQuiz(DataPlayer a, const DataPlayer& b) {
    a.quizProgress = b.quizProgress;
    return a.newChapterChecked == b.newChapterChecked && a.checkpointReached == b.checkpointReached &&
           a.checkpointCleared == b.checkpointCleared && a.endingReached == b.endingReached &&
           a.currentCheckpoint == b.currentCheckpoint && a.currentLap == b.currentLap &&
           a.galleryPage == b.galleryPage && a.howtoSeen == b.howtoSeen && a.gameCompleted == b.gameCompleted &&
           a.textSpeedIndex == b.textSpeedIndex;
}

}  // namespace lap4test
