// The taps of the fifth event scene: every text wait of the lap, read from
// one table of groups (the labels a tap removes, its work, where it leads
// and after how long; the end of a question block leads where the quiz
// table says), and the caption's hold, which a tap cuts short.
#include "scene/Event/lap4/EventScene5Script.h"

namespace lap4 {

namespace {

// ---- The work some taps do ------------------------------------------------------

void fadePicture(EventScene5& s) { kit::runOnChild(&s, kPicture, kit::fadeAndRemove(0.3f)); }
void endMusic(EventScene5&) { kit::endMusic(); }
void endMusicFadePicture(EventScene5& s) {
    kit::endMusic();
    fadePicture(s);
}
// The picture goes dark but stays: the next step fades it in again.
void fadePictureKept(EventScene5& s) { kit::runOnChild(&s, kPicture, kit::fadeOut(0.3f)); }
// The red of the black ground is cut short and goes back to black.
void groundBackToBlack(EventScene5& s) {
    if (engine::Node* ground = s.getChildByTag(kDark)) {
        ground->stopAllActions();
        ground->runAction(kit::tintTo(0.3f, 0, 0, 0));
    }
    kit::endMusic();
}
// The last picture of the friend's scene goes at once, with its sheet.
void endMusicDropPicture(EventScene5& s) {
    kit::endMusic();
    kit::removeChild(&s, kPicture);
    kit::unloadChapterSheet("game_picture/game_picture17");
}
void cutCaptionShort(EventScene5& s) { s.stepTimer = 8.0f; }

// ---- The table ---------------------------------------------------------------------

struct TapGroup {
    std::vector<int> labels;
    void (*extra)(EventScene5&);
    std::vector<int> steps;
    int next = 0;  // 0: the next step
    float delay = 0.4f;
};

const std::vector<TapGroup>& groups() {
    static const std::vector<TapGroup> table = {
        {{11}, nullptr, {3,  5,   11,  17,  23,  29,  35,  41,  47,  53,  59,  65,  71,  77,  79,  83,
                         85, 87,  101, 109, 117, 119, 129, 139, 141, 143, 145, 147, 149, 153, 155, 197}},
        {{11, 12}, nullptr, {9, 15, 21, 27, 33, 45, 63, 69, 89, 91, 93, 95, 103, 105, 135, 161, 167}},
        // The ends of three question blocks: where they lead is the quiz
        // table's asked order.
        {{11, 12}, nullptr, {39, 57}},
        {{11, 12}, fadePicture, {51}},
        {{11, 12}, fadePicture, {75, 113}},
        {{11}, fadePicture, {81, 107, 157, 159, 163}},
        {{11}, endMusicFadePicture, {165}},
        {{20}, fadePicture, {115}},
        {{11}, fadePictureKept, {97}, 0, 0.5f},
        {{11}, groundBackToBlack, {121}},
        {{11}, endMusicDropPicture, {137}},
        {{11}, endMusic, {151}},
        {{11}, nullptr, {169}, 0, 0.0f},
        {{}, nullptr, {111, 171, 175, 181, 191}},
        {{12}, nullptr, {173, 177}},
        {{20}, nullptr, {179, 185, 187, 189}},
        {{20, 21}, nullptr, {183}},
    };
    return table;
}

std::vector<TapRow> buildTaps() {
    std::vector<TapRow> rows;
    for (const TapGroup& g : groups()) {
        for (int step : g.steps) {
            TapRow row{step, g.labels, g.delay, g.next, g.extra};
            row.extraAfterSound = true;
            // The tap that ends a question block leads to the next question.
            for (const kit::QuizBlock& b : quiz())
                if (step == b.prompt + 5) row.next = b.next;
            rows.push_back(row);
        }
    }
    TapRow caption{EventScene5::kStepCaptionHold, {}, 0.0f, 0, cutCaptionShort, nullptr};
    caption.anyTime = true;
    rows.push_back(caption);
    return rows;
}

}  // namespace

const Segment& tapSegment() {
    static const Segment segment{{}, {}, {}, buildTaps(), {}};
    return segment;
}

}  // namespace lap4
