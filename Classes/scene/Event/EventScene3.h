#pragma once
// The third event scene (lap 2). Steps are plain numbers 0 to 582; the story
// steps come with the step script.
#include "scene/Event/EventSceneBase.h"

enum class EventScene3Step : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepAutoWait = 580,
    StepBaseControl = 581,
    StepIdle = 582,
};

class EventScene3 : public EventSceneBase<EventScene3Step> {
public:
    // A scene holding the third event scene started at `step` (0 means 2).
    static engine::Scene* scene(int step);
    static EventScene3* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 2; }

    // After the main ending: on to the fourth lap.
    void endLap() { leaveForLap(3); }

protected:
    EventScene3() = default;
};
