// Steps 2 to 247 of the third event scene: the main route. The drive to the
// abandoned road, the friend's drink and the father's tale at sunset, the
// halt and the fairy tale of the road, the hurried start, the voice that
// asks for a halt, the brakes that stop working, the father speaking
// through the friend and the car running away in three speed ramps; the
// ten choices of the route. The taps that end its waits are in the lap's
// tap table.
#include <array>
#include <initializer_list>

#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace {

using engine::Vec2;

constexpr const char* kCarAdd = "Sound/effect/car_add.mp3";
constexpr const char* kThink = "Sound/effect/think.wav";
constexpr const char* kSelect0 = "Sound/bgm_select_0.mp3";

constexpr const char* kTaleSheet = "game_picture_3/game_picture3_2";
constexpr const char* kSignSheet = "game_picture_3/game_picture3_5";
constexpr const char* kThinkSheet = "game_picture/game_picture7";

constexpr int kFace = 31;
constexpr int kBlack = 25;

// Music the step has preloaded already.
void playPreloaded(const char* file, bool loop) { engine::AudioEngine::getInstance()->playBackgroundMusic(file, loop); }
bool musicPlaying() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
// The engine noise, unless something already plays (a start here finds silence).
void carUnlessPlaying() {
    if (!musicPlaying()) kit::playSound(kCar, Sound::MusicLoop);
}
ss::Player* road(EventScene3& s) { return s.getChildByTag<ss::Player>(kRoad); }
// A still picture at the text box's picture place.
engine::Sprite* still(EventScene3& s, const char* frame) {
    return kit::addPicture(&s, frame, Vec2(160, 278), s.dpiScale, kPicture);
}

// An idea: the eye over the picture, the music held, a chime.
engine::CallFunc* eyeIdea(EventScene3& s, int step) {
    EventScene3* scene = &s;
    return kit::call(engine::format("%d eye", step), [scene] {
        kit::addPicture(scene, "game_picture_eye.png", Vec2(159, 323), scene->dpiScale, 18);
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        kit::playSound(kHirameki, Sound::Effect);
    });
}
void ideaStep(EventScene3& s, int step, int labelTag) {
    preloadEffect(kHirameki);
    kit::runOnChild(&s, kPicture,
                    kit::seq({eyeIdea(s, step), kit::delay(0.8f),
                              kit::labelChain(&s, labelTag, engine::format("%d chain %d", step, labelTag))}));
}

// A speed ramp of the runaway car: seven speeds 0.2 to 0.5 s apart; the
// third restarts the racing engine, the last begins `labelTag`.
void speedRamp(EventScene3& s, int step, const std::array<float, 7>& speeds, int labelTag) {
    kit::playSound(kCarAdd, Sound::Effect);
    EventScene3* scene = &s;
    const float gaps[7] = {0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f};
    std::vector<kit::Cue> cues;
    for (size_t i = 0; i < speeds.size(); ++i) {
        const float speed = speeds[i];
        const std::string name = engine::format("%d speed %.1f", step, speed);
        engine::CallFunc* set = nullptr;
        if (i == 2)
            set = kit::call(name, [scene, speed] {
                kit::playSound(kCarQuick, Sound::MusicLoop);
                kit::setCarSpeed(scene, speed);
            });
        else
            set = kit::carSpeed(&s, speed, name, i + 1 == speeds.size() ? labelTag : -1);
        cues.push_back({gaps[i], set});
    }
    kit::runProgram(&s, cues);
}

// A brake sprite that presses once (the pedal's frame with its sound).
engine::Sprite* brake(EventScene3& s) {
    return kit::addPicture(&s, "brake_0.png", Vec2(160, 280), 1.25f * s.dpiScale, kPicture);
}
engine::CallFunc* press(engine::Sprite* pedal, int step) {
    return kit::pictureSwap(pedal, "brake_1.png", engine::format("%d press", step), "Sound/effect/break1.mp3");
}

// ---- Steps 2 to 59 -----------------------------------------------------------------

void step2(EventScene3&) { kit::playSound(kCar, Sound::MusicLoop); }
void step4(EventScene3&) { preloadEffect("Sound/effect/notice2.mp3"); }
void step8(EventScene3& s) {
    kit::playSound("Sound/effect/notice2.mp3", Sound::Effect);
    if (auto* pic = s.getChildByTag<engine::Sprite>(kPicture)) pic->setSpriteFrame("bad_4_1.png");
    s.runAction(kit::seq({kit::delay(1.4f), kit::labelChain(&s, 20, "8 chain 20")}));
}

void step12(EventScene3& s) { dreamPicture(s, true); }
void step14(EventScene3&) {
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect(kLaugh);
}
void step18(EventScene3& s) {
    kit::endMusic();
    kit::loadChapterSheet(kBadSheet);
    kit::loadChapterSheet(kEnd1Sheet);
    // Hidden, and nothing shows it: its fade below plays unseen.
    kit::addPicture(&s, "end_0_0.png", Vec2(160, 280), 1.25f * s.dpiScale, 18)->setVisible(false);
    kit::coverLayer(&s, kDarkLayer, 0.3f);
    kit::revealPicture(&s, "bad_4_0.png", Vec2(160, 290), 2.0f * s.dpiScale, kPicture, kit::fadeTo(0.3f, 255));
    EventScene3* scene = &s;
    s.runAction(kit::seq({kit::delay(0.7f), kit::call("18 dream", [scene] {
                              beginLabel(scene, 20);
                              kit::runOnChild(scene, 18, kit::seq({kit::fadeIn(0.5f), kit::fadeOut(0.5f), kit::removeSelf()}));
                          })}));
}
void unloadEndSheet(EventScene3&) { kit::unloadChapterSheet(kEnd1Sheet); }
void step22(EventScene3& s) { dreamPicture(s, false); }
void step24(EventScene3&) {
    kit::playSound(kCar, Sound::MusicLoop);
    kit::unloadChapterSheet(kBadSheet);
    preloadEffect("Sound/effect/take.mp3");
    kit::loadChapterSheet(kDrinkSheet);
}
void step30(EventScene3& s) {
    preloadEffect("Sound/effect/take.mp3");
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect("Sound/voice/man_laugh_4.mp3");
    drinkPictureIfMissing(s);
}
// The father's face flashes over the sunset, in time with the text; the
// road plays its one-time stretch.
void step32(EventScene3& s) {
    kit::playSound(kCar, Sound::MusicLoop);
    EventScene3* scene = &s;
    auto* laugh = kit::call("32 road and laugh", [scene] {
        if (ss::Player* r = road(*scene)) r->play("ss_game_scene_4_3time/normal", 1, 0);
        kit::playSound("Sound/voice/man_laugh_4.mp3", Sound::Effect);
    });
    fatherFlicker(s, kPicture, {kit::delay(kit::paced(3.0f)), laugh}, {kit::delay(0.5f), kit::labelChain(&s, 5, "32 chain 5")});
}
// Once the one-time stretch has played, the road goes on with the next.
void switchRoad(EventScene3& s) {
    ss::Player* r = road(s);
    if (r && r->getPlayPackName() == "ss_game_scene_4_3time") r->play("ss_game_scene_5_3time/normal", 0, 0);
}
void step33(EventScene3& s) {
    ss::Player* r = road(s);
    if (r && r->getLoopCount() != 0) switchRoad(s);
}
// The father's tale: its picture fades in, the road stops and goes dark.
void step34(EventScene3& s) {
    kit::endMusic();
    kit::playSound("Sound/bgm_title.mp3", Sound::MusicLoop);
    switchRoad(s);
    kit::loadChapterSheet(kTaleSheet);
    engine::Sprite* tale = still(s, "game_picture3_2.png");
    tale->setOpacity(0);
    tale->runAction(kit::fadeIn(1.0f));
    EventScene3* scene = &s;
    s.runAction(kit::seq({kit::delay(1.6f), kit::call("34 road stops", [scene] {
                              if (engine::Node* r = scene->getChildByTag(kRoad)) {
                                  r->pause();
                                  r->setVisible(false);
                              }
                              beginLabel(scene, 5);
                          })}));
}
void step40(EventScene3& s) {
    preloadEffect("Sound/voice/jibako_cry_0.mp3");
    kit::runOnChild(&s, kPicture, kit::tintTo(kit::paced(18.0f), 0, 0, 0));
    s.runAction(kit::seq({kit::delay(kit::pacedOrNow(8.8f, s.skipState)), kit::call("40 cry", [] {
                              kit::playSound("Sound/voice/jibako_cry_0.mp3", Sound::Effect);
                              preloadEffect("Sound/effect/horror_suprise2.mp3");
                          })}));
}
engine::CallFunc* thrillAndLabel(EventScene3& s, int step) {
    EventScene3* scene = &s;
    return kit::call(engine::format("%d thrill", step), [scene] {
        kit::playSound("Sound/bgm_thrill_short.mp3", Sound::MusicLoop);
        beginLabel(scene, 11);
    });
}
void step42(EventScene3& s) {
    kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
    kit::coverLayer(&s, kDarkLayer, 0.2f);
    popFace(s);
    s.runAction(kit::seq({kit::delay(kit::paced(0.4f)), thrillAndLabel(s, 42)}));
}
// Off the highway: the screen goes black under the page text; the friend's
// line stands above the black.
void step44(EventScene3& s) {
    kit::endMusic();
    preloadMusic("Sound/effect/other_car.mp3");
    s.showStepLabels(44);
    if (engine::Node* friendLine = s.getChildByTag(5)) friendLine->setLocalZOrder(28);
    EventScene3* scene = &s;
    auto* page = kit::call("44 page", [scene] {
        kit::removeChildren(scene, {kPicture, kDarkLayer});
        beginLabel(scene, 27);
    });
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kBlack)
        ->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::delay(0.5f), page}));
}
void step46(EventScene3& s) {
    kit::playSound("Sound/effect/car_blinker.mp3", Sound::MusicOnce);
    s.runAction(kit::seq({kit::delay(5.1f), kit::stepSetter(s.sceneStep, 48, "46 on")}));
}
// The black lifts on the warning sign at the road's entrance.
void step48(EventScene3& s) {
    kit::runOnChild(&s, kBlack, kit::seq({kit::fadeTo(0.6f, 0), kit::removeSelf()}));
    kit::fadeOutChildren(&s, {27}, 0.6f);
    kit::loadChapterSheet(kSignSheet);
    still(s, "game_picture3_5.png");
    if (engine::Node* label = s.getChildByTag(5)) {
        label->setCascadeOpacityEnabled(true);
        label->setOpacity(255);
        label->runAction(kit::seq({kit::fadeTo(0.6f, 0), kit::delay(0.07f), kit::delay(1.0f),
                                   kit::stepSetter(s.sceneStep, 50, "48 on"), kit::removeSelf()}));
    }
}
void step50(EventScene3& s) {
    preloadEffect("Sound/effect/notice.mp3");
    if (engine::Node* r = s.getChildByTag(kRoad)) r->setVisible(false);
    if (!s.getChildByTag(kPicture)) {
        kit::loadChapterSheet(kSignSheet);
        still(s, "game_picture3_5.png");
    }
}
void step52(EventScene3& s) {
    if (ss::Player* r = road(s)) {
        r->play("ss_game_scen_1_3time/normal", 0, 0);
        r->setVisible(true);
    }
    EventScene3* scene = &s;
    s.runAction(kit::seq({kit::delay(0.0f), kit::call("52 into the road", [scene] {
                              kit::runOnChild(scene, kPicture, kit::fadeAndRemove(0.2f));
                              kit::removeChildren(scene, {5, 6, 7});
                              kit::playSound(kCar, Sound::MusicLoop, true);
                              scene->sceneStep = 54;
                          })}));
}
void step54(EventScene3&) { kit::unloadChapterSheet(kSignSheet); }
// Her anger under a dark layer; the friend's question follows 7.5 times
// the letter-time factor after it began, while the page text still reveals.
void step58(EventScene3& s) {
    kit::endMusic();
    preloadMusic("Sound/bgm_horror_3.mp3");
    EventScene3* scene = &s;
    auto* anger = kit::call("58 anger", [scene] {
        beginLabel(scene, 11);
        playPreloaded("Sound/bgm_horror_3.mp3", true);
    });
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kDarkLayer)
        ->runAction(kit::seq({kit::fadeTo(0.6f, 160), kit::delay(0.5f), anger, kit::delay(kit::paced(7.5f)),
                              kit::labelChain(&s, 5, "58 chain 5")}));
}

