/*
 * Turns script data into engine actions and story labels. The short factories only make an action;
 * it starts when runOn, runOnChild, runProgram or a shake hands it to a node, or when it is part
 * of a sequence that does. Closures look up labels and positions when they run, not when they are
 * made. Those that take a scene, node or step field keep a plain pointer, so that object must
 * outlive them, while pictureSwap and sceneChange retain what they need. showLabels joins these
 * parts to show one step's text.
 */
#include "scene/Event/ScriptKit.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnimationPlayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/SceneSupport.h"

namespace kit {

namespace {

// Dropping nulls lets a caller write an optional action inline; the order of the rest is kept.
std::vector<engine::Action*> present(std::initializer_list<Action*> actions) {
    std::vector<engine::Action*> out;
    for (Action* a : actions)
        if (a) out.push_back(a);
    return out;
}

std::string sheetBase(const std::string& folderName) { return "Image/" + folderName; }

}  // namespace

// ---- Actions ----------------------------------------------------------------

engine::Sequence* seq(std::initializer_list<Action*> actions) { return engine::Sequence::create(present(actions)); }

// The same filter for lists put together at run time, as shakeSequence and program do.
engine::Sequence* seq(const std::vector<Action*>& actions) {
    std::vector<engine::Action*> out;
    for (Action* a : actions)
        if (a) out.push_back(a);
    return engine::Sequence::create(out);
}

engine::Spawn* spawn(std::initializer_list<Action*> actions) { return engine::Spawn::create(present(actions)); }
engine::DelayTime* delay(float seconds) { return engine::DelayTime::create(seconds); }
engine::CallFunc* call(const std::string& name, std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn), name);
}
engine::RepeatForever* forever(engine::ActionInterval* action) { return engine::RepeatForever::create(action); }
engine::Repeat* repeat(Action* action, unsigned times) { return engine::Repeat::create(action, times); }
engine::EaseOut* easeOut(engine::ActionInterval* action, float rate) { return engine::EaseOut::create(action, rate); }
engine::BezierTo* bezier(float seconds, const engine::Vec2& control1, const engine::Vec2& control2,
                         const engine::Vec2& end) {
    return engine::BezierTo::create(seconds, engine::BezierConfig{control1, control2, end});
}
engine::MoveTo* moveTo(float seconds, const engine::Vec2& to) { return engine::MoveTo::create(seconds, to); }
engine::ScaleTo* scaleTo(float seconds, float scale) { return engine::ScaleTo::create(seconds, scale); }
engine::FadeTo* fadeTo(float seconds, uint8_t opacity) { return engine::FadeTo::create(seconds, opacity); }
engine::FadeIn* fadeIn(float seconds) { return engine::FadeIn::create(seconds); }
engine::FadeOut* fadeOut(float seconds) { return engine::FadeOut::create(seconds); }
engine::TintTo* tintTo(float seconds, uint8_t r, uint8_t g, uint8_t b) { return engine::TintTo::create(seconds, r, g, b); }
engine::RemoveSelf* removeSelf() { return engine::RemoveSelf::create(true); }
engine::Show* show() { return engine::Show::create(); }
engine::Hide* hide() { return engine::Hide::create(); }

// A null on either side means nothing happens, which runOnChild relies on for a missing child.
void runOn(engine::Node* node, engine::Action* action) {
    if (node && action) node->runAction(action);
}

bool runOnChild(engine::Node* parent, int tag, engine::Action* action) {
    engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr;
    runOn(child, action);
    // Tells whether the child was found, even if the action was null and nothing was started.
    return child != nullptr;
}

void removeChild(engine::Node* parent, int tag) {
    if (parent) parent->removeChildByTag(tag, true);
}

void removeChildren(engine::Node* parent, std::initializer_list<int> tags) {
    for (int tag : tags) removeChild(parent, tag);
}

void detachChild(engine::Node* parent, int tag) {
    // Looks the child up first, so a missing tag leads to no removal call at all.
    if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->removeFromParent(true);
}

// ---- Closures -----------------------------------------------------------------

engine::CallFunc* labelChain(engine::Node* scene, int tag, const std::string& name) {
    // The label is looked up when the call runs, so the chain can be made before the label is in
    // the scene, and a label removed meanwhile is skipped.
    return call(name, [scene, tag] {
        if (auto* label = scene->getChildByTag<RPGLabel>(tag)) label->Begin();
    });
}

engine::CallFunc* stepSetter(int32_t& step, int value, const std::string& name) {
    // The address is kept and written later, so `step` must be a field that outlives the action,
    // never a local variable.
    int32_t* field = &step;
    return call(name, [field, value] { *field = value; });
}

void endMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(false); }

