#pragma once
// The fifth event scene (lap 4): the final chapter with its quiz and the
// true ending. It always starts at step 2, has no menu button outside a
// gallery replay, and fast-forwards the quiz only up to the question the
// player has reached before. Steps are plain numbers 0 to 211; the story
// steps come with the step script.
#include "scene/Event/EventSceneBase.h"

enum class EventScene5Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepQuizLast = 75,  // the last step of the quiz
    StepAutoWait = 209,
    StepBaseControl = 210,
    StepIdle = 211,
};

class EventScene5 : public EventSceneBase<EventScene5Step> {
public:
    // A scene holding the fifth event scene; the step is not read.
    static engine::Scene* scene(int step);
    static EventScene5* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 4; }
    // During the quiz: only questions reached in an earlier run
    // (quizProgress >= quizIndex); after it the common rule.
    bool IsSkip() override;

    // Records that the player reached quiz question n, when that is further
    // than before, and saves.
    void saveQuiz(int n);
    // After a wrong quiz answer: to the title with its interstitial due (in
    // a gallery replay, back to the gallery).
    void leaveAfterWrongAnswer();

    // The quiz question reached in this run.
    int32_t quizIndex = 0;

protected:
    EventScene5() = default;
};
