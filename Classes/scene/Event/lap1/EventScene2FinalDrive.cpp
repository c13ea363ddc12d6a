// Steps 360 to 425 of the second event scene: the bad routes of endings 15,
// 16 and 17 and the start of the final drive.
//   15 (360-371): she will not stop; the voice, the friend's question, the
//                 ghost and the crash
//   16 (372-383): she will not stop after all, for her friend's sake; the
//                 same end with another face
//   17 (384-399): she looks back; the doll, and the stab
//   final drive (404-425): the brake that does not hold, the three forced
//                 choices (their prompts are the scene-wide choice rows)
//
// A step's work is its row (kit::Work), in the order written. What stays
// code is the step's own: the pumping pedal, the faces that turn and the
// closing sequences of the routes, named beside the rows.
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;
using kit::Time;

constexpr const char* kGhostLaugh1 = "Sound/voice/jibako_laugh_1.mp3";
constexpr const char* kGhostLaugh2 = "Sound/voice/jibako_laugh_2.mp3";
constexpr const char* kStop3 = "Sound/voice/jibako_stop_3.mp3";
constexpr const char* kBell = "Sound/effect/suzune.mp3";
constexpr const char* kSob = "Sound/voice/me_cry1.mp3";
constexpr const char* kStab = "Sound/effect/zuburi.mp3";
constexpr const char* kDollSheet = "bad2/bad2_4";
constexpr const char* kThinkSheet = "game_picture/game_picture17";
const Vec2 kPictureAt(160, 280);

constexpr int kGhostFace = TagPicture + 1;  // the ghost's face over the picture

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kDim(0, 0, 0, 200);    // the dark layer under the pedal
const engine::Color4B kFaint(0, 0, 0, 100);  // the same after a forced choice

engine::LayerColor* darkLayer(EventScene2& s, uint8_t alpha) {
    return kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, alpha), TagSelectLayer);
}

// A picture of the friend (1.8 x dpi at the picture place).
engine::Sprite* face(EventScene2& s, const char* frame) {
    return kit::addPicture(&s, frame, kPictureAt, 1.8f * s.dpiScale, TagPicture);
}

// The voice of the road three times, then label 11: the first voice after
// `lead`, the others 0.3 s apart, the label `tail` s after the last.
std::vector<Act> threeVoices(const char* voice, float lead, float tail) {
    std::vector<Act> acts;
    if (lead > 0.0f) acts.push_back(Act::wait(lead));
    for (const Act& act : {Act::sound(voice), Act::wait(0.3f), Act::sound(voice), Act::wait(0.3f), Act::sound(voice),
                           Act::wait(tail), Act::chain(11)})
        acts.push_back(act);
    return acts;
}

void preloadGhostLaugh1(EventScene2&) { preloadEffect(kGhostLaugh1); }
void preloadGhostLaugh2(EventScene2&) { preloadEffect(kGhostLaugh2); }
void preloadVoiceAndLaugh(EventScene2&) {
    preloadEffect(kStop3);
    preloadEffect(kLaugh);
}
void dropMirrorSheet(EventScene2&) { kit::unloadChapterSheet(kSheetMirror); }
void dropThinkSheet(EventScene2&) { kit::unloadChapterSheet(kThinkSheet); }

// The ghost's face (game_jibako_0.png at (160, 150), grey, transparent)
// flickers twice; `tail` follows the flicker.
engine::Sprite* ghostFace(EventScene2& s, float scale, std::initializer_list<kit::Action*> tail) {
    kit::playSound(kJibako, Sound::Effect);
    engine::Sprite* ghost = kit::addPicture(&s, "game_jibako_0.png", Vec2(160, 150), scale, kGhostFace);
    ghost->setOpacity(0);
    ghost->setColor(engine::Color3B(80, 80, 80));
    std::vector<kit::Action*> steps{kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.1f),
                                    kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0)};
    steps.insert(steps.end(), tail.begin(), tail.end());
    ghost->runAction(kit::seq(steps));
    return ghost;
}

// ---- The brake pedal ---------------------------------------------------------------
// A pumping pattern: the delay before each cue, in runs of equal delays;
// the cues alternate press (with the brake sound) and release, starting
// with a press, except the one at `labelAt` (1-based, 0: none), which
// begins label `labelTag`.
struct DelayRun {
    int cues;
    float delay;
};
struct Pumping {
    std::vector<DelayRun> runs;
    int labelAt = 0;
    int labelTag = 0;
};

