#include "scene/Event/EventSceneUtil.h"

#include "engine/Layer.h"

// Until the event scenes are built every lap is a black scene.
engine::Scene* EventSceneUtil::CreateEventScene(int, int) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
    return scene;
}
