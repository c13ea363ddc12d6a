/*
 * Drives a dialogue scene as a step machine in which sceneStep is the shared state and the
 * text-end mark's visibility decides whether a tap may advance. stepLabels turns table rows into
 * labels whose closures begin other labels, set the step or show the mark; tapAdvance then hides
 * the mark, clears the old labels and moves to the next step. A derived init needs initFrame
 * first, then loadSheets before the methods that make sprites by frame name. Both exits, the close
 * button and leave, store the leaving step before they start a fade, which silences the gated
 * callbacks.
 */
#include "scene/story/StoryScene.h"

#include <algorithm>
#include <cstdio>

#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/Touch.h"
#include "scene/kit/ScriptKitStory.h"
#include "scene/SceneFactories.h"
#include "scene/SceneSupport.h"
#include "ui/RPGLabel.h"

namespace {

constexpr const char* kSoundTextSend = "Sound/text_send.mp3";

}  // namespace

StoryScene::~StoryScene() {
    // The children go first so that this scene's sprites let go of their frames and textures
    // before the caches drop them.
    removeAllChildren(true);
    // All the frames first, then the textures; the common sheet stays.
    for (const char* sheet : frame_.unloads) engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(scenesupport::sheetPlist(sheet));
    // unloads is a separate list from sheets, so a sheet the scene loaded can stay cached after it
    // ends.
    for (const char* sheet : frame_.unloads) engine::TextureCache::getInstance()->removeTextureForKey(scenesupport::sheetImage(sheet));
}

bool StoryScene::initFrame() {
    if (!initWithColor(engine::Color4B(0, 0, 0, 255))) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    sceneStep = 0;
    // Runs the derived scene's update at most about 60 times a second (every 0.016 s).
    schedule([this](float dt) { update(dt); }, 0.016f, "update");
    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });
    scenesupport::listenKeys(this, [this](engine::KeyCode code, engine::Event* event) { onKeyPressed(code, event); });
    return true;
}

void StoryScene::loadSheets() {
    scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
    for (const char* sheet : frame_.sheets) scenesupport::loadSheet(scenesupport::sheetPlist(sheet), scenesupport::sheetImage(sheet));
}

void StoryScene::addCloseButton() {
    if (CommonGlobal::getInstance().galleryReplay)
        scenesupport::addFrameSprite(this, "btn_gallery_close.png", engine::Vec2(284, 408), dpiScale, frame_.closeTag);
}

void StoryScene::addTextEndMark() {
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("btn_next_0.png");
    mark->setPosition(300, 13);
    mark->setScale(dpiScale);
    mark->setVisible(false);
    // One bob lasts 0.6 s: up 5 units from y 13 to 18 in 0.1 s, a hold of 0.5 s, then a jump back
    // to 13.
    mark->runAction(engine::RepeatForever::create(kit::seq({kit::moveTo(0.1f, engine::Vec2(300, 18)), kit::delay(0.5f),
                                           engine::Place::create(engine::Vec2(300, 13))})));
    mark->pause();
    // The tag doubles as the z-order, here and for the labels, so a child with a higher tag is
    // drawn over one with a lower tag.
    addChild(mark, frame_.markTag, frame_.markTag);
}

// Replaces whatever child holds the tag, so a repeated call never leaves two labels under it. The
// layer owns the result; the pointer is good only until that tag is removed or reused.
RPGLabel* StoryScene::CreateRPGLabel(int kind, int tag, const std::string& text) {
    removeChildByTag(tag, true);
    RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", frame_.fontSize, engine::Size::ZERO,
                                       engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setColor(engine::Color3B::WHITE);
    label->setLineHeight(label->getLineHeight() * 1.5f);
    // Readied before the voice is set, so this reveal would ignore the say
    // flag; the steps ready their labels again with their own timings.
    if (frame_.readies) label->Ready(0.12f, 0.0f, 0.5f, 0.5f, 0.0f, true);
    // A kind outside the voices list is allowed and gives a silent label: with two voices, kinds 0
    // and 1 can sound while -1 and 2 cannot.
    if (kind >= 0 && static_cast<size_t>(kind) < frame_.voices.size() && frame_.voices[static_cast<size_t>(kind)].sound) {
        const Voice& voice = frame_.voices[static_cast<size_t>(kind)];
        label->SetSE(voice.sound);
        label->SetSayFlag(voice.say);
    }
    addChild(label, tag, tag);
    return label;
}

// The mark is looked up when the call runs, not when it is built, so a mark removed in between is
// simply skipped.
engine::CallFunc* StoryScene::createFuncAppearTextsend() {
    return kit::call("text end mark", [this] {
        if (engine::Node* mark = getChildByTag(frame_.markTag)) {
            mark->resume();
            mark->setVisible(true);
        }
    });
}

