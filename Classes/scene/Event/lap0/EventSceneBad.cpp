// Steps 284 to 477 of the first event scene: the eight bad routes, each to
// its ending and the retry offer. Every route ends by leaving its curtain
// layer (tag 25) on screen and handing StepBadEnd to the base.
#include "Animation/AnimationPlayer.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/Event/lap0/EventSceneSteps.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/SceneSupport.h"

namespace lap0 {
namespace {

using namespace steps;

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

constexpr int kDriver = 0;
constexpr int kFriend = 1;
constexpr int kNarration = 4;

// The driver's spoken lines: the scene's textSpeed a letter.
constexpr Reveal ts(float newline, float space, float endWait) {
    return Reveal{0.0f, 0.0f, newline, space, endWait, true, true};
}
constexpr Reveal kPlain{};
// Narration and the friend at 0.12 s a letter, waiting `endWait` before what follows.
constexpr Reveal chain(float endWait, float newline = 0.5f) { return rv(0.12f, newline, 0.5f, endWait); }

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kCarQ = "Sound/effect/car_q.mp3";
constexpr const char* kBadEndMusic = "Sound/bgm_horror_badend.mp3";
constexpr const char* kHorror3 = "Sound/bgm_horror_3.mp3";
constexpr const char* kTired = "Sound/bgm_tired.mp3";
constexpr const char* kSuprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kSuprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1.mp3";
constexpr const char* kWhisperS = "Sound/voice/man_whisper_1_s.mp3";
constexpr const char* kWhisperSS = "Sound/voice/man_whisper_1_ss.mp3";
constexpr const char* kWhisperQ = "Sound/voice/man_whisper_1_q.mp3";
constexpr const char* kWhisperSlow = "Sound/voice/man_whisper_1_slow.mp3";
constexpr const char* kWhisper4Q = "Sound/voice/man_whisper_4_q.mp3";
constexpr const char* kWhisper5 = "Sound/voice/man_whisper_5.mp3";
constexpr const char* kCry = "Sound/voice/a_cry_1.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kMeCry = "Sound/voice/me_cry1.mp3";
constexpr const char* kMeDamage = "Sound/voice/me_damage.mp3";
constexpr const char* kDoorOpen = "Sound/effect/car_door_open.mp3";
constexpr const char* kDoorClose = "Sound/effect/car_door_close.mp3";
constexpr const char* kTrunkOpen = "Sound/effect/car_trank_open.mp3";
constexpr const char* kTrunkClose = "Sound/effect/car_trank_close.mp3";
constexpr const char* kCrash = "Sound/effect/car_crash.mp3";
constexpr const char* kCrashBreak = "Sound/effect/car_crash_break.mp3";

const Vec2 kPictureAt(160, 280);
constexpr int kPicture = 17;
constexpr int kLayer = 10;
constexpr int kCurtain = 25;

// ---- Small pieces the routes share ------------------------------------------------

void preloadEffects(std::initializer_list<const char*> files) {
    for (const char* f : files) audio()->preloadEffect(f);
}

// A call that plays `file` once, then begins label `tag` `delay` s later
// (the voice whispers and the doors of several routes).
engine::CallFunc* soundThenLabel(EventScene& s, int step, const char* what, const char* file, float delay, int tag) {
    EventScene* scene = &s;
    return kit::call(named(step, what), [scene, step, file, delay, tag] {
        effect(file);
        beginAfter(*scene, step, delay, tag);
    });
}
// A call that begins label `tag` and plays `file` as music (looping or once).
engine::CallFunc* musicAndLabel(EventScene& s, int step, const char* what, const char* file, Sound mode, int tag) {
    EventScene* scene = &s;
    return kit::call(named(step, what), [scene, file, mode, tag] {
        kit::playSound(file, mode);
        beginLabel(*scene, tag);
    });
}

float dpi(const EventScene& s) { return s.dpiScale; }
engine::Sprite* picture(EventScene& s, int tag = kPicture) { return s.getChildByTag<engine::Sprite>(tag); }
void runOnPicture(EventScene& s, engine::Action* action, int tag = kPicture) { kit::runOnChild(&s, tag, action); }
// A picture at (160, 280) at `scale` × the DPI scale.
engine::Sprite* addPicture(EventScene& s, const char* frame, float scale, int tag = kPicture) {
    return kit::addPicture(&s, frame, kPictureAt, dpi(s) * scale, tag);
}
engine::Sprite* hiddenPicture(EventScene& s, const char* frame, float scale) {
    engine::Sprite* p = addPicture(s, frame, scale);
    p->setVisible(false);
    return p;
}
// A black layer of the window at `opacity` (tag 10) under the pictures and later labels.
engine::LayerColor* blackLayer(EventScene& s, uint8_t opacity = 0) {
    return kit::fullWindowLayer(&s, Color4B(0, 0, 0, opacity), kLayer);
}
// The curtain that closes a route, transparent at first (tag 25).
engine::LayerColor* curtain(EventScene& s, const Color3B& colour) {
    return kit::fullWindowLayer(&s, Color4B(colour.r, colour.g, colour.b, 0), kCurtain);
}
engine::CallFunc* toBadEnd(EventScene& s, int step) {
    return kit::stepSetter(s.sceneStep, EventScene::kStepBadEnd, named(step, "bad end"));
}
engine::CallFunc* toStep(EventScene& s, int step, int next) {
    return kit::stepSetter(s.sceneStep, next, engine::format("%d to %d", step, next));
}
// The road animation leaves the scene for good, with all animation data.
void dropRoad(EventScene& s) {
    kit::removeChild(&s, 0);
    eventscene::releaseAnimationData();
}
// The road slides `dx` sideways in `seconds` from where it stands.
void slideRoad(EventScene& s, float dx, float seconds) {
    if (engine::Node* road = s.getChildByTag(0)) {
        const Vec2 at = road->getPosition();
        road->runAction(kit::moveTo(seconds, Vec2(at.x + dx, at.y)));
    }
}
// A sprite scaled to separate x and y factors.
engine::ScaleTo* scaleXY(float seconds, float x, float y) { return engine::ScaleTo::create(seconds, x, y); }
kit::Action* tintBlack(float seconds) { return kit::tintTo(seconds, 0, 0, 0); }
kit::Action* tintRed(float seconds) { return kit::tintTo(seconds, 255, 0, 0); }
kit::Action* tintWhite(float seconds) { return kit::tintTo(seconds, 255, 255, 255); }
// A sequence repeated for ever.
engine::RepeatForever* loop(std::initializer_list<kit::Action*> actions) {
    return engine::RepeatForever::create(kit::seq(actions));
}
// The small shake of a door slam: (+8, +1), (-6, -2), back, 0.1 s each.
kit::Shake doorJolt() { return kit::Shake{{Vec2(8, 1), Vec2(-6, -2)}, 2, 0.1f, 0.1f}; }

// ---- Bad route 0: the back seat ------------------------------------------------------

// The engine sound (again) at a route's head.
void startEngineSound(EventScene&) { kit::playSound(kCar, Sound::MusicLoop); }

// The heads of routes 0 and 1: their sheet too.
void headWithSheet(EventScene& s) {
    kit::loadChapterSheet("bad/bad1");
    startEngineSound(s);
}

void step286(EventScene& s) {
    hiddenPicture(s, "bad_0.png", 1.0f);
    blackLayer(s);
}

// A glance back: the road slides right while the screen goes black, the
// face shows alone for `hold` s, the road slides back as the black fades;
// `afterPicture` and `afterLayer` follow on the picture and the layer.
void glance(EventScene& s, int step, float hold, std::initializer_list<kit::Action*> afterPicture,
            std::initializer_list<kit::Action*> afterLayer) {
    EventScene* scene = &s;
    std::vector<kit::Action*> face{kit::delay(0.2f), kit::show(), kit::delay(hold), kit::hide()};
    face.insert(face.end(), afterPicture.begin(), afterPicture.end());
    runOnPicture(s, kit::seq(face));
    std::vector<kit::Action*> black{kit::call(named(step, "glance out"), [scene] { slideRoad(*scene, 200, 0.15f); }),
                                    kit::fadeTo(0.2f, 255), kit::delay(hold),
                                    kit::call(named(step, "glance back"), [scene] { slideRoad(*scene, -200, 0.15f); }),
                                    kit::fadeTo(0.2f, 0)};
    black.insert(black.end(), afterLayer.begin(), afterLayer.end());
    kit::runOnChild(&s, kLayer, kit::seq(black));
}

void step288(EventScene& s) { glance(s, 288, 0.25f, {kit::delay(1.9f), chainTo(s, 288, 7)}, {kit::delay(1.4f)}); }

void step290(EventScene& s) { glance(s, 290, 0.4f, {}, {kit::delay(1.5f), toStep(s, 290, 292)}); }

void step292(EventScene& s) {
    preloadEffects({kSuprise2, kWhisperS});
    EventScene* scene = &s;
    auto* reveal = kit::call("292 face reveal", [scene] {
        const float d = dpi(*scene);
        if (engine::Sprite* face = picture(*scene)) {
            face->runAction(kit::seq({kit::show(), kit::scaleTo(0.1f, d * 3.6f), kit::scaleTo(0.1f, d * 1.5f)}));
            face->setSpriteFrame("man_b_6.png");
        }
        kit::runOnChild(scene, kLayer, kit::fadeTo(0.1f, 255));
        effect(kSuprise2);
        kit::endMusic();
    });
    s.runAction(kit::seq({kit::delay(s.skipState == 1 ? 0.0f : 2.5f), reveal}));
}

void step294(EventScene& s) {
    preloadMusic(kHorror3);
    effect(kWhisperS);
    dropRoad(s);
    s.runAction(kit::seq({kit::delay(1.0f), musicAndLabel(s, 294, "music", kHorror3, Sound::MusicLoop, 11)}));
}

void step298(EventScene& s) {
    kit::endMusic();
    engine::Sprite* p = picture(s);
    if (!p) return;
    const Vec2 at = p->getPosition();
    p->runAction(
        kit::seq({kit::spawn({tintBlack(0.05f), kit::moveTo(0.05f, Vec2(at.x + 100, at.y))}),
                  kit::pictureSwap(p, "bg_bad_0.png", "298 swap", "", {dpi(s), true, -100.0f}),
                  kit::spawn({tintWhite(0.05f), kit::moveTo(0.05f, at)}), kit::delay(1.0f), chainTo(s, 298, 11)}));
}

void step300(EventScene&) { preloadEffects({kWhisperS}); }

void step302(EventScene& s) {
    preloadEffects({kSuprise2});
    const float d = dpi(s);
    if (engine::Sprite* p = picture(s)) {
        const Vec2 at = p->getPosition();
        p->runAction(
            kit::seq({kit::spawn({tintBlack(0.2f), kit::moveTo(0.2f, Vec2(at.x - 300, at.y))}),
                      kit::pictureSwap(p, "bad_1.png", "302 swap", "", {-1.0f, true, 160.0f}), kit::scaleTo(0.0f, 0.0f),
                      kit::delay(1.0f), kit::spawn({tintWhite(0.1f), kit::scaleTo(0.1f, d * 2.0f)}),
                      kit::scaleTo(0.1f, d * 1.25f), kit::soundCue(kSuprise2, Sound::Effect, "302 surprise"),
                      kit::delay(4.3f), chainTo(s, 302, 20)}));
    }
    s.runAction(kit::seq({kit::delay(4.0f), kit::soundCue(kWhisperS, Sound::Effect, "302 whisper"), kit::delay(4.3f),
                          kit::soundCue(kBadEndMusic, Sound::MusicOnce, "302 bad end music")}));
}

void step304(EventScene& s) {
    preloadEffects({kMeCry, kLaugh});
    engine::Sprite* p = picture(s);
    if (!p) return;
    p->runAction(kit::scaleTo(22.0f, dpi(s) * 7.0f));
    // The flicker between the thing and its face, quicker towards the end.
    std::vector<kit::Action*> flicker{kit::delay(5.0f), kit::pictureSwap(p, "man_b_6.png", "304 flicker")};
    for (int i = 0; i < 35; ++i) {
        flicker.push_back(kit::delay(i < 21 ? 0.5f : 0.45f));
        flicker.push_back(kit::pictureSwap(p, i % 2 == 0 ? "bad_1.png" : "man_b_6.png", "304 flicker"));
    }
    p->runAction(kit::seq(flicker));
    beginAfter(s, 304, 2.0f, 21);
}

engine::CallFunc* blackout304(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("304 blackout", [scene] {
        effect(kMeCry);
        curtain(*scene, Color3B::BLACK)
            ->runAction(kit::seq({kit::delay(0.2f), kit::fadeTo(0.6f, 255), kit::delay(0.3f), tintRed(0.1f),
                                  tintBlack(0.1f), kit::delay(1.0f), toBadEnd(*scene, 304)}));
    });
}

// ---- Bad route 1: ignoring the voice ---------------------------------------------------

void step308(EventScene&) { preloadEffects({kWhisperS}); }
void step314(EventScene&) { preloadEffects({kWhisperS}); }

void step316(EventScene& s) {
    preloadEffects({kWhisperSlow});
    effect(kWhisperS);
    beginAfter(s, 316, 1.6f, 5);
}

void step320(EventScene& s) {
    preloadMusic("Sound/voice/a_laugh_2_long.mp3");
    preloadEffects({kSuprise});
    s.runAction(
        kit::seq({kit::delay(0.2f), kit::soundCue("Sound/voice/a_laugh_2_long.mp3", Sound::MusicOnce, "320 laugh"),
                  kit::delay(5.6f), chainTo(s, 320, 11)}));
}

void step322(EventScene& s) {
    preloadEffects({"Sound/voice/a_laugh_3.mp3"});
    hiddenPicture(s, "man_b_4.png", 1.8f)
        ->runAction(
            kit::seq({kit::delay(0.2f), kit::soundCue(kSuprise, Sound::Effect, "322 surprise", true), kit::show()}));
    blackLayer(s)->runAction(kit::fadeTo(0.2f, 255));
    beginAfter(s, 322, 2.7f, 12);
}

void step324(EventScene& s) {
    dropRoad(s);
    effect("Sound/voice/a_laugh_3.mp3");
    beginAfter(s, 324, 3.0f, 13);
}

void step326(EventScene&) { preloadMusic(kCry); }

// The friend screams: her cry, her face, her line.
engine::CallFunc* scream(EventScene& s, int step) {
    EventScene* scene = &s;
    engine::Sprite* p = picture(s);
    kit::Retained<engine::Sprite> held(p);
    return kit::call(named(step, "scream"), [scene, held] {
        kit::playSound(kCry, Sound::MusicOnce);
        if (kit::attached(held.get())) held->setSpriteFrame("man_b_7.png");
        beginLabel(*scene, 11);
    });
}

// The picture swells and shrinks around the scream.
void screamingPicture(EventScene& s, int step) {
    const float d = dpi(s);
    runOnPicture(s, kit::seq({kit::scaleTo(0.1f, d * 4.0f), scream(s, step), kit::scaleTo(0.1f, d * 2.0f)}));
}

void silence(RPGLabel* label) {
    if (label) label->SetSE("");
}

void step328(EventScene& s) {
    preloadEffects({"Sound/effect/gatan.mp3"});
    kit::shakeNow(&s, kit::screenShake(34));
    screamingPicture(s, 328);
    const std::vector<RPGLabel*> labels = s.showStepLabels(328);
    if (!labels.empty()) silence(labels.front());
}

engine::CallFunc* jolt328(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("328 jolt", [scene] {
        effect("Sound/effect/gatan.mp3");
        kit::shakeNow(scene, kit::jolt(), {chainTo(*scene, 328, 14)});
        const float d = dpi(*scene);
        runOnPicture(*scene, kit::seq({kit::scaleTo(0.1f, d * 3.0f), kit::scaleTo(0.1f, d * 2.0f)}));
    });
}

void step330(EventScene& s) {
    preloadEffects({kCrash});
    EventScene* scene = &s;
    kit::shakeNow(&s, kit::screenShake(38), {kit::delay(0.2f), kit::call("330 to 332", [scene] {
                                                 kit::removeChild(scene, 11);
                                                 scene->sceneStep = 332;
                                             })});
    screamingPicture(s, 330);
    for (RPGLabel* label : s.showStepLabels(330)) silence(label);
}

void step332(EventScene& s) {
    preloadMusic(kCrash);
    preloadEffects({kCrashBreak});
    if (engine::Sprite* p = picture(s)) {
        p->setOpacity(0);
        p->setScale(0.0f);
        p->setSpriteFrame("man_b_9.png");
        p->setColor(Color3B(170, 170, 170));
    }
}

engine::CallFunc* crash332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 crash", [scene] {
        const float d = dpi(*scene);
        auto* appear = kit::call("332 face", [scene, d] {
            runOnPicture(*scene, kit::fadeIn(0.1f));
            runOnPicture(*scene, kit::scaleTo(0.1f, d * 1.5f));
        });
        auto* impact = kit::call("332 impact", [scene, d] {
            kit::playSound(kCrash, Sound::MusicOnce);
            auto* next = kit::call("332 chain 12", [scene] {
                preloadMusic(kBadEndMusic);
                beginLabel(*scene, 12);
            });
            runOnPicture(*scene, kit::seq({kit::scaleTo(0.1f, d * 4.0f), kit::scaleTo(0.1f, d * 2.0f), tintRed(0.3f),
                                           kit::delay(1.0f), next}));
            kit::shakeNow(scene, kit::jolt());
        });
        scene->runAction(kit::seq({kit::delay(0.25f), appear, kit::delay(0.55f),
                                   kit::soundCue(kCrashBreak, Sound::Effect, "332 break"), kit::delay(1.0f), impact}));
    });
}

