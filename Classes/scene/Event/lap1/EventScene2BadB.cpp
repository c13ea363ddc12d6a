// Steps 306 to 359 of the second event scene: the bad routes of endings 12,
// 13 and 14. In the first the driver plays along with the friend's voice
// until the voice comes from behind, her neck will not turn and she faints;
// in the second she will not hear it, and the friend screams to the very
// end; in the third she trusts her sharpened senses, and the ghost comes.
//
// A step's work is its row (kit::Work), in the order written. What stays
// code is the step's own: the mirror that keeps pace with fast-forward,
// the pictures that come out of the black, the screams and their shakes,
// named beside the rows.
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;
using kit::Time;

constexpr const char* kSheetNeck = "bad2/bad2_3";
constexpr const char* kCry = "Sound/voice/a_cry_2.mp3";
constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kGlee = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kStartle = "Sound/voice/a_suprise.mp3";
constexpr const char* kNotice = "Sound/effect/notice2.mp3";
constexpr const char* kGhostLaugh1 = "Sound/voice/jibako_laugh_1.mp3";
constexpr const char* kGhostLaugh2 = "Sound/voice/jibako_laugh_2.mp3";
constexpr const char* kStab = "Sound/effect/zuburi.mp3";
constexpr const char* kBell = "Sound/effect/suzune.mp3";

constexpr int kNeck = TagPicture + 1;  // the second picture of route 12's end, over the first

const engine::Color4B kClear(0, 0, 0, 0);
const engine::Color4B kBlack(0, 0, 0, 255);
const Vec2 kFaceAt(160, 280);

// A picture at `at` in `scale` x dpi, from black and transparent, coming in
// over `seconds` (with `also` beside the fade and the tint).
engine::Sprite* pictureFromBlack(EventScene2& s, const char* frame, const Vec2& at, float scale, int tag, float seconds,
                                 kit::Action* also = nullptr) {
    return kit::revealPicture(&s, frame, at, scale * s.dpiScale, tag,
                              kit::spawn({also, kit::fadeIn(seconds), kit::tintTo(seconds, 255, 255, 255)}), true);
}

// A black window layer whose fade in runs as a sequence of one.
void darkLayer(EventScene2& s, float seconds) {
    kit::fullWindowLayer(&s, kClear, TagSelectLayer)->runAction(kit::seq({kit::fadeTo(seconds, 255)}));
}

void preloadGhostLaugh2(EventScene2&) { preloadEffect(kGhostLaugh2); }

// ---- Route of ending 12 -------------------------------------------------------

// Silence, then the friend's face pops out of the black.
void faceOutOfBlack(EventScene2& s) {
    kit::coverLayer(&s, TagSelectLayer, 0.2f);
    engine::Sprite* face = kit::revealPicture(&s, "man_b_6.png", kFaceAt, 0.0f, TagPicture,
                                              kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255)}), true);
    face->runAction(kit::seq({kit::scaleTo(0.2f, 2.5f * s.dpiScale), kit::scaleTo(0.1f, 1.8f * s.dpiScale)}));
    kit::playSound(kSurprise2, Sound::Effect);
}

// The voice from behind, three times three.
std::vector<Act> voicesFromBehind() {
    std::vector<Act> acts{Act::wait(1.0f), Act::chain(13)};
    for (float wait : {1.5f, 0.3f, 0.3f, 2.0f, 0.3f, 0.3f, 2.0f, 0.3f, 0.3f}) {
        acts.push_back(Act::wait(wait));
        acts.push_back(Act::sound(kStop));
    }
    return acts;
}

