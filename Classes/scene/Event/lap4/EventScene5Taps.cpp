// The taps of the fifth event scene: every text wait of the lap (the labels
// a tap removes, after how long it moves on, its work; the end of a
// question block leads where the quiz table says), and the caption's hold,
// which a tap cuts short.
#include "scene/Event/lap4/EventScene5Script.h"

namespace lap4 {

namespace {

// ---- The work some taps do ------------------------------------------------------

void fadePicture(EventScene5& s) { kit::runOnChild(&s, TagPicture, kit::fadeAndRemove(0.3f)); }
void endMusic(EventScene5&) { kit::endMusic(); }
void endMusicFadePicture(EventScene5& s) {
    kit::endMusic();
    fadePicture(s);
}
// The picture goes dark but stays: the next step fades it in again.
void fadePictureKept(EventScene5& s) { kit::runOnChild(&s, TagPicture, kit::fadeOut(0.3f)); }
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
    kit::removeChild(&s, TagPicture);
    kit::unloadChapterSheet("game_picture/game_picture17");
}
void cutCaptionShort(EventScene5& s) { s.stepTimer = 8.0f; }

// ---- The table ---------------------------------------------------------------------

// Every tap's work comes after its page sound. The tap that ends a question
// block (39, 57, ...) leads where the quiz table says: the next question.
std::vector<TapRow> buildTaps() {
    std::vector<TapRow> rows = {
        TapRow(3, {11}, 0.4f),
        TapRow(5, {11}, 0.4f),
        TapRow(9, {11, 12}, 0.4f),
        TapRow(11, {11}, 0.4f),
        TapRow(15, {11, 12}, 0.4f),
        TapRow(17, {11}, 0.4f),
        TapRow(21, {11, 12}, 0.4f),
        TapRow(23, {11}, 0.4f),
        TapRow(27, {11, 12}, 0.4f),
        TapRow(29, {11}, 0.4f),
        TapRow(33, {11, 12}, 0.4f),
        TapRow(35, {11}, 0.4f),
        TapRow(39, {11, 12}, 0.4f),
        TapRow(41, {11}, 0.4f),
        TapRow(45, {11, 12}, 0.4f),
        TapRow(47, {11}, 0.4f),
        TapRow(51, {11, 12}, 0.4f).doesAfterSound(fadePicture),
        TapRow(53, {11}, 0.4f),
        TapRow(57, {11, 12}, 0.4f),
        TapRow(59, {11}, 0.4f),
        TapRow(63, {11, 12}, 0.4f),
        TapRow(65, {11}, 0.4f),
        TapRow(69, {11, 12}, 0.4f),
        TapRow(71, {11}, 0.4f),
        TapRow(75, {11, 12}, 0.4f).doesAfterSound(fadePicture),
        TapRow(77, {11}, 0.4f),
        TapRow(79, {11}, 0.4f),
        TapRow(81, {11}, 0.4f).doesAfterSound(fadePicture),
        TapRow(83, {11}, 0.4f),
        TapRow(85, {11}, 0.4f),
        TapRow(87, {11}, 0.4f),
        TapRow(89, {11, 12}, 0.4f),
        TapRow(91, {11, 12}, 0.4f),
        TapRow(93, {11, 12}, 0.4f),
        TapRow(95, {11, 12}, 0.4f),
        TapRow(97, {11}, 0.5f).doesAfterSound(fadePictureKept),
        TapRow(101, {11}, 0.4f),
        TapRow(103, {11, 12}, 0.4f),
        TapRow(105, {11, 12}, 0.4f),
        TapRow(107, {11}, 0.4f).doesAfterSound(fadePicture),
        TapRow(109, {11}, 0.4f),
        TapRow(111, {}, 0.4f),
        TapRow(113, {11, 12}, 0.4f).doesAfterSound(fadePicture),
        TapRow(115, {20}, 0.4f).doesAfterSound(fadePicture),
        TapRow(117, {11}, 0.4f),
        TapRow(119, {11}, 0.4f),
        TapRow(121, {11}, 0.4f).doesAfterSound(groundBackToBlack),
        TapRow(129, {11}, 0.4f),
        TapRow(135, {11, 12}, 0.4f),
        TapRow(137, {11}, 0.4f).doesAfterSound(endMusicDropPicture),
        TapRow(139, {11}, 0.4f),
        TapRow(141, {11}, 0.4f),
        TapRow(143, {11}, 0.4f),
        TapRow(145, {11}, 0.4f),
        TapRow(147, {11}, 0.4f),
        TapRow(149, {11}, 0.4f),
        TapRow(151, {11}, 0.4f).doesAfterSound(endMusic),
        TapRow(153, {11}, 0.4f),
        TapRow(155, {11}, 0.4f),
        TapRow(157, {11}, 0.4f).doesAfterSound(fadePicture),
        TapRow(159, {11}, 0.4f).doesAfterSound(fadePicture),
        TapRow(161, {11, 12}, 0.4f),
        TapRow(163, {11}, 0.4f).doesAfterSound(fadePicture),
        TapRow(165, {11}, 0.4f).doesAfterSound(endMusicFadePicture),
        TapRow(167, {11, 12}, 0.4f),
        TapRow(169, {11}, 0.0f),
        TapRow(171, {}, 0.4f),
        TapRow(173, {12}, 0.4f),
        TapRow(175, {}, 0.4f),
        TapRow(177, {12}, 0.4f),
        TapRow(179, {20}, 0.4f),
        TapRow(181, {}, 0.4f),
        TapRow(183, {20, 21}, 0.4f),
        TapRow(185, {20}, 0.4f),
        TapRow(187, {20}, 0.4f),
        TapRow(189, {20}, 0.4f),
        TapRow(191, {}, 0.4f),
        TapRow(197, {11}, 0.4f),
        TapRow(EventScene5::kStepCaptionHold, {}, 0.0f).anyTimeDoes(cutCaptionShort),
    };
    for (TapRow& row : rows)
        for (const kit::QuizBlock& b : quiz())
            if (row.step == b.prompt + 5) row.next = b.next;
    return rows;
}

}  // namespace

const Segment& tapSegment() {
    static const Segment segment{{}, {}, {}, buildTaps(), {}};
    return segment;
}

}  // namespace lap4