// ---- Steps 60 to 145 ---------------------------------------------------------------

void allowSkip(EventScene3& s) { s.SkipOK(); }
void step62(EventScene3&) { kit::playSound(kCar, Sound::MusicLoop); }
void step64(EventScene3&) { carUnlessPlaying(); }
void step68(EventScene3&) {
    preloadEffect("Sound/effect/horror_suprise.mp3");
    kit::playSound(kCar, Sound::MusicLoop);
}
void step70(EventScene3& s) {
    preloadEffect("Sound/effect/horror_uneasy_1.mp3");
    kit::playSound("Sound/effect/horror_suprise.mp3", Sound::Effect);
    engine::Sprite* f = face(s, "man_b_1.png");
    f->setOpacity(0);
    f->runAction(kit::seq({kit::fadeTo(0.2f, 255), kit::delay(1.0f), kit::labelChain(&s, 11, "70 chain 11")}));
    kit::coverLayer(&s, kDarkLayer, 0.2f);
}
// The halted car, her face over a black screen.
void haltedFace(EventScene3& s) {
    haltRoad(s);
    faceIfMissing(s, "man_b_2.png");
    opaqueLayerIfMissing(s);
}
void step78(EventScene3&) { preloadEffect("Sound/voice/man_laugh_4.mp3"); }
void step80(EventScene3&) { kit::playSound("Sound/bgm_end_1.mp3", Sound::MusicLoop); }
// The tale goes on under a dark layer, which comes in a little later at a
// first start here (firstTextDelay is read before the label resets it).
void step84(EventScene3& s) {
    haltRoad(s);
    EventScene3* scene = &s;
    auto* monologue = kit::call("84 monologue", [scene] {
        beginLabel(scene, 11);
        kit::playSound("Sound/bgm_horror_3.mp3", Sound::MusicLoop);
    });
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kDarkLayer)
        ->runAction(kit::seq({kit::delay((s.firstTextDelay + 2.0f) * RPGLabel::m_play_rate), kit::fadeTo(0.6f, 160),
                              kit::delay(0.5f), monologue}));
}
void step88(EventScene3& s) { haltRoad(s); }
void step98(EventScene3& s) {
    preloadEffect("Sound/voice/jibako_cry_0.mp3");
    s.runAction(kit::seq({kit::delay(kit::pacedOrNow(12.8f, s.skipState)), kit::call("98 cry", [] {
                              kit::playSound("Sound/voice/jibako_cry_0.mp3", Sound::Effect);
                              preloadEffect("Sound/effect/horror_suprise2.mp3");
                          })}));
}
void step100(EventScene3& s) {
    kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
    popFace(s);
    s.runAction(kit::seq({kit::delay(0.4f), thrillAndLabel(s, 100)}));
}
// The frozen road, her face over black; a start here also brings the
// thrill music that played before.
void step102(EventScene3& s) {
    haltRoad(s);
    if (!s.getChildByTag(kDarkLayer)) {
        kit::playSound("Sound/bgm_thrill_short.mp3", Sound::MusicLoop);
        opaqueLayer(s);
    }
    faceIfMissing(s, "man_b_6.png");
}
void step106(EventScene3& s) {
    haltRoad(s);
    opaqueLayerIfMissing(s);
    faceIfMissing(s, "man_b_6.png");
}
void step108(EventScene3&) {
    preloadEffect("Sound/effect/car_crash.mp3");
    preloadEffect("Sound/effect/car_crash_break.mp3");
    kit::playSound("Sound/bgm_end_1.mp3", Sound::MusicLoop);
}
// The tale's crash: a white flash, the shake, a red glow fading out. The
// flash layer stays behind, transparent, until the scene ends.
void step110(EventScene3& s) {
    kit::playSound("Sound/effect/car_crash_break.mp3", Sound::Effect);
    kit::fullWindowLayer(&s, engine::Color4B(255, 255, 255, 0), kBlack)
        ->runAction(kit::seq({kit::fadeTo(1.4f, 255),
                              kit::shakeCall(&s, kit::screenShake(14), "110 crash", "Sound/effect/car_crash.mp3"),
                              kit::tintTo(0.3f, 255, 0, 0), kit::fadeOut(0.4f), kit::labelChain(&s, 11, "110 chain 11")}));
}
void step112(EventScene3& s) {
    s.runAction(kit::seq({kit::delay(1.0f), kit::soundCue("Sound/bgm_horror_1.mp3", Sound::MusicLoop, "112 horror")}));
}
void step120(EventScene3&) { kit::playSound(kThink, Sound::MusicLoop); }
void step124(EventScene3&) { preloadEffect(kHirameki); }
void step126(EventScene3& s) {
    preloadEffect(kLaugh);
    preloadEffect("Sound/effect/car_engine.mp3");
    s.runAction(kit::seq({eyeIdea(s, 126), kit::delay(1.5f), kit::labelChain(&s, 13, "126 chain 13")}));
}
void step128(EventScene3& s) {
    kit::playSound(kLaugh, Sound::Effect);
    face(s, "man_b_1.png")->runAction(kit::seq({pulses(s), kit::delay(0.2f), kit::labelChain(&s, 11, "128 chain 11")}));
}
void step130(EventScene3&) { carUnlessPlaying(); }
void step134(EventScene3& s) { grinAfterTheLaugh(s, 134); }
void step138(EventScene3&) { kit::playSound(kCar, Sound::MusicLoop); }

