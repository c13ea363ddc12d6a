#pragma once
// A step's choreography as a row: what the step does, in the order it does
// it, read by one interpreter (Work::perform). Every scripted step of every
// lap is written in this form:
//
//   Work(22).endsMusic().preloads(kOtherCar).labels()
//           .layer(kCurtain, kBlack0)
//           .on(kCurtain, {Act::fadeTo(0.6f, 255), Act::wait(0.5f), Act::chain(27)})
//
// A row keeps three things a hand-written step kept implicitly:
//   - the order: cues run in the order they are written;
//   - which node runs a timed cue: `on(tag, ...)` runs it on the child with
//     that tag when the step runs (nothing when it is gone), `after` and
//     `onScene` on the scene itself;
//   - when a value is read: a Time is read when the step runs (paced
//     delays read the play rate and fast-forward then); what an Act::call
//     does is read when the call runs.
// Code stays only where a step's effect is its own (a pumping brake, a
// pulse that reacts to the scene): `does(fn)` runs such a named function in
// its place among the cues, and Act::call runs one inside a sequence.
//
// S is an event scene (or any scene with the same few fields): the rows read
// its sceneStep, skipState and dpiScale, and make its labels through the
// lap's script. A story scene has no lap script of its own (it runs its
// rows with an empty one): it says so (ownRows<S>), shows a step's labels
// from its own tables and gates the calls its rows make, so that none of
// them does anything once the scene is leaving.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "scene/kit/ScriptKit.h"
#include "ui/RPGLabel.h"

namespace kit {

template <class S>
struct Script;
template <class S>
std::vector<RPGLabel*> showStepLabels(S& scene, const Script<S>& script, int step);
template <class S>
std::vector<RPGLabel*> showStepLabels(S& scene, const Script<S>& script, int step, const std::vector<int>& tags);

// ---- Times ---------------------------------------------------------------------
// A duration read when the step runs.
struct Time {
    enum class Pace : uint8_t {
        Fixed,           // as written
        Rate,            // times the play rate (RPGLabel::m_play_rate)
        Paced,           // times the play rate, 0 while fast-forward is on
        UnlessSkipping,  // as written, `skipping` while fast-forward is on
    };
    float seconds = 0.0f;
    Pace pace = Pace::Fixed;
    float skipping = 0.0f;

    constexpr Time() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): rows write plain seconds
    constexpr Time(float s) : seconds(s) {}
    constexpr Time(float s, Pace p, float whenSkipping = 0.0f) : seconds(s), pace(p), skipping(whenSkipping) {}

    float value(int skipState) const {
        switch (pace) {
            case Pace::Fixed: return seconds;
            case Pace::Rate: return RPGLabel::m_play_rate * seconds;
            case Pace::Paced: return skipState == 1 ? 0.0f : RPGLabel::m_play_rate * seconds;
            case Pace::UnlessSkipping: return skipState == 1 ? skipping : seconds;
        }
        return seconds;
    }

    // k times the play rate.
    static constexpr Time rated(float k) { return Time(k, Pace::Rate); }
    // k times the play rate, or nothing while fast-forward is on.
    static constexpr Time paced(float k) { return Time(k, Pace::Paced); }
    // `seconds`, or `whenSkipping` while fast-forward is on.
    static constexpr Time unlessSkipping(float seconds, float whenSkipping = 0.0f) {
        return Time(seconds, Pace::UnlessSkipping, whenSkipping);
    }
};
// ---- What a cue reads of its step --------------------------------------------------
template <class S>
struct StepContext {
    S& scene;
    const Script<S>& script;
    int step;  // the step whose row runs (it names the calls)
    float time(const Time& t) const { return t.value(scene.skipState); }
};

// ---- Scenes with rows of their own ----------------------------------------------------
// A scene that is no lap (a story scene) declares `static constexpr bool
// kOwnRows = true` and has
//   stepLabels(step, tags)  the labels of a step from its own tables (all of
//                           them when `tags` is empty);
//   gate(call)              the call, silent once the scene is leaving.
template <class S, class = void>
struct ownRows : std::false_type {};
template <class S>
struct ownRows<S, std::void_t<decltype(S::kOwnRows)>> : std::bool_constant<S::kOwnRows> {};

