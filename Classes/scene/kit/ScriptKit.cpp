/*
 * Builds the timed actions, named calls, colour layers, pictures and text labels that a scripted
 * scene is put together from. Helpers that return an action start nothing by themselves: the
 * caller puts the action into a sequence or hands it to a node. Work that depends on the scene's
 * state at that moment goes inside a named call, which looks up children, positions and the play
 * rate when it runs. Data goes from rows, cues and shake forms through lists of steps into seq,
 * which drops null steps. A picture's sheet must be loaded before the picture is added, and the
 * picture goes before its sheet is unloaded.
 */
#include "scene/kit/ScriptKit.h"

#include <algorithm>
#include <cmath>

#include "Animation/AnimationPlayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "scene/SceneSupport.h"

namespace kit {

namespace {

// Copies the non-null actions into a vector of the base action type, which the create functions of
// Sequence and Spawn take. Because nulls are dropped here, a caller can pass an optional step such
// as `then` without testing it first.
std::vector<engine::Action*> present(std::initializer_list<Action*> actions) {
    std::vector<engine::Action*> out;
    for (Action* a : actions)
        if (a) out.push_back(a);
    return out;
}

// Loading and unloading both build their names from this one base, so they address the same pair
// of files: "a/b" gives "Image/a/b", to which each adds the @2x endings.
std::string sheetBase(const std::string& folderName) { return "Image/" + folderName; }

}  // namespace

// ---- Actions ----------------------------------------------------------------

engine::Sequence* seq(std::initializer_list<Action*> actions) { return engine::Sequence::create(present(actions)); }

// The same filter as present(), for step lists built at run time. Shakes, programs and flashes end
// up here, so a null that a tail factory returns is dropped as well.
engine::Sequence* seq(const std::vector<Action*>& actions) {
    std::vector<engine::Action*> out;
    for (Action* a : actions)
        if (a) out.push_back(a);
    return engine::Sequence::create(out);
}

engine::Spawn* spawn(std::initializer_list<Action*> actions) { return engine::Spawn::create(present(actions)); }
engine::DelayTime* delay(float seconds) { return engine::DelayTime::create(seconds); }
// The name comes first here but last in CallFunc::create. What `fn` captures must stay valid until
// the action runs, which may be many frames later.
engine::CallFunc* call(const std::string& name, std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn), name);
}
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
// Removal here includes clean-up, so it belongs at the end of a sequence, after any call that
// still has to run on the same node.
engine::RemoveSelf* removeSelf() { return engine::RemoveSelf::create(true); }
engine::Show* show() { return engine::Show::create(); }
engine::Hide* hide() { return engine::Hide::create(); }

void runOn(engine::Node* node, engine::Action* action) {
    if (node && action) node->runAction(action);
}

// The result tells whether the child was found, so a caller can choose another course when the
// node is already gone.
bool runOnChild(engine::Node* parent, int tag, engine::Action* action) {
    engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr;
    runOn(child, action);
    return child != nullptr;
}

void removeChild(engine::Node* parent, int tag) {
    if (parent) parent->removeChildByTag(tag, true);
}

void removeChildren(engine::Node* parent, std::initializer_list<int> tags) {
    for (int tag : tags) removeChild(parent, tag);
}

void detachChild(engine::Node* parent, int tag) {
    if (engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr) child->removeFromParent(true);
}

// ---- Closures -----------------------------------------------------------------

engine::CallFunc* labelChain(engine::Node* scene, int tag, const std::string& name) {
    // The closure keeps the tag, not the label, so a label removed before this moment is simply
    // not found. The scene itself is used without a test and must be alive when the call runs.
    return call(name, [scene, tag] {
        if (auto* label = scene->getChildByTag<RPGLabel>(tag)) label->Begin();
    });
}

engine::CallFunc* stepSetter(int32_t& step, int value, const std::string& name) {
    // The address is captured because the reference parameter ends with this function, and
    // capturing `step` by value would write to a copy. The field must outlive the call, as a
    // member of the scene running it does.
    int32_t* field = &step;
    return call(name, [field, value] { *field = value; });
}

void endMusic() { engine::AudioEngine::getInstance()->stopBackgroundMusic(false); }

