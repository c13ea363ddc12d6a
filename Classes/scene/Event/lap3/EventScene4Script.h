#pragma once
// The script of the fourth event scene: the scene-wide tables
// (EventScene4Tables.cpp) and one segment per range of steps, each in its
// own source file:
//   EventScene4Death.cpp   2 - 35   the trip, Suzune's death, the father's grief
//   EventScene4Wife.cpp    36 - 59  the quarrel, the wife's end, the friend's laugh
//   EventScene4Suzune.cpp  60 - 77  Suzune's monologue and the fade to black
// The ending caption (78 - 83) is the kit's, with this lap's parameters; the
// hint and the leave (84 - 91) are the scene's own.
#include "scene/Event/lap3/EventScene4.h"
#include "scene/kit/EventWords.h"
#include "scene/kit/StepScript.h"

namespace lap3 {

using Script = kit::Script<EventScene4>;
using Segment = kit::Segment<EventScene4>;
using TapRow = kit::TapRow<EventScene4>;
using StepRow = kit::StepRow<EventScene4>;
using ClosureRow = kit::ClosureRow<EventScene4>;
using Work = kit::Work<EventScene4>;
using Act = kit::Act<EventScene4>;
using namespace kit::rows;

const Segment& deathSegment();
const Segment& wifeSegment();
const Segment& suzuneSegment();
// 78 - 97: the taps of the caption's hold and of the hint (EventScene4.cpp).
const Segment& endingSegment();

// The tags of the chapter.
constexpr int kDark = TagSelectLayer;  // the black ground, z 10
constexpr int kFace = 31;      // the friend's laughing face
// Red story lines.
inline const engine::Color3B kRed(255, 0, 0);

// A label row whose letters are red.
inline kit::LabelRow red(kit::LabelRow row) {
    row.coloured = true;
    row.colour = kRed;
    return row;
}
inline void preloadEffect(const char* effect) { engine::AudioEngine::getInstance()->preloadEffect(effect); }

// Loads `sheet` ("folder/name") and shows its `frame` as the picture (tag
// 17, z 17), transparent and fading in over `fade` s (no fade when 0: it
// shows at once), at `at`, scaled by `scale` times the dpi scale.
engine::Sprite* showPicture(EventScene4& s, const char* sheet, const char* frame, float fade,
                            const engine::Vec2& at = engine::Vec2(160, 278), float scale = 1.0f);
// The picture fades out in 0.3 s and removes itself (when there is one).
void fadePictureOut(EventScene4& s);
// The long shake of step 32: runs of 0.05 s moves after their pauses, a
// 0.05 s return (its form and its runs).
kit::Shake longShakeForm();
const std::vector<kit::ShakeRun>& longShake();
// The tap extra that ends the music.
inline void endMusicTap(EventScene4&) { kit::endMusic(); }

// The whole lap, built on first use.
const Script& script();
// Builds piece `piece` of the lap's tables ahead (scene/Preparation.h), its
// segments in order and then the script; false past the last.
bool buildAhead(std::size_t piece);
// How many pieces buildAhead builds.
std::size_t aheadPieces();

// The ending caption of this lap.
const kit::CaptionParams& caption();

}  // namespace lap3
