// Steps 426 to 494 of the second event scene: the crash, ending 18 and the
// way to the third lap.
//   426-463  the girl's name, the light, the diary, the crash, the wreck,
//            the friend's scream, the ghost, the last breath and the black
//   465-470  ending 18's caption (the kit's, with this lap's steps)
//   471-476  the continue screen, its forced choice (a scene-wide choice
//            row) and the change to the third lap
//   478-489  the forced-choice sequence (the kit's, with this lap's texts,
//            face and laugh), shared by the final drive's three choices
//
// A step's work is its row (kit::Work), in the order written; the effects
// that are a step's own are the named functions beside the rows.
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;

constexpr const char* kMoan = "Sound/voice/jibako_unari_0.mp3";
constexpr const char* kPain = "Sound/voice/jibako_pain_0.mp3";
constexpr const char* kBell = "Sound/effect/suzune.mp3";
constexpr const char* kCryMusic = "Sound/bgm_cry_jibako.mp3";
constexpr const char* kStartle = "Sound/voice/a_suprise.mp3";
constexpr const char* kLongCry = "Sound/voice/a_cry_3_low.mp3";
constexpr const char* kDiarySheet = "end2/end2_1";
constexpr const char* kWreckSheet = "end/end1";
constexpr const char* kLastSheet = "end/end2";
const Vec2 kPictureAt(160, 280);

constexpr int kDarkBehind = 16;  // the second dark layer, behind the friend
constexpr int kGhostTag = 18;
constexpr int kLastPicture = 19;
constexpr int kContinueFace = 31;

const engine::Color4B kClear(0, 0, 0, 0);  // a black layer, transparent at first

// A picture at the ending's picture place, `scale` times the dpi scale.
kit::Picture endPicture(const char* sheet, const char* frame, float scale) { return {sheet, frame, kPictureAt, scale}; }

// ---- The steps' own effects -----------------------------------------------------

// The light: the dark layer turns white over 8.6 s, which ends the step
// whatever the text shows (without the layer, the step still ends then).
void lightTurnsWhite(EventScene2& s) {
    engine::CallFunc* on = kit::stepSetter(s.sceneStep, 432, "430 on");
    if (!kit::runOnChild(&s, TagSelectLayer,
                         kit::seq({kit::spawn({kit::fadeTo(8.6f, 255), kit::tintTo(8.6f, 255, 255, 255)}), on})))
        s.runAction(kit::seq({kit::delay(8.6f), on}));
}

// The wreck: the figure on the road flickers in and rushes at the car,
// the hand, the impact with its shake, the ghost; 21.8 s in, step 448.
void theWreck(EventScene2& s) {
    const float dpi = s.dpiScale;
    engine::Sprite* pic = kit::addPicture(&s, "end_0_0.png", kPictureAt, 1.25f * dpi, TagPicture);
    pic->setVisible(false);
    kit::SwapExtras back;
    back.scale = 1.25f * dpi;
    back.setX = true;
    back.x = kPictureAt.x;
    back.setY = true;
    back.y = kPictureAt.y;
    kit::SwapExtras near;
    near.scale = 1.25f * dpi;
    kit::Retained<engine::Sprite> held(pic);
    EventScene2* scene = &s;
    auto* impact = kit::call("446 impact", [held, scene, near] {
        kit::playSound(kCrash, Sound::Effect);
        kit::pictureSwap(held.get(), "end_0_2.png", "446 impact picture", "", near)->execute();
        if (kit::attached(held.get())) held->setVisible(true);
        kit::shakeNow(scene, kit::screenShake(42));
    });
    auto* ghost = kit::call("446 ghost", [held, dpi] {
        kit::playSound(kAppear, Sound::MusicOnce);
        if (!kit::attached(held.get())) return;
        held->setSpriteFrame("game_jibako_0.png");
        held->setScale(2.0f * dpi);
        held->setColor(engine::Color3B(80, 80, 80));
        held->setPosition(160, 190);
        held->setVisible(true);
    });
    pic->runAction(kit::seq({
        kit::delay(3.5f), kit::show(), kit::delay(0.3f), kit::hide(), kit::delay(0.5f), kit::show(), kit::delay(0.3f),
        kit::hide(), kit::delay(2.5f), kit::show(), kit::delay(0.1f),
        kit::spawn({kit::scaleTo(0.5f, 7.0f * dpi), kit::moveTo(0.5f, Vec2(440, -70))}), kit::hide(), kit::delay(1.5f),
        kit::pictureSwap(pic, "end_0_1.png", "446 hand", kJibako, back), kit::show(), kit::delay(0.5f), kit::hide(),
        kit::delay(2.0f), impact, kit::delay(0.5f), kit::hide(), kit::delay(2.6f), kit::hide(), ghost, kit::delay(6.0f),
        kit::fadeOut(1.0f), kit::stepSetter(s.sceneStep, 448, "446 on"), kit::removeSelf(),
    }));
}

