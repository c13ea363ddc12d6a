#pragma once
// The script of the second event scene: the scene-wide tables
// (EventScene2Tables.cpp) and one segment per range of steps, each in its
// own source file:
//   EventScene2Opening.cpp    2 - 91    the opening drive, choices 1 to 5
//   EventScene2Voice.cpp      92 - 191  meditation, the voice, the possessed friend
//   EventScene2Runaway.cpp    192 - 267 the runaway car and bad ending 9
//   EventScene2BadA.cpp       268 - 305 the routes of endings 10 and 11
//   EventScene2BadB.cpp       306 - 359 the routes of endings 12, 13 and 14
//   EventScene2FinalDrive.cpp 360 - 425 endings 15 to 17, the final drive
//   EventScene2Ending.cpp     426 - 494 the crash, ending 18, the third lap
// A segment adds its steps, labels, texts, taps and closures to its own
// tables only; script() gathers them.
//
// A text step N runs through kit::runTableStep: a choice row asks the
// choice; a branch row jumps on the chosen answer; otherwise, when N has any
// row, its checkpoint is saved (while sceneStep is still N), a route head
// sets endingId, sceneStep := N + 1, the skip mark applies, the step's row
// runs (kit::Work: its cues in the order written; Work::first runs before
// the branch test), then the labels of N are made from its label rows
// (unless the row makes them itself: labels(), makesLabels()).
// A step with no row is a wait. Steps of a later stretch that still have
// no rows here are waits until their segment fills them.
#include "scene/Event/lap1/EventScene2.h"
#include "scene/kit/EventWords.h"
#include "scene/kit/StepScript.h"

namespace lap1 {

using Script = kit::Script<EventScene2>;
using Segment = kit::Segment<EventScene2>;
using TapRow = kit::TapRow<EventScene2>;
using StepRow = kit::StepRow<EventScene2>;
using Work = kit::Work<EventScene2>;
using Act = kit::Act<EventScene2>;
using ClosureRow = kit::ClosureRow<EventScene2>;
using namespace kit::rows;

// The ghost that flickers over the road.
constexpr kit::Ghost kGhost{"game_jibako_0.png", "Sound/effect/jibako.mp3"};

// The reveals the segments share are the kit's (EventWords.h): kCommonHold,
// kQuick, kFixedHold, kFixedSlowHold, kPacedHold, kPaced.

const Segment& openingSegment();
const Segment& voiceSegment();
const Segment& runawaySegment();
const Segment& badASegment();
const Segment& badBSegment();
const Segment& finalDriveSegment();
const Segment& endingSegment();

// Tap work several segments share.
// The picture (17) and the dark layer (10) fade out in 0.3 s and go.
void fadePictureAndLayer(EventScene2& s);
// The picture and the dark layer fade to black in 0.3 s (0.4 s) and go.
void blackenPictureAndLayer(EventScene2& s);
void blackenPictureAndLayerSlow(EventScene2& s);
// The picture fades to black in 0.3 s and goes, or stays (darken).
void blackenPicture(EventScene2& s);
void darkenPicture(EventScene2& s);
// The picture tints to black in 0.3 s.
void tintPictureBlack(EventScene2& s);
// A black layer covers the window in 0.3 s (tag 10) while the road
// squeezes flat in 0.2 s.
void squeezeRoad(EventScene2& s);
void stopMusic(EventScene2& s);
// The engine noise loops again.
void restartEngine(EventScene2& s);
// The picture (17), captured now, fades to black in `seconds`, takes
// `frame`, and comes back white in the same time.
void blinkSwap(EventScene2& s, float seconds, const char* frame, const char* name);
// The ending caption's hold ends at the next update.
void cutCaptionShort(EventScene2& s);
// The base's letter interval for the driver's spoken lines; this scene
// never changes it.
constexpr float kTextSpeed = 0.1f;
// The engine noise that runs under the whole drive.
constexpr const char* kCar = "Sound/effect/car.mp3";
// The sounds and chapter sheets more than one segment names.
constexpr const char* kBadEndMusic = "Sound/bgm_horror_badend.mp3";
constexpr const char* kBrake = "Sound/effect/break1.mp3";
constexpr const char* kCrash = "Sound/effect/car_crash_2.mp3";
constexpr const char* kCarFast = "Sound/effect/car_q.mp3";
constexpr const char* kSurprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kJibako = "Sound/effect/jibako.mp3";
constexpr const char* kAppear = "Sound/effect/jinako_appear.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kLaughLong = "Sound/voice/a_laugh_1_2.mp3";
constexpr const char* kStop = "Sound/voice/jibako_stop_0.mp3";
constexpr const char* kUrami = "Sound/voice/jibako_urami.mp3";
constexpr const char* kSheet13 = "game_picture/game_picture13";
constexpr const char* kSheet7 = "game_picture/game_picture7";
constexpr const char* kSheetMirror = "game_picture/game_picture9";
constexpr const char* kSheet21 = "game_picture_2/game_picture2_1";

// The friend's face as a row shows it: 1.8 times the dpi scale at (160, 280).
inline kit::Picture facePicture(const char* frame) { return {nullptr, frame, engine::Vec2(160, 280), 1.8f}; }

// The friend's face (tag 17) and the dark layer behind it (tag 10), made
// at once when a start at a checkpoint finds them missing; the layer is
// then opaque.
void faceGuard(EventScene2& s, const char* frame);

// Work the bad routes of endings 9 to 17 share (EventScene2BadA.cpp).
// The red flash that ends a route: red in 0.1 s, held 0.5 s, black in
// 0.1 s, left as the caption's black layer (tag 25); the stab before, the
// grudge preloaded after.
kit::Flash redFlash();
// The woman's breathing: three breaths 1.2 s apart, then `then`, as the
// acts of a row's sequence; the breaths preloaded.
constexpr const char* kBreaths[3] = {"Sound/voice/jibako_breath_0.mp3", "Sound/voice/jibako_breath_1.mp3",
                                     "Sound/voice/jibako_breath_2.mp3"};
std::vector<Act> breathing(std::initializer_list<Act> then = {});
void preloadBreathing(EventScene2& s);
// The road animation goes, and with it all animation data.
void dropRoad(EventScene2& s);

// Step and closure work the middle of the drive shares.
// A picture of a sheet at the text box's picture place (tag 17).
engine::Sprite* scenePicture(EventScene2& s, const char* frame);
// Begins the label with `tag` when it is there.
void startLabel(EventScene2* s, int tag);
void preloadEffect(const char* file);
void preloadMusic(const char* file);
// The eye over the picture: shown at (159, 323) as tag 18, the music
// paused, the flash of insight heard.
void eyeFlash(EventScene2* s);
// The friend's face (`frame`, 1.8 x dpi at (160, 280), tag 17) appears
// hidden; its sequence waits `lead`, ends the music with the surprise
// sting, shows it, then runs `after` (null members skipped).
engine::Sprite* suddenFace(EventScene2* s, const char* frame, float lead, std::initializer_list<kit::Action*> after);

// The lap's ending caption and its forced-choice sequence, with this lap's
// steps, texts, face and laugh (EventScene2Ending.cpp).
const kit::CaptionParams& caption();
const kit::ForcedParams& forced();

// The whole lap, built on first use.
const Script& script();
// Builds piece `piece` of the lap's tables ahead (scene/Preparation.h), its
// segments in order and then the script; false past the last.
bool buildAhead(std::size_t piece);
// How many pieces buildAhead builds.
std::size_t aheadPieces();

}  // namespace lap1
