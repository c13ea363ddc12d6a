#include "scene/front/LogoScene.h"

engine::Scene* LogoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (LogoScene* layer = LogoScene::create()) scene->addChild(layer);
    return scene;
}

LogoScene* LogoScene::create() { return engine::createAndInit(new LogoScene()); }

bool LogoScene::init() { return initWithColor(engine::Color4B(0, 0, 0, 255)); }
