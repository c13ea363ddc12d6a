#pragma once
// What the segments of the third event scene's script share: its common
// sounds, the road, the dark layer, the friend's face and the label forms
// beyond the common one.
#include <cstdint>

#include "scene/Event/EventScene3Script.h"

namespace lap2 {

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kHirameki = "Sound/effect/hirameki.mp3";

constexpr int kRoad = 0;

inline void preloadEffect(const char* file) { engine::AudioEngine::getInstance()->preloadEffect(file); }
inline void preloadMusic(const char* file) { engine::AudioEngine::getInstance()->preloadBackgroundMusic(file); }
inline void beginLabel(EventScene3* s, int tag) {
    if (auto* label = s->getChildByTag<RPGLabel>(tag)) label->Begin();
}
// The road's frames stand still (the car has halted).
inline void haltRoad(EventScene3& s) {
    if (auto* r = s.getChildByTag<ss::Player>(kRoad)) r->animePause();
}
// A black layer over the window at `opacity` at once, as z and tag `tag`.
inline engine::LayerColor* opaqueLayer(EventScene3& s, int tag = kDarkLayer, uint8_t opacity = 255) {
    return kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, opacity), tag);
}
inline void opaqueLayerIfMissing(EventScene3& s) {
    if (!s.getChildByTag(kDarkLayer)) opaqueLayer(s);
}
// The friend's face at its place, 1.8 times the DPI scale.
inline engine::Sprite* face(EventScene3& s, const char* frame) {
    return kit::addPicture(&s, frame, engine::Vec2(160, 280), 1.8f * s.dpiScale, kPicture);
}
inline void faceIfMissing(EventScene3& s, const char* frame) {
    if (!s.getChildByTag(kPicture)) face(s, frame);
}
// A face that pops out of the dark: from nothing to 2.5 and back to 1.8
// while it fades in from black.
inline void popFace(EventScene3& s, const char* frame = "man_b_6.png") {
    const float dpi = s.dpiScale;
    kit::revealPicture(&s, frame, engine::Vec2(160, 280), 0.0f, kPicture,
                       kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255),
                                   kit::seq({kit::scaleTo(0.2f, 2.5f * dpi), kit::scaleTo(0.1f, 1.8f * dpi)})}),
                       true);
}
// Pulses of a laughing face, 0.05 s a move.
inline kit::Action* pulses(EventScene3& s, int n = 3) { return kit::facePulse(s.dpiScale, 1.8f, 2.5f, 0.05f, n); }

// Label forms beyond the common one.
constexpr float kTextSpeed = 0.1f;  // the base's letter interval; this scene never changes it
constexpr kit::Reveal kStd = kit::kCommonReveal;
constexpr kit::Reveal kEndWait{0.12f, 0, 0.5f, 0.5f, 0.5f, true};
constexpr kit::Reveal kSays{kTextSpeed, 0, 0.5f, 0.5f, 0.5f, true};
constexpr kit::Reveal kSaysLast{kTextSpeed, 0, 0.5f, 0.5f, 0, true};
constexpr kit::Reveal kLeadOwn{0.12f, 0, 0.5f, 0.5f, 0.5f, false};  // her own pace, not the player's
constexpr kit::Reveal kPlainOwn{0.12f, 0, 0.5f, 0.5f, 0, false};

}  // namespace lap2
