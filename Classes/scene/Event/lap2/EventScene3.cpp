/*
 * Builds the lap 2 scene and drives it from script tables: init picks the road animation from the
 * resume step, update hands each frame to the kit's lap runner, and taps are looked up by the
 * current step.
 */
#include "scene/Event/lap2/EventScene3.h"

#include <algorithm>

#include "scene/Event/lap2/EventScene3Script.h"
#include "scene/SceneFactories.h"

using namespace engine;

Scene* EventScene3::scene(int step) { return sceneOf<EventScene3>(step); }
Scene* scenes::lap2(int step) { return EventScene3::scene(step); }

EventScene3* EventScene3::create(void* arg) { return createAndInit(new EventScene3(), arg); }

bool EventScene3::init(void* arg) {
    if (!initEventScene(arg, true, eventscene::kLap2Sheets)) return false;
    // The starts before the lap's first stretch of road see the slow road.
    static const int slowStarts[] = {2, 12, 18, 22, 24, 30, 248, 260, 272};
    // Matches exact steps, not a range: resuming at 24 gives the 3_3time road, while 25 is not
    // listed and gives 1_3time.
    const bool slowRoad = std::find(std::begin(slowStarts), std::end(slowStarts), resumeStep) != std::end(slowStarts);
    addRoadPlayer(slowRoad ? "ss_game_scene_3_3time/normal" : "ss_game_scen_1_3time/normal");
    AudioEngine::getInstance()->preloadBackgroundMusic("Sound/effect/car.mp3");
    createTextend();
    return true;
}

const kit::Lap<EventScene3>& EventScene3::lap() {
    // Built on the first call and shared by every instance, so it must hold nothing that belongs
    // to one scene.
    static const kit::Lap<EventScene3> descriptor = [] {
        kit::Lap<EventScene3> d;
        d.tableStep = kit::runTableStep<EventScene3>;
        d.script = lap2::script;
        d.badEndStep = kStepBadEnd;
        d.selectStep = kStepSelect;
        d.caption = &lap2::caption();
        d.withForced(lap2::forced());
        return d;
    }();
    return descriptor;
}

void EventScene3::update(float dt) {
    // A true result ends the frame here, so the lap's tables do not run in it.
    if (updateFrame(dt)) return;
    kit::runLap(*this, lap(), dt);
}

std::vector<RPGLabel*> EventScene3::showStepLabels(int step) { return kit::showStepLabels(*this, lap2::script(), step); }

// The row is looked up when the touch is handled, so a step without a tap row ignores it.
void EventScene3::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        if (const lap2::TapRow* row = lap2::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}