// ---- Steps 146 to 246 --------------------------------------------------------------

void step148(EventScene3&) {
    carUnlessPlaying();
    preloadEffect("Sound/voice/man_whisper_1.mp3");
}
void step150(EventScene3& s) {
    kit::playSound("Sound/voice/man_whisper_1.mp3", Sound::Effect);
    s.runAction(kit::seq({kit::delay(2.3f), kit::labelChain(&s, 11, "150 chain 11")}));
}
void step152(EventScene3& s) {
    preloadEffect("Sound/voice/jibako_stop_0.mp3");
    preloadEffect("Sound/effect/horror_uneasy_1.mp3");
    engine::Sprite* f = face(s, "man_b_2.png");
    f->setVisible(false);
    f->runAction(kit::seq({kit::delay(0.3f),
                           kit::soundCue("Sound/effect/horror_uneasy_1.mp3", Sound::Effect, "152 uneasy", true),
                           kit::show()}));
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), kDarkLayer)
        ->runAction(kit::seq({kit::fadeTo(0.3f, 255), kit::delay(1.0f), kit::labelChain(&s, 12, "152 chain 12")}));
}
void step154(EventScene3& s) {
    kit::playSound("Sound/voice/jibako_stop_0.mp3", Sound::Effect);
    s.runAction(kit::seq({kit::delay(2.3f), kit::labelChain(&s, 11, "154 chain 11")}));
}
void step158(EventScene3& s) {
    kit::endMusic();
    preloadMusic(kThink);
    kit::loadChapterSheet(kThinkSheet);
    auto* music = kit::call("158 think music", [] { playPreloaded(kThink, true); });
    still(s, "game_picture_7.png")
        ->runAction(kit::seq({kit::delay(0.2f), kit::delay(1.1f), kit::labelChain(&s, 11, "158 chain 11"),
                              kit::delay(0.6f), music}));
    opaqueLayerIfMissing(s);
}
void step160(EventScene3& s) {
    preloadEffect("Sound/voice/man_whisper_1.mp3");
    kit::unloadChapterSheet(kThinkSheet);
    kit::loadChapterSheet(kIdeaSheet);
    kit::revealPicture(&s, "game_picture_13.png", Vec2(160, 278), s.dpiScale, kPicture,
                       kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                                 kit::labelChain(&s, 11, "160 chain 11")}),
                       true);
}
void step162(EventScene3& s) { ideaStep(s, 162, 12); }
// The way to the lap's own ending starts here.
void step166(EventScene3& s) {
    s.endingId = 29;
    opaqueLayerIfMissing(s);
    if (!s.getChildByTag(kPicture)) {
        kit::loadChapterSheet(kIdeaSheet);
        still(s, "game_picture_13.png");
    }
    EventScene3* scene = &s;
    s.runAction(kit::seq({kit::delay(0.6f), kit::call("166 think", [scene] {
                              kit::playSound(kThink, Sound::MusicLoop);
                              beginLabel(scene, 11);
                          })}));
}
void step170(EventScene3& s) { ideaStep(s, 170, 12); }
void step172(EventScene3&) { kit::playSound("Sound/bgm_think.mp3", Sound::MusicLoop); }
void step178(EventScene3& s) { ideaStep(s, 178, 12); }
void step180(EventScene3& s) {
    kit::playSound(kCar, Sound::MusicLoop);
    kit::playSound("Sound/voice/man_whisper_1_s.mp3", Sound::Effect);
    for (const char* f : {"Sound/voice/jibako_stop_0.mp3", "Sound/voice/jibako_stop_2.mp3", "Sound/voice/man_whisper_5.mp3",
                          kLaugh, "Sound/effect/horror_suprise.mp3"})
        preloadEffect(f);
    s.runAction(kit::seq({kit::delay(0.5f), kit::soundCue("Sound/voice/jibako_stop_0.mp3", Sound::Effect, "180 stop"),
                          kit::delay(1.7f), kit::labelChain(&s, 11, "180 chain 11")}));
}
void step182(EventScene3&) { preloadEffect("Sound/voice/jibako_laugh_1.mp3"); }
void step184(EventScene3&) { kit::playSound(kCar, Sound::MusicLoop); }
void step188(EventScene3&) { preloadEffect("Sound/effect/notice.mp3"); }
void step192(EventScene3&) {
    kit::playSound("Sound/bgm_angry.mp3", Sound::MusicLoop);
    preloadEffect("Sound/voice/man_laugh_4.mp3");
}
void step194(EventScene3& s) {
    fatherFlicker(s, 19,
                  {kit::delay(kit::pacedOrNow(6.5f, s.skipState)),
                   kit::soundCue("Sound/voice/man_laugh_4.mp3", Sound::Effect, "194 laugh")},
                  {});
}
void step218(EventScene3&) { preloadEffect("Sound/effect/horror_suprise2.mp3"); }
void step220(EventScene3& s) {
    kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
    popFace(s);
    s.runAction(kit::seq({kit::delay(0.4f), thrillAndLabel(s, 220)}));
}
void step228(EventScene3&) {
    kit::playSound("Sound/bgm_crisis.mp3", Sound::MusicOnce);
    preloadEffect(kCarAdd);
}
void step232(EventScene3& s) { speedRamp(s, 232, {1.1f, 1.3f, 1.6f, 1.9f, 2.3f, 2.6f, 3.0f}, 23); }
void step234(EventScene3&) { preloadEffect("Sound/effect/break1.mp3"); }
void step236(EventScene3& s) {
    preloadEffect("Sound/effect/horror_suprise2.mp3");
    const float d = kit::pacedOrNow(1.0f, s.skipState);
    auto* fright = kit::call("236 fright", [] {
        preloadEffect("Sound/voice/a_laugh_3.mp3");
        kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
    });
    s.runAction(kit::seq({kit::delay(1.4f), kit::labelChain(&s, 12, "236 chain 12"), kit::delay(d), fright}));
}
void step238(EventScene3& s) {
    kit::playSound("Sound/voice/a_laugh_3.mp3", Sound::Effect);
    s.runAction(kit::seq({kit::delay(1.5f), kit::labelChain(&s, 13, "238 chain 13")}));
}
void step240(EventScene3& s) {
    preloadEffect("Sound/effect/horror_suprise.mp3");
    engine::Sprite* f = face(s, "man_b_24.png");
    f->setVisible(false);
    EventScene3* scene = &s;
    auto* fright = kit::call("240 fright", [] {
        kit::endMusic();
        preloadMusic("Sound/voice/a_laugh_2_long.mp3");
        kit::playSound("Sound/effect/horror_suprise.mp3", Sound::Effect);
    });
    auto* laugh = kit::call("240 laugh", [] { playPreloaded("Sound/voice/a_laugh_2_long.mp3", false); });
    auto* engineBack = kit::call("240 engine", [scene] {
        kit::playSound(kCar, Sound::MusicLoop, true);
        beginLabel(scene, 11);
    });
    f->runAction(kit::seq({kit::delay(0.2f), fright, kit::show(), kit::delay(1.0f), laugh, kit::delay(5.0f), engineBack}));
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), kDarkLayer);
}
void step242(EventScene3& s) {
    kit::removeChildren(&s, {kPicture, kDarkLayer});
    preloadEffect("Sound/effect/break1.mp3");
    preloadEffect(kCarAdd);
    engine::Sprite* pedal = brake(s);
    pedal->runAction(kit::seq({kit::delay(1.5f), press(pedal, 242), kit::delay(1.0f), kit::labelChain(&s, 11, "242 chain 11")}));
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), kDarkLayer);
}
void step244(EventScene3& s) { speedRamp(s, 244, {3.1f, 3.3f, 3.6f, 3.9f, 4.3f, 4.6f, 5.0f}, 12); }
void step246(EventScene3& s) {
    kit::endMusic();
    speedRamp(s, 246, {5.1f, 5.3f, 5.6f, 5.9f, 6.3f, 6.6f, 7.0f}, 11);
}

// ---- Closures that end labels ----------------------------------------------------

