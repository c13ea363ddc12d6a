/*
 * Gives overlay layers their common start, a retained closing call, child handling by tag and the
 * buttons of their dialogs. A derived init calls initOverlay before adding children, because it
 * sets the scales and loads the sheet they use. After that the timer and the touch listener drive
 * the derived class through its two virtual methods. The closing call is owned by one reference,
 * given up when it is run, replaced or left over at destruction.
 */
#include "scene/Event/Layer/OverlayLayer.h"

#include "ApplicationConfig.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "scene/SceneSupport.h"

using namespace engine;

void OverlayLayer::SetEndFunc(CallFunc* func) {
    if (func) func->retain();  // before the release: the same call may come again
    if (endFunc) endFunc->release();
    endFunc = func;
}

OverlayLayer::~OverlayLayer() {
    removeAllChildren(true);
    if (endFunc) endFunc->release();
}

bool OverlayLayer::initOverlay() {
    if (!Layer::init()) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    // The scales start at 0, so a sprite added before this point would be invisible.
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();
    schedule([this](float dt) { updateGame(dt); }, 0.016f, "updateGame");
    // Touches are forwarded whatever touchEnabled says; each onTouchesBegan has to test the flag
    // itself.
    scenesupport::listenTouches(this, [this](const std::vector<Touch*>& touches, Event* event) { onTouchesBegan(touches, event); });
    touchEnabled = false;
    scenesupport::loadSheet(scenesupport::kCommonSheet, scenesupport::kCommonImage);
    return true;
}

bool OverlayLayer::runEndFunc() {
    // The held reference moves to this local, which keeps the call alive while it executes.
    // Afterwards no member is touched, and a repeated call finds nothing held and returns false.
    CallFunc* func = endFunc;
    if (!func) return false;
    endFunc = nullptr;  // cleared first: the call may close or remove this layer
    func->execute();
    func->release();
    return true;
}

bool OverlayLayer::isHit(int tag, const Vec2& location, bool visibleOnly) const {
    const Node* child = getChildByTag(tag);
    if (!child || (visibleOnly && !child->isVisible())) return false;
    // The box is in this layer's coordinates and the point is not converted, so the caller must
    // pass it in the same space.
    return child->getBoundingBox().containsPoint(location);
}

void OverlayLayer::runOnChild(int tag, Action* action) {
    if (Node* child = getChildByTag(tag)) child->runAction(action);
}

Sprite* OverlayLayer::addSprite(const std::string& frame, float x, float y, int tag) {
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(x, y);
    sprite->setScale(dpiScale);
    addChild(sprite, tag, tag);
    return sprite;
}

Label* OverlayLayer::addLabel(const std::string& text, float size, const Color3B& color, float x, float y, int tag) {
    Label* label = Label::createWithTTF(text, overlay::kFont, size);
    label->setColor(color);
    label->setPosition(x, y);
    addChild(label, tag, tag);
    return label;
}

void OverlayLayer::removeChildren(std::initializer_list<int> tags) {
    for (int tag : tags) removeChildByTag(tag, true);
}

LayerColor* OverlayLayer::createBackdrop(uint8_t opacity) const {
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* backdrop = LayerColor::create(Color4B(0, 0, 0, opacity), win.width, win.height);
    // Computed once from the present position: at y = -480 the backdrop sits at 480. If the layer
    // moves later, a backdrop added to it moves along.
    backdrop->setPosition(0.0f, -getPositionY());
    return backdrop;
}

Sprite* OverlayLayer::createDialogButton(const std::string& text, const Vec2& position, int j) {
    // The right-hand button carries the call because it finishes last, at 0.2 + 0.14 s against
    // 0.14 s for the left.
    CallFunc* then = j == 1 ? CallFunc::create([this] { touchEnabled = true; }) : nullptr;
    return overlay::createChoiceButton(text, position, dpiScale, 0.2f * static_cast<float>(j), then);
}

void OverlayLayer::preloadDialogSounds() {
    scenesupport::preloadEffects({overlay::kSoundDialogIntro, overlay::kSoundYes, overlay::kSoundNo});
}

namespace overlay {

void haltAllSound() {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->stopAllEffects();
}

Sprite* createChoiceButton(const std::string& text, const Vec2& position, float scale, float delay, CallFunc* then) {
    Sprite* button = Sprite::createWithSpriteFrameName("btn_choice.png");
    button->setAnchorPoint(Vec2(0.0f, 0.5f));
    button->setPosition(position);
    button->setScale(0.0f, scale);
    button->setOpacity(0);
    button->setColor(Color3B::BLACK);
    // Cascading makes the label fade and tint together with its button.
    button->setCascadeColorEnabled(true);
    button->setCascadeOpacityEnabled(true);
    Label* label = Label::createWithTTF(text, kFont, 20.0f);
    const Size rect = button->getTextureRect().size;
    // Centred in the button's own unscaled space, so the zero starting width does not matter.
    label->setPosition(rect.width / 2.0f, rect.height / 2.0f);
    button->addChild(label);

    // The spawn lasts as long as its longest part, 0.14 s, though the tint is done after 0.028 s.
    // Whatever is appended next waits for the full growth.
    std::vector<Action*> steps = {
        DelayTime::create(delay),
        CallFunc::create([] { scenesupport::playEffect(kSoundDialogIntro); }),
        Spawn::create(FadeIn::create(0.14f), TintTo::create(0.028f, 255, 255, 255), ScaleTo::create(0.14f, scale)),
    };
    if (then) steps.push_back(then);
    button->runAction(Sequence::create(steps));
    return button;
}

}  // namespace overlay