void playSound(const std::string& file, Sound mode, bool endMusicFirst) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // An effect can play over running music, so the music ends only when the caller asks for it.
    if (endMusicFirst) endMusic();
    if (mode == Sound::Effect) {
        audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    } else {
        audio->preloadBackgroundMusic(file);
        // MusicLoop repeats; the other music mode plays through once.
        audio->playBackgroundMusic(file, mode == Sound::MusicLoop);
    }
}

engine::CallFunc* soundCue(const std::string& file, Sound mode, const std::string& name, bool endMusicFirst) {
    return call(name, [file, mode, endMusicFirst] { playSound(file, mode, endMusicFirst); });
}

void setCarSpeed(engine::Node* scene, float speed) {
    // The road is the player with tag 0; without a scene or such a child the speed is left alone.
    if (auto* road = scene ? scene->getChildByTag<ss::Player>(0) : nullptr) road->setStep(speed);
}

engine::CallFunc* carSpeed(engine::Node* scene, float speed, const std::string& name, int labelTag) {
    return call(name, [scene, speed, labelTag] {
        setCarSpeed(scene, speed);
        // A negative tag means that no label starts along with the speed change.
        if (labelTag >= 0)
            if (auto* label = scene->getChildByTag<RPGLabel>(labelTag)) label->Begin();
    });
}

engine::CallFunc* pictureSwap(engine::Sprite* sprite, const std::string& frame, const std::string& name,
                              const std::string& effect, SwapExtras extras) {
    // Keeps the sprite's memory valid until the call runs, even if the scene has dropped the
    // sprite by then.
    Retained<engine::Sprite> held(sprite);
    return call(name, [held, frame, effect, extras] {
        if (!effect.empty()) playSound(effect, Sound::Effect);
        // The effect above is heard even when the picture has gone; only the changes to the sprite
        // are skipped.
        if (!attached(held.get())) return;
        held->setSpriteFrame(frame);
        // A negative scale means keep the present one. The x position needs its own flag, because
        // any number could be a real position.
        if (extras.scale >= 0.0f) held->setScale(extras.scale);
        if (extras.setX) held->setPositionX(extras.x);
    });
}

engine::CallFunc* sceneChange(int lap, int step, const std::string& name) {
    engine::CallFunc* enter = eventscene::enterLapCall(lap, step);
    // The inner call is made now but given to no node, so it must be retained here to live until
    // the outer call executes it.
    Retained<engine::CallFunc> held(enter);
    return call(name, [held] { held->execute(); });
}

// ---- Shakes ------------------------------------------------------------------------

Shake screenShake(int moves) { return Shake{{engine::Vec2(8, 10), engine::Vec2(-6, -8)}, moves, 0.05f, 0.1f}; }

// Uses the offsets of screenShake with slower moves: two of 0.1 s and 0.1 s back, 0.3 s in all.
Shake jolt() { return Shake{{engine::Vec2(8, 10), engine::Vec2(-6, -8)}, 2, 0.1f, 0.1f}; }

// Targets are absolute points around the centre, so the shake cannot drift. With centre (160,
// 240), the offsets (8, 10) and (-6, -8) and three moves, the node goes to (168, 250), (154, 232),
// (168, 250) and then back. With no moves or no offsets only the way back remains, followed by the
// tail.
engine::Sequence* shakeSequence(const engine::Vec2& centre, const Shake& shake, std::initializer_list<Action*> tail) {
    std::vector<Action*> steps;
    for (int i = 0; i < shake.moves && !shake.offsets.empty(); ++i) {
        const engine::Vec2& d = shake.offsets[static_cast<size_t>(i) % shake.offsets.size()];
        steps.push_back(moveTo(shake.moveTime, engine::Vec2(centre.x + d.x, centre.y + d.y)));
    }
    steps.push_back(moveTo(shake.backTime, centre));
    for (Action* a : tail)
        if (a) steps.push_back(a);
    return seq(steps);
}

void shakeNow(engine::Node* node, const Shake& shake, std::initializer_list<Action*> tail) {
    if (!node) return;
    // The present position becomes the point of return, so the node should be at rest when this is
    // called.
    node->runAction(shakeSequence(node->getPosition(), shake, tail));
}

engine::CallFunc* shakeCall(engine::Node* node, Shake shake, const std::string& name, const std::string& sound,
                            Sound mode, std::function<std::vector<Action*>()> tail) {
    return call(name, [node, shake, sound, mode, tail] {
        if (!sound.empty()) playSound(sound, mode);
        // Read when the call runs, so a node that has moved since the script was built shakes
        // around its new place.
        engine::Sequence* moves = shakeSequence(node->getPosition(), shake);
        if (tail) {
            std::vector<Action*> all{moves};
            // The tail is a function so that each run gets its own new actions; nulls among them
            // are dropped by seq.
            for (Action* a : tail()) all.push_back(a);
            node->runAction(seq(all));
        } else {
            node->runAction(moves);
        }
    });
}

// ---- Programs ------------------------------------------------------------------------