// The friend laughs it off: her face pulses over a black screen, the next
// line begins, then face and screen fade in the letter-time factor (at
// once while fast-forward is on). The long laugh laughs twice more.
engine::CallFunc* laughingFace(EventScene3& s, int step, int nextLabel, bool longLaugh) {
    EventScene3* scene = &s;
    return kit::call(engine::format("%d laughing face", step), [scene, step, nextLabel, longLaugh] {
        const float dpi = scene->dpiScale;
        kit::coverLayer(scene, kDarkLayer, 0.2f);
        kit::playSound(kLaugh, Sound::Effect);
        engine::Sprite* f = kit::addPicture(scene, "man_b_1.png", Vec2(160, 280), 1.8f * dpi, kFace);
        const float t = scene->skipState == 1 ? 0.0f : RPGLabel::m_play_rate;
        std::vector<kit::Action*> steps;
        if (longLaugh) {
            for (int i = 0; i < 2; ++i) {
                steps.push_back(kit::scaleTo(0.05f, 2.5f * dpi));
                steps.push_back(kit::scaleTo(0.05f, 1.8f * dpi));
                steps.push_back(kit::soundCue(kLaugh, Sound::Effect, engine::format("%d laugh", step)));
            }
        }
        steps.push_back(kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3));
        steps.push_back(kit::delay(0.2f));
        steps.push_back(kit::labelChain(scene, nextLabel, engine::format("%d chain %d", step, nextLabel)));
        steps.push_back(kit::delay(t));
        steps.push_back(kit::fadeAndRemoveCall(scene, kDarkLayer, t, engine::format("%d cover goes", step)));
        steps.push_back(kit::fadeOut(t));
        steps.push_back(kit::removeSelf());
        f->runAction(kit::seq(steps));
    });
}
engine::CallFunc* laugh14(EventScene3& s) { return laughingFace(s, 14, 12, false); }
engine::CallFunc* laugh16(EventScene3& s) { return laughingFace(s, 16, 13, true); }

// The drink is held out: it slides up over a dark layer.
engine::CallFunc* drinkOffered(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("24 drink", [scene] {
        scene->runAction(kit::seq({kit::delay(0.8f), kit::labelChain(scene, 22, "24 chain 22")}));
        kit::playSound("Sound/effect/take.mp3", Sound::Effect);
        kit::coverLayer(scene, kDarkLayer, 0.2f, 200);
        engine::Sprite* cup = kit::addPicture(scene, "game_picture3_1.png", Vec2(160, -110), scene->dpiScale, kPicture);
        cup->runAction(kit::moveTo(0.1f, Vec2(160, 274)));
    });
}

// The drink is taken away; out of the dark her face looks at the driver.
engine::CallFunc* drinkRefused(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("30 drink away", [scene] {
        kit::playSound("Sound/effect/take.mp3", Sound::Effect);
        preloadEffect("Sound/effect/horror_suprise.mp3");
        kit::runOnChild(scene, kPicture, kit::seq({kit::moveTo(0.2f, Vec2(160, -110)), kit::removeSelf()}));
        auto* stare = kit::call("30 stare", [scene] {
            engine::Sprite* f = face(*scene, "man_b_2.png");
            f->setVisible(false);
            auto* gone = kit::call("30 drink sheet", [scene] {
                kit::unloadChapterSheet(kDrinkSheet);
                beginLabel(scene, 12);
            });
            f->runAction(kit::seq({kit::soundCue("Sound/effect/horror_suprise.mp3", Sound::Effect, "30 surprise", true),
                                   kit::show(), kit::delay(1.0f), gone}));
        });
        kit::runOnChild(scene, kDarkLayer,
                        kit::seq({kit::fadeTo(0.2f, 0), kit::delay(0.4f), stare, kit::fadeTo(0.2f, 255)}));
    });
}

engine::CallFunc* chainFriendLine(EventScene3& s) { return kit::labelChain(&s, 5, "44 chain 5"); }

// The red line of the sign ends: a chime, and her resolve follows.
engine::CallFunc* signRead(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::timedSequence(
        &s, "50 notice", [scene] { return std::vector<kit::Cue>{{1.8f, kit::labelChain(scene, 7, "50 chain 7")}}; },
        [] { kit::playSound("Sound/effect/notice.mp3", Sound::Effect); });
}

// The car brakes to a standstill (fixed times: 5.6 s in all), then the
// road's frames stop and the engine noise ends.
engine::CallFunc* brakeToHalt(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("68 brakes", [scene] {
        beginLabel(scene, 6);
        auto* halt = kit::call("68 halt", [scene] {
            haltRoad(*scene);
            kit::endMusic();
            beginLabel(scene, 7);
        });
        kit::runProgram(scene, {{0.0f, kit::carSpeed(scene, 0.9f, "68 speed 0.9")},
                                {2.0f, kit::carSpeed(scene, 0.6f, "68 speed 0.6")},
                                {1.6f, kit::carSpeed(scene, 0.3f, "68 speed 0.3")},
                                {1.6f, kit::carSpeed(scene, 0.1f, "68 speed 0.1")},
                                {0.4f, halt}});
    });
}

// Her face darkens and changes; 1 s later she answers.
engine::CallFunc* faceDarkens(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("70 face darkens", [scene] {
        if (auto* f = scene->getChildByTag<engine::Sprite>(kPicture))
            f->runAction(kit::seq({kit::tintTo(0.2f, 0, 0, 0), kit::pictureSwap(f, "man_b_2.png", "70 swap"),
                                   kit::tintTo(0.2f, 255, 255, 255),
                                   kit::soundCue("Sound/effect/horror_uneasy_1.mp3", Sound::Effect, "70 uneasy")}));
        scene->runAction(kit::seq({kit::delay(1.0f), kit::labelChain(scene, 14, "70 chain 14")}));
    });
}

// The father's face flickers twice while her slow line reveals.
engine::CallFunc* fatherFace(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("78 father", [scene] {
        beginLabel(scene, 14);
        fatherFlicker(*scene, 18, {kit::soundCue("Sound/voice/man_laugh_4.mp3", Sound::Effect, "78 laugh")}, {});
    });
}

// Her lover's photograph, out of the dark.
engine::CallFunc* whereAreWe(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("118 picture", [scene] {
        kit::loadChapterSheet(kIdeaSheet);
        kit::revealPicture(scene, "game_picture_13.png", Vec2(160, 278), scene->dpiScale, kPicture,
                           kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                                     kit::labelChain(scene, 12, "118 chain 12")}),
                           true);
    });
}

// She starts the car again in a hurry: the engine, the road moving again
// and speeding up to normal over 1.4 s.
engine::CallFunc* hurriedStart(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("128 start", [scene] {
        kit::playSound("Sound/effect/car_engine.mp3", Sound::Effect);
        kit::removeChildren(scene, {kPicture, kDarkLayer});
        beginLabel(scene, 12);
        auto* drive = kit::call("128 drive off", [scene] {
            kit::playSound(kCar, Sound::MusicLoop);
            if (ss::Player* r = road(*scene)) r->animeResume();
            kit::runProgram(scene, {{0.0f, kit::carSpeed(scene, 0.1f, "128 speed 0.1")},
                                    {0.2f, kit::carSpeed(scene, 0.3f, "128 speed 0.3")},
                                    {0.3f, kit::carSpeed(scene, 0.6f, "128 speed 0.6")},
                                    {0.4f, kit::carSpeed(scene, 0.9f, "128 speed 0.9")},
                                    {0.5f, kit::carSpeed(scene, 1.0f, "128 speed 1.0", 13)}});
        });
        scene->runAction(kit::seq({kit::delay(1.2f), drive}));
    });
}

engine::CallFunc* friendLaughs(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::timedSequence(
        &s, "132 laugh", [scene] { return std::vector<kit::Cue>{{0.4f, kit::labelChain(scene, 6, "132 chain 6")}}; },
        [] { kit::playSound(kLaugh, Sound::Effect); });
}

// She laughs again: her face pulses, then her line goes on.
engine::CallFunc* laughingAgain(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("154 laugh", [scene] {
        kit::playSound(kLaugh, Sound::Effect);
        auto* f = scene->getChildByTag<engine::Sprite>(kPicture);
        if (!f) return;
        f->setSpriteFrame("man_b_1.png");
        f->runAction(kit::seq({pulses(*scene), kit::delay(0.2f), kit::labelChain(scene, 13, "154 chain 13")}));
    });
}

// The driver is cut off: a grey face appears out of the black.
engine::CallFunc* cutOff(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("180 cut off", [scene] {
        engine::Sprite* f = face(*scene, "man_b_19.png");
        f->setVisible(false);
        f->setColor(engine::Color3B(150, 150, 150));
        f->runAction(kit::seq({kit::delay(0.2f),
                               kit::soundCue("Sound/effect/horror_suprise.mp3", Sound::Effect, "180 surprise", true),
                               kit::show(), kit::labelChain(scene, 13, "180 chain 13")}));
        kit::coverLayer(scene, kDarkLayer, 0.2f);
    });
}

// The friend trusts her; a voice laughs, later by the text speed.
engine::CallFunc* trusted(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("182 trust", [scene] {
        beginLabel(scene, 12);
        scene->runAction(kit::seq({kit::delay(kit::pacedOrNow(4.0f, scene->skipState)),
                                   kit::soundCue("Sound/voice/jibako_laugh_1.mp3", Sound::Effect, "182 laugh")}));
    });
}