engine::CallFunc* badEndMusic332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 bad end music", [scene] {
        beginAfter(*scene, 332, 1.0f, 13);
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
    });
}

engine::CallFunc* darkening332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 darkening", [scene] {
        beginLabel(*scene, 14);
        runOnPicture(*scene, tintBlack(10.0f));
    });
}

engine::CallFunc* final332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 final", [scene] {
        kit::playSound(kCry, Sound::MusicOnce);
        kit::shakeNow(scene, kit::screenShake(42));
        curtain(*scene, Color3B::BLACK)
            ->runAction(kit::seq({kit::delay(0.2f), kit::fadeTo(0.6f, 255), kit::delay(3.0f), toBadEnd(*scene, 332)}));
    });
}

// ---- Bad route 2: pulling over --------------------------------------------------------

engine::CallFunc* braking336(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("336 braking", [scene] {
        beginLabel(*scene, 7);
        auto* halt = kit::call("336 halt", [scene] {
            if (auto* road = scene->getChildByTag<ss::Player>(0)) road->animePause();
            kit::endMusic();
        });
        scene->runAction(kit::program({{0.0f, kit::carSpeed(scene, 0.9f, "336 speed 0.9")},
                                       {2.0f, kit::carSpeed(scene, 0.6f, "336 speed 0.6")},
                                       {1.6f, kit::carSpeed(scene, 0.3f, "336 speed 0.3")},
                                       {1.6f, kit::carSpeed(scene, 0.1f, "336 speed 0.1")},
                                       {1.6f, halt}}));
    });
}

engine::CallFunc* door336(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("336 door", [scene] {
        beginLabel(*scene, 9);
        preloadEffects({kDoorOpen, kDoorClose});
    });
}

engine::CallFunc* textEnd336(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("336 text end", [scene] { scene->runAction(scene->createFuncAppearTextsend()); });
}

void step338(EventScene& s) {
    effect(kDoorOpen);
    EventScene* scene = &s;
    auto* offRoad = kit::call("338 off road", [scene] {
        dropRoad(*scene);
        kit::loadChapterSheet("bad/bad3");
        beginLabel(*scene, 11);
    });
    blackLayer(s)->runAction(
        kit::seq({kit::fadeTo(0.5f, 255), kit::delay(1.0f), kit::soundCue(kDoorClose, Sound::Effect, "338 door close"),
                  kit::delay(1.5f), offRoad}));
    slideRoad(s, -200, 0.5f);
}

engine::CallFunc* arrival338(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("338 arrival", [scene] {
        effect(kDoorClose);
        engine::Sprite* p = kit::addPicture(scene, "bad_3_1.png", Vec2(-40, 280), dpi(*scene) * 1.25f, kPicture);
        p->setOpacity(0);
        p->runAction(kit::seq({kit::spawn({kit::moveTo(0.2f, kPictureAt), kit::fadeIn(0.2f)}), kit::delay(0.9f),
                               chainTo(*scene, 338, 13)}));
    });
}

