// The main route of the first event scene, steps 2 to 283: the opening
// drive, the nine choices and the way to the final route.
#include "Animation/AnimationPlayer.h"
#include "Animation/ResourceManager.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/Event/lap0/EventSceneSteps.h"

namespace lap0 {
namespace {

using namespace steps;

using kit::removeChild;
using kit::unloadChapterSheet;
using engine::Vec2;

constexpr int kDriver = 0;
constexpr int kFriend = 1;
constexpr int kNarration = 4;

// The driver's lines: the scene's textSpeed (plus `offset`) a letter.
constexpr Reveal ts(float newline, float space, float endWait, float offset = 0.0f) {
    return Reveal{offset, 0.0f, newline, space, endWait, true, true};
}
// Narration and the friend: 0.12 s a letter, waiting `endWait` before the next label.
constexpr Reveal chain(float endWait) { return rv(0.12f, 0.5f, 0.5f, endWait); }
constexpr Reveal kPlain{};

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kCarQ = "Sound/effect/car_q.mp3";
constexpr const char* kGatan = "Sound/effect/gatan.mp3";
constexpr const char* kHirameki = "Sound/effect/hirameki.mp3";
constexpr const char* kSuprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kHorror3 = "Sound/bgm_horror_3.mp3";
constexpr const char* kThink = "Sound/bgm_think.mp3";
constexpr const char* kCry = "Sound/voice/a_cry_1.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kDoorOpen = "Sound/effect/car_door_open.mp3";
constexpr const char* kDoorClose = "Sound/effect/car_door_close.mp3";

const Vec2 kPictureAt(160, 278);
const Vec2 kFaceAt(160, 280);

// ---- Small pieces the steps share ----------------------------------------------

void preloadEffect(const char* file) { audio()->preloadEffect(file); }
void startMusic(const char* file) { kit::playSound(file, Sound::MusicLoop); }
// The music ends and `file` starts looping.
void switchMusic(const char* file) {
    kit::endMusic();
    startMusic(file);
}
// After a start at a checkpoint nothing plays yet: `file` starts then.
void startMusicIfSilent(const char* file) {
    if (!audio()->isBackgroundMusicPlaying()) startMusic(file);
}

float rate() { return RPGLabel::m_play_rate; }
// A delay that keeps pace with the text and is dropped while fast-forward is on.
float paced(const EventScene& s, float seconds) { return s.skipState == 1 ? 0.0f : rate() * seconds; }
float unlessSkipping(const EventScene& s, float seconds) { return s.skipState == 1 ? 0.0f : seconds; }

// A picture of the lap's picture sheets: the sheet is loaded, the picture
// (tag 17) shown at (160, 278) at the DPI scale.
engine::Sprite* showPicture(EventScene& s, const char* sheet, const char* frame) {
    kit::loadChapterSheet(sheet);
    return kit::addPicture(&s, frame, kPictureAt, s.dpiScale, 17);
}
// ... fading in over `seconds`.
engine::Sprite* fadeInPicture(EventScene& s, const char* sheet, const char* frame, float seconds) {
    engine::Sprite* picture = showPicture(s, sheet, frame);
    picture->setOpacity(0);
    picture->runAction(kit::fadeIn(seconds));
    return picture;
}
// The picture (17) goes, and the sheet it came from.
void dropPicture(EventScene& s, const char* sheet) {
    removeChild(&s, 17);
    unloadChapterSheet(sheet);
}
// A black colour layer of the window at `opacity` (tag 10).
engine::LayerColor* darkLayer(EventScene& s, uint8_t opacity) {
    return kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, opacity), 10);
}
// The picture of step 130 and 230: black and transparent, it fades in and
// takes its colours.
void blackPicture(engine::Sprite* picture) {
    picture->setColor(engine::Color3B(0, 0, 0));
    picture->setOpacity(0);
}

// The labels of a step with these tags only.
std::vector<RPGLabel*> labelsOf(EventScene& s, int step, std::initializer_list<int> tags) {
    return kit::showStepLabels(s, script(), step, tags);
}

// The road animation (child 0).
ss::Player* road(EventScene& s) { return s.getChildByTag<ss::Player>(0); }

// The road is dropped with all animation data and the bad3 sheet is loaded
// (the trunk picture of steps 208 to 220 lies on it).
void leaveTheRoad(EventScene& s) {
    removeChild(&s, 0);
    ss::ResourceManager::getInstance()->removeAllData();
    kit::loadChapterSheet("bad/bad3");
}

// The engine noise starts (again); after a checkpoint start, only into silence.
void startCar(EventScene&) { startMusic(kCar); }
void startCarIfSilent(EventScene&) { startMusicIfSilent(kCar); }

// ---- The opening drive (2 to 41) -------------------------------------------------

void step4(EventScene&) {
    preloadEffect("Sound/effect/take.mp3");
    kit::loadChapterSheet("game_picture/game_picture2");
}

// The friend holds out a coffee: the screen dims, the can slides up.
engine::CallFunc* coffee(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("4 coffee", [scene] {
        beginAfter(*scene, 4, 0.8f, 21);
        effect("Sound/effect/take.mp3");
        darkLayer(*scene, 0)->runAction(kit::fadeTo(0.2f, 200));
        engine::Sprite* can = kit::addPicture(scene, "game_picture_2.png", Vec2(160, -110), scene->dpiScale, 17);
        can->runAction(kit::moveTo(0.1f, Vec2(160, 274)));
    });
}

// After the one pass of the sunset road, the night road runs on.
void pollRoad(EventScene& s) {
    ss::Player* r = road(s);
    if (r && r->getLoopCount() != 0 && r->getPlayPackName() == "ss_game_scene_4") r->play("ss_game_scene_5/normal", 0, 0);
}

void step12(EventScene& s) {
    if (ss::Player* r = road(s))
        if (r->getPlayPackName() == "ss_game_scene_4") r->play("ss_game_scene_5/normal", 0, 0);
    switchMusic("Sound/bgm_title.mp3");
    fadeInPicture(s, "game_picture/game_picture1", "game_picture_1.png", 1.0f);
    EventScene* scene = &s;
    // The road gives way to the pictures of the old story.
    s.runAction(kit::seq({kit::delay(1.6f), kit::call("12 road hide", [scene] {
                              if (ss::Player* r = road(*scene)) {
                                  r->stop();
                                  r->setVisible(false);
                              }
                              beginLabel(*scene, 5);
                          })}));
}

void step18(EventScene& s) { kit::runOnChild(&s, 17, kit::tintTo(rate() * 18.0f, 0, 0, 0)); }

// A car passes: its lights sweep over the black curtain; then the next label.
engine::CallFunc* passingCar(EventScene& s, int next) {
    EventScene* scene = &s;
    return kit::call(engine::format("22 passing car %d", next), [scene, next] {
        effect("Sound/effect/other_car.mp3");
        kit::runOnChild(scene, 25,
                        kit::seq({kit::delay(0.4f), kit::tintTo(0.3f, 170, 170, 170), kit::delay(0.2f),
                                  kit::tintTo(0.2f, 0, 0, 0), kit::delay(0.9f), chainTo(*scene, 22, next)}));
    });
}

// Off the highway: the curtain falls, the narration runs on a black screen
// while cars pass, then the friend points to the entrance.
void step22(EventScene& s) {
    kit::endMusic();
    preloadEffect("Sound/effect/other_car.mp3");
    s.showStepLabels(22);
    if (engine::Node* friendLine = s.getChildByTag(5)) s.reorderChild(friendLine, 28);  // above the curtain
    engine::LayerColor* curtain = kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), 25);
    curtain->runAction(kit::seq({kit::fadeTo(0.6f, 255), kit::delay(0.5f), chainTo(s, 22, 27)}));
}

void step24(EventScene& s) {
    kit::playSound("Sound/effect/car_blinker.mp3", Sound::MusicOnce);
    s.runAction(kit::seq({kit::delay(5.1f), kit::stepSetter(s.sceneStep, 26, "24 on")}));
}

// The entrance: the road is back, the curtain and the night texts fade.
void step26(EventScene& s) {
    if (ss::Player* r = road(s)) {
        r->play("ss_game_scene/normal", 0, 0);
        r->setVisible(true);
    }
    kit::runOnChild(&s, 25, kit::seq({kit::fadeTo(0.6f, 0), kit::removeSelf()}));
    for (int tag : {27, 28, 29, 30}) {
        if (engine::Node* label = s.getChildByTag(tag)) {
            label->setCascadeOpacityEnabled(true);
            label->setOpacity(255);
            label->runAction(kit::seq({kit::fadeTo(0.6f, 0), kit::removeSelf()}));
        }
    }
    showPicture(s, "game_picture/game_picture3", "game_picture_3.png");
    if (engine::Node* label = s.getChildByTag(5)) {
        label->setCascadeOpacityEnabled(true);
        label->setOpacity(255);
        label->runAction(kit::seq({kit::fadeTo(0.6f, 0), kit::delay(0.07f), kit::delay(1.0f),
                                   kit::stepSetter(s.sceneStep, 28, "26 on"), kit::removeSelf()}));
    }
}

void step28Preload(EventScene&) { preloadEffect("Sound/effect/notice.mp3"); }

void step28(EventScene& s) {
    if (!s.getChildByTag(17)) showPicture(s, "game_picture/game_picture3", "game_picture_3.png");
    s.showStepLabels(28);
    if (engine::Node* notice = s.getChildByTag(6)) notice->setColor(engine::Color3B(255, 0, 0));
}

engine::CallFunc* notice(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("28 notice", [scene] {
        effect("Sound/effect/notice.mp3");
        beginAfter(*scene, 28, 1.8f, 7);
    });
}

// Into the abandoned road: the picture and texts go, the engine is heard again.
void step30(EventScene& s) {
    EventScene* scene = &s;
    s.runAction(kit::seq({kit::delay(0.0f), kit::call("30 road entry", [scene] {
                              kit::runOnChild(scene, 17, kit::seq({kit::fadeOut(0.2f), kit::removeSelf()}));
                              kit::removeChildren(scene, {5, 6, 7});
                              switchMusic(kCar);
                              scene->sceneStep = 32;
                          })}));
}

void step32(EventScene& s) {
    unloadChapterSheet("game_picture/game_picture3");
    beginAfter(s, 32, 0.5f, 5);
}

// ---- Drive to the first choice (42 to 79) ----------------------------------------

// The daydream: the screen dims, the dream text runs, the music swells, the
// friend's call breaks in and a jolt wakes the driver.
void step42(EventScene& s) {
    preloadMusic("Sound/bgm_horror_1.mp3");
    preloadEffect(kGatan);
    labelsOf(s, 42, {11, 5});
    kit::runOnChild(&s, 11,
                    kit::seq({kit::delay(paced(s, 2.5f)),
                              kit::soundCue("Sound/bgm_horror_1.mp3", Sound::MusicLoop, "42 dream music"),
                              kit::delay(s.skipState == 1 ? 4.0f : 7.0f), chainTo(s, 42, 5)}));
    darkLayer(s, 0)->runAction(kit::seq({kit::fadeTo(0.6f, 200), kit::delay(0.5f), chainTo(s, 42, 11)}));
}

