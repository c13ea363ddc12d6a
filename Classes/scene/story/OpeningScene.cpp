#include "scene/story/OpeningScene.h"

engine::Scene* OpeningScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(OpeningScene::create());
    return scene;
}

OpeningScene* OpeningScene::create() { return engine::createAndInit(new OpeningScene()); }

bool OpeningScene::init() { return initWithColor(engine::Color4B(0, 0, 0, 255)); }