// A call a row made, gated by a scene with rows of its own.
template <class S>
engine::FiniteTimeAction* gatedFor(S& scene, engine::FiniteTimeAction* made) {
    if constexpr (ownRows<S>::value) {
        if (auto* c = dynamic_cast<engine::CallFunc*>(made)) return scene.gate(c);
    }
    return made;
}

// The labels of the step (only `tags`, when given): from the lap's script,
// or from a story scene's own tables.
template <class S>
std::vector<RPGLabel*> rowLabels(const StepContext<S>& cx, const std::vector<int>& tags) {
    if constexpr (ownRows<S>::value) {
        return cx.scene.stepLabels(cx.step, tags);
    } else {
        if (tags.empty()) return showStepLabels(cx.scene, cx.script, cx.step);
        return showStepLabels(cx.scene, cx.script, cx.step, tags);
    }
}

// ---- Timed actions ----------------------------------------------------------------
// One action of a sequence a row runs on a node, made when the step runs.
template <class S>
struct Act {
    using Make = engine::FiniteTimeAction* (*)(const StepContext<S>&, const Act&);
    Make make = nullptr;
    Time time;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int n = 0;
    const char* file = nullptr;
    const char* name = nullptr;
    void (*fn)(S&) = nullptr;

    engine::FiniteTimeAction* operator()(const StepContext<S>& cx) const { return gatedFor(cx.scene, make(cx, *this)); }