// The music is ended before the mode is looked at, so `endMusicFirst` works for an effect too: the
// effect then plays with no music under it.
void playSound(const std::string& file, Sound mode, bool endMusicFirst) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (endMusicFirst) endMusic();
    if (mode == Sound::Effect) {
        audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
    } else {
        audio->preloadBackgroundMusic(file);
        audio->playBackgroundMusic(file, mode == Sound::MusicLoop);
    }
}

engine::CallFunc* soundCue(const std::string& file, Sound mode, const std::string& name, bool endMusicFirst) {
    return call(name, [file, mode, endMusicFirst] { playSound(file, mode, endMusicFirst); });
}

void setCarSpeed(engine::Node* scene, float speed) {
    // A null scene and a child 0 that is not an animation player both end in a null `road`, and
    // the speed is left as it is.
    if (auto* road = scene ? scene->getChildByTag<ss::Player>(0) : nullptr) road->setStep(speed);
}

engine::CallFunc* carSpeed(engine::Node* scene, float speed, const std::string& name, int labelTag) {
    return call(name, [scene, speed, labelTag] {
        setCarSpeed(scene, speed);
        // The label begins whether or not a road was found, so the text goes on in a scene without
        // one. A negative tag means that no label is wanted.
        if (labelTag >= 0)
            if (auto* label = scene->getChildByTag<RPGLabel>(labelTag)) label->Begin();
    });
}

engine::CallFunc* pictureSwap(engine::Sprite* sprite, const std::string& frame, const std::string& name,
                              const std::string& effect, SwapExtras extras) {
    // The closure copies this holder and so keeps its own reference for as long as it exists. The
    // plain pointer could dangle if the sprite were removed while the call waits in a sequence.
    Retained<engine::Sprite> held(sprite);
    return call(name, [held, frame, effect, extras] {
        // The sound comes before the attached test, so it is heard at its moment even when the
        // sprite has already left the scene.
        if (!effect.empty()) playSound(effect, Sound::Effect);
        if (!attached(held.get())) return;
        held->setSpriteFrame(frame);
        // A negative scale means "keep the present one", while the positions need flags of their
        // own because any coordinate, negative ones included, is a valid value.
        if (extras.scale >= 0.0f) held->setScale(extras.scale);
        if (extras.setX) held->setPositionX(extras.x);
        if (extras.setY) held->setPositionY(extras.y);
    });
}

// ---- Shakes ------------------------------------------------------------------------

Shake screenShake(int moves) { return Shake{{engine::Vec2(8, 10), engine::Vec2(-6, -8)}, moves, 0.05f, 0.1f}; }

// Two moves of 0.1 s and 0.1 s back make 0.3 s in all, against 0.2 s for a screenShake(2), whose
// moves take half as long.
Shake jolt() { return Shake{{engine::Vec2(8, 10), engine::Vec2(-6, -8)}, 2, 0.1f, 0.1f}; }

namespace {

// `moves` moves of the shake's form around `centre`, from its first offset.
void appendMoves(std::vector<Action*>& steps, const engine::Vec2& centre, const Shake& form, int moves) {
    // The test for empty offsets also guards the modulo below, which would otherwise divide by
    // zero. A count of zero or less adds no moves.
    for (int i = 0; i < moves && !form.offsets.empty(); ++i) {
        const engine::Vec2& d = form.offsets[static_cast<size_t>(i) % form.offsets.size()];
        // Targets are measured from the centre, not from the last position, so the offsets do not
        // add up. Around (100, 50) the screen shake goes to (108, 60), (94, 42), (108, 60) and so
        // on.
        steps.push_back(moveTo(form.moveTime, engine::Vec2(centre.x + d.x, centre.y + d.y)));
    }
}

}  // namespace

engine::Sequence* shakeSequence(const engine::Vec2& centre, const Shake& shake, std::initializer_list<Action*> tail) {
    std::vector<Action*> steps;
    if (shake.lead > 0.0f) steps.push_back(delay(shake.lead));
    appendMoves(steps, centre, shake, shake.moves);
    steps.push_back(moveTo(shake.backTime, centre));
    for (Action* a : tail)
        if (a) steps.push_back(a);
    return seq(steps);
}

void shakeNow(engine::Node* node, const Shake& shake, std::initializer_list<Action*> tail) {
    if (!node) return;
    node->runAction(shakeSequence(node->getPosition(), shake, tail));
}

