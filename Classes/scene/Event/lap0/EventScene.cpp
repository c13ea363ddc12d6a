/*
 * Ties the first lap's script tables to the shared scene base. Each update goes to the base first
 * and then to kit::runLap, which follows the descriptor from lap(); touches pass through
 * routeTouches to the tap row of the current step.
 */
#include "scene/Event/lap0/EventScene.h"

#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/SceneFactories.h"

using namespace engine;

Scene* EventScene::scene(int step) { return sceneOf<EventScene>(step); }
Scene* scenes::lap0(int step) { return EventScene::scene(step); }

EventScene* EventScene::create(void* arg) { return createAndInit(new EventScene(), arg); }

bool EventScene::init(void* arg) {
    if (!initEventScene(arg, true, eventscene::kLap0Sheets)) return false;
    // The start step reaches the scene through initEventScene, so resumeStep can be read only
    // after it.
    addRoadPlayer(resumeStep == 2 ? "ss_game_scene_3/normal" : "ss_game_scene/normal");
    AudioEngine::getInstance()->preloadBackgroundMusic("Sound/effect/car.mp3");
    createTextend();
    return true;
}

const kit::Lap<EventScene>& EventScene::lap() {
    // Built on the first call and shared by later scenes, so it must hold nothing that belongs to
    // one scene.
    static const kit::Lap<EventScene> descriptor = [] {
        kit::Lap<EventScene> d;
        d.tableStep = kit::runTableStep<EventScene>;
        d.script = lap0::script;
        d.badEndStep = kStepBadEnd;
        d.selectStep = kStepSelect;
        d.caption = &lap0::caption();
        d.withForced(lap0::forced());
        // The continue screen goes on into its wait in the same update.
        d.countsOnAfter = static_cast<int>(EventSceneStep::StepContinue);
        return d;
    }();
    return descriptor;
}

void EventScene::update(float dt) {
    // True means the base has taken this update, and the tables must not run in it.
    if (updateFrame(dt)) return;
    kit::runLap(*this, lap(), dt);
}

std::vector<RPGLabel*> EventScene::showStepLabels(int step) { return kit::showStepLabels(*this, lap0::script(), step); }

void EventScene::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        // A step without a tap row ignores the touch.
        if (const lap0::TapRow* row = lap0::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}