engine::Sequence* pumpSequence(EventScene2& s, engine::Sprite* pedal, const std::string& who, const Pumping& p) {
    std::vector<kit::Cue> cues;
    int n = 0;
    int swaps = 0;
    for (const DelayRun& run : p.runs) {
        for (int i = 0; i < run.cues; ++i) {
            ++n;
            kit::Action* action = nullptr;
            if (n == p.labelAt) {
                action = kit::labelChain(&s, p.labelTag, engine::format("%s chain %d", who.c_str(), p.labelTag));
            } else {
                const bool press = swaps++ % 2 == 0;
                action = kit::pictureSwap(pedal, press ? "brake_1.png" : "brake_0.png",
                                          engine::format("%s %s %d", who.c_str(), press ? "press" : "release", n),
                                          press ? kBrake : "");
            }
            cues.push_back({run.delay, action});
        }
    }
    return kit::program(cues);
}

engine::Sprite* pedal(EventScene2& s) {
    return kit::addPicture(&s, "brake_0.png", kPictureAt, 1.25f * s.dpiScale, TagPicture);
}

// 404: eleven swaps 0.2 s apart, a press first and last, the text 1 s after.
const Pumping kPumping404{{{11, 0.2f}, {1, 1.0f}}, 12, 11};
// 406: fourteen swaps on the pedal still up; two fall at 3.7 s.
const Pumping kPumping406{{{1, 0.4f}, {3, 0.1f}, {1, 1.0f}, {1, 0.1f}, {1, 1.4f}, {5, 0.1f}, {1, 0.0f}, {1, 0.1f}}};
// The end of label 11 at 416: six quick swaps, label 12 at 0.6 s, then a
// long run of presses ending pressed at 4.6 s.
const Pumping kPumping416{{{6, 0.1f}, {1, 0.0f}, {13, 0.1f}, {1, 2.0f}, {7, 0.1f}}, 7, 12};
// At 420: faster, with a press and a release in the same moment (24, 25);
// label 12 at 1.3 s, the last press at 4.5 s.
const Pumping kPumping420{
    {{4, 0.05f}, {1, 1.0f}, {1, 0.1f}, {1, 0.0f}, {5, 0.1f}, {1, 2.0f}, {11, 0.05f}, {1, 0.0f}, {3, 0.05f}}, 7, 12};

void pumpPedal(EventScene2& s) {
    engine::Sprite* p = pedal(s);
    p->runAction(pumpSequence(s, p, "404", kPumping404));
}

// The pedal already there is pumped on.
void pumpOn(EventScene2& s) {
    if (auto* p = dynamic_cast<engine::Sprite*>(kit::childOrLog(&s, TagPicture, "406 pedal")))
        p->runAction(pumpSequence(s, p, "406", kPumping406));
}

// ---- The steps' own effects -----------------------------------------------------

// The friend appears over black with her own music.
void appearance(EventScene2& s) {
    kit::playSound(kAppear, Sound::MusicOnce);
    face(s, "man_b_3_3.png")->setColor(engine::Color3B(255, 255, 255));
    darkLayer(s, 255);
}

// The mirror picture comes back in a yellow light.
void mirrorInYellow(EventScene2& s) {
    kit::runOnChild(&s, TagPicture, kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 0)}));
}

// The doll: in the dark behind it the road slides away to the right.
void doll(EventScene2& s) {
    kit::loadChapterSheet(kDollSheet);
    engine::Sprite* pic = kit::addPicture(&s, "bad2_4_0.png", kPictureAt, s.dpiScale, TagPicture);
    pic->setOpacity(0);
    engine::LayerColor* dark = darkLayer(s, 0);
    pic->runAction(kit::seq({kit::delay(0.2f), kit::fadeTo(0.3f, 255)}));
    dark->runAction(kit::seq({kit::moveChild(&s, TagRoad, 0.25f, Vec2(320, 0), "392 road away"), kit::delay(0.1f),
                              kit::fadeTo(0.3f, 255)}));
}