// She laughs; her face goes red with a start, and stops (without the face
// the start and the text still come).
void faceStartles(EventScene2& s) {
    const float dpi = s.dpiScale;
    EventScene2* scene = &s;
    auto* start = kit::call("450 start", [scene] {
        if (auto* face = scene->getChildByTag<engine::Sprite>(TagPicture)) face->setColor(engine::Color3B(255, 0, 0));
        kit::playSound(kStartle, Sound::Effect);
    });
    auto* chain = kit::labelChain(&s, 21, "450 chain 21");
    if (!kit::runOnChild(&s, TagPicture,
                         kit::seq({kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3), kit::delay(0.0f), start,
                                   kit::facePulse(dpi, 1.8f, 2.5f, 0.02f, 2), kit::delay(0.3f), kit::delay(1.0f),
                                   chain})))
        s.runAction(kit::seq({start, kit::delay(1.68f), chain}));
}

// The long scream: the face cries out and the screen shakes 5.1 s; the face
// then stays grey and still.
void theLongScream(EventScene2& s) {
    auto* face = s.getChildByTag<engine::Sprite>(TagPicture);
    if (face) face->setSpriteFrame("man_b_7_2.png");
    kit::Retained<engine::Sprite> held(face);
    auto* after = kit::call("452 after the scream", [held] {
        if (!kit::attached(held.get())) return;
        held->setSpriteFrame("man_b_5_2.png");
        held->setColor(engine::Color3B(70, 70, 70));
    });
    kit::shakeNow(&s, kit::screenShake(100), {after});
}

// The last picture beats ten times, each beat larger, flickering between
// its two frames with her moans; then the end music and the closing text,
// while it darkens over 50 s.
struct Beat {
    float scale;
    int swapAt;  // 0: none; 1: with the rise; 2: after the first pause
};
constexpr Beat kBeats[10] = {{1.2f, 1}, {1.3f, 2}, {1.4f, 1}, {1.5f, 2}, {1.6f, 1},
                             {1.7f, 2}, {1.8f, 0}, {1.9f, 1}, {2.0f, 2}, {2.1f, 0}};

engine::Sequence* lastBeats(EventScene2& s, engine::Sprite* pic) {
    const float b = 1.8f * s.dpiScale;
    EventScene2* scene = &s;
    std::vector<kit::Action*> actions;
    int swaps = 0;
    auto swap = [&] {
        ++swaps;
        const char* frame = swaps % 2 == 1 ? "end_0_4.png" : "end_0_3.png";
        // The moans come with the first and fifth swap, the pain with the eighth.
        const char* before = swaps == 1 || swaps == 5 ? kMoan : "";
        actions.push_back(kit::pictureSwap(pic, frame, engine::format("458 swap %d", swaps), before));
        if (swaps == 8) actions.push_back(kit::soundCue(kPain, Sound::Effect, "458 pain"));
    };
    for (const Beat& beat : kBeats) {
        actions.push_back(kit::scaleTo(0.0f, beat.scale * b));
        if (beat.swapAt == 1) swap();
        actions.push_back(kit::delay(0.3f));
        if (beat.swapAt == 2) swap();
        actions.push_back(kit::scaleTo(0.0f, b));
        actions.push_back(kit::delay(&beat == &kBeats[9] ? 1.0f : 0.3f));
    }
    swap();
    actions.push_back(kit::call("458 end music", [scene] {
        kit::playSound("Sound/bgm_end.mp3", Sound::MusicOnce, true);
        startLabel(scene, 20);
    }));
    actions.push_back(kit::tintTo(50.0f, 0, 0, 0));
    return kit::seq(actions);
}

