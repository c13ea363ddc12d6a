#pragma once
// The bad routes of the third event scene (steps 248 to 455), one segment
// from three files:
//   EventScene3Bad.cpp       endings 19 to 23 and the shapes the routes share
//   EventScene3BadB.cpp      endings 24 to 28
//   EventScene3BadTexts.cpp  the labels and texts of all ten
#include <initializer_list>
#include <vector>

#include "scene/Event/lap2/EventScene3Shapes.h"

namespace lap2::bad {

using namespace shapes;

constexpr const char* kZuburi = "Sound/effect/zuburi.mp3";
constexpr const char* kJibako = "Sound/effect/jibako.mp3";
constexpr const char* kUrami = "Sound/voice/jibako_urami.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1_s.mp3";
constexpr const char* kWalkLeaf = "Sound/effect/walk_leaf.mp3";
constexpr const char* kMiminari = "Sound/effect/miminari2.mp3";
constexpr const char* kStory = "Sound/bgm_story.mp3";
constexpr const char* kTired = "Sound/bgm_tired.mp3";
constexpr const char* kLaugh3 = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kBlurSheet = "game_picture_3/game_picture3_8";
constexpr const char* kLimitSheet = "game_picture_3/game_picture3_6";

// The rows and closures of endings 19 to 23, and of 24 to 28.
kit::Listed<StepRow> firstRows();
std::vector<ClosureRow> firstClosures();
kit::Listed<StepRow> laterRows();
std::vector<ClosureRow> laterClosures();
std::vector<LabelRow> labels();
std::vector<kit::TextRow> texts();

// ---- Shapes the routes share (EventScene3Bad.cpp) --------------------------------
// The ghost girl drops in from above the window; `after` follows.
Work ghostDrops(Work row, std::initializer_list<Act> after);
// The ghost's face, huge above the window's top, fading in.
Work ghostFace(Work row);
// The white-out: the picture fades over 6.6 s while the dark layer turns
// opaque white and the ghost calls; then picture, `labelTag` and `sheet`
// go and the scene moves on to `next`.
Work whiteOut(Work row, int labelTag, const char* sheet, int next);
// The friend's laughing face: it pulses, then label 20 begins; it fades
// away over 24 s meanwhile.
Work laughingFace(Work row);
// Her face out of the dark, over a black layer; label 11 follows.
Work faceInTheDark(Work row);
// The road goes; a long laugh, and 5.6 s later label 12.
Work longLaugh(Work row);
// She has reached her limit: a picture fades in; label `labelTag` follows.
Work limitPicture(Work row, int labelTag);

// The closures that end the laughing face's two labels (the bad-end music
// begins label 21; the white flash hands the ending over).
engine::CallFunc* badEndMusic(EventScene3& s, int step, int labelTag);
template <int Step>
engine::CallFunc* musicThen21(EventScene3& s) {
    return badEndMusic(s, Step, 21);
}
engine::CallFunc* whiteFlashHandOver(EventScene3& s, int step);
template <int Step>
engine::CallFunc* whiteFlash(EventScene3& s) {
    return whiteFlashHandOver(s, Step);
}
// Each page of her outburst turns to the next by itself.
template <int Next>
engine::CallFunc* pageTurn(EventScene3& s) {
    return kit::stepSetter(s.sceneStep, Next, engine::format("%d page", Next - 2));
}
// The red flash over everything: it turns black 0.6 s later.
kit::Flash redFlash();
void redFlashNow(EventScene3& s);

// ---- The ghost's message ---------------------------------------------------------
// Nine letters, one at a time at the window's centre; around each the
// ghost (and `alsoTag`, when 0 or more) hides. The letters come `lead`
// seconds after the step, each shown 0.4 s (the last 0.5 s), with 0.3 s
// of ghost between the first three and 0.2 s between the others; with
// `rescale` the first restorer sets the ghost back to its size. Then the
// cues of `tail`.
void ghostMessage(EventScene3& s, int step, const std::vector<const char*>& letters, float lead, int alsoTag,
                  bool rescale, std::vector<kit::Cue> tail);
// The last restorer: the letter goes, the ghost (with `show`) comes back
// and lunges at the window.
engine::CallFunc* ghostLunge(EventScene3& s, int step, std::vector<int> show);

}  // namespace lap2::bad