// `node` is held as a plain pointer and used without a test, so it must outlive the call;
// shakeChildCall is the form for a node that may be gone. The tail is a function because actions
// made now would not survive until the call runs, and because it can then read the state of that
// moment.
engine::CallFunc* shakeCall(engine::Node* node, Shake shake, const std::string& name, const std::string& sound,
                            Sound mode, std::function<std::vector<Action*>()> tail) {
    return call(name, [node, shake, sound, mode, tail] {
        if (!sound.empty()) playSound(sound, mode);
        engine::Sequence* moves = shakeSequence(node->getPosition(), shake);
        if (tail) {
            // The shake becomes the first step of an outer sequence, so the tail starts after the
            // return to the centre.
            std::vector<Action*> all{moves};
            for (Action* a : tail()) all.push_back(a);
            node->runAction(seq(all));
        } else {
            node->runAction(moves);
        }
    });
}

// Takes only the offsets, move time and back time from `form`; its `moves` and `lead` play no
// part, since each run brings its own count and pause. With two offsets, runs of 3 and 2 moves use
// offsets 0, 1, 0 and then 0, 1. There is no return between runs, so the node waits out a pause at
// the last offset reached.
engine::Sequence* shakeRuns(const engine::Vec2& centre, const Shake& form, const std::vector<ShakeRun>& runs,
                            std::initializer_list<Action*> tail) {
    std::vector<Action*> steps;
    for (const ShakeRun& run : runs) {
        if (run.pause > 0.0f) steps.push_back(delay(run.pause));
        appendMoves(steps, centre, form, run.moves);
    }
    steps.push_back(moveTo(form.backTime, centre));
    for (Action* a : tail)
        if (a) steps.push_back(a);
    return seq(steps);
}

// Must follow the steps of shakeRuns, without its tail. With 0.05 s moves and 0.1 s back, the runs
// {0, 4} and {0.3, 2} give 0.1 + 0.2 + 0.3 + 0.1 = 0.7 s.
float shakeRunsDuration(const Shake& form, const std::vector<ShakeRun>& runs) {
    float total = form.backTime;
    for (const ShakeRun& run : runs) total += run.pause + form.moveTime * static_cast<float>(run.moves);
    return total;
}

// ---- Programs ------------------------------------------------------------------------

engine::Sequence* program(const std::vector<Cue>& cues) {
    std::vector<Action*> steps;
    for (const Cue& cue : cues) {
        // A delay counts from the end of the previous cue's action, not from the start of the
        // program. With cues {0.5, A} and {1.0, B} and an A that lasts 0.2 s, B starts at 1.7 s. A
        // cue with a null action is a plain wait.
        if (cue.delay > 0.0f) steps.push_back(delay(cue.delay));
        if (cue.action) steps.push_back(cue.action);
    }
    // An empty list, or one with neither waits nor actions, still gives a sequence of one
    // zero-length step, so the caller has a real action to run.
    if (steps.empty()) steps.push_back(delay(0.0f));
    return seq(steps);
}

void runProgram(engine::Node* node, const std::vector<Cue>& cues) { runOn(node, program(cues)); }

// ---- Layers and pictures --------------------------------------------------------

engine::LayerColor* fullWindowLayer(engine::Node* scene, const engine::Color4B& colour, int tag) {
    return fullWindowLayer(scene, colour, tag, tag);
}

// Mind the order of the last two arguments: tag then z here, but z then tag in addChild. Both are
// ints, so a mix-up compiles.
engine::LayerColor* fullWindowLayer(engine::Node* scene, const engine::Color4B& colour, int tag, int z) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::LayerColor* layer = engine::LayerColor::create(colour, win.width, win.height);
    // The layer is a child of the scene and moves with it, so the scene's own height is taken off:
    // with the scene at y 40 the layer sits at -40, which is 0 on the window. The value is read
    // once, when the layer is made.
    layer->setPositionY(-scene->getPositionY());
    scene->addChild(layer, z, tag);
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
    // The old child goes first, so that a later lookup by this tag finds the new picture and not
    // the one it replaces.
    scene->removeChildByTag(tag, true);
    return scenesupport::addFrameSprite(scene, frame, at, scale, tag);
}

// ---- Story labels ----------------------------------------------------------------------

