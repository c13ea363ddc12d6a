#pragma once
// The first-launch cinematic: the failing light, the girl's three texts,
// the walls of "help me" over her chatter, the ghost's rush and the flashed
// warning. At its end, outside a gallery replay, the first launch is over,
// the intro's checkpoint is reached and cleared, and the title follows.
#include "engine/core/Scene.h"
#include "scene/kit/ScriptKitStory.h"
#include "scene/story/StoryScene.h"

class IntroScene : public StoryScene {
public:
    enum LabelKind { KindGirl = 0, KindSilent1 = 1, KindSilent2 = 2 };

    static constexpr int kTagPicture = 0;
    static constexpr int kTagGhost = 1;
    static constexpr int kTagMark = 5;
    static constexpr int kTagClose = 6;
    static constexpr int kStepLeaving = 41;
    // The chatter's action tag on the scene layer.
    static constexpr int kActionChatter = 100;

    static engine::Scene* scene();
    static IntroScene* create();
    bool init() override;

    // The scene's tables, read by its step machine and tap handling.
    static const kit::StoryScript<IntroScene>& script();
    static const std::vector<kit::LabelRow>& labelRows();
    static const kit::TextTable& texts();
    // A wall of "たすけて", `words` to a line.
    static std::string wallText(int words);
    // The scene's end: the first launch recorded, then the title.
    void finish();

protected:
    IntroScene();
    void update(float dt) override;
    void tapAt(const engine::Vec2& location) override;
};
