#include "scene/front/GalleryScene.h"

engine::Scene* GalleryScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(GalleryScene::create());
    return scene;
}

GalleryScene* GalleryScene::create() { return engine::createAndInit(new GalleryScene()); }

bool GalleryScene::init() { return initWithColor(engine::Color4B(0, 0, 0, 255)); }