// The rear-view mirror: the face darkens, the mirror's picture stands black
// for 4 x the letter-time factor, then lightens; with fast-forward on (as
// the step finds it) it is in colour at once.
void intoTheMirror(EventScene2& s) {
    const float t1 = s.skipState == 1 ? 0.0f : 0.3f;
    const float t2 = s.skipState == 1 ? 0.0f : kit::paced(4.0f);
    EventScene2* scene = &s;
    auto* mirror = kit::call("318 mirror", [scene, t1, t2] {
        scene->removeChildByTag(TagPicture, true);
        kit::loadChapterSheet(kSheetMirror);
        engine::Sprite* picture =
            kit::addPicture(scene, "game_picture_9.png", Vec2(160, 278), scene->dpiScale, TagPicture);
        picture->setColor(engine::Color3B(0, 0, 0));
        picture->runAction(kit::seq({kit::delay(t2), kit::tintTo(t1, 255, 255, 255)}));
    });
    auto* darken = kit::childAction(&s, TagPicture, "318 darken", [t1] { return kit::tintTo(t1, 0, 0, 0); });
    kit::runProgram(&s, {{0.0f, darken}, {t1, mirror}, {t1, kit::labelChain(&s, 12, "318 chain 12")}});
}

// The first picture of the ending slides in while the window goes black;
// the added layer does not look for the one a tap may have left.
void neckSlide(EventScene2& s) {
    kit::loadChapterSheet(kSheetNeck);
    pictureFromBlack(s, "bad2_3_0.png", Vec2(360, 280), 1.8f, TagPicture, 0.2f, kit::moveTo(0.2f, kFaceAt));
    darkLayer(s, 0.2f);
}

// ---- Route of ending 13 -------------------------------------------------------

void gleeFromBlack(EventScene2& s) {
    pictureFromBlack(s, "man_b_4.png", kFaceAt, 1.8f, TagPicture, 0.3f);
    darkLayer(s, 0.3f);
}

// After a scream: the labels go and the next step follows.
engine::CallFunc* onAfter(EventScene2& s, std::initializer_list<int> tags, int next, const std::string& name) {
    EventScene2* scene = &s;
    std::vector<int> gone(tags);
    return kit::call(name, [scene, gone, next] {
        for (int tag : gone) scene->removeChildByTag(tag, true);
        scene->sceneStep = next;
    });
}

// The friend's scream: the cry on the music channel, her face changes, the
// line begins and the whole scene shakes (34 moves, `back` s home); then
// `then` (null: nothing).
void scream(EventScene2& s, const char* face, int labelTag, bool musicOffFirst, bool preloadFirst, float back,
            kit::Action* then) {
    if (musicOffFirst) kit::endMusic();
    if (preloadFirst) preloadMusic(kCry);
    engine::AudioEngine::getInstance()->playBackgroundMusic(kCry, false);
    if (face)
        if (auto* picture = s.getChildByTag<engine::Sprite>(TagPicture)) picture->setSpriteFrame(face);
    if (labelTag >= 0) startLabel(&s, labelTag);
    kit::Shake shake = kit::screenShake(34);
    shake.backTime = back;
    kit::shakeNow(&s, shake, {then});
}

void firstScream(EventScene2& s) {
    scream(s, "man_b_7_3.png", 13, false, false, 0.05f, onAfter(s, {11, 12, 13}, 340, "338 on"));
}
// The scream goes on: the cry again, a new face, and on to the next step.
void screamOn(EventScene2& s) { scream(s, "man_b_7_2.png", 11, true, false, 0.05f, onAfter(s, {11}, 342, "340 on")); }
void screamStill(EventScene2& s) { scream(s, "man_b_8.png", 11, true, false, 0.05f, onAfter(s, {11}, 344, "342 on")); }

// The last scream, then her last line, the ending's music and the face
// slowly growing for 37 s.
void lastScream(EventScene2& s) {
    EventScene2* scene = &s;
    scream(s, "man_b_7_3.png", 20, true, false, 0.1f, kit::call("344 last line", [scene] {
               startLabel(scene, 21);
               kit::playSound(kBadEndMusic, Sound::MusicOnce);
               preloadEffect(kCrash);
               kit::runOnChild(scene, TagPicture, kit::scaleTo(37.0f, 3.0f * 1.8f * scene->dpiScale));
           }));
}

