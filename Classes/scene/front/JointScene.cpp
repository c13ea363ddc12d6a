#include "scene/front/JointScene.h"

engine::Scene* JointScene::scene(engine::CallFunc* action, const engine::Color3B& color) {
    engine::Scene* scene = engine::Scene::create();
    JointScene* layer = JointScene::create();
    layer->set(action, color);
    scene->addChild(layer);
    return scene;
}

JointScene* JointScene::create() { return engine::createAndInit(new JointScene()); }

bool JointScene::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    schedule(
        [this](float) {
            unschedule("updateGame");
            if (engine::CallFunc* action = jointAction) {
                jointAction = nullptr;
                action->execute();
                action->release();
            }
        },
        0.016f, "updateGame");
    return true;
}

void JointScene::set(engine::CallFunc* action, const engine::Color3B& color) {
    if (action) action->retain();
    if (jointAction) jointAction->release();
    jointAction = action;
    setColor(color);
}

JointScene::~JointScene() {
    if (jointAction) jointAction->release();
}