// Braking: the road slows to 0.4 over 4.8 s and the next line follows.
engine::CallFunc* braking(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("184 braking", [scene] {
        kit::runProgram(scene, {{0.0f, kit::carSpeed(scene, 0.9f, "184 speed 0.9")},
                                {1.6f, kit::carSpeed(scene, 0.7f, "184 speed 0.7")},
                                {1.6f, kit::carSpeed(scene, 0.5f, "184 speed 0.5")},
                                {1.6f, kit::carSpeed(scene, 0.4f, "184 speed 0.4")},
                                {1.6f, kit::labelChain(scene, 6, "184 chain 6")}});
    });
}
engine::CallFunc* slowing(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::timedSequence(&s, "184 slowing",
                              [scene] { return std::vector<kit::Cue>{{1.6f, kit::labelChain(scene, 7, "184 chain 7")}}; });
}

engine::CallFunc* wontStop(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::timedSequence(
        &s, "188 notice", [scene] { return std::vector<kit::Cue>{{2.0f, kit::labelChain(scene, 12, "188 chain 12")}}; },
        [] { kit::playSound("Sound/effect/notice.mp3", Sound::Effect); });
}

// The accusation: the line turns red, the screen shakes 71 moves while the
// father's face darkens, the face goes, and 3.8 s after the line ended the
// car runs away.
engine::CallFunc* accusation(EventScene3& s) {
    EventScene3* scene = &s;
    // The line's own end call: the line lives while this runs.
    RPGLabel* line = s.getChildByTag<RPGLabel>(22);
    return kit::call("228 accusation", [scene, line] {
        if (line) line->setColor(engine::Color3B(255, 0, 0));
        kit::Shake shake = kit::screenShake(70);
        shake.backTime = 0.05f;
        auto* attack = kit::call("228 attack", [scene, shake] {
            kit::playSound("Sound/voice/man_attack.mp3", Sound::MusicOnce);
            kit::shakeNow(scene, shake);
            kit::runOnChild(scene, kPicture, kit::tintTo(5.0f, 10, 10, 10));
        });
        auto* faceGoes = kit::call("228 face goes", [scene] {
            kit::runOnChild(scene, kPicture, kit::fadeAndRemove(0.1f));
            kit::removeChild(scene, kDarkLayer);
        });
        scene->runAction(kit::seq({attack, kit::delay(3.5f), faceGoes, kit::delay(0.3f),
                                   kit::stepSetter(scene->sceneStep, 232, "228 runaway")}));
    });
}

// She stamps on the brake: the pedal over a dark layer, pressed once; the
// text-end mark follows.
engine::CallFunc* stampBrake(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("234 brake", [scene] {
        engine::Sprite* pedal = brake(*scene);
        pedal->runAction(kit::seq({kit::delay(0.5f), press(pedal, 234), kit::delay(0.5f),
                                   scene->createFuncAppearTextsend()}));
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 200), kDarkLayer);
    });
}

constexpr Reveal kSlowTale{0.15f, 0, 0.5f, 0.5f, 0, true};
constexpr Reveal kTale{0.12f, 0, 0.9f, 0.5f, 0, true};
constexpr Reveal kHears{0.2f, 0, 1.0f, 1.2f, 0.5f, false};
constexpr Reveal kOrders{0.3f, 0.8f, 1.0f, 1.2f, 0.5f, false};
constexpr Reveal kFast{0.1f, 0, 0.5f, 0.5f, 0, true};
constexpr Reveal kFastLead{0.1f, 0, 0.5f, 0.5f, 0.5f, true};
constexpr Reveal kHurry{0.09f, 0, 0.5f, 0.5f, 0, true};
const engine::Color3B kRed(255, 0, 0);

