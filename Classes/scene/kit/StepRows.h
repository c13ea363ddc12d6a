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
#include "scene/kit/Listed.h"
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
    // What performs and repeats keep: a row, or the acts.
    std::shared_ptr<const void> held;
    // The acts a spawn, a sequence or a child's sequence is made of.
    std::vector<Act> members;
    // What the shake and swap acts hold beyond the common fields.
    std::vector<Act> parts;
    SwapExtras extras;
    Shake shake;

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
    // The music ends (it is not released): "<step> music ends".
    static Act endMusic() { return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
        return kit::call(engine::format("%d music ends", cx.step), [] { kit::endMusic(); });
    }); }
    // `acts` together (a spawn); acts that make nothing are left out.
    static Act together(Listed<Act> acts) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return engine::Spawn::create(madeMembers(cx, x));
        });
        x.members = std::move(acts);
        return x;
    }
    // `acts` one after the other (a sequence within a spawn).
    static Act inOrder(Listed<Act> acts) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return engine::Sequence::create(madeMembers(cx, x));
        });
        x.members = std::move(acts);
        return x;
    }
    // When the sequence reaches it, the child `tag` runs `acts` one after
    // the other, made then (nothing when there is no such child):
    // "<step> on <tag>".
    static Act on(int tag, Listed<Act> acts) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            S* scene = &cx.scene;
            const Script<S>* script = &cx.script;
            const int step = cx.step;
            const int tag = x.n;
            const std::vector<Act> acts = x.members;
            return kit::call(engine::format("%d on %d", step, tag), [scene, script, step, tag, acts] {
                engine::Node* child = scene->getChildByTag(tag);
                if (!child) return;
                const StepContext<S> now{*scene, *script, step};
                std::vector<engine::Action*> made;
                for (const Act& act : acts)
                    if (engine::FiniteTimeAction* a = act(now)) made.push_back(a);
                child->runAction(engine::Sequence::create(made));
            });
        }, {}, tag);
        x.members = std::move(acts);
        return x;
    }
    // The sprite `tag` as the call finds it shows `frame`, after `effect`
    // (when given): "<step> swap <tag>".
    static Act swapChild(int tag, const char* frame, const char* effect = nullptr) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return childSwap(&cx.scene, x.n, x.file, engine::format("%d swap %d", cx.step, x.n), x.name ? x.name : "");
        }, {}, tag);
        x.file = frame;
        x.name = effect;
        return x;
    }
    // As swapChild, and the sprite takes `scale` times the dpi scale; with
    // `at`, it is placed there too: "<step> swap <tag>".
    static Act swapChildScaled(int tag, const char* frame, float scale) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return swapWith(cx, x, false);
        }, {}, tag);
        x.file = frame;
        x.a = scale;
        return x;
    }
    static Act swapChildAt(int tag, const char* frame, float scale, engine::Vec2 at) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return swapWith(cx, x, true);
        }, {}, tag);
        x.file = frame;
        x.a = scale;
        x.b = at.x;
        x.c = at.y;
        return x;
    }
    // The scene's text-end mark shows (its own call, made when the step runs).
    static Act textEndMark() { return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
        return cx.scene.createFuncAppearTextsend();
    }); }
    // The music `file` starts as it is, looping (`once`: plays once); it was
    // preloaded before and is not loaded again: "<step> music".
    static Act music(const char* file, bool once = false) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const std::string file = x.file;
            const bool loop = x.n == 0;
            return kit::call(engine::format("%d music", cx.step),
                             [file, loop] { engine::AudioEngine::getInstance()->playBackgroundMusic(file, loop); });
        }, {}, once ? 1 : 0);
        x.file = file;
        return x;
    }
    // The child `tag` goes (with clean-up), when there is one: "<step> remove <tag>".
    static Act remove(int tag) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        S* scene = &cx.scene;
        const int child = x.n;
        return kit::call(engine::format("%d remove %d", cx.step, child), [scene, child] { removeChild(scene, child); });
    }, {}, tag); }
    // The child `tag` as the call finds it fades out in `t` and goes:
    // "<step> fade <tag>".
    static Act fadeAndRemove(int tag, Time t) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        S* scene = &cx.scene;
        const int child = x.n;
        const float d = cx.time(x.time);
        return kit::call(engine::format("%d fade %d", cx.step, child), [scene, child, d] {
            runOnChild(scene, child, seq({kit::fadeOut(d), kit::removeSelf()}));
        });
    }, t, tag); }
    // A fade-in while the colour tints to (r, g, b), at once.
    static Act fadeInTinting(Time t, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const float d = cx.time(x.time);
            return spawn({kit::fadeIn(d), kit::tintTo(d, static_cast<uint8_t>(x.a), static_cast<uint8_t>(x.b),
                                                      static_cast<uint8_t>(x.c))});
        }, t);
        x.a = r;
        x.b = g;
        x.c = b;
        return x;
    }
    // A pulse: `times` times a scale to `up`, then back to `base` (both
    // times the dpi scale), each move `t`.
    static Act pulse(float base, float up, Time t, int times) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const float dpi = cx.scene.dpiScale;
            const float move = cx.time(x.time);
            return kit::repeat(kit::seq({kit::scaleTo(move, dpi * x.b), kit::scaleTo(move, dpi * x.a)}),
                               static_cast<unsigned>(x.n));
        }, t, times);
        x.a = base;
        x.b = up;
        return x;
    }
    // The scene shakes `moves` moves of the screen shake around where it
    // stands when this runs, after `sound` (when given): "<step> shake".
    // With a `backTime`, its way back to the centre takes that.
    static Act sceneShake(int moves, const char* sound = nullptr, float backTime = -1.0f) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            Shake shake = screenShake(x.n);
            if (x.a >= 0.0f) shake.backTime = x.a;
            return shakeCall(&cx.scene, shake, engine::format("%d shake", cx.step), x.file ? x.file : "");
        }, {}, moves);
        x.file = sound;
        x.a = backTime;
        return x;
    }
    // What the acts above make of their members and sprites.
    static std::vector<engine::Action*> madeMembers(const StepContext<S>& cx, const Act& x) {
        std::vector<engine::Action*> made;
        for (const Act& member : x.members)
            if (engine::FiniteTimeAction* a = member(cx)) made.push_back(a);
        return made;
    }
    static engine::FiniteTimeAction* swapWith(const StepContext<S>& cx, const Act& x, bool place) {
        S* scene = &cx.scene;
        const int tag = x.n;
        const std::string frame = x.file;
        const float scale = x.a;
        const engine::Vec2 at(x.b, x.c);
        return kit::call(engine::format("%d swap %d", cx.step, tag), [scene, tag, frame, scale, at, place] {
            auto* sprite = scene->template getChildByTag<engine::Sprite>(tag);
            if (!sprite) return;
            sprite->setSpriteFrame(frame);
            sprite->setScale(scale * scene->dpiScale);
            if (place) sprite->setPosition(at);
        });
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
    // The sequence `acts`, `times` times over.
    static Act repeats(unsigned times, Listed<Act> acts) {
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
    // (bad routes)
    // The sprite that runs the sequence shows `frame`: "<step> swap". Then,
    // as `extras` say, its scale (times the dpi scale, read when the step
    // runs) and its x and y. Nothing once the sprite has left the scene.
    static Act swap(const char* frame, SwapExtras extras = {}) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            SwapExtras e = x.extras;
            if (e.scale >= 0.0f) e.scale *= cx.scene.dpiScale;
            const std::string frame = x.file;
            // The call finds its sprite as the target it runs on.
            auto self = std::make_shared<engine::CallFunc*>(nullptr);
            engine::CallFunc* swap = kit::call(engine::format("%d swap", cx.step), [self, frame, e] {
                auto* sprite = dynamic_cast<engine::Sprite*>((*self)->getTarget());
                if (!attached(sprite)) return;
                sprite->setSpriteFrame(frame);
                if (e.scale >= 0.0f) sprite->setScale(e.scale);
                if (e.setX) sprite->setPositionX(e.x);
                if (e.setY) sprite->setPositionY(e.y);
            });
            *self = swap;
            return swap;
        });
        x.file = frame;
        x.extras = extras;
        return x;
    }
    // To x and y factors, each times the dpi scale.
    static Act scaleXYTo(Time t, float sx, float sy) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return engine::ScaleTo::create(cx.time(x.time), cx.scene.dpiScale * x.a, cx.scene.dpiScale * x.b);
        }, t);
        x.a = sx;
        x.b = sy;
        return x;
    }
    // The child `tag` moves by `offset` from where it stands when the call
    // runs (nothing when it is gone): "<step> move <tag>".
    static Act moveChildBy(int tag, Time t, engine::Vec2 offset) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return moveChild(&cx.scene, x.n, cx.time(x.time), engine::Vec2(x.a, x.b),
                             engine::format("%d move %d", cx.step, x.n));
        }, t, tag);
        x.a = offset.x;
        x.b = offset.y;
        return x;
    }
    // The scene's shake around where the scene stands when the step runs,
    // `tail` following the moves in the same sequence (run it on the scene).
    static Act sceneShake(Shake form, Listed<Act> tail = {}) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const Shake& f = x.shake;
            const engine::Vec2 centre = cx.scene.getPosition();
            std::vector<engine::FiniteTimeAction*> made;
            if (f.lead > 0.0f) made.push_back(delay(f.lead));
            for (int i = 0; i < f.moves && !f.offsets.empty(); ++i) {
                const engine::Vec2& d = f.offsets[static_cast<size_t>(i) % f.offsets.size()];
                made.push_back(kit::moveTo(f.moveTime, engine::Vec2(centre.x + d.x, centre.y + d.y)));
            }
            made.push_back(kit::moveTo(f.backTime, centre));
            for (const Act& part : x.parts) made.push_back(part(cx));
            return seq(made);
        });
        x.shake = std::move(form);
        x.parts = std::move(tail);
        return x;
    }
    // [lap1]
    // (opening, voice, ending)
    // The child `tag` as the call finds it (a label: its letters with it)
    // fades out in `t` and goes: "<step> fade away <tag>".
    static Act fadeAway(int tag, Time t) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return fadeOutCall(&cx.scene, {x.n}, cx.time(x.time), engine::format("%d fade away %d", cx.step, x.n));
    }, t, tag); }
    // The child `tag` as the call finds it tints to (r, g, b) in `t`:
    // "<step> tint <tag>".
    static Act tintChild(int tag, Time t, uint8_t r, uint8_t g, uint8_t b) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const float d = cx.time(x.time);
            const engine::Color3B to(static_cast<uint8_t>(x.a), static_cast<uint8_t>(x.b), static_cast<uint8_t>(x.c));
            return childAction(&cx.scene, x.n, engine::format("%d tint %d", cx.step, x.n),
                               [d, to] { return kit::tintTo(d, to.r, to.g, to.b); });
        }, t, tag);
        x.a = r;
        x.b = g;
        x.c = b;
        return x;
    }
    // A sprite of `frame` at `at`, `scale` times the dpi scale, as child
    // `tag`, shown at once; `effect` plays after (when given):
    // "<step> picture <tag>".
    static Act showPicture(const char* frame, engine::Vec2 at, float scale, int tag, const char* effect = nullptr) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return pictureShow(&cx.scene, x.file, engine::Vec2(x.a, x.b), cx.scene.dpiScale * x.c, x.n,
                               engine::format("%d picture %d", cx.step, x.n), x.name ? x.name : "");
        }, {}, tag);
        x.file = frame;
        x.name = effect;
        x.a = at.x;
        x.b = at.y;
        x.c = scale;
        return x;
    }
    // The ghost flickers (ghostFlash) in `colour` as child `tag`:
    // "<step> ghost".
    static Act ghostFlash(const Ghost& ghost, engine::Color3B colour, int tag) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            S* scene = &cx.scene;
            const Ghost form{x.file, x.name};
            const engine::Color3B tint(static_cast<uint8_t>(x.a), static_cast<uint8_t>(x.b), static_cast<uint8_t>(x.c));
            const int child = x.n;
            return kit::call(engine::format("%d ghost", cx.step), [scene, form, tint, child] {
                kit::ghostFlash(scene, form, scene->dpiScale, tint, child);
            });
        }, {}, tag);
        x.file = ghost.frame;
        x.name = ghost.sound;
        x.a = colour.r;
        x.b = colour.g;
        x.c = colour.b;
        return x;
    }
    // The step's labels, made when the sequence reaches it: "<step> labels".
    static Act labels() { return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
        S* scene = &cx.scene;
        const Script<S>* script = &cx.script;
        const int step = cx.step;
        return kit::call(engine::format("%d labels", step), [scene, script, step] { showStepLabels(*scene, *script, step); });
    }); }
    // (runaway, final drive, bad routes)
    // The effect is preloaded: "<step> preload".
    static Act preload(const char* effect) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const std::string file = x.file;
            return kit::call(engine::format("%d preload", cx.step),
                             [file] { engine::AudioEngine::getInstance()->preloadEffect(file); });
        });
        x.file = effect;
        return x;
    }
    // The music is preloaded: "<step> preload music".
    static Act preloadMusic(const char* file) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const std::string music = x.file;
            return kit::call(engine::format("%d preload music", cx.step),
                             [music] { engine::AudioEngine::getInstance()->preloadBackgroundMusic(music); });
        });
        x.file = file;
        return x;
    }
    // The child `tag` as the call finds it scales to `scale` times the dpi
    // scale in `t`: "<step> scale <tag>".
    static Act scaleChild(int tag, Time t, float scale) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            S* scene = &cx.scene;
            const float d = cx.time(x.time);
            const float k = x.a;
            return childAction(scene, x.n, engine::format("%d scale %d", cx.step, x.n),
                               [scene, d, k] { return kit::scaleTo(d, k * scene->dpiScale); });
        }, t, tag);
        x.a = scale;
        return x;
    }
    // After `effect` (when given), the child `tag` as the call finds it
    // shakes `moves` moves of the screen shake with `backTime` back, around
    // where it stands then: "<step> shake <tag>".
    static Act shakeChild(int tag, int moves, float backTime, const char* effect = nullptr) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            Shake shake = screenShake(static_cast<int>(x.a));
            shake.backTime = x.b;
            return shakeChildCall(&cx.scene, x.n, shake, engine::format("%d shake %d", cx.step, x.n),
                                  x.file ? x.file : "");
        }, {}, tag);
        x.a = static_cast<float>(moves);
        x.b = backTime;
        x.file = effect;
        return x;
    }
    // Moves to `to` while it fades in and tints back to white (a picture
    // sliding in out of black).
    static Act backFromBlackTo(Time t, engine::Vec2 to) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            const float d = cx.time(x.time);
            return spawn({kit::moveTo(d, engine::Vec2(x.a, x.b)), kit::fadeIn(d), kit::tintTo(d, 255, 255, 255)});
        }, t);
        x.a = to.x;
        x.b = to.y;
        return x;
    }
    // [lap2]
    // (main route, taps)
    // A fade-out while the colour tints to black, at once (kit::darken).
    static Act darken(Time t) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        return kit::darken(cx.time(x.time));
    }, t); }
    // (bad routes, final)
    // The child `tag` stops what it was doing: "<step> stop <tag>".
    static Act stop(int tag) { return with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
        S* scene = &cx.scene;
        const int tag = x.n;
        return kit::call(engine::format("%d stop %d", cx.step, tag), [scene, tag] {
            if (engine::Node* child = scene->getChildByTag(tag)) child->stopAllActions();
        });
    }, {}, tag); }
    // The sheet ("folder/name") goes: "<step> unload".
    static Act unload(const char* sheet) {
        Act x = with([](const StepContext<S>& cx, const Act& x) -> engine::FiniteTimeAction* {
            return sheetUnload(x.file, engine::format("%d unload", cx.step));
        });
        x.file = sheet;
        return x;
    }
    // The music pauses, resumes: "<step> music".
    static Act pauseMusic() { return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
        return kit::call(engine::format("%d music", cx.step),
                         [] { engine::AudioEngine::getInstance()->pauseBackgroundMusic(); });
    }); }
    static Act resumeMusic() { return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
        return kit::call(engine::format("%d music", cx.step),
                         [] { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); });
    }); }
    // The scene jolts (kit::jolt) around where it stands when this runs:
    // "<step> jolt".
    static Act jolt() { return with([](const StepContext<S>& cx, const Act&) -> engine::FiniteTimeAction* {
        S* scene = &cx.scene;
        return kit::call(engine::format("%d jolt", cx.step), [scene] { shakeNow(scene, kit::jolt()); });
    }); }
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

    // The cues, shared by the copies of a row: a lap's tables copy their
    // rows as they are built, and a label's end call copies its row, so a
    // copy shares them and a row given another cue takes its own first.
    class Cues {
    public:
        const Cue* begin() const { return _list ? _list->data() : nullptr; }
        const Cue* end() const { return _list ? _list->data() + _list->size() : nullptr; }
        bool empty() const { return !_list || _list->empty(); }
        void push_back(Cue&& cue) {
            if (!_list) _list = std::make_shared<std::vector<Cue>>();
            else if (_list.use_count() > 1) _list = std::make_shared<std::vector<Cue>>(*_list);
            _list->push_back(std::move(cue));
        }

    private:
        std::shared_ptr<std::vector<Cue>> _list;
    };

    int step = 0;
    // The step makes its labels itself (labels()) or has none.
    bool ownLabels = false;
    // A case of a wait step, run every frame: no save, no step change.
    bool everyFrame = false;
    // Runs first, before a branch step tests the answer.
    void (*early)(S&) = nullptr;
    Cues cues;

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
    Work& after(Time t, Listed<Act<S>> acts) {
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
    Work& onScene(Listed<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.runAction(sequenceOf(cx, c.acts)); },
                   [&](Cue& c) { c.acts = std::move(acts); });
    }
    // The sequence `acts` on the child `tag`, when there is one.
    Work& on(int tag, Listed<Act<S>> acts) {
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
    // A colour layer of the window (it stays on the window while the scene
    // shakes) as child `tag` (made here, whatever other child has the tag),
    // running `acts` (when given).
    Work& layer(int tag, engine::Color4B colour, Listed<Act<S>> acts = {}) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            engine::LayerColor* layer = fullWindowLayer(&cx.scene, c.colour, c.n);
            if (!c.acts.empty()) layer->runAction(sequenceOf(cx, c.acts));
        }, [&](Cue& c) {
            c.n = tag;
            c.colour = colour;
            c.acts = std::move(acts);
        });
    }
    // The same, unless a child has the tag (a start at a checkpoint).
    Work& layerUnlessThere(int tag, engine::Color4B colour) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (!cx.scene.getChildByTag(c.n)) fullWindowLayer(&cx.scene, c.colour, c.n);
        }, [&](Cue& c) {
            c.n = tag;
            c.colour = colour;
        });
    }
    // A picture: its sheet loaded (when named), its frame as child p.tag,
    // fading in (when p.fade), in `look` (its colour and opacity, set when
    // not white and opaque), then the sequence `acts` on it (when given).
    // It may instead first be hidden (showsHidden), or take a named look:
    // transparent (showsClear), black (showsBlack) or both (showsDark).
    Work& shows(const Picture& p, Listed<Act<S>> acts = {}, engine::Color4B look = engine::Color4B(255, 255, 255, 255)) {
        return picture(p, look, false, std::move(acts));
    }
    Work& showsHidden(const Picture& p, Listed<Act<S>> acts = {}) {
        return picture(p, engine::Color4B(255, 255, 255, 255), true, std::move(acts));
    }
    Work& showsClear(const Picture& p, Listed<Act<S>> acts) {
        return shows(p, std::move(acts), engine::Color4B(255, 255, 255, 0));
    }
    Work& showsBlack(const Picture& p, Listed<Act<S>> acts) {
        return shows(p, std::move(acts), engine::Color4B(0, 0, 0, 255));
    }
    Work& showsDark(const Picture& p, Listed<Act<S>> acts) { return shows(p, std::move(acts), engine::Color4B(0, 0, 0, 0)); }
    // The picture as shows(p) makes it, unless a child has its tag already
    // (a start at a checkpoint finds it missing).
    Work& showsUnlessThere(const Picture& p) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (!cx.scene.getChildByTag(c.picture.tag)) madePicture(cx, c.picture);
        }, [&](Cue& c) { c.picture = p; });
    }
    // Each label with one of these tags runs the sequence `acts` on its own
    // opacity: a readied label is transparent itself, so it is made opaque
    // and passes its opacity on to its letters first.
    Work& onLabels(std::initializer_list<int> tags, Listed<Act<S>> acts) {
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
    // The child `tag`, when there is one, takes z order `z` among its
    // siblings (a label above a cover).
    Work& setsZ(int tag, int z) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) cx.scene.reorderChild(child, c.tags[0]);
        }, [&](Cue& c) {
            c.n = tag;
            c.tags = {z};
        });
    }
    // The scene shakes around where it stands now (screenShake(moves)), or
    // jolts (kit::jolt); then the acts of `tail` follow on the scene.
    Work& shakes(int moves, Listed<Act<S>> tail = {}) { return shake(moves, std::move(tail)); }
    Work& jolts(Listed<Act<S>> tail = {}) { return shake(-1, std::move(tail)); }
    // `file` starts looping unless music plays already (a start at a
    // checkpoint comes in silence).
    Work& playsIfSilent(const char* file) {
        return add([](const StepContext<S>&, const Cue& c) {
            if (!engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()) playSound(c.files[0], Sound::MusicLoop);
        }, [&](Cue& c) { c.files = {file}; });
    }
    // Fast-forward is forbidden from here on (the skip mark NG, in its
    // place among the cues).
    Work& forbidsSkip() {
        return add([](const StepContext<S>& cx, const Cue&) { cx.scene.SkipNG(); }, [](Cue&) {});
    }
    // The step's timer (stepTimer) starts again from 0.
    Work& restartsTimer() {
        return add([](const StepContext<S>& cx, const Cue&) { cx.scene.stepTimer = 0.0f; }, [](Cue&) {});
    }
    // The child `tag`, when there is one, takes `colour`, or `opacity`, now.
    Work& setsColour(int tag, engine::Color3B colour) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n))
                child->setColor(engine::Color3B(c.colour.r, c.colour.g, c.colour.b));
        }, [&](Cue& c) {
            c.n = tag;
            c.colour = engine::Color4B(colour.r, colour.g, colour.b, 255);
        });
    }
    Work& setsOpacity(int tag, uint8_t opacity) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) child->setOpacity(c.colour.a);
        }, [&](Cue& c) {
            c.n = tag;
            c.colour.a = opacity;
        });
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
    Work& picture(const Picture& p, engine::Color4B look, bool hidden, Listed<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            engine::Sprite* sprite = madePicture(cx, c.picture);
            if (c.n == 1) sprite->setVisible(false);
            if (c.colour.r != 255 || c.colour.g != 255 || c.colour.b != 255)
                sprite->setColor(engine::Color3B(c.colour.r, c.colour.g, c.colour.b));
            if (c.colour.a != 255) sprite->setOpacity(c.colour.a);
            if (!c.acts.empty()) sprite->runAction(sequenceOf(cx, c.acts));
        }, [&](Cue& c) {
            c.picture = p;
            c.colour = look;
            c.n = hidden ? 1 : 0;
            c.acts = std::move(acts);
        });
    }
    Work& shake(int moves, Listed<Act<S>> tail) {
        return add([](const StepContext<S>& cx, const Cue& c) {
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
            c.acts = std::move(tail);
        });
    }

    // ---- further cues ------------------------------------------------------------
    // [lap0]
    // (main route)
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
    // The road runs at `speed` times its pace.
    Work& drivesAt(float speed) {
        return add([](const StepContext<S>& cx, const Cue& c) { setCarSpeed(&cx.scene, c.time.seconds); },
                   [&](Cue& c) { c.time = Time(speed); });
    }
    // The row is a case of a wait step: it runs every frame the scene waits
    // there, with no save and no step change.
    Work& eachFrame() {
        everyFrame = true;
        return *this;
    }
    // (bad routes)
    // The sequence `acts` on the child `tag`; without the child (logged),
    // `t` later (what `acts` would have taken) the sequence `otherwise` on
    // the scene, so that what ends the step's sequence still comes.
    Work& onOr(int tag, Listed<Act<S>> acts, Time t, Listed<Act<S>> otherwise) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            // The acts, then the others: the first tags[0] are the child's.
            const auto split = c.acts.begin() + c.tags[0];
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) {
                child->runAction(sequenceOf(cx, std::vector<Act<S>>(c.acts.begin(), split)));
                return;
            }
            engine::log("%d: no child with tag %d", cx.step, c.n);
            std::vector<Act<S>> later{Act<S>::wait(c.time)};
            later.insert(later.end(), split, c.acts.end());
            cx.scene.runAction(sequenceOf(cx, later));
        }, [&](Cue& c) {
            c.n = tag;
            c.tags = {static_cast<int>(acts.size())};
            c.acts = std::move(acts);
            c.acts.insert(c.acts.end(), otherwise.begin(), otherwise.end());
            c.time = t;
        });
    }
    // The child `tag` moves by `offset` in `t` from where it stands now
    // (nothing when it is gone).
    Work& movesBy(int tag, Time t, engine::Vec2 offset) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) {
                const engine::Vec2 at = child->getPosition();
                const engine::Vec2& by = c.picture.at;
                child->runAction(kit::moveTo(cx.time(c.time), engine::Vec2(at.x + by.x, at.y + by.y)));
            }
        }, [&](Cue& c) {
            c.n = tag;
            c.time = t;
            c.picture.at = offset;  // the cue keeps its one point in the picture's place
        });
    }
    // The sprite `tag` shows `frame` now (nothing when it is gone).
    Work& swaps(int tag, const char* frame) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(cx.scene.getChildByTag(c.n)))
                sprite->setSpriteFrame(c.files[0]);
        }, [&](Cue& c) {
            c.n = tag;
            c.files = {frame};
        });
    }
    // The scene shakes around where it stands now, then `tail` (one
    // sequence, Act::sceneShake).
    Work& shakes(Shake form, Listed<Act<S>> tail = {}) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.runAction(c.acts[0](cx)); },
                   [&](Cue& c) { c.acts = {Act<S>::sceneShake(std::move(form), std::move(tail))}; });
    }
    // [lap1]
    // (opening, voice, ending)
    // The child `tag` is hidden (it stays), when there is one.
    Work& hides(int tag) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) child->setVisible(false);
        }, [&](Cue& c) { c.n = tag; });
    }
    // The ghost flickers (ghostFlash) in `colour` as child `tag`; label
    // `chainTag` begins after it ("<step> chain <tag>"), when one is given.
    Work& flashesGhost(const Ghost& ghost, engine::Color3B colour, int tag, int chainTag = -1) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            engine::CallFunc* then =
                c.tags.empty() ? nullptr
                               : labelChain(&cx.scene, c.tags[0], engine::format("%d chain %d", cx.step, c.tags[0]));
            kit::ghostFlash(&cx.scene, Ghost{c.files[0], c.files[1]}, cx.scene.dpiScale,
                            engine::Color3B(c.colour.r, c.colour.g, c.colour.b), c.n, then);
        }, [&](Cue& c) {
            c.files = {ghost.frame, ghost.sound};
            c.colour = engine::Color4B(colour.r, colour.g, colour.b, 255);
            c.n = tag;
            if (chainTag >= 0) c.tags = {chainTag};
        });
    }
    // (runaway, final drive, bad routes)
    // The child `tag` takes `scale` times the dpi scale now, when there is one.
    Work& rescales(int tag, float scale) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) child->setScale(cx.scene.dpiScale * c.picture.scale);
        }, [&](Cue& c) {
            c.n = tag;
            c.picture.scale = scale;
        });
    }
    // [lap2]
    // (main route, taps)
    // A black window layer as child `tag`, transparent, fading to `opacity`
    // in `t` (kit::coverLayer).
    Work& covers(int tag, Time t, uint8_t opacity = 255) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            coverLayer(&cx.scene, c.n, cx.time(c.time), static_cast<uint8_t>(c.tags[0]));
        }, [&](Cue& c) {
            c.n = tag;
            c.time = t;
            c.tags = {opacity};
        });
    }
    // The route from here ends in `ending` (endingId).
    Work& endsAs(int ending) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.endingId = c.n; }, [&](Cue& c) { c.n = ending; });
    }
    // (bad routes, final)
    // The child `tag`, when there is one, is flattened to `scaleY` in height.
    Work& flattens(int tag, float scaleY) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) child->setScaleY(c.time.seconds);
        }, [&](Cue& c) {
            c.n = tag;
            c.time = Time(scaleY);
        });
    }
    // The child `tag`, when there is one, stops what it was doing.
    Work& stops(int tag) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n)) child->stopAllActions();
        }, [&](Cue& c) { c.n = tag; });
    }
    // The base's auto-wait: `t`, then the scene goes on to `next`.
    Work& autoWaits(Time t, int next) {
        return add([](const StepContext<S>& cx, const Cue& c) { cx.scene.autoWaitStep(cx.time(c.time), c.n); },
                   [&](Cue& c) {
                       c.time = t;
                       c.n = next;
                   });
    }
    // This row as a call that runs its cues (a copy of the row, sharing
    // them) when it runs: the closure that ends a label, "<step> <name>".
    // The script outlives it.
    engine::CallFunc* asCall(S& scene, const Script<S>& script, const char* name) const {
        S* s = &scene;
        const Script<S>* sc = &script;
        return kit::call(engine::format("%d %s", step, name), [s, sc, row = *this] { row.perform(*s, *sc); });
    }
    // [lap3]
    // The step's labels, each begun after `seconds`.
    Work& labelsBegunAfter(float seconds) {
        ownLabels = true;
        return add([](const StepContext<S>& cx, const Cue& c) {
            for (RPGLabel* label : showStepLabels(cx.scene, cx.script, cx.step)) label->Begin(cx.time(c.time));
        }, [&](Cue& c) { c.time = seconds; });
    }
    // The child `tag` runs the sequence `acts` for ever.
    Work& loops(int tag, Listed<Act<S>> acts) {
        return add([](const StepContext<S>& cx, const Cue& c) {
            if (engine::Node* child = cx.scene.getChildByTag(c.n))
                child->runAction(engine::RepeatForever::create(sequenceOf(cx, c.acts)));
        }, [&](Cue& c) {
            c.n = tag;
            c.acts = std::move(acts);
        });
    }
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
    // The phone vibrates for `seconds`.
    Work& vibrates(float seconds) {
        return add([](const StepContext<S>&, const Cue& c) { engine::Device::vibrate(c.time.seconds); },
                   [&](Cue& c) { c.time = Time(seconds); });
    }
    // The scene runs the sequence `acts` for ever, as its action `actionTag`.
    Work& loopsOnScene(int actionTag, Listed<Act<S>> acts) {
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
