// Steps 464 to 557 of the third event scene: the final route. The brakes
// fail and she pumps the pedal, three forced choices let her only fail to
// halt, the crash comes back to her as a memory, she reasons that the
// memory is the girl's; one more forced choice, the car halts at last, the
// girl speaks through the friend, the driver dies, ending 29, the continue
// screen and the way on to the fourth lap. The taps that end its waits are
// in the lap's tap table; the forced choices run the lap's forced sequence.
#include "Animation/AnimationPlayer.h"
#include "Animation/ResourceManager.h"
#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace {

using engine::Vec2;

constexpr const char* kBrake = "Sound/effect/break1.mp3";
constexpr const char* kThinkMusic = "Sound/bgm_think.mp3";
constexpr const char* kManLaugh = "Sound/voice/man_laugh_4.mp3";
constexpr const char* kGirlLaugh = "Sound/voice/jibako_laugh_2.mp3";

constexpr const char* kStillSheet = "game_picture/game_picture17";
constexpr const char* kFatherSheet = "end3/end3_1";
constexpr const char* kEndSheet = "end/end2";

constexpr int kSecond = 18;
constexpr int kEndPicture = 19;
constexpr int kBlack = 25;
constexpr int kFace = 31;

engine::Sprite* picture(EventScene3* s) { return s->getChildByTag<engine::Sprite>(kPicture); }
// A dark layer of the window's size, at `opacity` at once.
void darkLayer(EventScene3& s, uint8_t opacity) {
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, opacity), kDarkLayer);
}
// A still picture revealed out of black at the text box's picture place;
// `then` follows the reveal.
void stillOutOfBlack(EventScene3& s, const char* frame, engine::CallFunc* then) {
    kit::revealPicture(&s, frame, Vec2(160, 278), s.dpiScale,
                       kPicture, kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f), then}),
                       true);
}
// Music (looping), then the label begins.
engine::CallFunc* musicAndLabel(EventScene3* s, const char* music, int tag, const std::string& name) {
    return kit::call(name, [s, music, tag] {
        kit::playSound(music, Sound::MusicLoop);
        beginLabel(s, tag);
    });
}

// ---- The brake pedal -----------------------------------------------------------
// A pattern is a list of beats, each a delay and a letter: P the pedal is
// pressed (the brake's sound, the pressed frame), R it is released, L the
// step's label begins. Written as runs of letters that share one delay.
struct Beat {
    float delay;
    char what;
};
std::vector<Beat> beats(std::initializer_list<std::pair<float, const char*>> runs) {
    std::vector<Beat> out;
    for (const auto& [delay, letters] : runs)
        for (const char* c = letters; *c; ++c) out.push_back({delay, *c});
    return out;
}
const std::vector<Beat>& firstPumping() {
    static const std::vector<Beat> b = [] {
        std::vector<Beat> v = beats({{0.2f, "PRPRPRPRPRP"}});
        v.push_back({1.0f, 'L'});
        return v;
    }();
    return b;
}
const std::vector<Beat>& secondPumping() {
    static const std::vector<Beat> b = beats({{0.4f, "P"},
                                              {0.1f, "RPR"},
                                              {1.0f, "P"},
                                              {0.1f, "R"},
                                              {1.4f, "P"},
                                              {0.1f, "RPRPR"},
                                              {0.0f, "P"},
                                              {0.1f, "R"}});
    return b;
}
const std::vector<Beat>& thirdPumping() {
    static const std::vector<Beat> b = beats({{0.1f, "PRPRPR"},
                                              {0.0f, "L"},
                                              {0.1f, "PRPRPRPRPRPRP"},
                                              {2.0f, "R"},
                                              {0.1f, "PRPRPRP"}});
    return b;
}
const std::vector<Beat>& fourthPumping() {
    static const std::vector<Beat> b = beats({{0.05f, "PRPR"},
                                              {1.0f, "P"},
                                              {0.1f, "R"},
                                              {0.0f, "L"},
                                              {0.1f, "PRPRP"},
                                              {2.0f, "R"},
                                              {0.05f, "PRPRPRPRPRP"},
                                              {0.0f, "R"},
                                              {0.05f, "PRP"}});
    return b;
}

// The pedal runs the pattern; its label beat begins `labelTag`.
void pump(EventScene3& s, engine::Sprite* pedal, int step, const std::vector<Beat>& pattern, int labelTag) {
    if (!pedal) return;
    std::vector<kit::Cue> cues;
    int n = 0;
    for (const Beat& b : pattern) {
        const std::string name = engine::format("%d pedal %d", step, ++n);
        kit::Action* action = nullptr;
        if (b.what == 'P')
            action = kit::pictureSwap(pedal, "brake_1.png", name, kBrake);
        else if (b.what == 'R')
            action = kit::pictureSwap(pedal, "brake_0.png", name);
        else
            action = kit::labelChain(&s, labelTag, engine::format("%d chain %d", step, labelTag));
        cues.push_back({b.delay, action});
    }
    pedal->runAction(kit::program(cues));
}
engine::Sprite* pedal(EventScene3& s) {
    return kit::addPicture(&s, "brake_0.png", Vec2(160, 280), 1.25f * s.dpiScale, kPicture);
}

