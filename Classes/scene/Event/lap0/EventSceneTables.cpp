// The scene-wide tables of the first event scene, and the script gathered
// from its segments.
#include "scene/Event/lap0/EventSceneScript.h"

namespace lap0 {

using kit::BadRouteRow;
using kit::ChoiceRow;
using kit::Cleanup;
using kit::DarkLayer;
using kit::SkipMark;
using kit::SkipRow;

namespace {

constexpr const char* kSelect0 = "Sound/bgm_select_0.mp3";
constexpr const char* kSelect1 = "Sound/bgm_select_1.mp3";
constexpr int kEye = 18;  // the eye over the trunk picture

std::vector<ChoiceRow> choices() {
    const Cleanup none;
    Cleanup fade;
    fade.fadePicture = true;
    Cleanup eye = fade;  // the eye picture too, and its sheet when it was shown
    eye.alsoTag = kEye;
    eye.sheet = "game_picture/game_picture13";
    eye.sheetOnlyWithAlso = true;
    Cleanup brake = fade;  // the picture fades, then goes with its sheet
    brake.sheet = "game_picture/game_picture17";
    brake.removeWithSheet = true;
    ChoiceRow keep{214, {"開ける", "開けない"}, 20, DarkLayer::ReuseDelay, kSelect0, false, 216, 0, 424, fade};
    keep.keepSelectLayer = true;
    ChoiceRow last{280, {"止まる", "止まらない"}, 20, DarkLayer::ReuseDelay, kSelect1, false, 282, 1, 472, fade};
    last.otherTarget = 490;
    return {
        {80, {"止まる", "止まらない"}, 20, DarkLayer::New, kSelect0, false, 82, 1, 86, none},
        {138, {"自分で確認する", "Ａ子に確認してもらう"}, 11, DarkLayer::New, kSelect0, false, 140, 0, 284, none},
        {166, {"無視する", "無視しない"}, 11, DarkLayer::New, kSelect0, false, 168, 0, 306, none},
        {186, {"止まる", "止まらない"}, 20, DarkLayer::ReuseDelay, kSelect0, false, 188, 0, 334, fade},
        {194, {"やっぱり、止まる", "やはり、止まらない"}, 11, DarkLayer::ReuseDelay, kSelect0, false, 196, 1, 364, fade},
        {202, {"一緒について行く", "車で待機する"}, 11, DarkLayer::ReuseDelay, kSelect0, false, 204, 1, 390, fade},
        keep,
        {242, {"窓を開ける", "窓を開けない"}, 15, DarkLayer::ReuseDelay, kSelect1, false, 244, 0, 438, eye},
        last,
        {528, {"止まる", "止まらない"}, 20, DarkLayer::ReuseFade, kSelect1, true, 530, -1, 0, brake},
        {532, {"なんとか、止まる", "やっぱり、止まらない"}, 10, DarkLayer::ReuseFade, kSelect1, true, 534, -1, 0, fade},
        {536, {"なんとかして、止まる", "どうしても、止まらない"}, 10, DarkLayer::ReuseFade, kSelect1, true, 538, -1, 0, fade},
        {583, {"諦める", "諦めない"}, 15, DarkLayer::ReuseFade, kSelect1, true, 585, -1, 0, fade},
    };
}

std::vector<BadRouteRow> badRoutes() {
    return {
        {0, 284, 284, 305, 304}, {1, 306, 306, 333, 332}, {2, 334, 334, 357, 356}, {3, 364, 364, 385, 384},
        {4, 390, 390, 423, 422}, {5, 424, 424, 437, 436}, {6, 438, 438, 469, 468}, {7, 472, 472, 477, 476},
    };
}

std::vector<SkipRow> skips() {
    // Step 222 forbids fast-forward itself, between its first two labels.
    std::vector<SkipRow> rows;
    for (int s : {198, 272, 302, 320, 336, 348, 384, 418, 434, 464, 472, 520}) rows.push_back({s, SkipMark::NG});
    for (int s : {200, 224, 274, 338}) rows.push_back({s, SkipMark::OK});
    return rows;
}

// The segments, in the order the script adds them.
constexpr kit::SegmentOf<EventScene> kSegments[] = {
    mainSegment, mainLaterSegment, mainWordsSegment, badSegment, badRowsSegment, laterBadSegment, finalSegment,
    endingSegment,
};

Script build() {
    Script s;
    // The checkpoint rows 2 to 31 of the lap; all but 230 and 272 begin
    // their first text after firstTextDelay.
    s.checkpoints = kit::lapCheckpoints(0, {230, 272});
    s.choices = choices();
    s.badRoutes = badRoutes();
    s.skips = skips();
    // The final route: its head saves and sets ending 8; it ends in the
    // lap's own ending, not in StepBadEnd.
    s.finalRoute = {8, 490, 490, 573, 572};
    // The continue screen's wait counts its time until the tap.
    s.countingWaits = {582};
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
    static const kit::CaptionParams p{EventScene::kStepEnding, static_cast<int>(EventSceneStep::StepContinue)};
    return p;
}

const kit::ForcedParams& forced() {
    static const kit::ForcedParams p = [] {
        kit::ForcedParams f;
        f.first = EventScene::kStepForcedSelect;
        f.preloads = {"Sound/select_decide_1.mp3",  "Sound/select_decide_no_1.mp3", "Sound/select_decide_yes_1.mp3",
                      "Sound/select_intro.mp3",     "Sound/voice/a_laugh_1.mp3",    "Sound/voice/a_laugh_2.mp3",
                      "Sound/voice/a_laugh_3.mp3"};
        f.texts = {{530, "止まれない"}, {534, "やはり、止まれない"}, {538, "絶対、止まれない"}, {585, "絶対、諦めない"}};
        f.face = "man_b_1.png";
        f.laugh = "Sound/voice/a_laugh_1.mp3";
        f.pickLaugh = "Sound/voice/a_laugh_2.mp3";
        f.yesLaugh = "Sound/voice/a_laugh_3.mp3";
        return f;
    }();
    return p;
}

}  // namespace lap0
