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

constexpr Reveal kShout{0.08f, 0, 0.25f, 0.25f, 0, true};
constexpr Reveal kScream{0.08f, 0, 0, 0.08f, 0, false};
constexpr Reveal kGrief{0.18f, 0, 1.2f, 0.5f, 1.8f, false};

// ---- Steps ------------------------------------------------------------------

void music2(EventScene4&) { kit::playSound("Sound/bgm_continue.mp3", Sound::MusicLoop); }

// The black ground, and the first text after a moment.
void step2(EventScene4& s) {
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 255), kDark);
    for (RPGLabel* label : s.showStepLabels(2)) label->Begin(0.6f);
}

void step10(EventScene4&) { preloadEffect(kStep); }

void step12(EventScene4& s) {
    showPicture(s, "game_picture_4/game_picture4_2", "game_picture4_2.png", 1.0f);
    kit::runProgram(&s, {{0.1f, kit::soundCue(kStep, Sound::Effect, "12 steps")},
                         {1.5f, kit::labelChain(&s, 11, "12 chain 11")}});
}

void step14(EventScene4& s) {
    kit::unloadChapterSheet("game_picture_4/game_picture4_2");
    showPicture(s, "game_picture_4/game_picture4_3", "game_picture4_3.png", 0.5f);
    kit::runProgram(&s, {{1.4f, kit::labelChain(&s, 12, "14 chain 12")}});
}

void step16(EventScene4&) { preloadEffect(kTake); }

// He jumps in front of the car: the picture jerks twice, then slowly grows
// and sinks; fast reading stops after his first line.
void step18(EventScene4& s) {
    kit::playSound(kTake, Sound::Effect);
    kit::unloadChapterSheet("game_picture_4/game_picture4_3");
    engine::Sprite* picture = showPicture(s, "game_picture_4/game_picture4_4", "game_picture4_4.png", 0.5f);
    const float dpi = s.dpiScale;
    picture->runAction(kit::seq({kit::scaleTo(0.05f, 1.4f * dpi), kit::scaleTo(0.05f, dpi), kit::scaleTo(0.05f, 1.4f * dpi),
                                 kit::scaleTo(0.05f, dpi),
                                 kit::spawn({kit::scaleTo(30.0f, 4.0f * dpi), kit::moveTo(30.0f, engine::Vec2(160, 78))})}));
    const std::vector<const LabelRow*>& rows = *script().labels(18);
    const kit::LabelHost host = kit::labelHost(s, script());
    kit::showLabels(&s, host, {rows[0]}, script().texts, false);
    s.SkipNG();
    kit::showLabels(&s, host, {rows[1]}, script().texts, false);
}

void step20(EventScene4&) {
    kit::unloadChapterSheet("game_picture_4/game_picture4_4");
    preloadEffect(kCrashBreak);
    preloadEffect(kCrash);
}

void step22(EventScene4& s) {
    kit::playSound(kCrashBreak, Sound::Effect);
    engine::Sprite* picture =
        showPicture(s, "game_picture_4/game_picture4_5", "game_picture4_5.png", 0.0f, engine::Vec2(-160, 278));
    picture->runAction(kit::moveTo(0.2f, engine::Vec2(160, 278)));
    // The crash: the scene shakes under a white flash, which takes the picture
    // at full white and begins the red line once it has cleared.
    kit::runProgram(&s, {{1.0f, kit::crashFlash(&s, {22, kCrash, 12})}});
}

