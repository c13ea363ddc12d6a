#pragma once
// The staff roll, the monologue and the final question. Until it is built it is a black layer.
#include "engine/Layer.h"
#include "engine/Scene.h"

class EndingScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static EndingScene* create();
    bool init() override;
};
