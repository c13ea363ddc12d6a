// Steps 192 to 267 of the second event scene: the friend is possessed, the
// legend of the abandoned road, the second scream, and the car runs away
// while the driver brakes in vain (the tap at 233 leads on to the final
// drive at 404); then the route of ending 9, after the friend's drink was
// refused: the awkward silence, the ghost's muttering and flicker, the
// blackout and the hand-over to the bad ending.
#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;

constexpr const char* kCarAdd = "Sound/effect/car_add.mp3";
constexpr const char* kSheetEnd = "bad2/bad2_1";

// A scene sequence of one wait and one label begun.
void chainAfter(EventScene2& s, float wait, int tag) {
    s.runAction(kit::seq({kit::delay(wait), kit::labelChain(&s, tag, engine::format("%d chain %d", s.sceneStep - 1, tag))}));
}

// The acceleration: seven speeds at 0, 0.2, 0.5, 0.9, 1.4, 1.9 and 2.4 s;
// the third switches the engine noise to the racing one, the last begins
// `labelTag`.
void speedRamp(EventScene2& s, const float (&speeds)[7], int labelTag) {
    kit::playSound(kCarAdd, Sound::Effect);
    const float waits[7] = {0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f};
    const int step = s.sceneStep - 1;
    EventScene2* scene = &s;
    std::vector<kit::Cue> cues;
    for (int i = 0; i < 7; ++i) {
        const std::string name = engine::format("%d speed %.1f", step, static_cast<double>(speeds[i]));
        kit::Action* change = nullptr;
        if (i == 2) {
            const float v = speeds[i];
            change = kit::call(name, [scene, v] {
                kit::playSound(kCarFast, Sound::MusicLoop);
                kit::setCarSpeed(scene, v);
            });
        } else {
            change = kit::carSpeed(scene, speeds[i], name, i == 6 ? labelTag : -1);
        }
        cues.push_back({waits[i], change});
    }
    kit::runProgram(&s, cues);
}

// The friend's downcast face slides in from the right out of black, over a
// window turning black.
void friendSlidesIn(EventScene2& s) {
    kit::revealPicture(&s, "man_b_10.png", Vec2(360, 280), 1.8f * s.dpiScale, 17,
                       kit::spawn({kit::moveTo(0.2f, Vec2(160, 280)), kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255)}),
                       true);
    kit::coverLayer(&s, 10, 0.2f);
}

// ---- Steps -------------------------------------------------------------------

void step192(EventScene2& s) { s.removeChildByTag(23, true); }
void carLoop(EventScene2&) { kit::playSound(kCar, Sound::MusicLoop); }

// The driver's misjudgement: the picture rises from black, the thinking
// music follows the text.
void step196(EventScene2& s) {
    kit::endMusic();
    preloadMusic("Sound/effect/think.wav");
    kit::loadChapterSheet(kSheet7);
    engine::Sprite* blame = scenePicture(s, "game_picture_7.png");
    blame->setOpacity(0);
    blame->setColor(engine::Color3B(0, 0, 0));
    blame->runAction(kit::seq({kit::fadeIn(0.3f), kit::delay(0.2f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.1f),
                               kit::labelChain(&s, 12, "196 chain 12"), kit::delay(0.6f),
                               kit::soundCue("Sound/effect/think.wav", Sound::MusicLoop, "196 think music")}));
    kit::coverLayer(&s, 10, 0.3f);
}

void step198(EventScene2& s) {
    kit::unloadChapterSheet(kSheet7);
    kit::loadChapterSheet(kSheet13);
    engine::Sprite* idea = scenePicture(s, "game_picture_13.png");
    idea->setColor(engine::Color3B(0, 0, 0));
    idea->setOpacity(0);
    idea->runAction(kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                              kit::labelChain(&s, 11, "198 chain 11")}));
}

