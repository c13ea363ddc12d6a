/*
 * Runs the second lap as a table-driven scene: init sets up the road and sheets, then each frame
 * hands the lap's descriptor to the shared runner. Frames and taps both go by sceneStep, so moving
 * it changes which table rows apply.
 */
#include "scene/Event/lap1/EventScene2.h"

#include "scene/Event/lap1/EventScene2Script.h"
#include "scene/SceneFactories.h"

using namespace engine;

Scene* EventScene2::scene(int step) { return sceneOf<EventScene2>(step); }
Scene* scenes::lap1(int step) { return EventScene2::scene(step); }

EventScene2* EventScene2::create(void* arg) { return createAndInit(new EventScene2(), arg); }

bool EventScene2::init(void* arg) {
    // A failed base init stops here, before the road player or text layer is added.
    if (!initEventScene(arg, true, eventscene::kLap1Sheets)) return false;
    // The starts before the lap's first stretch of road see the slow road.
    const bool slowRoad = resumeStep == 2 || resumeStep == 12 || resumeStep == 234;
    addRoadPlayer(slowRoad ? "ss_game_scene_3_2time/normal" : "ss_game_scen_1_2time/normal");
    AudioEngine::getInstance()->preloadBackgroundMusic("Sound/effect/car.mp3");
    createTextend();
    return true;
}

const kit::Lap<EventScene2>& EventScene2::lap() {
    // Built on the first call and shared by all instances, so it must hold nothing belonging to
    // one scene.
    static const kit::Lap<EventScene2> descriptor = [] {
        kit::Lap<EventScene2> d;
        d.tableStep = kit::runTableStep<EventScene2>;
        d.script = lap1::script;
        d.badEndStep = kStepBadEnd;
        d.selectStep = kStepSelect;
        d.caption = &lap1::caption();
        d.withForced(lap1::forced());
        return d;
    }();
    return descriptor;
}

void EventScene2::update(float dt) {
    // When the shared frame returns true, no lap step runs in that frame.
    if (updateFrame(dt)) return;
    kit::runLap(*this, lap(), dt);
}

std::vector<RPGLabel*> EventScene2::showStepLabels(int step) { return kit::showStepLabels(*this, lap1::script(), step); }

void EventScene2::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        // The row is looked up when the tap is handled; a step without one ignores it.
        if (const lap1::TapRow* row = lap1::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}
