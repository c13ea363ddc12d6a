#pragma once
// The fourth event scene (lap 3): the father's story, told without a
// choice, ending 30, a hint for the player and the return to the title.
// Steps are plain numbers 0 to 97, run from the lap's script tables
// (EventScene4Script.h): the story steps with their labels, texts and
// closures, the taps that end the wait steps. It always starts at step 2
// and hands no question or bad ending to the base.
#include "data/CheckPointData.h"
#include "scene/Event/EventSceneBase.h"

namespace kit {
template <class S>
struct Lap;
}  // namespace kit

enum class EventScene4Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepFirst = 2,  // the chapter's only checkpoint
    StepEnding = 78,       // ending 30: its caption
    StepCaptionHold = 81,  // the caption holds 7 s (a tap cuts it)
    StepHintPreload = 84,  // a rewarded video is asked for
    StepHint = 86,         // the hint text
    StepHintWait = 87,     // a tap once it has ended leaves
    StepLeave = 90,        // back to the title
    StepLeaving = 91,      // nothing until the title has replaced the scene
    StepAutoWait = 95,
    StepBaseControl = 96,
    StepIdle = 97,
};

class EventScene4 : public EventSceneBase<EventScene4Step> {
public:
    static constexpr int kStepEnding = static_cast<int>(EventScene4Step::StepEnding);
    static constexpr int kStepCaptionHold = static_cast<int>(EventScene4Step::StepCaptionHold);
    static constexpr int kStepHintPreload = static_cast<int>(EventScene4Step::StepHintPreload);
    static constexpr int kStepHint = static_cast<int>(EventScene4Step::StepHint);
    static constexpr int kStepHintWait = static_cast<int>(EventScene4Step::StepHintWait);
    static constexpr int kStepLeave = static_cast<int>(EventScene4Step::StepLeave);
    static constexpr int kStepLeaving = static_cast<int>(EventScene4Step::StepLeaving);

    // A scene holding the fourth event scene; the step is not read.
    static engine::Scene* scene(int step);
    static EventScene4* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    // The step machine: the shared frame, the ending caption, the hint and
    // the leave, then the story step of the tables.
    void update(float dt) override;
    // What the lap is beyond its tables (its update runs it).
    static const kit::Lap<EventScene4>& lap();
    // One tap handler for every wait step of the tap table.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 3; }

    // After ending 30: a new run starts at lap 0; back to the title in a
    // slow fade, with every sound ended.
    void endLap() { leaveForTitle(1.0f, true); }

    // For the step functions of the script segments: the labels of `step`
    // from the label table (for steps that make them at their own moment).
    std::vector<RPGLabel*> showStepLabels(int step);

protected:
    EventScene4() = default;

private:
    // The hint and the leave; true when the step was one of them.
    bool runOwnStep();
    // Step 84: a rewarded video is asked for; step 86: the hint text.
    void preloadReward();
    void showHint();
};
