#include "scene/Event/lap0/EventScene.h"

#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/SceneFactories.h"

using namespace engine;

Scene* EventScene::scene(int step) { return sceneOf<EventScene>(step); }
Scene* scenes::lap0(int step) { return EventScene::scene(step); }

EventScene* EventScene::create(void* arg) { return createAndInit(new EventScene(), arg); }

bool EventScene::init(void* arg) {
    if (!initEventScene(arg, true, {"common/common1", "game/game1", "game/gamecommon"})) return false;
    addRoadPlayer(resumeStep == 2 ? "ss_game_scene_3/normal" : "ss_game_scene/normal");
    AudioEngine::getInstance()->preloadBackgroundMusic("Sound/effect/car.mp3");
    createTextend();
    return true;
}

void EventScene::update(float dt) {
    if (updateFrame(dt)) return;
    if (kit::runHandOver(*this)) return;
    if (kit::runCaption(*this, lap0::caption(), dt)) return;
    if (kit::runForced(*this, lap0::forced(), dt)) return;
    if (kit::runCountingWait(*this, lap0::script(), dt)) return;
    const int step = sceneStep;
    runTableStep(step);
    // The continue screen goes on into its wait in the same update.
    if (step == static_cast<int>(EventSceneStep::StepContinue)) kit::runCountingWait(*this, lap0::script(), dt);
}

void EventScene::runTableStep(int step) { kit::runTableStep(*this, lap0::script(), step); }

std::vector<RPGLabel*> EventScene::showStepLabels(int step) { return kit::showStepLabels(*this, lap0::script(), step); }

void EventScene::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [this](Touch*) {
        if (const lap0::TapRow* row = lap0::script().tap(sceneStep)) kit::runTap(*this, *row);
    });
}
