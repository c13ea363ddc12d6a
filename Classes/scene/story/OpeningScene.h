#pragma once
// The opening dialogue before the first lap: the friend's rumour of the
// abandoned road, two whispers, the ghost picture, the flashes and the jolt.
// Its last tap, outside a gallery replay, reaches and clears the opening's
// checkpoint and starts the first lap from its beginning.
#include "engine/core/Scene.h"
#include "scene/kit/ScriptKitStory.h"
#include "scene/story/StoryScene.h"

class OpeningScene : public StoryScene {
public:
    enum LabelKind { KindGirl = 0, KindFriend = 1, KindThought = 2 };

    static constexpr int kTagBgTop = 0;
    static constexpr int kTagBgBottom = 1;
    static constexpr int kTagPicture = 2;
    static constexpr int kTagFlash = 7;
    static constexpr int kTagMark = 13;
    static constexpr int kTagGhost = 14;
    static constexpr int kTagBlack = 15;
    static constexpr int kTagWhisper = 16;
    static constexpr int kTagClose = 17;
    static constexpr int kStepLeaving = 39;

    static engine::Scene* scene();
    static OpeningScene* create();
    bool init() override;

    static const kit::StoryScript<OpeningScene>& script();
    static const std::vector<kit::LabelRow>& labelRows();
    static const kit::TextTable& texts();
    // The flash layer's program at play rate `r`: (delay, flash) pairs.
    static std::vector<float> flashDelays(float r);

protected:
    OpeningScene();
    void update(float dt) override;
    void tapAt(const engine::Vec2& location) override;
    engine::CallFunc* namedClosure(const kit::LabelRow& row) override;

private:
    void finish();
};