engine::CallFunc* jolt(EventScene& s) {
    EventScene* scene = &s;
    return kit::shakeCall(&s, kit::jolt(), "42 jolt", kGatan, Sound::Effect, [scene]() -> std::vector<kit::Action*> {
        // The dream text fades on its own opacity only: its letters stay lit
        // until it is removed.
        auto* wake = kit::call("42 wake", [scene] {
            kit::runOnChild(scene, 10, kit::seq({kit::fadeOut(0.5f), kit::removeSelf()}));
            kit::runOnChild(scene, 11, kit::seq({kit::fadeOut(0.5f), kit::removeSelf()}));
            switchMusic(kCar);
        });
        auto* answer = kit::call("42 answer", [scene] { labelsOf(*scene, 42, {7}); });
        return {wake, kit::delay(1.0f), answer};
    });
}

void step50(EventScene&) { switchMusic("Sound/bgm_title.mp3"); }

void step54(EventScene& s) {
    fadeInPicture(s, "game_picture/game_picture8", "game_picture_8.png", 0.3f);
    beginAfter(s, 54, 0.6f, 6);
}

void step60(EventScene&) {
    kit::endMusic();
    preloadMusic("Sound/bgm_horror_2.mp3");
}

engine::CallFunc* delayedAnswer(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("62 delayed answer", [scene] {
        startMusic("Sound/bgm_horror_2.mp3");
        const float d = paced(*scene, 1.7f);
        // The play rate counts twice here, as the scene always had it.
        beginAfter(*scene, 62, rate() * d, 6);
    });
}

void step70(EventScene& s) {
    fadeInPicture(s, "game_picture/game_picture10", "game_picture_10.png", 0.3f);
    switchMusic("Sound/bgm_story.mp3");
    beginAfter(s, 70, 1.0f, 5);
}

// The picture slowly zooms in on one spot while the last line waits.
engine::CallFunc* zoom(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("76 zoom", [scene] {
        beginAfter(*scene, 76, 2.3f, 21);
        kit::runOnChild(scene, 17,
                        kit::spawn({kit::scaleTo(22.5f, scene->dpiScale * 5.0f), kit::moveTo(22.5f, Vec2(-200, -180))}));
    });
}

void step78Music(EventScene&) { switchMusic(kCar); }

// ---- First choice and its outcome (80 to 137) -------------------------------------

// The friend laughs the question off: 1 s, her laugh, 0.9 s, the narration.
void laughItOff(EventScene& s) {
    const int step = s.sceneStep - 1;
    preloadEffect(kLaugh);
    s.runAction(kit::seq({kit::delay(1.0f), kit::soundCue(kLaugh, Sound::Effect, named(step, "laugh")),
                          kit::delay(0.9f), chainTo(s, step, 5)}));
}

// A face over the screen (tag 17), hidden until its sequence shows it.
void hiddenFace(EventScene& s, const char* frame, std::initializer_list<kit::Action*> sequence) {
    engine::Sprite* face = kit::addPicture(&s, frame, kFaceAt, s.dpiScale * 1.8f, 17);
    face->setVisible(false);
    face->runAction(kit::seq(sequence));
}

// The scare of a face: the music ends and `sound` plays.
engine::CallFunc* scareSound(int step, const char* sound) {
    return kit::soundCue(sound, Sound::Effect, named(step, "scare"), true);
}

// A face appears over a dimmed screen after `d` s, with its sound.
void apparition(EventScene& s, int step, const char* frame, const char* sound, float d) {
    hiddenFace(s, frame, {kit::delay(d), scareSound(step, sound), kit::show()});
    darkLayer(s, 0)->runAction(kit::fadeTo(d, 200));
}

void step92(EventScene& s) {
    preloadEffect(kSuprise);
    EventScene* scene = &s;
    s.runAction(kit::seq({kit::delay(paced(s, 1.0f)), kit::call("92 apparition", [scene] {
                              apparition(*scene, 92, "man_b_1.png", kSuprise, paced(*scene, 0.6f));
                          })}));
}

void step98(EventScene&) { preloadEffect("Sound/effect/notice2.mp3"); }

void step100(EventScene& s) {
    effect("Sound/effect/notice2.mp3");
    beginAfter(s, 100, 0.8f, 5);
}

void step102(EventScene& s) { fadeInPicture(s, "game_picture/game_picture8", "game_picture_8.png", 0.3f); }

void step110(EventScene& s) {
    preloadEffect("Sound/effect/horror_uneasy_1.mp3");
    EventScene* scene = &s;
    s.runAction(kit::seq({kit::delay(paced(s, 2.0f)), kit::call("110 apparition", [scene] {
                              apparition(*scene, 110, "man_b_2.png", "Sound/effect/horror_uneasy_1.mp3", 0.3f);
                          })}));
}

void step116(EventScene&) { preloadEffect(kGatan); }

// The face springs out with a bang, holds `hold` s, blinks dark and comes
// back as the face of step 110.
engine::CallFunc* flash(EventScene& s, int step, float hold) {
    EventScene* scene = &s;
    return kit::call(named(step, "flash"), [scene, step, hold] {
        removeChild(scene, 17);
        const float scale = scene->dpiScale * 1.8f;
        engine::Sprite* face = kit::addPicture(scene, "man_b_3.png", kFaceAt, scale, 17);
        face->runAction(kit::seq({kit::soundCue(kGatan, Sound::Effect, named(step, "bang")), kit::scaleTo(0.1f, scale * 1.2f),
                                  kit::scaleTo(0.1f, scale), kit::delay(hold), kit::tintTo(0.04f, 0, 0, 0),
                                  kit::pictureSwap(face, "man_b_2.png", named(step, "face back")),
                                  kit::tintTo(0.04f, 255, 255, 255)}));
    });
}

void step118(EventScene& s) { s.runAction(kit::seq({kit::delay(unlessSkipping(s, 0.9f)), flash(s, 118, 0.8f)})); }

void step120(EventScene& s) {
    preloadEffect("Sound/voice/man_whisper_1.mp3");
    preloadEffect("Sound/voice/man_whisper_1_s.mp3");
    s.runAction(kit::seq({kit::delay(unlessSkipping(s, 2.8f)),
                          kit::soundCue("Sound/voice/man_whisper_1_s.mp3", Sound::Effect, "120 whisper")}));
}

void step122(EventScene& s) {
    effect("Sound/voice/man_whisper_1.mp3");
    beginAfter(s, 122, 3.0f, 11);
}

void step124(EventScene& s) {
    preloadMusic(kHorror3);
    s.runAction(kit::seq({kit::delay(unlessSkipping(s, 0.4f)), flash(s, 124, 1.0f)}));
}

// Begins label 13 and starts the horror music (steps 124 and 210).
engine::CallFunc* chain13Horror(EventScene& s) {
    EventScene* scene = &s;
    return kit::call(named(s.sceneStep - 1, "chain 13 music"), [scene] {
        beginLabel(*scene, 13);
        startMusic(kHorror3);
    });
}

// The back seat as a dark shape that takes its colours (at once while
// fast-forward is on).
void step130(EventScene& s) {
    engine::Sprite* seat = showPicture(s, "game_picture/game_picture6", "game_picture_6.png");
    if (s.skipState == 0) {
        blackPicture(seat);
        seat->runAction(kit::seq({kit::fadeIn(0.3f), kit::delay(rate() * 2.1f), kit::tintTo(0.3f, 255, 255, 255)}));
    }
}

// The back seat goes dark and gives way to the rear-view mirror.
void step134(EventScene& s) {
    const float t = unlessSkipping(s, 0.3f);
    const float h = paced(s, 4.0f);
    EventScene* scene = &s;
    s.runAction(kit::seq({
        kit::call("134 seat dark", [scene, t] { kit::runOnChild(scene, 17, kit::tintTo(t, 0, 0, 0)); }),
        kit::delay(t),
        kit::call("134 mirror", [scene, t, h] {
            dropPicture(*scene, "game_picture/game_picture6");
            engine::Sprite* mirror = showPicture(*scene, "game_picture/game_picture9", "game_picture_9.png");
            mirror->setColor(engine::Color3B(0, 0, 0));
            mirror->runAction(kit::seq({kit::delay(h), kit::tintTo(t, 255, 255, 255)}));
        }),
        kit::delay(t),
        chainTo(s, 134, 12),
    }));
}

// ---- Second choice (138 to 165) --------------------------------------------------

void step142(EventScene&) { startMusic(kHorror3); }

// The friend looks back: black, and a face over it.
engine::CallFunc* lookBack(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("142 apparition", [scene] {
        beginLabel(*scene, 12);
        hiddenFace(*scene, "man_b_11.png", {kit::delay(0.3f), kit::show()});
        darkLayer(*scene, 0)->runAction(kit::fadeTo(0.3f, 255));
    });
}

engine::CallFunc* allClear(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("144 all clear", [scene] {
        beginLabel(*scene, 13);
        kit::endMusic();
        for (int tag : {10, 17}) kit::runOnChild(scene, tag, kit::seq({kit::fadeOut(0.5f), kit::removeSelf()}));
    });
}

void step146(EventScene&) { startMusic("Sound/bgm_thrill_short.mp3"); }

void step148(EventScene& s) {
    fadeInPicture(s, "game_picture/game_picture8", "game_picture_8.png", 0.3f);
    beginAfter(s, 148, 0.6f, 5);
}

void step152(EventScene& s) {
    dropPicture(s, "game_picture/game_picture8");
    engine::Sprite* rumour = showPicture(s, "game_picture/game_picture9", "game_picture_9.png");
    rumour->setColor(engine::Color3B(0, 0, 0));
    rumour->runAction(kit::seq({kit::delay(0.5f), kit::tintTo(0.4f, 255, 255, 255)}));
    beginAfter(s, 152, 1.8f, 5);
}

void step154(EventScene& s) { dropPicture(s, "game_picture/game_picture9"); }

void step164(EventScene&) { startMusicIfSilent("Sound/bgm_thrill_short.mp3"); }

// ---- Third to seventh choices (166 to 215) ------------------------------------------

// The empty back seat, dark first; the thinking music follows the text.
void step170(EventScene& s) {
    kit::endMusic();
    preloadMusic("Sound/effect/think.wav");
    engine::Sprite* seat = showPicture(s, "game_picture/game_picture7", "game_picture_7.png");
    blackPicture(seat);
    seat->runAction(kit::seq({kit::fadeIn(0.3f), kit::delay(0.2f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.1f),
                              chainTo(s, 170, 6), kit::delay(0.6f),
                              kit::soundCue("Sound/effect/think.wav", Sound::MusicLoop, "170 think")}));
}

