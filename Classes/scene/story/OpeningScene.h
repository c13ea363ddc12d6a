#pragma once
// The opening dialogue before the first lap. At its end, outside a gallery
// replay, checkpoint 1 is reached and cleared and the first lap starts.
#include "engine/core/Scene.h"
#include "scene/story/StoryScene.h"

class OpeningScene : public StoryScene {
public:
    static engine::Scene* scene();
    static OpeningScene* create();
    bool init() override;

protected:
    OpeningScene() = default;
    void finish(bool replay) override;
};