std::vector<LabelRow> labels() {
    const Begin now = Begin::Now, byClosure = Begin::Closure;
    const End mark = End::Mark, next = End::Next, closure = End::Closure, none = End::None;
    return {
        {2, 5, 4, 0, 3},
        {4, 20, 4, 0, 4},
        {6, 20, 4, 0, 3},
        {8, 20, 4, 0, 3, kStd, byClosure},
        {12, 11, 4, 0, 3, kSaysLast},
        {14, 11, 0, 0, 2, kStd, now, closure, "laugh"},
        {14, 12, 1, 3, 2, kStd, byClosure},
        {16, 11, 4, 0, 1, Reveal{kTextSpeed, 0, 0.5f, 0.5f, 0.5f, true}, now, next},
        {16, 12, 0, 1, 2, kStd, byClosure, closure, "laugh"},
        {16, 13, 1, 3, 2, kStd, byClosure},
        {18, 20, 4, 0, 2, kEndWait, byClosure, next},
        {18, 21, 4, 3, 2, kStd, byClosure},
        {22, 11, 4, 0, 3},
        {24, 20, 0, 0, 1, kSays, now, next},
        {24, 21, 1, 1, 3, kEndWait, byClosure, closure, "drink"},
        {24, 22, 4, 4, 1, kStd, byClosure},
        {26, 20, 4, 0, 1, kEndWait, now, next},
        {26, 21, 4, 1, 4, kStd, byClosure},
        {30, 11, 0, 0, 2, kSaysLast, now, closure, "drink away"},
        {30, 12, 1, 2, 1, kLeadOwn, byClosure, next},
        {30, 13, 4, 3, 2, kStd, byClosure},
        {32, 5, 4, 0, 3, kStd, byClosure},
        {34, 5, 4, 0, 3, kSlowTale, byClosure},
        {36, 5, 4, 0, 3, kSlowTale},
        {38, 5, 4, 0, 3, kSlowTale},
        {40, 5, 4, 0, 3, kSlowTale},
        {42, 11, 4, 0, 3, kStd, byClosure},
        {44, 5, 1, 0, 2, Reveal{0.12f, 0, 0.5f, 1.2f, 0, true}, byClosure},
        {44, 27, 4, -1, 6, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, true}, byClosure, closure, "friend line", kit::kTextX,
         400.0f},
        {50, 5, 4, 0, 1, kStd, now, next},
        {50, 6, 4, 1, 1, Reveal{0.15f, 0.5f, 0.5f, 0.5f, 0, true}, byClosure, closure, "sign", kit::kTextX, 0, true, kRed},
        {50, 7, 4, 2, 2, kStd, byClosure},
        {54, 5, 1, 0, 3, kEndWait, now, next},
        {54, 6, 0, 3, 1, Reveal{kTextSpeed, 0, 0.1f, 0.5f, 0.5f, true}, byClosure, next},
        {54, 7, 4, 4, 1, kStd, byClosure},
        // Her anger is long enough that the friend's question below begins
        // while it still reveals, at any text speed.
        {58, 11, 4, -1, 11, Reveal{0.1f, 0, 0.5f, 0.5f, 0, true}, byClosure, mark, nullptr, kit::kTextX, 400.0f},
        {58, 5, 1, 0, 3, kEndWait, byClosure, none},
        {62, 5, 4, 0, 3},
        {64, 5, 4, 0, 4},
        {68, 5, 4, 0, 3, kEndWait, now, closure, "brakes"},
        {68, 6, 4, 3, 1, kEndWait, byClosure, none},
        {68, 7, 4, 4, 1, kStd, byClosure},
        {70, 11, 1, 0, 1, kEndWait, byClosure, next},
        {70, 12, 4, 1, 1, kEndWait, byClosure, next},
        {70, 13, 0, 2, 1, kSays, byClosure, closure, "face darkens"},
        {70, 14, 1, 3, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, true}, byClosure, next},
        {70, 15, 4, 4, 1, kStd, byClosure},
        {72, 11, 4, 0, 3},
        {76, 11, 4, 0, 3},
        {78, 11, 0, 0, 1, kSays, now, next},
        {78, 12, 1, 1, 1, kHears, byClosure, next},
        {78, 13, 0, 2, 1, kSays, byClosure, closure, "father"},
        {78, 14, 1, 3, 1, kOrders, byClosure, next},
        {78, 15, 4, 4, 1, kStd, byClosure},
        {80, 11, 1, 0, 3, kTale},
        {82, 11, 1, 0, 3, kTale},
        {84, 11, 4, -1, 16, Reveal{0.1f, 0, 0.5f, 0.5f, 0, true}, byClosure, mark, nullptr, kit::kTextX, 400.0f},
        {84, 5, 1, 0, 3, kTale, now, none},
        {88, 5, 4, 0, 2, kTale},
        {90, 11, 1, 0, 3, kTale},
        {92, 11, 1, 0, 3, kTale},
        {94, 11, 1, 0, 3, kTale},
        {96, 11, 1, 0, 3, kTale},
        {98, 11, 1, 0, 3, kTale},
        {100, 11, 4, 0, 3, kStd, byClosure},
        {102, 11, 4, 0, 2},
        {106, 11, 4, 0, 3},
        {108, 11, 1, 0, 3, kTale},
        {110, 11, 1, 0, 3, kTale, byClosure},
        {112, 11, 1, 0, 3},
        {114, 11, 1, 0, 3},
        {116, 11, 1, 0, 2},
        {118, 11, 1, 0, 1, kStd, now, closure, "where"},
        {118, 12, 4, 1, 1, kStd, byClosure},
        {120, 13, 4, 2, 2},
        {122, 11, 4, 0, 3},
        {124, 11, 4, 0, 3, kStd, now, next},
        {124, 12, 1, 3, 1, kPlainOwn, byClosure},
        {126, 13, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.4f, false}, byClosure},
        {128, 11, 1, 0, 3, kPlainOwn, byClosure, closure, "start"},
        {128, 12, 4, 3, 1, kHurry, byClosure, none},
        {128, 13, 4, 4, 1, kHurry, byClosure},
        {130, 5, 4, 0, 2, kHurry},
        {132, 5, 0, 0, 1, kFastLead, now, closure, "laugh"},
        {132, 6, 1, 1, 1, kEndWait, byClosure, next},
        {132, 7, 0, 2, 1, kFast, byClosure},
        {134, 11, 1, 0, 3, kEndWait, byClosure, next},
        {134, 12, 4, 4, 1, kStd, byClosure},
        {136, 11, 1, 0, 3, kEndWait, now, next},
        {136, 12, 4, 4, 1, kStd, byClosure},
        {138, 5, 4, 0, 2},
        {140, 5, 4, 0, 2},
        {142, 5, 4, 0, 2},
        {144, 5, 4, 0, 2},
        {148, 5, 4, 0, 5},
        {150, 11, 4, 0, 1, kStd, byClosure},
        {152, 12, 1, 1, 1, kHears, byClosure, next},
        {152, 13, 0, 2, 1, kSays, byClosure, next},
        {152, 14, 1, 3, 1, kOrders, byClosure, next},
        {152, 15, 4, 4, 1, kStd, byClosure},
        {154, 11, 1, 0, 1, Reveal{0.12f, 0, 1.0f, 1.2f, 0.5f, false}, byClosure, next},
        {154, 12, 0, 1, 1, Reveal{kTextSpeed, 0, 0.5f, 1.2f, 0.5f, true}, byClosure, closure, "laugh"},
        {154, 13, 1, 2, 1, kLeadOwn, byClosure, next},
        {154, 14, 4, 3, 1, kStd, byClosure},
        {158, 11, 4, 0, 5, kStd, byClosure},
        {160, 11, 4, 0, 3},
        {162, 12, 4, 3, 2, kStd, byClosure},
        {166, 11, 4, 0, 5, kStd, byClosure},
        {168, 11, 4, 0, 4},
        {170, 12, 4, 4, 1, kStd, byClosure},
        {172, 11, 4, 0, 5},
        {174, 11, 4, 0, 5},
        {176, 11, 4, 0, 2},
        {178, 12, 4, 2, 3, kStd, byClosure},
        {180, 11, 4, 0, 2, kStd, byClosure, next},
        {180, 12, 0, 2, 1, kSaysLast, byClosure, closure, "cut off"},
        {180, 13, 1, 3, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, false}, byClosure, next},
        {180, 14, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 1.0f, 0, true}, byClosure},
        {182, 11, 1, 0, 2, kEndWait, now, closure, "trust"},
        {182, 12, 4, 3, 1, kStd, byClosure},
        {184, 5, 4, 0, 1, kEndWait, now, closure, "braking"},
        {184, 6, 4, 1, 1, kStd, byClosure, closure, "slowing"},
        {184, 7, 4, 2, 1, kEndWait, byClosure, next},
        {184, 8, 4, 3, 1, kStd, byClosure},
        {188, 11, 1, 0, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, false}, now, closure, "notice"},
        {188, 12, 4, 1, 1, kEndWait, byClosure, next},
        {188, 13, 1, 2, 3, kStd, byClosure},
        {190, 11, 4, 0, 1},
        {192, 12, 2, 1, 4},
        {194, 11, 2, 0, 5},
        {196, 11, 2, 0, 5},
        {198, 11, 4, 0, 5},
        {200, 11, 2, 0, 5},
        {202, 11, 2, 0, 5},
        {204, 11, 4, 0, 5},
        {206, 11, 4, 0, 5},
        {208, 11, 2, 0, 5},
        {210, 11, 2, 0, 5},
        {212, 11, 2, 0, 5},
        {214, 11, 2, 0, 5},
        {216, 11, 2, 0, 5},
        {218, 11, 2, 0, 5},
        {220, 11, 4, 0, 5, kStd, byClosure},
        {222, 11, 4, 0, 5},
        {224, 20, 4, 0, 1, kPlainOwn},
        {226, 21, 2, 1, 2, kPlainOwn},
        {228, 22, 2, 3, 1, Reveal{0.14f, 0, 2.4f, 2.4f, 2.0f, false}, now, closure, "accusation"},
        {232, 23, 4, 4, 1, kStd, byClosure},
        {234, 11, 4, 0, 2, kFast, now, closure, "brake"},
        {236, 12, 4, 2, 1, Reveal{0.1f, 0, 0.5f, 1.3f, 0, true}, byClosure},
        {238, 13, 1, 3, 1, kEndWait, byClosure, next},
        {238, 14, 4, 4, 1},
        {240, 11, 1, 0, 2, kLeadOwn, byClosure, next},
        {240, 12, 4, 3, 1},
        {242, 11, 4, 0, 1, kFast, byClosure},
        {244, 12, 4, 1, 1, kFastLead, byClosure, next},
        {244, 13, 0, 2, 1, kFastLead, byClosure, next},
        {244, 14, 1, 3, 1, kLeadOwn, byClosure, next},
        {244, 15, 4, 4, 1},
        {246, 11, 4, 0, 5, kFast, byClosure},
    };
}

