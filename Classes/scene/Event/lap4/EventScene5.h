#pragma once
// The fifth event scene (lap 4): the final chapter with its quiz and the
// true ending. It always starts at step 2, has no menu button outside a
// gallery replay, and fast-forwards the quiz only up to the question the
// player has reached before. Steps are plain numbers 0 to 211, run from the
// lap's script tables (EventScene5Script.h): the quiz's twelve blocks, the
// story steps with their labels, texts and closures, the taps that end the
// wait steps.
#include "data/CheckPointData.h"
#include "scene/Event/EventSceneBase.h"

namespace kit {
template <class S>
struct Lap;
}  // namespace kit

enum class EventScene5Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepFirst = 2,  // the chapter's only checkpoint
    StepQuizLast = 75,  // the last step of the quiz
    StepWrong = 196,    // a wrong answer: the friend's mocking laugh
    StepLeave = 198,    // back to the title (or the gallery)
    StepLeaving = 199,  // nothing until the scene has been replaced
    StepEnding = 200,
    StepCaptionHold = 203,  // the ending caption holds 7 s (a tap cuts it)
    StepSelect = 206,   // a question is handed to the base
    StepAutoWait = 209,
    StepBaseControl = 210,
    StepIdle = 211,
};

class EventScene5 : public EventSceneBase<EventScene5Step> {
public:
    static constexpr int kStepQuizLast = static_cast<int>(EventScene5Step::StepQuizLast);
    static constexpr int kStepWrong = static_cast<int>(EventScene5Step::StepWrong);
    static constexpr int kStepLeave = static_cast<int>(EventScene5Step::StepLeave);
    static constexpr int kStepLeaving = static_cast<int>(EventScene5Step::StepLeaving);
    static constexpr int kStepEnding = static_cast<int>(EventScene5Step::StepEnding);
    static constexpr int kStepCaptionHold = static_cast<int>(EventScene5Step::StepCaptionHold);
    static constexpr int kStepSelect = static_cast<int>(EventScene5Step::StepSelect);

    // A scene holding the fifth event scene; the step is not read.
    static engine::Scene* scene(int step);
    static EventScene5* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    // The step machine: the shared frame, the hand-over of a question, the
    // quiz's blocks, then the steps of the tables.
    void update(float dt) override;
    // What the lap is beyond its tables (its update runs it).
    static const kit::Lap<EventScene5>& lap();
    // One tap handler for every wait step of the tap table.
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
    // a gallery replay, back to the gallery with every effect ended).
    void leaveAfterWrongAnswer();

    // For the step functions of the script segments: the labels of `step`
    // from the label table (for steps that make them at their own moment).
    std::vector<RPGLabel*> showStepLabels(int step);

    // The quiz question reached in this run.
    int32_t quizIndex = 0;

protected:
    EventScene5() = default;

private:
};