// ---- The father, after each of the first two forced choices -----------------------
// The scene's own clock from the step: the face flashes to a man's laugh,
// the picture (17) becomes the father's, which sinks into black twice, and
// then shows the pressed pedal again while the last sinking goes on over it.
// Label 11 of the step is short enough that the pumping which its end
// starts is over before the father comes; both of his closures leave the
// picture alone when there is none.
engine::CallFunc* flashingFace(EventScene3* s, int step) {
    return kit::call(engine::format("%d flash", step), [s] {
        kit::playSound(kManLaugh, Sound::Effect);
        engine::Sprite* face = kit::addPicture(s, "end_3_1.png", Vec2(160, 140), 1.8f * s->dpiScale, kSecond);
        face->setOpacity(0);
        face->setColor(engine::Color3B(255, 255, 255));
        face->runAction(kit::seq({kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.1f),
                                  kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::removeSelf()}));
    });
}
engine::CallFunc* fatherSinks(EventScene3* s, int step) {
    return kit::call(engine::format("%d father", step), [s, step] {
        kit::playSound("Sound/voice/man_breath.mp3", Sound::MusicOnce);
        engine::Sprite* pic = picture(s);
        if (!pic) {
            engine::log("%d father: no picture", step);
            return;
        }
        pic->setSpriteFrame("game_father_0.png");
        pic->setScale(2.5f * s->dpiScale);
        auto sink = [] { return kit::spawn({kit::tintTo(1.0f, 0, 0, 0), kit::fadeOut(1.0f)}); };
        auto rise = [] { return kit::spawn({kit::tintTo(1.0f, 255, 255, 255), kit::fadeIn(1.0f)}); };
        pic->runAction(kit::seq({sink(), rise(), sink(), rise(), sink()}));
    });
}
engine::CallFunc* pedalAgain(EventScene3* s, int step) {
    return kit::call(engine::format("%d pedal again", step), [s, step] {
        if (engine::Sprite* pic = picture(s)) {
            // The colour only: the father's last sinking goes on fading it.
            pic->setSpriteFrame("brake_1.png");
            pic->setScale(1.25f * s->dpiScale);
            pic->setColor(engine::Color3B(255, 255, 255));
        } else {
            engine::log("%d pedal again: no picture", step);
        }
        kit::playSound(kCarQuick, Sound::MusicLoop);
    });
}
void fatherComes(EventScene3& s, int step, float sinkAt) {
    EventScene3* scene = &s;
    s.runAction(kit::seq({kit::delay(4.8f), flashingFace(scene, step), kit::delay(sinkAt - 4.8f),
                          fatherSinks(scene, step), kit::delay(4.6f), pedalAgain(scene, step)}));
}
// After a forced choice: the car races on, the father's sequence, a faint
// dark layer.
void afterForcedChoice(EventScene3& s, int step, float sinkAt) {
    kit::playSound(kCarQuick, Sound::MusicLoop);
    preloadEffect(kManLaugh);
    fatherComes(s, step, sinkAt);
    darkLayer(s, 100);
}

// ---- Steps 464 to 519 ------------------------------------------------------------

void step464(EventScene3& s) {
    preloadEffect(kBrake);
    preloadEffect(kLaugh);
    pump(s, pedal(s), 464, firstPumping(), 11);
    darkLayer(s, 200);
}
void step466(EventScene3& s) {
    kit::playSound(kLaugh, Sound::Effect);
    preloadEffect("Sound/voice/me_cry1.mp3");
    pump(s, picture(&s), 466, secondPumping(), -1);
}
void step468(EventScene3& s) {
    kit::endMusic();
    kit::playSound("Sound/voice/me_cry1.mp3", Sound::Effect);
    s.runAction(kit::seq({kit::delay(1.7f), kit::labelChain(&s, 11, "468 chain 11")}));
}
void step470(EventScene3& s) {
    kit::loadChapterSheet(kStillSheet);
    EventScene3* scene = &s;
    if (engine::Sprite* pic = picture(&s)) {
        auto* still = kit::pictureSwap(pic, "game_picture_17.png", "470 still", "", kit::SwapExtras{s.dpiScale});
        pic->runAction(kit::seq({kit::tintTo(0.3f, 0, 0, 0), still, kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                                 musicAndLabel(scene, kThinkMusic, 12, "470 think")}));
    }
    kit::endMusic();
}
void unloadStill(EventScene3&) { kit::unloadChapterSheet(kStillSheet); }
void step476(EventScene3& s) {
    kit::loadChapterSheet(kFatherSheet);
    afterForcedChoice(s, 476, 7.3f);
}
void step480(EventScene3& s) { afterForcedChoice(s, 480, 8.3f); }
void step484(EventScene3&) {
    kit::unloadChapterSheet(kFatherSheet);
    preloadEffect(kLaugh);
    preloadEffect(kSurprise);
    kit::playSound(kCarQuick, Sound::MusicLoop);
}
void step486(EventScene3& s) {
    kit::playSound(kSurprise, Sound::Effect);
    preloadEffect(kLaugh);
    kit::addPicture(&s, "man_b_18.png", Vec2(160, 280), 1.8f * s.dpiScale, kPicture)
        ->runAction(kit::seq({kit::delay(1.4f), kit::labelChain(&s, 11, "486 chain 11")}));
    darkLayer(s, 255);
}

