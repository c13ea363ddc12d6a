#pragma once
// What the segments of the third event scene's script share: its common
// sounds, the road, the dark layer, the friend's face and the label forms
// beyond the common one.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap2/EventScene3Script.h"

namespace lap2 {

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kHirameki = "Sound/effect/hirameki.mp3";
// The sounds and chapter sheets more than one segment names.
constexpr const char* kSelect = "Sound/bgm_select_1.mp3";
constexpr const char* kCarQuick = "Sound/effect/car_q.mp3";
constexpr const char* kSurprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kEnd1Sheet = "end/end1";
constexpr const char* kIdeaSheet = "game_picture/game_picture13";
constexpr const char* kPicture14Sheet = "game_picture/game_picture14";

constexpr const char* kBadSheet = "bad/bad4";
constexpr const char* kDrinkSheet = "game_picture_3/game_picture3_1";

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

// The bad dream's picture over an opaque dark layer, as the taps before
// left it (with `setFrame` a picture there shows the dream's first frame);
// a scene started here makes it at once.
inline void dreamPicture(EventScene3& s, bool setFrame) {
    if (auto* pic = s.getChildByTag<engine::Sprite>(kPicture)) {
        if (setFrame) pic->setSpriteFrame("bad_4_0.png");
        return;
    }
    kit::loadChapterSheet(kBadSheet);
    opaqueLayer(s);
    kit::addPicture(&s, "bad_4_0.png", engine::Vec2(160, 290), 2.0f * s.dpiScale, kPicture);
}
// The drink held out over a dark layer, for a scene started where the
// friend offers it.
inline void drinkPictureIfMissing(EventScene3& s) {
    if (s.getChildByTag(kPicture)) return;
    kit::loadChapterSheet(kDrinkSheet);
    opaqueLayer(s, kDarkLayer, 200);
    kit::addPicture(&s, "game_picture3_1.png", engine::Vec2(160, 274), s.dpiScale, kPicture);
}
// The father's face flickers twice in `colour`: `lead` first, then the
// flicker, then `tail`.
inline void fatherFlicker(EventScene3& s, int tag, std::initializer_list<kit::Action*> lead,
                          std::initializer_list<kit::Action*> tail,
                          const engine::Color3B& colour = engine::Color3B(200, 200, 200)) {
    engine::Sprite* father = kit::addPicture(&s, "game_father_0.png", engine::Vec2(160, 240), 3.0f * s.dpiScale, tag);
    father->setOpacity(0);
    father->setColor(colour);
    std::vector<kit::Action*> steps(lead);
    for (int i = 0; i < 2; ++i) {
        if (i > 0) steps.push_back(kit::delay(0.1f));
        steps.push_back(kit::fadeTo(0.1f, 240));
        steps.push_back(kit::delay(0.1f));
        steps.push_back(kit::fadeTo(0.1f, 0));
    }
    steps.insert(steps.end(), tail.begin(), tail.end());
    steps.push_back(kit::removeSelf());
    father->runAction(kit::seq(steps));
}
// The friend's long laugh; 4.6 s later her grin out of the dark, and
// 0.6 s after it her line (label 11).
inline void grinAfterTheLaugh(EventScene3& s, int step) {
    kit::playSound("Sound/voice/a_laugh_2_long.mp3", kit::Sound::MusicOnce);
    EventScene3* scene = &s;
    auto* grin = kit::call(engine::format("%d grin", step), [scene] {
        kit::revealPicture(scene, "man_b_4.png", engine::Vec2(160, 280), 1.8f * scene->dpiScale, kPicture,
                           kit::spawn({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255)}), true);
        kit::coverLayer(scene, kDarkLayer, 0.3f);
    });
    s.runAction(kit::seq({kit::delay(4.6f), grin, kit::delay(0.6f),
                          kit::labelChain(&s, 11, engine::format("%d chain 11", step))}));
}

}  // namespace lap2