void lastPicture(EventScene2& s) {
    engine::Sprite* pic = kit::addPicture(&s, "end_0_3.png", kPictureAt, 1.8f * s.dpiScale, kLastPicture);
    pic->runAction(lastBeats(s, pic));
}

// ---- Steps ----------------------------------------------------------------------

kit::Listed<StepRow> stepRows() {
    return {
        // The girl's name: the friend's face jumps in over a dark layer.
        Work(426).endsMusic().preloads({kBell}).sounds("Sound/voice/jibako_laugh_2.mp3")
            .shows(endPicture(nullptr, "man_b_16.png", 0.0f),
                          {Act::scaleTo(0.05f, 2.3f), Act::scaleTo(0.05f, 1.8f), Act::scaleTo(0.05f, 2.3f),
                           Act::scaleTo(0.05f, 1.8f), Act::wait(1.4f), Act::chain(11)})
            .layer(TagSelectLayer, engine::Color4B(0, 0, 0, 200)),
        Work(428).after(1.0f, {Act::chain(12)}),
        // The light; the face fades away in it.
        Work(430).playsOnce("Sound/effect/ghost_calling.mp3").does(lightTurnsWhite)
            .on(TagPicture, {Act::fadeOut(7.6f)}).after(1.5f, {Act::chain(13)}),
        // The diary: the road is gone for good; the first page over the white
        // turning black.
        Work(432).plays("Sound/bgm_end_1.mp3").removes({11, 12, 13, TagPicture}).does(dropRoad)
            .showsClear(endPicture(kDiarySheet, "end2_1_1.png", 1.25f),
                          {Act::fadeIn(1.5f), Act::wait(1.4f), Act::chain(11)})
            .on(TagSelectLayer, {Act::tintTo(1.5f, 0, 0, 0)}),
        Work(434).after(1.0f, {Act::chain(11)}),
        Work(436).after(1.0f, {Act::chain(11)}),
        Work(438).after(1.0f, {Act::chain(11)}),
        Work(440).endsMusic().on(TagPicture, {Act::tintTo(1.0f, 255, 0, 0)}).after(1.5f, {Act::chain(11)}),
        Work(442).preloads({kCrash}).plays(kCryMusic).after(1.5f, {Act::chain(12)}),
        // The crash: the screen shakes 2.2 s while the diary's last lines
        // fade; 3 s in, her own voice in the dark.
        Work(444).makesLabels().endsMusic().sounds(kCrash).on(TagPicture, {Act::tintTo(3.0f, 30, 0, 0)}).shakes(42)
            .onScene({Act::fadeAway(11, 3.0f), Act::fadeAway(12, 3.0f), Act::wait(3.0f), Act::remove(11),
                      Act::remove(12), Act::labels()}),
        Work(446).playsOnce("Sound/bgm_crisis.mp3").preloads({kJibako}).unloads({kDiarySheet}).loads(kWreckSheet)
            .does(theWreck),
        // The friend, over a second dark layer.
        Work(448).preloads({kSurprise, kLaugh})
            .shows(facePicture("man_b_5.png"), {Act::wait(0.2f), Act::sound(kSurprise), Act::show(),
                                                      Act::wait(1.0f), Act::chain(20)})
            .hides(TagPicture).layer(kDarkBehind, kClear, {Act::fadeTo(0.2f, 200)}),
        Work(450).sounds(kLaugh).preloads({kStartle}).preloadsMusic(kLongCry).does(faceStartles),
        // The long scream, and three silent lines of "あ" fill the box.
        Work(452).playsOnce(kLongCry).does(theLongScream),
        // The ghost shows herself.
        Work(456).playsOnce(kAppear)
            .shows({nullptr, "game_jibako_0.png", Vec2(160, 190), 3.0f, 0.0f, kGhostTag},
                          {Act::fadeTo(0.3f, 255), Act::wait(1.5f), Act::chain(21)}, engine::Color4B(80, 80, 80, 0)),
        // Her life ends: the breath, the last picture.
        Work(458).playsOnce("Sound/voice/man_breath.mp3").preloads({kPain, kMoan})
            .removes({TagPicture, kGhostTag, kDarkBehind}).unloads({kWreckSheet}).loads(kLastSheet).does(lastPicture),
        Work(460).removes({20}),
        Work(462).removes({20}),
        Work(471).plays("Sound/bgm_continue.mp3").preloads({kLaughLong}).removes({kLastPicture}).unloads({kLastSheet}),
        // The timer keeps what the forced choice left in it.
        Work(475).makesLabels().does(kit::nextLap<EventScene2, false>),
    };
}

