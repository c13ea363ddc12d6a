/*
 * Thin helpers over the engine's caches, listeners and director, shared by the scenes for sound,
 * sheets, input, hit tests and scene changes. Nothing is kept here between calls; state lives in
 * the engine's singletons or in the node passed in. A scene typically loads a sheet, places its
 * frames as tagged sprites, and later finds a sprite by tag to test a touch against it. Back key
 * presses run from listenBackKey through listenKeys to onKeyPressed.
 */
#include "scene/SceneSupport.h"

#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/Touch.h"
#include "engine/core/Transition.h"
#include "service/ExitAdDispatcher.h"

namespace scenesupport {

void playEffect(std::string_view file) {
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void preloadEffects(const std::vector<const char*>& files) {
    for (const char* file : files) engine::AudioEngine::getInstance()->preloadEffect(file);
}

std::string sheetPlist(const char* folderName) { return std::string("Image/") + folderName + "@2x.plist"; }
std::string sheetImage(const char* folderName) { return std::string("Image/") + folderName + "@2x.png"; }

void loadSheet(const std::string& plist, const std::string& image) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, image);
}

// Takes the same pair of paths loadSheet was given, since frames and texture sit in two separate
// caches and each is cleared by its own path.
void unloadSheet(const std::string& plist, const std::string& image) {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
    engine::TextureCache::getInstance()->removeTextureForKey(image);
}

void listenTouches(engine::Node* node, TouchHandler began) {
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = std::move(began);
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void listenKeys(engine::Node* node, KeyHandler pressed) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = std::move(pressed);
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void listenBackKey(engine::Node* node) {
    listenKeys(node, [](engine::KeyCode code, engine::Event*) { onKeyPressed(code); });
}

void onKeyPressed(engine::KeyCode code) {
    if (code == engine::KeyCode::BACK) ExitAdDispatcher::getInstance()->Display();
}

engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position,
                               float scale, int tag) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    sprite->setScale(scale);
    // The tag doubles as the z order, so choosing a tag also decides which sprites this one
    // covers.
    parent->addChild(sprite, tag, tag);
    return sprite;
}

bool hits(const engine::Node* child, const engine::Vec2& point) {
    // The null test comes first, so callers can pass the result of getChildByTag directly, even
    // for a child that was never added.
    return child && child->getBoundingBox().containsPoint(point);
}

void fadeTo(engine::Scene* next) { fadeTo(next, kFadeTime); }

void fadeTo(engine::Scene* next, float seconds) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, next));
}

}  // namespace scenesupport