// The eye flashes over the picture, then the line.
void eyeThenLine(EventScene2& s, int tag) {
    preloadEffect("Sound/effect/hirameki.mp3");
    EventScene2* scene = &s;
    const int step = s.sceneStep - 1;
    kit::runOnChild(&s, 17, kit::seq({kit::call(engine::format("%d eye", step), [scene] { eyeFlash(scene); }), kit::delay(0.8f),
                                      kit::labelChain(&s, tag, engine::format("%d chain %d", step, tag))}));
}
void step202(EventScene2& s) { eyeThenLine(s, 13); }
void step204(EventScene2&) { kit::playSound("Sound/bgm_think.mp3", Sound::MusicLoop); }
void step208(EventScene2&) { preloadEffect("Sound/effect/jibako.mp3"); }
void step210(EventScene2& s) { eyeThenLine(s, 12); }

// The second scream: the friend's crying face, the screen shaking for
// 5.45 s around where the scene stood.
void step212(EventScene2& s) {
    s.removeChildByTag(10, true);
    kit::playSound("Sound/voice/a_cry_1_low.mp3", Sound::MusicOnce);
    s.removeChildByTag(18, true);
    if (auto* face = s.getChildByTag<engine::Sprite>(17)) {
        face->setScale(1.8f * s.dpiScale);
        face->setSpriteFrame("man_b_1_3.png");
    }
    kit::shakeNow(&s, kit::screenShake(107));
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 255), 10);
}

void step216(EventScene2&) {
    preloadEffect("Sound/effect/horror_suprise.mp3");
    preloadEffect(kCarAdd);
}

void step218(EventScene2& s) { speedRamp(s, {1.1f, 1.3f, 1.6f, 1.9f, 2.3f, 2.6f, 3.0f}, 14); }
void step220(EventScene2&) { preloadEffect(kBrake); }

void step222(EventScene2& s) {
    preloadEffect("Sound/effect/horror_suprise2.mp3");
    s.runAction(kit::seq({kit::delay(1.4f), kit::labelChain(&s, 12, "222 chain 12"), kit::delay(kit::paced(1.0f)),
                          kit::call("222 sting", [] {
                              preloadEffect("Sound/voice/a_laugh_3.mp3");
                              kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
                          })}));
}

void step224(EventScene2& s) {
    kit::playSound("Sound/voice/a_laugh_3.mp3", Sound::Effect);
    chainAfter(s, 1.5f, 13);
}

// Her long laugh on the music channel, then the engine again.
void step226(EventScene2& s) {
    preloadEffect("Sound/effect/horror_suprise.mp3");
    engine::Sprite* face = kit::addPicture(&s, "man_b_4_2.png", Vec2(160, 280), 1.8f * s.dpiScale, 17);
    face->setVisible(true);
    EventScene2* scene = &s;
    auto* sting = kit::call("226 sting", [] {
        kit::endMusic();
        preloadMusic("Sound/voice/a_laugh_2_long.mp3");
        kit::playSound("Sound/effect/horror_suprise.mp3", Sound::Effect);
    });
    auto* engineBack = kit::call("226 engine", [scene] {
        kit::playSound(kCar, Sound::MusicLoop, true);
        startLabel(scene, 11);
    });
    face->runAction(kit::seq({kit::delay(0.2f), sting, kit::show(), kit::delay(1.0f),
                              kit::soundCue("Sound/voice/a_laugh_2_long.mp3", Sound::MusicOnce, "226 long laugh"),
                              kit::delay(5.0f), engineBack}));
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), 10);
}

// The brake pedal, pressed after 1.5 s, then her dismay.
void step228(EventScene2& s) {
    kit::detachChild(&s, 17);
    kit::detachChild(&s, 10);
    preloadEffect(kBrake);
    preloadEffect(kCarAdd);
    engine::Sprite* pedal = kit::addPicture(&s, "brake_0.png", Vec2(160, 280), 1.25f * s.dpiScale, 17);
    pedal->runAction(kit::seq({kit::delay(1.5f), kit::pictureSwap(pedal, "brake_1.png", "228 brake", kBrake),
                               kit::delay(1.0f), kit::labelChain(&s, 11, "228 chain 11")}));
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), 10);
}

void step230(EventScene2& s) { speedRamp(s, {3.1f, 3.3f, 3.6f, 3.9f, 4.3f, 4.6f, 5.0f}, 12); }

