#pragma once
// What the pause overlays and the checkpoint list share: a layer whose
// touches stay off until its opener enables them, that keeps the three DPI
// scales, runs its own small step machine in updateGame every 0.016 s, and
// holds the call it runs once when it is closed without leaving the scene.
// Also the pieces of their dialogs: the black backdrop and the grow-in
// buttons.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/graphics/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/core/Touch.h"

class OverlayLayer : public engine::Layer {
public:
    using engine::Layer::init;

    // Keeps and retains the call run once when the layer closes without
    // leaving the scene; releases the one held before.
    void SetEndFunc(engine::CallFunc* func);
    // Removes the children with clean-up and releases a held end function.
    ~OverlayLayer() override;

    // Set by the opener when the entrance has ended; touches count only
    // while it is set.
    bool touchEnabled = false;

protected:
    OverlayLayer() = default;

    // The common start of init: the engine layer (false when it fails), the
    // DPI scales, updateGame every 0.016 s, the all-at-once touch listener,
    // touches off, and the sheet of the shared furniture in the frame cache.
    bool initOverlay();
    virtual void updateGame(float dt) = 0;
    virtual void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;

    // Runs the held end function once, then releases and clears it. False
    // (and nothing run) when none is held.
    bool runEndFunc();
    bool hasEndFunc() const { return endFunc != nullptr; }

    // Whether the child with `tag` exists, is shown when `visibleOnly`, and
    // its bounding box holds `location`. A missing child is never hit.
    bool isHit(int tag, const engine::Vec2& location, bool visibleOnly = false) const;
    // Runs `action` on the child with `tag`; a missing child is skipped.
    void runOnChild(int tag, engine::Action* action);

    // A sprite of the frame `frame` at (x, y), scaled by dpiScale, added
    // with tag and z-order `tag`.
    engine::Sprite* addSprite(const std::string& frame, float x, float y, int tag);
    // A TrueType label in the game's font at (x, y), added with tag and
    // z-order `tag`.
    engine::Label* addLabel(const std::string& text, float size, const engine::Color3B& color, float x, float y, int tag);
    // Removes each child named, with clean-up; missing ones are skipped.
    void removeChildren(std::initializer_list<int> tags);

    // An opaque black layer of the window's size that covers the screen
    // wherever this layer stands (it sits at y = -(the layer's y)).
    engine::LayerColor* createBackdrop(uint8_t opacity) const;
    // A dialog button, j = 0 on the left and 1 on the right: "btn_choice.png"
    // anchored at its left middle, with `text` centred on it, starting flat,
    // transparent and black; after 0.2 * j s it plays the dialog sound and
    // grows in over 0.14 s. The right-hand button then turns touches on, so
    // a dialog takes touches 0.34 s after it was built.
    engine::Sprite* createDialogButton(const std::string& text, const engine::Vec2& position, int j);
    // The effects the dialogs play, loaded before a dialog is built.
    static void preloadDialogSounds();

    float dpiScale = 0.0f;
    float dpiScaleX = 0.0f;
    float dpiScaleY = 0.0f;
    engine::CallFunc* endFunc = nullptr;
};

// Sounds, sheets and the fade shared with the other scenes are in
// scene/SceneSupport.h.
namespace overlay {
constexpr const char* kFont = "Font/ipam.ttf";

constexpr const char* kSoundDialogIntro = "Sound/select_intro.mp3";
constexpr const char* kSoundYes = "Sound/select_decide_yes_1.mp3";
constexpr const char* kSoundNo = "Sound/select_decide_no_1.mp3";

// Ends the background music (its data kept) and every sound effect.
void haltAllSound();
// A grow-in choice button: "btn_choice.png" anchored at its left middle,
// with `text` (size 20) centred on it, starting flat, transparent and black;
// after `delay` s it plays the dialog sound, then fades in, whitens and
// grows to `scale` over 0.14 s, then runs `then` when one is given.
engine::Sprite* createChoiceButton(const std::string& text, const engine::Vec2& position, float scale, float delay,
                                   engine::CallFunc* then = nullptr);
}  // namespace overlay
