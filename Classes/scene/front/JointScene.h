#pragma once
// A solid-colour scene between two heavy scenes: it runs its held call once
// the scene before it is gone. Until it is built it runs the call on its
// first frame.
#include "engine/ActionInstant.h"
#include "engine/Color.h"
#include "engine/Layer.h"
#include "engine/Scene.h"

class JointScene : public engine::LayerColor {
public:
    static engine::Scene* scene(engine::CallFunc* action, const engine::Color3B& color);
    static JointScene* create();
    bool init() override;
    void set(engine::CallFunc* action, const engine::Color3B& color);
    ~JointScene() override;

private:
    engine::CallFunc* jointAction = nullptr;
};