void TextTable::add(const std::vector<TextRow>& rows) { rows_.insert(rows_.end(), rows.begin(), rows.end()); }

// Searches in the order the segments were added, and the first match wins: a later row with the
// same step and tag does not override an earlier one. The rows store pointers, not copies of the
// text, so the strings must live as long as the table.
const char* TextTable::find(int step, int tag) const {
    for (const TextRow& row : rows_)
        if (row.step == step && row.tag == tag) return row.text;
    return nullptr;
}

// An empty text counts as one line, and a closing line break counts as a further line: "a" gives
// 1, "a\n" gives 2.
int lineCount(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Works in three passes: make the labels, set what happens at their end, then begin them. Ends are
// set before anything begins, so a label has its follow-up in place when it starts. `host.create`
// must be set, and `host.mark` too when a row ends with the mark; the other members of the host
// are tested before use.
std::vector<RPGLabel*> showLabels(engine::Node* scene, const LabelHost& host, const std::vector<const LabelRow*>& rows,
                                  const TextTable& texts, bool delayedStart) {
    std::vector<RPGLabel*> made;
    // Runs parallel to `made`: used[i] is the row of made[i]. Skipped rows are in neither, so the
    // indices of `rows` do not fit these two lists.
    std::vector<const LabelRow*> used;
    for (const LabelRow* row : rows) {
        const char* text = texts.find(row->step, row->tag);
        if (!text) {
            engine::log("no text for label %d of step %d", row->tag, row->step);
            continue;
        }
        RPGLabel* label = host.create(row->kind, row->tag, text, row->size);
        label->setPosition(row->position());
        if (row->silent) label->SetSE("");
        const Reveal& r = row->reveal;
        // For a reveal by text speed the row's interval is an offset: a scene speed of 0.08 with
        // offset 0.02 gives 0.1 s a letter. The speed is read now, so a later change does not
        // reach a label already readied.
        const float interval = r.byTextSpeed ? (host.textSpeed ? *host.textSpeed : 0.1f) + r.interval : r.interval;
        label->Ready(interval, r.fade, r.newline, r.space, r.endWait, r.playRate);
        if (row->coloured) label->setColor(row->colour);
        made.push_back(label);
        used.push_back(row);
    }
    for (size_t i = 0; i < made.size(); ++i) {
        const LabelRow& row = *used[i];
        switch (row.end) {
        case End::Mark:
            made[i]->SetEndFunc(host.mark());
            break;
        case End::Next:
            // The next row is the next label actually made, so a row without text does not break
            // the chain: with rows 1, 2, 3 and no text for 2, label 1 begins label 3. The last
            // label has no follower and gets no end call.
            if (i + 1 < made.size())
                made[i]->SetEndFunc(labelChain(scene, used[i + 1]->tag,
                                               engine::format("%d chain %d", row.step, used[i + 1]->tag)));
            break;
        case End::None:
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
        // At a delayed start just one label takes the wait. If an earlier row was already Delayed,
        // `waited` is set and this label begins at once.
        if (begin == Begin::Now && delayedStart && !waited) begin = Begin::Delayed;
        if (begin == Begin::Now) {
            made[i]->Begin();
        } else if (begin == Begin::Delayed) {
            const float wait = host.firstTextDelay ? *host.firstTextDelay : 0.0f;
            made[i]->Begin(wait);
            // The delay is used up through the scene's own variable, so a further Delayed row, in
            // this step or a later one, waits 0 until the scene sets it again.
            if (host.firstTextDelay) *host.firstTextDelay = 0.0f;
            waited = true;
        }
    }
    return made;
}

// ---- Shapes a tap or a closure gives a picture or a layer ---------------------------

engine::Sequence* fadeAndRemove(float d) { return seq({fadeOut(d), removeSelf()}); }

// The node is left both transparent and black, so showing it again needs its opacity and its
// colour restored; dip does both.
engine::Spawn* darken(float d) { return spawn({fadeOut(d), tintTo(d, 0, 0, 0)}); }

engine::Sequence* darkenAndRemove(float d) { return seq({darken(d), removeSelf()}); }

// `middle` runs while the node is invisible, which hides a change of frame. The way back tints to
// full white, so a node that had a tint of its own does not get it back. A null `middle` is left
// out.
engine::Sequence* dip(float d1, Action* middle, float d2) {
    return seq({darken(d1), middle, spawn({fadeIn(d2), tintTo(d2, 255, 255, 255)})});
}

// The cover stays in the scene after its fade; whoever asked for it removes it by its tag.
engine::LayerColor* coverLayer(engine::Node* scene, int tag, float d, uint8_t opacity) {
    engine::LayerColor* layer = fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), tag);
    layer->runAction(fadeTo(d, opacity));
    return layer;
}

