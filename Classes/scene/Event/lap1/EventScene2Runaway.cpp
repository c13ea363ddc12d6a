// Steps 192 to 267 of the second event scene: the friend is possessed, the
// legend of the abandoned road, the second scream, and the car runs away
// while the driver brakes in vain (the tap at 233 leads on to the final
// drive at 404); then the route of ending 9, after the friend's drink was
// refused: the awkward silence, the ghost's muttering and flicker, the
// blackout and the hand-over to the bad ending.
//
// A step's work is its row (kit::Work): what it plays, shows, removes and
// begins, in the order written. The few effects that are the step's own
// are the named functions beside the rows.
#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;
using kit::Time;

constexpr const char* kCarAdd = "Sound/effect/car_add.mp3";
constexpr const char* kThink = "Sound/effect/think.wav";
constexpr const char* kInsight = "Sound/effect/hirameki.mp3";
constexpr const char* kCryLow = "Sound/voice/a_cry_1_low.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kGlee = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kTake = "Sound/effect/take.mp3";
constexpr const char* kGhostLaugh1 = "Sound/voice/jibako_laugh_1.mp3";
constexpr const char* kGhostLaugh2 = "Sound/voice/jibako_laugh_2.mp3";
constexpr const char* kGroan = "Sound/voice/jibako_unari_0.mp3";
constexpr const char* kPain = "Sound/voice/jibako_pain_0.mp3";
constexpr const char* kStab = "Sound/effect/zuburi.mp3";
constexpr const char* kSheetEnd = "bad2/bad2_1";

constexpr int kEye = TagPicture + 1;  // the eye over the picture, the ghost's flash

const engine::Color3B kGrey(80, 80, 80);
const engine::Color4B kClear(0, 0, 0, 0);    // a black layer or picture, transparent at first
const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kDim(0, 0, 0, 200);    // the dark layer under a picture

const Vec2 kFaceAt(160, 280);
// The brake pedal, at the friend's place.
const kit::Picture kPedal{nullptr, "brake_0.png", kFaceAt, 1.25f};

// A picture of a sheet at the text box's picture place.
kit::Picture picture(const char* sheet, const char* frame) { return {sheet, frame}; }

// ---- Work several steps share -------------------------------------------------

// The acceleration: seven speeds at 0, 0.2, 0.5, 0.9, 1.4, 1.9 and 2.4 s;
// the third switches the engine noise to the racing one, the last begins
// `labelTag`.
std::vector<Act> speedRamp(const float (&speeds)[7], int labelTag) {
    const float waits[7] = {0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f};
    std::vector<Act> acts;
    for (int i = 0; i < 7; ++i) {
        if (waits[i] > 0.0f) acts.push_back(Act::wait(waits[i]));
        if (i == 2) acts.push_back(Act::sound(kCarFast, Sound::MusicLoop));
        acts.push_back(Act::carSpeed(speeds[i], i == 6 ? labelTag : -1));
    }
    return acts;
}

// The friend's downcast face slides in from the right out of black, over a
// window turning black.
Work friendSlidesIn(int step) {
    return Work(step)
        .showsDark({nullptr, "man_b_10.png", Vec2(360, 280), 1.8f}, {Act::backFromBlackTo(0.2f, kFaceAt)})
        .layer(TagSelectLayer, kClear, {Act::fadeTo(0.2f, 255)});
}

// ---- The steps' own effects -----------------------------------------------------

void eye(EventScene2& s) { eyeFlash(&s); }

// The ghost shows faintly in bursts while she admires the sunset, unless
// fast-forward is on when it would come.
void ghostInBursts(EventScene2& s) {
    if (s.skipState != 0) return;
    engine::Sprite* ghost = kit::addPicture(&s, "game_jibako_0.png", Vec2(160, 150), 3.0f * s.dpiScale, TagPicture);
    ghost->setOpacity(0);
    ghost->setColor(kGrey);
    const uint8_t peaks[8] = {50, 60, 70, 80, 90, 100, 150, 200};
    const float gaps[8] = {0.1f, 0.1f, 1.2f, 0.1f, 0.1f, 2.0f, 3.5f, 0.5f};
    std::vector<kit::Action*> flicker;
    for (int i = 0; i < 8; ++i) {
        flicker.push_back(kit::fadeTo(0.1f, peaks[i]));
        flicker.push_back(kit::delay(0.1f));
        flicker.push_back(kit::fadeTo(0.1f, 0));
        flicker.push_back(kit::delay(gaps[i]));
    }
    flicker.push_back(kit::removeSelf());
    ghost->runAction(kit::seq(flicker));
}