std::vector<kit::TextRow> texts() {
    return {
        {2, 5, "廃道までは、まだずいぶん遠い。\nもう何時間も、運転し続けている気がする。\n体が重くて、頭がぼんやりする。"},
        {4, 20, "最近、よく眠れない。\n眠るたびに、同じ夢を見る。\n小さな女の子が、泣きながら\n助けを求めてくる夢だ。"},
        {6, 20, "あの子は、いったい誰なのだろう。\nあの夢を見るようになってから、\n疲れがまったく取れない。"},
        {8, 20, "こんな状態で、あの廃道に\n行っても大丈夫なのだろうか。\nどうしよう？"},
        {12, 11, "今日は、行くのをやめよう。\nＡ子には悪いけれど、\nきっとわかってくれるはずだ。"},
        {14, 11, "「Ａ子、ごめん。具合が悪くて、\n　今日は行けそうにないの」"},
        {14, 12, "「何言ってるの、ここまで来たんだよ？\n　大丈夫、大丈夫」"},
        {16, 11, "私は、もう一度だけ頼んでみた。"},
        {16, 12, "「本当にごめん。この埋め合わせは\n　必ずするから」"},
        {16, 13, "「だーめ。あそこに行くのは\n　もう決まってるの」"},
        {18, 20, "Ａ子が楽しみにしているのは知っている。\nでも、どうしても嫌な予感がする。"},
        {18, 21, "行ったら、きっと後悔する。\nどうしよう？"},
        {22, 11, "やはり、行くことにしよう。\nＡ子は言い出したら聞かないし、\n最初に行くと言ったのは私だ。"},
        {24, 20, "「わかった、行こう」"},
        {24, 21, "「ごめんね、無理言って。\n　そうだ、これ飲んでみて。\n　元気が出るから」"},
        {24, 22, "Ａ子が、飲み物を差し出してきた。"},
        {26, 20, "突然のことに、少し驚いた。"},
        {26, 21, "そんなに気をつかうなら、\n今日はやめてくれてもいいのに。\nでも、せっかくの好意だ。\nどうしよう？"},
        {30, 11, "「ありがとう。でも、今は\n　喉が渇いてないの」"},
        {30, 12, "「……そう」"},
        {30, 13, "Ａ子は、あからさまに傷ついた顔をした。\nでも、得体の知れない物は飲みたくない。"},
        {32, 5, "夕日が、山の向こうに沈んでいく。\nまるで、命が燃え尽きていくようだ。\nふと、ある話を思い出した。"},
        {34, 5, "人は、自然を恐れなくなった。\nけれど、自然の中では\n人は今も、弱い生き物のままだ。"},
        {36, 5, "ある父親が、体の弱い娘を連れて\n山へ出かけた。\nそれが、悲劇の始まりだった。"},
        {38, 5, "娘は、嬉しそうに野原を駆け回った。\n父親は、ほんの一瞬だけ\n娘から目を離してしまった。"},
        {40, 5, "気がつくと、娘の姿はなかった。\n父親は夕日の中、\n娘の名前を呼び続けた。"},
        {42, 11, "こんな話、私は知らないはずだ。\nなのに、どうして知っているのだろう。\n高速の出口が、近づいてきた。"},
        {44, 5, "「次を右ね。\n　そこが入り口だから」"},
        {44, 27, "高速を降りて、\nＡ子の言うとおりに車を走らせる。\n\nなんだか、自分が\n自分でないような気がする。\n体が、勝手に動いているみたいだ。"},
        {50, 5, "入り口に、看板が立っていた。"},
        {50, 6, "（この先危険につき　関係者以外立入禁止）"},
        {50, 7, "でも、今さら引き返せない。\n私は、アクセルを踏み込んだ。"},
        {54, 5, "「気分はどう？\n　さっきの飲み物、飲んでおけば\n　よかったのに」"},
        {54, 6, "「ありがとう、大丈夫」"},
        {54, 7, "Ａ子の言葉が、妙に引っかかる。"},
        {58, 11,
         "なんなのだろう。\nさっきは、私の頼みを\nまったく聞いてくれなかったくせに、\n今になって、私の体のことばかり\n"
         "気にしている。\n\n心配してくれるのは、ありがたい。\nでも、それなら最初から\n今日はやめにしてくれれば\nよかったのだ。\n"
         "なんだか、だんだん腹が立ってきた。"},
        {58, 5, "「ねえ、もし声が聞こえて、\n　止まれって言われたら、\n　あなたは止まる？」"},
        {62, 5, "言いたいことを、ぐっと飲み込んだ。\nただでさえ、気分が悪いのだ。\nこれ以上、嫌な思いはしたくない。"},
        {64, 5, "こんな状態で運転するのはよくない。\n少し止まって、休んだほうがいい。\nでも、ここは噂の廃道だ。\n本当に止まってもいいのだろうか？"},
        {68, 5, "やはり、止まって休むことにしよう。\n無理をして事故を起こしたら、\nそれこそ取り返しがつかない。"},
        {68, 6, "ゆっくりと、スピードを落としていく。"},
        {68, 7, "そして、車は止まった。"},
        {70, 11, "「どうして止まったの？」"},
        {70, 12, "Ａ子が、不思議そうに聞いてきた。"},
        {70, 13, "「少し、休みたくて」"},
        {70, 14, "「……そう」"},
        {70, 15, "Ａ子は、あからさまにがっかりしている。"},
        {72, 11, "Ａ子は、まだ納得していないようだ。\n目を閉じて眠ったふりをすれば、\nあきらめてくれるだろうか？"},
        {76, 11, "目は、閉じないでおこう。\nＡ子はオカルトに詳しいし、\nそれに、何かがおかしい気がする。"},
        {78, 11, "「止まったら、いけなかった？」"},
        {78, 12, "「……だから……なのに……ね」"},
        {78, 13, "「え？　よく聞こえない」"},
        {78, 14, "「知らないの？」"},
        {78, 15, "Ａ子は、何の話をしているのだろう。"},
        {80, 11, "「むかしむかし、あるところに、\n      お父さんとお母さんと、\n      体の弱い女の子がいました」"},
        {82, 11, "「女の子は、いつも願っていました。\n      元気になって、お外を\n      思いきり走り回りたいと」"},
        {84, 11,
         "また、わけのわからない話が始まった。\nこんな時に、どうして童話なんか\n聞かされなければならないのだろう。\n\n"
         "疲れているから休みたいだけなのに、\nＡ子は、さっきから\nおかしなことばかり言っている。\n\n"
         "正直、少し黙っていてほしい。\nはっきり言ってしまおうか。\n\nでも、言ったら言ったで、\n"
         "また機嫌を損ねるに決まっている。\n\nいったい、どうすれば\nいいのだろう？"},
        {84, 5, "「ある晩、女の子は夢を見ました。\n      広い野原を、元気に\n      駆け回る夢でした」"},
        {88, 5, "何も言わずに、黙って聞いていよう。\nどうせ、ただの作り話だ。"},
        {90, 11, "「ある日、お父さんが言いました。\n      今度のお休みに、山へ\n      遊びに行こうか、と」"},
        {92, 11, "「お父さんの車に乗って、\n      家族みんなで、\n      山へ出かけました」"},
        {94, 11, "「山の空気は澄んでいて、\n      とても気持ちがよくて、\n      女の子は大喜びでした」"},
        {96, 11, "「まるで、背中に羽が\n      生えたみたいに、\n      女の子は駆け回りました」"},
        {98, 11, "「けれど、気がつくと、\n      女の子はいなくなっていました。\n      お父さんは、名前を呼び続けました」"},
        {100, 11, "この話を、私は知っている。\n夕暮れに、ふと頭に浮かんだ話だ。\nどうして、Ａ子が知っているの？"},
        {102, 11, "怖くて、体が震えてくる。\nＡ子に、全部話してしまおうか？"},
        {106, 11, "相談するのは、やめておこう。\n今日のＡ子は、どこか変だ。\nこのまま、最後まで話を聞こう。"},
        {108, 11, "「迷子になった女の子は、\n      やっと道に出ました。\n      そこに、お父さんの車が見えました」"},
        {110, 11, "「それは、不幸な事故でした。\n      お父さんとお母さんは\n      互いを責め合い、やがて二人とも……」"},
        {112, 11, "「それからね、この山には噂があるの。\n　車を止めろと呼びかける男がいる。\n　でも、決して止まってはいけないって」"},
        {114, 11, "「噂を聞いた物好きが、\n　何人もこの山に来たけれど、\n　みんな、いなくなってしまった」"},
        {116, 11, "「それで、その道は封鎖されて、\n　新しい道が作られたんだって」"},
        {118, 11, "「さて、ここはどこでしょう？」"},
        {118, 12, "意味ありげな問いかけだった。"},
        {120, 13, "突然の童話は、もしかすると\n私に関係のある話なのかもしれない。"},
        {122, 11, "童話は、廃道の噂とよく似ている。\nもしかして、二つは\nひとつの話なのではないか？"},
        {124, 11, "もし、童話と噂が\n同じ話なのだとしたら、\nこの道は……"},
        {124, 12, "「ねえ、ここはどこでしょう？」"},
        {126, 13, "大勢が消えたから、封鎖された道？"},
        {128, 11, "「あはは、大正解！　おめでとう！\n　でもね、ここで車を止めるのは\n　すごく危な」"},
        {128, 12, "冗談じゃない！"},
        {128, 13, "私は慌てて、車を発進させた。"},
        {130, 5, "この道がそんなに危ないなんて、\n誰も教えてくれなかった。"},
        {132, 5, "「最初から知ってたの？」"},
        {132, 6, "「もちろん」"},
        {132, 7, "「どうして教えてくれなかったの？」"},
        {134, 11, "「だって、教えたら\n　ここまで連れてきて\n　くれなかったでしょ？」"},
        {134, 12, "……。"},
        {136, 11, "「ごめんね、驚かせて。\n　車が止まったから、\n　つい話したくなっちゃったの」"},
        {136, 12, "冗談、だよね？"},
        {138, 5, "なんて身勝手なんだろう。\nいつものＡ子らしくない。"},
        {140, 5, "本当に、女友達と二人きりで\nこんな所に来るだろうか？"},
        {142, 5, "もしかすると、ただの\nホラー好きのいたずらなのかも。"},
        {144, 5, "きっと、冗談だ……\nそれとも、冗談じゃないのか？"},
        {148, 5, "冗談であってほしかった。\nでも、Ａ子の目は本気だった。\nこれは、冗談なんかじゃない。\nそう思った、\n次の瞬間……"},
        {150, 11, "声が、聞こえた。"},
        {152, 12, "「……聞こえる？」"},
        {152, 13, "「え？　何が？」"},
        {152, 14, "「お父さんの声が……」"},
        {152, 15, "Ａ子は、ひどく怯えている。"},
        {154, 11, "「ほら、また聞こえた」"},
        {154, 12, "「私にも……聞こえた」"},
        {154, 13, "「ふふ、女の子の声も聞こえるよ」"},
        {154, 14, "Ａ子は、楽しんでいるようだ。"},
        {158, 11, "遊んでいる場合じゃない。\nここは、人が消える道なのだ。\nどうすれば、\n無事に家まで\n帰れるのだろう？"},
        {160, 11, "声に呼ばれても、\n絶対に止まってはいけない。\nそれが、噂の教えだ。"},
        {162, 12, "止まらずに走り続ければ、\n家に帰れるはずだ。どうしよう？"},
        {166, 11, "車を止めよう。\n噂では、止まらないほうが\nいいことになっている。\nでも、私は\n止まることに決めた。"},
        {168, 11, "ただ、ひとつだけ気がかりだ。\nもし、止まってはいけないという\n噂が本当だったら？\nその時は、どうなるのだろう。"},
        {170, 12, "本当なら、道を封鎖する理由はない。"},
        {172, 11, "その頃の人たちも、きっと\n声に呼ばれても\n止まらなかったはずだ。\n噂を知っていたのだから、\nなおさらだ。"},
        {174, 11, "ほとんどの人は止まらなかった。\nそれなのに、\n行方不明になる人は\n増え続けた。\nなぜだろう。"},
        {176, 11, "そして、とうとう\n道は封鎖された……"},
        {178, 12, "声を無視して走り続けると、\n消えてしまう可能性が高い。\nそういうことなのだ。"},
        {180, 11, "声は、まだ聞こえ続けている。\n私は、心を決めた。"},
        {180, 12, "「Ａ子、車を止め」"},
        {180, 13, "「いいよ、止めて」"},
        {180, 14, "Ａ子は、あっさりとうなずいた。"},
        {182, 11, "「あなたが決めたことなら、\n　私は信じるよ」"},
        {182, 12, "やっぱり、Ａ子は大切な友達だ。"},
        {184, 5, "ブレーキを、ゆっくりと踏む。"},
        {184, 6, "スピードが、少しずつ落ちていく。"},
        {184, 7, "でも……"},
        {184, 8, "それ以上、スピードが落ちない。"},
        {188, 11, "「この車、止まらないよ」"},
        {188, 12, "そんなはずはない。ブレーキは踏んでいる。"},
        {188, 13, "「お父さん、どうして車を\n　止めてほしいの？\n　何を望んでいるの？」"},
        {190, 11, "Ａ子の様子が、変わった。"},
        {192, 12, "「お前は、\n　私の娘を\n　知っているか？\n　……知っているだろう」"},
        {194, 11, "「娘は、生まれつき\n　体が弱かった。\n　外で遊ぶことも\n　ほとんどできず、\n　いつも寂しそうだった」"},
        {196, 11, "「ある日、娘を連れて\n　山へ出かけた。\n　娘は、本当に\n　嬉しそうだった。\n　あんなに笑う娘は初めてだった」"},
        {198, 11, "Ａ子の口から、\n知らない男の声がする。\nこれは、あの童話の\nお父さんの話だ。\n私は、息をのんだ。"},
        {200, 11, "「だが、ほんの少し\n　目を離したすきに、\n　娘はいなくなった。\n　どれだけ探しても、\n　見つからなかった」"},
        {202, 11, "「日が暮れて、\n　山道を車で探していると、\n　道の真ん中に、\n　白い服の娘が\n　立っていたのだ」"},
        {204, 11, "あの夢の女の子も、\n白い服を着ていた。\n偶然だろうか。\n胸が、\n締めつけられる。"},
        {206, 11, "娘さんは、\n事故で亡くなったのだ。\nでも、それと私に\n何の関係が\nあるのだろう。"},
        {208, 11, "「前の車は止まらなかった。\n　娘をはねて、\n　そのまま走り去った。\n　娘は、私の腕の中で\n　息を引き取った」"},
        {210, 11, "「私も、後を追うように\n　死んだ。\n　それから三十年、\n　私は、この山で\n　娘を探し続けている」"},
        {212, 11, "「娘は、まだこの山に\n　閉じ込められている。\n　泣いているのが\n　わかるのだ。\n　ずっと、ひとりで」"},
        {214, 11, "「私は、娘を\n　天国へ送ってやりたい。\n　そのために、\n　どうしても\n　お前が必要なのだ」"},
        {216, 11, "「だから、車を止めろ。\n　止まって、\n　私の話を聞け。\n　娘のために、\n　止まるのだ」"},
        {218, 11, "「白い服を着た、\n　小さな女の子が、\n　ひとりで泣いている。\n　お前は、私の娘を\n　知っているか？」"},
        {220, 11, "夢に出てきた、\n白い服の女の子。\nあの子が、\nこの人の娘だったのだ。\n間違いない。"},
        {222, 11, "私は、何かに\n取り憑かれているのか。\nそれとも、\n取り憑かれているのは\n私自身なのか。"},
        {224, 20, "私は、いつ取り憑かれたの？"},
        {226, 21, "「そうか……\n　お前だったのか」"},
        {228, 22, "「お前が、娘を殺したのだ！」"},
        {232, 23, "突然、車が加速し始めた。"},
        {234, 11, "私は慌てて、\nブレーキを思いきり踏み込んだ。"},
        {236, 12, "でも、スピードは落ちない。"},
        {238, 13, "「無駄だよ、あはは」"},
        {238, 14, "Ａ子は、元に戻ったのだろうか？"},
        {240, 11, "「これは、運命なんだよ。\n　あきらめなよ」"},
        {240, 12, "それでも、ブレーキを踏み続けた。"},
        {242, 11, "でも……"},
        {244, 12, "車は、さらに加速していく。"},
        {244, 13, "「ブレーキは踏んでるのに！」"},
        {244, 14, "「ふふ、お父さんの気持ちがわかった？」"},
        {244, 15, "私は、誰も殺してなんかいない。"},
        {246, 11, "スピードは、どんどん上がっていく。\n死にたくない。\nこんなところで、死にたくない。\nそれに、私はあの子のことなんか\n知らないのに。"},
    };
}

}  // namespace

