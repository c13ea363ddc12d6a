#pragma once
// The staff roll, the monologue and the final question. For now one line
// stands in for them (a tap or a few seconds end it). After it the game
// counts as completed and the store-review question is due at the next
// title entry; then the title.
#include "engine/core/Scene.h"
#include "scene/Event/ScriptKitStory.h"
#include "scene/story/StoryScene.h"

class EndingScene : public StoryScene {
public:
    enum LabelKind { KindGirl = 0, KindBoy = 1 };

    static constexpr int kTagLine = 1;
    static constexpr int kTagMark = 91;
    static constexpr int kTagClose = 107;
    static constexpr int kStepLeaving = 41;
    // The stand-in line stays this long, unless tapped away.
    static constexpr float kLineSeconds = 3.0f;

    static engine::Scene* scene();
    static EndingScene* create();
    bool init() override;

    static const kit::StoryScript<EndingScene>& script();
    static void stepStart(EndingScene& s);
    static void stepLine(EndingScene& s);
    static void stepEnd(EndingScene& s);

protected:
    EndingScene();
    void update(float dt) override;
    void tapAt(const engine::Vec2& location) override;

private:
    void finish();
};