engine::Sequence* program(const std::vector<Cue>& cues) {
    std::vector<Action*> steps;
    for (const Cue& cue : cues) {
        // A delay counts from the end of the cue before it, so delays add up: with instant
        // actions, cues of 0.5, 0 and 1.0 s fire at 0.5, 0.5 and 1.5 s. A cue without an action is
        // a plain pause.
        if (cue.delay > 0.0f) steps.push_back(delay(cue.delay));
        if (cue.action) steps.push_back(cue.action);
    }
    // An empty program still becomes a valid sequence, one that ends at once.
    if (steps.empty()) steps.push_back(delay(0.0f));
    return seq(steps);
}

void runProgram(engine::Node* node, const std::vector<Cue>& cues) { runOn(node, program(cues)); }

// ---- Layers and pictures --------------------------------------------------------

engine::LayerColor* fullWindowLayer(engine::Node* scene, const engine::Color4B& colour, int tag) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* layer = engine::LayerColor::create(colour, win.width, win.height);
    // Cancels the scene's own vertical offset: in a scene at y = 44 the layer sits at -44 and so
    // starts at the window's edge.
    layer->setPositionY(-scene->getPositionY());
    scene->addChild(layer, tag, tag);
    return layer;
}

void loadChapterSheet(const std::string& folderName) {
    const std::string base = sheetBase(folderName);
    scenesupport::loadSheet(base + "@2x.plist", base + "@2x.png");
}

void unloadChapterSheet(const std::string& folderName) {
    const std::string base = sheetBase(folderName);
    scenesupport::unloadSheet(base + "@2x.plist", base + "@2x.png");
}

engine::Sprite* addPicture(engine::Node* scene, const std::string& frame, const engine::Vec2& at, float scale, int tag) {
    // Clears the tag first, so a later lookup by it finds the new picture and not the old one.
    scene->removeChildByTag(tag, true);
    return scenesupport::addFrameSprite(scene, frame, at, scale, tag);
}

// ---- Story labels ----------------------------------------------------------------------

void TextTable::add(const std::vector<TextRow>& rows) { rows_.insert(rows_.end(), rows.begin(), rows.end()); }

const char* TextTable::find(int step, int tag) const {
    // Rows are searched in the order they were added, so the first of two rows with the same step
    // and tag wins.
    for (const TextRow& row : rows_)
        if (row.step == step && row.tag == tag) return row.text;
    return nullptr;
}

// Counts breaks plus one: empty text is 1 line, and "a\n" is 2.
int lineCount(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Works in three passes: make the labels, connect their ends, then start them. Starting comes last
// so that no label runs before its end function is in place.
std::vector<RPGLabel*> showLabels(engine::Node* scene, const LabelHost& host, const std::vector<const LabelRow*>& rows,
                                  const TextTable& texts, bool delayedStart) {
    std::vector<RPGLabel*> made;
    std::vector<const LabelRow*> used;
    for (const LabelRow* row : rows) {
        const char* text = texts.find(row->step, row->tag);
        if (!text) {
            engine::log("no text for label %d of step %d", row->tag, row->step);
            continue;
        }
        RPGLabel* label = host.create(row->kind, row->tag, text, kFontSize);
        label->setPosition(row->position());
        const Reveal& r = row->reveal;
        label->Ready(r.interval, r.fade, r.newline, r.space, r.endWait, r.playRate);
        made.push_back(label);
        // Grows in step with `made`, so one index fits both even when rows without text are left
        // out.
        used.push_back(row);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        const LabelRow& row = *used[i];
        switch (row.end) {
        case End::Mark:
            made[i]->SetEndFunc(host.mark());
            break;
        case End::Next:
            // Links to the next label that was really made: if the second of three rows has no
            // text, the first starts the third. The last one has nothing to start and gets no end
            // function.
            if (i + 1 < made.size())
                made[i]->SetEndFunc(labelChain(scene, used[i + 1]->tag,
                                               engine::format("%d chain %d", row.step, used[i + 1]->tag)));
            break;
        case End::Closure:
            if (host.closure)
                if (engine::CallFunc* end = host.closure(row)) made[i]->SetEndFunc(end);
            break;
        }
    }
    bool waited = false;
    for (size_t i = 0; i < made.size(); ++i) {
        Begin begin = used[i]->begin;
        // Only the first immediate label is turned into a delayed one, and not even that if a
        // delayed label came before it.
        if (begin == Begin::Now && delayedStart && !waited) begin = Begin::Delayed;
        if (begin == Begin::Now) {
            made[i]->Begin();
        } else if (begin == Begin::Delayed) {
            const float wait = host.firstTextDelay ? *host.firstTextDelay : 0.0f;
            made[i]->Begin(wait);
            // The wait is used up by the first delayed label: with 1.5 s set, that one waits 1.5 s
            // and a later one gets 0.
            if (host.firstTextDelay) *host.firstTextDelay = 0.0f;
            waited = true;
        }
    }
    return made;
}

}  // namespace kit
