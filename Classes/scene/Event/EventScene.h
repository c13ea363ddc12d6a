#pragma once
// The first event scene (lap 0): the opening drive, its choices and bad
// endings, and the way on to the second lap. Steps are plain numbers 0 to
// 604; the story steps come with the step script.
#include "scene/Event/EventSceneBase.h"

enum class EventSceneStep : int32_t {
    StepStart = 0,  // clears the timer, then on to resumeStep
    StepAutoWait = 602,
    StepBaseControl = 603,
    StepIdle = 604,
};

class EventScene : public EventSceneBase<EventSceneStep> {
public:
    // A scene holding the first event scene started at `step` (0 means 2).
    static engine::Scene* scene(int step);
    // `arg` points to the int start step.
    static EventScene* create(void* arg);
    using engine::LayerColor::init;
    virtual bool init(void* arg);

    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    int getCheckPointKind() override { return CheckPointData::SceneEvent; }
    int getLap() override { return 0; }

    // After the main ending: on to the second lap at its start (in a gallery
    // replay, back to the gallery).
    void endLap() { leaveForLap(1); }

protected:
    EventScene() = default;
};
