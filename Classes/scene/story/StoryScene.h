#pragma once
// The frame of the three story scenes (intro, opening, ending): an opaque
// black layer running a step machine from its update, typewriter labels made
// by its own CreateRPGLabel, the bobbing text-end mark that lets a tap
// advance, the gallery close button of a replay and the back key's exit
// advert. Each scene gives its Frame (tags, sheets, voices, label tables) and
// its steps as Work rows (kit::StoryScript).
//
// Leaving is sticky: once sceneStep holds the leaving value, every callback
// the scene hands out (made with cue/chain/stepTo/gate, and every call its
// rows make) does nothing, so no
// step, sound, music, label, save or scene change starts during the fade;
// fades and moves already running go on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/Event.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "scene/kit/ScriptKit.h"
#include "scene/kit/ScriptKitStory.h"

namespace engine {
class Touch;
}
class RPGLabel;

class StoryScene : public engine::LayerColor {
public:
    // A speaker's letter sound; a null sound leaves the label silent.
    struct Voice {
        const char* sound;
        bool say;
    };
    struct Frame {
        int markTag;
        int closeTag;
        int leavingStep;
        float fontSize;
        bool readies;  // CreateRPGLabel readies the label itself
        std::vector<const char*> sheets;   // "folder/name" under Image/, after the common sheet
        std::vector<const char*> unloads;  // unloaded by the destructor
        std::vector<Voice> voices;         // by LabelKind
        // The scene's label and text tables, read by its rows' label cues.
        const std::vector<kit::LabelRow>& (*labelRows)() = nullptr;
        const kit::TextTable& (*texts)() = nullptr;
    };

    // The scene's steps are Work rows of its own (no lap script): their
    // labels come from stepLabels, their calls pass through gate, and no
    // fast-forward ever paces them.
    static constexpr bool kOwnRows = true;
    static constexpr int skipState = 0;

    ~StoryScene() override;

    RPGLabel* CreateRPGLabel(int kind, int tag, const std::string& text);
    engine::CallFunc* createFuncAppearTextsend();
    void HideTextend();
    bool IsTextend() const;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}
    void onTouchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {}
    void onKeyPressed(engine::KeyCode code, engine::Event* event);

    bool isLeaving() const { return sceneStep == frame_.leavingStep; }
    const Frame& frame() const { return frame_; }

    // ---- Callbacks that fall silent once the scene is leaving -------------
    engine::CallFunc* gate(engine::CallFunc* inner);
    engine::CallFunc* cue(const std::string& name, std::function<void()> fn);
    // Begins the label with `tag`.
    engine::CallFunc* chain(int tag);
    // sceneStep := value.
    engine::CallFunc* stepTo(int value);

    // The labels of one text step from the scene's tables (only the rows
    // with `tags` when any are given). The closure names of its rows:
    // "begin N" (begin tag N), "step N" (sceneStep := N) or a name the
    // scene's namedClosure knows.
    std::vector<RPGLabel*> stepLabels(int step, const std::vector<int>& tags);

    float dpiScale = 1.0f;
    float dpiScaleX = 1.0f;
    float dpiScaleY = 1.0f;
    float stepTimer = 0.0f;
    int32_t sceneStep = 0;

protected:
    explicit StoryScene(Frame frame) : frame_(std::move(frame)) {}

    // The shared start of init: the black layer, the DPI scales, sceneStep 0,
    // the update and the listeners. False when the layer cannot be made.
    bool initFrame();
    // The common sheet, then the scene's own.
    void loadSheets();
    // In a gallery replay, the close button at (284, 408).
    void addCloseButton();
    // The text-end mark at (300, 13): hidden, bobbing only while shown.
    void addTextEndMark();

    // The step machine, per frame.
    void update(float dt) override = 0;
    // A touch that is not on the close button.
    virtual void tapAt(const engine::Vec2& location) = 0;
    // A closure of a label row that is none of "begin N" and "step N".
    virtual engine::CallFunc* namedClosure(const kit::LabelRow& row);

    // The tap advance of the table: true when the step moved on.
    bool tapAdvance(const kit::StoryTapRow* row);
    // The scene's end: sceneStep := the leaving value; in a gallery replay
    // the gallery (music and effects halted), else `normalEnd` (its saves
    // and the next scene).
    void leave(const std::function<void()>& normalEnd);

private:
    Frame frame_;
};

namespace storyscene {
// A new scene holding a new T; when T cannot be made the failure is logged
// and the scene is left empty.
template <class T>
engine::Scene* sceneWith(const char* name) {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::create())
        scene->addChild(layer);
    else
        engine::log("%s could not be created; its scene is left empty", name);
    return scene;
}
}  // namespace storyscene
