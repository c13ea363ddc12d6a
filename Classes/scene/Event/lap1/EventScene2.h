#pragma once
// The second event scene (lap 1): the second drive, its nine choices and
// bad endings 9 to 17, ending 18 and the way on to the third lap. Steps are
// plain numbers 0 to 494, run from the lap's script tables
// (EventScene2Script.h): the text steps, their labels and texts, the taps
// that end the wait steps, the choices, checkpoints, skip marks and bad
// routes.
#include "data/CheckPointData.h"
#include "scene/Event/EventSceneBase.h"

namespace kit {
template <class S>
struct Lap;
}  // namespace kit

enum class EventScene2Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepBadEnd = 464,        // a bad route hands its ending to the base
    StepEnding = 465,        // the lap's own ending flow
    StepSelect = 477,        // a choice is handed to the base
    StepForcedSelect = 478,  // a forced choice: the scene picks for the player
    StepAutoWait = 492,
    StepBaseControl = 493,
    StepIdle = 494,
};

class EventScene2 : public EventSceneBase<EventScene2Step> {
public:
    static constexpr int kStepBadEnd = static_cast<int>(EventScene2Step::StepBadEnd);
    static constexpr int kStepEnding = static_cast<int>(EventScene2Step::StepEnding);
    static constexpr int kStepSelect = static_cast<int>(EventScene2Step::StepSelect);
    static constexpr int kStepForcedSelect = static_cast<int>(EventScene2Step::StepForcedSelect);

    // A scene holding the second event scene started at `step` (0 means 2).
    static engine::Scene* scene(int step);
    // `arg` points to the int start step.
    static EventScene2* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    // The step machine: the shared frame, the hand-overs, then the step of
    // the tables.
    void update(float dt) override;
    // What the lap is beyond its tables (its update runs it).
    static const kit::Lap<EventScene2>& lap();
    // One tap handler for every wait step of the tap table.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 1; }

    // After the main ending: on to the third lap at its start.
    void endLap() { leaveForLap(2); }

    // The labels of `step` from the label table (for steps that make them
    // themselves, at their own moment).
    std::vector<RPGLabel*> showStepLabels(int step);

protected:
    EventScene2() = default;
};