// The picture starts invisible, so without a `reveal` it stays so until something else raises its
// opacity. With `black`, the reveal also has to tint towards white for the picture to show its own
// colours.
engine::Sprite* revealPicture(engine::Node* scene, const std::string& frame, const engine::Vec2& at, float scale,
                              int tag, Action* reveal, bool black) {
    engine::Sprite* sprite = addPicture(scene, frame, at, scale, tag);
    sprite->setOpacity(0);
    if (black) sprite->setColor(engine::Color3B(0, 0, 0));
    if (reveal) sprite->runAction(reveal);
    return sprite;
}

// ---- Closures that look their node up by tag when they run ------------------------

engine::Node* childOrLog(engine::Node* scene, int tag, const char* what) {
    engine::Node* child = scene ? scene->getChildByTag(tag) : nullptr;
    if (!child) engine::log("%s: no child with tag %d", what, tag);
    return child;
}

engine::CallFunc* fadeAndRemoveCall(engine::Node* scene, int tag, float d, const std::string& name) {
    // The name is captured as well because the log line for a missing child is written when the
    // call runs.
    return call(name, [scene, tag, d, name] {
        if (engine::Node* child = childOrLog(scene, tag, name.c_str())) child->runAction(fadeAndRemove(d));
    });
}

engine::CallFunc* pictureSwapByTag(engine::Node* scene, int tag, const std::string& frame, const std::string& name) {
    return call(name, [scene, tag, frame, name] {
        // The cast of a null child is null again, so one test covers both a missing child, which
        // is logged, and a child that is no sprite, which is passed over without a log line.
        if (auto* sprite = dynamic_cast<engine::Sprite*>(childOrLog(scene, tag, name.c_str())))
            sprite->setSpriteFrame(frame);
    });
}

engine::CallFunc* sheetUnload(const std::string& folderName, const std::string& name) {
    // The fuller form with nothing around the unload: it never touches the scene.
    return sheetUnload(nullptr, folderName, name, false);
}

engine::CallFunc* shakeChildCall(engine::Node* scene, int tag, Shake shake, const std::string& name,
                                 const std::string& sound, Sound mode) {
    return call(name, [scene, tag, shake, name, sound, mode] {
        if (!sound.empty()) playSound(sound, mode);
        if (engine::Node* child = childOrLog(scene, tag, name.c_str()))
            child->runAction(shakeSequence(child->getPosition(), shake));
    });
}

// ---- Further closure kinds -------------------------------------------------------

float paced(float k) { return k * RPGLabel::m_play_rate; }

float pacedOrNow(float k, int skipState) { return skipState == 1 ? 0.0f : paced(k); }

engine::Spawn* fadeToBlack(float seconds) { return spawn({fadeOut(seconds), tintTo(seconds, 0, 0, 0)}); }

engine::LayerColor* flashLayer(engine::Node* scene, const Flash& flash, engine::CallFunc* then) {
    if (flash.effect) playSound(flash.effect, Sound::Effect);
    engine::LayerColor* layer =
        fullWindowLayer(scene, engine::Color4B(flash.colour.r, flash.colour.g, flash.colour.b, 0), flash.tag);
    std::vector<Action*> steps{fadeTo(flash.fadeTime, flash.opacity)};
    // The tint depends on the hold: a negative hold leaves out both, so a tint straight after the
    // fade needs a hold of 0. With a fade of 0.1, a hold of 0.4 and a tint of 0.3, `then` runs 0.8
    // s after the start. The layer is not removed here.
    if (flash.hold >= 0.0f) {
        steps.push_back(delay(flash.hold));
        steps.push_back(tintTo(flash.tintTime, flash.tint.r, flash.tint.g, flash.tint.b));
    }
    if (then) steps.push_back(then);
    layer->runAction(seq(steps));
    if (flash.preload) engine::AudioEngine::getInstance()->preloadEffect(flash.preload);
    return layer;
}

