// Steps 36 to 59 of the fourth event scene: the wife's part in it, the
// quarrel and her end, the father's own end and the friend's laugh.
#include "scene/Event/lap3/EventScene4Script.h"

namespace lap3 {

namespace {

// Each effect is preloaded before it sounds: the punch at step 38 for 40, the stab at 54 for 56,
// and the laugh at the start of 58, 0.7 s before the face pops up.
constexpr const char* kPunch = "Sound/effect/punch.wav";
constexpr const char* kStab = "Sound/effect/zuburi.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";

constexpr Reveal kWife = rv(0.1f, 0.5f, 0.1f, 0.0f);

// The first sheet serves from step 36 until 42 unloads it, once the tap of 41 has begun the
// picture's fade; the second serves from 42 until 58.
constexpr const char* kPic4_11 = "game_picture_4/game_picture4_11";
constexpr const char* kPic4_12 = "game_picture_4/game_picture4_12";

// The dark ground flushes red and back.
void backgroundRedFlash(EventScene4& s) {
    // The flash takes 0.4 s in all, well inside the 1.4 s step 40 waits before its label begins.
    // It ends on black because that is the colour step 2 gave the ground.
    kit::runOnChild(&s, kDark, kit::seq({kit::tintTo(0.2f, 255, 0, 0), kit::tintTo(0.2f, 0, 0, 0)}));
}

// The friend's face pops up laughing, begins her line and fades.
void laughingFacePopUp(EventScene4& s) {
    const float dpi = s.dpiScale;
    // The 1.8 is written twice, here multiplied by the dpi scale and below as the pulse's own
    // argument beside dpi, so change both together.
    engine::Sprite* face = kit::addPicture(&s, "man_b_1.png", engine::Vec2(160, 280), 1.8f * dpi, kFace);
    // Label 11 of step 58 is made with Begin::Closure and stays waiting until the pulse is over.
    // The face then holds 6 s and fades for 1 s, so it is gone 7 s after the line began. If the
    // player taps on sooner, step 60 removes it by its tag.
    face->runAction(kit::seq({kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3), kit::labelChain(&s, 11, "58 chain 11"),
                              kit::delay(6.0f), kit::fadeOut(1.0f), kit::removeSelf()}));
    kit::playSound(kLaugh, Sound::Effect);
}

// ---- Steps ------------------------------------------------------------------------

kit::Listed<StepRow> steps() {
    // Steps 44 to 52 have labels but no work of their own, so they have no row here. At 56 the red
    // layer takes 0.2 s to fill and holds 2 s, so label 27 begins 2.2 s after the fade starts. At
    // 58 that layer needs 1 s to clear, and the face pops up after 0.7 s, while the last red is
    // still fading.
    return {
        Work(36).plays("Sound/bgm_story.mp3").shows({kPic4_11, "game_picture4_11.png", {160, 278}, 1.0f, 1.0f})
            .after(1.3f, {Act::chain(11)}),
        Work(38).preloads({kPunch}),
        Work(40).sounds(kPunch).shakes(4)
            .after(0.0f, {Act::call("red flash", backgroundRedFlash), Act::wait(1.4f), Act::chain(11)}),
        // Her face, under the texts, slowly grows for a minute.
        Work(42).unloads({kPic4_11}).shows({kPic4_12, "game_picture4_12.png", {160, 278}, 1.0f, 1.0f})
            .setsZ(TagPicture, kDark).on(TagPicture, {Act::scaleTo(60.0f, 2.5f)}),
        Work(54).preloads({kStab}),
        // The stab: a jolt, the red layer with its sound, then his own end.
        Work(56).shakes(4).layer(TagCover, engine::Color4B(255, 0, 0, 0),
                                       {Act::sound(kStab), Act::fadeTo(0.2f, 255), Act::wait(2.0f), Act::chain(27)}),
        Work(58).preloads({kLaugh}).removes({TagPicture}).unloads({kPic4_12}).loads("game/gamecommon")
            .onLabels({27}, {Act::fadeOut(1.0f), Act::removeSelf()})
            .on(TagCover, {Act::fadeOut(1.0f), Act::removeSelf()})
            .after(0.7f, {Act::call("laughing face", laughingFacePopUp)}),
    };
}

// ---- Closures that end labels -------------------------------------------------

engine::CallFunc* to58(EventScene4& s) { return kit::stepSetter(s.sceneStep, 58, "56 to 58"); }

}  // namespace

