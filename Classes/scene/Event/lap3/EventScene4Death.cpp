// Steps 2 to 35 of the fourth event scene: the trip to the mountains,
// Suzune's death under the car and the father's grief, to the long shake.
#include "scene/Event/lap3/EventScene4Script.h"

namespace lap3 {

namespace {

constexpr const char* kStep = "Sound/effect/step_suzune.mp3";
constexpr const char* kTake = "Sound/effect/take.mp3";
constexpr const char* kCrashBreak = "Sound/effect/car_crash_break.mp3";
constexpr const char* kCrash = "Sound/effect/car_crash_2.mp3";
constexpr const char* kLaughs[] = {"Sound/voice/man_laugh_1.mp3", "Sound/voice/man_laugh_2.mp3",
                                   "Sound/voice/man_laugh_3.mp3", "Sound/voice/man_laugh_4.mp3"};

constexpr Reveal kGrief = rv(0.18f, 1.2f, 0.5f, 1.8f, false);

constexpr const char* kPic4_2 = "game_picture_4/game_picture4_2";
constexpr const char* kPic4_3 = "game_picture_4/game_picture4_3";
constexpr const char* kPic4_4 = "game_picture_4/game_picture4_4";
constexpr const char* kPic4_5 = "game_picture_4/game_picture4_5";
constexpr const char* kEnd3 = "end3/end3_1";

// ---- Closures kept as code ------------------------------------------------------

// The father's shouts come in two labels, and fast reading stops between
// them: the first label is readied before the stop, the second after.
void shoutLabels(EventScene4& s) {
    const std::vector<const LabelRow*>& rows = *script().labels(18);
    const kit::LabelHost host = kit::labelHost(s, script());
    kit::showLabels(&s, host, {rows[0]}, script().texts, false);
    s.SkipNG();
    kit::showLabels(&s, host, {rows[1]}, script().texts, false);
}

// The long shake: three runs of moves over the man's crying; step 34
// follows 2.8 s after its end.
void longShakeThen34(EventScene4& s) {
    s.runAction(kit::shakeRuns(s.getPosition(), longShakeForm(), longShake(),
                               {kit::delay(2.8f), kit::stepSetter(s.sceneStep, 34, "32 to 34")}));
}

// The pulsing face stops where it is, shown at full, and slowly goes black.
void faceGoesBlack(EventScene4& s) {
    if (engine::Node* picture = s.getChildByTag(TagPicture)) {
        picture->stopAllActions();
        picture->setOpacity(255);
        picture->runAction(kit::seq({kit::tintTo(10.0f, 0, 0, 0), kit::removeSelf()}));
    }
}

// ---- Steps ------------------------------------------------------------------------

kit::Listed<StepRow> steps() {
    return {
        // The black ground, and the first text after a moment.
        Work(2).first([](EventScene4&) { kit::playSound("Sound/bgm_continue.mp3", Sound::MusicLoop); })
            .layer(kDark, engine::Color4B(0, 0, 0, 255)).labelsBegunAfter(0.6f),
        Work(10).preloads({kStep}),
        Work(12).shows({kPic4_2, "game_picture4_2.png", {160, 278}, 1.0f, 1.0f})
            .after(0.1f, {Act::sound(kStep), Act::wait(1.5f), Act::chain(11)}),
        Work(14).unloads({kPic4_2}).shows({kPic4_3, "game_picture4_3.png", {160, 278}, 1.0f, 0.5f})
            .after(1.4f, {Act::chain(12)}),
        Work(16).preloads({kTake}),
        // He jumps in front of the car: the picture jerks twice, then slowly
        // grows and sinks; fast reading stops after his first line.
        Work(18).sounds(kTake).unloads({kPic4_3}).shows({kPic4_4, "game_picture4_4.png", {160, 278}, 1.0f, 0.5f})
            .on(TagPicture, {Act::scaleTo(0.05f, 1.4f), Act::scaleTo(0.05f, 1.0f), Act::scaleTo(0.05f, 1.4f),
                             Act::scaleTo(0.05f, 1.0f),
                             Act::together({Act::scaleTo(30.0f, 4.0f), Act::moveTo(30.0f, {160, 78})})})
            .makesLabels().does(shoutLabels),
        Work(20).unloads({kPic4_4}).preloads({kCrashBreak, kCrash}),
        // The crash: the picture slides in; the scene shakes under a white
        // flash, which takes the picture at full white and begins the red line.
        Work(22).sounds(kCrashBreak).shows({kPic4_5, "game_picture4_5.png", {-160, 278}, 1.0f, 0.0f})
            .on(TagPicture, {Act::moveTo(0.2f, {160, 278})})
            .after(1.0f, {Act::crashFlash(kCrash, 12)}),
        // The man laughs four times over the face, then the scream.
        Work(24).unloads({kPic4_5}).preloads({kLaughs[0], kLaughs[1], kLaughs[2], kLaughs[3]})
            .shows({kEnd3, "end_3_1.png", {160, 238}, 1.4f, 1.0f})
            .after(1.5f, {Act::sound(kLaughs[0]), Act::wait(2.4f), Act::sound(kLaughs[1]), Act::wait(2.4f),
                          Act::sound(kLaughs[2]), Act::wait(2.4f), Act::sound(kLaughs[3]), Act::wait(1.4f),
                          Act::chain(11)}),
        // The red texts: the face pulses in the dark until the shake.
        Work(26).playsOnce("Sound/bgm_end.mp3").loops(TagPicture, {Act::fadeTo(2.0f, 0), Act::fadeTo(2.0f, 220)}),
        // The long shake while the face goes black.
        Work(32).onLabels({11}, {Act::fadeOut(1.0f), Act::removeSelf()}).playsOnce("Sound/voice/man_cry_1.mp3")
            .does(longShakeThen34).does(faceGoesBlack),
        Work(34).removes({TagPicture}).unloads({kEnd3}),
    };
}

// ---- Closures that end labels -------------------------------------------------

// His breath on the music channel, then his shouting.
engine::CallFunc* breathCue(EventScene4& s) {
    EventScene4* scene = &s;
    return kit::call("18 breath", [scene] {
        kit::playSound("Sound/voice/man_breath.mp3", Sound::MusicOnce);
        if (auto* label = scene->getChildByTag<RPGLabel>(21)) label->Begin();
    });
}

engine::CallFunc* to28(EventScene4& s) { return kit::stepSetter(s.sceneStep, 28, "26 to 28"); }
engine::CallFunc* to30(EventScene4& s) { return kit::stepSetter(s.sceneStep, 30, "28 to 30"); }
engine::CallFunc* to32(EventScene4& s) { return kit::stepSetter(s.sceneStep, 32, "30 to 32"); }

}  // namespace

const Segment& deathSegment() {
    static const Segment segment{
        // Steps with their own work.
        steps(),
        // Labels.
        {
            {2, 11, LabelThink, 0, kCommonReveal, Begin::Closure},
            {4, 11, LabelThink, 0},
            {6, 11, LabelThink, 0},
            {8, 11, LabelThink, 0},
            {10, 12, LabelThink, 2},
            {12, 11, LabelThink, 0, kCommonReveal, Begin::Closure},
            {14, 12, LabelThink, 2, rv(0.08f, 0.25f, 0.25f, 0.0f), Begin::Closure},
            {16, 11, LabelThink, 0},
            {18, 20, LabelThink, 0, kCommonHold, Begin::Now, End::Closure, "breath"},
            {18, 21, LabelThink, 2, rv(0.08f, 0.25f, 0.25f, 0.0f, false), Begin::Closure},
            {20, 11, LabelThink, 0},
            red({22, 12, LabelThink, 4, kFixed, Begin::Closure}),
            {24, 11, LabelThink, 0, rv(0.08f, 0.0f, 0.08f, 0.0f, false), Begin::Closure},
            red({26, 11, LabelThink, 0, kGrief, Begin::Now, End::Closure, "to 28"}),
            red({28, 11, LabelThink, 0, kGrief, Begin::Now, End::Closure, "to 30"}),
            red({30, 11, LabelThink, 0, rv(0.18f, 1.2f, 0.5f, 3.8f, false), Begin::Now, End::Closure, "to 32"}),
            {34, 11, LabelThink, 0},
        },
        // Texts.
        {
            {2, 11, "病気がちな娘のために、\n私は家族で山へ行こうと言い出した。\nきれいな空気を吸わせてやりたかった。\n妻も、娘の鈴音も喜んでくれた。\nそれが、悲劇の始まりだった。"},
            {4, 11, "山に着いてしばらくすると、\n鈴音の姿が見えなくなった。\n妻と二人で、必死に探し回った。\n名前を呼び続けたが、返事はない。\n捜索は、夜になっても続いた。"},
            {6, 11, "もう駄目かと諦めかけたその時、\n道路の端で震えている鈴音を見つけた。\n私は思わず、大声で呼びかけた。\n「鈴音！」\n「こっちだ！パパはここだよ！」"},
            {8, 11, "鈴音が、私に気づいた。\n顔を上げ、じっとこちらを見ている。"},
            {10, 12, "・・・全部、私のせいだ。\n私が、あの子を呼んだりしなければ。\nその時、道の向こうから車が来ていた。"},
            {12, 11, "引き止める間もなく、\n鈴音は私の方へ駆け出した。"},
            {14, 12, "「来るな！来ちゃ駄目だ！」\n「止まれ！止まれ！止まれ！」\n「止まれ！止まれ！」"},
            {16, 11, "それでも、鈴音は走るのをやめない。\n車はもう、すぐそこまで来ている。\nこの子のためなら、死んでもいい。\n私は、車の前に飛び出した。\n両手を大きく広げて。"},
            {18, 20, "鈴音が止まらないなら、\n車を止めるしかない！"},
            {18, 21, "「止まれ止まれ止まれ止まれ止まれ」\n「止まれ止まれ止まれ止まれ止まれ」\n何度も、何度も叫んだ。"},
            {20, 11, "だが、車は止まらなかった。\n私を避けるように、\n車は大きくハンドルを切った。\nその先には、鈴音がいた。"},
            {22, 12, "娘は即死でした。"},
            {24, 11, "あああああああああああああああああああああ\nあああああああああああああああああああああ\nあああああああああああああああああああああ\nあああああああああああああああああああああ\nあああああああああああああああああああああ"},
            {26, 11, "鈴音が、死んだ。\n抱きしめた小さな体から、\nぬくもりが消えていく。\nさっきまで、笑っていたのに。\nもう、どこにもいない。"},
            {28, 11, "五年前、鈴音が生まれた日。\n小さな手が、私の指を握った。\n初めて「パパ」と呼んでくれた日。\n嬉しくて、涙が止まらなかった。\nあの日のことを、今も覚えている。"},
            {30, 11, "鈴音と過ごした毎日が、\n私の宝物だった。\nそれが、全部終わってしまった。\n何もかも、終わってしまった。\n私は、壊れた。"},
            {34, 11, "どれくらい時間が経ったのだろう。\n気がつくと、両手が赤く濡れていた。\nじっと、自分の手を見つめる。\nママはもう、終わらせた。\nあとは、パパを終わらせるだけだ。"},
        },
        // Taps.
        {
            {3, {11}, 0.4f},
            {5, {11}, 0.4f},
            {7, {11}, 0.4f},
            TapRow(9, {}, 0.4f).doesAfterSound(endMusicTap),
            {11, {11, 12}, 0.4f},
            TapRow(13, {}, 0.4f).doesAfterSound(fadePictureOut),
            {15, {11, 12}, 0.4f},
            TapRow(17, {11}, 0.4f).doesAfterSound(fadePictureOut),
            TapRow(19, {20, 21}, 0.4f).doesAfterSound(fadePictureOut),
            {21, {}, 0.4f},
            {23, {11, 12}, 0.4f},
            {25, {11}, 0.4f},
            {35, {11}, 0.4f},
        },
        // Closures that end labels.
        {
            {18, "breath", breathCue},
            {26, "to 28", to28},
            {28, "to 30", to30},
            {30, "to 32", to32},
        },
    };
    return segment;
}

}  // namespace lap3
