// Steps 268 to 305 of the second event scene: the bad routes of endings 10
// and 11. In the first the driver looks down at her itching foot herself,
// three times, while the road jumps away and the window blacks out; she
// hears the sucking from her feet, sees what clings to her foot and loses
// her mind. In the second she insists on talking about the foot, and the
// friend scratches it until no skin is left.
//
// A step's work is its row (kit::Work), in the order written. What stays
// code is the step's own: the runs of sucking and scratching, the face that
// rises out of the black and the foot that comes after it, named beside the
// rows.
#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap1/EventScene2Script.h"
#include "scene/Event/EventSceneShared.h"

namespace lap1 {

using engine::Vec2;

// ---- Work the bad routes of 234 to 425 share ------------------------------------

kit::Flash redFlash() {
    kit::Flash flash;
    flash.colour = engine::Color3B(255, 0, 0);
    flash.hold = 0.5f;
    flash.tintTime = 0.1f;
    flash.effect = "Sound/effect/zuburi.mp3";
    flash.preload = "Sound/voice/jibako_urami.mp3";
    return flash;
}

std::vector<Act> breathing(std::initializer_list<Act> then) {
    std::vector<Act> acts{Act::sound(kBreaths[0]), Act::wait(1.2f), Act::sound(kBreaths[1]), Act::wait(1.2f),
                          Act::sound(kBreaths[2])};
    acts.insert(acts.end(), then.begin(), then.end());
    return acts;
}

void preloadBreathing(EventScene2&) {
    for (const char* breath : kBreaths) preloadEffect(breath);
}

void dropRoad(EventScene2& s) {
    s.removeChildByTag(TagRoad, true);
    eventscene::releaseAnimationData();
}

namespace {

using kit::Time;

constexpr const char* kSheetFoot = "bad2/bad2_2";
constexpr const char* kChu[3] = {"Sound/voice/jibako_chu_0.mp3", "Sound/voice/jibako_chu_1.mp3",
                                 "Sound/voice/jibako_chu_2.mp3"};
constexpr const char* kChuLong = "Sound/voice/jibako_chu_long_0.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kGhostLaugh1 = "Sound/voice/jibako_laugh_1.mp3";
constexpr const char* kGlee = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kSob = "Sound/voice/me_cry1.mp3";
constexpr const char* kStab = "Sound/effect/zuburi.mp3";
constexpr const char* kThud = "Sound/effect/gatan.mp3";
constexpr const char* kScratching = "Sound/effect/scratching.mp3";
constexpr const char* kHurt[3] = {"Sound/voice/me_damage.mp3", "Sound/voice/me_damege2.mp3",
                                  "Sound/voice/me_damege3.mp3"};

const engine::Color4B kClear(0, 0, 0, 0);
const engine::Color4B kBlack(0, 0, 0, 255);
const Vec2 kFaceAt(160, 280);

// A sucking sound of the runs, by its number.
engine::CallFunc* chu(int i, const std::string& name) { return kit::soundCue(kChu[i], Sound::Effect, name); }

// The picture's shake: ten moves around where it stands, 0.05 s back.
kit::Shake pictureShake() {
    kit::Shake shake = kit::screenShake(10);
    shake.backTime = 0.05f;
    return shake;
}

// A label chain that plays a sucking sound after it begins the label. The
// label may be gone when it runs (the player read it and tapped it away
// meanwhile): then only the sound plays.
engine::CallFunc* chainAndSuck(EventScene2* s, int tag, int sound, const std::string& name) {
    return kit::call(name, [s, tag, sound] {
        startLabel(s, tag);
        kit::playSound(kChu[sound], Sound::Effect);
    });
}

// ---- Route of ending 10 -------------------------------------------------------

// She looks down: the road jumps 400 up out of view while the window goes
// black and the picture flashes for `hold` s; then the road comes back
// and `labelTag` begins.
Work lookDown(Work row, float hold, float pictureRest, float layerRest, int labelTag) {
    return row
        .on(TagPicture, {Act::wait(0.2f), Act::show(), Act::wait(hold), Act::hide(), Act::wait(pictureRest),
                         Act::chain(labelTag)})
        .on(TagSelectLayer, {Act::moveChildBy(TagRoad, 0.17f, Vec2(0, 400)), Act::fadeTo(0.2f, 255), Act::wait(hold),
                             Act::moveChildBy(TagRoad, 0.22f, Vec2(0, -400)), Act::fadeTo(0.2f, 0),
                             Act::wait(layerRest)});
}

// The itching grows with every sound: twelve more in a run of their own,
// unless fast-forward is on when the run would begin.
void suckingRun(EventScene2& s) {
    if (s.skipState == 1) return;
    const int order[12] = {2, 0, 1, 1, 2, 1, 1, 1, 2, 1, 2, 1};
    std::vector<kit::Cue> cues{{1.0f, chainAndSuck(&s, 5, 1, "280 sucking 1")}};
    for (int i = 0; i < 12; ++i)
        cues.push_back({i == 0 ? 1.8f : 1.0f, chu(order[i], engine::format("280 sucking %d", i + 2))});
    kit::runProgram(&s, cues);
}

// What she sees: the window turns black and the friend's face rises out
// of it.
void faceRises(EventScene2& s) {
    kit::runOnChild(&s, TagSelectLayer, kit::fadeTo(0.6f, 255));
    auto* picture = s.getChildByTag<engine::Sprite>(TagPicture);
    if (!picture) return;
    picture->setOpacity(0);
    picture->setVisible(true);
    picture->setColor(engine::Color3B(0, 0, 0));
    picture->runAction(kit::spawn({kit::fadeIn(0.6f), kit::tintTo(0.6f, 255, 255, 255)}));
    picture->setScale(1.7f * s.dpiScale);
    picture->setSpriteFrame("man_b_6.png");
}

// Her eyes move slowly down: the face drifts up out of sight, and what
// clings to her foot comes out of the black.
void eyesDown(EventScene2& s) {
    auto* picture = s.getChildByTag<engine::Sprite>(TagPicture);
    if (!picture) return;
    const float dpi = s.dpiScale;
    kit::Retained<engine::Sprite> held(picture);
    auto* foot = kit::call("290 foot", [held, dpi] {
        if (!kit::attached(held.get())) return;
        held->setPosition(160, 280);
        held->setOpacity(0);
        held->setScale(dpi);
        held->setSpriteFrame("bad2_2_1.png");
        held->setColor(engine::Color3B(0, 0, 0));
    });
    const Vec2 at = picture->getPosition();
    picture->runAction(kit::seq({kit::moveTo(6.2f, Vec2(at.x, at.y + 300)), foot,
                                 kit::spawn({kit::fadeIn(2.0f), kit::tintTo(2.0f, 255, 255, 255)}), kit::delay(0.5f),
                                 kit::soundCue(kGhostLaugh1, Sound::Effect, "290 laugh"), kit::delay(0.8f),
                                 kit::labelChain(&s, 12, "290 chain 12")}));
}

// The sucking goes on for 22 s, on its own: it outlives the last line and
// plays on under the ending's caption.
std::vector<Act> suckingOn() {
    std::vector<Act> acts{Act::sound(kChu[0]), Act::wait(0.3f), Act::sound(kChu[2]), Act::wait(0.7f),
                          Act::chain(12),      Act::sound(kChu[1]), Act::sound(kChu[2])};
    for (int i : {0, 2, 1, 2, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 1}) {
        acts.push_back(Act::wait(1.0f));
        acts.push_back(Act::sound(kChu[i]));
    }
    return acts;
}

// ---- Route of ending 11 -------------------------------------------------------

// The picture (17, found when the call runs) swaps to `frame` and comes
// back from black to white in 0.3 s.
void faceBack(EventScene2& s, const char* frame) {
    auto* picture = s.getChildByTag<engine::Sprite>(TagPicture);
    if (!picture) return;
    picture->setSpriteFrame(frame);
    picture->runAction(kit::spawn({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255)}));
}
void strainedFace(EventScene2& s) { faceBack(s, "man_b_3_2.png"); }

// The scratching pair: the friend's hand in (the picture swells by `k`,
// then `voice` when given) and out again (with the scratching sound).
engine::CallFunc* scratch(EventScene2* s, bool in, float k, const char* voice, const std::string& name) {
    return kit::call(name, [s, in, k, voice] {
        if (!in) kit::playSound(kScratching, Sound::Effect);
        if (auto* picture = s->getChildByTag<engine::Sprite>(TagPicture)) {
            picture->setSpriteFrame(in ? "man_b_3_3.png" : "man_b_3_2.png");
            picture->runAction(kit::scaleTo(0.1f, 1.8f * (in ? k : 1.0f) * s->dpiScale));
        }
        if (voice) kit::playSound(voice, Sound::Effect);
    });
}

// The first scratches: four pairs, the first hand the closest.
void firstScratches(EventScene2& s) {
    const float waits[8] = {0.0f, 1.3f, 1.0f, 1.3f, 1.1f, 1.3f, 1.0f, 1.3f};
    std::vector<kit::Cue> cues;
    for (int i = 0; i < 8; ++i) {
        const bool in = i % 2 == 0;
        cues.push_back({waits[i], scratch(&s, in, i == 0 ? 1.5f : 1.8f, nullptr, engine::format("304 scratch %d", i))});
    }
    kit::runProgram(&s, cues);
}

// ---- Steps -------------------------------------------------------------------

kit::Listed<StepRow> stepRows() {
    return {
        Work(268).loads(kSheetFoot).plays(kCar),
        // The foot's picture waits hidden behind the text; the window's
        // cover is clear until she looks down.
        Work(270).shows({nullptr, "bad2_2_0.png", kFaceAt}).hides(TagPicture).layer(TagSelectLayer, kClear),
        lookDown(Work(272).preloads({kChu[0]}), 0.25f, 1.4f, 1.2f, 7),
        Work(274).sounds(kChu[0]).after(1.0f, {Act::chain(5)}),
        Work(276).sounds(kChu[0]).after(1.0f, {Act::chain(6)}),
        lookDown(Work(278).preloads({kChu[1]}), 0.25f, 1.2f, 1.4f, 8),
        Work(280).preloads({kChu[2]}).sounds(kChu[1])
            .after(1.0f, {Act::chain(5), Act::sound(kChu[1]), Act::wait(1.8f), Act::call("sucking", suckingRun)}),
        lookDown(Work(284), 0.95f, 1.1f, 1.4f, 11),
        // The face rises out of the black, shaking with a shock.
        Work(286).preloads({kSurprise2}).endsMusic().playsOnce(kChuLong)
            .after(6.0f, {Act::call("face rises", faceRises), Act::wait(1.3f),
                          Act::shakeChild(TagPicture, 10, 0.05f, kSurprise2), Act::wait(1.4f), Act::chain(12)}),
        Work(288).does(dropRoad).plays("Sound/bgm_horror_3.mp3"),
        Work(290).preloads({kGhostLaugh1}).does(eyesDown),
        Work(292).endsMusic().preloads({kBreaths[0], kBreaths[1], kBreaths[2]}).preloadsMusic(kChuLong)
            .onScene(breathing({Act::wait(1.6f), Act::music(kChuLong, true), Act::wait(1.2f), Act::chain(11)})),
        Work(294).preloads({kSob, kStab}).after(3.0f, {Act::sound(kBadEndMusic, Sound::MusicOnce)})
            .onScene(suckingOn()),
        Work(296).plays(kCar).preloads({kThud}).does(dropRoad).showsUnlessThere(facePicture("man_b_3.png"))
            .layerUnlessThere(TagSelectLayer, kBlack),
        Work(298).preloads({kSurprise}),
        Work(300).preloads({kGlee, kGhostLaugh1, kBreaths[0], kBreaths[1], kBreaths[2]}),
        Work(302).preloadsMusic(kChuLong)
            .onScene(breathing({Act::wait(0.3f), Act::call("face", strainedFace), Act::wait(0.6f), Act::chain(20)})),
        Work(304).preloads({kScratching, kHurt[0], kHurt[1], kHurt[2], kStab}).does(firstScratches),
    };
}

// ---- Taps ----------------------------------------------------------------------------

std::vector<TapRow> tapRows() {
    return {
        TapRow(269, {5}, 0.4f),
        TapRow(271, {}, 0.0f),
        TapRow(273, {5, 6, 7}, 0.4f),
        TapRow(275, {}, 0.4f),
        TapRow(277, {}, 0.0f),
        TapRow(279, {5, 6, 7, 8}, 0.4f),
        TapRow(281, {5}, 0.4f),
        TapRow(283, {5, 6}, 0.0f),
        TapRow(285, {}, 0.4f),
        TapRow(287, {11, 12}, 0.4f),
        TapRow(289, {11}, 0.0f),
        TapRow(291, {11, 12}, 0.4f),
        TapRow(297, {11, 12, 13}, 0.4f),
        TapRow(299, {11, 12, 13}, 0.4f).does(darkenPicture),
        TapRow(301, {11, 12, 13, 14}, 0.4f).does(darkenPicture),
        TapRow(303, {}, 0.4f),
    };
}

// ---- Closures that end labels ----------------------------------------------------

engine::CallFunc* on294(EventScene2& s) { return kit::stepSetter(s.sceneStep, 294, "292 on"); }

// Her mind goes: the foot's picture swells with her cry, shakes, a red
// flash turns the window black (tag 25 stays for the caption), the picture
// and its sheet go with the grudge, and 5.2 s after the line the bad ending.
engine::CallFunc* closing294(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "294 closing", [scene] {
        const float dpi = scene->dpiScale;
        auto* swell = kit::call("294 cry", [scene, dpi] {
            kit::playSound(kSob, Sound::Effect);
            auto* picture = scene->getChildByTag<engine::Sprite>(TagPicture);
            if (!picture) return;
            picture->setSpriteFrame("bad2_2_2.png");
            picture->runAction(kit::seq({kit::scaleTo(0.1f, 1.5f * dpi), kit::delay(0.1f), kit::scaleTo(0.1f, dpi)}));
        });
        return std::vector<kit::Cue>{
            {0.0f, swell},
            {0.5f, kit::shakeChildCall(scene, TagPicture, pictureShake(), "294 shake")},
            {0.6f, kit::flashCall(scene, redFlash(), "294 flash")},
            {1.1f, kit::sheetUnload(scene, kSheetFoot, "294 grudge", true, kUrami)},
            {3.0f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "294 bad end")},
        };
    });
}