// The man laughs four times over the face, then the scream.
void step24(EventScene4& s) {
    kit::unloadChapterSheet("game_picture_4/game_picture4_5");
    for (const char* laugh : kLaughs) preloadEffect(laugh);
    showPicture(s, "end3/end3_1", "end_3_1.png", 1.0f, engine::Vec2(160, 238), 1.4f);
    kit::runProgram(&s, {{1.5f, kit::soundCue(kLaughs[0], Sound::Effect, "24 laugh 1")},
                         {2.4f, kit::soundCue(kLaughs[1], Sound::Effect, "24 laugh 2")},
                         {2.4f, kit::soundCue(kLaughs[2], Sound::Effect, "24 laugh 3")},
                         {2.4f, kit::soundCue(kLaughs[3], Sound::Effect, "24 laugh 4")},
                         {1.4f, kit::labelChain(&s, 11, "24 chain 11")}});
}

// The red texts: the face pulses in the dark until the shake.
void step26(EventScene4& s) {
    kit::playSound("Sound/bgm_end.mp3", Sound::MusicOnce);
    kit::runOnChild(&s, kPicture, engine::RepeatForever::create(kit::seq({kit::fadeTo(2.0f, 0), kit::fadeTo(2.0f, 220)})));
}

// The long shake: three runs of moves over the man's crying, while the face
// goes black; step 34 follows at its end.
void step32(EventScene4& s) {
    fadeLabelOut(s, 11);
    kit::playSound("Sound/voice/man_cry_1.mp3", Sound::MusicOnce);
    s.runAction(kit::shakeRuns(s.getPosition(), longShakeForm(), longShake(),
                               {kit::delay(2.8f), kit::stepSetter(s.sceneStep, 34, "32 to 34")}));
    if (engine::Node* picture = s.getChildByTag(kPicture)) {
        picture->stopAllActions();
        picture->setOpacity(255);
        picture->runAction(kit::seq({kit::tintTo(10.0f, 0, 0, 0), kit::removeSelf()}));
    }
}

void step34(EventScene4& s) {
    kit::removeChild(&s, kPicture);
    kit::unloadChapterSheet("end3/end3_1");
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
        {
            {2, step2, true, false, music2},
            {10, step10},
            {12, step12},
            {14, step14},
            {16, step16},
            {18, step18, true},
            {20, step20},
            {22, step22},
            {24, step24},
            {26, step26},
            {32, step32},
            {34, step34},
        },
        // Labels.
        {
            {2, 11, 5, 0, 5, kit::kCommonReveal, Begin::Closure},
            {4, 11, 5, 0, 5},
            {6, 11, 5, 0, 5},
            {8, 11, 5, 0, 2},
            {10, 12, 5, 2, 3},
            {12, 11, 5, 0, 2, kit::kCommonReveal, Begin::Closure},
            {14, 12, 5, 2, 3, kShout, Begin::Closure},
            {16, 11, 5, 0, 5},
            {18, 20, 5, 0, 2, Reveal{0.12f, 0, 0.5f, 0.5f, 0.5f, true}, Begin::Now, End::Closure, "breath"},
            {18, 21, 5, 2, 3, Reveal{0.08f, 0, 0.25f, 0.25f, 0, false}, Begin::Closure},
            {20, 11, 5, 0, 4},
            red({22, 12, 5, 4, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 0, false}, Begin::Closure}),
            {24, 11, 5, 0, 5, kScream, Begin::Closure},
            red({26, 11, 5, 0, 5, kGrief, Begin::Now, End::Closure, "to 28"}),
            red({28, 11, 5, 0, 5, kGrief, Begin::Now, End::Closure, "to 30"}),
            red({30, 11, 5, 0, 5, Reveal{0.18f, 0, 1.2f, 0.5f, 3.8f, false}, Begin::Now, End::Closure, "to 32"}),
            {34, 11, 5, 0, 5},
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
            soundFirst({9, {}, 0.4f, 0, endMusicTap}),
            {11, {11, 12}, 0.4f},
            soundFirst({13, {}, 0.4f, 0, fadePictureOut}),
            {15, {11, 12}, 0.4f},
            soundFirst({17, {11}, 0.4f, 0, fadePictureOut}),
            soundFirst({19, {20, 21}, 0.4f, 0, fadePictureOut}),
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
