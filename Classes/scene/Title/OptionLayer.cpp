/*
 * Builds the option menu as a set of tagged sprites over a darkening shade and turns touches on
 * them into actions. init lays everything out with touches switched off; the title enables them
 * later, and closing switches them off again. onTouchesBegan finds each button by its tag and
 * passes the work on: to the title for closing, to the platform dispatchers for links, sharing and
 * consent. The share texts are built on demand into strings at file level, which keeps the
 * returned pointers valid while the dispatcher is called.
 */
#include "scene/Title/OptionLayer.h"

#include <string>

#include "ApplicationConfig.h"
#include "WebSettings.h"
#include "data/DataPlayerManager.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/core/Touch.h"
#include "scene/SceneSupport.h"
#include "scene/Title/TitleScene.h"
#include "service/CommonDispatcher.h"
#include "service/GDPRDispatcher.h"
#include "service/LineDispatcher.h"
#include "service/TwitterDispatcher.h"

namespace {

// The share texts live here between the call that builds them and the
// platform call that sends them. Strings, so no text is ever cut short.
std::string g_message;
std::string g_message_twitter;

// The centred column's heights: one shared offset of -20 from the layout.
float columnY(float k) { return 480.0f - (-20.0f + k + 50.0f); }

}  // namespace

OptionLayer* OptionLayer::create() { return engine::createAndInit(new OptionLayer()); }

// The frames belong to the title's and the common sheets; nothing to unload.
OptionLayer::~OptionLayer() { removeAllChildren(true); }

bool OptionLayer::init() {
    if (!engine::Layer::init()) return false;
    const ApplicationConfig& config = ApplicationConfig::getInstance();
    dpiScale = config.GetDpiScale();
    dpiScaleX = config.GetDpiScaleX();
    dpiScaleY = config.GetDpiScaleY();

    scenesupport::listenTouches(this, [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    });
    scenesupport::preloadEffects({scenesupport::kSoundDecide, scenesupport::kSoundDecideNo});
    optionTouchEnabled = false;

    const float s = dpiScale;
    // Starts fully transparent and fades to opaque black in 0.3 seconds, so the screen behind
    // darkens gradually while the menu appears.
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    shade->setPosition(engine::Vec2(0, -getPositionY()));
    addChild(shade, TagShade, TagShade);
    shade->runAction(engine::FadeTo::create(0.3f, 255));

    // The sprites are placed in fixed layout units while their size follows dpiScale, so moving a
    // button means changing its numbers here and nothing else: hit tests use the sprite's own box.
    auto add = [this, s](const char* frame, float x, float y, int tag) {
        return scenesupport::addFrameSprite(this, frame, engine::Vec2(x, y), s, tag);
    };
    // columnY turns a distance from the top into an upward y, so larger arguments sit lower: 209
    // gives 480 - (-20 + 209 + 50) = 241. The extra setScaleY squashes the background to 70
    // percent of its height and leaves the width at the common scale.
    add("bg_menu.png", 160, columnY(209), TagBackground)->setScaleY(s * 0.7f);
    add("welcome_title.png", 160, columnY(125), TagCaption);
    add("btn_menu_close.png", 160, columnY(301), TagClose);
    add("btn_privacy.png", 160, columnY(252), TagPrivacy);
    add("btn_vosquar_app.png", 160, columnY(188), TagAppList);
    add("linebutton_40x40.png", 249, 26, TagLine);
    add("btn_twitter.png", 293, 26, TagTwitter);
    add("credit_0.png", 53, 34, TagCredit0);
    add("credit_1.png", 53, 19, TagCredit1);
    // Outside the area no child carries TagConsent, so the hit test on it gets null and its branch
    // is never taken.
    if (GDPRDispatcher::getInstance()->isEEArea()) add("btn_gdpr.png", 205, 26, TagConsent);
    return true;
}

void OptionLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!optionTouchEnabled || !isVisible()) return;
    using scenesupport::hits;
    for (engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        if (hits(getChildByTag(TagClose), at)) {
            scenesupport::playEffect(scenesupport::kSoundDecide);
            // If the parent is not a TitleScene, nothing is told to close, but touches are still
            // switched off below.
            if (auto* title = dynamic_cast<TitleScene*>(getParent())) title->endOption();
            optionTouchEnabled = false;
        } else if (hits(getChildByTag(TagPrivacy), at)) {
            // Opened without a sound.
            CommonDispatcher::getInstance()->UrlOpen(settings::kPrivacyPolicyAddress);
        } else if (hits(getChildByTag(TagLine), at)) {
            scenesupport::playEffect(scenesupport::kSoundDecide);
            // Returning after the share ends the handling of this event, so further fingers of the
            // same touch trigger nothing more.
            LineDispatcher::getInstance()->Do(getMessage());
            return;
        } else if (hits(getChildByTag(TagTwitter), at)) {
            scenesupport::playEffect(scenesupport::kSoundDecide);
            TwitterDispatcher::getInstance()->Tweet(getMessageTwitter());
        } else if (hits(getChildByTag(TagAppList), at)) {
            scenesupport::playEffect(scenesupport::kSoundDecide);
            CommonDispatcher::getInstance()->UrlOpen(settings::kAppListAddress);
            return;
        } else if (hits(getChildByTag(TagConsent), at)) {
            GDPRDispatcher::getInstance()->showConsentForm();
            return;
        }
    }
}

const char* OptionLayer::getMessage() {
    // The sign after %d is the full-width percent character, plain text to the formatter, so it
    // needs no doubling; a progress of 45 reads 進行度45％.
    g_message = engine::format("Ａ子「うふふ　あなたも　遊んでみて」　進行度%d％ (%s : %s)",
                               DataPlayerManager::getInstance().GetPercent(0), kGameTitle, settings::kStorePageAddress);
    return g_message.c_str();
}

const char* OptionLayer::getMessageTwitter() {
    // Calls getMessage, so g_message is rewritten as well and a pointer kept from an earlier
    // getMessage call no longer holds. The copy into a second string lets the tag be appended
    // without altering the LINE text.
    g_message_twitter = std::string(getMessage()) + " #" + kGameTitle;
    return g_message_twitter.c_str();
}
