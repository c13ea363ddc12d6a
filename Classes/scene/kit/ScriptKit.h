#pragma once
// The script kit: the small pieces every scripted scene (the five laps and
// the story scenes) builds its steps from. Everything here works on a plain
// engine::Node, so scenes that are no event scene use it too.
//
//   actions   seq, delay, call, spawn, repeat, easeOut, bezier and
//             the usual moves and fades, all null-safe to run (runOn)
//   closures  named call actions of the recurring kinds: label chain, step
//             setter, sound cue, car speed, picture swap, screen shake
//             and jolt (also in runs with pauses), a (delay, action)
//             program
//   pictures  loadChapterSheet / unloadChapterSheet ("folder/name")
//   layers    fullWindowLayer: a colour layer that stays on the window while
//             the scene layer is shaken
//   labels    LabelRow / TextRow tables and showLabels, which creates,
//             readies, chains and begins the labels of one text step
//   shapes    fadeAndRemove, darken(AndRemove), dip, coverLayer and
//             revealPicture: what taps and closures do to a picture or layer
//   by tag    closures that find their node when they run and skip their
//             work (logged) when it is gone
//
// Every call action made here carries a name ("4 coffee", "534 swap 25"):
// the engine traces named calls when they run, so a test reads the order
// of a step's choreography back from the trace.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/graphics/Sprite.h"
#include "ui/RPGLabel.h"