void step232(EventScene2& s) {
    kit::endMusic();
    s.showStepLabels(232);
    speedRamp(s, {5.1f, 5.3f, 5.6f, 5.9f, 6.3f, 6.6f, 7.0f}, 11);
}

// The route's head: a start here rebuilds the drink over the dark layer
// the first choice leaves.
void step234(EventScene2& s) {
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect("Sound/effect/take.mp3");
    if (s.getChildByTag(17)) return;
    kit::loadChapterSheet(kSheet21);
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), 10);
    kit::addPicture(&s, "game_picture2_1.png", Vec2(160, 274), s.dpiScale, 17);
}

void step236(EventScene2& s) {
    kit::playSound(kCar, Sound::MusicLoop);
    chainAfter(s, 3.0f, 5);
}

void step240(EventScene2& s) {
    friendSlidesIn(s);
    chainAfter(s, 1.5f, 12);
}

// The grumbling voice and two laughs keep pace with the text.
void step242(EventScene2& s) {
    preloadEffect("Sound/voice/jibako_laugh_2.mp3");
    preloadEffect("Sound/voice/jibako_laugh_1.mp3");
    kit::runProgram(&s, {{kit::paced(1.5f), kit::soundCue("Sound/voice/jibako_laugh_1.mp3", Sound::Effect, "242 laugh 1")},
                         {kit::paced(2.3f), kit::soundCue("Sound/voice/jibako_laugh_2.mp3", Sound::Effect, "242 laugh 2")},
                         {kit::paced(2.0f), kit::labelChain(&s, 14, "242 chain 14")}});
}

void step244(EventScene2& s) {
    friendSlidesIn(s);
    chainAfter(s, 1.5f, 11);
}

// The ghost shows faintly in bursts while she admires the sunset, unless
// fast-forwarding.
void step248(EventScene2& s) {
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(kit::paced(2.3f)), kit::call("248 ghost", [scene] {
                              if (scene->skipState != 0) return;
                              engine::Sprite* ghost = kit::addPicture(scene, "game_jibako_0.png", Vec2(160, 150),
                                                                      3.0f * scene->dpiScale, 17);
                              ghost->setOpacity(0);
                              ghost->setColor(engine::Color3B(80, 80, 80));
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
                          })}));
}

void step250(EventScene2& s) {
    kit::playSound("Sound/voice/jibako_laugh_2.mp3", Sound::Effect);
    chainAfter(s, 0.8f, 11);
}

// The friend's face replaces whatever still holds the picture's tag (the
// ghost of 248, if it outlived its page), so the darkening of 254 finds her.
void step252(EventScene2& s) {
    friendSlidesIn(s);
    chainAfter(s, 1.5f, 12);
}

void step254(EventScene2& s) {
    kit::playSound("Sound/voice/jibako_laugh_1.mp3", Sound::Effect);
    preloadEffect("Sound/voice/jibako_breath_0.mp3");
    kit::runOnChild(&s, 17, kit::seq({kit::tintTo(0.2f, 0, 0, 0), kit::removeSelf()}));
    chainAfter(s, 0.5f, 11);
}

// The woman's breathing, a breath a line.
void breath(EventScene2& s, const char* now, const char* next, int tag) {
    kit::playSound(now, Sound::Effect);
    if (next) preloadEffect(next);
    chainAfter(s, 0.6f, tag);
}
void step256(EventScene2& s) {
    kit::endMusic();
    breath(s, "Sound/voice/jibako_breath_0.mp3", "Sound/voice/jibako_breath_1.mp3", 12);
}
void step258(EventScene2& s) { breath(s, "Sound/voice/jibako_breath_1.mp3", "Sound/voice/jibako_breath_2.mp3", 13); }
void step260(EventScene2& s) { breath(s, "Sound/voice/jibako_breath_2.mp3", nullptr, 14); }

void step264(EventScene2& s) {
    preloadEffect("Sound/voice/jibako_unari_0.mp3");
    preloadEffect("Sound/voice/jibako_pain_0.mp3");
    kit::loadChapterSheet(kSheetEnd);
    kit::revealPicture(&s, "bad2_1_0.png", Vec2(160, 280), 1.25f * s.dpiScale, 17,
                       kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255)}), true);
    kit::runProgram(&s, {{1.5f, kit::soundCue("Sound/voice/jibako_unari_0.mp3", Sound::Effect, "264 groan")},
                         {2.5f, kit::labelChain(&s, 21, "264 chain 21")}});
}