// The picture leaves upwards (or downwards), comes back as `frame` from the
// other side, and label 11 follows.
void pictureTurn(EventScene& s, int step, float wait, float move, float awayY, const char* frame, float fromY,
                 std::vector<kit::Action*> tail = {}) {
    engine::Sprite* p = picture(s);
    if (!p) return;
    std::vector<kit::Action*> actions{
        wait > 0.0f ? kit::delay(wait) : nullptr,
        kit::spawn({kit::moveTo(move, Vec2(160, awayY)), kit::fadeOut(move)}),
        kit::delay(0.3f),
        kit::pictureSwap(p, frame, named(step, "swap"), "", {-1.0f, true, 160.0f, true, fromY}),
        kit::spawn({kit::moveTo(move, kPictureAt), kit::fadeIn(move)}),
        kit::delay(0.5f),
        chainTo(s, step, 11),
    };
    actions.insert(actions.end(), tail.begin(), tail.end());
    p->runAction(kit::seq(actions));
}

void step340(EventScene&) { preloadMusic(kHorror3); }
void step342(EventScene&) { preloadEffects({kTrunkOpen}); }

void step344(EventScene& s) {
    effect(kTrunkOpen);
    kit::endMusic();
    pictureTurn(s, 344, 0.0f, 0.4f, 380, "bad_3_0.png", 180);
}

void step346(EventScene&) { preloadEffects({kTrunkClose}); }

void step348(EventScene& s) {
    effect(kTrunkClose);
    pictureTurn(s, 348, 0.6f, 0.2f, 180, "bad_3_2.png", 380,
                {kit::delay(2.5f), kit::soundCue("Sound/bgm_thrill_short.mp3", Sound::MusicLoop, "348 thrill")});
}

void step350(EventScene&) { preloadEffects({kWhisperS}); }

void step352(EventScene& s) {
    kit::endMusic();
    effect(kWhisperS);
    if (engine::Sprite* p = picture(s))
        p->runAction(kit::seq({kit::delay(2.0f), kit::fadeOut(0.2f), kit::delay(0.3f),
                               kit::pictureSwap(p, "man_b_10.png", "352 swap"), kit::fadeIn(0.2f), kit::delay(0.1f),
                               chainTo(s, 352, 20)}));
}

void step354(EventScene&) {
    preloadMusic("Sound/voice/man_breath.mp3");
    kit::unloadChapterSheet("bad/bad3");  // the picture on screen keeps its image
}

void step356(EventScene& s) {
    preloadEffects({"Sound/voice/man_found.mp3", "Sound/effect/zuburi.mp3"});
    kit::playSound("Sound/voice/man_breath.mp3", Sound::MusicOnce);
    EventScene* scene = &s;
    const float d = dpi(s);
    s.runAction(kit::seq({kit::delay(6.0f), musicAndLabel(s, 356, "bad end music", kBadEndMusic, Sound::MusicOnce, 22),
                          kit::delay(10.0f),
                          kit::call("356 zoom", [scene, d] { runOnPicture(*scene, kit::scaleTo(20.0f, d * 6.0f)); })}));
    // The heartbeat: ever stronger beats, 0.3 s apart.
    std::vector<kit::Action*> beats;
    for (int i = 0; i < 10; ++i) {
        const float k = 1.2f + 0.1f * static_cast<float>(i);
        if (i > 0) beats.push_back(kit::delay(0.3f));
        beats.push_back(kit::scaleTo(0.0f, d * 1.8f * k));
        beats.push_back(kit::delay(0.3f));
        beats.push_back(kit::scaleTo(0.0f, d * 1.8f));
    }
    runOnPicture(s, kit::seq(beats));
}

engine::CallFunc* stab356(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("356 stab", [scene] {
        effect("Sound/effect/zuburi.mp3");
        curtain(*scene, Color3B::RED)
            ->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::delay(0.5f), tintBlack(0.1f), kit::delay(0.8f),
                                  kit::soundCue("Sound/voice/man_found.mp3", Sound::Effect, "356 found"),
                                  kit::delay(3.0f), toBadEnd(*scene, 356)}));
    });
}

// ---- Bad route 3: driving on with the trunk shut -----------------------------------------

void step366(EventScene&) { preloadEffects({kWhisper}); }

void step368(EventScene& s) {
    preloadEffects({"Sound/voice/a_suprise.mp3"});
    effect(kWhisper);
    beginAfter(s, 368, 2.5f, 11);
}

engine::CallFunc* fright368(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("368 fright", [scene] {
        effect("Sound/voice/a_suprise.mp3");
        auto* offRoad = kit::call("368 off road", [scene] {
            dropRoad(*scene);
            kit::loadChapterSheet("bad/bad4");
            beginLabel(*scene, 12);
        });
        hiddenPicture(*scene, "man_b_2.png", 1.8f)
            ->runAction(kit::seq({kit::delay(0.3f), kit::show(), kit::delay(1.0f), offRoad}));
        blackLayer(*scene)->runAction(kit::seq({kit::delay(0.1f), kit::fadeTo(0.2f, 255)}));
    });
}

void step370(EventScene& s) {
    kit::endMusic();
    preloadMusic(kTired);
    runOnPicture(s, kit::fadeOut(0.3f));
    beginAfter(s, 370, 0.5f, 20);
}

void step372(EventScene& s) {
    EventScene* scene = &s;
    if (engine::Sprite* p = picture(s)) {
        p->setSpriteFrame("bad_4_0.png");
        p->runAction(kit::seq({kit::fadeIn(0.5f), kit::delay(0.2f),
                               kit::soundCue(kTired, Sound::MusicLoop, "372 tired"), kit::call("372 pulse", [scene] {
                                   runOnPicture(*scene, loop({kit::fadeTo(1.0f, 100), kit::fadeTo(1.0f, 200)}));
                               })}));
    }
    beginAfter(s, 372, 2.0f, 21);
}

// A ghost of the picture drifts down and up along one side, breathing.
void drift(EventScene& s, float x, float moveTime, float fadeTime, int tag) {
    engine::Sprite* p = kit::addPicture(&s, "bad_4_0.png", Vec2(x, 580), dpi(s) * 1.8f, tag);
    p->setOpacity(0);
    const Vec2 top(x, 580), bottom(x, -20), centre(160, 280);
    p->runAction(loop({kit::bezier(moveTime, top, centre, bottom), kit::bezier(moveTime, bottom, centre, top)}));
    p->runAction(loop({kit::fadeTo(fadeTime, 150), kit::fadeTo(fadeTime, 60)}));
}

void step374(EventScene& s) { drift(s, -140, 2.0f, 3.0f, 18); }
void step376(EventScene& s) { drift(s, 460, 3.0f, 5.0f, 19); }
void step378(EventScene&) { preloadEffects({"Sound/effect/jibako.mp3"}); }

void step380(EventScene& s) {
    kit::endMusic();
    preloadEffects({kCrash, kCrashBreak});
    effect("Sound/effect/jibako.mp3");
    const float d = dpi(s);
    // Added beside the old picture of the same tag: the removal below takes
    // the older one, so this one stays.
    engine::Sprite* p = scenesupport::addFrameSprite(&s, "bad_4_1.png", kPictureAt, 0.0f, kPicture);
    p->runAction(kit::seq({kit::scaleTo(0.1f, d * 5.0f), kit::scaleTo(0.1f, d * 1.8f)}));
    kit::removeChildren(&s, {kPicture, 18, 19});
}

void step382(EventScene& s) {
    effect(kCrashBreak);
    beginAfter(s, 382, 1.5f, 21);
}

void step384(EventScene& s) {
    preloadEffects({kMeDamage});
    preloadMusic(kBadEndMusic);
    effect(kCrash);
    runOnPicture(s, tintRed(0.1f));
    s.runAction(
        kit::seq({kit::delay(1.7f), musicAndLabel(s, 384, "bad end music", kBadEndMusic, Sound::MusicOnce, 22)}));
}

engine::CallFunc* redFlash384(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("384 red flash", [scene] {
        auto* end = kit::call("384 bad end", [scene] {
            kit::removeChild(scene, kPicture);
            kit::unloadChapterSheet("bad/bad4");
            scene->sceneStep = EventScene::kStepBadEnd;
        });
        curtain(*scene, Color3B::RED)
            ->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::soundCue(kMeDamage, Sound::Effect, "384 damage"),
                                  kit::delay(0.5f), tintBlack(0.1f), kit::delay(1.0f), end}));
    });
}

// ---- Bad route 4: waiting in the car --------------------------------------------------------

void step390(EventScene& s) {
    if (auto* road = s.getChildByTag<ss::Player>(0)) road->animePause();
}

void step392(EventScene&) { preloadEffects({kDoorOpen, kDoorClose}); }

engine::CallFunc* departure392(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("392 departure", [scene] {
        effect(kDoorOpen);
        slideRoad(*scene, -200, 0.5f);
        auto* slam = kit::call("392 door slam", [scene] {
            dropRoad(*scene);
            kit::shakeNow(scene, doorJolt());
            effect(kDoorClose);
        });
        auto* sheet = kit::call("392 sheet", [scene] {
            kit::loadChapterSheet("bad/bad5");
            beginLabel(*scene, 14);
        });
        blackLayer(*scene)->runAction(
            kit::seq({kit::fadeTo(0.5f, 255), kit::delay(1.0f), slam, kit::delay(0.7f), sheet}));
    });
}

// The picture's size in route 4: 1.25 × the DPI scale.
float eyeScale(const EventScene& s) { return s.dpiScale * 1.25f; }

void step394(EventScene& s) {
    preloadEffects({kTrunkOpen});
    engine::Sprite* p = kit::addPicture(&s, "bad_5_3.png", kPictureAt, eyeScale(s), kPicture);
    p->setOpacity(0);
    p->runAction(kit::fadeIn(0.7f));
    beginAfter(s, 394, 1.0f, 11);
}

void step396(EventScene& s) {
    effect(kTrunkOpen);
    runOnPicture(s, kit::seq({kit::moveTo(0.1f, Vec2(160, 287)), kit::moveTo(0.1f, Vec2(160, 274)),
                              kit::moveTo(0.1f, Vec2(160, 289)), kit::moveTo(0.1f, kPictureAt)}));
    beginAfter(s, 396, 1.0f, 11);
}