void StoryScene::HideTextend() {
    if (engine::Node* mark = getChildByTag(frame_.markTag)) {
        mark->pause();
        mark->setVisible(false);
    }
}

// Without a mark this is false, and tapAdvance then refuses every tap.
bool StoryScene::IsTextend() const {
    const engine::Node* mark = getChildByTag(frame_.markTag);
    return mark && mark->isVisible();
}

// Touches are handled in order, and a hit on the close button drops the rest of the batch. Once
// the scene is leaving, the button is no longer tested and touches still reach tapAt.
void StoryScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    for (engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        if (!isLeaving() && scenesupport::hits(getChildByTag(frame_.closeTag), at)) {
            // Set before the fade so that a second touch on the button cannot start another one.
            sceneStep = frame_.leavingStep;
            scenesupport::fadeTo(scenes::gallery());
            kit::endMusic();
            engine::AudioEngine::getInstance()->stopAllEffects();
            // Comes after stopAllEffects, which would otherwise cut this sound off.
            scenesupport::playEffect(scenesupport::kSoundDecide);
            return;
        }
        tapAt(at);
    }
}

void StoryScene::onKeyPressed(engine::KeyCode code, engine::Event*) { scenesupport::onKeyPressed(code); }

engine::CallFunc* StoryScene::gate(engine::CallFunc* inner) {
    // The test reads sceneStep afresh each time, so callbacks built before the exit are covered
    // too.
    return kit::gated([this] { return isLeaving(); }, inner);
}

engine::CallFunc* StoryScene::cue(const std::string& name, std::function<void()> fn) {
    return gate(kit::call(name, std::move(fn)));
}

engine::CallFunc* StoryScene::chain(int tag) { return gate(kit::labelChain(this, tag, engine::format("begin %d", tag))); }

engine::CallFunc* StoryScene::stepTo(int value) {
    // The gate matters most here: a late step change would overwrite the leaving value and bring
    // the other callbacks back to life.
    return gate(kit::stepSetter(sceneStep, value, engine::format("step %d", value)));
}

engine::CallFunc* StoryScene::namedClosure(const kit::LabelRow& row) {
    engine::log("no closure '%s' for step %d", row.closure ? row.closure : "", row.step);
    return nullptr;
}

std::vector<RPGLabel*> StoryScene::stepLabels(int step, const std::vector<int>& tags) {
    if (!frame_.labelRows || !frame_.texts) return {};
    std::vector<const kit::LabelRow*> mine;
    // The matches keep table order, and an empty tags list takes all rows of the step. Only
    // pointers are stored, so the table must stay unchanged while they are in use.
    for (const kit::LabelRow& row : frame_.labelRows())
        if (row.step == step && (tags.empty() || std::find(tags.begin(), tags.end(), row.tag) != tags.end()))
            mine.push_back(&row);
    if (mine.empty()) return {};
    kit::LabelHost host;
    host.create = [this](int kind, int tag, const std::string& text, float) { return CreateRPGLabel(kind, tag, text); };
    host.mark = [this] { return createFuncAppearTextsend(); };
    host.closure = [this](const kit::LabelRow& row) -> engine::CallFunc* {
        int value = 0;
        // "begin 12" yields chain(12). "begin x" converts no number, so it falls through both
        // patterns to namedClosure.
        if (row.closure && std::sscanf(row.closure, "begin %d", &value) == 1) return chain(value);
        if (row.closure && std::sscanf(row.closure, "step %d", &value) == 1) return stepTo(value);
        return namedClosure(row);
    };
    return kit::showLabels(this, host, mine, frame_.texts(), false);
}

bool StoryScene::tapAdvance(const kit::StoryTapRow* row) {
    // A refused tap changes nothing, so the caller can go on to treat it as something else.
    if (!row || !IsTextend()) return false;
    HideTextend();
    // Removed labels are gone for good, while hidden ones keep their tag and can be shown again.
    for (int tag : row->remove) removeChildByTag(tag, true);
    for (int tag : row->hide)
        if (engine::Node* label = getChildByTag(tag)) label->setVisible(false);
    scenesupport::playEffect(kSoundTextSend);
    sceneStep = row->next;
    return true;
}

// A replay never runs normalEnd. Otherwise it runs with the leaving step already set, so anything
// gated that it calls does nothing.
void StoryScene::leave(const std::function<void()>& normalEnd) {
    sceneStep = frame_.leavingStep;
    if (CommonGlobal::getInstance().galleryReplay) {
        scenesupport::fadeTo(scenes::gallery());
        kit::endMusic();
        engine::AudioEngine::getInstance()->stopAllEffects();
        return;
    }
    normalEnd();
}
