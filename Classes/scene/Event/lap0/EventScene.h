#pragma once
// The first event scene (lap 0): the opening drive, its choices and bad
// endings, and the way on to the second lap. Steps are plain numbers 0 to
// 604, run from the lap's script tables (EventSceneScript.h): the text
// steps, their labels and texts, the taps that end the wait steps, the
// choices, checkpoints, skip marks and bad routes.
#include "data/CheckPointData.h"
#include "scene/Event/EventSceneBase.h"

namespace kit {
template <class S>
struct Lap;
}  // namespace kit

enum class EventSceneStep : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepBadEnd = 574,        // a bad route hands its ending to the base
    StepEnding = 575,        // the lap's own ending: caption, then on
    StepContinue = 581,      // the continue screen after the ending
    StepContinueChoice = 583,
    StepNextLap = 585,       // on to the second lap
    StepSelect = 587,        // a choice is handed to the base
    StepForcedSelect = 588,  // a forced choice: the scene picks for the player
    StepAutoWait = 602,
    StepBaseControl = 603,
    StepIdle = 604,
};

class EventScene : public EventSceneBase<EventSceneStep> {
public:
    static constexpr int kStepBadEnd = static_cast<int>(EventSceneStep::StepBadEnd);
    static constexpr int kStepEnding = static_cast<int>(EventSceneStep::StepEnding);
    static constexpr int kStepSelect = static_cast<int>(EventSceneStep::StepSelect);
    static constexpr int kStepForcedSelect = static_cast<int>(EventSceneStep::StepForcedSelect);

    // A scene holding the first event scene started at `step` (0 means 2).
    static engine::Scene* scene(int step);
    // `arg` points to the int start step.
    static EventScene* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    // The step machine: the shared frame, the hand-overs, the ending caption
    // and the forced-choice sequence, then the step of the tables.
    void update(float dt) override;
    // What the lap is beyond its tables (its update runs it).
    static const kit::Lap<EventScene>& lap();
    // One tap handler for every wait step of the tap table.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 0; }

    // After the main ending: on to the second lap at its start (in a gallery
    // replay, back to the gallery).
    void endLap() { leaveForLap(1); }

    // For the step functions of the script segments.
    using EventSceneBase::addRoadPlayer;
    using EventSceneBase::afterDelay;
    // The labels of `step` from the label table (for steps that make them
    // themselves, at their own moment).
    std::vector<RPGLabel*> showStepLabels(int step);

protected:
    EventScene() = default;

private:
};