// ---- Route of ending 14 -------------------------------------------------------

// The ghost flickers in with its music: two flashes, then it stays.
void ghostComes(EventScene2& s) {
    kit::playSound(kAppear, Sound::MusicOnce);
    engine::Sprite* figure = kit::addPicture(&s, "game_jibako_0.png", Vec2(160, 150), 1.5f * s.dpiScale, TagPicture);
    figure->setOpacity(0);
    figure->setColor(engine::Color3B(80, 80, 80));
    figure->runAction(kit::seq({kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.1f),
                                kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.5f),
                                kit::fadeTo(0.1f, 255)}));
}

// ---- Steps -------------------------------------------------------------------

kit::Listed<StepRow> stepRows() {
    return {
        // Route of ending 12.
        Work(306).showsUnlessThere(facePicture("man_b_2.png")).layerUnlessThere(TagSelectLayer, kBlack).plays(kCar),
        // The friend's relieved laugh: her face swells into a grin.
        Work(308).preloadsMusic(kLongLaugh)
            .on(TagPicture, {Act::scaleTo(0.05f, 1.8f * 1.5f), Act::music(kLongLaugh, true),
                             Act::swapChild(TagPicture, "man_b_4_2.png"), Act::scaleTo(0.07f, 1.8f)})
            .after(5.0f, {Act::chain(13)}),
        Work(310).preloads({kStop}).plays(kCar),
        Work(312).endsMusic().sounds(kStop).preloads({kSurprise2}).after(2.2f, {Act::chain(11)})
            .after(3.7f, {Act::call("face", faceOutOfBlack), Act::wait(2.7f), Act::chain(12)}),
        Work(314).sounds(kStop).onScene(voicesFromBehind()),
        Work(316).plays("Sound/bgm_horror_3.mp3"),
        Work(318).does(intoTheMirror),
        Work(320).preloads({kBreaths[0], kBreaths[1], kBreaths[2], kGhostLaugh1, kGhostLaugh2})
            .after(Time::rated(6.0f),
                   {Act::sound(kGhostLaugh2), Act::wait(Time::rated(3.0f)), Act::sound(kGhostLaugh1)}),
        Work(322).endsMusic().preloadsMusic(kBadEndMusic).preloads({kStab})
            .onScene(breathing({Act::wait(0.3f), Act::call("slide", neckSlide), Act::wait(1.0f), Act::chain(20)})),
        // Route of ending 13.
        Work(324).plays(kCar),
        Work(328).preloads({kGlee}),
        Work(330).endsMusic().preloads({kLaugh}).sounds(kGlee)
            .onScene({Act::call("face", gleeFromBlack), Act::wait(1.7f), Act::chain(11)}),
        // Her laugh: the face pulses three times.
        Work(334).preloads({kNotice, kGhostLaugh1}).swaps(TagPicture, "man_b_1.png").sounds(kLaugh)
            .on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::wait(0.2f), Act::chain(11)}),
        Work(336).preloads({kBreaths[0], kBreaths[1], kBreaths[2], kStartle}),
        Work(338).preloadsMusic(kCry).onScene(breathing({Act::wait(0.7f), Act::call("scream", firstScream)})),
        Work(340).onScene({Act::call("scream", screamOn)}),
        Work(342).onScene({Act::call("scream", screamStill)}),
        Work(344).preloads({kCrash}).onScene({Act::call("scream", lastScream)}),
        // Route of ending 14.
        Work(348).first(preloadGhostLaugh2).plays(kCar).after(Time::rated(6.0f), {Act::sound(kGhostLaugh2)}),
        Work(350).preloads({kGhostLaugh2}).after(Time::rated(10.0f), {Act::sound(kGhostLaugh1)}),
        Work(352).endsMusic(),
        Work(354).preloads({kBreaths[0], kBreaths[1], kBreaths[2]}),
        Work(358).endsMusic().preloadsMusic(kAppear).preloads({kJibako})
            .onScene(breathing({Act::wait(0.3f), Act::call("ghost", ghostComes), Act::wait(2.0f), Act::chain(20),
                                Act::wait(5.0f), Act::preloadMusic(kBadEndMusic)}))
            .labels().preloads({kBell}),
    };
}

