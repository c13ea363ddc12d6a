// Steps 574 to 604 of the first event scene that the tables run: the
// continue screen after ending 8, its forced choice and the change to the
// second lap. (The ending caption and the forced-choice sequence are the
// kit's, with this lap's parameters in EventSceneTables.cpp.)
#include "scene/Event/lap0/EventSceneScript.h"

namespace lap0 {

namespace {

constexpr const char* kContinueMusic = "Sound/bgm_continue.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr int kLastPicture = 19;  // the final route's last picture
constexpr int kFace = 31;

kit::Listed<StepRow> works() {
    return {
        // The continue screen: the music, the last picture of the route and
        // its sheet go, the three texts begin.
        Work(581).restartsTimer().plays(kContinueMusic).preloads({kLaugh}).removes({kLastPicture}).unloads({"end/end2"}),
        Work(585).makesLabels().does(kit::nextLap<EventScene>),
    };
}

// The friend's face laughs in; her line follows, and the face fades (it
// stays in the scene, unseen, until the scene goes).
engine::CallFunc* laughPulse(EventScene& s) {
    static const Work row =
        Work(581).shows({nullptr, "man_b_1.png", engine::Vec2(160, 280), 1.8f, 0.0f, kFace}).sounds(kLaugh)
            .on(kFace, {Act::repeats(3, {Act::scaleTo(0.05f, 2.5f), Act::scaleTo(0.05f, 1.8f)}),
                        Act::chain(TagContinueVoice), Act::wait(1.0f), Act::fadeOut(1.0f)});
    return row.asCall(s, script(), "laugh pulse");
}

void cutCaptionShort(EventScene& s) { s.stepTimer = 8.0f; }

}  // namespace

const Segment& endingSegment() {
    static const Segment segment{
        works(),
        // Labels.
        {
            {581, TagContinueText, LabelGirl2, 0, kCommonLongHold, kNow, kClosure, "laugh pulse"},
            {581, TagContinueVoice, LabelBoySay, 3, kFixedSlowHold, kBy, kNext},
            {581, TagContinueNarration, LabelGirl2, 4, kCommonReveal, kBy, kMark},
        },
        // Texts.
        {
            {581, TagContinueText, "きっと、私はどこかで選択を間違えたのだ。\nでも、こんな運命のまま終わらせはしない。\n必ず、この運命を変えてみせる。"},
            {581, TagContinueVoice, "「うふふ　諦めないで」"},
            {581, TagContinueNarration, "どこからか、Ａ子の笑い声が聞こえた・・・"},
        },
        // Taps: the caption's hold, cut short; the continue screen's texts.
        {
            TapRow(578, {}, 0.0f).anyTimeDoes(cutCaptionShort),
            TapRow(582, {TagContinueText, TagContinueVoice, TagContinueNarration}, 0.0f).to(583),
        },
        // Closures that end labels.
        {
            {581, "laugh pulse", laughPulse},
        },
    };
    return segment;
}

}  // namespace lap0