// ---- Taps ------------------------------------------------------------------------------

// The diary's pages turn: the picture dips to black and back on its next frame.
void secondPage(EventScene2& s) { blinkSwap(s, 0.2f, "end2_1_2.png", "433 tap swap"); }
void thirdPage(EventScene2& s) { blinkSwap(s, 0.2f, "end2_1_0.png", "435 tap swap"); }
void fourthPage(EventScene2& s) { blinkSwap(s, 0.2f, "end2_1_3.png", "437 tap swap"); }

void diaryGoesBlack(EventScene2& s) { kit::runOnChild(&s, TagPicture, kit::seq({kit::fadeToBlack(0.2f), kit::removeSelf()})); }

std::vector<TapRow> tapRows() {
    return {
        TapRow(427, {}, 0.4f).sounds(kBell),
        TapRow(429, {}, 0.4f),
        TapRow(431, {11, 12, 13}, 0.4f),
        TapRow(433, {11}, 0.8f).does(secondPage),
        TapRow(435, {11}, 0.8f).does(thirdPage),
        TapRow(437, {11}, 0.8f).does(fourthPage),
        TapRow(439, {11}, 0.4f),
        TapRow(441, {}, 0.4f),
        TapRow(443, {}, 0.4f),
        TapRow(445, {11}, 0.6f).does(diaryGoesBlack),
        TapRow(449, {}, 0.0f),
        TapRow(451, {}, 0.4f),
        TapRow(453, {22, 23, 24}, 0.0f),
        TapRow(455, {}, 0.0f),
        TapRow(457, {20, 21, 22}, 0.0f),
        TapRow(468, {}, 0.0f).anyTimeDoes(cutCaptionShort),
        TapRow(472, {TagContinueText, TagContinueVoice, TagContinueNarration}, 0.0f),
    };
}

// ---- Closures that end labels -------------------------------------------------------

engine::CallFunc* hide22(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("452 scream 2", [scene] {
        kit::removeChildren(scene, {20, 21});
        if (engine::Node* first = scene->getChildByTag(22)) first->setVisible(false);
        startLabel(scene, 23);
    });
}

engine::CallFunc* hide23(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("452 scream 3", [scene] {
        if (engine::Node* second = scene->getChildByTag(23)) second->setVisible(false);
        startLabel(scene, 24);
    });
}

engine::CallFunc* to460(EventScene2& s) { return kit::stepSetter(s.sceneStep, 460, "458 to 460"); }
engine::CallFunc* to462(EventScene2& s) { return kit::stepSetter(s.sceneStep, 462, "460 to 462"); }

// The screen fades to black over 3 s (a black flash that stays); the ending
// follows.
engine::CallFunc* blackOut(EventScene2& s) {
    EventScene2* scene = &s;
    kit::Flash black;
    black.colour = engine::Color3B(0, 0, 0);
    black.fadeTime = 3.0f;
    black.tag = TagCover;
    return kit::flashCall(&s, black, "462 black out", [scene] {
        return kit::stepSetter(scene->sceneStep, EventScene2::kStepEnding, "462 to ending");
    });
}

