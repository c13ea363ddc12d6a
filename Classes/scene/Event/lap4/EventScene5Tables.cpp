// The scene-wide tables of the fifth event scene and the script gathered
// from its segments.
#include "scene/Event/lap4/EventScene5Script.h"
#include "scene/SceneFactories.h"

namespace lap4 {

namespace {

// The segments, in the order the script adds them.
constexpr kit::SegmentOf<EventScene5> kSegments[] = {
    quizSegment, wrongAnswerSegment, storySegment, endingSegment, tapSegment,
};

Script build() {
    Script s;
    // The only checkpoint: its first text waits for the friend's laugh.
    s.checkpoints = kit::lapCheckpoints(4, {2});
    // Fast reading through the true story (step 134 allows it again itself,
    // once its line has begun).
    using kit::SkipMark;
    s.skips = {{98, SkipMark::NG},  {100, SkipMark::OK}, {114, SkipMark::NG}, {116, SkipMark::OK},
               {120, SkipMark::NG}, {122, SkipMark::NG}, {136, SkipMark::NG}, {138, SkipMark::OK},
               {162, SkipMark::NG}, {172, SkipMark::OK}, {174, SkipMark::NG}, {176, SkipMark::OK},
               {178, SkipMark::NG}};
    kit::addAll(s, kSegments);
    return s;
}

}  // namespace

const Script& script() {
    static const Script s = build();
    return s;
}

bool buildAhead(std::size_t piece) { return kit::buildPiece(kSegments, script, piece); }
std::size_t aheadPieces() { return kit::pieceCount(kSegments); }

const kit::CaptionParams& caption() {
    static const kit::CaptionParams p = [] {
        kit::CaptionParams c{EventScene5::kStepEnding, EventScene5::kStepIdle};
        c.leadsTo = &scenes::ending;
        c.exitWaitCounts = false;  // its wait only waits for the hand-over
        return c;
    }();
    return p;
}

const kit::QuizParams& quizParams() {
    static const kit::QuizParams p = [] {
        kit::QuizParams q{EventScene5::kStepSelect, EventScene5::kStepWrong};
        q.calmFace = "man_b_1.png";
        q.slyFace = "man_b_4.png";
        q.startledFace = "man_b_2.png";
        q.laugh = "Sound/voice/a_laugh_1.mp3";
        q.ghostLaugh = "Sound/voice/ghost_laugh_1.mp3";
        q.returnLaugh = "Sound/voice/a_laugh_2.mp3";
        q.slyLaugh = "Sound/voice/a_laugh_3.mp3";
        q.longLaugh = "Sound/voice/a_laugh_2_long.mp3";
        q.startle = "Sound/effect/horror_suprise.mp3";
        q.ghostSheet = "game_picture/game_picture14";
        return q;
    }();
    return p;
}

}  // namespace lap4