    static Act wait(Time t) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return delay(cx.time(x.time));
    }, t); }
    static Act fadeTo(Time t, uint8_t opacity) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return kit::fadeTo(cx.time(x.time), static_cast<uint8_t>(x.n));
    }, t, opacity); }
    static Act fadeIn(Time t) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return kit::fadeIn(cx.time(x.time));
    }, t); }
    static Act fadeOut(Time t) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return kit::fadeOut(cx.time(x.time));
    }, t); }
    static Act tintTo(Time t, uint8_t r, uint8_t g, uint8_t b) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::tintTo(cx.time(x.time), static_cast<uint8_t>(x.a), static_cast<uint8_t>(x.b),
                               static_cast<uint8_t>(x.c));
        }, t);
        x.a = r;
        x.b = g;
        x.c = b;
        return x;
    }
    static Act moveTo(Time t, engine::Vec2 to) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::moveTo(cx.time(x.time), engine::Vec2(x.a, x.b));
        }, t);
        x.a = to.x;
        x.b = to.y;
        return x;
    }
    // To `scale` times the scene's dpi scale.
    static Act scaleTo(Time t, float scale) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::scaleTo(cx.time(x.time), cx.scene.dpiScale * x.a);
        }, t);
        x.a = scale;
        return x;
    }
    static Act removeSelf() { return with([](const StepContext<S>&, const Act&) -> engine::FiniteTimeAction* {
        return kit::removeSelf();
    }); }
    static Act show() { return with([](const StepContext<S>&, const Act&) -> engine::FiniteTimeAction* { return kit::show(); }); }
    static Act hide() { return with([](const StepContext<S>&, const Act&) -> engine::FiniteTimeAction* { return kit::hide(); }); }
    // Label `tag` begins (when it is still there): "<step> chain <tag>".
    static Act chain(int tag) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return labelChain(&cx.scene, x.n, engine::format("%d chain %d", cx.step, x.n));
    }, {}, tag); }
    // The scene moves on to `step`: "<step> to <next>".
    static Act toStep(int next) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return stepSetter(cx.scene.sceneStep, x.n, engine::format("%d to %d", cx.step, x.n));
    }, {}, next); }
    // A sound when the sequence reaches it: "<step> sound".
    static Act sound(const char* file, Sound mode = Sound::Effect, bool endMusicFirst = false) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return soundCue(x.file, static_cast<Sound>(x.n), engine::format("%d sound", cx.step), x.a != 0.0f);
        }, {}, static_cast<int>(mode));
        x.file = file;
        x.a = endMusicFirst ? 1.0f : 0.0f;
        return x;
    }
    // The lap's own `fn`, when the sequence reaches it: "<step> <name>".
    static Act call(const char* name, void (*fn)(S&)) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            S* scene = &cx.scene;
            void (*f)(S&) = x.fn;
            return kit::call(engine::format("%d %s", cx.step, x.name), [scene, f] { f(*scene); });
        });
        x.name = name;
        x.fn = fn;
        return x;
    }

    // ---- further actions -------------------------------------------------------
    // [lap0]
    // (main route)
    // The row `row` (a Work of the same scene) when the sequence reaches it:
    // a call "<step> <name>" that performs its cues then (their times are
    // read then, as a call's own work is).
    template <class Row>
    static Act performs(const char* name, Row row) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            S* scene = &cx.scene;
            const Script<S>* script = &cx.script;
            std::shared_ptr<const Row> held = std::static_pointer_cast<const Row>(x.held);
            return kit::call(engine::format("%d %s", cx.step, x.name),
                             [scene, script, held] { held->perform(*scene, *script); });
        });
        x.name = name;
        x.held = std::make_shared<const Row>(std::move(row));
        return x;
    }
    // The acts run together (they end with the longest).
    static Act together(std::vector<Act> acts) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const auto& members = *std::static_pointer_cast<const std::vector<Act>>(x.held);
            std::vector<engine::Action*> made;
            made.reserve(members.size());
            for (const Act& act : members) made.push_back(act(cx));
            return engine::Spawn::create(made);
        });
        x.held = std::make_shared<const std::vector<Act>>(std::move(acts));
        return x;
    }
    // The sequence `acts`, `times` times over.
    static Act repeats(unsigned times, std::vector<Act> acts) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::repeat(sequenceOf(cx, *std::static_pointer_cast<const std::vector<Act>>(x.held)),
                               static_cast<unsigned>(x.n));
        }, {}, static_cast<int>(times));
        x.held = std::make_shared<const std::vector<Act>>(std::move(acts));
        return x;
    }
    // The road runs at `speed` times its pace, then label `labelTag` begins
    // (when 0 or more): "<step> speed <speed>".
    static Act carSpeed(float speed, int labelTag = -1) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::carSpeed(&cx.scene, x.a, engine::format("%d speed %.1f", cx.step, x.a), x.n);
        }, {}, labelTag);
        x.a = speed;
        return x;
    }
    // The text-end mark shows (its call made when the step runs).
    static Act mark() {
        return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
            return cx.scene.createFuncAppearTextsend();
        });
    }
    // What performs, together and repeats keep: a row, or the acts.
    std::shared_ptr<const void> held;
    // [lap1]
    // [lap2]
    // [lap3]
    // The crash flash (kit::crashFlash) of this step: `sound`, the shake and
    // the white layer; the picture goes at full white; label `labelTag` begins.
    static Act crashFlash(const char* sound, int labelTag) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::crashFlash(&cx.scene, {cx.step, x.file, x.n});
        }, {}, labelTag);
        x.file = sound;
        return x;
    }
    // [lap4]
    // [story]
    // To `scale` itself (not times the dpi scale).
    static Act scaleToExactly(Time t, float scale) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::scaleTo(cx.time(x.time), x.a);
        }, t);
        x.a = scale;
        return x;
    }
    // The sprite `tag` (looked up when the call runs) takes `frame`:
    // "<step> swap <tag>".
    static Act swap(int tag, const char* frame) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::pictureSwapByTag(&cx.scene, x.n, x.file, engine::format("%d swap %d", cx.step, x.n));
        }, {}, tag);
        x.file = frame;
        return x;
    }
    // `sound` plays, then the scene jolts (kit::jolt) around where it stands
    // when the call runs: "<step> jolt".
    static Act jolts(const char* sound) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return kit::shakeCall(&cx.scene, kit::jolt(), engine::format("%d jolt", cx.step), x.file ? x.file : "");
        });
        x.file = sound;
        return x;
    }
    // The step timer is set to `seconds`: "<step> timer".
    static Act timerTo(float seconds) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            S* scene = &cx.scene;
            const float value = x.a;
            return kit::call(engine::format("%d timer", cx.step), [scene, value] { scene->stepTimer = value; });
        });
        x.a = seconds;
        return x;
    }

