// Steps 360 to 425 of the second event scene: the bad routes of endings 15,
// 16 and 17 and the start of the final drive.
//   15 (360-371): she will not stop; the voice, the friend's question, the
//                 ghost and the crash
//   16 (372-383): she will not stop after all, for her friend's sake; the
//                 same end with another face
//   17 (384-399): she looks back; the doll, and the stab
//   final drive (404-425): the brake that does not hold, the three forced
//                 choices (their prompts are the scene-wide choice rows)
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;

constexpr const char* kGhostLaugh1 = "Sound/voice/jibako_laugh_1.mp3";
constexpr const char* kGhostLaugh2 = "Sound/voice/jibako_laugh_2.mp3";
constexpr const char* kStop3 = "Sound/voice/jibako_stop_3.mp3";
constexpr const char* kBreaths[3] = {"Sound/voice/jibako_breath_0.mp3", "Sound/voice/jibako_breath_1.mp3",
                                     "Sound/voice/jibako_breath_2.mp3"};
constexpr const char* kDollSheet = "bad2/bad2_4";
constexpr const char* kThinkSheet = "game_picture/game_picture17";
const Vec2 kPictureAt(160, 280);

constexpr int kPicture = 17;
constexpr int kGhost = 18;
constexpr int kDark = 10;

engine::LayerColor* darkLayer(EventScene2& s, uint8_t alpha) {
    return kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, alpha), kDark);
}

// A picture of the friend (1.8 x dpi at the picture place).
engine::Sprite* face(EventScene2& s, const char* frame) {
    return kit::addPicture(&s, frame, kPictureAt, 1.8f * s.dpiScale, kPicture);
}

// The voice of the road three times, then label 11: the first voice after
// `lead`, the others 0.3 s apart, the label `tail` s after the last.
void threeVoices(EventScene2& s, const char* voice, float lead, float tail) {
    const int step = s.sceneStep - 1;
    kit::runProgram(&s, {{lead, kit::soundCue(voice, Sound::Effect, engine::format("%d voice 1", step))},
                         {0.3f, kit::soundCue(voice, Sound::Effect, engine::format("%d voice 2", step))},
                         {0.3f, kit::soundCue(voice, Sound::Effect, engine::format("%d voice 3", step))},
                         {tail, kit::labelChain(&s, 11, engine::format("%d chain 11", step))}});
}

// The woman's breathing at 0, 1.2 and 2.4 s; then `then` after `gap` and
// label `tag` after `tail` more.
void breathing(EventScene2& s, float gap, kit::Action* then, float tail, int tag) {
    const int step = s.sceneStep - 1;
    kit::runProgram(&s, {{0.0f, kit::soundCue(kBreaths[0], Sound::Effect, engine::format("%d breath 0", step))},
                         {1.2f, kit::soundCue(kBreaths[1], Sound::Effect, engine::format("%d breath 1", step))},
                         {1.2f, kit::soundCue(kBreaths[2], Sound::Effect, engine::format("%d breath 2", step))},
                         {gap, then},
                         {tail, kit::labelChain(&s, tag, engine::format("%d chain %d", step, tag))}});
}

void preloadBreaths() {
    for (const char* b : kBreaths) preloadEffect(b);
}

// The ghost's laugh `k` letter-times after the step, keeping pace with the
// text.
void laughPaced(EventScene2& s, float k, const char* laugh) {
    kit::runProgram(&s, {{kit::paced(k), kit::soundCue(laugh, Sound::Effect,
                                                       engine::format("%d ghost laugh", s.sceneStep - 1))}});
}