engine::CallFunc* flashCall(engine::Node* scene, Flash flash, const std::string& name,
                            std::function<engine::CallFunc*()> then) {
    // The flash is copied into the closure, but its effect and preload names are plain pointers,
    // so they must point to text that outlives the call, such as literals.
    return call(name, [scene, flash, then] { flashLayer(scene, flash, then ? then() : nullptr); });
}

engine::CallFunc* timedSequence(engine::Node* scene, const std::string& name, std::function<std::vector<Cue>()> build,
                                std::function<void()> before) {
    return call(name, [scene, build, before] {
        // `before` runs first, so the cues are built from whatever state it leaves behind.
        if (before) before();
        runProgram(scene, build());
    });
}

engine::CallFunc* sheetUnload(engine::Node* scene, const std::string& folderName, const std::string& name,
                              bool removePicture, const std::string& effect, int labelTag) {
    return call(name, [scene, folderName, removePicture, effect, labelTag] {
        // The picture goes before the sheet it may be drawn from. removeChild accepts a null
        // scene, but the label lookup below does not, so a call without a scene must leave
        // `labelTag` negative.
        if (removePicture) removeChild(scene, 17);
        unloadChapterSheet(folderName);
        if (!effect.empty()) playSound(effect, Sound::Effect);
        if (labelTag >= 0)
            if (auto* label = scene->getChildByTag<RPGLabel>(labelTag)) label->Begin();
    });
}

engine::CallFunc* moveChild(engine::Node* scene, int tag, float seconds, const engine::Vec2& offset,
                            const std::string& name, bool relative) {
    return call(name, [scene, tag, seconds, offset, relative] {
        engine::Node* child = scene->getChildByTag(tag);
        if (!child) return;
        const engine::Vec2 at = child->getPosition();
        // For a child at (100, 50) and an offset of (20, 0), the relative move ends at (120, 50)
        // and the other at (20, 0).
        child->runAction(moveTo(seconds, relative ? engine::Vec2(at.x + offset.x, at.y + offset.y) : offset));
    });
}

void fadeOutChildren(engine::Node* scene, const std::vector<int>& tags, float seconds) {
    for (int tag : tags) {
        engine::Node* child = scene->getChildByTag(tag);
        if (!child) continue;
        // Cascading lets the picture's own children fade with it; without it they would stay fully
        // visible until the removal.
        child->setCascadeOpacityEnabled(true);
        // The fade starts from full opacity, so a picture that was half transparent jumps to solid
        // first.
        child->setOpacity(255);
        child->runAction(seq({fadeTo(seconds, 0), removeSelf()}));
    }
}

engine::CallFunc* fadeOutCall(engine::Node* scene, std::vector<int> tags, float seconds, const std::string& name) {
    return call(name, [scene, tags, seconds] { fadeOutChildren(scene, tags, seconds); });
}

engine::CallFunc* pictureShow(engine::Node* scene, const std::string& frame, const engine::Vec2& at, float scale,
                              int tag, const std::string& name, const std::string& effect) {
    return call(name, [scene, frame, at, scale, tag, effect] {
        addPicture(scene, frame, at, scale, tag);
        if (!effect.empty()) playSound(effect, Sound::Effect);
    });
}

engine::Sprite* ghostFlash(engine::Node* scene, const Ghost& form, float dpi, const engine::Color3B& colour, int tag,
                           engine::CallFunc* then) {
    playSound(form.sound, Sound::Effect);
    engine::Sprite* ghost = addPicture(scene, form.frame, engine::Vec2(160, 150), 3.0f * dpi, tag);
    ghost->setOpacity(0);
    ghost->setColor(colour);
    // `then` stands before removeSelf because the removal cleans up the ghost, and with it the
    // sequence that carries the call. A null `then` is dropped by seq.
    ghost->runAction(seq({fadeTo(0.1f, 240), delay(0.1f), fadeTo(0.1f, 0), delay(0.1f), fadeTo(0.1f, 240), delay(0.1f),
                          fadeTo(0.1f, 0), delay(0.5f), then, removeSelf()}));
    return ghost;
}