// The view closes (or opens) like an eyelid over `seconds`, darkening to
// black (or brightening) over 0.5 s.
kit::Action* eyelid(const EventScene& s, bool open, float seconds) {
    const float k = eyeScale(s);
    return kit::spawn({scaleXY(seconds, k, open ? k : 0.0f), open ? tintWhite(0.5f) : tintBlack(0.5f)});
}

void step398(EventScene& s) {
    preloadMusic(kTired);
    runOnPicture(s, kit::seq({kit::spawn({scaleXY(0.3f, eyeScale(s), 0.0f), kit::tintTo(0.5f, 50, 50, 50)}),
                              kit::removeSelf()}));
    beginAfter(s, 398, 0.8f, 11);
}

void step400(EventScene&) { kit::playSound(kTired, Sound::MusicLoop); }

void step410(EventScene& s) {
    kit::endMusic();
    effect(kDoorOpen);
    EventScene* scene = &s;
    auto* jolt = kit::call("410 jolt", [scene] {
        kit::shakeNow(scene, doorJolt());
        effect(kDoorClose);
    });
    s.runAction(kit::seq({kit::delay(1.4f), jolt, kit::delay(0.9f), chainTo(s, 410, 12)}));
}

void step414(EventScene& s) {
    const float k = eyeScale(s);
    engine::Sprite* p = kit::addPicture(&s, "bad_5_2.png", kPictureAt, k, kPicture);
    p->setScaleY(0.0f);
    p->setColor(Color3B::BLACK);
    p->runAction(kit::spawn({kit::scaleTo(0.5f, k), tintWhite(0.5f)}));
    engine::Sprite* other = kit::addPicture(&s, "bad_5_1.png", kPictureAt, k, 18);
    other->setOpacity(0);
    other->setVisible(false);
    beginAfter(s, 414, 1.0f, 14);
}

void step416(EventScene& s) {
    preloadEffects({kSuprise2});
    runOnPicture(s,
                 kit::seq({eyelid(s, false, 0.1f), kit::delay(0.2f), eyelid(s, true, 0.3f), kit::delay(0.1f),
                           eyelid(s, false, 0.1f), kit::delay(0.1f), eyelid(s, true, 0.2f), kit::delay(0.3f),
                           eyelid(s, false, 0.03f), kit::delay(0.03f), eyelid(s, true, 0.03f), chainTo(s, 416, 15)}));
}

void step418(EventScene& s) {
    effect(kSuprise2);
    beginAfter(s, 418, 3.0f, 20);
}

void step422(EventScene& s) {
    preloadMusic(kBadEndMusic);
    preloadEffects({kWhisperS});
    EventScene* scene = &s;
    const float d = dpi(s);
    auto* music = kit::call("422 bad end music", [scene, d] {
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
        for (int tag : {kPicture, 18}) runOnPicture(*scene, kit::scaleTo(23.0f, d * 3.6f), tag);
    });
    auto* flicker = kit::call("422 flicker", [scene] {
        if (engine::Node* other = scene->getChildByTag(18)) {
            other->setVisible(true);
            other->runAction(loop({kit::fadeIn(0.5f), kit::delay(0.2f), kit::fadeOut(0.4f), kit::delay(0.3f),
                                   kit::fadeIn(0.6f), kit::delay(0.1f), kit::fadeOut(0.5f), kit::delay(0.2f)}));
        }
    });
    s.runAction(kit::seq({kit::delay(1.5f), music, kit::delay(6.5f), flicker}));
}

engine::CallFunc* final422(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("422 final", [scene] {
        effect(kWhisperS);
        auto* face = kit::call("422 face", [scene] {
            kit::removeChild(scene, 18);
            if (engine::Sprite* p = picture(*scene)) p->setSpriteFrame("bad_5_0.png");
            kit::removeChildren(scene, {20, 21, 22});
        });
        curtain(*scene, Color3B::RED)
            ->runAction(kit::seq({kit::delay(1.3f), kit::fadeTo(0.1f, 255), tintBlack(0.1f), face, kit::fadeOut(0.1f),
                                  kit::delay(1.4f), kit::fadeIn(1.0f), toBadEnd(*scene, 422)}));
    });
}

// ---- Bad route 5: opening the trunk -----------------------------------------------------------

void step424(EventScene& s) {
    preloadEffects({kTrunkOpen});
    // Only a start at this checkpoint still has the road: the way here
    // through the main route has left it already, and kept its black layer.
    if (s.getChildByTag(0)) {
        dropRoad(s);
        kit::loadChapterSheet("bad/bad3");
        blackLayer(s, 255);
    }
    kit::addPicture(&s, "bad_3_1.png", kPictureAt, eyeScale(s), kPicture);
}

void step426(EventScene& s) {
    effect(kTrunkOpen);
    pictureTurn(s, 426, 0.0f, 0.4f, 380, "bad_3_0.png", 180);
}

void step430(EventScene& s) {
    preloadEffects({"Sound/voice/me_damege2.mp3", kTrunkClose});
    EventScene* scene = &s;
    runOnPicture(s, kit::seq({kit::spawn({kit::scaleTo(5.0f, dpi(s) * 4.0f), kit::moveTo(5.0f, Vec2(100, 470))}),
                              kit::call("430 look", [scene] {
                                  kit::removeChild(scene, 20);
                                  beginLabel(*scene, 21);
                              })}));
}

// The black layer flashes red for a moment.
kit::Action* redFlash() { return kit::seq({tintRed(0.1f), tintBlack(0.1f)}); }

void step432(EventScene& s) {
    preloadEffects({"Sound/voice/me_damege3.mp3"});
    effect(kTrunkClose);
    EventScene* scene = &s;
    auto* lid = kit::call("432 lid", [scene] {
        kit::runOnChild(scene, kLayer, redFlash());
        kit::removeChild(scene, 21);
        effect("Sound/voice/me_damege2.mp3");
    });
    runOnPicture(s, kit::seq({kit::delay(0.8f), kit::spawn({kit::moveTo(0.2f, Vec2(160, 180)), kit::fadeOut(0.2f)}),
                              lid, kit::delay(1.0f), chainTo(s, 432, 22), kit::removeSelf()}));
}

void step434(EventScene& s) {
    effect("Sound/voice/me_damege3.mp3");
    preloadMusic("Sound/effect/blood.mp3");
    kit::runOnChild(&s, kLayer, redFlash());
    EventScene* scene = &s;
    s.runAction(kit::seq({kit::delay(7.0f), kit::call("434 bleeding", [scene] {
                              kit::playSound("Sound/effect/blood.mp3", Sound::MusicLoop);
                              kit::runOnChild(scene, kLayer, tintRed(15.0f));
                          })}));
}

engine::CallFunc* blood434(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("434 blood", [scene] {
        beginLabel(*scene, 21);
        kit::runOnChild(scene, kLayer, kit::seq({kit::delay(0.8f), redFlash()}));
    });
}

void step436(EventScene&) { preloadEffects({kLaugh}); }

engine::CallFunc* fading436(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("436 fading", [scene] {
        beginLabel(*scene, 21);
        kit::endMusic();
        preloadMusic(kBadEndMusic);
        scene->runAction(
            kit::seq({kit::delay(2.0f), kit::soundCue(kBadEndMusic, Sound::MusicOnce, "436 bad end music")}));
    });
}

engine::CallFunc* final436(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("436 final", [scene] {
        const float d = dpi(*scene);
        engine::Sprite* face = addPicture(*scene, "man_b_1.png", 1.8f);
        effect(kLaugh);
        face->runAction(kit::facePulse(d, 1.8f, 2.5f, 0.05f, 3));
        curtain(*scene, Color3B::BLACK)
            ->runAction(kit::seq({kit::delay(0.5f), kit::fadeTo(1.0f, 255), toBadEnd(*scene, 436)}));
    });
}

// ---- Bad route 6: the open window --------------------------------------------------------------

void step440(EventScene&) { preloadEffects({kSuprise}); }

engine::CallFunc* apparition440(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("440 apparition", [scene] {
        hiddenPicture(*scene, "man_b_1.png", 1.8f)
            ->runAction(
                kit::seq({kit::delay(0.2f), kit::soundCue(kSuprise, Sound::Effect, "440 surprise"), kit::show()}));
        blackLayer(*scene)->runAction(kit::fadeTo(0.2f, 200));
        beginAfter(*scene, 440, 0.0f, 12);
    });
}

// The picture and the layer under it fade away in `seconds`.
void clearPicture(EventScene& s, float seconds) {
    for (int tag : {kPicture, kLayer}) kit::runOnChild(&s, tag, kit::seq({kit::fadeOut(seconds), kit::removeSelf()}));
}

void step444(EventScene& s) {
    preloadEffects({"Sound/effect/car_window.mp3"});
    clearPicture(s, 0.2f);
    beginAfter(s, 444, 1.0f, 12);
}

void step446(EventScene& s) {
    effect("Sound/effect/car_window.mp3");
    preloadEffects({kWhisperSS});
    kit::loadChapterSheet("bad/bad7");
    EventScene* scene = &s;
    auto* wind = kit::call("446 wind", [scene] {
        kit::playSound("Sound/effect/wind.mp3", Sound::MusicLoop);
        kit::addPicture(scene, "bad_7_0.png", Vec2(160, 580), dpi(*scene) * 1.25f, kPicture)
            ->runAction(kit::moveTo(0.6f, kPictureAt));
        blackLayer(*scene)->runAction(kit::fadeTo(0.6f, 255));
    });
    s.runAction(kit::seq({kit::delay(1.0f), wind, kit::delay(4.0f), chainTo(s, 446, 11)}));
}

void step448(EventScene&) { effect(kWhisperSS); }
void step450(EventScene&) {
    effect(kWhisperSS);
    preloadEffects({kWhisperS});
}
void step452(EventScene&) { preloadEffects({kWhisper}); }

void step454(EventScene& s) {
    effect(kWhisper);
    preloadEffects({kWhisperQ, kWhisperSlow, kWhisper4Q});
    beginAfter(s, 454, 3.0f, 11);
}

void step456(EventScene&) { effect(kWhisperQ); }
void step458(EventScene&) { effect(kWhisperSlow); }
void step460(EventScene&) {
    effect(kWhisper4Q);
    preloadEffects({kWhisper5});
}
void step462(EventScene&) { preloadEffects({kMeCry}); }