// The crash comes back: the picture flickers, flies off, the ghost's face,
// the crash with a shake, the ghost; 21.8 s whatever the player does.
void step488(EventScene3& s) {
    kit::playSound("Sound/bgm_crisis.mp3", Sound::MusicOnce);
    preloadEffect("Sound/effect/jibako.mp3");
    preloadEffect("Sound/effect/car_crash_2.mp3");
    kit::loadChapterSheet(kEnd1Sheet);
    const float dpi = s.dpiScale;
    engine::Sprite* pic = kit::addPicture(&s, "end_0_0.png", Vec2(160, 280), 1.25f * dpi, kPicture);
    pic->setVisible(false);
    EventScene3* scene = &s;
    auto* ghostFace = kit::pictureSwap(pic, "end_0_1.png", "488 ghost face", "Sound/effect/jibako.mp3",
                                       kit::SwapExtras{1.25f * dpi, true, 160, true, 280});
    auto* crash = kit::pictureSwap(pic, "end_0_2.png", "488 crash", "Sound/effect/car_crash_2.mp3",
                                   kit::SwapExtras{1.25f * dpi});
    auto* ghost = kit::call("488 ghost", [pic, dpi] {
        kit::playSound("Sound/effect/jinako_appear.mp3", Sound::MusicOnce);
        pic->setSpriteFrame("game_jibako_0.png");
        pic->setScale(2.0f * dpi);
        pic->setColor(engine::Color3B(80, 80, 80));
        pic->setPosition(160, 190);
        pic->setVisible(true);
    });
    auto* over = kit::call("488 over", [scene] {
        preloadEffect("Sound/effect/horror_suprise2.mp3");
        scene->sceneStep = 490;
    });
    pic->runAction(kit::seq({kit::delay(3.5f), kit::show(), kit::delay(0.3f), kit::hide(), kit::delay(0.5f), kit::show(),
                             kit::delay(0.3f), kit::hide(), kit::delay(2.5f), kit::show(), kit::delay(0.1f),
                             kit::spawn({kit::scaleTo(0.5f, 7.0f * dpi), kit::moveTo(0.5f, Vec2(440, -70))}), kit::hide(),
                             kit::delay(1.5f), ghostFace, kit::show(), kit::delay(0.5f), kit::hide(), kit::delay(2.0f),
                             crash, kit::show(), kit::shakeCall(&s, kit::screenShake(42), "488 crash shake"),
                             kit::delay(0.5f), kit::hide(), kit::delay(2.6f), kit::hide(), ghost, kit::delay(6.0f),
                             kit::fadeOut(1.0f), over, kit::removeSelf()}));
}
// A face pops out of the dark.
void step490(EventScene3& s) {
    kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
    kit::unloadChapterSheet(kEnd1Sheet);
    popFace(s);
    s.runAction(kit::seq({kit::delay(0.4f), musicAndLabel(&s, "Sound/bgm_thrill_short.mp3", 11, "490 thrill")}));
}
void step494(EventScene3&) { preloadEffect(kGirlLaugh); }
// The girl's face grows in with a pulse and her line follows.
void girlFace(EventScene3& s, int step, int labelTag) {
    kit::playSound(kGirlLaugh, Sound::Effect);
    kit::addPicture(&s, "man_b_16.png", Vec2(160, 280), 0.0f, kPicture)
        ->runAction(kit::seq({kit::facePulse(s.dpiScale, 1.8f, 2.3f, 0.05f, 2), kit::delay(1.4f),
                              kit::labelChain(&s, labelTag, engine::format("%d chain %d", step, labelTag))}));
}
void step496(EventScene3& s) {
    s.removeChildByTag(kPicture, true);
    kit::endMusic();
    preloadEffect("Sound/effect/suzune.mp3");
    girlFace(s, 496, 20);
    preloadEffect("Sound/voice/a_laugh_1_2.mp3");
    preloadEffect("Sound/effect/noise1.mp3");
}
void step498(EventScene3& s) { s.removeChildByTag(23, true); }
void step500(EventScene3&) { kit::playSound(kCarQuick, Sound::MusicLoop); }
void step502(EventScene3& s) {
    kit::endMusic();
    kit::loadChapterSheet(kIdeaSheet);
    stillOutOfBlack(s, "game_picture_13.png", kit::labelChain(&s, 12, "502 chain 12"));
    kit::coverLayer(&s, kDarkLayer, 0.3f);
}
void step504(EventScene3&) { kit::playSound("Sound/effect/think.wav", Sound::MusicLoop); }
void step506(EventScene3&) { preloadEffect("Sound/effect/hirameki.mp3"); }
// An idea: the music holds, the eye over the picture, a chime; the line
// follows 1.5 s later.
void idea(EventScene3& s, int step) {
    EventScene3* scene = &s;
    auto* eye = kit::call(engine::format("%d eye", step), [scene] {
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
        kit::addPicture(scene, "game_picture_eye.png", Vec2(159, 323), scene->dpiScale, kSecond);
        kit::playSound("Sound/effect/hirameki.mp3", Sound::Effect);
    });
    s.runAction(kit::seq({eye, kit::delay(1.5f), kit::labelChain(&s, 12, engine::format("%d chain 12", step))}));
}
void step508(EventScene3& s) { idea(s, 508); }
void step510(EventScene3&) { kit::playSound(kThinkMusic, Sound::MusicLoop); }
void step514(EventScene3& s) { idea(s, 514); }
void step516(EventScene3& s) {
    kit::unloadChapterSheet(kIdeaSheet);
    kit::loadChapterSheet(kStillSheet);
    stillOutOfBlack(s, "game_picture_17.png", musicAndLabel(&s, kThinkMusic, 11, "516 think"));
    kit::endMusic();
}

