#include "scene/story/IntroScene.h"

engine::Scene* IntroScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(IntroScene::create());
    return scene;
}

IntroScene* IntroScene::create() { return engine::createAndInit(new IntroScene()); }

bool IntroScene::init() { return initWithColor(engine::Color4B(0, 0, 0, 255)); }