// The trunk: the thought stops, an eye lights up over the picture.
void step176(EventScene& s) {
    preloadEffect(kHirameki);
    dropPicture(s, "game_picture/game_picture7");
    engine::Sprite* trunk = showPicture(s, "game_picture/game_picture13", "game_picture_13.png");
    trunk->setColor(engine::Color3B(0, 0, 0));
    EventScene* scene = &s;
    trunk->runAction(kit::seq({kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.3f),
                               kit::call("176 music end", [] { kit::endMusic(); }), kit::delay(0.2f),
                               kit::call("176 eye",
                                         [scene] {
                                             kit::addPicture(scene, "game_picture_eye.png", Vec2(159, 323),
                                                             scene->dpiScale, 18);
                                             effect(kHirameki);
                                         }),
                               kit::delay(0.8f), chainTo(s, 176, 7)}));
}

void step178(EventScene&) {
    startMusic(kCar);
    unloadChapterSheet("game_picture/game_picture13");
}

void step180(EventScene&) {
    startMusicIfSilent(kCar);
    preloadEffect(kSuprise);
}

// The face flashes up on a black screen (steps 180 and 190): `wait` s
// after the label, then the scare; `then` s later the next label.
engine::CallFunc* scare(EventScene& s, int step, float wait, float then, float layerWait, int next) {
    EventScene* scene = &s;
    return kit::call(named(step, "apparition"), [scene, step, wait, then, layerWait, next] {
        hiddenFace(*scene, "man_b_2.png",
                   {kit::delay(wait), scareSound(step, kSuprise), kit::show(), then > 0.0f ? kit::delay(then) : nullptr,
                    chainTo(*scene, step, next)});
        darkLayer(*scene, 0)->runAction(
            kit::seq({layerWait > 0.0f ? kit::delay(layerWait) : nullptr, kit::fadeTo(0.2f, 255)}));
    });
}

engine::CallFunc* scare180(EventScene& s) { return scare(s, 180, 0.2f, 0.0f, 0.0f, 14); }
engine::CallFunc* scare190(EventScene& s) { return scare(s, 190, 1.0f, 1.0f, 0.8f, 12); }

void step182(EventScene&) { preloadEffect("Sound/effect/notice.mp3"); }

engine::CallFunc* delayedNotice(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("182 delayed notice", [scene] {
        beginLabel(*scene, 12);
        scene->runAction(kit::seq({kit::delay(paced(*scene, 3.0f)),
                                   kit::soundCue("Sound/effect/notice.mp3", Sound::Effect, "182 notice")}));
    });
}

void step184(EventScene&) { preloadEffect(kLaugh); }

engine::CallFunc* faceChange(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("184 face change", [scene] {
        beginLabel(*scene, 12);
        if (auto* face = scene->getChildByTag<engine::Sprite>(17)) {
            face->setSpriteFrame("man_b_1.png");
            const Vec2 at = face->getPosition();
            face->runAction(kit::seq({kit::moveTo(0.1f, Vec2(at.x, at.y + 10)), kit::moveTo(0.1f, at)}));
        }
    });
}

engine::CallFunc* laughPulse(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("184 laugh pulse", [scene] {
        effect(kLaugh);
        const float dpi = scene->dpiScale;
        kit::runOnChild(scene, 17, kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3));
        beginAfter(*scene, 184, 1.0f, 14);
    });
}

void step190(EventScene&) { preloadEffect(kSuprise); }

// The car slows down in four stages and comes to rest.
engine::CallFunc* slowToHalt(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("198 slow to halt", [scene] {
        beginLabel(*scene, 7);
        kit::runProgram(scene, {
                                   {0.0f, kit::carSpeed(scene, 0.9f, "198 speed 0.9")},
                                   {2.0f, kit::carSpeed(scene, 0.6f, "198 speed 0.6")},
                                   {1.6f, kit::carSpeed(scene, 0.3f, "198 speed 0.3")},
                                   {1.6f, kit::carSpeed(scene, 0.1f, "198 speed 0.1")},
                                   {1.6f, kit::call("198 halt",
                                                    [scene] {
                                                        if (ss::Player* r = road(*scene)) r->animePause();
                                                        kit::endMusic();
                                                    })},
                               });
    });
}

void step204(EventScene& s) {
    if (ss::Player* r = road(s)) r->animePause();
}

void step206(EventScene&) { preloadEffect(kDoorOpen); }

// Out of the car: the door, the dark, the road slides away and is dropped.
void step208(EventScene& s) {
    effect(kDoorOpen);
    preloadEffect(kDoorClose);
    EventScene* scene = &s;
    darkLayer(s, 0)->runAction(kit::seq({kit::fadeTo(0.5f, 255), kit::delay(1.0f),
                                         kit::soundCue(kDoorClose, Sound::Effect, "208 door close"), kit::delay(1.5f),
                                         kit::call("208 leave the road", [scene] {
                                             leaveTheRoad(*scene);
                                             beginLabel(*scene, 11);
                                         })}));
    if (ss::Player* r = road(s)) {
        const Vec2 at = r->getPosition();
        r->runAction(kit::moveTo(0.5f, Vec2(at.x - 200, at.y)));
    }
}

engine::CallFunc* door(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("208 door", [scene] {
        effect(kDoorOpen);
        beginAfter(*scene, 208, 1.0f, 12);
    });
}

engine::CallFunc* trunk(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("208 trunk", [scene] {
        effect(kDoorClose);
        engine::Sprite* picture = kit::addPicture(scene, "bad_3_1.png", Vec2(-40, 280), scene->dpiScale * 1.25f, 17);
        picture->setOpacity(0);
        picture->runAction(kit::seq({kit::spawn({kit::moveTo(0.2f, Vec2(160, 280)), kit::fadeIn(0.2f)}),
                                     kit::delay(0.9f), chainTo(*scene, 208, 13)}));
    });
}

// Standing at the trunk in the dark (made at once on a start here).
void trunkInTheDark(EventScene& s) {
    leaveTheRoad(s);
    darkLayer(s, 255);
}

void step210(EventScene& s) {
    preloadMusic(kHorror3);
    if (road(s)) {
        trunkInTheDark(s);
        kit::addPicture(&s, "bad_3_1.png", kFaceAt, s.dpiScale * 1.25f, 17);
    }
}

void step212(EventScene&) { preloadEffect("Sound/effect/car_trank_open.mp3"); }

// ---- Last choices of the main route (216 to 283) ------------------------------------

void step216(EventScene& s) {
    if (road(s)) trunkInTheDark(s);
    kit::addPicture(&s, "bad_3_1.png", kFaceAt, s.dpiScale * 1.25f, 17);
}

void step220(EventScene& s) {
    preloadEffect(kDoorOpen);
    preloadEffect(kDoorClose);
    kit::runOnChild(&s, 17,
                    kit::seq({kit::spawn({kit::moveTo(0.2f, Vec2(-40, 280)), kit::fadeOut(0.2f)}), kit::delay(0.9f),
                              chainTo(s, 220, 14), kit::removeSelf()}));
}

// Back in the car: a new road slides in, the engine starts and the car
// moves off. Fast-forward is forbidden from between the first two labels.
void step222(EventScene& s) {
    effect(kDoorOpen);
    preloadEffect("Sound/effect/car_engine.mp3");
    unloadChapterSheet("bad/bad3");
    ss::ResourceManager::getInstance()->addData("Animation/ss_game/ss_game_scene.ssbp", ss::ResourceManager::s_null);
    EventScene* scene = &s;
    s.runAction(kit::seq({kit::delay(1.0f), kit::call("222 road return", [scene] {
                              effect(kDoorClose);
                              ss::Player* r = scene->addRoadPlayer("ss_game_scene/normal");
                              r->setPosition(-40, 240);
                              r->animePause();
                              r->runAction(kit::moveTo(0.2f, Vec2(160, 240)));
                              kit::runOnChild(scene, 10, kit::seq({kit::fadeOut(0.2f), kit::removeSelf()}));
                          }),
                          kit::delay(1.0f), chainTo(s, 222, 5)}));
    labelsOf(s, 222, {5});
    s.SkipNG();
    labelsOf(s, 222, {6, 7, 8});
}

engine::CallFunc* chain222(EventScene& s) { return chainTo(s, 222, 6); }

engine::CallFunc* engineStart(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("222 engine start", [scene] {
        effect("Sound/effect/car_engine.mp3");
        startMusic(kCar);
        beginLabel(*scene, 7);
    });
}

engine::CallFunc* driveOff(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("222 drive off", [scene] {
        if (ss::Player* r = road(*scene)) r->animeResume();
        kit::runProgram(scene, {
                                   {0.0f, kit::carSpeed(scene, 0.1f, "222 speed 0.1")},
                                   {0.2f, kit::carSpeed(scene, 0.3f, "222 speed 0.3")},
                                   {0.3f, kit::carSpeed(scene, 0.6f, "222 speed 0.6")},
                                   {0.4f, kit::carSpeed(scene, 0.9f, "222 speed 0.9")},
                                   {0.5f, kit::carSpeed(scene, 1.0f, "222 speed 1.0", 8)},
                               });
    });
}

// The trunk picture, black, fades in and takes its colours; then label `tag`.
void thinkingPicture(EventScene& s, int step, int tag) {
    engine::Sprite* picture = showPicture(s, "game_picture/game_picture13", "game_picture_13.png");
    blackPicture(picture);
    picture->runAction(kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                                 chainTo(s, step, tag)}));
}

void step230(EventScene& s) { thinkingPicture(s, 230, 5); }

void step232(EventScene&) {
    startMusic(kThink);
    preloadEffect(kHirameki);
}

// The idea: an eye over the picture, the music holds its breath.
void showEye(EventScene& s) {
    audio()->pauseBackgroundMusic();
    kit::addPicture(&s, "game_picture_eye.png", Vec2(159, 323), s.dpiScale, 18);
    effect(kHirameki);
}

void step234(EventScene& s) {
    EventScene* scene = &s;
    s.runAction(kit::seq({kit::call("234 eye", [scene] { showEye(*scene); }), kit::delay(1.5f), chainTo(s, 234, 7)}));
}

engine::CallFunc* eyeClose(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("234 eye close", [scene] {
        removeChild(scene, 18);
        audio()->resumeBackgroundMusic();
        scene->createFuncAppearTextsend()->execute();
    });
}

engine::CallFunc* pictureIn(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("248 picture in", [scene] {
        startMusic(kThink);
        thinkingPicture(*scene, 248, 6);
    });
}

void step256(EventScene&) { preloadEffect(kHirameki); }

