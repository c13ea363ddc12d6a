#pragma once
// The script of the third event scene: the scene-wide tables
// (EventScene3Tables.cpp), the tap table (EventScene3Taps.cpp) and one
// segment per range of steps, each in its own source file:
//   EventScene3Main.cpp    2 - 247   the main route
//   EventScene3Bad*.cpp    248 - 455 the bad routes of endings 19 to 28
//                                    (EventScene3Bad.h says which file has what)
//   EventScene3Final.cpp   464 - 557 the final route, ending 29, the lap change
//   EventScene3Forced.cpp  560 - 577 the forced-choice sequence's tails
// A segment adds its steps, labels, texts, taps and closures to its own
// tables only; script() gathers them. EventScene3Steps.h holds what the
// segments' steps share (sounds, road, layers, faces, label forms).
#include "scene/Event/lap2/EventScene3.h"
#include "scene/kit/EventWords.h"
#include "scene/kit/StepScript.h"

namespace lap2 {

using Script = kit::Script<EventScene3>;
using Segment = kit::Segment<EventScene3>;
using TapRow = kit::TapRow<EventScene3>;
using StepRow = kit::StepRow<EventScene3>;
using Work = kit::Work<EventScene3>;
using Act = kit::Act<EventScene3>;
using ClosureRow = kit::ClosureRow<EventScene3>;
using namespace kit::rows;

// The main route's rows and closures, and apart its labels and texts (each
// segment is built on its own, see scene/Preparation.h).
const Segment& mainSegment();
const Segment& mainWordsSegment();
// Its labels and their texts (EventScene3MainTexts.cpp).
std::vector<kit::LabelRow> mainLabels();
std::vector<kit::TextRow> mainTexts();
// The ten choices of the main route.
std::vector<kit::ChoiceRow> mainChoices();
// The bad routes: the first ones' rows and closures, the later ones', and
// every bad route's labels and texts.
const Segment& badSegment();
const Segment& laterBadSegment();
const Segment& badWordsSegment();
const Segment& finalSegment();
// The five forced choices of the final route.
std::vector<kit::ChoiceRow> finalChoices();
// The caption of ending 29, from StepEnding on to the continue screen.
const kit::CaptionParams& caption();
const Segment& forcedSegment();
// Every tap of the lap: the text waits of all ranges and the caption's hold.
const Segment& tapSegment();

// Three gulps of a drink: its sound, then the picture (17) jolts right,
// left and back three times, half a second apart.
engine::CallFunc* drinkJolts(EventScene3* s, int step);

// The whole lap, built on first use.
const Script& script();
// Builds piece `piece` of the lap's tables ahead (scene/Preparation.h), its
// segments in order and then the script; false past the last.
bool buildAhead(std::size_t piece);
// How many pieces buildAhead builds.
std::size_t aheadPieces();

// The forced-choice sequence of this lap: one row per resume step.
const kit::ForcedParams& forced();

// The picture (17) and the question of a forced choice.
constexpr int kPicture = 17;
constexpr int kDarkLayer = 10;

}  // namespace lap2
