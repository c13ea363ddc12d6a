#pragma once
// What the eight bad routes of the first event scene share: their sounds,
// the place of their pictures, and the few effects of their own that more
// than one route uses. Routes 0 to 3 are in EventSceneBadA.cpp, routes 4
// to 7 in EventSceneBadB.cpp; EventSceneBad.cpp makes them one segment.
#include <initializer_list>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/Event/lap0/EventSceneSteps.h"

namespace lap0::bad {

using namespace steps;

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kCarQ = "Sound/effect/car_q.mp3";
constexpr const char* kBadEndMusic = "Sound/bgm_horror_badend.mp3";
constexpr const char* kHorror3 = "Sound/bgm_horror_3.mp3";
constexpr const char* kTired = "Sound/bgm_tired.mp3";
constexpr const char* kSuprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kSuprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1.mp3";
constexpr const char* kWhisperS = "Sound/voice/man_whisper_1_s.mp3";
constexpr const char* kWhisperSS = "Sound/voice/man_whisper_1_ss.mp3";
constexpr const char* kWhisperQ = "Sound/voice/man_whisper_1_q.mp3";
constexpr const char* kWhisperSlow = "Sound/voice/man_whisper_1_slow.mp3";
constexpr const char* kWhisper4Q = "Sound/voice/man_whisper_4_q.mp3";
constexpr const char* kWhisper5 = "Sound/voice/man_whisper_5.mp3";
constexpr const char* kCry = "Sound/voice/a_cry_1.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kMeCry = "Sound/voice/me_cry1.mp3";
constexpr const char* kMeDamage = "Sound/voice/me_damage.mp3";
constexpr const char* kDoorOpen = "Sound/effect/car_door_open.mp3";
constexpr const char* kDoorClose = "Sound/effect/car_door_close.mp3";
constexpr const char* kTrunkOpen = "Sound/effect/car_trank_open.mp3";
constexpr const char* kTrunkClose = "Sound/effect/car_trank_close.mp3";
constexpr const char* kCrash = "Sound/effect/car_crash.mp3";
constexpr const char* kCrashBreak = "Sound/effect/car_crash_break.mp3";

// Where every picture of the routes stands.
inline const engine::Vec2 kPictureAt(160, 280);
// A layer that fades in from nothing.
inline const engine::Color4B kClearBlack(0, 0, 0, 0);

// A picture at kPictureAt, `scale` times the dpi scale, as child `tag`.
inline kit::Picture placed(const char* frame, float scale, int tag = TagPicture) {
    return {nullptr, frame, kPictureAt, scale, 0.0f, tag};
}

inline engine::Sprite* picture(EventScene& s, int tag = TagPicture) { return s.getChildByTag<engine::Sprite>(tag); }
inline void runOnPicture(EventScene& s, engine::Action* action, int tag = TagPicture) {
    kit::runOnChild(&s, tag, action);
}
// A picture at kPictureAt, `scale` times the dpi scale, now.
inline engine::Sprite* addPicture(EventScene& s, const char* frame, float scale, int tag = TagPicture) {
    return kit::addPicture(&s, frame, kPictureAt, s.dpiScale * scale, tag);
}
inline engine::Sprite* hiddenPicture(EventScene& s, const char* frame, float scale) {
    engine::Sprite* p = addPicture(s, frame, scale);
    p->setVisible(false);
    return p;
}
// A black layer of the window at `opacity` under the pictures and later labels.
inline engine::LayerColor* blackLayer(EventScene& s, uint8_t opacity = 0) {
    return kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, opacity), TagSelectLayer);
}
// The curtain that closes a route, transparent at first.
inline engine::LayerColor* curtain(EventScene& s, const engine::Color3B& colour) {
    return kit::fullWindowLayer(&s, engine::Color4B(colour.r, colour.g, colour.b, 0), TagCover);
}
inline engine::CallFunc* toBadEnd(EventScene& s, int step) {
    return kit::stepSetter(s.sceneStep, EventScene::kStepBadEnd, named(step, "bad end"));
}
inline engine::CallFunc* toStep(EventScene& s, int step, int next) {
    return kit::stepSetter(s.sceneStep, next, engine::format("%d to %d", step, next));
}
inline kit::Action* tintBlack(float seconds) { return kit::tintTo(seconds, 0, 0, 0); }
inline kit::Action* tintRed(float seconds) { return kit::tintTo(seconds, 255, 0, 0); }
// A sequence repeated for ever.
inline engine::RepeatForever* loop(std::initializer_list<kit::Action*> actions) {
    return engine::RepeatForever::create(kit::seq(actions));
}

// The road animation leaves the scene for good, with all animation data.
inline void dropRoad(EventScene& s) {
    kit::removeChild(&s, TagRoad);
    eventscene::releaseAnimationData();
}
// The car stands: the road animation pauses.
inline void haltRoad(EventScene& s) {
    if (auto* road = s.getChildByTag<ss::Player>(TagRoad)) road->animePause();
}

// The picture leaves upwards (or downwards) after `wait`, comes back as
// `frame` from the other side, and label 11 follows, then `tail`.
inline std::vector<Act> pictureTurn(float wait, float move, float awayY, const char* frame, float fromY,
                                    std::initializer_list<Act> tail = {}) {
    std::vector<Act> acts;
    if (wait > 0.0f) acts.push_back(Act::wait(wait));
    acts.insert(acts.end(), {Act::together({Act::moveTo(move, engine::Vec2(160, awayY)), Act::fadeOut(move)}),
                             Act::wait(0.3f), Act::swap(frame, {-1.0f, true, 160.0f, true, fromY}),
                             Act::together({Act::moveTo(move, kPictureAt), Act::fadeIn(move)}), Act::wait(0.5f),
                             Act::chain(11)});
    acts.insert(acts.end(), tail.begin(), tail.end());
    return acts;
}

// Each half of the routes as a segment of its own (badSegment() and
// laterBadSegment()); the rows of routes 2 and 3 apart from the rest of the
// first half (badRowsSegment()).
Segment routesZeroToThree();
Segment routesTwoAndThreeRows();
Segment routesFourToSeven();

}  // namespace lap0::bad