// The friend's face laughs in; her line follows and the face goes.
engine::CallFunc* laughPulse(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("471 laugh pulse", [scene] {
        const float dpi = scene->dpiScale;
        engine::Sprite* face = kit::addPicture(scene, "man_b_1.png", kPictureAt, dpi * 1.8f, kContinueFace);
        face->runAction(kit::seq({kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3),
                                  kit::labelChain(scene, TagContinueVoice, "471 chain 28"), kit::delay(1.0f),
                                  kit::fadeOut(1.0f), kit::removeSelf()}));
        kit::playSound(kLaughLong, Sound::Effect);
    });
}

constexpr const char* kAh = "ああああああああああああああああああああ";
constexpr const char* kAhs =
    "ああああああああああああああああああああ\nああああああああああああああああああああ\n"
    "ああああああああああああああああああああ\nああああああああああああああああああああ\n"
    "ああああああああああああああああああああ";

}  // namespace

const kit::CaptionParams& caption() {
    // The fade and the wait after it leave the timer as the hold left it.
    static const kit::CaptionParams p{EventScene2::kStepEnding, 471, 7.0f, false, false};
    return p;
}

const kit::ForcedParams& forced() {
    static const kit::ForcedParams p = [] {
        kit::ForcedParams f;
        f.first = EventScene2::kStepForcedSelect;
        f.preloads = {"Sound/select_decide_1.mp3", "Sound/select_decide_no_1.mp3", "Sound/select_decide_yes_1.mp3",
                      "Sound/select_intro.mp3",    kLaugh,                         kLaughLong,
                      "Sound/voice/a_laugh_2.mp3", "Sound/voice/a_laugh_3.mp3"};
        f.texts = {{416, "止まれない"}, {420, "やはり、止まれない"}, {424, "絶対、止まれない"}, {475, "絶対、諦めない"}};
        f.face = "man_b_1_2.png";
        f.laugh = kLaughLong;
        f.pickLaugh = "Sound/voice/a_laugh_2.mp3";
        f.yesLaugh = "Sound/voice/a_laugh_3.mp3";
        f.pulseTime = 0.09f;
        return f;
    }();
    return p;
}

