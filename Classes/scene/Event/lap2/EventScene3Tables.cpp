// The scene-wide tables of the third event scene, and the script gathered
// from its segments.
#include "scene/Event/lap2/EventScene3Script.h"

namespace lap2 {

using kit::BadRouteRow;
using kit::SkipMark;
using kit::SkipRow;

namespace {

// Bad routes: ending, head, first and last step, the step whose closures
// hand the ending to the base.
std::vector<BadRouteRow> badRoutes() {
    return {
        {19, 248, 248, 258, 258}, {20, 260, 260, 270, 270}, {21, 272, 272, 280, 280}, {22, 286, 286, 308, 308},
        {23, 312, 312, 344, 344}, {24, 348, 348, 368, 368}, {25, 370, 370, 382, 382}, {26, 388, 388, 414, 414},
        {27, 416, 416, 428, 428}, {28, 430, 430, 454, 454},
    };
}

std::vector<SkipRow> skips() {
    std::vector<SkipRow> rows;
    for (int s : {58, 228, 258, 268, 278, 306, 334, 356, 366, 382, 410, 428, 444, 454, 466, 476, 496, 516, 536})
        rows.push_back({s, SkipMark::NG});
    for (int s : {62, 68, 88, 232, 360, 450, 484, 500, 524}) rows.push_back({s, SkipMark::OK});
    return rows;
}

// The segments, in the order the script adds them.
constexpr kit::SegmentOf<EventScene3> kSegments[] = {
    mainSegment, mainWordsSegment, badSegment, laterBadSegment, badWordsSegment, finalSegment, forcedSegment, tapSegment,
};

Script build() {
    Script s;
    // The checkpoint rows 60 to 91 of the lap, in row order. All but four
    // begin their first text after firstTextDelay; those four (18, 58, 158,
    // 166) begin it in their own way.
    s.checkpoints = kit::lapCheckpoints(2, {18, 58, 158, 166});
    s.badRoutes = badRoutes();
    s.skips = skips();
    for (const kit::ChoiceRow& c : mainChoices()) s.choices.push_back(c);
    for (const kit::ChoiceRow& c : finalChoices()) s.choices.push_back(c);
    // The continue screen's wait counts its time until the tap, the forced
    // sequence's tails theirs until their closures move on.
    s.countingWaits = {554, EventScene3::kStepFateTail + 1, EventScene3::kStepMessageTail + 1,
                       EventScene3::kStepTruthTail + 1};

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

}  // namespace lap2
