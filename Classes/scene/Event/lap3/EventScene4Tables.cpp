// The scene-wide tables of the fourth event scene, the pieces its segments
// share, and the script gathered from them.
#include "scene/Event/lap3/EventScene4Script.h"

namespace lap3 {

using kit::SkipMark;

namespace {

// The segments, in the order the script adds them.
constexpr kit::SegmentOf<EventScene4> kSegments[] = {
    deathSegment, wifeSegment, suzuneSegment, endingSegment,
};

Script build() {
    Script s;
    // The only checkpoint: its first text waits 0.6 s, which step 2 does itself.
    s.checkpoints = kit::lapCheckpoints(3, {2});
    // Step 18 switches fast reading off itself, between its two labels.
    s.skips = {{20, SkipMark::OK}, {22, SkipMark::NG}, {34, SkipMark::OK},
               {50, SkipMark::NG}, {58, SkipMark::OK}, {74, SkipMark::NG}};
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
    // The fade and the wait after it leave the timer as the hold left it.
    static const kit::CaptionParams p{EventScene4::kStepEnding, EventScene4::kStepHintPreload, 7.0f, false, false};
    return p;
}

engine::Sprite* showPicture(EventScene4& s, const char* sheet, const char* frame, float fade, const engine::Vec2& at,
                            float scale) {
    return kit::sheetPicture(&s, sheet, frame, fade, at, s.dpiScale * scale);
}

void fadePictureOut(EventScene4& s) { kit::runOnChild(&s, TagPicture, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()})); }

kit::Shake longShakeForm() {
    kit::Shake form = kit::screenShake(0);
    form.backTime = 0.05f;
    return form;
}

const std::vector<kit::ShakeRun>& longShake() {
    static const std::vector<kit::ShakeRun> runs{{0.1f, 8}, {0.9f, 22}, {0.5f, 100}};
    return runs;
}


}  // namespace lap3