engine::CallFunc* ghostFlashCall(engine::Node* scene, Ghost ghost, float dpi, engine::Color3B colour, int tag,
                                 const std::string& name, std::function<engine::CallFunc*()> then) {
    return call(name, [scene, ghost, dpi, colour, tag, then] {
        ghostFlash(scene, ghost, dpi, colour, tag, then ? then() : nullptr);
    });
}

engine::CallFunc* childAction(engine::Node* scene, int tag, const std::string& name,
                              std::function<engine::Action*()> make, const std::string& effect) {
    return call(name, [scene, tag, make, effect] {
        if (!effect.empty()) playSound(effect, Sound::Effect);
        // `make` is called only when the child exists, so it must not carry side effects the scene
        // relies on; the effect above plays in either case.
        if (engine::Node* child = scene->getChildByTag(tag)) child->runAction(make());
    });
}

engine::CallFunc* childSwap(engine::Node* scene, int tag, const std::string& frame, const std::string& name,
                            const std::string& effect, SwapExtras extras) {
    return call(name, [scene, tag, frame, effect, extras] {
        if (!effect.empty()) playSound(effect, Sound::Effect);
        // Whatever sprite holds the tag now is changed, even one added after this call was made,
        // which is the difference from pictureSwap and its held sprite.
        auto* sprite = dynamic_cast<engine::Sprite*>(scene->getChildByTag(tag));
        if (!sprite) return;
        sprite->setSpriteFrame(frame);
        if (extras.scale >= 0.0f) sprite->setScale(extras.scale);
        if (extras.setX) sprite->setPositionX(extras.x);
    });
}

engine::CallFunc* crashFlash(engine::Node* scene, CrashFlash f) {
    return call(engine::format("%d crash flash", f.step), [scene, f] {
        playSound(f.sound, Sound::Effect);
        shakeNow(scene, screenShake(14));
        // A string cannot be built from a null pointer, so an absent sheet name becomes an empty
        // one, which the inner call tests before it unloads.
        const std::string sheet = f.sheet ? f.sheet : "";
        engine::LayerColor* flash = fullWindowLayer(scene, engine::Color4B(255, 255, 255, 0), f.layerTag);
        // The picture goes at 0.2 + 0.4 = 0.6 s, hidden behind full white, and the label begins at
        // 1.6 s, when the white has cleared. The shake runs on the scene beside this and is over
        // by 0.8 s.
        flash->runAction(seq({fadeTo(0.2f, 255), delay(0.4f),
                              call(engine::format("%d picture gone", f.step),
                                   [scene, f, sheet] {
                                       removeChild(scene, f.pictureTag);
                                       if (!sheet.empty()) unloadChapterSheet(sheet);
                                   }),
                              fadeTo(1.0f, 0), labelChain(scene, f.labelTag, engine::format("%d chain %d", f.step, f.labelTag)),
                              removeSelf()}));
    });
}

engine::Sprite* sheetPicture(engine::Node* scene, const std::string& sheet, const std::string& frame, float fade,
                             const engine::Vec2& at, float scale, int tag) {
    // The sheet comes first because the picture's frame is taken from it.
    loadChapterSheet(sheet);
    engine::Sprite* picture = addPicture(scene, frame, at, scale, tag);
    if (fade > 0.0f) {
        picture->setOpacity(0);
        picture->runAction(fadeIn(fade));
    }
    return picture;
}

void tintDip(engine::Node* scene, int tag, const std::string& frame, float scale, float d, float hold,
             engine::CallFunc* then, const std::string& name) {
    if (auto* pic = dynamic_cast<engine::Sprite*>(childOrLog(scene, tag, name.c_str()))) {
        SwapExtras extras;
        extras.scale = scale;
        // The swap happens at full black, so the change of frame and scale is not seen. With d =
        // 0.5 and a hold of 0.3, `then` runs at 0.5 + 0.5 + 0.3 = 1.3 s.
        pic->runAction(seq({tintTo(d, 0, 0, 0), pictureSwap(pic, frame, name, "", extras), tintTo(d, 255, 255, 255),
                            delay(hold), then}));
    } else {
        // The same 2 x 0.5 + 0.3 = 1.3 s, but run on the scene, since there is no sprite to carry
        // the wait. A child with this tag that is no sprite also ends up here.
        scene->runAction(seq({delay(2.0f * d + hold), then}));
    }
}

}  // namespace kit
