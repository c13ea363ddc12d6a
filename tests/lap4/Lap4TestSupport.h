#pragma once
// Shared set-up of the fifth lap's tests: the lap fixture over the fifth
// event scene entered the way the game enters it, with the quiz's right answers.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/lap4/EventScene5Script.h"
#include "scene/Event/EventSceneUtil.h"
#include "support/LapTestSupport.h"

namespace lap4test {

using namespace engine;

// The fifth event scene as the game enters it for a start step.
inline Scene* enteredScene(int step) { return EventSceneUtil::CreateEventScene(4, step); }

class Lap4Test : public laptest::LapTest<EventScene5, &enteredScene> {
protected:
    // The friend's face, as the first laugh leaves it.
    Sprite* face(EventScene5* s) { return kit::addPicture(s, "man_b_1.png", Vec2(160, 280), 1.8f, 17); }
    void removeSave() const { std::filesystem::remove(savePath()); }
};

using laptest::framesOf;

// `frames` is `seconds` at 60 frames a second, to within a frame.
inline void expectNearFrames(int frames, double seconds, const char* what) {
    EXPECT_LE(std::abs(frames - framesOf(seconds)), 1) << what << ": " << frames << " frames for " << seconds << " s";
}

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
inline const lap4::Script& script() { return lap4::script(); }

inline bool sameButQuiz(DataPlayer a, const DataPlayer& b) {
    a.quizProgress = b.quizProgress;
    return a.newChapterChecked == b.newChapterChecked && a.checkpointReached == b.checkpointReached &&
           a.checkpointCleared == b.checkpointCleared && a.endingReached == b.endingReached &&
           a.currentCheckpoint == b.currentCheckpoint && a.currentLap == b.currentLap &&
           a.galleryPage == b.galleryPage && a.howtoSeen == b.howtoSeen && a.gameCompleted == b.gameCompleted &&
           a.textSpeedIndex == b.textSpeedIndex;
}

}  // namespace lap4test