// ---- Steps 520 to 557 ------------------------------------------------------------

void step522(EventScene3&) {
    kit::playSound(kCarQuick, Sound::MusicLoop);
    preloadEffect("Sound/effect/car_crash_break.mp3");
    preloadEffect(kBrake);
    preloadEffect("Sound/voice/ghost_laugh_1.mp3");
}
// The car halts at last: the girl's picture breathes in three times, the
// road stops; the pedal is pressed and the car crashes to a halt with a
// long shake while the road winds down from 6 to 1.
void step524(EventScene3& s) {
    preloadEffect("Sound/effect/hirameki.mp3");
    kit::loadChapterSheet(kPicture14Sheet);
    EventScene3* scene = &s;
    engine::Sprite* girl = kit::addPicture(&s, "game_picture_14.png", Vec2(160, 278), 1.8f * s.dpiScale, kEndPicture);
    girl->setOpacity(0);
    kit::playSound("Sound/voice/ghost_laugh_1.mp3", Sound::Effect);
    auto* stop = kit::call("524 road stops", [scene] {
        kit::playSound("Sound/effect/hirameki.mp3", Sound::Effect);
        kit::endMusic();
        if (auto* road = scene->getChildByTag<ss::Player>(kRoad)) road->animePause();
    });
    girl->runAction(kit::seq({kit::fadeIn(1.8f), kit::fadeOut(0.5f), kit::fadeIn(1.8f), kit::fadeOut(0.5f),
                              kit::fadeIn(1.8f), stop, kit::fadeOut(1.0f), kit::delay(1.0f),
                              kit::labelChain(&s, 12, "524 chain 12"), kit::removeSelf()}));
    engine::Sprite* brake = pedal(s);
    auto* halt = kit::call("524 halt", [scene] {
        kit::Shake shake = kit::screenShake(94);
        shake.backTime = 0.05f;
        kit::playSound("Sound/effect/car_crash_break.mp3", Sound::Effect);
        kit::shakeNow(scene, shake);
        std::vector<kit::Cue> countdown;
        for (int speed = 6; speed >= 1; --speed)
            countdown.push_back({speed == 6 ? 0.0f : 1.0f,
                                 kit::carSpeed(scene, static_cast<float>(speed), engine::format("524 speed %d", speed))});
        kit::runProgram(scene, countdown);
        scene->removeChildByTag(kDarkLayer, true);
    });
    brake->runAction(kit::seq({kit::delay(0.5f), kit::pictureSwap(brake, "brake_1.png", "524 press", kBrake),
                               kit::delay(0.5f), halt, kit::removeSelf()}));
    darkLayer(s, 200);
}
// A face shows after a start of fright; its line follows 1 s later.
void startledFace(EventScene3& s, int step, const char* frame) {
    preloadEffect(kSurprise);
    engine::Sprite* face = kit::addPicture(&s, frame, Vec2(160, 280), 1.8f * s.dpiScale, kPicture);
    face->setVisible(false);
    face->runAction(kit::seq({kit::delay(0.2f), kit::soundCue(kSurprise, Sound::Effect, engine::format("%d fright", step)),
                              kit::show(), kit::delay(1.0f), kit::labelChain(&s, 11, engine::format("%d chain 11", step))}));
}
void step528(EventScene3& s) {
    startledFace(s, 528, "man_b_2_3.png");
    kit::coverLayer(&s, kDarkLayer, 0.2f, 200);
}
void step530(EventScene3& s) {
    preloadEffect(kGirlLaugh);
    s.removeChildByTag(kRoad, true);
    ss::ResourceManager::getInstance()->removeAllData();
}
void step532(EventScene3& s) {
    s.removeChildByTag(kPicture, true);
    kit::endMusic();
    preloadEffect("Sound/effect/suzune.mp3");
    girlFace(s, 532, 11);
}
void step536(EventScene3& s) {
    preloadEffect(kLaugh);
    s.removeChildByTag(kPicture, true);
    startledFace(s, 536, "man_b_5.png");
}
void step538(EventScene3& s) {
    kit::playSound(kLaugh, Sound::Effect);
    kit::runOnChild(&s, kPicture,
                    kit::seq({kit::facePulse(s.dpiScale, 1.8f, 2.5f, 0.05f, 3), kit::delay(1.0f),
                              kit::labelChain(&s, 12, "538 chain 12")}));
}

