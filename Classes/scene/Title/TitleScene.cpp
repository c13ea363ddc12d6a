#include "scene/Title/TitleScene.h"

int TitleScene::title_count = 0;

engine::Scene* TitleScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(TitleScene::create(), 99999, 99999);
    return scene;
}

TitleScene* TitleScene::create() { return engine::createAndInit(new TitleScene()); }

bool TitleScene::init() { return initWithColor(engine::Color4B(0, 0, 0, 255)); }
