/*
 * Keeps a plain screen up until the incoming transition is over and a short wait has passed, then
 * runs the stored action that moves on. The frame callback steps a counter through this, using the
 * waiting frames to build tables, and calls replaceScene at the end. The action is retained from
 * set() until it has run or the layer is destroyed.
 */
#include "scene/front/JointScene.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "scene/Preparation.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"

using namespace engine;

// Shared by all joint scenes and null until setFallbackScene is called.
JointScene::FallbackScene JointScene::s_fallbackScene = nullptr;

Scene* JointScene::scene(CallFunc* action, const Color3B& color) {
    Scene* scene = Scene::create();
    JointScene* layer = create();
    if (layer) {
        layer->set(action, color);
        scene->addChild(layer);
    }
    return scene;
}

Scene* scenes::joint(CallFunc* action, const Color3B& color) { return JointScene::scene(action, color); }

JointScene* JointScene::create() { return createAndInit(new JointScene()); }

bool JointScene::init() {
    if (!initWithColor(Color4B(0, 0, 0, 255))) return false;
    schedule([this](float dt) { updateGame(dt); }, 0.016f, "updateGame");
    scenesupport::listenKeys(this, [this](KeyCode code, Event* event) { onKeyPressed(code, event); });
    return true;
}

JointScene::~JointScene() {
    removeAllChildren(true);
    // Still held only if the layer goes before replaceScene has taken the action.
    if (jointAction) jointAction->release();
}

void JointScene::set(CallFunc* action, const Color3B& color) {
    if (action) action->retain();  // before the release: the same action may come again
    if (jointAction) jointAction->release();
    jointAction = action;
    setColor(color);
}

void JointScene::onKeyPressed(KeyCode code, Event*) { scenesupport::onKeyPressed(code); }

void JointScene::updateGame(float dt) {
    switch (jointStep) {
    case 0:
        jointStep = 1;
        [[fallthrough]];
    case 1:
        jointStep = 2;
        break;
    case 2:
        jointTimer = 0.0f;
        jointStep = 3;
        [[fallthrough]];
    case 3: {
        // The fade into this scene does not count towards the wait.
        Scene* running = Director::getInstance()->getRunningScene();
        if (!(running && dynamic_cast<TransitionScene*>(running))) jointTimer += dt;
        // At 0.016 s a frame the wait ends on the 19th counted update (0.304 s); that update
        // builds no table, and the action runs in the next one.
        if (jointTimer > kWait) jointStep = 4;
        // Nothing else happens while it waits: the tables the next scene
        // asked for ahead are built here, a piece a frame.
        else preparation::buildNext();
        break;
    }
    case 4:
        jointStep = 5;
        replaceScene();
        break;
    default:
        break;
    }
}

void JointScene::replaceScene() {
    if (jointDone) return;
    jointDone = true;
    if (CallFunc* action = jointAction) {
        // Cleared first so the destructor cannot release it again; from here on only the local
        // pointer is used.
        jointAction = nullptr;
        action->execute();
        action->release();
        return;
    }
    // Without an action nothing would ever leave this screen.
    if (s_fallbackScene) {
        log("JointScene: no action to run; going to the title");
        // A null scene from the factory leaves this screen up, and jointDone being set already
        // means it is not asked again.
        if (Scene* next = s_fallbackScene()) scenesupport::fadeTo(next);
    } else {
        log("JointScene: no action to run and no title scene set; staying");
    }
}