void step266(EventScene2& s) {
    kit::playSound("Sound/voice/jibako_pain_0.mp3", Sound::Effect);
    preloadEffect("Sound/effect/zuburi.mp3");
    EventScene2* scene = &s;
    auto* cry = kit::call("266 crying", [scene] {
        kit::playSound("Sound/bgm_horror_badend.mp3", Sound::MusicOnce);
        startLabel(scene, 22);
    });
    kit::runProgram(&s, {{3.0f, cry},
                         {10.0f, kit::childAction(&s, 17, "266 slow zoom",
                                                  [scene] { return kit::scaleTo(20.0f, 2.0f * scene->dpiScale); })}});
}

// ---- Taps ----------------------------------------------------------------------------

void tap213(EventScene2&) { kit::unloadChapterSheet("game_picture/game_picture13"); }

// The friend's face slides away to the right; the road takes a cold tint.
void slideFaceAway(EventScene2& s, uint8_t red, uint8_t green) {
    kit::runOnChild(&s, 17,
                    kit::seq({kit::spawn({kit::moveTo(0.3f, engine::Vec2(360, 280)), kit::fadeOut(0.3f)}), kit::removeSelf()}));
    kit::runOnChild(&s, 10, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()}));
    if (auto* road = s.getChildByTag<ss::Player>(0)) road->setColor(red, green, 255);
}

void tap241(EventScene2& s) { slideFaceAway(s, 190, 190); }
void tap245(EventScene2& s) { slideFaceAway(s, 180, 180); }

// ---- Closures that end labels ----------------------------------------------------

// The ghost flashes twice; the text-end mark shows after it.
engine::CallFunc* ghost208(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("208 ghost", [scene] {
        kit::ghostFlash(scene, kGhost, scene->dpiScale, engine::Color3B(80, 80, 80), 18, scene->createFuncAppearTextsend());
    });
}

// The possessed friend, shown on black.
engine::CallFunc* possessed(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("216 possessed", [scene] {
        auto* black = kit::call("216 black", [scene] { kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 255), 10); });
        suddenFace(scene, "man_b_2.png", 0.0f, {black, kit::delay(1.0f), kit::labelChain(scene, 12, "216 chain 12")});
    });
}

// She stamps on the brake: the pedal is pressed, then the mark shows.
engine::CallFunc* brakePedal(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("220 brake pedal", [scene] {
        engine::Sprite* pedal = kit::addPicture(scene, "brake_0.png", Vec2(160, 280), 1.25f * scene->dpiScale, 17);
        pedal->runAction(kit::seq({kit::delay(0.5f), kit::pictureSwap(pedal, "brake_1.png", "220 brake", kBrake),
                                   kit::delay(0.5f), scene->createFuncAppearTextsend()}));
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 200), 10);
    });
}

// The drink refused: it drops out of sight, the window goes black and her
// sulking face shows.
engine::CallFunc* drinkRefused(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("234 refused", [scene] {
        kit::playSound("Sound/effect/take.mp3", Sound::Effect);
        preloadEffect("Sound/effect/horror_suprise.mp3");
        kit::runOnChild(scene, 17, kit::seq({kit::moveTo(0.2f, Vec2(160, -110)), kit::removeSelf()}));
        auto* sulk = kit::call("234 sulking face", [scene] {
            suddenFace(scene, "man_b_2.png", 0.0f,
                       {kit::delay(1.0f), kit::sheetUnload(scene, kSheet21, "234 drink gone", false, "", 12)});
        });
        kit::runOnChild(scene, 10, kit::seq({kit::fadeTo(0.2f, 0), kit::delay(0.4f), sulk, kit::fadeTo(0.2f, 255)}));
    });
}

engine::CallFunc* on266(EventScene2& s) { return kit::stepSetter(s.sceneStep, 266, "264 on"); }

