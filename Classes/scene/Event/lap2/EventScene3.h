#pragma once
// The third event scene (lap 2): the third drive, its choices, its six
// forced choices, bad endings 19 to 28 and ending 29, and the way on to the
// fourth lap. Steps are plain numbers 0 to 582, run from the lap's script
// tables (EventScene3Script.h); the forced-choice sequence (560 to 577) is
// the kit's with this lap's rows, and its two longer tails are steps of the
// tables.
#include "data/CheckPointData.h"
#include "scene/Event/EventSceneBase.h"

namespace kit {
template <class S>
struct Lap;
}  // namespace kit

enum class EventScene3Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepBadEnd = 546,        // a bad route hands its ending to the base
    StepEnding = 547,        // the lap's own ending: caption, then on
    StepSelect = 559,        // a choice is handed to the base
    StepForcedSelect = 560,  // a forced choice: the scene picks for the player
    StepAutoWait = 580,
    StepBaseControl = 581,
    StepIdle = 582,
};

class EventScene3 : public EventSceneBase<EventScene3Step> {
public:
    static constexpr int kStepBadEnd = static_cast<int>(EventScene3Step::StepBadEnd);
    static constexpr int kStepEnding = static_cast<int>(EventScene3Step::StepEnding);
    static constexpr int kStepSelect = static_cast<int>(EventScene3Step::StepSelect);
    static constexpr int kStepForcedSelect = static_cast<int>(EventScene3Step::StepForcedSelect);
    // The two tails of the forced sequence: a picture with a shake and a
    // second rewrite (572), the white screen with the girl's message, then
    // a picture with a shake and a second rewrite (574 to 577).
    static constexpr int kStepFateTail = 572;
    static constexpr int kStepMessageTail = 574;
    static constexpr int kStepTruthTail = 576;
    // The forced sequence's confirmation, where both tails come back.
    static constexpr int kStepForcedConfirm = kStepForcedSelect + 6;

    // A scene holding the third event scene started at `step` (0 means 2).
    static engine::Scene* scene(int step);
    static EventScene3* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    // The step machine: the shared frame, then the lap (lap()).
    void update(float dt) override;
    // What the lap is beyond its tables (its update runs it).
    static const kit::Lap<EventScene3>& lap();
    // One tap handler for every wait step of the tap table.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 2; }

    // After the main ending: on to the fourth lap.
    void endLap() { leaveForLap(3); }

    // For the step functions of the script segments.
    using EventSceneBase::afterDelay;
    // The labels of `step` from the label table.
    std::vector<RPGLabel*> showStepLabels(int step);

protected:
    EventScene3() = default;

};