// ---- Steps -------------------------------------------------------------------

kit::Listed<StepRow> stepRows() {
    return {
        Work(192).removes({23}),
        Work(194).plays(kCar),
        // The driver's misjudgement: the picture rises from black, the
        // thinking music follows the text.
        Work(196).endsMusic().preloadsMusic(kThink)
            .showsDark(picture(kSheet7, "game_picture_7.png"),
                          {Act::fadeIn(0.3f), Act::wait(0.2f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(1.1f),
                           Act::chain(12), Act::wait(0.6f), Act::sound(kThink, Sound::MusicLoop)})
            .layer(TagSelectLayer, kClear, {Act::fadeTo(0.3f, 255)}),
        Work(198).unloads({kSheet7})
            .showsDark(picture(kSheet13, "game_picture_13.png"),
                          {Act::fadeIn(0.3f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f), Act::chain(11)}),
        // The eye flashes over the picture, then the line.
        Work(202).preloads({kInsight}).on(TagPicture, {Act::call("eye", eye), Act::wait(0.8f), Act::chain(13)}),
        Work(204).plays("Sound/bgm_think.mp3"),
        Work(208).preloads({kJibako}),
        Work(210).preloads({kInsight}).on(TagPicture, {Act::call("eye", eye), Act::wait(0.8f), Act::chain(12)}),
        // The second scream: the friend's crying face, the screen shaking for
        // 5.45 s around where the scene stood.
        Work(212).removes({TagSelectLayer}).playsOnce(kCryLow).removes({kEye}).rescales(TagPicture, 1.8f)
            .swaps(TagPicture, "man_b_1_3.png").shakes(107).layer(TagSelectLayer, kBlack),
        Work(214).plays(kCar),
        Work(216).preloads({kSurprise, kCarAdd}),
        Work(218).sounds(kCarAdd).onScene(speedRamp({1.1f, 1.3f, 1.6f, 1.9f, 2.3f, 2.6f, 3.0f}, 14)),
        Work(220).preloads({kBrake}),
        Work(222).preloads({kSurprise2})
            .after(1.4f, {Act::chain(12), Act::wait(Time::rated(1.0f)), Act::preload(kGlee), Act::sound(kSurprise2)}),
        Work(224).sounds(kGlee).after(1.5f, {Act::chain(13)}),
        // Her long laugh on the music channel, then the engine again.
        Work(226).preloads({kSurprise})
            .shows(facePicture("man_b_4_2.png"),
                          {Act::wait(0.2f), Act::endMusic(), Act::preloadMusic(kLongLaugh), Act::sound(kSurprise),
                           Act::show(), Act::wait(1.0f), Act::sound(kLongLaugh, Sound::MusicOnce), Act::wait(5.0f),
                           Act::sound(kCar, Sound::MusicLoop, true), Act::chain(11)})
            .layer(TagSelectLayer, kDim),
        // The brake pedal, pressed after 1.5 s, then her dismay.
        Work(228).removes({TagPicture, TagSelectLayer}).preloads({kBrake, kCarAdd})
            .shows(kPedal, {Act::wait(1.5f), Act::swapChild(TagPicture, "brake_1.png", kBrake), Act::wait(1.0f),
                                   Act::chain(11)})
            .layer(TagSelectLayer, kDim),
        Work(230).sounds(kCarAdd).onScene(speedRamp({3.1f, 3.3f, 3.6f, 3.9f, 4.3f, 4.6f, 5.0f}, 12)),
        Work(232).endsMusic().labels().sounds(kCarAdd)
            .onScene(speedRamp({5.1f, 5.3f, 5.6f, 5.9f, 6.3f, 6.6f, 7.0f}, 11)),
        // The route's head: a start here rebuilds the drink over the dark
        // layer the first choice leaves.
        Work(234).plays(kCar).preloads({kTake}).layerUnlessThere(TagSelectLayer, kDim)
            .showsUnlessThere({kSheet21, "game_picture2_1.png", Vec2(160, 274)}),
        Work(236).plays(kCar).after(3.0f, {Act::chain(5)}),
        friendSlidesIn(240).after(1.5f, {Act::chain(12)}),
        // The grumbling voice and two laughs keep pace with the text.
        Work(242).preloads({kGhostLaugh2, kGhostLaugh1})
            .after(Time::rated(1.5f), {Act::sound(kGhostLaugh1), Act::wait(Time::rated(2.3f)), Act::sound(kGhostLaugh2),
                                       Act::wait(Time::rated(2.0f)), Act::chain(14)}),
        friendSlidesIn(244).after(1.5f, {Act::chain(11)}),
        Work(248).after(Time::rated(2.3f), {Act::call("ghost", ghostInBursts)}),
        Work(250).sounds(kGhostLaugh2).after(0.8f, {Act::chain(11)}),
        // The friend's face replaces whatever still holds the picture's tag
        // (the ghost of 248, if it outlived its page), so the darkening of
        // 254 finds her.
        friendSlidesIn(252).after(1.5f, {Act::chain(12)}),
        Work(254).sounds(kGhostLaugh1).preloads({kBreaths[0]})
            .on(TagPicture, {Act::tintTo(0.2f, 0, 0, 0), Act::removeSelf()}).after(0.5f, {Act::chain(11)}),
        // The woman's breathing, a breath a line.
        Work(256).endsMusic().sounds(kBreaths[0]).preloads({kBreaths[1]}).after(0.6f, {Act::chain(12)}),
        Work(258).sounds(kBreaths[1]).preloads({kBreaths[2]}).after(0.6f, {Act::chain(13)}),
        Work(260).sounds(kBreaths[2]).after(0.6f, {Act::chain(14)}),
        Work(264).preloads({kGroan, kPain})
            .showsDark({kSheetEnd, "bad2_1_0.png", kFaceAt, 1.25f}, {Act::fadeInTinting(0.2f)})
            .after(1.5f, {Act::sound(kGroan), Act::wait(2.5f), Act::chain(21)}),
        // A girl crying, then the picture slowly closes in.
        Work(266).sounds(kPain).preloads({kStab})
            .after(3.0f, {Act::sound(kBadEndMusic, Sound::MusicOnce), Act::chain(22), Act::wait(10.0f),
                          Act::scaleChild(TagPicture, 20.0f, 2.0f)}),
    };
}

// ---- Taps ----------------------------------------------------------------------------

void dropIdeaSheet(EventScene2&) { kit::unloadChapterSheet(kSheet13); }

// The friend's face slides away to the right; the road takes a cold tint.
void slideFaceAway(EventScene2& s, uint8_t red, uint8_t green) {
    kit::runOnChild(&s, TagPicture,
                    kit::seq({kit::spawn({kit::moveTo(0.3f, Vec2(360, 280)), kit::fadeOut(0.3f)}), kit::removeSelf()}));
    kit::runOnChild(&s, TagSelectLayer, kit::fadeAndRemove(0.3f));
    if (auto* road = s.getChildByTag<ss::Player>(TagRoad)) road->setColor(red, green, 255);
}
void faceAwayCool(EventScene2& s) { slideFaceAway(s, 190, 190); }
void faceAwayCooler(EventScene2& s) { slideFaceAway(s, 180, 180); }

std::vector<TapRow> tapRows() {
    return {
        TapRow(193, {20}, 0.8f).does(blackenPictureAndLayerSlow),
        TapRow(195, {}, 0.4f),
        TapRow(197, {11, 12}, 0.4f).does(blackenPicture),
        TapRow(199, {}, 0.4f),
        TapRow(201, {}, 0.4f),
        TapRow(203, {11, 12, 13, kEye}, 0.4f),
        TapRow(205, {11}, 0.4f),
        TapRow(207, {11}, 0.4f),
        TapRow(209, {}, 0.4f),
        TapRow(211, {11, 12}, 0.4f).does(stopMusic),
        TapRow(213, {20, TagPicture, TagSelectLayer}, 0.4f).does(dropIdeaSheet),
        TapRow(215, {5}, 0.4f),
        TapRow(217, {TagPicture, TagSelectLayer}, 0.4f),
        TapRow(219, {11, 12, 13, 14}, 0.4f),
        TapRow(221, {}, 0.4f).does(blackenPictureAndLayer),
        TapRow(223, {}, 0.4f),
        TapRow(225, {11, 12, 13, 14}, 0.0f),
        TapRow(227, {11, 12}, 0.0f),
        TapRow(229, {5, TagPicture, TagSelectLayer}, 0.4f),
        TapRow(231, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(233, {11}, 0.4f).to(404),
        TapRow(235, {11, 12, 13}, 0.4f).does(fadePictureAndLayer),
        TapRow(237, {5}, 0.4f),
        TapRow(239, {}, 0.0f),
        TapRow(241, {}, 0.4f).does(faceAwayCool),
        TapRow(243, {11, 12, 13, 14}, 0.0f),
        TapRow(245, {}, 0.4f).does(faceAwayCooler),
        TapRow(247, {11, 12}, 1.0f),
        TapRow(249, {11}, 0.4f),
        TapRow(251, {}, 0.4f),
        TapRow(253, {11, 12}, 0.4f),
        TapRow(255, {}, 0.0f),
        TapRow(257, {}, 0.0f),
        TapRow(259, {}, 0.0f),
        TapRow(261, {11, 12, 13, 14}, 0.0f),
        TapRow(263, {}, 0.0f),
    };
}

// ---- Closures that end labels ----------------------------------------------------

// The ghost flashes twice; the text-end mark shows after it.
engine::CallFunc* ghostThenMark(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::ghostFlashCall(&s, kGhost, s.dpiScale, kGrey, kEye, "208 ghost",
                               [scene] { return scene->createFuncAppearTextsend(); });
}

// The possessed friend, shown on black.
engine::CallFunc* possessed(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("216 possessed", [scene] {
        auto* black = kit::call("216 black", [scene] { kit::fullWindowLayer(scene, kBlack, TagSelectLayer); });
        suddenFace(scene, "man_b_2.png", 0.0f, {black, kit::delay(1.0f), kit::labelChain(scene, 12, "216 chain 12")});
    });
}

// She stamps on the brake: the pedal is pressed, then the mark shows.
engine::CallFunc* brakePedal(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("220 brake pedal", [scene] {
        engine::Sprite* pedal = kit::addPicture(scene, "brake_0.png", kFaceAt, 1.25f * scene->dpiScale, TagPicture);
        pedal->runAction(kit::seq({kit::delay(0.5f), kit::pictureSwap(pedal, "brake_1.png", "220 brake", kBrake),
                                   kit::delay(0.5f), scene->createFuncAppearTextsend()}));
        kit::fullWindowLayer(scene, kDim, TagSelectLayer);
    });
}

// The drink refused: it drops out of sight, the window goes black and her
// sulking face shows.
engine::CallFunc* drinkRefused(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("234 refused", [scene] {
        kit::playSound(kTake, Sound::Effect);
        preloadEffect(kSurprise);
        kit::runOnChild(scene, TagPicture, kit::seq({kit::moveTo(0.2f, Vec2(160, -110)), kit::removeSelf()}));
        auto* sulk = kit::call("234 sulking face", [scene] {
            suddenFace(scene, "man_b_2.png", 0.0f,
                       {kit::delay(1.0f), kit::sheetUnload(scene, kSheet21, "234 drink gone", false, "", 12)});
        });
        kit::runOnChild(scene, TagSelectLayer,
                        kit::seq({kit::fadeTo(0.2f, 0), kit::delay(0.4f), sulk, kit::fadeTo(0.2f, 255)}));
    });
}

engine::CallFunc* on266(EventScene2& s) { return kit::stepSetter(s.sceneStep, 266, "264 on"); }

// The route's end: three pictures, the stab and its red flash turning
// black (tag 25 stays for the ending's caption), the grudge, then the bad
// ending 5 s after the last line.
engine::CallFunc* closing266(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "266 closing", [scene] {
        return std::vector<kit::Cue>{
            {0.0f, kit::childSwap(scene, TagPicture, "bad2_1_1.png", "266 picture 1")},
            {0.3f, kit::childSwap(scene, TagPicture, "bad2_1_2.png", "266 picture 2")},
            {0.3f, kit::childSwap(scene, TagPicture, "bad2_1_3.png", "266 picture 3")},
            {0.3f, kit::flashCall(scene, redFlash(), "266 stab")},
            {1.1f, kit::sheetUnload(scene, kSheetEnd, "266 grudge", true, kUrami)},
            {3.0f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "266 bad end")},
        };
    });
}

}  // namespace