// Her heart beats on: the end picture swells in jumps, its frame flickers,
// then the ending music, the closing text, and a long darkening.
struct HeartBeat {
    float at;
    float scale;  // times 1.8; 0: unchanged
    int frame;    // 3 or 4: end_0_3 / end_0_4; 0: unchanged
};
const HeartBeat kHeart[] = {
    {0.0f, 1.2f, 4}, {0.3f, 1.0f, 0}, {0.6f, 1.3f, 0}, {0.9f, 1.0f, 3}, {1.2f, 1.4f, 4}, {1.5f, 1.0f, 0},
    {1.8f, 1.5f, 0}, {2.1f, 1.0f, 3}, {2.4f, 1.6f, 4}, {2.7f, 1.0f, 0}, {3.0f, 1.7f, 0}, {3.3f, 1.0f, 3},
    {3.6f, 1.8f, 0}, {3.9f, 1.0f, 0}, {4.2f, 1.9f, 4}, {4.5f, 1.0f, 0}, {4.8f, 2.0f, 0}, {5.1f, 1.0f, 3},
    {5.4f, 2.1f, 0}, {5.7f, 1.0f, 0}, {6.7f, 0.0f, 4},
};
void step540(EventScene3& s) {
    kit::playSound("Sound/voice/man_breath.mp3", Sound::MusicOnce);
    s.removeChildByTag(kPicture, true);
    kit::loadChapterSheet(kEndSheet);
    const float dpi = s.dpiScale;
    engine::Sprite* heart = kit::addPicture(&s, "end_0_3.png", Vec2(160, 280), 1.8f * dpi, kEndPicture);
    EventScene3* scene = &s;
    std::vector<kit::Action*> beats;
    float now = 0.0f;
    int swap = 0;
    for (const HeartBeat& b : kHeart) {
        if (b.at > now) beats.push_back(kit::delay(b.at - now));
        now = b.at;
        if (b.frame)
            beats.push_back(kit::pictureSwap(heart, engine::format("end_0_%d.png", b.frame),
                                             engine::format("540 beat %d", ++swap)));
        if (b.scale > 0.0f) beats.push_back(kit::scaleTo(0.0f, 1.8f * b.scale * dpi));
    }
    beats.push_back(kit::call("540 the end", [scene] {
        kit::endMusic();
        kit::playSound("Sound/bgm_end.mp3", Sound::MusicOnce);
        beginLabel(scene, 20);
    }));
    beats.push_back(kit::tintTo(50.0f, 0, 0, 0));
    heart->runAction(kit::seq(beats));
}
void removeClosingText(EventScene3& s) { s.removeChildByTag(20, true); }
void step553(EventScene3& s) {
    s.stepTimer = 0.0f;
    kit::playSound("Sound/bgm_continue.mp3", Sound::MusicLoop);
    preloadEffect("Sound/voice/a_laugh_1_3.mp3");
    s.removeChildByTag(kEndPicture, true);
    kit::unloadChapterSheet(kEndSheet);
}
// ---- Closures that end labels -----------------------------------------------------

engine::CallFunc* pumping476(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("476 pumping", [scene] { pump(*scene, pedal(*scene), 476, thirdPumping(), 12); });
}
engine::CallFunc* pumping480(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("480 pumping", [scene] { pump(*scene, pedal(*scene), 480, fourthPumping(), 12); });
}
// The friend laughs: her face pulses, her offer follows.
engine::CallFunc* laugh486(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("486 laugh", [scene] {
        kit::playSound(kLaugh, Sound::Effect);
        kit::runOnChild(scene, kPicture,
                        kit::seq({kit::facePulse(scene->dpiScale, 1.8f, 2.3f, 0.05f, 2), kit::delay(0.4f),
                                  kit::labelChain(scene, 15, "486 chain 15")}));
    });
}
// The curse: the girl's name, her face breaks up and laughs, her last words
// cut off with a long shake; the drawn-out syllable ends it.
engine::CallFunc* curse21(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("496 curse 21", [scene] {
        beginLabel(scene, 21);
        engine::AudioEngine::getInstance()->preloadBackgroundMusic("Sound/voice/a_cry_1_low.mp3");
    });
}
engine::CallFunc* curse22(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("496 curse 22", [scene] {
        auto* noise = kit::childSwap(scene, kPicture, "man_b_1_3.png", "496 noise", "Sound/effect/noise1.mp3");
        auto* laugh = kit::childAction(
            scene, kPicture, "496 laugh",
            [scene] { return kit::facePulse(scene->dpiScale, 1.8f, 2.5f, 0.09f, 3); }, "Sound/voice/a_laugh_1_2.mp3");
        scene->runAction(kit::seq({noise, kit::delay(0.5f), kit::childSwap(scene, kPicture, "man_b_1_2.png", "496 face"),
                                   laugh, kit::delay(1.0f), kit::labelChain(scene, 22, "496 chain 22")}));
    });
}
engine::CallFunc* curseShake(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("496 curse shake", [scene] {
        beginLabel(scene, 23);
        kit::playSound("Sound/voice/a_cry_1_low.mp3", Sound::MusicOnce);
        if (engine::Sprite* pic = picture(scene)) pic->setSpriteFrame("man_b_1_3.png");
        kit::shakeNow(scene, kit::screenShake(115), {kit::childSwap(scene, kPicture, "man_b_1_2.png", "496 after shake")});
    });
}
engine::CallFunc* curseEnd(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("496 curse end", [scene] {
        kit::removeChildren(scene, {20, 21, 22});
        scene->sceneStep = 498;
    });
}
engine::CallFunc* to542(EventScene3& s) { return kit::stepSetter(s.sceneStep, 542, "540 on"); }
engine::CallFunc* to544(EventScene3& s) { return kit::stepSetter(s.sceneStep, 544, "542 on"); }
// The screen goes black over 3 s; then the ending.
engine::CallFunc* blackOut(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("544 black out", [scene] {
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), kBlack)
            ->runAction(kit::seq({kit::fadeTo(3.0f, 255),
                                  kit::stepSetter(scene->sceneStep, EventScene3::kStepEnding, "544 ending")}));
    });
}
// The friend's face laughs in over the black; her line follows and the face
// fades and goes.
engine::CallFunc* continueLaugh(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("553 laugh", [scene] {
        const float dpi = scene->dpiScale;
        engine::Sprite* face = kit::addPicture(scene, "man_b_22.png", Vec2(160, 280), 1.8f * dpi, kFace);
        face->runAction(kit::seq({kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3), kit::labelChain(scene, 28, "553 chain 28"),
                                  kit::delay(1.0f), kit::fadeOut(1.0f), kit::removeSelf()}));
        kit::playSound("Sound/voice/a_laugh_1_3.mp3", Sound::Effect);
    });
}