// The pedal goes black and comes back as the picture of the lonely girl;
// the think music and the text follow.
void lonelyGirl(EventScene2& s) {
    EventScene2* scene = &s;
    engine::CallFunc* think = kit::call("410 think", [scene] {
        kit::playSound("Sound/bgm_think.mp3", Sound::MusicLoop);
        startLabel(scene, 12);
    });
    kit::tintDip(&s, TagPicture, "game_picture_17.png", s.dpiScale, 0.3f, 0.6f, think, "410 picture 17");
}

// After a forced choice the ghost flashes, the ghost girl's face comes on
// the picture with her music, and the pedal is pressed again; the picture
// is looked up when each swap runs.
void ghostFlashes(EventScene2& s) { ghostFace(s, 3.0f * s.dpiScale, {kit::removeSelf()}); }

void swapPicture(EventScene2& s, const char* frame, float scale) {
    auto* picture = dynamic_cast<engine::Sprite*>(s.getChildByTag(TagPicture));
    if (!picture) return;
    picture->setSpriteFrame(frame);
    picture->setScale(scale * s.dpiScale);
}
void girlFace(EventScene2& s) {
    kit::playSound(kAppear, Sound::MusicOnce);
    swapPicture(s, "man_b_16.png", 1.8f);
}
void pedalPressed(EventScene2& s) { swapPicture(s, "brake_1.png", 1.25f); }

// ---- Steps -------------------------------------------------------------------

// The last scene of the routes of endings 15 and 16: the breathing, the
// friend over black, her question.
Work lastQuestion(int step) {
    return Work(step).endsMusic().preloadsMusic(kAppear).preloads({kCrash})
        .onScene(breathing({Act::wait(0.3f), Act::call("appearance", appearance), Act::wait(2.0f), Act::chain(20)}))
        .preloads({kBell});
}

// After a forced choice: the racing engine, the ghost flashing at 4.8 s, the
// breathing, at 9.4 s the ghost girl's face on the picture with her music,
// at 12.4 s the pressed pedal again. The texts of these steps are long
// enough that the mark cannot show (and a tap cannot take the picture
// away) before 12.5 s.
Work brakesInVain(int step, bool ghostSound) {
    Work row(step);
    row.plays(kCarFast).preloads({kBreaths[0], kBreaths[1], kBreaths[2]});
    if (ghostSound) row.preloads({kJibako});
    return row
        .onScene({Act::wait(4.8f), Act::call("ghost flash", ghostFlashes), Act::wait(2.2f), Act::sound(kBreaths[0]),
                  Act::wait(1.2f), Act::sound(kBreaths[1]), Act::wait(1.2f), Act::sound(kBreaths[2]),
                  Act::call("girl", girlFace), Act::wait(3.0f), Act::call("pressed", pedalPressed)})
        .layer(TagSelectLayer, kFaint);
}

kit::Listed<StepRow> stepRows() {
    return {
        // Route of ending 15 (and 16, which shares its end).
        Work(360).first(preloadGhostLaugh2).plays(kCar).after(Time::rated(6.0f), {Act::sound(kGhostLaugh2)}),
        Work(362).preloads({kStop, kSurprise}),
        Work(364).plays(kCar).onScene(threeVoices(kStop, 0.3f, 1.8f)),
        Work(366).first(preloadBreathing).onScene(threeVoices(kStop, 0.0f, 1.8f)),
        lastQuestion(370).preloads({kJibako}),
        // Route of ending 16.
        Work(372).first(preloadGhostLaugh1).showsUnlessThere(facePicture("man_b_2.png"))
            .layerUnlessThere(TagSelectLayer, kBlack).plays(kCar).after(Time::rated(6.0f), {Act::sound(kGhostLaugh1)}),
        Work(374).first(preloadVoiceAndLaugh),
        Work(376).plays(kCar).after(0.3f, {Act::sound(kStop3), Act::wait(1.8f), Act::chain(11)}),
        Work(378).first(preloadBreathing).onScene({Act::sound(kStop3), Act::wait(1.8f), Act::chain(11)}),
        lastQuestion(382),
        // Route of ending 17.
        Work(384).first(preloadGhostLaugh1).showsUnlessThere(facePicture("man_b_10.png"))
            .layerUnlessThere(TagSelectLayer, kBlack).after(Time::rated(2.0f), {Act::sound(kGhostLaugh1)}),
        Work(386).onScene({Act::call("mirror", mirrorInYellow), Act::wait(0.6f), Act::chain(12)}),
        Work(388).first(dropMirrorSheet).plays(kCar),
        Work(390).first(preloadBreathing).after(0.3f, {Act::chain(12)}),
        Work(392).onScene(breathing({Act::wait(0.1f), Act::call("doll", doll), Act::wait(1.2f), Act::chain(11)})),
        Work(398).playsOnce("Sound/bgm_crisis.mp3").preloads({kStab}).labels()
            .on(TagPicture, {Act::scaleTo(40.0f, 3.0f)}),
        // The final drive.
        Work(404).preloads({kBrake, kLaugh}).does(pumpPedal).layer(TagSelectLayer, kDim),
        Work(406).sounds(kLaugh).preloads({kSob}).does(pumpOn),
        Work(408).endsMusic().sounds(kSob).after(1.7f, {Act::chain(11)}),
        Work(410).loads(kThinkSheet).does(lonelyGirl).endsMusic(),
        Work(414).first(dropThinkSheet),
        brakesInVain(416, true),
        brakesInVain(420, false),
        Work(424).plays(kCarFast).preloads({kGhostLaugh2}),
    };
}