// ---- Taps ----------------------------------------------------------------------------

// The mirror's picture darkens, fades, and leaves with its sheet and the
// dark layer.
void mirrorFades(EventScene2& s) {
    EventScene2* scene = &s;
    s.runAction(kit::seq({
        kit::childAction(scene, TagPicture, "319 tap tint", [] { return kit::tintTo(0.3f, 0, 0, 0); }),
        kit::delay(0.3f),
        kit::childAction(scene, TagPicture, "319 tap fade", [] { return kit::fadeOut(0.3f); }),
        kit::delay(0.3f),
        kit::call("319 tap unload",
                  [scene] {
                      kit::removeChild(scene, TagPicture);
                      kit::unloadChapterSheet(kSheetMirror);
                      kit::runOnChild(scene, TagSelectLayer, kit::seq({kit::fadeToBlack(0.3f), kit::removeSelf()}));
                  }),
    }));
}

std::vector<TapRow> tapRows() {
    return {
        TapRow(307, {}, 0.0f),
        TapRow(309, {11, 12, 13, 14}, 0.4f).does(blackenPictureAndLayer),
        TapRow(311, {11}, 0.4f),
        TapRow(313, {}, 0.4f).alsoSounds(kStop),
        TapRow(315, {11, 12, 13}, 0.4f),
        TapRow(317, {}, 0.4f),
        TapRow(319, {11, 12}, 1.4f).does(mirrorFades),
        TapRow(321, {5}, 0.0f),
        TapRow(325, {5}, 0.4f),
        TapRow(327, {5, 6, 7}, 0.4f),
        TapRow(329, {5, 6, 7, 8}, 0.4f),
        TapRow(331, {11, 12}, 0.4f).to(334),
        TapRow(335, {11, 12, 13, 14}, 0.4f),
        TapRow(337, {}, 0.4f),
        TapRow(349, {5}, 0.8f).does(squeezeRoad),
        TapRow(351, {11}, 0.8f),
        TapRow(353, {11}, 0.8f),
        TapRow(355, {11}, 0.8f).to(358),
    };
}

// ---- Closures that end labels ----------------------------------------------------

// The second picture of the ending fades in over 20 s with the last line
// and the ending's music.
engine::CallFunc* neck322(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("322 neck", [scene] {
        startLabel(scene, 21);
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
        engine::Sprite* picture = kit::addPicture(scene, "bad2_3_1.png", kFaceAt, 1.8f * scene->dpiScale, kNeck);
        picture->setOpacity(0);
        picture->runAction(kit::fadeIn(20.0f));
    });
}

// The lunge, the red flash turning black, the pictures and their sheet
// gone with the grudge, and the bad ending 6.0 s after the line.
engine::CallFunc* closing322(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "322 closing", [scene] {
        auto* gone = kit::call("322 grudge", [scene] {
            if (engine::Node* picture = scene->getChildByTag(TagPicture)) picture->setVisible(false);
            kit::playSound(kUrami, Sound::Effect);
            kit::removeChildren(scene, {TagPicture, kNeck});
            kit::unloadChapterSheet(kSheetNeck);
        });
        return std::vector<kit::Cue>{
            {0.0f, kit::childSwap(scene, kNeck, "bad2_3_2.png", "322 lunge frame")},
            {0.4f, kit::moveChild(scene, kNeck, 0.1f, Vec2(60, 180), "322 lunge", false)},
            {1.5f, kit::flashCall(scene, redFlash(), "322 flash")},
            {1.1f, gone},
            {3.0f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "322 bad end")},
        };
    });
}