// The route's end: three pictures, the stab and its red flash turning
// black (tag 25 stays for the ending's caption), the grudge, then the bad
// ending 5 s after the last line.
engine::CallFunc* closing266(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "266 closing", [scene] {
        kit::Flash stab;
        stab.colour = engine::Color3B(255, 0, 0);
        stab.hold = 0.5f;
        stab.tintTime = 0.1f;
        stab.effect = "Sound/effect/zuburi.mp3";
        stab.preload = "Sound/voice/jibako_urami.mp3";
        return std::vector<kit::Cue>{
            {0.0f, kit::childSwap(scene, 17, "bad2_1_1.png", "266 picture 1")},
            {0.3f, kit::childSwap(scene, 17, "bad2_1_2.png", "266 picture 2")},
            {0.3f, kit::childSwap(scene, 17, "bad2_1_3.png", "266 picture 3")},
            {0.3f, kit::flashCall(scene, stab, "266 stab")},
            {1.1f, kit::sheetUnload(scene, kSheetEnd, "266 grudge", true, "Sound/voice/jibako_urami.mp3")},
            {3.0f, kit::stepSetter(scene->sceneStep, EventScene2::kStepBadEnd, "266 bad end")},
        };
    });
}

constexpr Reveal kScream{0.048f, 0, 0, 0, 0, false};

}  // namespace