const Segment& endingSegment() {
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {426, 11, LabelBoySay, 0, kSlowLettersOwnPace, kBy},
            {428, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {430, 13, LabelGirl2, 3, kFixed, kBy, kNone},
            {432, 11, LabelBoySay, 0, kDiary, kBy},
            {434, 11, LabelBoySay, 0, kDiary, kBy},
            {436, 11, LabelBoySay, 0, kDiary, kBy},
            {438, 11, LabelBoySay, 0, kDiary, kBy},
            {440, 11, LabelGirl2, 0, kDiary, kBy},
            {442, 12, LabelGirl2, 1, kDiary, kBy},
            {444, 11, LabelGirl2, 0, kDiary},
            {448, 20, LabelBoySay, 0, kFixed, kBy},
            {450, 21, LabelGirl2, 3, rv(0.12f, 1.0f, 0.5f, 0.0f), kBy},
            silent({452, 22, LabelGirl2, 4, rv(0.024f, 0.0f, 0.0f, 0.0f, false), kNow, kClosure, "scream 2"}),
            silent({452, 23, LabelGirl2, 0, kScreamFill, kBy, kClosure, "scream 3"}),
            silent({452, 24, LabelGirl2, 0, kScreamFill, kBy}),
            {454, 20, LabelGirl2, 0, rv(0.2f, 1.0f, 0.5f, 0.0f)},
            {456, 21, LabelGirl2, 2, kCommonHold, kBy, kNext},
            {456, 22, LabelGirl2, 4, rv(0.12f, 1.0f, 0.5f, 0.0f, false), kBy},
            {458, 20, LabelGirl2, 0, kEpilogue, kBy, kClosure, "to 460"},
            {460, 20, LabelGirl2, 0, kEpilogue, kNow, kClosure, "to 462"},
            {462, 20, LabelGirl2, 0, rv(0.18f, 1.18f, 0.5f, 1.4f, false), kNow, kClosure, "black out"},
            {471, TagContinueText, LabelGirl2, 0, kCommonLongHold, kNow, kClosure, "laugh pulse"},
            {471, TagContinueVoice, LabelBoySay, 3, rv(0.12f, 1.0f, 1.0f, 0.5f), kBy, kNext},
            {471, TagContinueNarration, LabelGirl2, 4, kit::kCommonReveal, kBy},
        },
        // Texts.
        {
            {426, 11, "「……すずね……」"},
            {428, 12, "すずね……？\nＡ子は前にも、その名前を口にしていた。"},
            {430, 13, "目の前が、まぶしく光りはじめた。\nすべてが、白い光に包まれていく……"},
            {432, 11, "「おかあさん、いつもありがとう」\n「おいしいごはんを、ありがとう」\n「かぜのときは、ずっと\n　そばにいてくれたね」\n「おかあさん、だいすきだよ」"},
            {434, 11, "「おとうさん、いつもありがとう」\n「おしごと、おつかれさま」\n「おやすみの日には、\n　いっぱいあそんでくれたね」\n「おとうさん、だいすきだよ」"},
            {436, 11, "「からだがよわくて、ごめんね」\n「しんぱいばかり、かけてごめんね」\n「はやく、げんきになって」\n「おとうさんとおかあさんみたいな」\n「りっぱなおとなになりたいな」"},
            {438, 11, "「きょうは、みんなで」\n「とおくまで、おでかけしたよ」\n「きれいなけしきを見て」\n「おいしいものを食べて」\n「とっても、しあわせな一日でした」"},
            {440, 11, "でも、みんな消えてしまった。"},
            {442, 12, "おとうさんも、おかあさんも、\nどこをさがしても、いない。\nひとりぼっちで、さみしい。\nかなしいよ……"},
            {444, 11, "何も、見えない。\n体じゅうが、痛い。\nおとうさん、どこ？\nおかあさん、どこにいるの？\nたすけて……"},
            {448, 20, "「うふふ……言ったでしょう？」\n「運命は、変えられないのよ」\n「あなたも、ここで終わるの」"},
            {450, 21, "突然、Ａ子の動きが止まった。"},
            {452, 22, kAh},
            {452, 23, kAhs},
            {452, 24, kAhs},
            {454, 20, "Ａ子は、糸の切れた操り人形のように\nぴくりとも動かない。"},
            {456, 21, "背筋が、ぞくりと冷たくなる。\n体の熱が、すうっと抜けていく。"},
            {456, 22, "そして、その瞬間がやってきた。"},
            {458, 20, "ひとつの命が、ここで終わる。\n人の命は、なんてもろいのだろう。\nこれまで築いてきたものが、\nすべて、\n消えてなくなっていく。"},
            {460, 20, "あの女の子は、ずっと\nひとりで泣いていたのだ。\n誰にも気づかれないまま。\nせめて、安らかに\n眠らせてあげたかった。"},
            {462, 20, "Ａ子は、あの子の名前を知っていた。\nもしかしたら、\nＡ子は最初から、\nあの子のことを\n知っていたのかもしれない。"},
            {471, TagContinueText, "こんな終わり方は、認めない。\n私は、どこかで選択を間違えたんだ。\n今度こそ、運命を変えてみせる。"},
            {471, TagContinueVoice, "「うふふ……諦めないでね」"},
            {471, TagContinueNarration, "その声は、どこからか聞こえてきた。"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {452, "scream 2", hide22},
            {452, "scream 3", hide23},
            {458, "to 460", to460},
            {460, "to 462", to462},
            {462, "black out", blackOut},
            {471, "laugh pulse", laughPulse},
        },
    };
    return segment;
}

}  // namespace lap1