std::vector<kit::ChoiceRow> mainChoices() {
    auto plain = [](int p, const char* a, const char* b, float size, const char* music, bool keep, int wrong,
                    int head) {
        kit::ChoiceRow row{p, {a, b}, size, kit::DarkLayer::ReuseDelay, music, false, p + 2, wrong, head, kit::Cleanup{}};
        row.keepSelectLayer = keep;
        return row;
    };
    return {
        plain(10, "行く", "行かない", 20, kSelect0, true, 0, 248),
        plain(20, "やはり、行く", "それでも、行かない", 11, kSelect0, true, 1, 260),
        plain(28, "受け取る", "受け取らない", 17, kSelect0, true, 0, 272),
        plain(60, "言う", "言わない", 20, kSelect0, false, 0, 286),
        plain(66, "止まる", "止まらない", 20, kSelect0, false, 1, 312),
        plain(74, "目を閉じる", "目を閉じない", 17, kSelect0, true, 0, 348),
        plain(86, "言う", "言わない", 20, kSelect0, false, 0, 370),
        plain(104, "相談する", "相談しない", 17, kSelect, true, 0, 388),
        plain(146, "きっと冗談よ", "冗談じゃない", 13, kSelect, false, 0, 416),
        plain(164, "止まる", "止まらない", 20, kSelect, true, 1, 430),
    };
}

const Segment& mainSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {2, step2},
            {4, step4},
            {8, step8},
            {12, step12},
            {14, step14},
            {18, step18},
            {20, nullptr, false, false, unloadEndSheet},
            {22, step22},
            {24, step24},
            {30, step30},
            {32, step32},
            {33, step33, false, true},
            {34, step34},
            {40, step40},
            {42, step42},
            {44, step44, true},
            {46, step46},
            {48, step48},
            {50, step50},
            {52, step52},
            {54, step54},
            {58, step58},
            {62, step62, false, false, allowSkip},
            {64, step64},
            {68, step68, false, false, allowSkip},
            {70, step70},
            {72, haltedFace},
            {76, haltedFace},
            {78, step78},
            {80, step80},
            {84, step84},
            {88, step88, false, false, allowSkip},
            {90, step80},
            {98, step98},
            {100, step100},
            {102, step102},
            {106, step106},
            {108, step108},
            {110, step110},
            {112, step112},
            {120, step120},
            {124, step124},
            {126, step126},
            {128, step128},
            {130, step130},
            {134, step134},
            {138, step138},
            {144, step130},
            {148, step148},
            {150, step150},
            {152, step152},
            {154, step154},
            {158, step158},
            {160, step160},
            {162, step162},
            {166, step166},
            {170, step170},
            {172, step172},
            {178, step178},
            {180, step180},
            {182, step182},
            {184, step184},
            {188, step188},
            {192, step192},
            {194, step194},
            {218, step218},
            {220, step220},
            {228, step228},
            {232, step232},
            {234, step234},
            {236, step236},
            {238, step238},
            {240, step240},
            {242, step242},
            {244, step244},
            {246, step246},
        },
        labels(),
        texts(),
        {},
        // Closures that end labels.
        {
            {14, "laugh", laugh14},
            {16, "laugh", laugh16},
            {24, "drink", drinkOffered},
            {30, "drink away", drinkRefused},
            {44, "friend line", chainFriendLine},
            {50, "sign", signRead},
            {68, "brakes", brakeToHalt},
            {70, "face darkens", faceDarkens},
            {78, "father", fatherFace},
            {118, "where", whereAreWe},
            {128, "start", hurriedStart},
            {132, "laugh", friendLaughs},
            {154, "laugh", laughingAgain},
            {180, "cut off", cutOff},
            {182, "trust", trusted},
            {184, "braking", braking},
            {184, "slowing", slowing},
            {188, "notice", wontStop},
            {228, "accusation", accusation},
            {234, "brake", stampBrake},
        },
    };
    return segment;
}

}  // namespace lap2
