#pragma once
// A one-colour hop between heavy scenes. The caller wraps the building of
// the next scene in a call action, makes a joint scene around it and fades
// into the joint scene; once that fade has ended and 0.3 s more have passed,
// the joint scene runs the action exactly once. So the next scene is built
// only after the scene that was left is gone, and a destructor that unloads
// shared sheets cannot unload what the next scene has just loaded.
//
//   auto* next = CallFunc::create([] { ...replaceScene(TransitionFade::create(0.5f, X::scene())); });
//   Director::getInstance()->replaceScene(TransitionFade::create(0.5f, JointScene::scene(next, Color3B::BLACK)));
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Layer.h"

namespace engine {
class CallFunc;
class Scene;
}  // namespace engine

class JointScene : public engine::LayerColor {
public:
    // What a joint scene given no action goes to instead of staying for ever.
    using FallbackScene = engine::Scene* (*)();

    // A scene holding a joint scene that runs `action` (retained; may be
    // null) and shows `color`.
    static engine::Scene* scene(engine::CallFunc* action, const engine::Color3B& color);
    static JointScene* create();

    // The scene a joint scene without an action fades to (the title, once
    // it exists); null leaves such a joint scene where it is, with a log line.
    static void setFallbackScene(FallbackScene factory) { s_fallbackScene = factory; }

    ~JointScene() override;

    bool init() override;
    // Holds `action` (releasing one held before) and shows `color`, opaque.
    void set(engine::CallFunc* action, const engine::Color3B& color);
    void onKeyPressed(engine::KeyCode code, engine::Event* event);
    void updateGame(float dt);
    // Runs the held action once; later calls do nothing.
    void replaceScene();

    static constexpr float kWait = 0.3f;  // seconds after the incoming fade

protected:
    JointScene() = default;

private:
    int jointStep = 0;
    bool jointDone = false;
    engine::CallFunc* jointAction = nullptr;  // retained while held
    float jointTimer = 0.0f;

    static FallbackScene s_fallbackScene;
};