// ---- Taps ----------------------------------------------------------------------------

// The tap at 385: the face goes black, and the mirror picture takes its
// place on the same sprite.
void faceToMirror(EventScene2& s) {
    EventScene2* scene = &s;
    kit::runOnChild(&s, TagPicture, kit::seq({kit::fadeToBlack(0.4f), kit::call("385 tap picture", [scene] {
                                                  kit::loadChapterSheet(kSheetMirror);
                                                  auto* picture = scene->getChildByTag<engine::Sprite>(TagPicture);
                                                  if (!picture) return;
                                                  picture->setSpriteFrame("game_picture_9.png");
                                                  picture->setPosition(160, 278);
                                                  picture->setScale(scene->dpiScale);
                                              })}));
}

std::vector<TapRow> tapRows() {
    return {
        TapRow(361, {5}, 0.4f),
        TapRow(363, {11, 12, 13}, 0.4f).does(blackenPictureAndLayer),
        TapRow(365, {11}, 0.4f),
        TapRow(367, {11}, 0.4f).to(370),
        TapRow(373, {11}, 0.4f),
        TapRow(375, {11, 12, 13}, 0.4f).does(blackenPictureAndLayer),
        TapRow(377, {11}, 0.4f),
        TapRow(379, {11}, 0.4f).to(382),
        TapRow(385, {}, 0.6f).does(faceToMirror),
        TapRow(387, {11, 12}, 0.6f).does(blackenPictureAndLayerSlow),
        TapRow(389, {}, 0.6f),
        TapRow(391, {11, 12}, 0.4f),
        TapRow(393, {}, 0.4f),
        TapRow(395, {}, 0.4f),
        TapRow(397, {11, 12, 13}, 0.4f),
        TapRow(405, {}, 0.0f),
        TapRow(407, {11, 12, 13}, 0.4f),
        TapRow(409, {}, 0.4f),
        TapRow(411, {11, 12}, 0.4f),
        TapRow(413, {11}, 0.4f),
        TapRow(417, {11, 12}, 0.4f),
        TapRow(421, {11, 12}, 0.4f),
        TapRow(425, {11}, 0.4f),
    };
}

// ---- Closures that end labels ----------------------------------------------------

// The friend's face on black: the screen goes black at 1 s with the sting.
engine::CallFunc* faceOnBlack(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("362 face on black", [scene] {
        suddenFace(scene, "man_b_2.png", 1.0f, {kit::delay(1.0f), kit::labelChain(scene, 12, "362 chain 12")});
        darkLayer(*scene, 0)->runAction(kit::seq({kit::delay(0.8f), kit::fadeTo(0.2f, 255)}));
    });
}

