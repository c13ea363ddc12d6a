#pragma once
// The first scene of every run.
#include "engine/Layer.h"
#include "engine/Scene.h"

// A black stand-in layer; the real logo scene (splash, volumes, web panel,
// routing) replaces it.
class LogoScene : public engine::LayerColor {
public:
    // A scene holding a new LogoScene.
    static engine::Scene* scene();
    static LogoScene* create();
    bool init() override;

protected:
    LogoScene() = default;
};