// The ghost's face (game_jibako_0.png at (160, 150), grey, transparent)
// flickers twice; `tail` follows the flicker.
engine::Sprite* ghostFace(EventScene2& s, float scale, std::initializer_list<kit::Action*> tail) {
    kit::playSound(kJibako, Sound::Effect);
    engine::Sprite* ghost = kit::addPicture(&s, "game_jibako_0.png", Vec2(160, 150), scale, kGhost);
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

engine::Sprite* pedal(EventScene2& s) { return kit::addPicture(&s, "brake_0.png", kPictureAt, 1.25f * s.dpiScale, kPicture); }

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

// ---- Route of ending 15 (and 16, which shares its end) ---------------------------------

void step360(EventScene2& s) {
    restartEngine(s);
    laughPaced(s, 6.0f, kGhostLaugh2);
}
void early360(EventScene2&) { preloadEffect(kGhostLaugh2); }

void step362(EventScene2&) {
    preloadEffect(kStop);
    preloadEffect(kSurprise);
}

// The friend's face on black: the screen goes black at 1 s with the sting.
engine::CallFunc* faceOnBlack(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("362 face on black", [scene] {
        suddenFace(scene, "man_b_2.png", 1.0f, {kit::delay(1.0f), kit::labelChain(scene, 12, "362 chain 12")});
        darkLayer(*scene, 0)->runAction(kit::seq({kit::delay(0.8f), kit::fadeTo(0.2f, 255)}));
    });
}

void step364(EventScene2& s) {
    restartEngine(s);
    threeVoices(s, kStop, 0.3f, 1.8f);
}

void early366(EventScene2&) { preloadBreaths(); }
void step366(EventScene2& s) { threeVoices(s, kStop, 0.0f, 1.8f); }

// The friend appears over black with her own music.
engine::CallFunc* appearance(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call(engine::format("%d appearance", s.sceneStep - 1), [scene] {
        kit::playSound(kAppear, Sound::MusicOnce);
        face(*scene, "man_b_3_3.png")->setColor(engine::Color3B(255, 255, 255));
        darkLayer(*scene, 255);
    });
}

// The last scene of the routes of endings 15 and 16: the breathing, the
// friend over black, her question.
void lastQuestion(EventScene2& s) {
    kit::endMusic();
    preloadMusic(kAppear);
    preloadEffect(kCrash);
    breathing(s, 0.3f, appearance(s), 2.0f, 20);
    preloadEffect("Sound/effect/suzune.mp3");
}
void step370(EventScene2& s) {
    lastQuestion(s);
    preloadEffect(kJibako);
}

// The end of the question: her face turns to a scream, tinting red over
// 40 s, the screen shakes for 1.75 s, and the last line and the ending's
// music follow 2.3 s after.
engine::CallFunc* scream(EventScene2& s, const char* frame) {
    EventScene2* scene = &s;
    const std::string name = engine::format("%d scream", s.sceneStep - 1);
    return kit::call(name, [scene, frame, name] {
        kit::playSound("Sound/voice/a_cry_2.mp3", Sound::MusicOnce);
        if (auto* pic = scene->getChildByTag<engine::Sprite>(kPicture)) {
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
            {1.0f, kit::childAction(scene, kPicture, name + " crash", [] { return kit::tintTo(0.2f, 255, 0, 0); }, kCrash)},
            {0.2f, kit::flashCall(scene, flash, name + " flash")},
            {1.1f, kit::soundCue(kUrami, Sound::Effect, name + " grudge")},
            {1.5f, kit::call(name + " over", [scene] {
                 kit::removeChildren(scene, {20, 21, kPicture, kGhost});
                 scene->sceneStep = EventScene2::kStepBadEnd;
             })},
        };
    });
}

// ---- Route of ending 16 ---------------------------------------------------------------

void early372(EventScene2&) { preloadEffect(kGhostLaugh1); }
void step372(EventScene2& s) {
    if (!s.getChildByTag(kPicture)) face(s, "man_b_2.png");
    if (!s.getChildByTag(kDark)) darkLayer(s, 255);
    restartEngine(s);
    laughPaced(s, 6.0f, kGhostLaugh1);
}

void early374(EventScene2&) {
    preloadEffect(kStop3);
    preloadEffect(kLaugh);
}

// She laughs, her face pulsing; her answer 1.3 s after the line.
engine::CallFunc* laughingFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("374 laughing face", [scene] {
        auto* pic = scene->getChildByTag<engine::Sprite>(kPicture);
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

void step376(EventScene2& s) {
    restartEngine(s);
    kit::runProgram(&s, {{0.3f, kit::soundCue(kStop3, Sound::Effect, "376 voice")},
                         {1.8f, kit::labelChain(&s, 11, "376 chain 11")}});
}

void early378(EventScene2&) { preloadBreaths(); }
void step378(EventScene2& s) {
    kit::runProgram(&s, {{0.0f, kit::soundCue(kStop3, Sound::Effect, "378 voice")},
                         {1.8f, kit::labelChain(&s, 11, "378 chain 11")}});
}

void step382(EventScene2& s) { lastQuestion(s); }

// ---- Route of ending 17 ------------------------------------------------------------

void step384(EventScene2& s) {
    if (!s.getChildByTag(kPicture)) face(s, "man_b_10.png");
    if (!s.getChildByTag(kDark)) darkLayer(s, 255);
    laughPaced(s, 2.0f, kGhostLaugh1);
}

// The mirror picture comes back in a yellow light.
void step386(EventScene2& s) {
    kit::runProgram(&s, {{0.0f, kit::childAction(&s, kPicture, "386 mirror",
                                                 [] {
                                                     return kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 0)});
                                                 })},
                         {0.6f, kit::labelChain(&s, 12, "386 chain 12")}});
}