// The end of the question: her face turns to a scream, tinting red over
// 40 s, the screen shakes for 1.75 s, and the last line and the ending's
// music follow 2.3 s after.
engine::CallFunc* scream(EventScene2& s, const char* frame) {
    EventScene2* scene = &s;
    const std::string name = engine::format("%d scream", s.sceneStep - 1);
    return kit::call(name, [scene, frame, name] {
        kit::playSound("Sound/voice/a_cry_2.mp3", Sound::MusicOnce);
        if (auto* pic = scene->getChildByTag<engine::Sprite>(TagPicture)) {
            pic->setSpriteFrame(frame);
            pic->runAction(kit::tintTo(40.0f, 100, 0, 0));
        }
        kit::Shake shake = kit::screenShake(34);
        shake.backTime = 0.05f;
        kit::shakeNow(scene, shake);
        scene->runAction(kit::seq({kit::delay(2.2f), kit::call(name + " preload", [] { preloadMusic(kBadEndMusic); }),
                                   kit::delay(0.1f), kit::call(name + " last line", [scene] {
                                       startLabel(scene, 21);
                                       kit::playSound(kBadEndMusic, Sound::MusicOnce);
                                   })}));
    });
}
engine::CallFunc* scream370(EventScene2& s) { return scream(s, "man_b_7_2.png"); }
engine::CallFunc* scream382(EventScene2& s) { return scream(s, "man_b_7_3.png"); }

// The end of the routes of endings 15 and 16: the ghost's face, the crash in
// red, a red flash turning black (tag 25 stays under the caption), the
// grudge, and 3.8 s in the bad ending.
engine::CallFunc* ghostEnd(EventScene2& s) {
    EventScene2* scene = &s;
    const std::string name = engine::format("%d ghost end", s.sceneStep - 1);
    return kit::timedSequence(&s, name, [scene, name] {
        const float dpi = scene->dpiScale;
        kit::Flash flash;
        flash.colour = engine::Color3B(255, 30, 30);
        flash.hold = 0.5f;
        flash.tintTime = 0.1f;
        flash.preload = kUrami;
        return std::vector<kit::Cue>{
            {0.0f, kit::call(name + " face", [scene, dpi] {
                 ghostFace(*scene, 1.5f * dpi, {kit::delay(0.5f), kit::fadeTo(0.1f, 255)})
                     ->runAction(kit::scaleTo(1.0f, dpi * 3.0f * 1.8f));
             })},
            {1.0f, kit::childAction(scene, TagPicture, name + " crash", [] { return kit::tintTo(0.2f, 255, 0, 0); },
                                    kCrash)},
            {0.2f, kit::flashCall(scene, flash, name + " flash")},
            {1.1f, kit::soundCue(kUrami, Sound::Effect, name + " grudge")},
            {1.5f, kit::call(name + " over", [scene] {
                 kit::removeChildren(scene, {20, 21, TagPicture, kGhostFace});
                 scene->sceneStep = EventScene2::kStepBadEnd;
             })},
        };
    });
}

// She laughs, her face pulsing; her answer 1.3 s after the line.
engine::CallFunc* laughingFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("374 laughing face", [scene] {
        auto* pic = scene->getChildByTag<engine::Sprite>(TagPicture);
        if (pic) pic->setSpriteFrame("man_b_1.png");
        kit::playSound(kLaugh, Sound::Effect);
        const float dpi = scene->dpiScale;
        auto* chain = kit::labelChain(scene, 12, "374 chain 12");
        if (pic)
            pic->runAction(kit::seq({kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3), kit::delay(1.0f), chain}));
        else
            scene->runAction(kit::seq({kit::delay(1.3f), chain}));
    });
}

// Drawn towards the doll: the last line, and the ending's music as the
// scene's actions next run.
engine::CallFunc* drawnIn(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(
        &s, "398 drawn in",
        [] {
            return std::vector<kit::Cue>{{0.0f, kit::soundCue(kBadEndMusic, Sound::MusicOnce, "398 bad end music")}};
        },
        [scene] { startLabel(scene, 21); });
}

// The stab: a red flash as the doll turns, the red going black, the doll
// and its sheet gone with the grudge, the bad ending 6.7 s in.
engine::CallFunc* dollEnd(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "398 doll end", [scene] {
        auto* stab = kit::call("398 stab", [scene] {
            kit::playSound(kStab, Sound::Effect);
            engine::LayerColor* red = kit::fullWindowLayer(scene, engine::Color4B(255, 0, 0, 0), TagCover);
            red->runAction(kit::seq({kit::fadeTo(0.1f, 255),
                                     kit::childSwap(scene, TagPicture, "bad2_4_1.png", "398 doll turns"),
                                     kit::delay(0.5f), kit::fadeTo(0.1f, 0)}));
            preloadEffect(kUrami);
        });
        auto* black = kit::call("398 black", [scene] {
            if (auto* layer = dynamic_cast<engine::LayerColor*>(scene->getChildByTag(TagCover))) {
                layer->setColor(engine::Color3B(0, 0, 0));
                layer->runAction(kit::fadeTo(0.5f, 255));
            }
        });
        return std::vector<kit::Cue>{
            {0.0f, stab},
            {2.5f, black},
            {0.7f, kit::sheetUnload(scene, kDollSheet, "398 doll gone", true, kUrami)},
            {3.5f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "398 bad end")},
        };
    });
}

