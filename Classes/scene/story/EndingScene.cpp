#include "scene/story/EndingScene.h"

engine::Scene* EndingScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(EndingScene::create());
    return scene;
}

EndingScene* EndingScene::create() { return engine::createAndInit(new EndingScene()); }

bool EndingScene::init() { return initWithColor(engine::Color4B(0, 0, 0, 255)); }