// The friend gives in: label 12 begins, and after 1.5 s the friend pounds
// the foot three times.
engine::CallFunc* pounding296(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("296 pounding", [scene] {
        startLabel(scene, 12);
        auto* picture = scene->getChildByTag<engine::Sprite>(TagPicture);
        if (!picture) return;
        const float dpi = scene->dpiScale;
        std::vector<kit::Action*> steps{kit::delay(1.5f), kit::pictureSwap(picture, "man_b_1_2.png", "296 face")};
        for (int i = 0; i < 3; ++i) {
            steps.push_back(kit::soundCue(kThud, Sound::Effect, "296 thud"));
            steps.push_back(kit::scaleTo(0.05f, 1.8f * 1.2f * dpi));
            steps.push_back(kit::scaleTo(0.05f, 1.8f * dpi));
        }
        steps.push_back(kit::pictureSwap(picture, "man_b_3.png", "296 face back"));
        picture->runAction(kit::seq(steps));
    });
}

// The picture blinks white into the friend's startled face, then label 12.
engine::CallFunc* startled298(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("298 startled", [scene] {
        auto* picture = scene->getChildByTag<engine::Sprite>(TagPicture);
        if (!picture) return;
        picture->runAction(kit::seq({kit::spawn({kit::fadeOut(0.1f), kit::tintTo(0.1f, 255, 255, 255)}),
                                     kit::pictureSwap(picture, "man_b_2.png", "298 face", kSurprise),
                                     kit::spawn({kit::fadeIn(0.1f), kit::tintTo(0.1f, 255, 255, 255)}),
                                     kit::labelChain(scene, 12, "298 chain 12")}));
    });
}

