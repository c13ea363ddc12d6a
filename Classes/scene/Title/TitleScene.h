#pragma once
// The title scene. Until its set-up is built it is a black layer, so that the
// scenes that return to the title have somewhere to go.
#include "engine/Layer.h"
#include "engine/Scene.h"

class TitleScene : public engine::LayerColor {
public:
    // Entries to the title; drives the store-review question.
    static int title_count;

    static engine::Scene* scene();
    static TitleScene* create();
    bool init() override;
};