void early388(EventScene2&) { kit::unloadChapterSheet(kSheetMirror); }

void early390(EventScene2&) { preloadBreaths(); }
void step390(EventScene2& s) { kit::runProgram(&s, {{0.3f, kit::labelChain(&s, 12, "390 chain 12")}}); }

// The doll: in the dark behind it the road slides away to the right.
engine::CallFunc* doll(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("392 doll", [scene] {
        kit::loadChapterSheet(kDollSheet);
        engine::Sprite* pic = kit::addPicture(scene, "bad2_4_0.png", kPictureAt, scene->dpiScale, kPicture);
        pic->setOpacity(0);
        engine::LayerColor* dark = darkLayer(*scene, 0);
        pic->runAction(kit::seq({kit::delay(0.2f), kit::fadeTo(0.3f, 255)}));
        dark->runAction(kit::seq({kit::moveChild(scene, 0, 0.25f, Vec2(320, 0), "392 road away"), kit::delay(0.1f),
                                  kit::fadeTo(0.3f, 255)}));
    });
}
void step392(EventScene2& s) { breathing(s, 0.1f, doll(s), 1.2f, 11); }

void step398(EventScene2& s) {
    kit::playSound("Sound/bgm_crisis.mp3", Sound::MusicOnce);
    preloadEffect("Sound/effect/zuburi.mp3");
    s.showStepLabels(398);
    kit::runOnChild(&s, kPicture, kit::scaleTo(40.0f, 3.0f * s.dpiScale));
}

engine::CallFunc* drawnIn(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("398 drawn in", [scene] {
        startLabel(scene, 21);
        scene->runAction(kit::seq({kit::call("398 bad end music", [] { kit::playSound(kBadEndMusic, Sound::MusicOnce); })}));
    });
}

