#pragma once
// The fourth event scene (lap 3): the father's story and ending 30. It
// always starts at step 2 and hands no question or bad ending to the base.
// Steps are plain numbers 0 to 97; the story steps come with the step script.
#include "scene/Event/EventSceneBase.h"

enum class EventScene4Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepAutoWait = 95,
    StepBaseControl = 96,
    StepIdle = 97,
};

class EventScene4 : public EventSceneBase<EventScene4Step> {
public:
    // A scene holding the fourth event scene; the step is not read.
    static engine::Scene* scene(int step);
    static EventScene4* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 3; }

    // After ending 30: a new run starts at lap 0; back to the title.
    void endLap() { leaveForTitle(); }

protected:
    EventScene4() = default;
};