private:
    static Act with(Make make, Time t = {}, int n = 0) {
        Act x;
        x.make = make;
        x.time = t;
        x.n = n;
        return x;
    }
};

template <class S>
engine::Sequence* sequenceOf(const StepContext<S>& cx, const std::vector<Act<S>>& acts) {
    std::vector<engine::FiniteTimeAction*> made;
    made.reserve(acts.size());
    for (const Act<S>& act : acts) made.push_back(act(cx));
    return seq(made);
}

// ---- A picture a row shows ------------------------------------------------------
struct Picture {
    const char* sheet = nullptr;  // "folder/name", loaded first (none: already loaded)
    const char* frame = nullptr;
    engine::Vec2 at{160, 278};
    float scale = 1.0f;           // times the dpi scale
    float fade = 0.0f;            // a fade-in from transparent (0: shown at once)
    int tag = 17;
};

// ---- A step's row ------------------------------------------------------------------
template <class S>
struct Work {
    // One thing the step does, in its place among the others.
    struct Cue {
        void (*run)(const StepContext<S>&, const Cue&) = nullptr;
        std::vector<int> tags;
        std::vector<const char*> files;
        std::vector<Act<S>> acts;
        Time time;
        Picture picture;
        engine::Color4B colour;
        int n = -1;
        void (*fn)(S&) = nullptr;
    };

    int step = 0;
    // The step makes its labels itself (labels()) or has none.
    bool ownLabels = false;
    // A case of a wait step, run every frame: no save, no step change.
    bool everyFrame = false;
    // Runs first, before a branch step tests the answer.
    void (*early)(S&) = nullptr;
    std::vector<Cue> cues;

    Work() = default;
    explicit Work(int s) : step(s) {}
    // A row whose work is one function of the lap's own.
    Work(int s, void (*run)(S&), bool own = false, bool frame = false, void (*earlyFn)(S&) = nullptr)
        : step(s), ownLabels(own), everyFrame(frame), early(earlyFn) {
        if (run) does(run);
    }

    bool hasWork() const { return !cues.empty(); }

    void perform(S& scene, const Script<S>& script) const {
        const StepContext<S> cx{scene, script, step};
        for (const Cue& cue : cues) cue.run(cx, cue);
    }