// The stab: a red flash as the doll turns, the red going black, the doll
// and its sheet gone with the grudge, the bad ending 6.7 s in.
engine::CallFunc* dollEnd(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "398 doll end", [scene] {
        auto* stab = kit::call("398 stab", [scene] {
            kit::playSound("Sound/effect/zuburi.mp3", Sound::Effect);
            engine::LayerColor* red = kit::fullWindowLayer(scene, engine::Color4B(255, 0, 0, 0), 25);
            red->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::childSwap(scene, kPicture, "bad2_4_1.png", "398 doll turns"),
                                     kit::delay(0.5f), kit::fadeTo(0.1f, 0)}));
            preloadEffect(kUrami);
        });
        auto* black = kit::call("398 black", [scene] {
            if (auto* layer = dynamic_cast<engine::LayerColor*>(scene->getChildByTag(25))) {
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

// The tap at 385: the face goes black, and the mirror picture takes its
// place on the same sprite.
void tap385(EventScene2& s) {
    EventScene2* scene = &s;
    kit::runOnChild(&s, 17, kit::seq({kit::fadeToBlack(0.4f), kit::call("385 tap picture", [scene] {
                                          kit::loadChapterSheet(kSheetMirror);
                                          auto* picture = scene->getChildByTag<engine::Sprite>(17);
                                          if (!picture) return;
                                          picture->setSpriteFrame("game_picture_9.png");
                                          picture->setPosition(160, 278);
                                          picture->setScale(scene->dpiScale);
                                      })}));
}

// ---- The final drive -------------------------------------------------------------------

void step404(EventScene2& s) {
    preloadEffect(kBrake);
    preloadEffect(kLaugh);
    engine::Sprite* p = pedal(s);
    p->runAction(pumpSequence(s, p, "404", kPumping404));
    darkLayer(s, 200);
}

void step406(EventScene2& s) {
    kit::playSound(kLaugh, Sound::Effect);
    preloadEffect("Sound/voice/me_cry1.mp3");
    if (auto* p = dynamic_cast<engine::Sprite*>(kit::childOrLog(&s, kPicture, "406 pedal")))
        p->runAction(pumpSequence(s, p, "406", kPumping406));
}

void step408(EventScene2& s) {
    kit::endMusic();
    kit::playSound("Sound/voice/me_cry1.mp3", Sound::Effect);
    kit::runProgram(&s, {{1.7f, kit::labelChain(&s, 11, "408 chain 11")}});
}

// The pedal goes black and comes back as the picture of the lonely girl;
// the think music and the text follow.
void step410(EventScene2& s) {
    EventScene2* scene = &s;
    kit::loadChapterSheet(kThinkSheet);
    engine::CallFunc* think = kit::call("410 think", [scene] {
        kit::playSound("Sound/bgm_think.mp3", Sound::MusicLoop);
        startLabel(scene, 12);
    });
    kit::tintDip(&s, kPicture, "game_picture_17.png", s.dpiScale, 0.3f, 0.6f, think, "410 picture 17");
    kit::endMusic();
}

void early414(EventScene2&) { kit::unloadChapterSheet(kThinkSheet); }

// After a forced choice: the racing engine, the ghost flashing at 4.8 s, the
// breathing, at 9.4 s the ghost girl's face on the picture with her music,
// at 12.4 s the pressed pedal again. The texts of these steps are long
// enough that the mark cannot show (and a tap cannot take the picture
// away) before 12.5 s; the picture is looked up when each swap runs.
void brakeScene(EventScene2& s) {
    EventScene2* scene = &s;
    const int step = s.sceneStep - 1;
    const std::string name = engine::format("%d", step);
    kit::playSound(kCarFast, Sound::MusicLoop);
    preloadBreaths();
    if (step == 416) preloadEffect(kJibako);
    kit::SwapExtras girl;
    girl.scale = 1.8f * s.dpiScale;
    kit::SwapExtras pressed;
    pressed.scale = 1.25f * s.dpiScale;
    auto* girlFace = kit::call(name + " girl", [scene, girl, name] {
        kit::playSound(kAppear, Sound::MusicOnce);
        kit::childSwap(scene, kPicture, "man_b_16.png", name + " girl face", "", girl)->execute();
    });
    kit::runProgram(&s, {{4.8f, kit::call(name + " ghost flash",
                                          [scene] {
                                              ghostFace(*scene, 3.0f * scene->dpiScale, {kit::removeSelf()});
                                          })},
                         {2.2f, kit::soundCue(kBreaths[0], Sound::Effect, name + " breath 0")},
                         {1.2f, kit::soundCue(kBreaths[1], Sound::Effect, name + " breath 1")},
                         {1.2f, kit::soundCue(kBreaths[2], Sound::Effect, name + " breath 2")},
                         {0.0f, girlFace},
                         {3.0f, kit::childSwap(&s, kPicture, "brake_1.png", name + " pressed", "", pressed)}});
    darkLayer(s, 100);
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

void step424(EventScene2&) {
    kit::playSound(kCarFast, Sound::MusicLoop);
    preloadEffect(kGhostLaugh2);
}


}  // namespace

const Segment& finalDriveSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {360, step360, false, false, early360},
            {362, step362},
            {364, step364},
            {366, step366, false, false, early366},
            {370, step370},
            {372, step372, false, false, early372},
            {374, nullptr, false, false, early374},
            {376, step376},
            {378, step378, false, false, early378},
            {382, step382},
            {384, step384, false, false, early372},
            {386, step386},
            {388, restartEngine, false, false, early388},
            {390, step390, false, false, early390},
            {392, step392},
            {398, step398, true},
            {404, step404},
            {406, step406},
            {408, step408},
            {410, step410},
            {414, nullptr, false, false, early414},
            {416, brakeScene},
            {420, brakeScene},
            {424, step424},
        },
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {360, 5, LabelGirl2, 0, 5},
            {362, 11, LabelGirlSay, 0, 1, kSaysLast, kNow, kClosure, "face on black"},
            {362, 12, LabelBoySay, 1, 1, kFriendSlow, kBy, kNext},
            {362, 13, LabelGirl2, 2, 3, kit::kCommonReveal, kBy},
            {364, 11, LabelGirl2, 0, 5, kit::kCommonReveal, kBy},
            {366, 11, LabelGirl2, 0, 5, kit::kCommonReveal, kBy},
            {370, 20, LabelBoySay, 0, 2, kQuestion, kBy, kClosure, "scream"},
            {370, 21, LabelGirl2, 2, 3, kLastLine, kBy, kClosure, "ghost end"},
            {372, 11, LabelGirl2, 0, 5},
            {374, 11, LabelGirlSay, 0, 1, kSaysLast, kNow, kClosure, "laughing face"},
            {374, 12, LabelBoySay, 1, 1, kFriendSlow, kBy, kNext},
            {374, 13, LabelGirl2, 2, 3, kit::kCommonReveal, kBy},
            {376, 11, LabelGirl2, 0, 5, kit::kCommonReveal, kBy},
            {378, 11, LabelGirl2, 0, 5, kit::kCommonReveal, kBy},
            {382, 20, LabelBoySay, 0, 2, kQuestion, kBy, kClosure, "scream"},
            {382, 21, LabelGirl2, 2, 3, kLastLine, kBy, kClosure, "ghost end"},
            {384, 11, LabelGirl2, 0, 2},
            {386, 12, LabelGirl2, 2, 3, rv(0.12f, 0.5f, 0.5f, 0.1f), kBy},
            {388, 11, LabelGirl2, 0, 4},
            {390, 12, LabelGirl2, 4, 1, kCounting, kBy},
            {392, 11, LabelGirl2, 0, 3, kFixed, kBy},
            {394, 12, LabelGirl2, 3, 1, kFixed},
            {396, 13, LabelGirl2, 4, 1, kFixed},
            {398, 20, LabelGirl2, 0, 2, rv(0.3f, 1.0f, 1.0f, 0.8f, false), kNow, kClosure, "drawn in"},
            {398, 21, LabelGirl2, 2, 3, kLastLineQuick, kBy, kClosure, "doll end"},
            {404, 11, LabelGirl2, 0, 1, kQuick, kBy},
            {406, 12, LabelBoySay, 1, 3, kFriend, kNow, kNext},
            {406, 13, LabelGirl2, 4, 1, kQuick, kBy},
            {408, 11, LabelGirl2, 0, 1, kQuick, kBy},
            {410, 12, LabelGirl2, 1, 4, kFixed, kBy},
            {412, 11, LabelGirl2, 0, 5, kFixed},
            {416, 11, LabelGirl2, 0, 1, kFixed, kNow, kClosure, "pumping"},
            {416, 12, LabelGirl2, 1, 4, kFixed, kBy},
            {420, 11, LabelGirl2, 0, 1, kFixed, kNow, kClosure, "pumping"},
            {420, 12, LabelGirl2, 1, 4, kFixed, kBy},
            {424, 11, LabelGirl2, 0, 5},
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
        // Taps.
        {
        {361, {5}, 0.4f},
        {363, {11, 12, 13}, 0.4f, 0, blackenPictureAndLayer},
        {365, {11}, 0.4f},
        {367, {11}, 0.4f, 370},
        {373, {11}, 0.4f},
        {375, {11, 12, 13}, 0.4f, 0, blackenPictureAndLayer},
        {377, {11}, 0.4f},
        {379, {11}, 0.4f, 382},
        {385, {}, 0.6f, 0, tap385},
        {387, {11, 12}, 0.6f, 0, blackenPictureAndLayerSlow},
        {389, {}, 0.6f},
        {391, {11, 12}, 0.4f},
        {393, {}, 0.4f},
        {395, {}, 0.4f},
        {397, {11, 12, 13}, 0.4f},
        {405, {}, 0.0f},
        {407, {11, 12, 13}, 0.4f},
        {409, {}, 0.4f},
        {411, {11, 12}, 0.4f},
        {413, {11}, 0.4f},
        {417, {11, 12}, 0.4f},
        {421, {11, 12}, 0.4f},
        {425, {11}, 0.4f},
        },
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