// The face (17) takes `frame` with `sound`, then runs what `after` makes
// for it.
engine::CallFunc* faceTurn(EventScene2* s, const std::string& name, const char* frame, const char* sound,
                           std::function<std::vector<kit::Action*>(engine::Sprite*)> after) {
    return kit::call(name, [s, frame, sound, after] {
        auto* face = s->getChildByTag<engine::Sprite>(TagPicture);
        if (face) face->setSpriteFrame(frame);
        kit::playSound(sound, Sound::Effect);
        if (face) face->runAction(kit::seq(after(face)));
    });
}

engine::CallFunc* notice334(EventScene2& s) {
    EventScene2* scene = &s;
    return faceTurn(scene, "334 notice", "man_b_1_2.png", kNotice, [scene](engine::Sprite*) {
        return std::vector<kit::Action*>{kit::delay(1.2f), kit::labelChain(scene, 13, "334 chain 13")};
    });
}

engine::CallFunc* laugh334(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("334 laugh", [scene] {
        kit::playSound(kGhostLaugh1, Sound::Effect);
        startLabel(scene, 14);
    });
}

// The friend breaks off: her startled face, back to the strained one 0.7 s
// later (the face found now, whatever holds the tag by then), then label 12.
engine::CallFunc* startled336(EventScene2& s) {
    EventScene2* scene = &s;
    return faceTurn(scene, "336 startled", "man_b_1_3.png", kStartle, [scene](engine::Sprite* face) {
        return std::vector<kit::Action*>{kit::delay(0.7f), kit::pictureSwap(face, "man_b_1_2.png", "336 face back"),
                                         kit::delay(0.4f), kit::labelChain(scene, 12, "336 chain 12")};
    });
}

// The crash: a red flash that clears again, the window reddened; a last
// cry with a shake; the face and the lines fade (and stay); the bad ending
// 4.5 s after the line, over a clear layer 25.
engine::CallFunc* closing344(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "344 closing", [scene] {
        auto* crash = kit::call("344 crash", [scene] {
            kit::playSound(kCrash, Sound::Effect);
            auto* redden = kit::call("344 reddened", [scene] {
                for (int tag : {TagPicture, 20, 21})
                    if (engine::Node* n = scene->getChildByTag(tag)) n->setColor(engine::Color3B(255, 100, 100));
            });
            kit::fullWindowLayer(scene, engine::Color4B(255, 0, 0, 0), TagCover)
                ->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::delay(0.5f), kit::tintTo(0.1f, 0, 0, 0), redden,
                                      kit::delay(0.4f), kit::fadeTo(0.3f, 0)}));
        });
        auto* fade = kit::call("344 fade", [scene] {
            kit::runOnChild(scene, TagPicture, kit::fadeOut(1.0f));
            for (int tag : {20, 21}) {
                engine::Node* label = scene->getChildByTag(tag);
                if (!label) continue;
                label->setCascadeOpacityEnabled(true);
                label->setOpacity(255);
                label->runAction(kit::fadeOut(1.0f));
            }
        });
        return std::vector<kit::Cue>{
            {0.0f, crash},
            {1.5f, kit::call("344 last cry", [scene] { scream(*scene, nullptr, -1, false, true, 0.1f, nullptr); })},
            {1.5f, fade},
            {1.5f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "344 bad end")},
        };
    });
}

engine::CallFunc* music358(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("358 last line", [scene] {
        startLabel(scene, 21);
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
    });
}