void step258(EventScene& s) {
    showEye(s);
    beginAfter(s, 258, 0.8f, 5);
}

void step260(EventScene& s) { removeChild(&s, 18); }

// The friend screams while the screen shakes; the mark shows when the
// shake ends. The scream label reveals fast and without letter sounds.
void scream(EventScene& s, int step, int moves) {
    kit::shakeNow(&s, kit::screenShake(moves), {s.createFuncAppearTextsend()});
    EventScene* scene = &s;
    const float dpi = s.dpiScale;
    kit::runOnChild(&s, 17, kit::seq({kit::scaleTo(0.1f, dpi * 4.0f), kit::call(named(step, "scream"), [scene] {
                                          kit::playSound(kCry, Sound::MusicOnce);
                                          beginLabel(*scene, 11);
                                      }),
                                      kit::scaleTo(0.1f, dpi * 2.0f)}));
    for (RPGLabel* label : s.showStepLabels(step)) label->SetSE("");
}

void step264(EventScene& s) {
    kit::endMusic();
    preloadMusic(kCry);
    dropPicture(s, "game_picture/game_picture13");
    kit::addPicture(&s, "man_b_7.png", kFaceAt, 0.0f, 17);
    darkLayer(s, 200);
    scream(s, 264, 34);
}

void step268(EventScene& s) {
    preloadMusic(kCry);
    scream(s, 268, 34);
}

void step270(EventScene&) { switchMusic(kCar); }

// The car speeds up on its own.
void step272(EventScene& s) {
    startMusicIfSilent(kCar);
    kit::runProgram(&s, {
                            {0.0f, kit::carSpeed(&s, 1.4f, "272 speed 1.4", 11)},
                            {0.6f, kit::call("272 speed 1.7",
                                             [scene = &s] {
                                                 switchMusic(kCarQ);
                                                 kit::setCarSpeed(scene, 1.7f);
                                             })},
                            {1.3f, kit::carSpeed(&s, 2.0f, "272 speed 2.0")},
                        });
}

void step274(EventScene& s) {
    kit::endMusic();
    preloadMusic(kCry);
    if (engine::Node* face = s.getChildByTag(17)) {
        face->setVisible(true);
        if (engine::Node* dark = s.getChildByTag(10)) dark->setVisible(true);
    } else {
        kit::addPicture(&s, "man_b_7.png", kFaceAt, s.dpiScale * 2.0f, 17);
        darkLayer(s, 200);
    }
    scream(s, 274, 38);
}

void step276(EventScene&) { switchMusic(kCarQ); }

void step280Speed(EventScene& s) { kit::setCarSpeed(&s, 1.6f); }

// ---- Taps that do more than the common shape --------------------------------

void tap7(EventScene& s) {
    dropPicture(s, "game_picture/game_picture2");
    removeChild(&s, 10);
    // The one-shot stretch of road; steps 9 and 11 go on from its end.
    if (auto* road = s.getChildByTag<ss::Player>(0)) road->play("ss_game_scene_4/normal", 1, 0);
}

void tap21(EventScene& s) { dropPicture(s, "game_picture/game_picture1"); }

void tap41(EventScene&) { kit::endMusic(); }

void tap59(EventScene& s) { dropPicture(s, "game_picture/game_picture8"); }

void tap73(EventScene& s) {
    dropPicture(s, "game_picture/game_picture10");
    kit::loadChapterSheet("game_picture/game_picture5");
    kit::addPicture(&s, "game_picture_5.png", engine::Vec2(160, 278), s.dpiScale, 17);
}

void tap77(EventScene& s) { dropPicture(s, "game_picture/game_picture5"); }

void tap95(EventScene& s) {
    removeChild(&s, 10);
    removeChild(&s, 17);
}

void tap105(EventScene& s) { dropPicture(s, "game_picture/game_picture8"); }

void tap125(EventScene& s) {
    removeChild(&s, 17);
    removeChild(&s, 10);
}

// The picture goes black, fades, and leaves with its sheet.
void tap135(EventScene& s) {
    EventScene* scene = &s;
    s.runAction(kit::seq({
        kit::call("135 picture black", [scene] { kit::runOnChild(scene, 17, kit::tintTo(0.3f, 0, 0, 0)); }),
        kit::delay(0.3f),
        kit::call("135 picture fade", [scene] { kit::runOnChild(scene, 17, kit::fadeOut(0.3f)); }),
        kit::delay(0.3f),
        kit::call("135 picture unload", [scene] {
            removeChild(scene, 17);
            unloadChapterSheet("game_picture/game_picture9");
        }),
    }));
}

void tintPicture(EventScene& s) { kit::runOnChild(&s, 17, kit::tintTo(0.3f, 0, 0, 0)); }

void tap177(EventScene& s) {
    for (int tag : {17, 18}) kit::runOnChild(&s, tag, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()}));
}

void tap241(EventScene& s) {
    kit::playSound("Sound/effect/hirameki.mp3", kit::Sound::Effect);
    kit::addPicture(&s, "game_picture_eye.png", engine::Vec2(159, 323), s.dpiScale, 18);
}

void tap269(EventScene& s) {
    for (int tag : {17, 10})
        if (engine::Node* node = s.getChildByTag(tag)) node->setVisible(false);
}

}  // namespace

