#include "scene/Event/EventScene.h"

using namespace engine;

Scene* EventScene::scene(int step) { return sceneOf<EventScene>(step); }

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
}

void EventScene::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
    routeTouches(touches, event, [](Touch*) {});
}