// ---- Labels and texts -------------------------------------------------------------

constexpr Reveal kStd = kit::kCommonReveal;          // 0.12 s a letter, at the player's pace
constexpr Reveal kStdLead{0.12f, 0, 0.5f, 0.5f, 0.5f, true};
constexpr Reveal kQuick{0.1f, 0, 0.5f, 0.5f, 0, true};
constexpr Reveal kQuickLead{0.1f, 0, 0.5f, 0.5f, 0.5f, true};
constexpr Reveal kOwn{0.12f, 0, 0.5f, 0.5f, 0, false};  // her own pace, not the player's
constexpr Reveal kOwnLead{0.12f, 0, 0.5f, 0.5f, 0.5f, false};
constexpr Reveal kOwnIdea{0.12f, 0, 0.5f, 0.5f, 1.4f, false};
constexpr Reveal kGirl{0.15f, 0, 0.7f, 0.5f, 0.5f, true};
// The drawn-out syllables: the curse's tail keeps the usual pauses at its
// blanks; the page of them after it runs without any.
constexpr Reveal kDrawnOut{0.048f, 0, 0.5f, 0.5f, 0, false};
constexpr Reveal kDrawn{0.048f, 0, 0, 0, 0, false};
constexpr Reveal kLife{0.18f, 0, 1.18f, 0.5f, 2.0f, false};
constexpr Reveal kEcho{0.18f, 0, 0.9f, 0.5f, 1.8f, false};
constexpr Reveal kTruth{0.18f, 0, 0.9f, 0.5f, 1.4f, false};

