#pragma once
// Small pieces every front-end and story scene repeats: button sounds, the
// back key, sprites from sheet frames, hit tests and the 0.5 s fade.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Scene.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine

namespace scenesupport {

// A new scene holding a new T as its only layer (an empty scene when T
// fails to build).
template <class T>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}

// Button sounds.
constexpr const char* kSoundDecide = "Sound/decide.mp3";      // select, page
constexpr const char* kSoundDecideNo = "Sound/decide_no.mp3";  // refusal, close
constexpr const char* kSoundDecide3 = "Sound/decide3.mp3";     // game start, replay

// Shared sheets.
constexpr const char* kCommonSheet = "Image/common/common1@2x.plist";
constexpr const char* kCommonImage = "Image/common/common1@2x.png";
constexpr const char* kTitleSheet = "Image/title/title1@2x.plist";
constexpr const char* kTitleImage = "Image/title/title1@2x.png";

// A sheet under Image/ by its folder name ("game/game1"): its property list
// and its image.
std::string sheetPlist(const char* folderName);
std::string sheetImage(const char* folderName);

// Scene changes fade over this many seconds.
constexpr float kFadeTime = 0.5f;

// A sound effect played once, at pitch 1.0, pan 0 and gain 1.0.
void playEffect(std::string_view file);
void preloadEffects(const std::vector<const char*>& files);

// Adds the sheet's frames (and its image) to the sprite-frame cache.
void loadSheet(const std::string& plist, const std::string& image);
// Removes the sheet's frames and its image from the caches.
void unloadSheet(const std::string& plist, const std::string& image);

using TouchHandler = std::function<void(const std::vector<engine::Touch*>&, engine::Event*)>;
using KeyHandler = std::function<void(engine::KeyCode, engine::Event*)>;
// An all-at-once touch listener on `node`, with scene-graph priority.
void listenTouches(engine::Node* node, TouchHandler began);
// A keyboard listener on `node`, with scene-graph priority.
void listenKeys(engine::Node* node, KeyHandler pressed);
// A keyboard listener on `node` whose back key shows the exit advert.
void listenBackKey(engine::Node* node);
// What every scene's key handler does: the back key shows the exit advert.
void onKeyPressed(engine::KeyCode code);

// A sprite of the named frame at `position`, scaled by `scale`, added to
// `parent` with z and tag both `tag`.
engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame, const engine::Vec2& position,
                               float scale, int tag);

// Whether the child's bounding box contains the point (false for no child).
bool hits(const engine::Node* child, const engine::Vec2& point);

// Replaces the running scene with `next` in a fade (of `seconds`).
void fadeTo(engine::Scene* next);
void fadeTo(engine::Scene* next, float seconds);

}  // namespace scenesupport