engine::CallFunc* pumping(EventScene2& s, const Pumping& pattern) {
    EventScene2* scene = &s;
    const std::string name = engine::format("%d pumping", s.sceneStep - 1);
    return kit::call(name, [scene, &pattern, name] {
        engine::Sprite* p = pedal(*scene);
        p->runAction(pumpSequence(*scene, p, name, pattern));
    });
}
engine::CallFunc* pumping416(EventScene2& s) { return pumping(s, kPumping416); }
engine::CallFunc* pumping420(EventScene2& s) { return pumping(s, kPumping420); }

}  // namespace

const Segment& finalDriveSegment() {
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {360, 5, LabelGirl2, 0},
            {362, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "face on black"},
            {362, 12, LabelBoySay, 1, kFixedSlowHold, kBy, kNext},
            {362, 13, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {364, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {366, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {370, 20, LabelBoySay, 0, kQuestion, kBy, kClosure, "scream"},
            {370, 21, LabelGirl2, 2, kLastLine, kBy, kClosure, "ghost end"},
            {372, 11, LabelGirl2, 0},
            {374, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "laughing face"},
            {374, 12, LabelBoySay, 1, kFixedSlowHold, kBy, kNext},
            {374, 13, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {376, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {378, 11, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {382, 20, LabelBoySay, 0, kQuestion, kBy, kClosure, "scream"},
            {382, 21, LabelGirl2, 2, kLastLine, kBy, kClosure, "ghost end"},
            {384, 11, LabelGirl2, 0},
            {386, 12, LabelGirl2, 2, rv(0.12f, 0.5f, 0.5f, 0.1f), kBy},
            {388, 11, LabelGirl2, 0},
            {390, 12, LabelGirl2, 4, kCounting, kBy},
            {392, 11, LabelGirl2, 0, kFixed, kBy},
            {394, 12, LabelGirl2, 3, kFixed},
            {396, 13, LabelGirl2, 4, kFixed},
            {398, 20, LabelGirl2, 0, rv(0.3f, 1.0f, 1.0f, 0.8f, false), kNow, kClosure, "drawn in"},
            {398, 21, LabelGirl2, 2, kLastLineQuick, kBy, kClosure, "doll end"},
            {404, 11, LabelGirl2, 0, kQuick, kBy},
            {406, 12, LabelBoySay, 1, kFixedHold, kNow, kNext},
            {406, 13, LabelGirl2, 4, kQuick, kBy},
            {408, 11, LabelGirl2, 0, kQuick, kBy},
            {410, 12, LabelGirl2, 1, kFixed, kBy},
            {412, 11, LabelGirl2, 0, kFixed},
            {416, 11, LabelGirl2, 0, kFixed, kNow, kClosure, "pumping"},
            {416, 12, LabelGirl2, 1, kFixed, kBy},
            {420, 11, LabelGirl2, 0, kFixed, kNow, kClosure, "pumping"},
            {420, 12, LabelGirl2, 1, kFixed, kBy},
            {424, 11, LabelGirl2, 0},
        },
        // Texts.
        {
            {360, 5, "止まる必要なんて、どこにもない。\n考えるまでもないことだ。\n私は、アクセルを踏み続けた。\nこの道は、ただ走り抜ければいい。\n迷うことなんて、何もない。"},
            {362, 11, "「止まらないよ」"},
            {362, 12, "「……そっか、わかった」"},
            {362, 13, "Ａ子は、少しがっかりしたように見えた。\nもしかして、Ａ子は\n車を止めてほしかったのだろうか。"},
            {364, 11, "また、あの声が聞こえる。\n「止まって」と、何度も。\n瞑想の効果が、まだ続いているのだ。\n霊の声が、はっきりと聞き取れる。\nでも、止まるわけにはいかない。"},
            {366, 11, "声は、何度も繰り返している。\n「止まって」「止まって」と。\nどうして、そんなに\n車を止めさせたいのだろう。\n何か、理由があるのだろうか。"},
            {370, 20, "「ねえ……本当に、\n　ちゃんと考えた？」"},
            {370, 21, "ごめんなさい、よく考えるべきだった。\n後悔しても、もう遅い。\n背筋に、冷たいものが走った。"},
            {372, 11, "Ａ子の顔を見て、心を決めた。\nさっき止まると言ったとき、\nＡ子は、あんなに怖い顔をしていた。\nだったら、止まらないほうがいい。\nきっと、それが正しいはずだ。"},
            {374, 11, "「やっぱり、止まらない」"},
            {374, 12, "「うふふ、そうだよね」"},
            {374, 13, "Ａ子は、うれしそうに笑っている。\nさっきより、ずっといい反応だ。\nやっぱり、これで正しかったんだ。"},
            {376, 11, "また、声が聞こえてきた。\nでも、さっきとは様子が違う。\n瞑想の効果は、まだ続いている。\n声は、前よりもはっきりと\n私の耳に届いてくる。"},
            {378, 11, "「止まって」と、声がささやく。\nどこか、甘えるような響きだ。\nどうして、この声は\nそんなに車を止めさせたいのだろう。\n私には、わからない。"},
            {382, 20, "「ねえ……それ、\n　自分で考えた？」"},
            {382, 21, "Ａ子の顔色ばかり、うかがっていた。\n自分で決めなかったことを、悔やんだ。\n背筋に、冷たいものが走った。"},
            {384, 11, "うしろを見てみよう。\nこんな経験、めったにできない。"},
            {386, 12, "ルームミラーを、のぞきこむ。\nそこには、何も映っていない。\nただ、暗い道が続いているだけだ。"},
            {388, 11, "やっぱり、車は止めたくない。\n道はまっすぐで、\nほかの車も、一台も見当たらない。\nこのまま、走り続けよう。"},
            {390, 12, "タイミングを、見計らおう。"},
            {392, 11, "そこには、人形が座っていた。\nいつの間に、こんなものが。\nきっと、Ａ子のいたずらだ。"},
            {394, 12, "人形から、目が離せない。"},
            {396, 13, "早く、前を向かなきゃ。"},
            {398, 20, "体が、人形のほうへ\n引き寄せられていく……"},
            {398, 21, "この人形は、いつから\nここにいたのだろう。\nそして、突然……"},
            {404, 11, "私は、何度もブレーキを踏みこんだ。"},
            {406, 12, "「うふふ……無駄よ」\n「運命は、変えられないの」\n「最初から、決まっているんだから」"},
            {406, 13, "そんなの、絶対に認めない。"},
            {408, 11, "「いやだ……死にたくない！」"},
            {410, 12, "あの子は、きっと寂しいのだろう。\nでも、私は生きている。\n生きて、家に帰りたい。\nこんなところで、終わりたくない。"},
            {412, 11, "お父さんとお母さんが、\n大切に育ててくれた命だ。\n私は、未来を変えてみせる。\nでも、どうすればいいの？\n私は、どうすれば……"},
            {416, 11, "私は、何度もブレーキを踏んだ。"},
            {416, 12, "それでも、スピードはまったく落ちない。\n何か、車を止める方法はないのだろうか。\n必死に考えるけれど、何も思いつかない。\nどうしよう、どうすればいいの？"},
            {420, 11, "私は、祈るようにブレーキを踏んだ。"},
            {420, 12, "何度も、何度も、何度も踏みこんだ。\nそれでも、ブレーキがきかない。\nもう、どうすればいいのか\nわからない……どうすればいいの？"},
            {424, 11, "もう、車を止めることはできない。\nどこからか、女の笑い声が聞こえる。\n隣を見ると、Ａ子が笑っていた。\nでも、その顔は\nもう、Ａ子の顔ではなかった。"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {362, "face on black", faceOnBlack},
            {370, "scream", scream370},
            {374, "laughing face", laughingFace},
            {370, "ghost end", ghostEnd},
            {382, "scream", scream382},
            {382, "ghost end", ghostEnd},
            {398, "drawn in", drawnIn},
            {398, "doll end", dollEnd},
            {416, "pumping", pumping416},
            {420, "pumping", pumping420},
        },
    };
    return segment;
}

}  // namespace lap1