std::vector<LabelRow> labels() {
    const Begin now = Begin::Now, byClosure = Begin::Closure;
    const End next = End::Next, closure = End::Closure;
    return {
        {464, 11, 4, 0, 1, kQuick, byClosure},
        {466, 12, 1, 1, 2, kOwnLead, now, next},
        {466, 13, 4, 4, 1, kQuick, byClosure},
        // Her cry comes at her own pace, whatever the text speed.
        {468, 11, 4, 0, 2, Reveal{0.1f, 0, 0.5f, 0.5f, 0, false}, byClosure},
        {470, 12, 4, 1, 3, kOwn, byClosure},
        {472, 11, 4, 0, 3, kOwn},
        // Label 11 ends soon enough that the pumping it starts is over
        // before the father comes (7.3 s, 8.3 s after the step); label 12 is
        // long enough that its mark shows only after he has gone (11.9 s,
        // 12.9 s), so the next prompt never has his music over its own.
        {476, 11, 4, 0, 1, kOwn, now, closure, "pumping"},
        {476, 12, 4, 1, 4, kOwn, byClosure},
        {480, 11, 4, 0, 1, kOwn, now, closure, "pumping"},
        {480, 12, 4, 1, 4, kOwn, byClosure},
        {484, 11, 4, 0, 3},
        {486, 11, 1, 0, 1, kOwnLead, byClosure, next},
        {486, 12, 4, 1, 1, kStdLead, byClosure, next},
        {486, 13, 1, 2, 1, kOwnLead, byClosure, next},
        {486, 14, 4, 3, 1, kStdLead, byClosure, closure, "laugh"},
        {486, 15, 1, 4, 1, kOwn, byClosure},
        {490, 11, 4, 0, 2, kStd, byClosure},
        {492, 11, 4, 0, 2},
        {494, 11, 4, 0, 3},
        {496, 20, 1, 0, 1, Reveal{0.15f, 0, 0.5f, 0.5f, 0, false}, byClosure, closure, "curse 21"},
        {496, 21, 4, 1, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, true}, byClosure, closure, "curse 22"},
        {496, 22, 1, 2, 1, Reveal{0.3f, 0, 0.5f, 0.5f, 0.8f, false}, byClosure, closure, "curse shake"},
        silent({496, 23, 4, 4, 1, kDrawnOut, byClosure, closure, "curse end"}),
        silent({498, 20, 4, 0, 5, kDrawn}),
        {500, 11, 4, 0, 2},
        {502, 12, 4, 4, 1, kStd, byClosure},
        {504, 11, 4, 0, 2},
        {506, 11, 4, 0, 3},
        {508, 12, 4, 4, 1, kOwnIdea, byClosure},
        {510, 11, 4, 0, 2},
        {512, 11, 4, 0, 2},
        {514, 12, 4, 4, 1, kOwnIdea, byClosure},
        {516, 11, 4, 0, 4, kOwn, byClosure},
        {518, 11, 4, 0, 3, kOwn},
        {522, 11, 4, 0, 1, kOwn},
        {524, 12, 4, 1, 4, kStd, byClosure},
        {526, 11, 4, 0, 5},
        {528, 11, 2, 0, 4, kStdLead, byClosure, next},
        {528, 12, 4, 4, 1, kQuick, byClosure},
        {530, 11, 2, 0, 4, kStd, now, next},
        {530, 12, 4, 4, 1, kQuick, byClosure},
        {532, 11, 1, 0, 4, kGirl, byClosure, next},
        {532, 12, 4, 4, 1, kQuick, byClosure},
        {534, 11, 1, 0, 4, kGirl, now, next},
        {534, 12, 4, 4, 1, kQuick, byClosure},
        {536, 11, 1, 0, 3, kOwn, byClosure},
        {538, 12, 4, 3, 2, kOwn, byClosure},
        {540, 20, 4, 0, 5, kLife, byClosure, closure, "on"},
        {542, 20, 4, 0, 5, kEcho, now, closure, "on"},
        {544, 20, 4, 0, 5, kTruth, now, closure, "black out"},
        {553, 27, 4, 0, 3, kQuickLead, now, closure, "laugh"},
        {553, 28, 1, 3, 1, kStdLead, byClosure, next},
        {553, 29, 4, 4, 1, kQuick, byClosure},
    };
}

constexpr const char* kDenial = "知らない。私は、誰も殺してない！";

std::vector<kit::TextRow> texts() {
    return {
        {464, 11, "ブレーキを何度も踏みつける！"},
        {466, 12, "「あはは、無駄だよ。\n　運命には逆らえないんだから」"},
        {466, 13, "運命なんて、信じない！"},
        {468, 11, "嫌だ……死にたくない。\nこんなところで、死にたくない！"},
        {470, 12, "お父さんは、亡くなった娘さんを\n本当に愛していたのだろう。\nでも、私は誰も殺していない。"},
        {472, 11, "取り憑かれてなんか、いない。\n未来は、きっと変えられる。\n今、私はどうすればいい？"},
        {476, 11, "何度も、何度もブレーキを踏む。"},
        {476, 12,
         "スピードは、まったく落ちない。\nお願い、お父さん。車を止めて！\n私は、あの子を殺してなんかいない。\n"
         "いったい、どうすればいいの？"},
        {480, 11, "祈るように、ブレーキを踏む。"},
        {480, 12,
         "ブレーキが、壊れてしまったんだ。\nどれだけ踏んでも、止まらない。\nもう、私にはどうしたらいいのか\n"
         "わからない。誰か、助けて……"},
        {484, 11, "どうしても、車を止められない。\nねえ、どうして私に取り憑くの？\n私が、あなたに何をしたの？"},
        {486, 11, "「本当に、覚えてないの？」"},
        {486, 12, "どういう意味？"},
        {486, 13, "「あの子に、ひどいことをしたでしょ？」"},
        {486, 14, "私が、何をしたっていうの？"},
        {486, 15, "「じゃあ、見せてあげる」"},
        {490, 11, "思い出した……\n私は、あの日、事故を起こしたんだ。"},
        {492, 11, "でも、なんだかおかしい。\nこの記憶は、どこか変だ。"},
        {494, 11, "それなら、私は前にも\nこの道を走ったことがあるの？\n事故のあと、何があったの？"},
        {496, 20, "「お姉ちゃん、思い出した？」"},
        {496, 21, "……鈴音、ちゃん？"},
        {496, 22, "「絶対に……許さない……ゆる」"},
        {496, 23, "　　　　　　いいいいいいいいいいいいいいいいい"},
        {498, 20,
         "いいいいいいいいいいいいいいいいいいいい\nいいいいいいいいいいいいいいいいいいいい\n"
         "いいいいいいいいいいいいいいいいいいいい\nいいいいいいいいいいいいいいいいいいいい\n"
         "いいいいいいいいいいいいいいいいいいいい"},
        {500, 11, "呪われても、仕方がないのかもしれない。\nでも……本当に、そうなのだろうか？"},
        {502, 12, "ちゃんと考えてみよう。"},
        {504, 11, "あの時、誰かが止まれと叫んでいた。\nそして、車はあの子をはねた。"},
        {506, 11, "でも、あの子が死んだのは\n三十年以上も前のことだ。\n私は、まだ生まれてもいない。"},
        {508, 12, "だったら、私があの子を殺せるはずがない。"},
        {510, 11, "あの記憶は、突然わいてきた。\nまるで、自分のものじゃないみたいに。"},
        {512, 11, "あれは、私じゃない。\n私は、取り憑かれているんだ。"},
        {514, 12, "あれは、あの子自身の記憶なんだ。"},
        {516, 11, "お父さんも、あの子も、\nずっと安らげずにいる。\nでも、私が死んでも\n二人が救われるわけじゃない。"},
        {518, 11, "こんなところで、終わらせない。\n運命なんて、受け入れない。\n今、私はどうすればいい？"},
        {522, 11, "絶対に、運命を変えてみせる！"},
        {524, 12, "車が、やっと止まった。\n止まったんだ。\n私は、運命を変えたんだ！\nもう、大丈夫。"},
        {526, 11, "運命を、変えた？\n自分で言った言葉が、\nなぜか引っかかる。\n私は、何をやり直したの？\n前にも、同じことが……"},
        {528, 11, "「ねえ、あなたは\n　私の娘の鈴音を\n　知っているでしょう？\n　……知っているはずよ」"},
        {528, 12, kDenial},
        {530, 11, "「娘は、自分を殺した者に\n　取り憑いている。\n　あなたに取り憑いているの。\n　間違いなく、あなたが殺したのよ」"},
        {530, 12, kDenial},
        {532, 11, "「お姉ちゃん、\n　覚えているはずだよ。\n　殺されたあの日から、\n　ずっとついてきたんだから」"},
        {532, 12, kDenial},
        {534, 11, "「お姉ちゃん、助けて。\n　痛いよ、苦しいよ。\n　お願いだから、\n　全部思い出して」"},
        {534, 12, kDenial},
        {536, 11, "「あはは、無駄だよ。\n　運命は、変えられないの。\n　何度やり直してもね」"},
        {538, 12, "Ａ子が、笑いながら私を見ている。\nそして、その瞬間はやってきた。"},
        {540, 20, "私の人生は、ここで終わる。\n今まで積み上げてきたものが、\nすべて消えていく。\n家族も、友達も、思い出も。\n何もかも……"},
        {542, 20,
         "お前が殺した、という声が\n頭の中で響いている。\nあのお父さんは、悲しそうだった。\n車が止まった時の、\n"
         "あの妙な感覚は何だったのだろう。"},
        {544, 20, "もしかすると、Ａ子は\nあの事故の真相を\n知っているのかもしれない。\nＡ子は、いったい\n何者なのだろう……"},
        {553, 27, "私は、どこかで選択を間違えたのだろうか。\nこのまま、終わらせたりはしない。\n今度こそ、運命を変えてみせる。"},
        {553, 28, "「うふふ、諦めないでね」"},
        {553, 29, "どこからか、Ａ子の声が聞こえた……"},
    };
}

}  // namespace

