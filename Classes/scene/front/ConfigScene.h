#pragma once
// The first-run scene: it hosts the text-speed panel while no speed has been
// chosen, and after OK goes on to the intro (first launch, or the intro never
// finished) or to the title.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine {
class Touch;
}

class ConfigScene : public engine::LayerColor {
public:
    static constexpr int kTagSpeedLayer = 0;

    static engine::Scene* scene();
    static ConfigScene* create();
    ~ConfigScene() override;

    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    // One-shot: leaves for the intro or the title.
    void replaceScene();

    int getConfigStep() const { return configStep; }

protected:
    ConfigScene() = default;

private:
    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
    bool configLeaving = false;
    float configTimer = 0.0f;
    int configStep = 0;
    int titleReadAhead = 0;  // the next piece of the title's to read ahead while the panel waits; -1: done
};
