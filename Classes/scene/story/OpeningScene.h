#pragma once
// The opening dialogue before the first lap. Until it is built it is a black layer.
#include "engine/Layer.h"
#include "engine/Scene.h"

class OpeningScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static OpeningScene* create();
    bool init() override;
};