std::vector<kit::ChoiceRow> finalChoices() {
    auto forcedChoice = [](int p, const char* a, const char* b, float size) {
        kit::Cleanup fade;
        fade.fadePicture = true;
        return kit::ChoiceRow{p, {a, b}, size, kit::DarkLayer::ReuseFade, kSelect, true, p + 2, -1, -1, fade};
    };
    return {
        forcedChoice(474, "止まる", "止まらない", 20),
        forcedChoice(478, "なんとか、止まる", "やっぱり、止まらない", 10),
        forcedChoice(482, "なんとかして、止まる", "どうしても、止まらない", 10),
        forcedChoice(520, "なんとかして、止まる", "どうしても、止まらない", 10),
        forcedChoice(555, "諦める", "諦めない", 15),
    };
}

const kit::CaptionParams& caption() {
    static const kit::CaptionParams p{EventScene3::kStepEnding, 553};
    return p;
}

const Segment& finalSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {464, step464},
            {466, step466},
            {468, step468},
            {470, step470},
            {474, nullptr, false, false, unloadStill},
            {476, step476},
            {480, step480},
            {484, step484},
            {486, step486},
            {488, step488, true},
            {490, step490},
            {494, step494},
            {496, step496},
            {498, step498},
            {500, step500},
            {502, step502},
            {504, step504},
            {506, step506},
            {508, step508},
            {510, step510},
            {514, step514},
            {516, step516},
            {520, nullptr, false, false, unloadStill},
            {522, step522},
            {524, step524},
            {528, step528},
            {530, step530},
            {532, step532},
            {536, step536},
            {538, step538},
            {540, step540},
            {542, removeClosingText},
            {544, removeClosingText},
            {553, step553},
            {557, kit::nextLap<EventScene3>, true},
        },
        labels(),
        texts(),
        {},
        // Closures that end labels.
        {
            {476, "pumping", pumping476},
            {480, "pumping", pumping480},
            {486, "laugh", laugh486},
            {496, "curse 21", curse21},
            {496, "curse 22", curse22},
            {496, "curse shake", curseShake},
            {496, "curse end", curseEnd},
            {540, "on", to542},
            {542, "on", to544},
            {544, "black out", blackOut},
            {553, "laugh", continueLaugh},
        },
    };
    return segment;
}

}  // namespace lap2