    // ---- at the step --------------------------------------------------------------
    // The children with these tags go (with clean-up).
    Work& removes(std::initializer_list<int> tags) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            for (int tag : c.tags) removeChild(&cx.scene, tag);
        }, [&](Cue& c) { c.tags = tags; });
    }
    // The sheets ("folder/name") go.
    Work& unloads(std::initializer_list<const char*> sheets) {
        return add([](const StepContext<S>&, const Cue& c) {
            for (const char* sheet : c.files) unloadChapterSheet(sheet);
        }, [&](Cue& c) { c.files = sheets; });
    }
    Work& loads(const char* sheet) {
        return add([](const StepContext<S>&, const Cue& c) { loadChapterSheet(c.files[0]); },
                   [&](Cue& c) { c.files = {sheet}; });
    }
    // The music ends (it is not released).
    Work& endsMusic() {
        return add([](const StepContext<S>&, const Cue&) { endMusic(); }, [](Cue&) {});
    }
    // `file` starts looping (`once`: plays once).
    Work& plays(const char* file, bool once = false) {
        return add([](const StepContext<S>&, const Cue& c) {
            playSound(c.files[0], c.n == 1 ? Sound::MusicOnce : Sound::MusicLoop);
        }, [&](Cue& c) {
            c.files = {file};
            c.n = once ? 1 : 0;
        });
    }
    Work& playsOnce(const char* file) { return plays(file, true); }
    // The music ends and `file` starts looping.
    Work& switchesTo(const char* file) { return endsMusic().plays(file); }
    // An effect, once.
    Work& sounds(const char* file) {
        return add([](const StepContext<S>&, const Cue& c) { playSound(c.files[0], Sound::Effect); },
                   [&](Cue& c) { c.files = {file}; });
    }
    Work& preloads(std::initializer_list<const char*> effects) {
        return add([](const StepContext<S>&, const Cue& c) {
            for (const char* file : c.files) engine::AudioEngine::getInstance()->preloadEffect(file);
        }, [&](Cue& c) { c.files = effects; });
    }
    Work& preloadsMusic(const char* file) {
        return add([](const StepContext<S>&, const Cue& c) {
            engine::AudioEngine::getInstance()->preloadBackgroundMusic(c.files[0]);
        }, [&](Cue& c) { c.files = {file}; });
    }
    // A picture: its sheet loaded, its frame as child `tag`, fading in.
    Work& shows(const Picture& p) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            const Picture& p = c.picture;
            const float scale = cx.scene.dpiScale * p.scale;
            if (p.sheet) {
                sheetPicture(&cx.scene, p.sheet, p.frame, p.fade, p.at, scale, p.tag);
                return;
            }
            engine::Sprite* sprite = addPicture(&cx.scene, p.frame, p.at, scale, p.tag);
            if (p.fade > 0.0f) {
                sprite->setOpacity(0);
                sprite->runAction(fadeIn(p.fade));
            }
        }, [&](Cue& c) { c.picture = p; });
    }
    // A colour layer of the window (it stays on the window while the scene
    // shakes) as child `tag`, running `acts` (when given).
    Work& layer(int tag, engine::Color4B colour, std::vector<Act<S>> acts = {}) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            engine::LayerColor* layer = fullWindowLayer(&cx.scene, c.colour, c.n);
            if (!c.acts.empty()) layer->runAction(sequenceOf(cx, c.acts));
        }, [&](Cue& c) {
            c.n = tag;
            c.colour = colour;
            c.acts = std::move(acts);
        });
    }
    // The step's labels now: all of them, or only these tags (the step then
    // makes its labels itself).
    Work& labels(std::initializer_list<int> tags = {}) {
        ownLabels = true;
        return add([](const StepContext<S>& cx, const Cue& c) {
            rowLabels(cx, c.tags);
        }, [&](Cue& c) { c.tags = tags; });
    }
    // After `t`, on the scene, the sequence `acts` (a time that comes to 0
    // makes no wait: the first act runs when the scene's actions next run).
    Work& after(Time t, std::initializer_list<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            std::vector<engine::FiniteTimeAction*> made;
            const float wait = cx.time(c.time);
            if (wait > 0.0f) made.push_back(delay(wait));
            for (const Act<S>& act : c.acts) made.push_back(act(cx));
            cx.scene.runAction(seq(made));
        }, [&](Cue& c) {
            c.time = t;
            c.acts = acts;
        });
    }
    // The sequence `acts` on the scene.
    Work& onScene(std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.runAction(sequenceOf(cx, c.acts)); },
                   [&](Cue& c) { c.acts = std::move(acts); });
    }
    // The sequence `acts` on the child `tag`, when there is one.
    Work& on(int tag, std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) child->runAction(sequenceOf(cx, c.acts));
        }, [&](Cue& c) {
            c.n = tag;
            c.acts = std::move(acts);
        });
    }
    // The step's own effect, in its place.
    Work& does(void (*fn)(S&)) {
        return add([](const StepContext<S>& cx, const Cue& c) { c.fn(cx.scene); }, [&](Cue& c) { c.fn = fn; });
    }
    // The scene goes on to `next` at once.
    Work& goesTo(int next) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.sceneStep = c.n; },
                   [&](Cue& c) { c.n = next; });
    }
    Work& first(void (*fn)(S&)) {
        early = fn;
        return *this;
    }
    Work& makesLabels() {
        ownLabels = true;
        return *this;
    }

    // ---- further cues ------------------------------------------------------------
    // [lap0]
    // (main route)
    // `file` starts looping unless music plays already (a start at a
    // checkpoint comes in silence).
    Work& playsIfSilent(const char* file) {
        return add([](const StepContext<S>&, const Cue& c) {
            if (!engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()) playSound(c.files[0], Sound::MusicLoop);
        }, [&](Cue& c) { c.files = {file}; });
    }
    // The music holds, and goes on where it held.
    Work& pausesMusic() {
        return add([](const StepContext<S>&, const Cue&) { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); },
                   [](Cue&) {});
    }
    Work& resumesMusic() {
        return add([](const StepContext<S>&, const Cue&) { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); },
                   [](Cue&) {});
    }
    // Label `tag` begins now (nothing when it is gone).
    Work& begins(int tag) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (auto* label = cx.scene.template getChildByTag<RPGLabel>(c.n)) label->Begin();
        }, [&](Cue& c) { c.n = tag; });
    }
    // The text-end mark shows now.
    Work& marksTextEnd() {
        return add([](const StepContext<S>& cx, const Cue&) { cx.scene.createFuncAppearTextsend()->execute(); },
                   [](Cue&) {});
    }
    // The child `tag` moves to z order `z` (a label above a cover).
    Work& raises(int tag, int z) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) cx.scene.reorderChild(child, c.tags[0]);
        }, [&](Cue& c) {
            c.n = tag;
            c.tags = {z};
        });
    }
    // Each label with one of these tags runs the sequence `acts` on its own
    // opacity: a readied label is transparent itself, so it is made opaque
    // and passes its opacity on to its letters first.
    Work& onLabels(std::initializer_list<int> tags, std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            for (int tag : c.tags) {
                engine::Node* label = cx.scene.getChildByTag(tag);
                if (!label) continue;
                label->setCascadeOpacityEnabled(true);
                label->setOpacity(255);
                label->runAction(sequenceOf(cx, c.acts));
            }
        }, [&](Cue& c) {
            c.tags = tags;
            c.acts = std::move(acts);
        });
    }
    // The picture as shows() makes it, unless a child has its tag already.
    Work& showsIfMissing(const Picture& p) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (!cx.scene.getChildByTag(c.picture.tag)) madePicture(cx, c.picture);
        }, [&](Cue& c) { c.picture = p; });
    }
    // The picture as shows() makes it, then the sequence `acts` on it. It
    // may first be hidden (showsHidden), transparent (showsClear), black
    // (showsBlack) or black and transparent (showsDark).
    Work& shows(const Picture& p, std::vector<Act<S>> acts) { return picture(p, 0, std::move(acts)); }
    Work& showsHidden(const Picture& p, std::vector<Act<S>> acts) { return picture(p, 1, std::move(acts)); }
    Work& showsClear(const Picture& p, std::vector<Act<S>> acts) { return picture(p, 2, std::move(acts)); }
    Work& showsBlack(const Picture& p, std::vector<Act<S>> acts) { return picture(p, 3, std::move(acts)); }
    Work& showsDark(const Picture& p, std::vector<Act<S>> acts) { return picture(p, 4, std::move(acts)); }
    // The scene shakes around where it stands (screenShake(moves)), then
    // the acts of `tail` follow.
    Work& shakes(int moves, std::vector<Act<S>> tail = {}) { return shake(moves, nullptr, std::move(tail)); }
    // `sound` plays and the scene jolts (jolt()), then `tail` follows.
    Work& jolts(const char* sound, std::vector<Act<S>> tail = {}) { return shake(-1, sound, std::move(tail)); }
    // The road runs at `speed` times its pace.
    Work& drivesAt(float speed) {
        return add([](const StepContext<S>& cx, const Cue& c) { setCarSpeed(&cx.scene, c.time.seconds); },
                   [&](Cue& c) { c.time = Time(speed); });
    }
    // Fast-forward is forbidden from here on.
    Work& forbidsSkip() {
        return add([](const StepContext<S>& cx, const Cue&) { cx.scene.SkipNG(); }, [](Cue&) {});
    }
    // The step timer starts again from 0.
    Work& clearsTimer() {
        return add([](const StepContext<S>& cx, const Cue&) { cx.scene.stepTimer = 0.0f; }, [](Cue&) {});
    }
    // The row is a case of a wait step: it runs every frame the scene waits
    // there, with no save and no step change.
    Work& eachFrame() {
        everyFrame = true;
        return *this;
    }
    // The row as a named call ("<step> <name>") that performs its cues when
    // it runs (their times read then): a label's closure written as a row.
    // The row must outlive the call (a row of a static table).
    engine::CallFunc* asCall(S& scene, const Script<S>& script, const char* name) const {
        S* s = &scene;
        const Script<S>* sc = &script;
        const Work* row = this;
        return kit::call(engine::format("%d %s", step, name), [s, sc, row] { row->perform(*s, *sc); });
    }
    // What the picture and shake cues above share.
    static engine::Sprite* madePicture(const StepContext<S>& cx, const Picture& p) {
        const float scale = cx.scene.dpiScale * p.scale;
        if (p.sheet) return sheetPicture(&cx.scene, p.sheet, p.frame, p.fade, p.at, scale, p.tag);
        engine::Sprite* sprite = addPicture(&cx.scene, p.frame, p.at, scale, p.tag);
        if (p.fade > 0.0f) {
            sprite->setOpacity(0);
            sprite->runAction(fadeIn(p.fade));
        }
        return sprite;
    }
    Work& picture(const Picture& p, int look, std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            engine::Sprite* sprite = madePicture(cx, c.picture);
            if (c.n == 1) sprite->setVisible(false);
            if (c.n >= 3) sprite->setColor(engine::Color3B(0, 0, 0));
            if (c.n == 2 || c.n == 4) sprite->setOpacity(0);
            if (!c.acts.empty()) sprite->runAction(sequenceOf(cx, c.acts));
        }, [&](Cue& c) {
            c.picture = p;
            c.n = look;
            c.acts = std::move(acts);
        });
    }
    Work& shake(int moves, const char* sound, std::vector<Act<S>> tail) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (!c.files.empty()) playSound(c.files[0], Sound::Effect);
            engine::Sequence* shaking =
                shakeSequence(cx.scene.getPosition(), c.n < 0 ? kit::jolt() : screenShake(c.n));
            if (c.acts.empty()) {
                cx.scene.runAction(shaking);
                return;
            }
            std::vector<kit::Action*> all{shaking};
            for (const Act<S>& act : c.acts) all.push_back(act(cx));
            cx.scene.runAction(seq(all));
        }, [&](Cue& c) {
            c.n = moves;
            if (sound) c.files = {sound};
            c.acts = std::move(tail);
        });
    }
    // [lap1]
    // [lap2]
    // [lap3]
    // The step's labels, each begun after `seconds`.
    Work& labelsBegunAfter(float seconds) {
        ownLabels = true;
        return add([](const StepContext<S>& cx, const Cue& c) {
            for (RPGLabel* label : showStepLabels(cx.scene, cx.script, cx.step)) label->Begin(cx.time(c.time));
        }, [&](Cue& c) { c.time = seconds; });
    }
    // Fast-forward stops here (the skip mark NG, in its place among the cues).
    Work& skipNG() {
        return add([](const StepContext<S>& cx, const Cue&) { cx.scene.SkipNG(); }, [](Cue&) {});
    }
    // The child `tag` runs the sequence `acts` for ever.
    Work& loops(int tag, std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n))
                child->runAction(engine::RepeatForever::create(sequenceOf(cx, c.acts)));
        }, [&](Cue& c) {
            c.n = tag;
            c.acts = std::move(acts);
        });
    }
    // The child `tag` moves to z `z` among its siblings.
    Work& reorders(int tag, int z) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) cx.scene.reorderChild(child, c.tags[0]);
        }, [&](Cue& c) {
            c.n = tag;
            c.tags = {z};
        });
    }
    // The screen shake of `moves` moves on the scene layer, from where it stands.
    Work& screenShakes(int moves) {
        return add([](const StepContext<S>& cx, const Cue& c) { shakeNow(&cx.scene, screenShake(c.n)); },
                   [&](Cue& c) { c.n = moves; });
    }
    // A label fades on its own opacity: its letters follow it (a readied
    // label is transparent itself, so it is made opaque first), then `acts`.
    Work& fadesLabel(int tag, std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* label = cx.scene.getChildByTag(c.n)) {
                label->setCascadeOpacityEnabled(true);
                label->setOpacity(255);
                label->runAction(sequenceOf(cx, c.acts));
            }
        }, [&](Cue& c) {
            c.n = tag;
            c.acts = std::move(acts);
        });
    }
    // [lap4]
    // [story]
    // A story step: the step it leads to runs in the same frame (a wait that
    // starts counting at once).
    bool fallThrough = false;
    Work& fallsThrough() {
        fallThrough = true;
        return *this;
    }
    // The reveal's fast-forward rate (RPGLabel::setSkipRate).
    Work& setsSkipRate(float rate) {
        return add([](const StepContext<S>&, const Cue& c) { RPGLabel::setSkipRate(c.time.seconds); },
                   [&](Cue& c) { c.time = Time(rate); });
    }
    // The step timer is set to `seconds`.
    Work& setsTimer(float seconds) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.stepTimer = c.time.seconds; },
                   [&](Cue& c) { c.time = Time(seconds); });
    }
    // Music preloaded before starts (`loop`: looping, else once).
    Work& startsMusic(const char* file, bool loop) {
        return add([](const StepContext<S>&, const Cue& c) {
            engine::AudioEngine::getInstance()->playBackgroundMusic(c.files[0], c.n == 1);
        }, [&](Cue& c) {
            c.files = {file};
            c.n = loop ? 1 : 0;
        });
    }
    // The child `tag` turns black and transparent at once.
    Work& blackens(int tag) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) {
                child->setOpacity(0);
                child->setColor(engine::Color3B(0, 0, 0));
            }
        }, [&](Cue& c) { c.n = tag; });
    }
    // The children with these tags are hidden at once (they stay).
    Work& hides(std::initializer_list<int> tags) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            for (int tag : c.tags)
                if (engine::Node* child = cx.scene.getChildByTag(tag)) child->setVisible(false);
        }, [&](Cue& c) { c.tags = tags; });
    }
    // The sprite `tag` takes `frame` at once.
    Work& swaps(int tag, const char* frame) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (auto* sprite = cx.scene.template getChildByTag<engine::Sprite>(c.n)) sprite->setSpriteFrame(c.files[0]);
        }, [&](Cue& c) {
            c.n = tag;
            c.files = {frame};
        });
    }
    // The phone vibrates for `seconds`.
    Work& vibrates(float seconds) {
        return add([](const StepContext<S>&, const Cue& c) { engine::Device::vibrate(c.time.seconds); },
                   [&](Cue& c) { c.time = Time(seconds); });
    }
    // The scene runs the sequence `acts` for ever, as its action `actionTag`.
    Work& loopsOnScene(int actionTag, std::vector<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            engine::Action* loop = engine::RepeatForever::create(sequenceOf(cx, c.acts));
            loop->setTag(c.n);
            cx.scene.runAction(loop);
        }, [&](Cue& c) {
            c.n = actionTag;
            c.acts = std::move(acts);
        });
    }
    // The scene's action `actionTag` stops.
    Work& stopsAction(int actionTag) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.stopActionByTag(c.n); },
                   [&](Cue& c) { c.n = actionTag; });
    }
    // The label `tag` (when there is one) ends with the call `call` makes
    // now (an Act::performs or Act::call).
    Work& endsLabel(int tag, Act<S> call) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (auto* label = cx.scene.template getChildByTag<RPGLabel>(c.n))
                label->SetEndFunc(static_cast<engine::CallFunc*>(c.acts[0](cx)));
        }, [&](Cue& c) {
            c.n = tag;
            c.acts = {std::move(call)};
        });
    }

private:
    template <class Fill>
    Work& add(void (*run)(const StepContext<S>&, const Cue&), Fill fill) {
        Cue c;
        c.run = run;
        fill(c);
        cues.push_back(std::move(c));
        return *this;
    }
};

}  // namespace kit