// The ghost leaps, turns red, a red flash turns the window black, the
// grudge, and 2.95 s after the line the ghost and lines go with the bad
// ending.
engine::CallFunc* closing358(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "358 closing", [scene] {
        kit::Flash flash;
        flash.colour = engine::Color3B(255, 30, 30);
        flash.hold = 0.5f;
        flash.tintTime = 0.1f;
        flash.preload = kUrami;
        const float dpi = scene->dpiScale;
        return std::vector<kit::Cue>{
            {0.0f, kit::childAction(
                       scene, TagPicture, "358 leap", [dpi] { return kit::scaleTo(0.25f, 3.0f * 1.8f * dpi); }, kJibako)},
            {0.15f, kit::childAction(scene, TagPicture, "358 red", [] { return kit::tintTo(0.2f, 255, 0, 0); })},
            {0.2f, kit::flashCall(scene, flash, "358 flash")},
            {1.1f, kit::soundCue(kUrami, Sound::Effect, "358 grudge")},
            {1.5f, kit::call("358 bad end",
                             [scene] {
                                 kit::removeChildren(scene, {20, 21, TagPicture});
                                 scene->sceneStep = EventScene2::kStepBadEnd;
                             })},
        };
    });
}

}  // namespace

const Segment& badBSegment() {
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {306, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {306, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {308, 13, LabelBoySay, 2, kCommonHold, kBy, kNext},
            {308, 14, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {310, 11, LabelGirl2, 0},
            {312, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kNone},
            {312, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {314, 13, LabelGirl2, 2, kFixed, kBy},
            {316, 11, LabelGirl2, 0},
            {318, 12, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {320, 5, LabelGirl2, 0},
            {322, 20, LabelGirl2, 0, kFixedHold, kBy, kClosure, "neck"},
            {322, 21, LabelGirl2, 2, kLastLine, kBy, kClosure, "closing"},
            {324, 5, LabelGirl2, 0},
            {326, 5, LabelBoySay, 0, kFixedSlowHold, kNow, kNext},
            {326, 6, LabelGirlSay, 1, kPacedHold, kBy, kNext},
            {326, 7, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {328, 5, LabelBoySay, 0, kCommonHold, kNow, kNext},
            {328, 6, LabelGirlSay, 1, kPacedHold, kBy, kNext},
            {328, 7, LabelBoySay, 2, kCommonHold, kBy, kNext},
            {328, 8, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {330, 11, LabelBoySay, 0, kCommonHold, kBy, kNext},
            {330, 12, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {334, 11, LabelBoySay, 0, kCommonHold, kBy, kNext},
            {334, 12, LabelGirl2, 2, kCommonHold, kBy, kClosure, "notice"},
            {334, 13, LabelBoySay, 3, kCommonHold, kBy, kClosure, "laugh"},
            {334, 14, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {336, 11, LabelBoySay, 0, kFixed, kNow, kClosure, "startled"},
            {336, 12, LabelGirl2, 2, kit::kCommonReveal, kBy},
            silent({338, 13, LabelBoySay, 4, rv(0.08f, 1.0f, 0.5f, 0.7f, false), kBy, kNone}),
            silent({340, 11, LabelBoySay, 0, kAllAtOnce, kNow, kNone}),
            silent({342, 11, LabelBoySay, 0, kAllAtOnce, kNow, kNone}),
            silent({344, 20, LabelBoySay, 0, kAllAtOnce, kNow, kNone}),
            {344, 21, LabelGirl2, 2, kLastLine, kBy, kClosure, "closing"},
            {348, 5, LabelGirl2, 0},
            {350, 11, LabelGirl2, 0},
            {352, 11, LabelGirl2, 0},
            {354, 11, LabelGirl2, 0},
            {358, 20, LabelGirl2, 0, kFixedHold, kBy, kClosure, "last line"},
            {358, 21, LabelGirl2, 2, kLastLine, kBy, kClosure, "closing"},
        },
        // Texts.
        {
            {306, 11, "「うん、私にも聞こえるよ」"},
            {306, 12, "私は、Ａ子に話を合わせた。"},
            {308, 13, "「よかった、聞こえるんだね！」"},
            {308, 14, "Ａ子は、笑っている。\nいったい、どうしてしまったの？"},
            {310, 11, "今日のＡ子は、やっぱりおかしい。\nこんな廃道で事故を起こしたら、\n助けは来ない。命取りになる。\n私だけは、しっかりしなくちゃ。\n落ち着いて、運転を続けよう。"},
            {312, 11, "……静かだ。"},
            {312, 12, "何か、聞こえる。"},
            {314, 13, "うしろから、声がする。\nうしろの席に、\n誰かいるの？"},
            {316, 11, "そんなはずはない。\n誰も、乗っているわけがない。"},
            {318, 12, "私は、ルームミラーを\nのぞき込んだ。\n……誰も、いない。"},
            {320, 5, "でも、あの声は本物だった。\nＡ子は、嘘なんてついていなかった。\n疑って、ごめんなさい。\nあとで、ちゃんと\nＡ子に謝らなくちゃ。"},
            {322, 20, "首が、動かない。\n振り向くことができない。"},
            {322, 21, "そのまま、\n私の意識は\n遠のいていった。"},
            {324, 5, "あの声のことは、気にしない。\n聞こえないふりをしよう。\n私は、前だけを見て\n運転に集中することにした。\nそれが、一番安全なはずだ。"},
            {326, 5, "「ほら、また聞こえた」"},
            {326, 6, "「私には、何も聞こえないよ。\n　気のせいじゃない？」"},
            {326, 7, "聞こえないから、\n私は落ち着いていられる。"},
            {328, 5, "「どうして、私にだけ聞こえるの？」"},
            {328, 6, "「Ａ子は、霊感が強いからだよ」"},
            {328, 7, "「そんなの、おかしいよ」"},
            {328, 8, "Ａ子は、どうしても\n納得できないようだ。"},
            {330, 11, "「あははっ、じゃあ、\n　よく聞いてみて。\n　耳を澄ませば、きっと聞こえるから」"},
            {330, 12, "追い詰められたＡ子が、\nなんだか、かわいそうになってきた。"},
            {334, 11, "「大丈夫、\n　きっと聞こえるようになるよ」"},
            {334, 12, "それでも、私には何も聞こえない。"},
            {334, 13, "「効き目が、遅いだけだよ」"},
            {334, 14, "効き目って、何の？"},
            {336, 11, "「絶対に、効くはずなんだから。\n　だって、あれを飲んだんだもん、き……」"},
            {336, 12, "Ａ子は、急に\n黙り込んでしまった。"},
            {338, 13, "「キャアアアアアアアアアアアアアアア」"},
            {340, 11, "「アアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアア」"},
            {342, 11, "「アアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアア」"},
            {344, 20, "「アアアアアアアアアアアアアアアアアアア\nアアアアアアアアアアアアアアアアアアア」"},
            {344, 21, "Ａ子は、\n最後の最後まで、\n叫び続けていた。"},
            {348, 5, "全身の感覚が、研ぎ澄まされていく。\n今の私なら、見えないものだって\n見えるような気がする。\nＡ子に頼らなくても、\n自分の力で、きっと大丈夫。"},
            {350, 11, "私は、そっと目を閉じた。\n不思議と、怖さは感じない。\nもっと、もっと集中するんだ。\n感覚を、研ぎ澄ませて。\n見えないものを、見るために。"},
            {352, 11, "いつの間にか、\nエンジンの音が消えていた。\nあたりは、しんと静まり返っている。\nまるで、宇宙の中に\nひとりで浮かんでいるみたいだ。"},
            {354, 11, "何も考えないように、\n頭の中を、からっぽにする。\nでも、それはとても難しくて、\nだんだん、疲れてきた。\nもう少し、もう少しだけ……"},
            {358, 20, "誰かの姿が、見えてきた。\nあれは、誰？"},
            {358, 21, "背筋が、凍りついた。\n研ぎ澄まされた五感など、\nあの世の者には無力だった。"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {322, "neck", neck322},
            {322, "closing", closing322},
            {334, "notice", notice334},
            {334, "laugh", laugh334},
            {336, "startled", startled336},
            {344, "closing", closing344},
            {358, "last line", music358},
            {358, "closing", closing358},
        },
    };
    return segment;
}

}  // namespace lap1