// The fourth value of a label row follows the number of text lines already standing above it. The
// tap at 41 ends no label, so the single line of step 40 stays: step 42 puts label 12 at 1 and
// label 13 at 2, and the tap at 43 ends all three. In the same way the three lines of 52 put label
// 12 of step 54 at 3. Changing a text's line count means changing these values too.
const Segment& wifeSegment() {
    static const Segment segment{
        // Steps with their own work.
        steps(),
        // Labels.
        {
            {36, 11, LabelThink, 0, kCommonReveal, Begin::Closure},
            {38, 11, LabelThink, 0, kCommonHold, Begin::Now, End::Next},
            {38, 12, LabelBoy, 2, kCommonReveal, Begin::Closure},
            {40, 11, LabelThink, 0, kCommonReveal, Begin::Closure},
            {42, 12, LabelThink, 1, kCommonHold, Begin::Now, End::Next},
            {42, 13, LabelBoy, 2, kWife, Begin::Closure},
            {44, 11, LabelBoy, 0, kWife},
            {46, 11, LabelBoy, 0, kWife},
            {48, 11, LabelBoy, 0, kWife},
            {50, 11, LabelBoy, 0, rv(0.1f, 0.5f, 0.1f, 0.5f, false), Begin::Now, End::Next},
            red({50, 12, LabelBoy, 4, rv(0.12f, 0.5f, 0.5f, 0.0f, false, 0.5f), Begin::Closure}),
            {52, 11, LabelThink, 0, kQuickFixed},
            {54, 12, LabelThink, 3, kQuickFixed},
            {56, 27, LabelThink, 0, kLongEndOwnPace, Begin::Closure, End::Closure, "to 58"},
            {58, 11, LabelBoySay, 0, kCommonHold, Begin::Closure},
        },
        // Texts.
        {
            {36, 11, "あの日、妻は見ていたのだ。\n鈴音が一人で山へ入っていくのを。\n見ていながら、止めなかった。\n黙って、行かせたのだ。\n後になって、私はそれを知った。"},
            {38, 11, "私は妻を責めた。\nだが、妻は悪びれる様子もなかった。"},
            {38, 12, "「あの子の治療で、お金は全部消えたわ」\n「毎日毎日、苦しかった」\n「あなたも、本当はほっとしてるんでしょ」"},
            {40, 11, "私は、妻を殴った。"},
            {42, 12, "妻は、私を睨み返した。"},
            {42, 13, "「あなたの稼ぎが少ないからでしょ」\n「こうなったのは、あなたのせいよ」\n「私に八つ当たりしないで」"},
            {44, 11, "「だいたい、山へ行こうと言ったのは」\n「あなたじゃない」\n「本当は、あの子を山に」\n「捨てに来たんでしょ？」\n「私、分かってたのよ」"},
            {46, 11, "「あの子が生まれてから、あなたは」\n「好きなことにお金を使えなくなった」\n「ずっと不満そうだったわよね」\n「だから私、あの子を止めなかったの」\n「あなたのためにね」"},
            {48, 11, "「それに、あの子が死んだのは」\n「あなたが呼んだからよ」\n「あなたが呼ばなければ」\n「あの子は飛び出さなかった」\n「あなたが殺したのよ」"},
            {50, 11, "「あなた、止まれって叫んでたわね」\n「でも、本当に止まってほしかったの？」\n「本当は、心の中で」\n「こう叫んでたんじゃないの？」"},
            {50, 12, "止　ま　る　な　っ　て"},
            {52, 11, "違う！\n私が、あの子を捨てるはずがない！\nそんなこと、あるはずがない！"},
            {54, 12, "「あの世で、鈴音に謝ってこい！」\n私は、包丁を握りしめた。"},
            {56, 27, "妻を終わらせたあと、\n私も自分を終わらせた。\n鈴音のところへ行くために。\nだが、あの子はどこにもいなかった。\nこの世にも、あの世にも。"},
            {58, 11, "Ａ子「あはははは！かわいそうな話ね\n      あのお父さん、それからずっと\n      娘を探して、この道を\n      三十年もさまよってるのよ\n      あはははは！」"},
        },
        // Taps.
        {
            {37, {11}, 0.4f},
            {39, {11, 12}, 0.4f},
            TapRow(41, {}, 0.4f).doesAfterSound(fadePictureOut),
            {43, {11, 12, 13}, 0.4f},
            {45, {11}, 0.4f},
            {47, {11}, 0.4f},
            {49, {11}, 0.4f},
            {51, {11, 12}, 0.4f},
            TapRow(53, {}, 0.4f).doesAfterSound(endMusicTap),
            {55, {11, 12}, 0.4f},
            {59, {11}, 0.4f},
        },
        // Closures that end labels.
        {
            {56, "to 58", to58},
        },
    };
    // Step 56 has no tap row at 57: the end of label 27 moves the scene to 58 through "to 58", a
    // name that must be spelled alike in the label row and the closure row.
    return segment;
}

}  // namespace lap3