// The friend's laugh with her grinning face; her line after 1.7 s, and the
// ghost's laugh 3.5 s later (at once while fast-forward is on).
engine::CallFunc* grin300(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("300 grin", [scene] {
        const float last = scene->skipState == 1 ? 0.0f : 3.5f;
        kit::endMusic();
        kit::playSound(kGlee, Sound::Effect);
        kit::runProgram(scene, {{1.0f, kit::call("300 face", [scene] { faceBack(*scene, "man_b_4_2.png"); })},
                                {0.7f, kit::labelChain(scene, 13, "300 chain 13")},
                                {last, kit::soundCue(kGhostLaugh1, Sound::Effect, "300 laugh")}});
    });
}

// The last line, the ending's music after 3 s and the second scratching
// run: 22 members 1.3 s apart, for 27.3 s, on under the caption.
engine::CallFunc* scratching304(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("304 scratching", [scene] {
        startLabel(scene, 22);
        kit::runProgram(scene, {{3.0f, kit::soundCue(kBadEndMusic, Sound::MusicOnce, "304 bad end music")}});
        struct In {
            float k;
            const char* voice;
        };
        const In ins[11] = {{1.5f, nullptr},  {1.8f, kHurt[0]}, {1.8f, kHurt[1]}, {1.8f, kHurt[0]},
                            {1.5f, kHurt[1]}, {1.8f, kHurt[0]}, {1.8f, kHurt[0]}, {1.8f, kHurt[0]},
                            {1.5f, kHurt[2]}, {1.8f, nullptr},  {1.8f, nullptr}};
        std::vector<kit::Cue> cues;
        for (int i = 0; i < 22; ++i) {
            const bool in = i % 2 == 0;
            const In& member = ins[i / 2];
            cues.push_back({i == 0 ? 0.0f : 1.3f, scratch(scene, in, member.k, in ? member.voice : nullptr,
                                                          engine::format("304 scratch run %d", i))});
        }
        kit::runProgram(scene, cues);
    });
}