const Segment& runawaySegment() {
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            silent({192, 20, LabelGirl2, 0, rv(0.048f, 0.0f, 0.0f, 0.0f, false)}),
            {194, 11, LabelGirl2, 0},
            {196, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {198, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {200, 12, LabelGirl2, 3},
            {202, 13, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {204, 11, LabelGirl2, 0},
            {206, 11, LabelGirl2, 0},
            {208, 11, LabelGirl2, 0, rv(0.12f, 0.5f, 0.5f, 0.4f), kNow, kClosure, "ghost"},
            {210, 12, LabelGirl2, 4, kFixed, kBy},
            silent({212, 20, LabelGirl2, 0, rv(0.053f, 0.0f, 0.0f, 0.0f, false)}),
            {214, 5, LabelGirl2, 0},
            {216, 11, LabelGirl2, 0, kCommonHold, kNow, kClosure, "possessed"},
            {216, 12, LabelBoySay, 2, kFixedHold, kBy, kNext},
            {216, 13, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {218, 14, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {220, 11, LabelGirl2, 0, kQuick, kNow, kClosure, "brake pedal"},
            {222, 12, LabelGirl2, 2, rv(0.1f, 0.5f, 1.3f, 0.0f), kBy},
            {224, 13, LabelBoySay, 3, kFixedHold, kBy, kNext},
            {224, 14, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {226, 11, LabelBoySay, 0, kFixedHold, kBy, kNext},
            {226, 12, LabelGirl2, 3, kQuick, kBy},
            {228, 11, LabelGirl2, 0, kQuick, kBy},
            {230, 12, LabelGirl2, 1, kBriskEndWait, kBy, kNext},
            {230, 13, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {230, 14, LabelBoySay, 3, kFixedHold, kBy, kNext},
            {230, 15, LabelGirl2, 4, kQuick, kBy},
            {232, 11, LabelGirl2, 0, kQuick, kBy},
            {234, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "refused"},
            {234, 12, LabelBoySay, 2, rv(0.12f, 1.0f, 1.0f, 0.5f), kBy, kNext},
            {234, 13, LabelGirl2, 3, kSpacedSecond, kBy},
            {236, 5, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {238, 11, LabelGirl2, 0},
            {240, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            // The grumble has no end of its own: it is the last row, so its
            // Next finds nothing to begin; the program of the step begins 14.
            {242, 14, LabelGirl2, 4, kFixed, kBy},
            {242, 13, LabelGirl2, 2, kit::kCommonReveal, kNow, kNext},
            {244, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {246, 12, LabelGirl2, 2},
            {248, 11, LabelGirl2, 0, kFixed},
            {250, 11, LabelGirl2, 0, kQuick, kBy},
            {252, 12, LabelGirl2, 2, kQuick, kBy},
            {254, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {256, 12, LabelGirl2, 1, kQuick, kBy},
            {258, 13, LabelGirl2, 2, kQuick, kBy},
            {260, 14, LabelGirl2, 3, kQuick, kBy},
            {262, 20, LabelGirl2, 0, kQuick},
            {264, 21, LabelGirl2, 1, rv(0.1f, 0.5f, 0.5f, 0.8f), kBy, kClosure, "on"},
            {266, 22, LabelGirl2, 2, kLastLineQuick, kBy, kClosure, "closing"},
        },
        // Texts.
        {
            {192, 20, "アアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア"},
            {194, 11, "これは、かなりまずい状況だ。"},
            {196, 12, "私の判断が、間違っていた。\nあれは、弱い地縛霊なんかじゃない。\nとてつもない力を持った、\n悪霊だったのだ。"},
            {198, 11, "思えば、今日のＡ子は\n朝からずっと、\nまるで別人のようだった。"},
            {200, 12, "その理由は……"},
            {202, 13, "Ａ子は、悪霊に取り憑かれている。"},
            {204, 11, "この廃道には、言い伝えがある。\n夜にこの道を走っていると、\nどこからか声が聞こえてくる。\n「止まって」と、\n運転する者に命じるのだという。"},
            {206, 11, "黒い何かが、車のあとを追ってくる。\n止まれ、止まれと、\n何度も何度も呼びかけながら。\nまさに、言い伝えのとおりだ。\n私たちは、その中にいる。"},
            {208, 11, "ミラーには、何も映らなかった。\nそれなのに、あれは確かに\n私たちを追ってきていた。\nそして、ついに……"},
            {210, 12, "文字どおり、Ａ子に取り憑いたのだ。"},
            {212, 20, "アアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア"},
            {214, 5, "Ａ子は、叫び続けている。\n私が、なんとかしなければ。\n絶対に、Ａ子を助け出す。\nそして、必ず家に\n連れて帰るんだ。"},
            {216, 11, "でも、悪霊と戦う方法なんて、\n私には、まるで見当もつかない。"},
            {216, 12, "「この車は、止められないよ！」"},
            {216, 13, "その言葉が、合図のように……"},
            {218, 14, "車が、急に加速し始めた。"},
            {220, 11, "私は、思いきり\nブレーキを踏み込んだ。"},
            {222, 12, "それなのに、スピードが落ちない。"},
            {224, 13, "「あははっ、無駄だよ！」"},
            {224, 14, "Ａ子の笑い声が、車内に響き渡る。"},
            {226, 11, "「これは運命なの。\n　一度決まったことには、\n　誰も逆らえないんだよ」"},
            {226, 12, "霊の言葉を無視して、\n私はブレーキを踏み続けた。"},
            {228, 11, "そんな……"},
            {230, 12, "車は、さらにスピードを上げていく。"},
            {230, 13, "「ブレーキ、踏んでるのに！」"},
            {230, 14, "「これで、私たちはおしまいだね」"},
            {230, 15, "どうすればいいの？"},
            {232, 11, "車は、どんどん速くなっていく。\n嫌だ、死にたくない。\n私はただ、Ａ子に頼まれて\nここまで来ただけなのに。\nどうして、こんなことに。"},
            {234, 11, "「ありがとう。でも、\n　眠くないから大丈夫」"},
            {234, 12, "「そっか、わかった」"},
            {234, 13, "Ａ子は、あからさまにがっかりしている。\nよほど私に、飲ませたかったみたいだ。"},
            {236, 5, "車内は、しんと静まり返っている。\n重苦しい空気が、息苦しい。\nこんなことなら、\n一口くらい飲んでおけばよかった。\n少しだけ、後悔した。"},
            {238, 11, "ちらりと、Ａ子のほうを見る。"},
            {240, 12, "Ａ子は、まだうつむいたままだ。"},
            {242, 13, "「せっかく用意したのに……\n　断るなんて……」"},
            {242, 14, "今のは何？　Ａ子の声？"},
            {244, 11, "Ａ子の様子は、変わらない。\n少し、疲れているだけかもしれない。"},
            {246, 12, "考えすぎるのは、やめにしよう。\n道には、ほかの車は一台もない。\n景色を楽しみながら、ゆっくり走ろう。"},
            {248, 11, "ぼんやりと運転しているうちに、\n少しずつ、気持ちが落ち着いてきた。\n窓の外には、真っ赤な夕焼けが広がり、\n山の稜線を、燃えるように染めている。\nこんなにきれいな空を見たのは、本当に久しぶりのことだ。"},
            {250, 11, "……やっぱり、聞こえる。\n間違いなく、何かが聞こえる。"},
            {252, 12, "Ａ子は、うつむいたまま動かない。\nじゃあ、今の声は\nどこから聞こえてきたの？"},
            {254, 11, "突然、すべてが真っ暗になった。"},
            {256, 12, "何が、起きているの？"},
            {258, 13, "どこからか、妙な声が聞こえる。"},
            {260, 14, "女の人の、荒い息づかいのような……\n何かが、ひどくおかしい。"},
            {262, 20, "何も、見えない。"},
            {264, 21, "うめき声のようなものが、聞こえる。"},
            {266, 22, "どこかで、女の子が泣いている。\n「どうしたの？　けがをしているの？」\nそのとき、生ぬるい何かを感じた。"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {208, "ghost", ghostThenMark},
            {216, "possessed", possessed},
            {220, "brake pedal", brakePedal},
            {234, "refused", drinkRefused},
            {264, "on", on266},
            {266, "closing", closing266},
        },
    };
    return segment;
}

}  // namespace lap1
