#pragma once
// What the bad routes (EventScene3Bad*.cpp) and the final route
// (EventScene3Final.cpp) write their rows with: the row types, the sounds
// and sheets they share, and the shapes of rows that recur (a picture, a
// face out of the dark, the white-out, the laughing face). A shape takes
// the row it goes on and returns it with its cues added, so a row reads
// `faceInTheDark(Work(294))` or `whiteOut(Work(278).preloads({kLaugh}), ...)`.
#include <initializer_list>
#include <vector>

#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace shapes {

using engine::Vec2;

constexpr const char* kGhostCalling = "Sound/effect/ghost_calling.mp3";
constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kBadEndMusic = "Sound/bgm_horror_badend.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kCrashBreak = "Sound/effect/car_crash_break.mp3";
constexpr const char* kBreath = "Sound/voice/man_breath.mp3";
constexpr const char* kThrill = "Sound/bgm_thrill_short.mp3";
constexpr const char* kSuzune = "Sound/effect/suzune.mp3";

constexpr int kSecond = 18;  // a second picture over the first
constexpr int kBadEnd = EventScene3::kStepBadEnd;

const engine::Color3B kBlackColour(0, 0, 0);
const engine::Color4B kOpaqueBlack(0, 0, 0, 255);

// A picture whose sheet is loaded, as child `tag`, `scale` times the dpi scale.
inline kit::Picture at(const char* frame, Vec2 where, float scale, int tag = TagPicture) {
    return {nullptr, frame, where, scale, 0.0f, tag};
}
// The friend's face at its place.
inline kit::Picture faceOf(const char* frame) { return at(frame, Vec2(160, 280), 1.8f); }

// The road is no longer shown: the player goes, with all animation data.
void dropRoad(EventScene3& s);

// A face pops out of the dark: from nothing to 2.5 and back to 1.8 while
// it fades in from black.
Work popsFace(Work row, const char* frame);
// A still picture at the text box's picture place, revealed out of black;
// `then` follows the reveal.
Work stillOutOfBlack(Work row, const char* frame, std::initializer_list<Act> then);
// The girl's face grows in with a pulse and label `labelTag` follows.
Work girlFace(Work row, int labelTag);

}  // namespace shapes
}  // namespace lap2
