#pragma once
// The first-launch cinematic. At its end, outside a gallery replay, the first
// launch is over and checkpoint 0 is reached and cleared; then the title.
#include "engine/core/Scene.h"
#include "scene/story/StoryScene.h"

class IntroScene : public StoryScene {
public:
    static engine::Scene* scene();
    static IntroScene* create();
    bool init() override;

protected:
    IntroScene() = default;
    void finish(bool replay) override;
};
