#pragma once
// The script of the first event scene: the scene-wide tables
// (EventSceneTables.cpp) and one segment per range of steps, each in its
// own source file:
//   EventSceneMain.cpp    2 - 283   the main route (its words in
//                                   EventSceneMainTexts.cpp)
//   EventSceneBadA.cpp    284 - 385 bad routes 0 to 3
//   EventSceneBadB.cpp    390 - 477 bad routes 4 to 7 (EventSceneBad.cpp
//                                   makes the two one segment)
//   EventSceneFinal.cpp   490 - 573 the final route
//   EventSceneEnding.cpp  574 - 604 ending 8, the continue screen, the lap change
// A segment adds its steps, labels, texts, taps and closures to its own
// tables only; script() gathers them.
//
// How a text step N is run (EventScene::runTableStep): a choice row runs
// the choice; a branch row jumps on the chosen answer; otherwise, when N has
// any row, the checkpoint is saved (while sceneStep is still N), a route
// head sets endingId, sceneStep := N + 1, the skip mark applies, the step's
// row performs its cues (kit::Work), and the labels of N are made from the
// label rows (unless the row makes them itself: Work::labels). A step with
// no row at all is a wait.
//
// Adding a text step that only shows labels: label rows (step, tag,
// speaker, slot, lines, reveal, begin, end) and text rows (step, tag,
// wording). A step with choreography: a Work row of its cues in order
// (sounds, pictures, layers, timed acts, Act::call or does() for an effect
// of its own), and ClosureRows for labels that end in a named closure. A
// wait step ended by a tap: TapRow(step, {labels}, delay) and what it does
// beyond that (.to(next), .does(fn), ...).
#include "scene/Event/lap0/EventScene.h"
#include "scene/kit/EventWords.h"
#include "scene/kit/StepScript.h"

namespace lap0 {

using Script = kit::Script<EventScene>;
using Segment = kit::Segment<EventScene>;
using TapRow = kit::TapRow<EventScene>;
using StepRow = kit::StepRow<EventScene>;
using Work = kit::Work<EventScene>;
using Act = kit::Act<EventScene>;
using ClosureRow = kit::ClosureRow<EventScene>;
using namespace kit::rows;

// The main route: its rows to the second choice and its closures, its
// later rows, and apart its labels, texts and taps (each segment is built
// on its own, see scene/Preparation.h).
const Segment& mainSegment();
const Segment& mainLaterSegment();
const Segment& mainWordsSegment();
// The bad routes 0 to 3 (the rows of routes 2 and 3 apart), and 4 to 7.
const Segment& badSegment();
const Segment& badRowsSegment();
const Segment& laterBadSegment();
const Segment& finalSegment();
const Segment& endingSegment();
// The main route's label rows and texts.
std::vector<kit::LabelRow> mainLabels();
std::vector<kit::TextRow> mainTexts();

// Tap work several segments share: the picture (17) and the dark layer
// (10) leave the scene.
inline void detachPicture(EventScene& s) {
    kit::detachChild(&s, TagPicture);
    kit::detachChild(&s, TagSelectLayer);
}

// The whole lap, built on first use.
const Script& script();
// Builds piece `piece` of the lap's tables ahead (scene/Preparation.h), its
// segments in order and then the script; false past the last.
bool buildAhead(std::size_t piece);
// How many pieces buildAhead builds.
std::size_t aheadPieces();

// The ending caption and the forced-choice sequence of this lap.
const kit::CaptionParams& caption();
const kit::ForcedParams& forced();

}  // namespace lap0