// The red flash, the picture hidden with the grudge, and the bad ending
// 4.1 s after the line; the picture stays, hidden, with the sheets.
engine::CallFunc* closing304(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "304 closing", [scene] {
        return std::vector<kit::Cue>{
            {0.0f, kit::flashCall(scene, redFlash(), "304 flash")},
            {1.1f, kit::call("304 grudge",
                             [scene] {
                                 if (engine::Node* picture = scene->getChildByTag(TagPicture))
                                     picture->setVisible(false);
                                 kit::playSound(kUrami, Sound::Effect);
                             })},
            {3.0f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "304 bad end")},
        };
    });
}

}  // namespace

const Segment& badASegment() {
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {268, 5, LabelGirl2, 0},
            {270, 5, LabelGirl2, 0, kCommonHold, kNow, kNext},
            {270, 6, LabelGirl2, 1, kCounting, kBy},
            {272, 7, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {274, 5, LabelGirl2, 0, kQuick, kBy},
            {276, 6, LabelGirl2, 1, kBriskEndWait, kBy, kNext},
            {276, 7, LabelGirl2, 3, rv(0.1f, 0.5f, 0.5f, 0.1f, false), kBy},
            {278, 8, LabelGirl2, 4, kQuick, kBy},
            {280, 5, LabelGirl2, 0, kQuickFixed, kBy},
            {282, 5, LabelGirl2, 0, kBriskEndWait, kNow, kNext},
            {282, 6, LabelGirl2, 4, kQuickFixed, kBy},
            {284, 11, LabelGirl2, 0, kQuick, kBy},
            {286, 12, LabelGirl2, 3, kQuick, kBy},
            {288, 11, LabelGirl2, 0, rv(0.1f, 0.8f, 0.5f, 0.0f)},
            {290, 11, LabelGirl2, 0, rv(0.3f, 0.5f, 0.5f, 0.0f, false), kNow, kNone},
            {290, 12, LabelGirl2, 2, kQuickFixed, kBy},
            {292, 11, LabelGirl2, 0, rv(0.08f, 0.5f, 0.4f, 0.0f, false), kBy, kClosure, "on"},
            {294, 12, LabelGirl2, 2, kLastLineQuick, kBy, kClosure, "closing"},
            {296, 11, LabelGirlSay, 0, kPacedHold, kNow, kClosure, "pounding"},
            {296, 12, LabelBoySay, 2, rv(0.1f, 1.0f, 1.0f, 0.5f, false), kBy, kNext},
            {296, 13, LabelGirl2, 3, kSpacedSecond, kBy},
            {298, 11, LabelGirlSay, 0, rv(0.08f, 0.15f, 0.15f, 0.5f), kNow, kClosure, "startled"},
            {298, 12, LabelBoySay, 3, kFixedSlowHold, kBy, kNext},
            {298, 13, LabelGirl2, 4, kSpacedSecond, kBy},
            {300, 11, LabelBoySay, 0, kFixedSlowHold, kNow, kNext},
            {300, 12, LabelGirlSay, 1, kFixedSlowHold, kBy, kClosure, "grin"},
            {300, 13, LabelBoySay, 2, kFixedSlowHold, kBy, kNext},
            {300, 14, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {302, 20, LabelBoySay, 0, rv(0.12f, 1.0f, 1.0f, 0.0f, false), kBy},
            {304, 21, LabelBoySay, 1, rv(0.12f, 1.0f, 1.88f, 2.0f, false), kNow, kClosure, "scratching"},
            {304, 22, LabelGirl2, 2, kLastLine, kBy, kClosure, "closing"},
        },
        // Texts.
        {
            {268, 5, "Ａ子に足を見てもらうのは、\nさすがに恥ずかしい。\n道はまっすぐで、ほかの車もいない。\n少しのあいだなら、大丈夫だろう。\n自分で、ちらっと確認しよう。"},
            {270, 5, "タイミングを見計らって……"},
            {270, 6, "いち、にの、さん！"},
            {272, 7, "……何も、おかしなところはない。\nそれなのに、\nどうしてこんなにかゆいの？"},
            {274, 5, "……今、何か聞こえた？"},
            {276, 6, "また、あの音だ。\n私の足もとから、聞こえてくる。"},
            {276, 7, "もう一度……いち、にの、さん！"},
            {278, 8, "やっぱり、何も見えない。"},
            {280, 5, "音が聞こえるたびに、\n足のかゆみが強くなっていく。\nかゆい、かゆい、かゆい。\nもう、がまんできない。\nどうにかなってしまいそうだ。"},
            {282, 5, "この音は、間違いなく\n私の足もとから聞こえている。\n今度は、ゆっくりと\nもう一度だけ、見てみよう。"},
            {282, 6, "いち、にの、さん……"},
            {284, 11, "……やっぱり、何もない。\nどうして、こんなにかゆいの？\nそのとき……"},
            {286, 12, "何、これ……\nかゆい、かゆくてたまらない。"},
            {288, 11, "こんなにはっきり聞こえるのだから、\nきっと、何かがいるはずだ。\n怖い。でも、確かめなければ。\n目だけを、ゆっくりと\n足もとへ動かしていく。"},
            {290, 11, "ゆっくり……\nゆっくりと……"},
            {290, 12, "私の足に、\n何かが、\nしがみついていた。"},
            {292, 11, "また、あの音がする。\nかゆい。言葉にならないほど、かゆい。"},
            {294, 12, "私の頭は、溶けていった。\nあの音が何だったのか、\n知ることはもうない。"},
            {296, 11, "「ねえ、聞いてよ！\n　足がかゆくて、たまらないの！」"},
            {296, 12, "「そんなの、知らないよ」"},
            {296, 13, "これでは、足りない。\nもっと強く、言わなくちゃ。"},
            {298, 11, "「かゆいかゆいかゆいかゆいかゆい\n　かゆいかゆいかゆいかゆいかゆい\n　かゆいかゆいかゆいかゆいかゆい！」"},
            {298, 12, "「……わかったよ」"},
            {298, 13, "やっと、聞いてくれた。"},
            {300, 11, "「じゃあ、私がかいてあげる」"},
            {300, 12, "「えっ？　見てほしかっただけなのに」"},
            {300, 13, "「遠慮しなくていいんだよ」"},
            {300, 14, "そう言ったＡ子の目は、\n真っ赤に血走っていた。"},
            {302, 20, "「かゆいのは、どこ？」"},
            {304, 21, "「どこ？　ここ？　どこ？　ここ？」"},
            {304, 22, "痛い。血が出ている。\nそれでもＡ子は、\n皮がなくなるまでかき続けた。"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {292, "on", on294},
            {294, "closing", closing294},
            {296, "pounding", pounding296},
            {298, "startled", startled298},
            {300, "grin", grin300},
            {304, "scratching", scratching304},
            {304, "closing", closing304},
        },
    };
    return segment;
}

}  // namespace lap1
