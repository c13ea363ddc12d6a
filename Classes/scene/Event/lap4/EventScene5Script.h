#pragma once
// The script of the fifth event scene: the scene-wide tables
// (EventScene5Tables.cpp), the tap table of every wait step
// (EventScene5Taps.cpp) and one segment per range of steps, each in its own
// source file:
//   EventScene5Quiz.cpp    2 - 77    the friend's welcome, the twelve
//                                     questions (one table of blocks in the
//                                     order they are asked) and the first
//                                     page of the true story
//                          196 - 199 a wrong answer and the way out
//   EventScene5Story.cpp   78 - 195  the true story: its steps' work, labels
//                                     and closures
//                          200 - 205 ending 31 and the way to the ending scene
//   EventScene5StoryTexts.cpp        the true story's wording
// A segment adds its steps, labels, texts and closures to its own tables
// only; script() gathers them.
#include <functional>
#include <vector>

#include "scene/Event/lap4/EventScene5.h"
#include "scene/kit/EventWords.h"
#include "scene/kit/StepScript.h"

namespace lap4 {

using Script = kit::Script<EventScene5>;
using Segment = kit::Segment<EventScene5>;
using TapRow = kit::TapRow<EventScene5>;
using StepRow = kit::StepRow<EventScene5>;
using Work = kit::Work<EventScene5>;
using Act = kit::Act<EventScene5>;
using ClosureRow = kit::ClosureRow<EventScene5>;
using namespace kit::rows;

const Segment& quizSegment();
const Segment& wrongAnswerSegment();
const Segment& storySegment();
const Segment& endingSegment();
// The wording of the true story (steps 78 to 194).
std::vector<kit::TextRow> storyTexts();
// Every tap of the lap: the text waits of all ranges and the caption's hold.
const Segment& tapSegment();

// The whole lap, built on first use.
const Script& script();
// Builds piece `piece` of the lap's tables ahead (scene/Preparation.h), its
// segments in order and then the script; false past the last.
bool buildAhead(std::size_t piece);
// How many pieces buildAhead builds.
std::size_t aheadPieces();

// The twelve question blocks in the order they are asked, and the pieces
// they share (faces, laughs, the hand-over steps).
const std::vector<kit::QuizBlock>& quiz();
const kit::QuizParams& quizParams();
// Ending 31's caption, which hands over to the ending scene.
const kit::CaptionParams& caption();

// The ghost's face (tag 19, from its sheet) fades in and out as `blinks`
// say while the scene quakes (115 moves, 5.85 s) and its laugh plays
// (`afterLaugh` runs right after it); then label 12 begins ("<prefix> ghost
// chain 12") and the face removes itself.
void ghostQuake(EventScene5& s, const char* prefix, std::vector<kit::Action*> blinks,
                const std::function<void()>& afterLaugh = {});

// The tags of the chapter.
constexpr int kDark = TagSelectLayer;  // the black ground of the set-up, z 10
constexpr int kGhost = 19;    // the ghost's face

}  // namespace lap4
