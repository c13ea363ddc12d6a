// The scene-wide tables of the fifth event scene and the script gathered
// from its segments.
#include "scene/Event/EventScene5Script.h"

namespace lap4 {

namespace {

Script build() {
    Script s;
    // The only checkpoint: its first text waits for the friend's laugh.
    s.checkpoints = {{93, 2, false}};
    // The question panels end the waits of the choice set-ups.
    s.closureWaits = {7, 13, 19, 25, 31, 37, 43, 49, 55, 61, 67, 73};
    s.ownCases = {206};
    s.add(quizSegment());
    s.add(wrongAnswerSegment());
    s.add(storySegment());
    s.add(endingSegment());
    s.add(tapSegment());
    return s;
}

}  // namespace

const Script& script() {
    static const Script s = build();
    return s;
}

const kit::QuizParams& quizParams() {
    static const kit::QuizParams p{EventScene5::kStepSelect, EventScene5::kStepWrong};
    return p;
}

}  // namespace lap4