void step464(EventScene& s) {
    effect(kWhisper5);
    preloadEffects({"Sound/effect/car_add.mp3"});
    s.runAction(kit::seq(
        {kit::delay(0.7f), chainTo(s, 464, 11), kit::delay(2.1f), kit::soundCue(kMeCry, Sound::Effect, "464 cry")}));
}

void step466(EventScene& s) {
    clearPicture(s, 0.1f);
    effect("Sound/effect/car_add.mp3");
    preloadEffects({kMeDamage, "Sound/voice/man_laugh_1.mp3", "Sound/voice/man_laugh_2.mp3",
                    "Sound/voice/man_laugh_3.mp3", "Sound/voice/man_laugh_4.mp3"});
    // The rumble of the floored accelerator.
    kit::shakeNow(
        &s, kit::Shake{{Vec2(6, 1), Vec2(-6, -2), Vec2(8, 4), Vec2(-7, -1), Vec2(8, 3), Vec2(-6, -2)}, 6, 0.1f, 0.06f});
    EventScene* scene = &s;
    auto* wind = kit::call("466 speed 1.6", [scene] {
        kit::setCarSpeed(scene, 1.6f);
        kit::playSound("Sound/effect/wind_high.mp3", Sound::MusicLoop);
    });
    s.runAction(kit::program({{0.0f, kit::carSpeed(scene, 1.1f, "466 speed 1.1")},
                              {0.2f, kit::carSpeed(scene, 1.3f, "466 speed 1.3")},
                              {0.3f, wind},
                              {0.4f, kit::carSpeed(scene, 1.9f, "466 speed 1.9")},
                              {0.5f, kit::carSpeed(scene, 2.3f, "466 speed 2.3")},
                              {0.5f, kit::carSpeed(scene, 2.6f, "466 speed 2.6")},
                              {0.5f, kit::carSpeed(scene, 3.0f, "466 speed 3.0", 12)}}));
}

void step468(EventScene& s) {
    preloadEffects({kCrash});
    // The two lines go under the crash layer.
    for (int tag : {11, 12})
        if (engine::Node* label = s.getChildByTag(tag)) label->setLocalZOrder(tag - 6);
    EventScene* scene = &s;
    auto* collision = kit::call("468 collision", [scene] {
        kit::removeChildren(scene, {11, 12});
        effect(kMeDamage);
        kit::endMusic();
        preloadMusic(kBadEndMusic);
    });
    auto dark = [](uint8_t r) { return kit::tintTo(0.0f, r, 0, 0); };
    std::vector<kit::Action*> crash{
        kit::fadeTo(0.1f, 255), kit::delay(0.1f), collision,
        kit::delay(0.3f),       dark(0),          kit::soundCue(kCrash, Sound::Effect, "468 crash")};
    // The red flickers on the black, then burns in.
    const std::pair<uint8_t, float> flicker[] = {{80, 0.05f}, {40, 0.12f}, {80, 0.03f}, {40, 0.05f},
                                                 {80, 0.09f}, {40, 0.03f}, {80, 0.1f}};
    for (const auto& [red, hold] : flicker) {
        crash.push_back(dark(red));
        crash.push_back(kit::delay(hold));
    }
    crash.push_back(kit::tintTo(1.0f, 155, 0, 0));
    crash.push_back(chainTo(s, 468, 20));
    kit::fullWindowLayer(&s, Color4B(110, 0, 0, 0), kLayer)->runAction(kit::seq(crash));
}

// The hand-over of route 6 comes at a fixed time, while its curtain waits
// for the last label to end: a curtain still missing then is laid here, so
// that the ending's title and the retry offer stand on black.
void coverForHandOver(EventScene& s) {
    if (!s.getChildByTag(kCurtain)) kit::fullWindowLayer(&s, Color4B(0, 0, 0, 255), kCurtain);
}

engine::CallFunc* final468(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("468 final", [scene] {
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
        auto voice = [](const char* file, const char* what) {
            return kit::soundCue(file, Sound::Effect, named(468, what));
        };
        auto* label = kit::call("468 chain 21", [scene] {
            beginLabel(*scene, 21);
            effect(kWhisper4Q);
        });
        auto* handOver = kit::call("468 bad end", [scene] {
            kit::playSound("Sound/voice/man_stop_long.mp3", Sound::MusicOnce);
            coverForHandOver(*scene);
            scene->sceneStep = EventScene::kStepBadEnd;
        });
        scene->runAction(kit::program({{1.0f, label},
                                       {6.0f, voice("Sound/voice/man_laugh_1.mp3", "laugh 1")},
                                       {1.0f, voice(kWhisperS, "whisper")},
                                       {1.5f, voice(kWhisperSlow, "whisper slow")},
                                       {1.5f, voice("Sound/voice/man_laugh_2.mp3", "laugh 2")},
                                       {0.5f, voice(kWhisperS, "whisper")},
                                       {0.0f, voice(kWhisperQ, "whisper q")},
                                       {2.0f, voice("Sound/voice/man_laugh_3.mp3", "laugh 3")},
                                       {0.5f, voice(kWhisperQ, "whisper q")},
                                       {4.5f, voice("Sound/voice/man_laugh_4.mp3", "laugh 4")},
                                       {0.5f, voice(kWhisperS, "whisper")},
                                       {5.5f, handOver}}));
    });
}

engine::CallFunc* curtain468(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("468 curtain", [scene] {
        if (scene->getChildByTag(kCurtain)) return;  // laid already by the hand-over
        curtain(*scene, Color3B::BLACK)->runAction(kit::seq({kit::delay(0.7f), kit::fadeTo(1.0f, 255)}));
    });
}

// ---- Bad route 7: never stopping ---------------------------------------------------------------

void step472(EventScene& s) {
    kit::playSound(kCarQ, Sound::MusicLoop);
    EventScene* scene = &s;
    std::vector<kit::Cue> ramp;
    float wait = 0.5f;
    for (float speed : {2.3f, 2.6f, 3.0f, 3.3f, 3.6f, 4.0f}) {
        ramp.push_back({wait, kit::carSpeed(scene, speed, engine::format("472 speed %.1f", speed))});
        wait = 2.5f;
    }
    s.runAction(kit::program(ramp));
}

void step474(EventScene& s) {
    kit::endMusic();
    preloadMusic(kCry);
    // The text-end mark comes from the shake, not from the scream's label.
    kit::shakeNow(&s, kit::screenShake(38), {s.createFuncAppearTextsend()});
    EventScene* scene = &s;
    const float d = dpi(s);
    auto* cry = kit::call("474 scream", [scene] {
        kit::playSound(kCry, Sound::MusicOnce);
        beginLabel(*scene, 11);
    });
    addPicture(s, "man_b_7.png", 0.0f)
        ->runAction(kit::seq({kit::scaleTo(0.1f, d * 4.0f), cry, kit::scaleTo(0.1f, d * 2.0f)}));
    blackLayer(s, 200);
    for (RPGLabel* label : s.showStepLabels(474)) silence(label);
}

void step476(EventScene& s) {
    kit::playSound(kCarQ, Sound::MusicLoop);
    s.showStepLabels(476);
    // Over the texts too: the whole screen darkens very slowly.
    curtain(s, Color3B::BLACK)->runAction(kit::easeOut(kit::fadeIn(40.0f), 1.0f));
}

engine::CallFunc* calm476(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("476 calm", [scene] {
        beginLabel(*scene, 6);
        scene->runAction(
            kit::seq({kit::delay(1.5f), kit::soundCue(kBadEndMusic, Sound::MusicOnce, "476 bad end music", true)}));
    });
}

engine::CallFunc* final476(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("476 final", [scene] { scene->runAction(kit::seq({kit::delay(2.0f), toBadEnd(*scene, 476)})); });
}

}  // namespace