const Segment& runawaySegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {192, step192},
            {194, carLoop},
            {196, step196},
            {198, step198},
            {202, step202},
            {204, step204},
            {208, step208},
            {210, step210},
            {212, step212},
            {214, carLoop},
            {216, step216},
            {218, step218},
            {220, step220},
            {222, step222},
            {224, step224},
            {226, step226},
            {228, step228},
            {230, step230},
            {232, step232, true},
            {234, step234},
            {236, step236},
            {240, step240},
            {242, step242},
            {244, step244},
            {248, step248},
            {250, step250},
            {252, step252},
            {254, step254},
            {256, step256},
            {258, step258},
            {260, step260},
            {264, step264},
            {266, step266},
        },
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            silent({192, 20, 4, 0, 5, kScream}),
            {194, 11, 4, 0, 1},
            {196, 12, 4, 1, 4, kit::kCommonReveal, Begin::Closure},
            {198, 11, 4, 0, 3, kit::kCommonReveal, Begin::Closure},
            {200, 12, 4, 3, 1},
            {202, 13, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {204, 11, 4, 0, 5},
            {206, 11, 4, 0, 5},
            {208, 11, 4, 0, 4, Reveal{0.12f, 0, 0.5f, 0.5f, 0.4f, true}, Begin::Now, End::Closure, "ghost"},
            {210, 12, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 0, false}, Begin::Closure},
            silent({212, 20, 4, 0, 5, Reveal{0.053f, 0, 0, 0, 0, false}}),
            {214, 5, 4, 0, 5},
            {216, 11, 4, 0, 2, kLead, Begin::Now, End::Closure, "possessed"},
            {216, 12, 1, 2, 1, kFriend, Begin::Closure, End::Next},
            {216, 13, 4, 3, 1, kit::kCommonReveal, Begin::Closure},
            {218, 14, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {220, 11, 4, 0, 2, kQuick, Begin::Now, End::Closure, "brake pedal"},
            {222, 12, 4, 2, 1, Reveal{0.1f, 0, 0.5f, 1.3f, 0, true}, Begin::Closure},
            {224, 13, 1, 3, 1, kFriend, Begin::Closure, End::Next},
            {224, 14, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {226, 11, 1, 0, 3, kFriend, Begin::Closure, End::Next},
            {226, 12, 4, 3, 2, kQuick, Begin::Closure},
            {228, 11, 4, 0, 1, kQuick, Begin::Closure},
            {230, 12, 4, 1, 1, Reveal{0.1f, 0, 0.5f, 0.5f, 0.5f, true}, Begin::Closure, End::Next},
            {230, 13, 0, 2, 1, Reveal{kTextSpeed, 0, 0.5f, 0.5f, 0.5f, true}, Begin::Closure, End::Next},
            {230, 14, 1, 3, 1, kFriend, Begin::Closure, End::Next},
            {230, 15, 4, 4, 1, kQuick, Begin::Closure},
            {232, 11, 4, 0, 5, kQuick, Begin::Closure},
            {234, 11, 0, 0, 2, Reveal{kTextSpeed, 0, 0.5f, 0.5f, 0, true}, Begin::Now, End::Closure, "refused"},
            {234, 12, 1, 2, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, true}, Begin::Closure, End::Next},
            {234, 13, 4, 3, 2, Reveal{0.12f, 0, 0.5f, 1.0f, 0, true}, Begin::Closure},
            {236, 5, 4, 0, 5, kit::kCommonReveal, Begin::Closure},
            {238, 11, 4, 0, 1},
            {240, 12, 4, 1, 1, kit::kCommonReveal, Begin::Closure},
            // The grumble has no end of its own: it is the last row, so its
            // Next finds nothing to begin; the program of the step begins 14.
            {242, 14, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 0, false}, Begin::Closure},
            {242, 13, 4, 2, 2, kit::kCommonReveal, Begin::Now, End::Next},
            {244, 11, 4, 0, 2, kit::kCommonReveal, Begin::Closure},
            {246, 12, 4, 2, 3},
            {248, 11, 4, 0, 5, Reveal{0.12f, 0, 0.5f, 0.5f, 0, false}},
            {250, 11, 4, 0, 2, kQuick, Begin::Closure},
            {252, 12, 4, 2, 3, kQuick, Begin::Closure},
            {254, 11, 4, 0, 1, kit::kCommonReveal, Begin::Closure},
            {256, 12, 4, 1, 1, kQuick, Begin::Closure},
            {258, 13, 4, 2, 1, kQuick, Begin::Closure},
            {260, 14, 4, 3, 2, kQuick, Begin::Closure},
            {262, 20, 4, 0, 1, kQuick},
            {264, 21, 4, 1, 1, Reveal{0.1f, 0, 0.5f, 0.5f, 0.8f, true}, Begin::Closure, End::Closure, "on"},
            {266, 22, 4, 2, 3, Reveal{0.3f, 0, 0.85f, 0.85f, 0.5f, false}, Begin::Closure, End::Closure, "closing"},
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
        // Taps.
        {
        {193, {20}, 0.8f, 0, blackenPictureAndLayerSlow},
        {195, {}, 0.4f},
        {197, {11, 12}, 0.4f, 0, blackenPicture},
        {199, {}, 0.4f},
        {201, {}, 0.4f},
        {203, {11, 12, 13, 18}, 0.4f},
        {205, {11}, 0.4f},
        {207, {11}, 0.4f},
        {209, {}, 0.4f},
        {211, {11, 12}, 0.4f, 0, stopMusic},
        {213, {20, 17, 10}, 0.4f, 0, tap213},
        {215, {5}, 0.4f},
        {217, {17, 10}, 0.4f},
        {219, {11, 12, 13, 14}, 0.4f},
        {221, {}, 0.4f, 0, blackenPictureAndLayer},
        {223, {}, 0.4f},
        {225, {11, 12, 13, 14}, 0.0f},
        {227, {11, 12}, 0.0f},
        {229, {5, 17, 10}, 0.4f},
        {231, {11, 12, 13, 14, 15}, 0.4f},
        {233, {11}, 0.4f, 404},
        {235, {11, 12, 13}, 0.4f, 0, fadePictureAndLayer},
        {237, {5}, 0.4f},
        {239, {}, 0.0f},
        {241, {}, 0.4f, 0, tap241},
        {243, {11, 12, 13, 14}, 0.0f},
        {245, {}, 0.4f, 0, tap245},
        {247, {11, 12}, 1.0f},
        {249, {11}, 0.4f},
        {251, {}, 0.4f},
        {253, {11, 12}, 0.4f},
        {255, {}, 0.0f},
        {257, {}, 0.0f},
        {259, {}, 0.0f},
        {261, {11, 12, 13, 14}, 0.0f},
        {263, {}, 0.0f},
        },
        // Closures that end labels.
        {
            {208, "ghost", ghost208},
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
