#pragma once
// The second event scene (lap 1). Steps are plain numbers 0 to 494; the
// story steps come with the step script.
#include "scene/Event/EventSceneBase.h"

enum class EventScene2Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepAutoWait = 492,
    StepBaseControl = 493,
    StepIdle = 494,
};

class EventScene2 : public EventSceneBase<EventScene2Step> {
public:
    // A scene holding the second event scene started at `step` (0 means 2).
    static engine::Scene* scene(int step);
    static EventScene2* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 1; }

    // After the main ending: on to the third lap at its start.
    void endLap() { leaveForLap(2); }

protected:
    EventScene2() = default;
};
