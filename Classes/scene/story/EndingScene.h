#pragma once
// The staff roll, the monologue and the final question. After the question
// the game counts as completed and the store-review question is due at the
// next title entry; at its end, the title.
#include "engine/core/Scene.h"
#include "scene/story/StoryScene.h"

class EndingScene : public StoryScene {
public:
    static engine::Scene* scene();
    static EndingScene* create();
    bool init() override;

protected:
    EndingScene() = default;
    void finish(bool replay) override;
};