const Segment& badSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {284, headWithSheet},    {286, step286},          {288, step288},       {290, step290},
            {292, step292},          {294, step294},          {298, step298},       {300, step300},
            {302, step302},          {304, step304},          {306, headWithSheet}, {308, step308},
            {314, step314},          {316, step316},          {320, step320},       {322, step322},
            {324, step324},          {326, step326},          {328, step328, true}, {330, step330, true},
            {332, step332},          {334, startEngineSound}, {338, step338},       {340, step340},
            {342, step342},          {344, step344},          {346, step346},       {348, step348},
            {350, step350},          {352, step352},          {354, step354},       {356, step356},
            {364, startEngineSound}, {366, step366},          {368, step368},       {370, step370},
            {372, step372},          {374, step374},          {376, step376},       {378, step378},
            {380, step380},          {382, step382},          {384, step384},       {390, step390},
            {392, step392},          {394, step394},          {396, step396},       {398, step398},
            {400, step400},          {410, step410},          {414, step414},       {416, step416},
            {418, step418},          {422, step422},          {424, step424},       {426, step426},
            {430, step430},          {432, step432},          {434, step434},       {436, step436},
            {438, startEngineSound}, {440, step440},          {444, step444},       {446, step446},
            {448, step448},          {450, step450},          {452, step452},       {454, step454},
            {456, step456},          {458, step458},          {460, step460},       {462, step462},
            {464, step464},          {466, step466},          {468, step468},       {472, step472},
            {474, step474, true},    {476, step476, true},
        },
        // Labels: step, tag, speaker, slot, lines, reveal, begin, end (closure).
        {
            // Route 0.
            {284, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {286, 5, kNarration, 0, 1, chain(0.5f), kNow, kNext},
            {286, 6, kNarration, 1, 1, rv(0.12f, 0.5f, 0.5f, 0.1f, false), kBy, kMark},
            {288, 7, kNarration, 2, 2, chain(0.5f), kBy, kNext},
            {288, 8, kNarration, 4, 1, rv(0.12f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {292, 11, kNarration, 0, 3, rv(0.12f, 0.5f, 0.5f, 0.0f, false), kNow, kMark},
            {294, 11, kNarration, 0, 5, rv(0.12f, 0.5f, 0.8f, 0.0f), kBy, kMark},
            {296, 11, kNarration, 0, 4, rv(0.12f, 0.8f, 0.5f, 0.5f), kNow, kNext},
            {296, 12, kNarration, 4, 1, rv(0.12f, 0.8f, 0.5f, 0.0f, false), kBy, kMark},
            {298, 11, kNarration, 0, 5, rv(0.1f, 0.8f, 0.5f, 0.0f), kBy, kMark},
            {300, 11, kNarration, 0, 5, rv(0.1f, 0.8f, 0.5f, 0.0f), kNow, kMark},
            {302, 20, kNarration, 0, 3, rv(0.12f, 0.92f, 0.5f, 0.5f, false), kBy, kClosure, "to 304"},
            {304, 21, kNarration, 3, 2, rv(0.3f, 0.8f, 0.5f, 4.0f, false), kBy, kClosure, "blackout"},
            // Route 1.
            {306, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {308, 5, kNarration, 0, 4, chain(0.5f), kNow, kClosure, "whisper"},
            {308, 6, kNarration, 4, 1, kPlain, kBy, kMark},
            {310, 5, kFriend, 0, 1, chain(1.0f, 1.0f), kNow, kNext},
            {310, 6, kDriver, 1, 2, ts(0.5f, 0.5f, 1.0f), kBy, kNext},
            {310, 7, kNarration, 3, 2, kPlain, kBy, kMark},
            {312, 5, kFriend, 0, 2, chain(1.0f), kNow, kNext},
            {312, 6, kDriver, 2, 2, ts(0.5f, 0.5f, 1.0f), kBy, kNext},
            {312, 7, kNarration, 4, 1, kPlain, kBy, kMark},
            {314, 5, kFriend, 0, 2, chain(1.0f), kNow, kNext},
            {314, 6, kDriver, 2, 2, ts(0.5f, 0.5f, 1.0f), kBy, kNext},
            {314, 7, kFriend, 4, 1, kPlain, kBy, kMark},
            {316, 5, kFriend, 0, 1, chain(1.0f), kBy, kNext},
            {316, 6, kNarration, 1, 1, chain(1.0f), kBy, kNext},
            {316, 7, kDriver, 2, 1, ts(0.5f, 0.5f, 1.0f), kBy, kNext},
            {316, 8, kNarration, 3, 2, kPlain, kBy, kMark},
            {318, 5, kFriend, 0, 1, chain(1.0f, 1.0f), kNow, kClosure, "whisper A"},
            {318, 6, kFriend, 1, 1, chain(1.0f, 1.0f), kBy, kNext},
            {318, 7, kNarration, 2, 1, chain(1.0f), kBy, kClosure, "whisper B"},
            {318, 8, kFriend, 3, 1, chain(1.0f, 1.0f), kBy, kNext},
            {318, 9, kNarration, 4, 1, kPlain, kBy, kMark},
            {320, 11, kNarration, 0, 1, kPlain, kBy, kMark},
            {322, 12, kNarration, 1, 1, rv(0.15f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {324, 13, kNarration, 2, 1, chain(0.5f), kBy, kNext},
            {324, 14, kDriver, 3, 1, ts(0.5f, 0.5f, 0.5f), kBy, kClosure, "whisper"},
            {324, 15, kNarration, 4, 1, kPlain, kBy, kMark},
            {326, 11, kFriend, 0, 1, rv(0.12f, 1.0f, 0.5f, 0.0f), kNow, kMark},
            {328, 11, kFriend, 0, 1, rv(0.08f, 1.0f, 0.5f, 0.7f, false), kBy, kNext},
            {328, 12, kNarration, 1, 2, rv(0.1f, 0.5f, 0.5f, 0.5f), kBy, kNext},
            {328, 13, kDriver, 3, 1, rv(0.1f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "jolt"},
            {328, 14, kNarration, 4, 1, rv(0.1f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {330, 11, kFriend, 0, 5, rv(0.01f, 0.0f, 0.0f, 0.0f, false), kBy, kNone},
            {332, 11, kNarration, 0, 1, rv(0.08f, 0.5f, 0.5f, 0.0f, false), kNow, kClosure, "crash"},
            {332, 12, kNarration, 1, 1, rv(0.25f, 0.75f, 0.5f, 0.5f, false), kBy, kClosure, "bad end music"},
            {332, 13, kNarration, 2, 1, rv(0.38f, 0.85f, 0.5f, 0.8f, false), kBy, kClosure, "darkening"},
            {332, 14, kNarration, 3, 1, rv(0.38f, 0.85f, 0.5f, 0.8f, false), kBy, kNext},
            {332, 15, kNarration, 4, 1, rv(0.38f, 0.85f, 0.85f, 0.3f, false), kBy, kClosure, "final"},
            // Route 2.
            {334, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {336, 5, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {336, 6, kFriend, 1, 1, chain(0.5f, 1.0f), kBy, kClosure, "braking"},
            {336, 7, kNarration, 2, 1, rv(0.12f, 0.5f, 0.5f, 0.5f, false), kBy, kNext},
            {336, 8, kNarration, 3, 1, rv(0.18f, 0.5f, 0.5f, 2.0f, false), kBy, kClosure, "door"},
            {336, 9, kNarration, 4, 1, kPlain, kBy, kClosure, "text end"},
            {338, 11, kNarration, 0, 3, chain(1.0f), kBy, kClosure, "door open"},
            {338, 12, kNarration, 3, 1, chain(0.5f), kBy, kClosure, "arrival"},
            {338, 13, kNarration, 4, 1, kPlain, kBy, kMark},
            {340, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {340, 12, kFriend, 1, 1, chain(0.5f, 1.0f), kBy, kClosure, "horror music"},
            {340, 13, kNarration, 2, 1, chain(0.5f), kBy, kNext},
            {340, 14, kNarration, 3, 1, chain(0.5f), kBy, kNext},
            {340, 15, kNarration, 4, 1, kPlain, kBy, kMark},
            {342, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {344, 11, kNarration, 0, 5, kPlain, kBy, kMark},
            {346, 11, kDriver, 0, 1, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {346, 12, kFriend, 1, 1, chain(0.5f, 1.0f), kBy, kNext},
            {346, 13, kNarration, 2, 3, kPlain, kBy, kMark},
            {348, 11, kNarration, 0, 5, rv(0.12f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {350, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {352, 20, kNarration, 0, 1, rv(0.2f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {354, 21, kNarration, 1, 1, rv(0.2f, 0.5f, 0.5f, 0.0f, false), kNow, kMark},
            {356, 22, kNarration, 2, 3, rv(0.35f, 0.85f, 0.85f, 0.5f, false), kBy, kClosure, "stab"},
            // Route 3.
            {364, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {366, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {368, 11, kNarration, 0, 2, chain(0.5f), kBy, kClosure, "fright"},
            {368, 12, kNarration, 2, 3, kPlain, kBy, kMark},
            {370, 20, kNarration, 0, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {372, 21, kNarration, 1, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {374, 22, kNarration, 2, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {376, 23, kNarration, 3, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {378, 24, kNarration, 4, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {380, 20, kNarration, 0, 1, kPlain, kNow, kMark},
            {382, 21, kNarration, 1, 1, rv(0.1f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {384, 22, kNarration, 2, 3, rv(0.35f, 2.35f, 0.5f, 0.5f, false), kBy, kClosure, "red flash"},
            // Route 4.
            {390, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {392, 11, kDriver, 0, 2, ts(0.5f, 0.5f, 0.5f), kNow, kNext},
            {392, 12, kFriend, 2, 1, chain(0.5f, 1.0f), kBy, kNext},
            {392, 13, kNarration, 3, 1, chain(0.5f), kBy, kClosure, "departure"},
            {392, 14, kNarration, 4, 1, kPlain, kBy, kMark},
            {394, 11, kNarration, 0, 1, rv(0.7f, 0.5f, 0.5f, 1.0f), kBy, kNext},
            {394, 12, kNarration, 1, 4, kPlain, kBy, kMark},
            {396, 11, kNarration, 0, 5, kPlain, kBy, kMark},
            {398, 11, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {400, 11, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {402, 11, kNarration, 0, 5, rv(0.15f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {404, 11, kNarration, 0, 1, rv(0.35f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {406, 11, kNarration, 0, 1, rv(0.35f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {408, 11, kNarration, 0, 1, rv(0.35f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {410, 12, kNarration, 1, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {412, 13, kNarration, 2, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {414, 14, kNarration, 3, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {416, 15, kNarration, 4, 1, rv(0.3f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {418, 20, kNarration, 0, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {420, 21, kNarration, 1, 1, rv(0.2f, 0.7f, 0.5f, 0.0f), kNow, kMark},
            {422, 22, kNarration, 2, 3, rv(0.4f, 0.9f, 0.5f, 0.0f, false), kNow, kClosure, "final"},
            // Route 5.
            {424, 11, kNarration, 0, 5, kPlain, kNow, kMark},
            {426, 11, kNarration, 0, 5, kPlain, kBy, kMark},
            {428, 20, kNarration, 0, 1, kPlain, kNow, kMark},
            {430, 21, kNarration, 0, 1, kPlain, kBy, kMark},
            {432, 22, kNarration, 0, 5, rv(0.12f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {434, 20, kNarration, 0, 3, rv(0.15f, 1.0f, 0.5f, 0.5f, false), kNow, kClosure, "blood"},
            {434, 21, kNarration, 3, 2, rv(0.15f, 1.0f, 0.5f, 0.5f, false), kBy, kMark},
            {436, 20, kNarration, 0, 2, rv(0.15f, 2.0f, 0.5f, 0.5f, false), kNow, kClosure, "fading"},
            {436, 21, kNarration, 2, 3, rv(0.37f, 1.5f, 0.8f, 3.1f, false), kBy, kClosure, "final"},
            // Route 6.
            {438, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {440, 11, kDriver, 0, 2, ts(0.5f, 0.5f, 0.0f), kNow, kClosure, "apparition"},
            {440, 12, kFriend, 2, 1, rv(0.12f, 1.0f, 1.0f, 0.5f, false), kBy, kNext},
            {440, 13, kNarration, 3, 1, rv(0.12f, 0.5f, 1.0f, 0.5f), kBy, kNext},
            {440, 14, kFriend, 4, 1, rv(0.12f, 1.0f, 1.0f, 0.0f, false), kBy, kMark},
            {442, 11, kNarration, 0, 4, kPlain, kNow, kMark},
            {444, 12, kNarration, 4, 1, kPlain, kBy, kMark},
            {446, 11, kDriver, 0, 5, rv(0.12f, 0.5f, 1.0f, 0.0f), kBy, kMark},
            {448, 11, kDriver, 0, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {450, 12, kDriver, 1, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {452, 13, kDriver, 2, 3, kPlain, kNow, kMark},
            {454, 11, kDriver, 0, 5, rv(0.07f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {456, 11, kDriver, 0, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {458, 12, kDriver, 1, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {460, 13, kDriver, 2, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {462, 14, kDriver, 3, 2, rv(0.07f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {464, 11, kDriver, 0, 3, rv(0.07f, 0.5f, 0.5f, 0.0f, false), kBy, kClosure, "to 466"},
            {466, 12, kDriver, 3, 2, rv(0.07f, 0.5f, 0.5f, 0.0f, false), kBy, kClosure, "to 468"},
            {468, 20, kNarration, 0, 2, rv(0.3f, 0.8f, 0.5f, 0.5f, false), kBy, kClosure, "final"},
            {468, 21, kNarration, 2, 3, rv(0.35f, 0.85f, 0.5f, 0.5f, false), kBy, kClosure, "curtain"},
            // Route 7.
            {472, 5, kNarration, 0, 5, kPlain, kNow, kMark},
            {474, 11, kFriend, 0, 5, rv(0.01f, 0.0f, 0.0f, 0.0f, false), kBy, kNone},
            {476, 5, kNarration, 0, 2, rv(0.3f, 0.5f, 0.5f, 0.5f, false), kNow, kClosure, "calm"},
            {476, 6, kNarration, 2, 3, rv(0.37f, 0.87f, 0.87f, 0.5f, false), kBy, kClosure, "final"},
        },
        // Texts.
        {
            // Route 0: the back seat.
            {284, 5,
             "Ａ子はすっかり怯えきっている。\nこんな状態のＡ子に\n後ろを確認させるなんて、できない。\n"
             "私が確認するしかない。\n運転しながら、一瞬だけ振り返ろう。"},
            {286, 5, "タイミングを計って……"},
            {286, 6, "いち、にの、さん！"},
            {288, 7, "……今、後部座席に\n何か変なものがいたような……。"},
            {288, 8, "もう一度。いち、にの、さん！"},
            {292, 11, "……いる。\n間違いない。\n後部座席に、何かがいる。"},
            {294, 11,
             "ずっと聞こえていた、あの声。\nその声の主は、\n後部座席に座っている、こいつだったのだ。\n"
             "いつから乗っていたのだろう。\n全身から、冷たい汗が噴き出した。"},
            {296, 11,
             "おかしい。\nルームミラーには何も映っていない。\nもう一度、ゆっくりと\n振り返って確かめるしかない。"},
            {296, 12, "いち……にの……さん……"},
            {298, 11,
             "……いない。\nさっきまで確かにいたはずの何かが、\n後部座席から消えている。\n"
             "見間違いだったのだろうか。\nそれとも、どこかへ消えたのだろうか。"},
            {300, 11,
             "よかった。\nとにかく、もういないのだ。\nほっと胸をなで下ろす。\n"
             "Ａ子にも教えてあげなくては。\n私は助手席の方を振り向いた。"},
            {302, 20, "助手席に、それが座っていた。\nさっきまでＡ子がいたはずの場所に。\nＡ子の姿は、どこにもない。"},
            {304, 21, "それが、ゆっくりと近づいてくる。\nそれが、私の見た最後の光景だった。"},
            // Route 1: ignoring the voice.
            {306, 5,
             "無視しよう。\n下手に反応すれば、\n霊を刺激してしまうかもしれない。\n"
             "聞こえないふりをするのが一番だ。\n私はそう決めた。"},
            {308, 5,
             "見ない、聞かない、答えない。\nそれが、こういう時の鉄則だ。\n何があっても、\n反応してはいけない。"},
            {308, 6, "残念でした、私には何も聞こえません。"},
            {310, 5, "「ねえ、また聞こえたよ……」"},
            {310, 6, "「え？　何のこと？\n　私には何も聞こえないけど」"},
            {310, 7, "Ａ子も無視して。\n反応すると、あいつはつけあがる。"},
            {312, 5, "「さっき、聞こえたって\n　言ってたじゃない……」"},
            {312, 6, "「あれ？　あれは冗談だよ、冗談。\n　本気にしないでよ」"},
            {312, 7, "お願い、Ａ子も無視して。"},
            {314, 5, "「私にしか、\n　聞こえてないの……？」"},
            {314, 6, "「きっと聞き間違いだよ。\n　風の音か何かでしょ」"},
            {314, 7, "「……」"},
            {316, 5, "「やっぱり、聞こえる……」"},
            {316, 6, "本当は、私にも聞こえている。"},
            {316, 7, "「Ａ子の気のせいだって」"},
            {316, 8, "お願いだから、\n私に話を合わせて……。"},
            {318, 5, "「なんで、私にだけ聞こえるの？」"},
            {318, 6, "「ほら、声がしゃべってる」"},
            {318, 7, "私にも、聞こえている。"},
            {318, 8, "「声が……変わった……」"},
            {318, 9, "声の調子を、巧みに変えてきている。"},
            {320, 11, "突然、不気味な笑い声が響いた。"},
            {322, 12, "これは……Ａ子が笑っているの……？"},
            {324, 13, "間違いない、笑っているのはＡ子だ。"},
            {324, 14, "「Ａ子、大丈夫……？」"},
            {324, 15, "「静かにしろ」と、鋭い声が返ってきた。"},
            {326, 11, "「くすくす……くすくす……」"},
            {328, 11, "「きゃあああああ！」"},
            {328, 12, "Ａ子が髪を掻きむしりながら、\n狂ったように叫び続けている。"},
            {328, 13, "「Ａ子、しっかりして！」"},
            {328, 14, "このままでは、二人とも危ない。"},
            {330, 11,
             "「あああああああああああああああ\nあああああああああああああああ\nあああああああああああああああ\n"
             "あああああああああああああああ\nああああああああああああああああ」"},
            {332, 11, "……えっ？"},
            {332, 12, "痛い。体が動かない。"},
            {332, 13, "Ａ子は無事だろうか。"},
            {332, 14, "もう、何も見えない。"},
            {332, 15, "遠のく意識の中、Ａ子の叫び声が聞こえた。"},
            // Route 2: pulling over.
            {334, 5,
             "やっぱり、車を止めよう。\nトランクに何かいるのなら、\n今のうちに確かめた方がいい。\n"
             "このまま走り続ける方が、\nずっと怖い。"},
            {336, 5, "「車、止めるね」"},
            {336, 6, "「うふふ……うん、いいよ」"},
            {336, 7, "大丈夫、きっと何もない。"},
            {336, 8, "車は、ゆっくりと止まった。"},
            {336, 9, "私は深呼吸をして、ドアを開けた。"},
            {338, 11, "外は真っ暗だ。\n手探りで車体を伝いながら、\n少しずつトランクの方へ進む。"},
            {338, 12, "Ａ子も、車から降りてきたようだ。"},
            {338, 13, "やっぱり、Ａ子も気になるのだろう。"},
            {340, 11, "「トランク、開けるよ」"},
            {340, 12, "「気をつけてね」"},
            {340, 13, "気をつけるって、何に？"},
            {340, 14, "答えは、もう分かっている。"},
            {340, 15, "得体の知れない、何かに。"},
            {342, 11,
             "最悪の事態を覚悟して、\n震える手をトランクにかける。\n中に何がいても、\n"
             "取り乱してはいけない。\n私は、思い切ってトランクを開けた。"},
            {344, 11,
             "……何もない。\nトランクの中は、空っぽだった。\n奥の方まで覗き込んでみたけれど、\n"
             "やっぱり、何も入っていない。\nあの声は、一体何だったのだろう。"},
            {346, 11, "「何もないよ」"},
            {346, 12, "「……」"},
            {346, 13, "それなら、あの声は\nどこから聞こえていたのだろう。\n首をかしげながら、トランクを閉めた。"},
            {348, 11,
             "……あれ？\nＡ子がいない。\nさっきまで、すぐ後ろに\n"
             "いたはずなのに。\nどこへ行ってしまったのだろう。"},
            {350, 11,
             "車のドアは、全部閉まっている。\n車の中にも、周りにも、\nＡ子の姿はない。\n"
             "Ａ子は、消えてしまった。\nそして――"},
            {352, 20, "後ろに、いる。"},
            {354, 21, "誰かが、そこにいる。"},
            {356, 22, "どうして、私の後ろにいるの？\nＡ子は、どこへ行ったの？\nそこで、私の意識は途切れた。"},
            // Route 3: driving on.
            {364, 5,
             "トランクに、何かいるかもしれない。\nだからこそ、確かめてはいけない。\n見なければ、\n"
             "いないのと同じことだ。\n私は、止まらずに走り続けた。"},
            {366, 5,
             "それから十分ほど、\n何事もなく静かな時間が過ぎた。\nこのまま、何も起きないかもしれない。\n"
             "そんな淡い希望が、胸に湧いた。\nでも、違った。"},
            {368, 11, "まるで、私の希望をあざ笑うかのように、\nまた、あの声が聞こえてきた。"},
            {368, 12, "Ａ子が、声にならない悲鳴を上げた。\nやっぱり、トランクだ。\nトランクに、何かいる。"},
            {370, 20, "もう、疲れた。"},
            {372, 21, "トランクを気にすればするほど、"},
            {374, 22, "神経がすり減っていく。"},
            {376, 23, "あの時、止まればよかったのかな。"},
            {378, 24, "限界だった。目の前が暗くなる。"},
            {380, 20, "「きゃっ！」"},
            {382, 21, "気づいた時には、もう遅かった。"},
            {384, 22, "すべてが、ゆっくりと流れていく。\nそうか、あの声の狙いは\n最初から、これだったんだ。"},
            // Route 4: waiting in the car.
            {390, 11,
             "私は、車で待っていることにした。\nもし何かあっても、\nすぐに車を出せるように。\n"
             "エンジンはかけたまま、\nハンドルを握りしめる。"},
            {392, 11, "「暗いから、足元に気をつけてね。\n　確認したら、すぐ戻ってきて」"},
            {392, 12, "「うふふ、ありがとう」"},
            {392, 13, "そう言って、Ａ子はドアを開けた。"},
            {392, 14, "そして、夜の闇へと消えていった。"},
            {394, 11, "・・・・・。"},
            {394, 12,
             "時間が、やけに長く感じる。\nやっぱり、一緒に行けばよかった。\nそう後悔し始めた時、\n"
             "トランクの開く音が聞こえた。"},
            {396, 11,
             "よかった。\nＡ子は、無事にトランクまで\nたどり着いたようだ。\n"
             "落ち着こう。\n大丈夫、きっと何もない。"},
            {398, 11,
             "目を閉じて、\nゆっくりと息を吸う。\nそして、ゆっくりと吐く。\n"
             "少しずつ、\n気持ちが落ち着いてきた。"},
            {400, 11,
             "息を吸って、吐いて。\nずっと運転してきたせいか、\nどっと疲れが出てきた。\n"
             "まぶたが、\nだんだん重くなっていく。"},
            {402, 11,
             "吸って、吐いて。\nお腹も空いたし、眠い。\nそれにしても、\n"
             "Ａ子は遅いな。\n何をしているんだろう。"},
            {404, 11, "・・・・・・。"},
            {406, 11, "・・・・・・。"},
            {408, 11, "・・・・・・。"},
            {410, 12, "あ、Ａ子……おかえり……"},
            {412, 13, "私、眠っちゃってたみたい……"},
            {414, 14, "なんだか、全部ぼやけて見える。"},
            {416, 15, "まばたきしても、ぼやけたままだ。"},
            {418, 20, "……違う。この人は、Ａ子じゃない。"},
            {420, 21, "あなた……誰……？"},
            {422, 22, "Ａ子は、どこへ行ったの？\nどうして、こんなにぼやけているの？\nまぶたが、また重く……"},
            // Route 5: the trunk.
            {424, 11,
             "トランクを開けよう。\n中を確かめないと、\nこのままでは落ち着かない。\n"
             "大きく息を吸って、\n私はトランクを開けた。"},
            {426, 11,
             "暗くて、よく見えない。\n特に変わった様子もない。\nでも、確かに声が聞こえたのだ。\n"
             "もっと奥まで、\nよく見てみよう。"},
            {428, 20, "私は、トランクの中に頭を入れた。"},
            {430, 21, "やっぱり、何も見つからない。"},
            {432, 22,
             "突然の激痛と、暗闇。\nお腹が、押し潰されている。\n息が、できない。\n"
             "誰か……\n助けて……"},
            {434, 20, "ぐしゃり、と嫌な音がした。\n喉の奥から、何かが\n口の中へこみ上げてくる。"},
            {434, 21, "これは、血だ。\n内臓が、潰れてしまったんだ。"},
            {436, 20, "どうして、Ａ子は\n助けてくれないの？"},
            {436, 21, "痛みが、遠のいていく。\n薄れていく意識の中で、\nＡ子の声が聞こえた気がした。"},
            // Route 6: the open window.
            {438, 5,
             "窓を開けよう。\n風の音で、あの声をかき消せばいい。\nそれが、二人そろって\n"
             "無事に帰るための、\n一番いい方法だ。"},
            {440, 11, "「窓を開けてもいい？\n　話せなくなっちゃうけど……」"},
            {440, 12, "「うん、いいよ」"},
            {440, 13, "私が説明し終わる前に、Ａ子は答えた。"},
            {440, 14, "「全部、任せるね」"},
            {442, 11,
             "Ａ子は、ずっと私の選択を\n信じてくれている。\nありがとう、Ａ子。\n絶対に、二人で一緒に帰ろうね。"},
            {444, 12, "そして、私は窓を開けた。"},
            {446, 11,
             "すごい風の音。\nこれなら、他の音は\n何も聞こえない。\n"
             "我ながら、いい考えだ。\nこれで、もう大丈夫。"},
            {448, 11, "・・・・・・・。"},
            {450, 12, "・・・・・・・。"},
            {452, 13, "風の音に混じって、\n何か聞こえた気がする。\nまさか……"},
            {454, 11,
             "どうして、聞こえるの？\n風の音は、こんなに大きいのに。\nあの声だけが、\n"
             "風をすり抜けて聞こえてくる。\nもう、耐えられない。"},
            {456, 11, "「とぉ……まぁ……れぇ……」"},
            {458, 12, "「とぉ……まぁ……れぇ……」"},
            {460, 13, "「とぉ……まぁ……れぇ……」"},
            {462, 14, "どうして、こんな所に来ちゃったの。\n私、おかしくなりそう。"},
            {464, 11, "この音を、消したい。\n頭の中で、何かがぷつりと切れた。\n私は、アクセルを思い切り踏み込んだ。"},
            {466, 12, "スピードが、どんどん上がっていく。\nもう、あの声は聞こえない。"},
            {468, 20, "痛みを感じる暇もなかった。\n一瞬で、すべてが赤く染まった。"},
            {468, 21, "不思議と、あの声は\n今も聞こえている。\nきっと、これからもずっと。"},
            // Route 7: never stopping.
            {472, 5,
             "絶対に、止まってはいけない。\nそれが、この道の決まりだった。\n車は、どんどん加速していく。\n"
             "でも、それでいい。\n私は、スピードに身を任せた。"},
            {474, 11,
             "「いやあああああああああああああ\nああああああああああああああああ\nああああああああああああああああ\n"
             "ああああああああああああああああ\nああああああああああああああ！」"},
            {476, 5, "Ａ子、怖がらないで。\n私を信じてくれて、ありがとう。"},
            {476, 6, "流れに身を任せれば、\nきっと、すべてうまくいく。\n私は、道の先だけを見つめた。"},
        },
        // Taps.
        {
            {285, {5}, 0.4f},
            {287, {}, 0.0f},
            {289, {5, 6, 7, 8}, 0.0f},
            {293, {11}, 0.0f},
            {295, {11}, 0.4f},
            {297, {11, 12}, 0.0f},
            {299, {11}, 0.0f},
            {301, {11}, 0.0f},
            {307, {5}, 0.0f},
            {309, {5, 6}, 0.0f},
            {311, {5, 6, 7}, 0.0f},
            {313, {5, 6, 7}, 0.0f},
            {315, {5, 6, 7, 8}, 0.0f},
            {317, {5, 6, 7, 8, 9}, 0.0f},
            {319, {5, 6, 7, 8, 9}, 0.4f},
            {321, {}, 0.4f},
            {323, {}, 0.4f},
            {325, {11, 12, 13, 14, 15}, 0.0f},
            {327, {11}, 0.0f},
            {329, {11, 12, 13, 14}, 0.0f},
            {335, {5}, 0.0f},
            {337, {5, 6, 7, 8, 9}, 0.4f},
            {339, {11, 12, 13}, 0.0f},
            {341, {11, 12, 13, 14, 15}, 0.4f},
            {343, {11}, 0.4f},
            {345, {11}, 0.4f},
            {347, {11, 12, 13}, 0.4f},
            {349, {11}, 0.4f},
            {351, {11}, 0.4f},
            {353, {}, 0.4f},
            {355, {}, 0.4f},
            {365, {5}, 0.0f},
            {367, {5}, 0.0f},
            {369, {11, 12}, 0.0f},
            {371, {}, 0.0f},
            {373, {}, 0.0f},
            {375, {}, 0.0f},
            {377, {}, 0.0f},
            {379, {20, 21, 22, 23, 24}, 0.0f},
            {381, {}, 0.0f},
            {383, {}, 0.0f},
            {391, {11}, 0.0f},
            {393, {11, 12, 13, 14}, 0.0f},
            {395, {11, 12}, 0.4f},
            {397, {11}, 0.0f},
            {399, {11}, 0.0f},
            {401, {11}, 0.0f},
            {403, {11}, 0.0f},
            {405, {11}, 0.0f},
            {407, {11}, 0.0f},
            {409, {}, 0.0f},
            {411, {}, 0.0f},
            {413, {}, 0.4f},
            {415, {}, 0.4f},
            {417, {11, 12, 13, 14, 15}, 0.8f},
            {419, {}, 0.4f},
            {421, {}, 0.4f},
            {425, {11}, 0.4f},
            {427, {11}, 0.4f},
            {429, {}, 0.4f},
            {431, {}, 0.4f},
            {433, {22}, 0.4f},
            {435, {20, 21}, 0.4f},
            {439, {5}, 0.4f},
            {441, {11, 12, 13, 14}, 0.4f},
            {443, {}, 0.4f},
            {445, {11, 12}, 0.4f},
            {447, {11}, 0.4f},
            {449, {}, 0.4f},
            {451, {}, 0.4f},
            {453, {11, 12, 13}, 0.4f},
            {455, {11}, 0.4f},
            {457, {}, 0.4f},
            {459, {}, 0.4f},
            {461, {}, 0.4f},
            {463, {11, 12, 13, 14}, 0.4f},
            {473, {5}, 0.0f},
            {475, {11}, 0.4f, 0, detachPicture},
        },
        // Closures that end labels.
        {
            {302, "to 304", [](EventScene& s) { return toStep(s, 302, 304); }},
            {304, "blackout", blackout304},
            {308, "whisper", [](EventScene& s) { return soundThenLabel(s, 308, "whisper", kWhisperS, 2.0f, 6); }},
            {318, "whisper A", [](EventScene& s) { return soundThenLabel(s, 318, "whisper A", kWhisperS, 1.6f, 6); }},
            {318, "whisper B",
             [](EventScene& s) { return soundThenLabel(s, 318, "whisper B", kWhisperSlow, 1.6f, 8); }},
            {324, "whisper", [](EventScene& s) { return soundThenLabel(s, 324, "whisper", kWhisperS, 2.0f, 15); }},
            {328, "jolt", jolt328},
            {332, "crash", crash332},
            {332, "bad end music", badEndMusic332},
            {332, "darkening", darkening332},
            {332, "final", final332},
            {336, "braking", braking336},
            {336, "door", door336},
            {336, "text end", textEnd336},
            {338, "door open", [](EventScene& s) { return soundThenLabel(s, 338, "door open", kDoorOpen, 1.0f, 12); }},
            {338, "arrival", arrival338},
            {340, "horror music",
             [](EventScene& s) { return musicAndLabel(s, 340, "horror music", kHorror3, Sound::MusicLoop, 13); }},
            {356, "stab", stab356},
            {368, "fright", fright368},
            {384, "red flash", redFlash384},
            {392, "departure", departure392},
            {422, "final", final422},
            {434, "blood", blood434},
            {436, "fading", fading436},
            {436, "final", final436},
            {440, "apparition", apparition440},
            {464, "to 466", [](EventScene& s) { return toStep(s, 464, 466); }},
            {466, "to 468", [](EventScene& s) { return toStep(s, 466, 468); }},
            {468, "final", final468},
            {468, "curtain", curtain468},
            {476, "calm", calm476},
            {476, "final", final476},
        },
    };
    return segment;
}

}  // namespace lap0
