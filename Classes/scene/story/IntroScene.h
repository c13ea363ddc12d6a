#pragma once
// The first-launch cinematic. Until it is built it is a black layer.
#include "engine/Layer.h"
#include "engine/Scene.h"

class IntroScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static IntroScene* create();
    bool init() override;
};