const Segment& mainSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {2, nullptr, false, false, startCar},
            {4, step4},
            {8, pollRoad},
            {9, pollRoad, false, true},
            {10, pollRoad},
            {11, pollRoad, false, true},
            {12, step12},
            {18, step18},
            {22, step22, true},
            {24, step24},
            {26, step26},
            {28, step28, true, false, step28Preload},
            {30, step30},
            {32, step32},
            {42, step42, true},
            {44, startCarIfSilent},
            {50, step50},
            {54, step54},
            {60, step60},
            {70, step70},
            {78, nullptr, false, false, step78Music},
            {82, startCar},
            {84, laughItOff},
            {86, startCar},
            {88, laughItOff},
            {92, step92},
            {96, startCar},
            {98, step98},
            {100, step100},
            {102, step102},
            {110, step110},
            {116, step116},
            {118, step118},
            {120, step120},
            {122, step122},
            {124, step124},
            {130, step130},
            {134, step134},
            {136, startCarIfSilent},
            {142, step142},
            {146, step146},
            {148, step148},
            {152, step152},
            {154, step154},
            {164, step164},
            {168, startCar},
            {170, step170},
            {176, step176},
            {178, step178},
            {180, step180},
            {182, step182},
            {184, step184},
            {188, startCar},
            {190, step190},
            {196, startCar},
            {198, startCarIfSilent},
            {204, step204},
            {206, step206},
            {208, step208},
            {210, step210},
            {212, step212},
            {216, step216},
            {220, step220},
            {222, step222, true},
            {230, step230},
            {232, step232},
            {234, step234},
            {244, nullptr, false, false, startCar},  // before the answer is tested: bad route 6 has it too
            {256, step256},
            {258, step258},
            {260, step260},
            {264, step264, true},
            {268, step268, true},
            {270, step270},
            {272, step272},
            {274, step274, true},
            {276, step276},
            {280, nullptr, false, false, step280Speed},
        },
        // Labels: step, tag, speaker, text-box slot (or -1 and x, y), lines,
        // reveal, how it begins, how it ends (and the closure's name).
        {
            {2, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {4, 20, kFriend, 0, 3, chain(0.7f), kNow, kClosure, "coffee"},
            {4, 21, kNarration, 3, 2, kPlain, kBy, kMark},
            {6, 20, kDriver, 0, 1, chain(0.5f), kNow, kNext},
            {6, 21, kNarration, 1, 4, kPlain, kBy, kMark},
            {8, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {10, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {12, 5, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {14, 5, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {16, 5, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {18, 5, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {20, 5, kNarration, 0, 5, rv(0.12f, 0.12f, 0.5f, 0.0f), kNow, kMark},
            {22, 27, kNarration, -1, 8, chain(0.5f), kBy, kNext, nullptr, kit::kTextX, 400.0f},
            {22, 28, kNarration, -1, 1, kPlain, kBy, kClosure, "passing car 29", kit::kTextX, 197.5f},
            {22, 29, kNarration, -1, 1, kPlain, kBy, kClosure, "passing car 30", kit::kTextX, 197.5f},
            {22, 30, kNarration, -1, 6, chain(1.0f), kBy, kNext, nullptr, kit::kTextX, 197.5f},
            {22, 5, kFriend, -1, 2, rv(0.12f, 0.5f, 1.2f, 0.0f), kBy, kMark, nullptr, kit::kTextX, 68.0f},
            {28, 5, kNarration, 0, 1, kPlain, kNow, kNext},
            {28, 6, kNarration, 1, 1, rv(0.15f, 0.5f, 0.5f, 0.0f, true, 0.5f), kBy, kClosure, "notice"},
            {28, 7, kNarration, 2, 3, kPlain, kBy, kMark},
            {32, 5, kFriend, 0, 3, chain(0.5f), kBy, kNext},
            {32, 6, kDriver, 3, 2, ts(0.5f, 0.5f, 0.0f), kBy, kMark},
            {34, 5, kFriend, 0, 3, chain(0.5f), kNow, kNext},
            {34, 6, kDriver, 3, 2, ts(0.5f, 0.5f, 0.0f), kBy, kMark},
            {36, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {38, 5, kFriend, 0, 3, chain(0.3f), kNow, kNext},
            {38, 6, kDriver, 3, 2, ts(0.5f, 0.4f, 0.0f, -0.02f), kBy, kMark},
            {40, 5, kFriend, 0, 3, chain(0.5f), kNow, kNext},
            {40, 6, kDriver, 3, 1, ts(0.5f, 0.5f, 0.5f), kBy, kNext},
            {40, 7, kNarration, 4, 1, kPlain, kBy, kMark},
            {42, 5, kFriend, 0, 3, rv(0.12f, 1.0f, 1.2f, 0.0f), kBy, kClosure, "jolt"},
            {42, 11, kNarration, -1, 16, rv(0.12f, 0.5f, 1.0f, 2.0f), kBy, End::None, nullptr, kit::kTextX, 400.0f},
            {42, 7, kDriver, 4, 1, ts(0.1f, 2.0f, 0.0f), kNow, kMark},
            {44, 5, kFriend, 0, 2, chain(0.5f), kNow, kNext},
            {44, 6, kDriver, 2, 2, ts(0.5f, 0.5f, 0.5f), kBy, kNext},
            {44, 7, kNarration, 4, 1, kPlain, kBy, kMark},
            {46, 5, kFriend, 0, 2, chain(0.5f), kNow, kNext},
            {46, 6, kDriver, 2, 1, ts(0.1f, 1.0f, 0.5f), kBy, kNext},
            {46, 7, kNarration, 3, 2, kPlain, kBy, kMark},
            {48, 5, kFriend, 0, 3, chain(0.5f), kNow, kNext},
            {48, 6, kDriver, 3, 1, ts(0.5f, 0.5f, 0.5f), kBy, kNext},
            {48, 7, kNarration, 4, 1, kPlain, kBy, kMark},
            {50, 5, kFriend, 0, 4, chain(1.0f), kNow, kNext},
            {50, 6, kNarration, 4, 1, kPlain, kBy, kMark},
            {52, 5, kNarration, 0, 1, kPlain, kNow, kMark},
            {54, 6, kNarration, 1, 4, kPlain, kBy, kMark},
            {56, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {58, 5, kNarration, 0, 4, kPlain, kNow, kMark},
            {60, 6, kDriver, 4, 1, ts(0.5f, 0.5f, 0.0f), kNow, kMark},
            {62, 5, kFriend, 0, 3, rv(0.15f, 0.5f, 0.5f, 0.5f), kNow, kClosure, "delayed answer"},
            {62, 6, kNarration, 3, 2, kPlain, kBy, kMark},
            {64, 5, kFriend, 0, 1, rv(0.15f, 0.5f, 0.5f, 0.5f), kNow, kNext},
            {64, 6, kNarration, 1, 3, kPlain, kBy, kMark},
            {66, 7, kNarration, 4, 1, kPlain, kNow, kMark},
            {68, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {70, 5, kNarration, 0, 5, rv(0.16f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {72, 5, kNarration, 0, 3, rv(0.16f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {74, 6, kNarration, 3, 2, rv(0.16f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {76, 20, kNarration, 0, 3, rv(0.16f, 0.5f, 0.5f, 0.5f), kNow, kClosure, "zoom"},
            {76, 21, kNarration, 3, 2, rv(0.37f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {78, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {82, 5, kDriver, 0, 1, ts(0.1f, 0.5f, 0.5f), kNow, kNext},
            {82, 6, kNarration, 1, 4, kPlain, kBy, kMark},
            {84, 5, kNarration, 0, 1, chain(0.5f), kBy, kNext},
            {84, 6, kFriend, 1, 3, chain(0.5f), kBy, kNext},
            {84, 7, kDriver, 4, 1, ts(0.1f, 0.5f, 0.0f, -0.02f), kBy, kMark},
            {86, 5, kDriver, 0, 1, ts(0.1f, 0.5f, 0.5f), kNow, kNext},
            {86, 6, kNarration, 1, 4, kPlain, kBy, kMark},
            {88, 5, kNarration, 0, 1, chain(0.5f), kBy, kNext},
            {88, 6, kFriend, 1, 3, chain(0.5f), kBy, kNext},
            {88, 7, kDriver, 4, 1, ts(0.1f, 0.5f, 0.0f, -0.02f), kBy, kMark},
            {90, 5, kFriend, 0, 4, chain(0.5f), kNow, kNext},
            {90, 6, kNarration, 4, 1, kPlain, kBy, kMark},
            {92, 11, kFriend, 0, 5, kPlain, kNow, kMark},
            {94, 11, kNarration, 0, 3, rv(0.12f, 0.4f, 0.5f, 0.5f), kNow, kNext},
            {94, 12, kDriver, 3, 1, ts(0.1f, 0.5f, 0.5f), kBy, kNext},
            {94, 13, kNarration, 4, 1, kPlain, kBy, kMark},
            {96, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {98, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {100, 5, kNarration, 0, 1, kPlain, kBy, kMark},
            {102, 6, kNarration, 1, 4, kPlain, kNow, kMark},
            {104, 5, kNarration, 0, 4, kPlain, kNow, kMark},
            {106, 5, kNarration, 0, 2, kPlain, kNow, kMark},
            {108, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {110, 11, kNarration, 0, 5, rv(0.12f, 0.5f, 1.6f, 0.0f), kNow, kMark},
            {112, 11, kDriver, 0, 1, ts(0.5f, 1.0f, 0.5f), kNow, kNext},
            {112, 12, kFriend, 1, 1, rv(0.2f, 1.0f, 1.2f, 0.5f), kBy, kNext},
            {112, 13, kDriver, 2, 1, ts(0.5f, 1.2f, 0.5f), kBy, kNext},
            {112, 14, kFriend, 3, 1, rv(0.3f, 1.0f, 1.2f, 0.5f, false, 0.8f), kBy, kNext},
            {112, 15, kNarration, 4, 1, rv(0.12f, 0.5f, 1.2f, 0.0f), kBy, kMark},
            {114, 11, kDriver, 0, 2, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {114, 12, kNarration, 2, 1, chain(0.5f), kBy, kNext},
            {114, 13, kFriend, 3, 1, rv(0.2f, 0.5f, 0.5f, 0.5f), kBy, kNext},
            {114, 14, kNarration, 4, 1, kPlain, kBy, kMark},
            {116, 11, kDriver, 0, 3, ts(0.5f, 0.5f, 0.5f, -0.03f), kNow, kNext},
            {116, 12, kNarration, 3, 2, kPlain, kBy, kMark},
            {118, 11, kFriend, 0, 2, rv(0.1f, 1.0f, 2.0f, 1.0f, false), kNow, kNext},
            {118, 12, kNarration, 2, 3, kPlain, kBy, kMark},
            {120, 11, kNarration, 0, 5, rv(0.18f, 0.5f, 0.5f, 0.0f, false), kNow, kMark},
            {122, 11, kNarration, 0, 5, rv(0.08f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {124, 11, kFriend, 0, 1, rv(0.1f, 1.0f, 2.0f, 1.0f), kNow, kNext},
            {124, 12, kDriver, 1, 1, ts(0.3f, 1.2f, 0.4f), kBy, kClosure, "chain 13 music"},
            {124, 13, kNarration, 2, 3, rv(0.12f, 0.3f, 0.5f, 0.0f), kBy, kMark},
            {126, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {128, 11, kNarration, 0, 2, kPlain, kNow, kMark},
            {130, 12, kNarration, 2, 3, kPlain, kNow, kMark},
            {132, 11, kNarration, 0, 2, kPlain, kNow, kMark},
            {134, 12, kNarration, 2, 3, kPlain, kBy, kMark},
            {136, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {140, 5, kDriver, 0, 2, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {140, 6, kFriend, 2, 1, rv(0.2f, 1.0f, 0.8f, 0.5f), kBy, kNext},
            {140, 7, kNarration, 3, 2, kPlain, kBy, kMark},
            {142, 11, kNarration, 0, 3, chain(0.5f), kNow, kClosure, "apparition"},
            {142, 12, kNarration, 3, 2, kPlain, kBy, kMark},
            {144, 11, kFriend, 0, 1, rv(0.2f, 1.0f, 1.2f, 0.5f), kNow, kNext},
            {144, 12, kFriend, 1, 1, rv(0.2f, 1.0f, 1.2f, 1.5f), kBy, kClosure, "all clear"},
            {144, 13, kDriver, 2, 1, ts(0.5f, 0.5f, 0.5f), kBy, kNext},
            {144, 14, kNarration, 3, 2, kPlain, kBy, kMark},
            {146, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {148, 5, kNarration, 0, 5, kPlain, kBy, kMark},
            {150, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {152, 5, kNarration, 0, 5, kPlain, kBy, kMark},
            {154, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {162, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {164, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {168, 5, kNarration, 0, 3, kPlain, kNow, kMark},
            {170, 6, kNarration, 3, 2, kPlain, kBy, kMark},
            {172, 5, kNarration, 0, 3, kPlain, kNow, kMark},
            {174, 6, kNarration, 3, 1, kPlain, kNow, kMark},
            {176, 7, kNarration, 4, 1, kPlain, kBy, kMark},
            {178, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {180, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {180, 12, kFriend, 1, 1, rv(0.12f, 1.0f, 1.0f, 0.5f, false), kBy, kNext},
            {180, 13, kDriver, 2, 1, ts(0.5f, 1.0f, 0.0f), kBy, kClosure, "apparition"},
            {180, 14, kFriend, 3, 1, rv(0.12f, 1.0f, 1.0f, 0.5f, false), kBy, kNext},
            {180, 15, kNarration, 4, 1, rv(0.12f, 0.5f, 1.0f, 0.0f), kBy, kMark},
            {182, 11, kFriend, 0, 3, chain(0.5f), kNow, kClosure, "delayed notice"},
            {182, 12, kNarration, 3, 2, rv(0.12f, 2.5f, 0.5f, 0.0f), kBy, kMark},
            {184, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kClosure, "face change"},
            {184, 12, kFriend, 1, 1, chain(0.5f), kBy, kNext},
            {184, 13, kNarration, 2, 1, chain(0.5f), kBy, kClosure, "laugh pulse"},
            {184, 14, kFriend, 3, 1, chain(0.5f), kBy, kNext},
            {184, 15, kNarration, 4, 1, kPlain, kBy, kMark},
            {188, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {190, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.0f), kNow, kClosure, "apparition"},
            {190, 12, kFriend, 1, 1, rv(0.12f, 1.0f, 1.0f, 0.5f), kBy, kNext},
            {190, 13, kNarration, 2, 3, kPlain, kBy, kMark},
            {192, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {196, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {198, 5, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {198, 6, kFriend, 1, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "slow to halt"},
            {198, 7, kNarration, 2, 1, rv(0.12f, 0.5f, 0.5f, 0.5f, false), kBy, kNext},
            {198, 8, kNarration, 3, 1, rv(0.18f, 0.5f, 0.5f, 2.0f, false), kBy, kNext},
            {198, 9, kNarration, 4, 1, kPlain, kBy, kMark},
            {200, 5, kNarration, 0, 2, chain(0.5f), kNow, kNext},
            {200, 6, kFriend, 2, 1, chain(0.5f), kBy, kNext},
            {200, 7, kNarration, 3, 2, kPlain, kBy, kMark},
            {204, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {206, 5, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {206, 6, kFriend, 1, 1, rv(0.12f, 1.0f, 1.0f, 0.5f), kBy, kNext},
            {206, 7, kNarration, 2, 3, kPlain, kBy, kMark},
            {208, 11, kNarration, 0, 3, rv(0.12f, 0.5f, 0.5f, 1.0f), kBy, kClosure, "door"},
            {208, 12, kNarration, 3, 1, chain(0.5f), kBy, kClosure, "trunk"},
            {208, 13, kNarration, 4, 1, kPlain, kBy, kMark},
            {210, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {210, 12, kFriend, 1, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "chain 13 music"},
            {210, 13, kNarration, 2, 1, chain(0.5f), kBy, kNext},
            {210, 14, kNarration, 3, 1, chain(0.5f), kBy, kNext},
            {210, 15, kNarration, 4, 1, kPlain, kBy, kMark},
            {212, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {216, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {218, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {218, 12, kFriend, 1, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kNext},
            {218, 13, kNarration, 2, 1, kPlain, kBy, kMark},
            {220, 14, kNarration, 3, 2, kPlain, kBy, kMark},
            {222, 5, kNarration, 0, 2, chain(0.5f), kBy, kClosure, "chain 6"},
            {222, 6, kDriver, 2, 1, ts(0.5f, 0.5f, 0.5f), kBy, kClosure, "engine start"},
            {222, 7, kNarration, 3, 1, chain(0.5f), kBy, kClosure, "drive off"},
            {222, 8, kNarration, 4, 1, kPlain, kBy, kMark},
            {224, 5, kNarration, 0, 2, rv(0.3f, 0.5f, 0.2f, 0.0f), kNow, kMark},
            {226, 6, kNarration, 2, 3, kPlain, kNow, kMark},
            {228, 5, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {228, 6, kFriend, 1, 1, chain(0.5f), kBy, kNext},
            {228, 7, kNarration, 2, 3, kPlain, kBy, kMark},
            {230, 5, kNarration, 0, 1, kPlain, kBy, kMark},
            {232, 6, kNarration, 1, 3, kPlain, kNow, kMark},
            {234, 7, kNarration, 4, 1, rv(0.12f, 0.5f, 0.5f, 1.4f), kBy, kClosure, "eye close"},
            {236, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {238, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {240, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {244, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {246, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {248, 5, kNarration, 0, 2, chain(0.5f), kNow, kClosure, "picture in"},
            {248, 6, kNarration, 2, 3, kPlain, kBy, kMark},
            {250, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {252, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {254, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {256, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {258, 5, kNarration, 0, 2, kPlain, kBy, kMark},
            {260, 6, kNarration, 2, 3, kPlain, kNow, kMark},
            {262, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {264, 11, kFriend, 0, 5, rv(0.01f, 0.0f, 0.0f, 0.0f, false), kBy, End::None},
            {268, 11, kFriend, 0, 5, rv(0.01f, 0.0f, 0.0f, 0.0f, false), kBy, End::None},
            {274, 11, kFriend, 0, 5, rv(0.01f, 0.0f, 0.0f, 0.0f, false), kBy, End::None},
            {266, 11, kNarration, 0, 1, chain(0.5f), kNow, kNext},
            {266, 12, kDriver, 1, 1, ts(0.5f, 0.5f, 0.0f), kBy, kMark},
            {270, 11, kNarration, 0, 1, kPlain, kNow, kMark},
            {272, 11, kNarration, 0, 3, rv(0.1f, 0.5f, 1.0f, 0.0f), kBy, kMark},
            {276, 11, kNarration, 0, 5, rv(0.1f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {278, 11, kNarration, 0, 5, rv(0.1f, 0.5f, 0.5f, 0.0f), kNow, kMark},
        },
        // Texts.
        {
            {2, 5, "その週末、私は車を走らせていた。\n行き先は、Ａ子が見つけてきた廃道だ。\n心霊スポットとして噂の場所らしい。\n気は進まなかったけれど、\nＡ子の頼みは、どうしても断れない。"},
            {4, 20, "「運転ありがとね！\n　こんな遠くまで、ごめんね。\n　あ、そうだ。これ、あげる」"},
            {4, 21, "申し訳なさそうに、Ａ子は\n温かい缶コーヒーを差し出してきた。"},
            {6, 20, "「えっ、いいの？　ありがとう」"},
            {6, 21, "わざわざ私のために\n買っておいてくれたらしい。\nこういうところがあるから、\nＡ子は憎めないのだ。"},
            {8, 5, "窓の外では、夕日が沈んでいく。\n空の赤が少しずつ薄れていき、\nやがて辺りは闇に包まれた。\n見知らぬ土地で迎える夜は、\nなんだか心細い。"},
            {10, 5, "日が暮れると、いつも胸がざわつく。\nそういえば、昔どこかで\nこんな話を聞いたことがある。\n夕暮れにまつわる、\n古い言い伝えだ。"},
            {12, 5, "昔、まだ灯りなどなかった頃、\n人々は夜をひどく恐れていた。\n闇の中では獣に襲われ、\n道に迷い、\n多くの人が命を落としたという。"},
            {14, 5, "だから夕日は、夜を呼ぶ\n恐ろしい儀式だと考えられていた。\nすべてを赤く染め上げて、\n闇を連れてくる、\n不吉なものだと。"},
            {16, 5, "そして、故郷から遠く離れた場所で\n夕日を見た者は、\n二度と帰ってこられない。\nそんなふうに\n言い伝えられてきたのだそうだ。"},
            {18, 5, "夕暮れに感じる不安は、\n先祖たちの恐怖が、\n今も私たちの中に\n生き続けている\n証なのかもしれない。"},
            {20, 5, "……なんて、縁起でもない。\nこれから心霊スポットに\n行こうというときに、\nこんなことを考えるなんて。\n私は嫌な考えを振り払った。"},
            {22, 27, "高速を降りてからは、\nＡ子の案内で山道を進んだ。\n\n街灯もない夜の道は、\n真っ暗で何も見えない。\nヘッドライトだけが頼りだ。\nときどき、対向車が\nすれ違っていく。"},
            {22, 28, "一台、"},
            {22, 29, "      二台、"},
            {22, 30, "                やがて、車は途絶えた。\n\n前にも後ろにも、誰もいない。\n走っているのは、私たちだけだ。\n来たことを、少しだけ後悔した。\n"},
            {22, 5, "「次の角を右ね。\n　そこが廃道の入り口だよ」"},
            {28, 5, "廃道の入り口には、看板が立っていた。"},
            {28, 6, "【この先危険　関係者以外立入禁止】"},
            {28, 7, "なんだか、嫌な予感がする。\nでも、ここまで来て引き返せない。\n私はアクセルを踏み込んだ。"},
            {32, 5, "「夜のドライブって、\n　なんだか特別な感じがするよね。\n　空気もすごく澄んでるし」"},
            {32, 6, "「そうだね。\n　ここが廃道じゃなければね」"},
            {34, 5, "「ねえ、廃道に来るのって\n　初めてなんでしょ？\n　もしかして、怖い？」"},
            {34, 6, "「ちょっと不安だけど、\n　大丈夫だよ」"},
            {36, 5, "廃道は、思った以上に荒れていた。\n舗装はひび割れ、\nところどころに石が転がっている。\n買ったばかりの新車なのに、\n傷がつかないか心配だ。"},
            {38, 5, "「思ってたより不気味だね。\n　これは、本当に\n　何か出るかもしれないよ」"},
            {38, 6, "「ちょっと、\n　そういうこと言わないでよ」"},
            {40, 5, "「この不気味な雰囲気、\n　たまらないなあ。\n　なんだかワクワクしてきた！」"},
            {40, 6, "「ワクワク……？」"},
            {40, 7, "Ａ子、大丈夫だろうか。"},
            {42, 5, "「……ねえ。\n　ねえってば！\n　聞いてる？」"},
            {42, 11, "誰もいない道。\n聞こえるのは、エンジンの音だけ。\n\nヘッドライトに照らされた道が、\nどこまでも続いている。\n\n静かだ。\n本当に、静かだ。\n\nまるで、この世界に\n私たちしかいないみたい。\n\nこの静けさが、\nなぜだか、とても美しく思える。\nこの道は、どこか別の世界に\nつながっているのかもしれない。"},
            {42, 7, "「あ、ごめん。ぼーっとしてた」"},
            {44, 5, "「ごめんね、こんな遅くまで\n　運転させちゃって」"},
            {44, 6, "「ううん、大丈夫。\n　それより、どうしたの？」"},
            {44, 7, "変な妄想をしていたなんて、言えない。"},
            {46, 5, "「大事なこと、\n　まだ決めてなかったなと思って」"},
            {46, 6, "「大事なこと？」"},
            {46, 7, "何のことだろう。\n思い当たることは何もない。"},
            {48, 5, "「もし、アレが出たら、\n　どうするのか\n　決めておかないと」"},
            {48, 6, "「どういうこと？」"},
            {48, 7, "Ａ子が、何か不吉なことを言い出した。"},
            {50, 5, "「もし声が聞こえてきて、\n　『止まれ』って言われたら……\n　そのとき、あなたは\n　止まる？」"},
            {50, 6, "突然の質問に、私は戸惑った。"},
            {52, 5, "私は、Ａ子から聞いた話を思い出した。"},
            {54, 6, "夜中の十二時過ぎ、使われなくなった\n道を車で走っていると、\nどこからともなく、\n声が聞こえてくるという。"},
            {56, 5, "その声は「止まれ」と呼びかけてくる。\n振り返ると、車の後ろを\n黒い人影がついてきていて、\n何度も、何度も、\n止まれと呼び続けるのだそうだ。"},
            {58, 5, "けれど、その声に従っては\nいけない。\n決して、車を止めてはいけない。\n噂は、そう締めくくられていた。"},
            {60, 6, "「絶対に止まっちゃダメ、でしょ？」"},
            {62, 5, "「でもさ、呼びかけてくる人を\n　無視するのって、\n　ちょっとかわいそうじゃない？」"},
            {62, 6, "Ａ子の言い方が、なんだか不気味だ。\n私は返事に困ってしまった。"},
            {64, 5, "「無視しちゃ、ダメだよ」"},
            {64, 6, "どう答えるのが、\n正解なのだろう。\n冗談なのか、本気なのか……。"},
            {66, 7, "私は、すっかり困り果ててしまった。"},
            {68, 5, "ホラーは嫌いじゃない。\nけれど、幽霊を本気で信じる人には、\n昔、痛い目にあったことがある。\nそれ以来、この手の話には\n慎重になっている。"},
            {70, 5, "学生の頃、何気なく\n「幽霊なんていないよ」と言ったら、\nそれを聞いた子たちが\n怒り出して、\n大騒ぎになってしまったのだ。"},
            {72, 5, "それからは毎日のように、\nうんざりするほどの怖い話を\n聞かされ続けた。"},
            {74, 6, "彼女たちは口をそろえて、\n「嘘じゃない」と言い張った。"},
            {76, 20, "そして、周りのみんなに\n「幽霊を信じる」と\n言わせようとした。"},
            {76, 21, "何より怖かったのは、\nあの真剣で、無邪気な目だった。"},
            {78, 5, "いいかげんな答え方をしたら、\nＡ子を傷つけてしまうかもしれない。\n声に呼ばれたら、止まるのか。\n止まらないのか。\n私は、どうしよう……。"},
            {82, 5, "「うーん、止まる……かな」"},
            {82, 6, "声をかけられたのに無視するのは、\n失礼な気がする。\nきちんと応えるべきだろう。\n私はそう思った。"},
            {84, 5, "すると突然、Ａ子が吹き出した。"},
            {84, 6, "「あははっ、冗談だよ冗談！\n　まさか本当に止まるなんて\n　言うとは思わなかった！」"},
            {84, 7, "「ちょっと、やめてよ」"},
            {86, 5, "「うーん、止まらない……かな」"},
            {86, 6, "こんな夜道で、女二人きりで\n車を止めるのは危ない。\n何を言われても、\n無視するのが一番だ。"},
            {88, 5, "すると突然、Ａ子が吹き出した。"},
            {88, 6, "「あははっ、冗談だよ冗談！\n　そりゃあ、誰だって\n　止まらないよね！」"},
            {88, 7, "「ちょっと、やめてよ」"},
            {90, 5, "「でも、困った顔が\n　すっごく可愛かったよ。\n　ふふっ、\n　からかいがいがあるなあ」"},
            {90, 6, "私は、あきれてため息をついた。"},
            {92, 11, "「でも、本当にアレが来たら、\n　よく考えて選んでね。\n　あなたが選んだことなら、\n　私はどんな結果になっても\n　受け入れるから」"},
            {94, 11, "Ａ子は真剣な顔をしている。\nでも、どうせまたいたずらだろう。\nもう冗談はたくさんだ。"},
            {94, 12, "「はいはい、わかったよ」"},
            {94, 13, "私は運転に集中することにした。"},
            {96, 5, "周りには、民家も街灯もない。\nこんな道で事故を起こしたら、\n助けを呼ぶのも難しいだろう。\n慎重に、\n運転しなければ。"},
            {98, 5, "窓はしっかり閉めてある。\nエンジンの音もあるし、\n外の声なんて、\n聞こえるはずがない。\n少し、安心した。"},
            {100, 5, "……あれ？　何かがおかしい。"},
            {102, 6, "掲示板に書き込んだ人は、\nどうやってその声を聞いたのだろう。\nＡ子に、\n聞いてみようか。"},
            {104, 5, "……いや、やめておこう。\nどうせ、作り話に決まっている。\nわざわざ聞いたら、\nまたからかわれるだけだ。"},
            {106, 5, "…………\n…………"},
            {108, 5, "Ａ子が、急に黙り込んでしまった。\nさっきまで、あんなに\nはしゃいでいたのに。\n静かすぎて、\nかえって落ち着かない。"},
            {110, 11, "ちらりと横を見ると、\nＡ子は一点をじっと見つめていた。\n瞬きひとつしない。\n……車に酔ったのだろうか。\n心配になってきた。"},
            {112, 11, "「大丈夫？　少し休憩する？」"},
            {112, 12, "「……聞こえる」"},
            {112, 13, "「え？」"},
            {112, 14, "「止まれって、言ってる」"},
            {112, 15, "また、私を怖がらせるつもりだ。"},
            {114, 11, "「はいはい、聞こえる聞こえる。\n　怖いねー」"},
            {114, 12, "もちろん、何も聞こえない。"},
            {114, 13, "「本当に聞こえるの」"},
            {114, 14, "思ったより、しつこい冗談だ。"},
            {116, 11, "「もう、その手には\n　乗らないからね。\n　さっきも騙されたんだから」"},
            {116, 12, "これ以上、Ａ子の冗談に\n付き合うつもりはない。"},
            {118, 11, "「本当なの！\n　本当に聞こえるの！」"},
            {118, 12, "Ａ子の叫び声に、思わず体がすくむ。\nもしかして、Ａ子は女優なの？\nそれくらい、迫真の演技だった。"},
            {120, 11, "そのときだった。\nどこからか、低い声が聞こえた。\nうめくような、\n気味の悪い声。\n耳にまとわりつくような……。"},
            {122, 11, "……と……ま……れ……\n\n今度は、はっきりと聞こえた。\n止まれ、と。\nたしかに、そう言っている。"},
            {124, 11, "「……聞こえたでしょ？」"},
            {124, 12, "「う、うん……聞こえた」"},
            {124, 13, "でも、窓はすべて閉まっている。\n外の声なんて、\n聞こえるはずがないのに。"},
            {126, 11, "外から聞こえたにしては、\nあまりにもはっきりしすぎている。\nまるで、すぐ近くで\n囁かれたような……。\nあの声は、車の中から聞こえたのだ。"},
            {128, 11, "そのとき、恐ろしい考えが\n頭をよぎった。"},
            {130, 12, "もしかして、\n後ろの座席に、\n誰かが隠れている……？"},
            {132, 11, "そんなはずはない。\n誰かがいるなんて、ありえない。"},
            {134, 12, "おそるおそる、ルームミラーを見る。\n後ろには、誰も映っていない。\n……当たり前だ。"},
            {136, 11, "でも、死角に隠れることは\nできるかもしれない。\nミラーだけでは、安心できない。\n後ろの座席を、\n確かめるべきだろうか。"},
            {140, 5, "「ねえ、Ａ子。\n　後ろ、見てくれない？」"},
            {140, 6, "「……うん、わかった」"},
            {140, 7, "Ａ子もきっと、後ろに何かが\nいるかもしれないと感じているのだ。"},
            {142, 11, "……待って。\nもし本当に何かがいたら、\nすぐに襲いかかってくるかもしれない。"},
            {142, 12, "止めようとしたけれど、もう遅い。\nＡ子は、すでに振り返っていた。"},
            {144, 11, "「…………」"},
            {144, 12, "「……何もいないよ」"},
            {144, 13, "「そ、そう。ありがとう」"},
            {144, 14, "よかった。\nそうだよね、何かいるはずがない。"},
            {146, 5, "でも、あの声は確かに聞こえた。\n気のせいなんかじゃない。\n一度、落ち着いて\nよく考えてみよう。\n何が起きているのか。"},
            {148, 5, "噂では、使われなくなった道で\n声が聞こえてくるという。\n今夜の私たちと、\nまったく同じだ。\n偶然とは思えない。"},
            {150, 5, "噂の中では、黒いものが\n車の後ろをついてくる。\nでも、今夜は\n何もついてきていない。\nそこだけが、噂と違う。"},
            {152, 5, "ミラーにも、後ろの座席にも、\nおかしなものは何もなかった。\nじゃあ、あの声は\nいったいどこから\n聞こえてきたのだろう。"},
            {154, 5, "車を止めて確かめれば、\n声の正体がわかるかもしれない。\nそれは、\n私にもわかっている。\nでも……。"},
            {162, 5, "車を止めたら、\n噂が本当になってしまうかもしれない。\n止まってはいけない。\nそれが、\n噂の決まりなのだから。"},
            {164, 5, "いっそ、声なんて\n無視してしまったほうが\nいいのかもしれない。\n聞こえなかったことにすれば……。\nどうしよう。"},
            {168, 5, "……いや、無視するのは違う。\n私はもう、あの声を\n聞いてしまったのだから。"},
            {170, 6, "それにしても、あの声は\nどこから聞こえたのだろう。"},
            {172, 5, "声は、後ろから聞こえた。\nでも、後ろの座席には\n何もいなかった。"},
            {174, 6, "ということは……。"},
            {176, 7, "怪しいのは、トランクだ。"},
            {178, 5, "でも、トランクを確かめるには\n車を止めなければならない。\nそれは、声の言う通りにすることだ。\nＡ子に、\n相談してみよう。"},
            {180, 11, "「トランクが、怪しいと思うの」"},
            {180, 12, "「…………」"},
            {180, 13, "「だから、一度車を止めて……」"},
            {180, 14, "「いいよ」"},
            {180, 15, "Ａ子は、私の言葉をさえぎった。"},
            {182, 11, "「よく考えて選んだことなら、\n　どんな結果になっても\n　受け入れなきゃね」"},
            {182, 12, "恐ろしい結末が、\n頭に浮かんでしまう。"},
            {184, 11, "「私ひとりじゃ、決められないよ」"},
            {184, 12, "「大丈夫、きっとうまくいくよ」"},
            {184, 13, "それでも、不安は消えない。"},
            {184, 14, "「自分を信じて」"},
            {184, 15, "どうしよう……。"},
            {188, 5, "不安なまま走り続けるのは\nよくない。\nでも、決して止まっては\nいけない。\nそれが噂の決まりなのだから。"},
            {190, 11, "「やっぱり、止まらないことにする」"},
            {190, 12, "「……そっか」"},
            {190, 13, "Ａ子は、がっかりしたように見えた。\nもしかして、Ａ子は\n止まってほしかったのだろうか。"},
            {192, 11, "Ａ子は、オカルトに詳しい。\nそのＡ子が、\nなんだか不安そうにしている。\nもう一度、\nよく考え直したほうがいいだろうか。"},
            {196, 5, "やっぱり、止まろう。\n止まって、トランクを確かめよう。\nこのまま不安を抱えて\n走り続けるよりは、\nずっといいはずだ。"},
            {198, 5, "「やっぱり、止まることにする」"},
            {198, 6, "「ふふっ、わかった」"},
            {198, 7, "どうか、何も起きませんように。"},
            {198, 8, "少しずつ、速度を落として……"},
            {198, 9, "ついに、私は車を止めた。"},
            {200, 5, "……何も起きない。\n張りつめていた自分が、ばかみたいだ。"},
            {200, 6, "「私、見てこようか？」"},
            {200, 7, "Ａ子は、ひとりで行くつもりらしい。\nどうしよう。"},
            {204, 5, "Ａ子ひとりに\n行かせるわけにはいかない。\n私も一緒に行って、\nこの目で\n確かめよう。"},
            {206, 5, "「私が先に行くよ」"},
            {206, 6, "「ふふっ、本当にいいの？」"},
            {206, 7, "その言葉に、胸がざわついた。\nそれでも、私は\n車のドアを開けた。"},
            {208, 11, "外は、真っ暗だった。\n足元に気をつけながら、\n私はゆっくりとトランクへ向かった。"},
            {208, 12, "Ａ子も、車から降りてきた。"},
            {208, 13, "準備は、できた。"},
            {210, 11, "「じゃあ、トランクを開けるね」"},
            {210, 12, "「……本当に、いいの？」"},
            {210, 13, "どういう意味だろう。"},
            {210, 14, "トランクを確かめるために止まったのに。"},
            {210, 15, "どうして、今さらためらうの？"},
            {212, 11, "……本当は、私も怖い。\nトランクの中に、\n何かが入っているかもしれない。\n開けるべきか、\n開けないべきか。"},
            {216, 11, "ここまで来たのに、\nどうしても手が動かない。\n嫌な予感が、\n消えてくれない。\nやっぱり、開けられない。"},
            {218, 11, "「ごめん、やっぱり開けられない」"},
            {218, 12, "「あははっ、そうだよね」"},
            {218, 13, "Ａ子は、あっさりとうなずいた。"},
            {220, 14, "私たちは、暗闇の中を\n車へと引き返した。"},
            {222, 5, "こんな所に長くいるのは危険だ。\n早く、ここを離れよう。"},
            {222, 6, "「じゃあ、出発するよ」"},
            {222, 7, "Ａ子に声をかけて、アクセルを踏む。"},
            {222, 8, "車は、ゆっくりと走り出した。"},
            {224, 5, "…………\n…………"},
            {226, 6, "しばらく走ったけれど、\nまだ声は聞こえてこない。\nＡ子は、大丈夫だろうか。"},
            {228, 5, "「Ａ子、まだ声は聞こえる？」"},
            {228, 6, "「ううん、今は何も」"},
            {228, 7, "ほっとした。\nでも、次に声が聞こえたら、\nまたパニックになるかもしれない。"},
            {230, 5, "そのとき、私はひらめいた。"},
            {232, 6, "声がどこから聞こえてくるのかは、\n最初から問題じゃなかったのだ。\n大事なのは、そこじゃない。"},
            {234, 7, "声を、聞かなければいいのだ。"},
            {236, 5, "声さえ聞こえなければ、\nこれはただの\n夜中のドライブだ。\n何も\n怖いことはない。"},
            {238, 5, "スピードを出したまま\n窓を開ければ、\n風の音で、\n声はかき消されるはずだ。\nいい考えかもしれない。"},
            {240, 5, "でも、そうすると、\nＡ子との会話も\n聞こえなくなってしまう。\n何かあったときに、\n困るかもしれない。"},
            {244, 5, "窓は、閉めたままにしておこう。\n何が起きるかわからない。\n今は、\n安全が\n第一だ。"},
            {246, 5, "でも、声はきっとまた聞こえてくる。\n私も、Ａ子も、\nこれ以上は\n耐えられそうにない。\nどうすればいいのだろう。"},
            {248, 5, "もう一度、\nよく考えてみよう。"},
            {248, 6, "声を聞かないようにするのは\n無理だった。\nだったら、向き合うしかない。"},
            {250, 5, "止まれと呼びかける声は、\nいったい何を\n望んでいるのだろう。\n私たちに、\n何をさせたいのだろう。"},
            {252, 5, "さっき車を止めたとき、\n何も起こらなかった。\nつまり、あの声は\n私たちを襲うための\nものではない。"},
            {254, 5, "もし襲うつもりなら、\nもっと怖い言葉で脅して、\n事故を起こさせようとするはずだ。\n止まれ、なんて\n言わないだろう。"},
            {256, 5, "止まった車は、\n事故を起こさない。\n止まれという声は、\n自分で自分の目的を\n邪魔していることになる。"},
            {258, 5, "もしかして、あの声は\n事故を防ごうとしている……？"},
            {260, 6, "あの声は、噂とは\nまったく逆のことを\n伝えようとしているのかもしれない。"},
            {262, 5, "この先で、\n何か事故が起きようとしている。\nだから、あの声は\n必死に叫んでいるのでは\nないだろうか。"},
            {264, 11, "「いやあああああああああ\n　あああああああああああ\n　あああああああああああ\n　あああああああああああ\n　ああああああああっ！！」"},
            {268, 11, "「いやあああああああああ\n　あああああああああああ\n　あああああああああああ\n　あああああああああああ\n　ああああああああっ！！」"},
            {274, 11, "「いやあああああああああ\n　あああああああああああ\n　あああああああああああ\n　あああああああああああ\n　ああああああああっ！！」"},
            {266, 11, "突然、Ａ子が叫び出した。"},
            {266, 12, "「Ａ子、落ち着いて！」"},
            {270, 11, "Ａ子は、まったく落ち着く様子がない。"},
            {272, 11, "そのとき、\n車が勝手に\nスピードを上げ始めた。"},
            {276, 11, "Ａ子は、完全にパニックになっている。\n車は止まらない。\nもう、どうすればいいのか\nわからない。\n止まるべきなのか……？"},
            {278, 11, "止まってはいけない、という決まりは\n間違っているのかもしれない。\nあの声は、\n止まれと言っていた。\nどうしよう……。"},
        },
        // Taps.
        // Taps.
        {
            {3, {5}, 0.4f},
            {5, {20, 21}, 0.3f},
            {7, {20, 21}, 0.3f, 0, tap7},
            {9, {5}, 0.0f},
            {11, {5}, 0.4f},
            {13, {5}, 0.4f},
            {15, {5}, 0.4f},
            {17, {5}, 0.4f},
            {19, {5}, 0.4f},
            {21, {5}, 0.0f, 0, tap21},
            {23, {}, 0.0f},
            {29, {}, 0.0f},
            {33, {5, 6}, 0.0f},
            {35, {5, 6}, 0.4f},
            {37, {5}, 0.0f},
            {39, {5, 6}, 0.0f},
            {41, {5, 6, 7}, 0.0f, 0, tap41, kit::kSoundTextSend, false, true},
            {43, {5, 7}, 0.0f},
            {45, {5, 6, 7}, 0.0f},
            {47, {5, 6, 7}, 0.0f},
            {49, {5, 6, 7}, 0.0f},
            {51, {5, 6}, 0.0f},
            {53, {}, 0.0f},
            {55, {5, 6}, 0.0f},
            {57, {5}, 0.0f},
            {59, {}, 0.1f, 0, tap59},
            {61, {5, 6}, 0.0f},
            {63, {5, 6}, 0.0f},
            {65, {}, 0.4f},
            {67, {5, 6, 7}, 0.4f},
            {69, {5}, 0.4f},
            {71, {5}, 0.4f},
            {73, {}, 0.4f, 0, tap73},
            {75, {5, 6}, 0.4f},
            {77, {20, 21}, 0.4f, 0, tap77},
            {79, {5}, 0.4f},
            {83, {5, 6}, 0.0f},
            {85, {5, 6, 7}, 0.0f, 90},
            {87, {5, 6}, 0.0f},
            {89, {5, 6, 7}, 0.0f},
            {91, {5, 6}, 0.0f},
            {93, {11}, 0.0f},
            {95, {11, 12, 13}, 0.4f, 0, tap95},
            {97, {5}, 0.0f},
            {99, {5}, 0.4f},
            {101, {}, 0.4f},
            {103, {5, 6}, 0.4f},
            {105, {5}, 0.4f, 0, tap105},
            {107, {5}, 0.4f},
            {109, {5}, 0.4f},
            {111, {11}, 0.0f},
            {113, {11, 12, 13, 14, 15}, 0.0f},
            {115, {11, 12, 13, 14}, 0.0f},
            {117, {11, 12}, 0.0f},
            {119, {11, 12}, 0.0f},
            {121, {11}, 0.0f},
            {123, {11}, 0.0f},
            {125, {11, 12, 13}, 0.4f, 0, tap125},
            {127, {11}, 0.4f},
            {129, {}, 0.4f},
            {131, {11, 12}, 0.4f},
            {133, {}, 0.4f},
            {135, {11, 12}, 1.4f, 0, tap135},
            {137, {11}, 0.4f},
            {141, {5, 6, 7}, 0.4f},
            {143, {11, 12}, 0.0f},
            {145, {11, 12, 13, 14}, 0.4f},
            {147, {5}, 0.4f},
            {149, {5}, 0.4f},
            {151, {5}, 0.4f, 0, tintPicture},
            {153, {5}, 0.4f, 0, tintPicture},
            {155, {5}, 0.4f, 162},
            {163, {5}, 0.4f},
            {165, {5}, 0.4f},
            {169, {}, 0.0f},
            {171, {5, 6}, 0.4f},
            {173, {}, 0.4f, 0, tintPicture},
            {175, {}, 0.4f},
            {177, {5, 6, 7}, 0.4f, 0, tap177},
            {179, {5}, 0.0f},
            {181, {11, 12, 13, 14, 15}, 0.0f},
            {183, {11, 12}, 0.0f},
            {185, {11, 12, 13, 14, 15}, 0.4f},
            {189, {5}, 0.0f},
            {191, {11, 12, 13}, 0.0f},
            {193, {11}, 0.4f},
            {197, {5}, 0.0f},
            {199, {5, 6, 7, 8, 9}, 0.0f},
            {201, {5, 6, 7}, 0.4f},
            {205, {5}, 0.0f},
            {207, {5, 6, 7}, 0.4f},
            {209, {11, 12, 13}, 0.0f},
            {211, {11, 12, 13, 14, 15}, 0.4f},
            {213, {11}, 0.4f},
            {217, {11}, 0.0f},
            {219, {}, 0.0f},
            {221, {11, 12, 13, 14}, 0.4f},
            {223, {5, 6, 7, 8}, 0.0f},
            {225, {}, 0.0f},
            {227, {5, 6}, 0.0f},
            {229, {5, 6, 7}, 0.0f},
            {231, {}, 0.4f},
            {233, {}, 0.6f},
            {235, {5, 6, 7}, 0.4f},
            {237, {5}, 0.4f},
            {239, {5}, 0.4f},
            {241, {5}, 1.5f, 0, tap241, nullptr},
            {245, {5}, 0.4f},
            {247, {5}, 0.4f},
            {249, {5, 6}, 0.4f},
            {251, {5}, 0.4f},
            {253, {5}, 0.4f},
            {255, {5}, 0.4f},
            {257, {5}, 0.4f},
            {259, {}, 0.4f},
            {261, {5, 6}, 0.4f},
            {263, {5}, 0.0f},
            {265, {11}, 0.4f},
            {267, {11, 12}, 0.0f},
            {269, {11}, 0.4f, 0, tap269},
            {271, {11}, 0.4f},
            {273, {11}, 0.0f},
            {275, {11}, 0.4f, 0, detachPicture},
            {277, {11}, 0.4f},
            {279, {11}, 0.4f},
        },
        // Closures that end labels.
        {
            {4, "coffee", coffee},
            {22, "passing car 29", [](EventScene& s) { return passingCar(s, 29); }},
            {22, "passing car 30", [](EventScene& s) { return passingCar(s, 30); }},
            {28, "notice", notice},
            {42, "jolt", jolt},
            {62, "delayed answer", delayedAnswer},
            {76, "zoom", zoom},
            {124, "chain 13 music", chain13Horror},
            {142, "apparition", lookBack},
            {144, "all clear", allClear},
            {180, "apparition", scare180},
            {182, "delayed notice", delayedNotice},
            {184, "face change", faceChange},
            {184, "laugh pulse", laughPulse},
            {190, "apparition", scare190},
            {198, "slow to halt", slowToHalt},
            {208, "door", door},
            {208, "trunk", trunk},
            {210, "chain 13 music", chain13Horror},
            {222, "chain 6", chain222},
            {222, "engine start", engineStart},
            {222, "drive off", driveOff},
            {234, "eye close", eyeClose},
            {248, "picture in", pictureIn},
        },
    };
    return segment;
}

}  // namespace lap0
