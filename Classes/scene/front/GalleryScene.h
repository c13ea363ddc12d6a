#pragma once
// The gallery of unlocked pictures, with checkpoint replay. Until it is built it is a black layer.
#include "engine/Layer.h"
#include "engine/Scene.h"

class GalleryScene : public engine::LayerColor {
public:
    static engine::Scene* scene();
    static GalleryScene* create();
    bool init() override;
};