namespace kit {

// ---- A retained pointer --------------------------------------------------
// Holds one reference on a Ref for as long as the holder lives. A closure
// that acts on a sprite keeps one of these, so a sprite that the player's
// taps removed before the closure ran is still a valid object (it is no
// longer in the scene; the closure sees that and does nothing).
template <class T>
class Retained {
public:
    Retained() = default;
    explicit Retained(T* p) : ptr_(p) {
        if (ptr_) ptr_->retain();
    }
    Retained(const Retained& o) : Retained(o.ptr_) {}
    Retained(Retained&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    Retained& operator=(Retained o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }
    ~Retained() {
        if (ptr_) ptr_->release();
    }
    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }

private:
    T* ptr_ = nullptr;
};

// True when `node` is still a child of something (not removed).
inline bool attached(const engine::Node* node) { return node && node->getParent(); }

// ---- Actions ----------------------------------------------------------------
using Action = engine::FiniteTimeAction;

// A sequence of the given actions; null members are left out.
engine::Sequence* seq(std::initializer_list<Action*> actions);
engine::Sequence* seq(const std::vector<Action*>& actions);
engine::Spawn* spawn(std::initializer_list<Action*> actions);
engine::DelayTime* delay(float seconds);
// A named call action (the name shows in the trace when it runs).
engine::CallFunc* call(const std::string& name, std::function<void()> fn);
engine::Repeat* repeat(Action* action, unsigned times);
engine::EaseOut* easeOut(engine::ActionInterval* action, float rate);
engine::BezierTo* bezier(float seconds, const engine::Vec2& control1, const engine::Vec2& control2,
                         const engine::Vec2& end);
engine::MoveTo* moveTo(float seconds, const engine::Vec2& to);
engine::ScaleTo* scaleTo(float seconds, float scale);
engine::FadeTo* fadeTo(float seconds, uint8_t opacity);
engine::FadeIn* fadeIn(float seconds);
engine::FadeOut* fadeOut(float seconds);
engine::TintTo* tintTo(float seconds, uint8_t r, uint8_t g, uint8_t b);
engine::RemoveSelf* removeSelf();
engine::Show* show();
engine::Hide* hide();

// Runs `action` on `node`; without a node the action is dropped (it was
// made by create() and dies with the frame).
void runOn(engine::Node* node, engine::Action* action);
// Runs `action` on the child of `parent` with `tag`, when there is one.
// True when it ran.
bool runOnChild(engine::Node* parent, int tag, engine::Action* action);
// Removes the child with `tag` (with clean-up) when there is one.
void removeChild(engine::Node* parent, int tag);
void removeChildren(engine::Node* parent, std::initializer_list<int> tags);
// Detaches the child from its parent (with clean-up) when there is one.
void detachChild(engine::Node* parent, int tag);

// ---- Closures -----------------------------------------------------------------
// Each returns a named call action. Unless said otherwise they hold no
// reference on the node they act on: the node is their scene, whose
// actions die with it, so they never run after it.

// Begins the label with `tag`, looked up when the call runs; nothing when
// there is no such child (a faster player removed it).
engine::CallFunc* labelChain(engine::Node* scene, int tag, const std::string& name);
// Sets `step` (a field of the scene) to `value`.
engine::CallFunc* stepSetter(int32_t& step, int value, const std::string& name);

enum class Sound { Effect, MusicLoop, MusicOnce };
// Plays `file`: an effect once (pitch 1, pan 0, gain 1) or music, looping
// or once (preloaded first). With `endMusicFirst` the music is ended (not
// released) before.
void playSound(const std::string& file, Sound mode, bool endMusicFirst = false);
engine::CallFunc* soundCue(const std::string& file, Sound mode, const std::string& name, bool endMusicFirst = false);
// Ends the background music without releasing it.
void endMusic();

// The road animation (child 0) runs at `speed` times its normal speed;
// then, with a label tag of 0 or more, that label begins. Nothing for an
// absent road.
void setCarSpeed(engine::Node* scene, float speed);
engine::CallFunc* carSpeed(engine::Node* scene, float speed, const std::string& name, int labelTag = -1);

// Swaps the sprite's frame (playing `effect` first when not empty); `scale`
// or `x` (and `y`) are applied when given (>= 0 / set). Holds the sprite, and
// does nothing once the sprite has left the scene.
struct SwapExtras {
    float scale = -1.0f;
    bool setX = false;
    float x = 0.0f;
    bool setY = false;
    float y = 0.0f;
};
engine::CallFunc* pictureSwap(engine::Sprite* sprite, const std::string& frame, const std::string& name,
                              const std::string& effect = "", SwapExtras extras = {});

// ---- Shakes ------------------------------------------------------------------------
// A shake: the moves go to centre + offsets[i % offsets.size()] for `moves`
// moves of `moveTime` each, then back to the centre in `backTime`.
struct Shake {
    std::vector<engine::Vec2> offsets;
    int moves = 0;
    float moveTime = 0.05f;
    float backTime = 0.1f;
    // A wait before the first move (counted in the duration).
    float lead = 0.0f;
    float duration() const { return lead + moveTime * static_cast<float>(moves) + backTime; }
};
// The screen shake: alternately (+8, +10) and (-6, -8), 0.05 s a move,
// 0.1 s back.
Shake screenShake(int moves);
// The jolt: (+8, +10), (-6, -8), 0.1 s each, and 0.1 s back.
Shake jolt();
// The shake's moves around `centre`, then `tail` (null members skipped).
engine::Sequence* shakeSequence(const engine::Vec2& centre, const Shake& shake, std::initializer_list<Action*> tail = {});
// Runs the shake on `node` around its position now.
void shakeNow(engine::Node* node, const Shake& shake, std::initializer_list<Action*> tail = {});
// A call that, when it runs, plays `sound` (when not empty; `mode` says
// how), then shakes `node` around its position at that moment, followed by
// what `tail()` builds then.
engine::CallFunc* shakeCall(engine::Node* node, Shake shake, const std::string& name, const std::string& sound = "",
                            Sound mode = Sound::Effect, std::function<std::vector<Action*>()> tail = {});

// A shake in runs: each run waits its pause, then makes its moves of the
// shake's form (its offsets and move time), starting again at the first
// offset; after the last run one move of the form's back time returns to
// the centre, then `tail` follows (null members skipped).
struct ShakeRun {
    float pause;
    int moves;
};
engine::Sequence* shakeRuns(const engine::Vec2& centre, const Shake& form, const std::vector<ShakeRun>& runs,
                            std::initializer_list<Action*> tail = {});
float shakeRunsDuration(const Shake& form, const std::vector<ShakeRun>& runs);

// ---- Programs ------------------------------------------------------------------------
// A timed program: each cue waits its delay, then runs its action (brake
// patterns, speed ramps, voice schedules).
struct Cue {
    float delay;
    Action* action;
};
engine::Sequence* program(const std::vector<Cue>& cues);
void runProgram(engine::Node* node, const std::vector<Cue>& cues);

// ---- Layers and pictures --------------------------------------------------------
// A colour layer of the window's size at y = -scene's y (so it stays on the
// window while the scene layer is shaken), added as z and tag `tag`.
engine::LayerColor* fullWindowLayer(engine::Node* scene, const engine::Color4B& colour, int tag);
// "folder/name" as in eventscene::chapterSheets(): adds or removes the
// sheet "Image/folder/name@2x.plist" with its image "...@2x.png".
void loadChapterSheet(const std::string& folderName);
void unloadChapterSheet(const std::string& folderName);
// A sprite of `frame` at `at`, scaled by `scale`, added as z and tag `tag`
// (replacing a child with that tag).
engine::Sprite* addPicture(engine::Node* scene, const std::string& frame, const engine::Vec2& at, float scale, int tag);

// ---- Story labels ----------------------------------------------------------------------
// The text box: five line slots at x 8.
constexpr float kTextX = 8.0f;
constexpr float kSlotY[5] = {118.0f, 95.5f, 73.0f, 50.5f, 28.0f};
constexpr float kFontSize = 15.0f;

// RPGLabel::Ready's six values; the common reveal by default.
struct Reveal {
    float interval = 0.12f;
    float fade = 0.0f;
    float newline = 0.5f;
    float space = 0.5f;
    float endWait = 0.0f;
    bool playRate = true;
    // The interval is the scene's textSpeed plus `interval` (the driver's
    // lines keep pace with the scene's own letter speed).
    bool byTextSpeed = false;
};
constexpr Reveal kCommonReveal{};
// Ready's values in the order the tables write them: letter interval,
// newline wait, space wait, end wait, whether the play rate applies, fade.
constexpr Reveal rv(float interval, float newline, float space, float endWait, bool playRate = true, float fade = 0.0f) {
    return Reveal{interval, fade, newline, space, endWait, playRate, false};
}
// The same for a label that keeps pace with the scene's own letter speed:
// the interval is the scene's textSpeed plus `offset`.
constexpr Reveal byTextSpeed(float newline, float space, float endWait, float offset = 0.0f, bool playRate = true) {
    return Reveal{offset, 0.0f, newline, space, endWait, playRate, true};
}

// How a step's label begins and ends.
enum class Begin {
    Now,      // at once (at a delayed-start checkpoint: after firstTextDelay)
    Delayed,  // after firstTextDelay, which then becomes 0
    Closure,  // a closure of the step begins it (label chain, a sequence)
};
enum class End {
    Mark,     // the text-end mark shows
    Next,     // the next row's label begins
    Closure,  // the step's named closure (LabelRow::closure)
    None,     // nothing: a closure of the step removes or fades it
};

// One label of a text step. Its text comes from the lap's text table under
// (step, tag). `slot` 0 to 4 places it in the text box; a slot of -1 uses
// (x, y).
struct LabelRow {
    int step;
    int tag;
    int kind;  // the speaker (EventSceneBase::LabelKind)
    int slot;
    Reveal reveal = kCommonReveal;
    Begin begin = Begin::Now;
    End end = End::Mark;
    const char* closure = nullptr;  // End::Closure: the closure's name
    float x = kTextX;
    float y = 0.0f;
    // The letters' colour, when not the label's own (white).
    bool coloured = false;
    engine::Color3B colour = engine::Color3B(255, 255, 255);
    // No letter sound (a scream, a drawn-out syllable): the sound is
    // cleared before the reveal is readied.
    bool silent = false;
    // The font size (the story's large single lines are bigger).
    float size = kFontSize;
    engine::Vec2 position() const { return slot >= 0 ? engine::Vec2(kTextX, kSlotY[slot]) : engine::Vec2(x, y); }
};
// `row` revealed without its letter sound.
inline LabelRow silent(LabelRow row) {
    row.silent = true;
    return row;
}

// The wording of one label.
struct TextRow {
    int step;
    int tag;
    const char* text;
};

// A lap's text table, gathered from the segments that make it up.
class TextTable {
public:
    void add(const std::vector<TextRow>& rows);
    // The text under (step, tag), or null.
    const char* find(int step, int tag) const;
    const std::vector<TextRow>& rows() const { return rows_; }

private:
    std::vector<TextRow> rows_;
};

// Lines of a text: its line breaks plus one.
int lineCount(const std::string& text);

// What showLabels needs of a scene: the label factory and text-end mark of
// an event scene, or the same of a story scene.
struct LabelHost {
    std::function<RPGLabel*(int kind, int tag, const std::string& text, float size)> create;
    std::function<engine::CallFunc*()> mark;
    float* firstTextDelay = nullptr;
    // The scene's letter interval, for reveals byTextSpeed (0.1 without one).
    const float* textSpeed = nullptr;
    // The call that ends a label with End::Closure, by its name.
    std::function<engine::CallFunc*(const LabelRow&)> closure;
};

// Creates, places and readies the labels of `rows` (one text step, in
// order), chains them as the rows say and begins those that begin at once
// or delayed (`delayedStart`: the first label that begins Now waits
// firstTextDelay instead, which then becomes 0). Rows without a text are
// skipped (and logged). Returns the labels made, in row order.
std::vector<RPGLabel*> showLabels(engine::Node* scene, const LabelHost& host, const std::vector<const LabelRow*>& rows,
                                  const TextTable& texts, bool delayedStart);

// ---- Shapes a tap or a closure gives a picture or a layer ---------------------------
// fadeAndRemove: fade out in d, then remove itself.
engine::Sequence* fadeAndRemove(float d);
// darkenAndRemove: fade out while tinting to black in d, then remove itself.
engine::Sequence* darkenAndRemove(float d);
// darken: fade out while tinting to black in d (the node stays).
engine::Spawn* darken(float d);
// dip: darken in d1, `middle`, then fade in while tinting back to white in d2.
engine::Sequence* dip(float d1, Action* middle, float d2);
// A full-window black layer (fullWindowLayer) at opacity 0 that fades to
// `opacity` in d, as z and tag `tag`.
engine::LayerColor* coverLayer(engine::Node* scene, int tag, float d, uint8_t opacity = 255);
// A picture (addPicture) at opacity 0, black when `black`, running
// `reveal` (a fade-in, a tint, or both).
engine::Sprite* revealPicture(engine::Node* scene, const std::string& frame, const engine::Vec2& at, float scale,
                              int tag, Action* reveal, bool black = false);

// ---- Closures that look their node up by tag when they run ------------------------
// Each skips its work on the node (and logs) when the child is absent.
// Fades the child with `tag` out in d and removes it.
engine::CallFunc* fadeAndRemoveCall(engine::Node* scene, int tag, float d, const std::string& name);
// The child with `tag` shows `frame`.
engine::CallFunc* pictureSwapByTag(engine::Node* scene, int tag, const std::string& frame, const std::string& name);
// Removes the sheet "folder/name" (its frames, then its texture).
engine::CallFunc* sheetUnload(const std::string& folderName, const std::string& name);
// Plays `sound` (when not empty), then shakes the child with `tag` around its
// position at that moment.
engine::CallFunc* shakeChildCall(engine::Node* scene, int tag, Shake shake, const std::string& name,
                                 const std::string& sound = "", Sound mode = Sound::Effect);
// The child with `tag` of `scene`, or null with a log line naming `what`.
engine::Node* childOrLog(engine::Node* scene, int tag, const char* what);

// ---- Further closure kinds -------------------------------------------------------
// Null-safe like the rest: a child looked up by tag that is missing when a
// call runs is left alone (the player's tap removed it first).

// Delays that keep pace with the text: k times the player's letter-time
// factor (RPGLabel::m_play_rate), read when this is called, i.e. when the
// step runs, not when the delay ends.
float paced(float k);
// The same, or 0 while fast-forward is on (`skipState` 1).
float pacedOrNow(float k, int skipState);

// A fade to black: a fade-out together with a tint to (0, 0, 0).
engine::Spawn* fadeToBlack(float seconds);

// The flash layer: a window layer (fullWindowLayer) of `colour`, transparent
// at first, fading to `opacity` in `fadeTime`; with a `hold` of 0 or more it
// then waits that long and tints to `tint` in `tintTime`; then `then` runs
// (when given). `effect` plays before, `preload` is preloaded after.
struct Flash {
    engine::Color3B colour;
    uint8_t opacity = 255;
    float fadeTime = 0.1f;
    float hold = -1.0f;
    float tintTime = 0.0f;
    engine::Color3B tint = engine::Color3B(0, 0, 0);
    int tag = 25;
    const char* effect = nullptr;
    const char* preload = nullptr;
};
engine::LayerColor* flashLayer(engine::Node* scene, const Flash& flash, engine::CallFunc* then = nullptr);
// The same as a call; `then` is made when the call runs.
engine::CallFunc* flashCall(engine::Node* scene, Flash flash, const std::string& name,
                            std::function<engine::CallFunc*()> then = {});

// The timed sequence: when the call runs, `before` (when given), then the
// cues that `build` makes at that moment run on the scene.
engine::CallFunc* timedSequence(engine::Node* scene, const std::string& name, std::function<std::vector<Cue>()> build,
                                std::function<void()> before = {});

// The sheet unload: optionally removes the picture (17), unloads the sheet
// ("folder/name"), then plays `effect` or begins the label `labelTag`.
engine::CallFunc* sheetUnload(engine::Node* scene, const std::string& folderName, const std::string& name,
                              bool removePicture, const std::string& effect = "", int labelTag = -1);

// The move: the child `tag` moves in `seconds` by `offset` from where it
// stands when the call runs, or to `offset` itself when not `relative`.
engine::CallFunc* moveChild(engine::Node* scene, int tag, float seconds, const engine::Vec2& offset,
                            const std::string& name, bool relative = true);

// The picture fade-out: each child by tag gets cascading and full opacity,
// fades to 0 in `seconds` and removes itself.
void fadeOutChildren(engine::Node* scene, const std::vector<int>& tags, float seconds);
engine::CallFunc* fadeOutCall(engine::Node* scene, std::vector<int> tags, float seconds, const std::string& name);

// The picture show: a sprite of `frame` at `at`, scaled by `scale`, at z
// and tag `tag` (replacing a child there), shown at once; `effect` plays
// after, when given.
engine::CallFunc* pictureShow(engine::Node* scene, const std::string& frame, const engine::Vec2& at, float scale,
                              int tag, const std::string& name, const std::string& effect = "");

// The ghost flash: plays the ghost's `sound`, then its `frame` at (160,
// 150), scale 3 x `dpi`, opacity 0, in `colour`, flickers (240, 0, 240, 0
// in 0.1 s each with 0.1 s between, 0.5 s after the last), runs `then`
// 1.2 s after the start and removes itself. The lap names its ghost.
struct Ghost {
    const char* frame;
    const char* sound;
};
engine::Sprite* ghostFlash(engine::Node* scene, const Ghost& ghost, float dpi, const engine::Color3B& colour, int tag,
                           engine::CallFunc* then = nullptr);
engine::CallFunc* ghostFlashCall(engine::Node* scene, Ghost ghost, float dpi, engine::Color3B colour, int tag,
                                 const std::string& name, std::function<engine::CallFunc*()> then = {});

// The picture action: the child `tag` runs what `make` builds when the call
// runs, after `effect` (when given).
engine::CallFunc* childAction(engine::Node* scene, int tag, const std::string& name,
                              std::function<engine::Action*()> make, const std::string& effect = "");

// The swap by tag: the sprite with `tag` when the call runs (not one
// captured earlier) takes `frame`, after `effect`; `extras` as pictureSwap.
engine::CallFunc* childSwap(engine::Node* scene, int tag, const std::string& frame, const std::string& name,
                            const std::string& effect = "", SwapExtras extras = {});

// ---- Layers at a z of their own ---------------------------------------------------
// fullWindowLayer added as z `z` and tag `tag` (a layer that must lie above
// pictures of a lower z while keeping the tag the taps and prompts look for).
engine::LayerColor* fullWindowLayer(engine::Node* scene, const engine::Color4B& colour, int tag, int z);

// ---- The crash flash ----------------------------------------------------------------
// The crash: `sound` plays, the scene layer shakes (14 moves, 0.8 s) and a
// white window layer (tag `layerTag`) fades in over 0.2 s; 0.4 s later, at
// full white, the picture (`pictureTag`) goes, with its sheet when one is
// named; the layer fades out over 1.0 s, label `labelTag` begins and the
// layer removes itself. Calls are named "<step> crash flash", "<step>
// picture gone" and "<step> chain <labelTag>".
struct CrashFlash {
    int step;
    const char* sound;
    int labelTag;
    const char* sheet = nullptr;  // "folder/name", unloaded with the picture
    int pictureTag = 17;
    int layerTag = 25;
};
engine::CallFunc* crashFlash(engine::Node* scene, CrashFlash flash);

// ---- A story picture from its own sheet --------------------------------------------
// Loads the sheet ("folder/name") and shows its `frame` at `at`, scaled by
// `scale`, as z and tag `tag`; transparent and fading in over `fade` s, or
// shown at once when `fade` is 0.
engine::Sprite* sheetPicture(engine::Node* scene, const std::string& sheet, const std::string& frame, float fade,
                             const engine::Vec2& at, float scale, int tag = 17);

// ---- A picture changed in the dark -------------------------------------------------
// The sprite with `tag` tints to black in `d`, takes `frame` at `scale` (a
// picture swap named `name`), tints back to white in `d`, waits `hold`, then
// runs `then`. Without the sprite (logged under `name`) `then` still runs
// after the dip's time, so the text it begins still comes.
void tintDip(engine::Node* scene, int tag, const std::string& frame, float scale, float d, float hold,
             engine::CallFunc* then, const std::string& name);

// The row types and reveal helpers every lap's script names unqualified; a
// lap's script header brings them in with `using namespace kit::rows;`.
namespace rows {
using kit::Begin;
using kit::End;
using kit::LabelRow;
using kit::Reveal;
using kit::rv;
using kit::byTextSpeed;
using kit::kCommonReveal;
using kit::silent;
using kit::Sound;
// The short forms the label tables write.
constexpr Begin kNow = Begin::Now;     // at once (after firstTextDelay at a delayed start)
constexpr Begin kBy = Begin::Closure;  // begun by the label before it or by a closure of the step
constexpr End kMark = End::Mark;
constexpr End kNext = End::Next;
constexpr End kClosure = End::Closure;
constexpr End kNone = End::None;
}  // namespace rows

}  // namespace kit
