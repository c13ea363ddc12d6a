// Steps 92 to 191 of the second event scene: meditation, the voice and the
// possessed friend. The driver raises her spirit sense while her friend
// watches the road, hears a girl's voice, reasons it is a weak bound spirit,
// finds the friend speaking for the ghost child and refuses to look behind;
// the car will not slow down and the child screams through the friend.
// Choices 6 to 9.
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;

// A black window under a face: fades in after `wait` (at once for 0).
void blackUnderFace(EventScene2* s, float wait) {
    kit::fullWindowLayer(s, engine::Color4B(0, 0, 0, 0), 10)->runAction(kit::seq({kit::delay(wait), kit::fadeTo(0.2f, 255)}));
}

// The picture's pulse with a laugh: six quick scales between 2.5 and 1.8 x dpi.
engine::CallFunc* laughPulse(EventScene2* s, const std::string& name) {
    return kit::call(name, [s] {
        kit::playSound(kLaughLong, Sound::Effect);
        const float dpi = s->dpiScale;
        std::vector<kit::Action*> pulse;
        for (int i = 0; i < 3; ++i) {
            pulse.push_back(kit::scaleTo(0.09f, 2.5f * dpi));
            pulse.push_back(kit::scaleTo(0.09f, 1.8f * dpi));
        }
        kit::runOnChild(s, 17, kit::seq(pulse));
    });
}

// ---- Steps -------------------------------------------------------------------

void carLoop(EventScene2&) { kit::playSound(kCar, Sound::MusicLoop); }
void carAfterMusic(EventScene2&) { kit::playSound(kCar, Sound::MusicLoop, true); }

void step94(EventScene2& s) {
    kit::loadChapterSheet("game_picture/game_picture10");
    engine::Sprite* nail = scenePicture(s, "game_picture_10.png");
    nail->setOpacity(0);
    nail->runAction(kit::fadeIn(0.3f));
    kit::playSound("Sound/bgm_story.mp3", Sound::MusicLoop, true);
    s.runAction(kit::seq({kit::delay(1.0f), kit::labelChain(&s, 5, "94 chain 5")}));
}

void step110(EventScene2&) { preloadEffect(kSurprise); }
void step112(EventScene2&) { preloadEffect("Sound/voice/jibako_laugh_1.mp3"); }
void step118(EventScene2&) { kit::playSound("Sound/bgm_tired.mp3", Sound::MusicLoop); }
void step120(EventScene2&) { preloadEffect("Sound/voice/jibako_stop_0.mp3"); }

void step122(EventScene2& s) {
    preloadEffect("Sound/effect/hirameki.mp3");
    kit::playSound("Sound/voice/jibako_stop_0.mp3", Sound::Effect);
    kit::endMusic();
    s.runAction(kit::seq({kit::delay(1.4f), kit::labelChain(&s, 11, "122 chain 11")}));
}

void step124(EventScene2&) {
    kit::unloadChapterSheet("game_picture/game_picture14");
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect("Sound/voice/a_laugh_1.mp3");
}

void step128(EventScene2& s) {
    kit::playSound("Sound/bgm_title.mp3", Sound::MusicLoop);
    s.runAction(kit::seq({kit::delay(0.6f), kit::labelChain(&s, 5, "128 chain 5")}));
}

void unloadPicture8(EventScene2&) { kit::unloadChapterSheet("game_picture/game_picture8"); }

void step138(EventScene2&) {
    preloadEffect(kSurprise);
    if (!engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()) kit::playSound(kCar, Sound::MusicLoop);
}

// What the choice left (the face, the black layer) darkens away first; the
// text waits for it only when there was a face.
void step144(EventScene2& s) {
    float wait = 0.0f;
    for (int tag : {17, 10}) {
        engine::Node* node = s.getChildByTag(tag);
        if (!node) continue;
        if (tag == 17) wait = 0.8f;
        node->runAction(kit::darkenAndRemove(0.3f));
    }
    kit::playSound(kCar, Sound::MusicLoop);
    s.runAction(kit::seq({kit::delay(wait), kit::labelChain(&s, 5, "144 chain 5")}));
}

void step146(EventScene2& s) {
    kit::loadChapterSheet("game_picture/game_picture13");
    engine::Sprite* idea = scenePicture(s, "game_picture_13.png");
    idea->setColor(engine::Color3B(0, 0, 0));
    idea->setOpacity(0);
    idea->runAction(kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                              kit::labelChain(&s, 6, "146 chain 6")}));
}

void step148(EventScene2&) {
    kit::playSound("Sound/bgm_think.mp3", Sound::MusicLoop);
    preloadEffect("Sound/effect/hirameki.mp3");
}

void step150(EventScene2& s) {
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::call("150 eye", [scene] { eyeFlash(scene); }), kit::delay(1.5f),
                          kit::labelChain(&s, 7, "150 chain 7")}));
}

void step156(EventScene2&) {
    kit::unloadChapterSheet("game_picture/game_picture13");
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect(kSurprise);
}

void step158(EventScene2&) { preloadEffect(kLaughLong); }

void step160(EventScene2& s) {
    kit::runOnChild(&s, 17, kit::seq({kit::delay(1.7f), kit::spawn({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255)})}));
}

void step162(EventScene2&) {
    preloadEffect("Sound/voice/jibako_laugh_1.mp3");
    preloadEffect("Sound/voice/jibako_laugh_2.mp3");
}

void step164(EventScene2&) {
    preloadEffect("Sound/effect/suzune.mp3");
    preloadMusic("Sound/voice/jibako_behind.mp3");
    preloadEffect("Sound/effect/horror_suprise2.mp3");
}

void step166(EventScene2&) { kit::playSound("Sound/bgm_horror_3.mp3", Sound::MusicLoop); }

// A start here rebuilds the friend's face over a black window.
void step170(EventScene2& s) {
    if (!s.getChildByTag(17)) kit::addPicture(&s, "man_b_10.png", Vec2(160, 280), 1.8f * s.dpiScale, 17);
    if (!s.getChildByTag(10)) kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 255), 10);
}

void step172(EventScene2&) {
    preloadEffect("Sound/voice/jibako_laugh_2.mp3");
    kit::playSound(kCar, Sound::MusicLoop);
}

void step174(EventScene2&) {
    preloadEffect("Sound/effect/notice.mp3");
    preloadEffect("Sound/effect/notice2.mp3");
    preloadEffect("Sound/voice/a_laugh_3.mp3");
}

void step180(EventScene2&) { kit::playSound("Sound/bgm_cry_jibako.mp3", Sound::MusicLoop); }
void step182(EventScene2&) { preloadEffect("Sound/effect/jibako.mp3"); }

// The ghost flickers over the face: it joins the face under the same tag
// and goes by itself, so the face stays the picture the taps address.
void step184(EventScene2& s) {
    kit::playSound("Sound/effect/jibako.mp3", Sound::Effect);
    engine::Sprite* ghost = engine::Sprite::createWithSpriteFrameName("game_jibako_0.png");
    ghost->setPosition(160, 150);
    ghost->setScale(3.0f * s.dpiScale);
    ghost->setOpacity(0);
    ghost->setColor(engine::Color3B(80, 80, 80));
    ghost->runAction(kit::seq({kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.1f),
                               kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.5f),
                               kit::labelChain(&s, 12, "184 chain 12"), kit::removeSelf()}));
    s.addChild(ghost, 17, 17);
}

void step186(EventScene2&) { kit::endMusic(); }
void step188(EventScene2&) { kit::playSound("Sound/bgm_crisis.mp3", Sound::MusicOnce); }

void step190(EventScene2& s) {
    preloadEffect(kLaughLong);
    preloadEffect("Sound/effect/noise1.mp3");
    preloadEffect("Sound/effect/noise1_s.mp3");
    s.runAction(kit::seq({kit::delay(2.0f), kit::childSwap(&s, 17, "man_b_1_3.png", "190 noise", "Sound/effect/noise1.mp3"),
                          kit::delay(0.5f), kit::childSwap(&s, 17, "man_b_1_2.png", "190 face back")}));
}

// ---- Closures that end labels ----------------------------------------------------

// The picture of the tunnel grows and drifts to the lower left for the rest
// of the page.
engine::CallFunc* slowZoom(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("100 zoom", [scene] {
        scene->runAction(kit::seq({kit::delay(2.3f), kit::labelChain(scene, 21, "100 chain 21")}));
        kit::runOnChild(scene, 17,
                        kit::spawn({kit::scaleTo(22.5f, 5.0f * scene->dpiScale), kit::moveTo(22.5f, Vec2(-200, -180))}));
    });
}

// The friend's face on a black window, cutting in on the driver.
engine::CallFunc* faceCutsIn(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("110 face", [scene] {
        suddenFace(scene, "man_b_2.png", 0.2f, {kit::labelChain(scene, 14, "110 chain 14")});
        blackUnderFace(scene, 0.0f);
    });
}

// The friend's reassurance; the ghost laughs a little later (at once while
// fast-forwarding).
engine::CallFunc* delayedLaugh(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("112 laugh", [scene] {
        startLabel(scene, 12);
        scene->runAction(kit::seq({kit::delay(kit::pacedOrNow(4.5f, scene->skipState)),
                                   kit::soundCue("Sound/voice/jibako_laugh_1.mp3", Sound::Effect, "112 ghost laugh")}));
    });
}

// In the silence the picture of insight rises from black.
engine::CallFunc* pictureFromBlack(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("122 rise", [scene] {
        kit::loadChapterSheet("game_picture/game_picture14");
        engine::Sprite* insight = scenePicture(*scene, "game_picture_14.png");
        insight->setColor(engine::Color3B(0, 0, 0));
        insight->runAction(kit::seq({kit::delay(0.5f),
                                     kit::soundCue("Sound/effect/hirameki.mp3", Sound::Effect, "122 insight"),
                                     kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.3f),
                                     kit::labelChain(scene, 12, "122 chain 12")}));
    });
}

// The friend laughs, her face jumping, over a dim window.
engine::CallFunc* laughingFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("124 laughing face", [scene] {
        kit::endMusic();
        const float dpi = scene->dpiScale;
        engine::Sprite* face = kit::addPicture(scene, "man_b_1.png", Vec2(160, 280), 1.8f * dpi, 17);
        kit::playSound("Sound/voice/a_laugh_1.mp3", Sound::Effect);
        std::vector<kit::Action*> jumps;
        for (int i = 0; i < 3; ++i) {
            jumps.push_back(kit::scaleTo(0.05f, 2.5f * dpi));
            jumps.push_back(kit::scaleTo(0.05f, 1.8f * dpi));
        }
        face->runAction(kit::seq(jumps));
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 200), 10);
        scene->runAction(kit::seq({kit::delay(1.0f), kit::labelChain(scene, 14, "124 chain 14")}));
    });
}

// She says she will halt: the friend's face, flat, on black.
engine::CallFunc* flatFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("138 face", [scene] {
        suddenFace(scene, "man_b_2.png", 1.0f, {kit::delay(1.0f), kit::labelChain(scene, 12, "138 chain 12")});
        blackUnderFace(scene, 0.8f);
    });
}

// The eye goes, the music comes back and the page ends.
engine::CallFunc* eyeGone(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("150 eye gone", [scene] {
        scene->removeChildByTag(18, true);
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        scene->createFuncAppearTextsend()->execute();
    });
}

// The friend already knew: her grinning face on black, and her laugh.
engine::CallFunc* knowingFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("156 face", [scene] {
        preloadEffect("Sound/voice/a_laugh_3.mp3");
        suddenFace(scene, "man_b_4_2.png", 1.0f,
                   {kit::delay(1.6f), kit::soundCue("Sound/voice/a_laugh_3.mp3", Sound::Effect, "156 laugh"),
                    kit::delay(2.4f), kit::labelChain(scene, 12, "156 chain 12")});
        blackUnderFace(scene, 0.8f);
    });
}

engine::CallFunc* pulse158(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "158 pulse", [scene] {
        return std::vector<kit::Cue>{{0.0f, laughPulse(scene, "158 laugh pulse")}, {1.0f, kit::labelChain(scene, 12, "158 chain 12")}};
    });
}

// A sound, then after `wait` the next line.
engine::CallFunc* soundThenLine(EventScene2& s, const char* name, const char* sound, float wait, int tag) {
    EventScene2* scene = &s;
    const std::string n = name;
    return kit::timedSequence(
        &s, n, [scene, n, wait, tag] { return std::vector<kit::Cue>{{wait, kit::labelChain(scene, tag, n + " chain")}}; },
        [sound] { kit::playSound(sound, Sound::Effect); });
}
engine::CallFunc* laugh162a(EventScene2& s) {
    return soundThenLine(s, "162 laugh 1", "Sound/voice/jibako_laugh_1.mp3", 0.8f, 12);
}
engine::CallFunc* laugh162b(EventScene2& s) {
    return soundThenLine(s, "162 laugh 2", "Sound/voice/jibako_laugh_2.mp3", 0.8f, 14);
}
engine::CallFunc* bell164(EventScene2& s) { return soundThenLine(s, "164 bell", "Sound/effect/suzune.mp3", 1.8f, 22); }
engine::CallFunc* laugh174(EventScene2& s) { return soundThenLine(s, "174 laugh", "Sound/voice/a_laugh_3.mp3", 2.1f, 7); }
engine::CallFunc* notice176(EventScene2& s) { return soundThenLine(s, "176 notice", "Sound/effect/notice.mp3", 2.0f, 12); }

// "Behind you": the whisper on the music channel, the picture darkens, the
// face jumps out and settles.
engine::CallFunc* whisper(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("164 whisper", [scene] {
        kit::playSound("Sound/voice/jibako_behind.mp3", Sound::MusicOnce);
        auto* darken = kit::childAction(scene, 17, "164 darken", [] { return kit::fadeToBlack(0.2f); });
        auto* jump = kit::call("164 face jumps", [scene] {
            kit::playSound("Sound/effect/horror_suprise2.mp3", Sound::Effect);
            scene->removeChildByTag(17, true);
            const float dpi = scene->dpiScale;
            engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("man_b_10.png");
            face->setPosition(160, 280);
            face->setScale(0.0f);
            face->setOpacity(0);
            face->setColor(engine::Color3B(0, 0, 0));
            face->runAction(kit::seq({kit::scaleTo(0.2f, 3.0f * dpi), kit::scaleTo(0.1f, 1.8f * dpi)}));
            face->runAction(kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255)}));
            scene->addChild(face, 17, 17);
        });
        kit::runProgram(scene, {{3.8f, darken}, {0.3f, jump}, {0.8f, kit::labelChain(scene, 23, "164 chain 23")}});
    });
}

engine::CallFunc* laugh172(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("172 laugh", [scene] {
        startLabel(scene, 6);
        kit::playSound("Sound/voice/jibako_laugh_2.mp3", Sound::Effect);
    });
}

// She brakes: the road slows in four stages and stays slow.
engine::CallFunc* carSlows(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "172 brakes", [scene] {
        return std::vector<kit::Cue>{{0.0f, kit::carSpeed(scene, 0.9f, "172 speed 0.9")},
                                     {1.6f, kit::carSpeed(scene, 0.7f, "172 speed 0.7")},
                                     {1.6f, kit::carSpeed(scene, 0.5f, "172 speed 0.5")},
                                     {1.6f, kit::carSpeed(scene, 0.4f, "172 speed 0.4")},
                                     {1.6f, kit::labelChain(scene, 8, "172 chain 8")}};
    });
}

// The plea turns red and goes; the face comes back, and the step moves on
// by itself.
engine::CallFunc* pleaEnds(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("188 plea ends", [scene] {
        auto* red = kit::call("188 red plea", [scene] {
            kit::runOnChild(scene, 11, kit::seq({kit::tintTo(0.3f, 255, 0, 0), kit::delay(1.0f), kit::tintTo(0.9f, 0, 0, 0),
                                                 kit::removeSelf()}));
            kit::playSound("Sound/effect/jinako_appear.mp3", Sound::MusicOnce);
        });
        kit::runOnChild(scene, 17, kit::seq({red, kit::delay(0.8f), kit::spawn({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255)})}));
        scene->autoWaitStep(3.5f, 190);
    });
}

engine::CallFunc* cry190(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("190 cry", [scene] {
        startLabel(scene, 21);
        preloadMusic("Sound/voice/a_cry_1_low.mp3");
    });
}

engine::CallFunc* pulse190(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "190 pulse", [scene] {
        return std::vector<kit::Cue>{{0.0f, laughPulse(scene, "190 laugh pulse")}, {1.0f, kit::labelChain(scene, 22, "190 chain 22")}};
    });
}

// The child's scream through the friend shakes the screen for 5.85 s.
engine::CallFunc* scream190(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("190 scream", [scene] {
        startLabel(scene, 23);
        kit::playSound("Sound/voice/a_cry_1_low.mp3", Sound::MusicOnce);
        if (auto* face = scene->getChildByTag<engine::Sprite>(17)) face->setSpriteFrame("man_b_1_3.png");
        kit::shakeNow(scene, kit::screenShake(115), {kit::childSwap(scene, 17, "man_b_1_2.png", "190 shake ends")});
    });
}

engine::CallFunc* on192(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("190 on", [scene] {
        kit::removeChildren(scene, {20, 21, 22});
        scene->sceneStep = 192;
    });
}

// ---- Taps ----------------------------------------------------------------------------

// The picture of the nail (sheet 10) gives way to the tunnel (sheet 5).
void tap97(EventScene2& s) {
    kit::unloadChapterSheet("game_picture/game_picture10");
    kit::loadChapterSheet("game_picture/game_picture5");
    kit::addPicture(&s, "game_picture_5.png", engine::Vec2(160, 278), s.dpiScale, 17);
}

void tap101(EventScene2&) { kit::unloadChapterSheet("game_picture/game_picture5"); }

void tap125(EventScene2& s) {
    if (engine::Node* road = s.getChildByTag(0)) road->runAction(engine::ScaleTo::create(0.0f, road->getScaleX()));
    blackenPictureAndLayer(s);
}

void tap127(EventScene2& s) {
    kit::loadChapterSheet("game_picture/game_picture8");
    engine::Sprite* picture = kit::addPicture(&s, "game_picture_8.png", engine::Vec2(160, 278), s.dpiScale, 17);
    picture->setOpacity(0);
    picture->runAction(kit::fadeIn(0.3f));
}

void tap155(EventScene2& s) {
    kit::endMusic();
    blackenPicture(s);
}

void tap159(EventScene2& s) {
    kit::runOnChild(&s, 17, kit::seq({kit::fadeToBlack(0.4f), kit::childSwap(&s, 17, "man_b_1_2.png", "159 tap swap")}));
}

// The friend's face appears out of the dark, over a black window.
void tap175(EventScene2& s) {
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(0.4f), kit::call("175 tap face", [scene] {
                              kit::endMusic();
                              kit::playSound("Sound/effect/notice2.mp3", kit::Sound::Effect);
                              const float dpi = scene->dpiScale;
                              engine::Sprite* face =
                                  kit::addPicture(scene, "man_b_4_2.png", engine::Vec2(160, 280), 1.8f * dpi, 17);
                              face->setOpacity(0);
                              face->runAction(kit::spawn({kit::fadeIn(0.5f), kit::tintTo(0.5f, 255, 255, 255)}));
                              kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), 10)
                                  ->runAction(kit::fadeTo(0.5f, 255));
                          })}));
}

void tap177(EventScene2& s) { blinkSwap(s, 0.3f, "man_b_2_3.png", "177 tap swap"); }

void tap187(EventScene2& s) {
    auto* picture = s.getChildByTag<engine::Sprite>(17);
    if (!picture) return;
    kit::SwapExtras bigger;
    bigger.scale = 2.0f * s.dpiScale;
    picture->runAction(kit::seq({kit::fadeToBlack(0.3f), kit::pictureSwap(picture, "man_b_1_2.png", "187 tap swap", "", bigger)}));
}

// Label forms used here beyond the common one.
constexpr Reveal kSlow{0.16f, 0, 0.5f, 0.5f, 0.0f, true};             // the online storm, slower
constexpr Reveal kCalm{0.15f, 0, 0.5f, 0.5f, 0.0f, true};             // meditation

}  // namespace

const Segment& voiceSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {92, carLoop},
            {94, step94},
            {102, carAfterMusic},
            {108, carLoop},
            {110, step110},
            {112, step112},
            {118, step118},
            {120, step120},
            {122, step122},
            {124, step124},
            {126, carLoop},
            {128, step128},
            {134, nullptr, false, false, unloadPicture8},
            {136, carLoop},
            {138, step138},
            {144, step144},
            {146, step146},
            {148, step148},
            {150, step150},
            {156, step156},
            {158, step158},
            {160, step160},
            {162, step162},
            {164, step164},
            {166, step166},
            {170, step170},
            {172, step172},
            {174, step174},
            {180, step180},
            {182, step182},
            {184, step184},
            {186, step186},
            {188, step188},
            {190, step190},
        },
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {92, 5, 4, 0, 5},
            {94, 5, 4, 0, 5, kSlow, Begin::Closure},
            {96, 5, 4, 0, 3, kSlow},
            {98, 6, 4, 3, 2, kSlow},
            {100, 20, 4, 0, 3, Reveal{0.16f, 0, 0.5f, 0.5f, 0.5f, true}, Begin::Now, End::Closure, "zoom"},
            {100, 21, 4, 3, 2, Reveal{0.17f, 0, 0.5f, 1.5f, 0, false}, Begin::Closure},
            {102, 5, 4, 0, 5},
            {104, 5, 4, 0, 5},
            {108, 5, 4, 0, 5},
            {110, 11, 0, 0, 1, kSays, Begin::Now, End::Next},
            {110, 12, 1, 1, 1, kFriend, Begin::Closure, End::Next},
            {110, 13, 0, 2, 1, Reveal{kTextSpeed, 0, 0.5f, 1.0f, 0, true}, Begin::Closure, End::Closure, "face"},
            {110, 14, 1, 3, 1, kFriend, Begin::Closure, End::Next},
            {110, 15, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {112, 11, 1, 0, 3, kLead, Begin::Now, End::Closure, "laugh"},
            {112, 12, 4, 3, 2, kit::kCommonReveal, Begin::Closure},
            {114, 11, 0, 0, 1, kLead, Begin::Now, End::Next},
            {114, 12, 1, 1, 2, kLead, Begin::Closure, End::Next},
            {114, 13, 4, 3, 1, kit::kCommonReveal, Begin::Closure},
            {116, 14, 4, 4, 1},
            {118, 11, 4, 0, 5, kCalm},
            {120, 11, 4, 0, 5, kCalm},
            {122, 11, 4, 0, 1, Reveal{0.2f, 0, 0.5f, 0.5f, 0, true}, Begin::Closure, End::Closure, "rise"},
            {122, 12, 4, 1, 1, Reveal{0.12f, 0, 2.5f, 0.5f, 0, false}, Begin::Closure},
            {124, 13, 4, 2, 1, Reveal{0.12f, 0, 2.5f, 0.5f, 0.5f, true}, Begin::Now, End::Closure, "laughing face"},
            {124, 14, 1, 3, 2, kit::kCommonReveal, Begin::Closure},
            {126, 5, 1, 0, 2, kLead, Begin::Now, End::Next},
            {126, 6, 4, 2, 1, kLead, Begin::Closure, End::Next},
            {126, 7, 1, 3, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 0.8f, true}, Begin::Closure, End::Next},
            {126, 8, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {128, 5, 4, 0, 5, kit::kCommonReveal, Begin::Closure},
            {130, 5, 4, 0, 5},
            {132, 5, 4, 0, 5},
            {136, 5, 4, 0, 5},
            {138, 11, 0, 0, 1, kSaysLast, Begin::Now, End::Closure, "face"},
            {138, 12, 1, 1, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, false}, Begin::Closure, End::Next},
            {138, 13, 4, 2, 3, kit::kCommonReveal, Begin::Closure},
            {140, 11, 4, 0, 5},
            {144, 5, 4, 0, 4, kit::kCommonReveal, Begin::Closure},
            {146, 6, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {148, 5, 4, 0, 4},
            {150, 7, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.4f, true}, Begin::Closure, End::Closure, "eye gone"},
            {152, 5, 4, 0, 5},
            {154, 5, 4, 0, 5},
            {156, 11, 0, 0, 1, kSaysLast, Begin::Now, End::Closure, "face"},
            {156, 12, 1, 1, 1, kFriend, Begin::Closure, End::Next},
            {156, 13, 4, 2, 3, kit::kCommonReveal, Begin::Closure},
            {158, 11, 0, 0, 2, kLead, Begin::Now, End::Closure, "pulse"},
            {158, 12, 1, 2, 1, kFriend, Begin::Closure, End::Next},
            {158, 13, 4, 3, 2, kit::kCommonReveal, Begin::Closure},
            {160, 11, 1, 0, 2, Reveal{0.12f, 0, 1.5f, 0.5f, 1.1f, true}, Begin::Now, End::Next},
            {160, 12, 4, 2, 1, kLead, Begin::Closure, End::Next},
            {160, 13, 1, 3, 1, kLead, Begin::Closure, End::Next},
            {160, 14, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {162, 11, 1, 0, 1, kLead, Begin::Now, End::Closure, "laugh 1"},
            {162, 12, 4, 1, 1, kLead, Begin::Closure, End::Next},
            {162, 13, 1, 2, 2, kLead, Begin::Closure, End::Closure, "laugh 2"},
            {162, 14, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {164, 20, 0, 0, 1, kLead, Begin::Now, End::Next},
            {164, 21, 1, 1, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 0.3f, false}, Begin::Closure, End::Closure, "bell"},
            {164, 22, 4, 2, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, true}, Begin::Closure, End::Closure, "whisper"},
            {164, 23, 4, 3, 2, Reveal{0.12f, 0, 0.5f, 0.5f, 0, false}, Begin::Closure},
            {166, 12, 4, 0, 5},
            {170, 11, 4, 0, 5},
            {172, 5, 0, 0, 1, kLead, Begin::Now, End::Closure, "laugh"},
            {172, 6, 1, 1, 1, kFriend, Begin::Closure, End::Next},
            {172, 7, 4, 2, 2, kLead, Begin::Closure, End::Closure, "brakes"},
            {172, 8, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {174, 5, 4, 0, 1, Reveal{0.23f, 0, 0.5f, 0.5f, 1.0f, true}, Begin::Now, End::Next},
            {174, 6, 4, 1, 2, kLead, Begin::Closure, End::Closure, "laugh"},
            {174, 7, 1, 3, 1, Reveal{0.12f, 0, 1.0f, 0.5f, 0.5f, false}, Begin::Closure, End::Next},
            {174, 8, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {176, 11, 1, 0, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, false}, Begin::Now, End::Closure, "notice"},
            {176, 12, 4, 1, 1, kLead, Begin::Closure, End::Next},
            {176, 13, 1, 2, 3, kit::kCommonReveal, Begin::Closure},
            {178, 11, 4, 0, 1, Reveal{0.3f, 0, 0.5f, 0.5f, 0, true}},
            {180, 12, 1, 1, 4, kCalm},
            {182, 11, 4, 0, 1},
            {184, 12, 4, 1, 1, kit::kCommonReveal, Begin::Closure},
            {186, 13, 1, 2, 3, kCalm},
            {188, 11, 1, 0, 5, Reveal{0.12f, 0, 0, 0, 0.4f, false}, Begin::Now, End::Closure, "plea ends"},
            {190, 20, 1, 0, 1, Reveal{0.3f, 0, 0.5f, 0.5f, 1.0f, false}, Begin::Now, End::Closure, "cry"},
            {190, 21, 4, 1, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, true}, Begin::Closure, End::Closure, "pulse"},
            {190, 22, 1, 2, 2, Reveal{0.3f, 0, 0.5f, 0.5f, 0.8f, false}, Begin::Closure, End::Closure, "scream"},
            silent({190, 23, 4, 4, 1, Reveal{0.048f, 0, 0.5f, 0.5f, 0, false}, Begin::Closure, End::Closure, "on"}),
        },
        // Texts.
        {
            {92, 5, "Ａ子にだけ聞こえて、私には聞こえない。\nなんだか、ずるい気がする。\nそういえば、霊感を高める方法を\n前にどこかで聞いたことがある。\n試してみる価値は、あるかもしれない。"},
            {94, 5, "以前、私は軽い気持ちで\n「幽霊なんていない」と書き込んだ。\nそれがきっかけで、ネットは大炎上。\n知らない人たちから、\n山のような言葉が届いた。"},
            {96, 5, "その中に、こんな言葉があった。\n霊感が弱いから見えないだけ。\n霊感は、鍛えれば高められる、と。"},
            {98, 6, "実際に、力が強くなったという人も\n何人もいたらしい。"},
            {100, 20, "方法は、二段階。\nまずは、五感を研ぎ澄ますこと。\n次に、瞑想をすること。"},
            {100, 21, "真面目な人たちが、そう言っていた。\n試してみる価値は、ある。"},
            {102, 5, "一段階目は、問題ない。\nこんな心霊スポットにいれば、\n嫌でも五感は研ぎ澄まされる。\n耳も、肌も、\nさっきからずっと張り詰めている。"},
            {104, 5, "問題は、二段階目だ。\n瞑想には、目を閉じる必要がある。\nでも、車を止めるわけにはいかない。\n運転しながら目を閉じるなんて……\nどうしよう？"},
            {108, 5, "五感が鋭くなっているのを感じる。\n今なら、できる気がする。\nでも、目を閉じて運転はできない。\nここは、Ａ子の力を借りよう。\n前を見ていてもらうのだ。"},
            {110, 11, "「Ａ子、少しの間、前を見ててくれる？」"},
            {110, 12, "「……」"},
            {110, 13, "「実はね、霊感を高めるために――」"},
            {110, 14, "「いいよ、見ててあげる」"},
            {110, 15, "Ａ子が、私の言葉をさえぎった。"},
            {112, 11, "「私のことは気にしないで。\n　ちゃんと前を見てるから。\n　安心して、目を閉じていいよ」"},
            {112, 12, "信頼できる相手がいると、\n不思議と感覚が冴えてくる。"},
            {114, 11, "「じゃあ、目を閉じるね」"},
            {114, 12, "「うん、ずっと見てる。\n　ずっと、見てるから」"},
            {114, 13, "私は、そっと目を閉じた。"},
            {116, 14, "時間はない。すぐに始めよう。"},
            {118, 11, "ゆっくりと、息を吸う。\nゆっくりと、息を吐く。\n呼吸の音だけに、耳を傾ける。\n考えるのではなく、\nただ、自分を見つめる。"},
            {120, 11, "心の中で、言葉を繰り返す。\n見えないものを、見る。\n聞こえないものを、聞く。\n体の感覚を、ひとつずつ手放していく。\n深く、深く、沈んでいく。"},
            {122, 11, "……静かだ。"},
            {122, 12, "――聞こえた。"},
            {124, 13, "女の子の声が、はっきりと。"},
            {124, 14, "「すごい！　聞こえたんだね！\n　おめでとう！」"},
            {126, 5, "「止まるの？\n　止まらないの？」"},
            {126, 6, "私は、思わず言葉に詰まった。"},
            {126, 7, "「よく考えて決めてね」"},
            {126, 8, "Ａ子の話を、思い出してみよう。"},
            {128, 5, "この廃道には、言い伝えがある。\n夜にこの道を走っていると、\nどこからか声が聞こえてくる。\n「止まって」と、\n運転する者に呼びかけるのだという。"},
            {130, 5, "声の主は、黒い何か。\nそれは車のあとを、どこまでも\n追いかけてくるらしい。\n何度も、何度も、\n止まってと呼びかけながら。"},
            {132, 5, "決して、その声に従ってはいけない。\n決して、車を止めてはいけない。\nＡ子は、確かにそう言っていた。\nでも、あの声は……\nどうしよう？"},
            {136, 5, "やはり、止まろう。\nあの声は、助けを求めていた。\nそれを無視して走り続けるのは、\nどうしても間違っている気がする。\n私は、ブレーキに足をかけた。"},
            {138, 11, "「Ａ子、車を止めるね」"},
            {138, 12, "「……そう」"},
            {138, 13, "Ａ子は、どこか\nがっかりしたような顔をしている。\nなぜ、そんな顔をするのだろう。"},
            {140, 11, "Ａ子の反応は、どこかおかしい。\n止まるなと言っていたのは彼女なのに、\n怒るでもなく、ただ黙っている。\nもう一度、考え直したほうが\nいいのかもしれない。"},
            {144, 5, "それでも、やはり止まろう。\n助けを求める声を、\n無視するわけにはいかない。\n私は、そう決めた。"},
            {146, 6, "私にも、私なりの考えがある。"},
            {148, 5, "悪い霊の声なら、誰にでも聞こえるはずだ。\nでも、この声は違った。\n瞑想をして、霊感を高めて、\nやっと聞こえた小さな声だ。"},
            {150, 7, "つまり、あれは地縛霊だ。"},
            {152, 5, "突然の事故で亡くなった人は、\n自分が死んだことに気づかず、\n弱い地縛霊となってさまようという。\nあの女の子も、きっとそうだ。\n誰かに、助けてほしいのだ。"},
            {154, 5, "たとえば、交通事故。\n親とはぐれた小さな子どもが、\nこの道で命を落とした。\nその子は今も親を探して、\n通りかかる車に呼びかけている。"},
            {156, 11, "「Ａ子、あれは地縛霊だよ」"},
            {156, 12, "「やっと気づいたんだね」"},
            {156, 13, "Ａ子は、最初から\nすべて知っていたかのように\n笑っていた。"},
            {158, 11, "「あの子を、助けてあげないと。\n　きっと、困ってるんだよ」"},
            {158, 12, "「ふふっ」"},
            {158, 13, "Ａ子が、気味の悪い笑みを\n浮かべている。"},
            {160, 11, "「あなたに気づいてもらうのは、\n　本当に大変だったんだから」"},
            {160, 12, "何を言っているのだろう？"},
            {160, 13, "「効き目が、遅かったね」"},
            {160, 14, "効き目……？"},
            {162, 11, "「あんなに頑張ってたのに」"},
            {162, 12, "頑張ってた……？"},
            {162, 13, "「やっと気づいてくれた。\n　よかったね」"},
            {162, 14, "Ａ子は、ひとりでしゃべっている。"},
            {164, 20, "「Ａ子、誰と話してるの？」"},
            {164, 21, "「え？　あの子だよ」"},
            {164, 22, "あの声の主……？"},
            {164, 23, "耳元で、ささやく声がした。\n「うしろにいるよ」と、はっきり。"},
            {166, 12, "怖い。\n振り向くのが、たまらなく怖い。\nでも、確かめたい気持ちもある。\nうしろに、いったい何がいるのか。\nどうしよう？"},
            {170, 11, "私は、うしろを見ない。\n見てしまえば、きっと終わりだ。\n振り向くより先に、\nまずは車を止めなければ。\nそれが、今やるべきことだ。"},
            {172, 5, "「車、止めてもいいよね？」"},
            {172, 6, "「うん、いいよ」"},
            {172, 7, "私は、ゆっくりと\nブレーキを踏み込んだ。"},
            {172, 8, "スピードが、落ちていく。"},
            {174, 5, "……"},
            {174, 6, "なのに、ある速さから先、\nスピードがまったく落ちない。"},
            {174, 7, "「この車は、止まらないよ」"},
            {174, 8, "車内に、笑い声が響いた。"},
            {176, 11, "「止まらないんだよ」"},
            {176, 12, "何を言っているの……？"},
            {176, 13, "「大丈夫だよ。\n　お姉ちゃんは、ずっと一緒だから。\n　ね、もう寂しくないよね」"},
            {178, 11, "Ａ子の様子が、変わった。"},
            {180, 12, "「ここは、どこ？\n　お父さん、お母さん、どこ？\n　お腹がすいたよ。\n　寒いよ、寒いよ」"},
            {182, 11, "小さな子どもが、泣いている。"},
            {184, 12, "ぞくり、と寒気がした。"},
            {186, 13, "「誰か、いるの？\n　行かないで。\n　置いていかないで」"},
            {188, 11, "「たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて」"},
            {190, 20, "「本当に、覚えてないの？」"},
            {190, 21, "何を、言っているの……？"},
            {190, 22, "「絶対に、許さないから。\n　ねえ、お姉ちゃん」"},
            {190, 23, "ぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁ"},
        },
        // Taps.
        {
        {93, {5}, 0.4f},
        {95, {5}, 0.4f},
        {97, {17}, 0.4f, 0, tap97},
        {99, {5, 6}, 0.4f},
        {101, {20, 21, 17}, 0.4f, 0, tap101},
        {103, {5}, 0.4f},
        {105, {5}, 0.4f},
        {107, {5}, 0.4f},
        {109, {5}, 0.4f},
        {111, {11, 12, 13, 14, 15}, 0.4f},
        {113, {11, 12, 17, 10}, 0.4f, 0, restartEngine},
        {115, {}, 0.7f, 0, squeezeRoad},
        {117, {11, 12, 13, 14}, 0.4f, 0, stopMusic},
        {119, {11}, 0.4f},
        {121, {11}, 0.4f},
        {123, {}, 0.4f, 0, blackenPictureAndLayer},
        {125, {11, 12, 13, 14}, 0.4f, 0, tap125},
        {127, {5, 6, 7, 8}, 0.4f, 0, tap127},
        {129, {5}, 0.4f},
        {131, {5}, 0.4f},
        {133, {5}, 0.4f, 0, blackenPicture},
        {137, {5}, 0.4f},
        {139, {11, 12, 13}, 0.0f},
        {141, {11}, 0.4f},
        {145, {}, 0.4f},
        {147, {5, 6}, 0.4f},
        {149, {}, 0.4f},
        {151, {5, 6, 7}, 0.0f},
        {153, {5}, 0.4f},
        {155, {5}, 0.4f, 0, tap155},
        {157, {11, 12, 13}, 0.4f},
        {159, {11, 12, 13}, 0.6f, 0, tap159},
        {161, {11, 12, 13, 14, 15}, 0.4f},
        {163, {11, 12, 13, 14}, 0.4f},
        {165, {20, 21, 22, 23}, 0.4f},
        {167, {11, 12, 13}, 0.4f},
        {171, {11}, 0.5f, 0, blackenPictureAndLayerSlow},
        {173, {5, 6, 7, 8}, 0.5f},
        {175, {5, 6, 7, 8}, 1.0f, 0, tap175},
        {177, {11, 12, 13}, 0.8f, 0, tap177},
        {179, {}, 0.4f},
        {181, {11, 12}, 0.4f},
        {183, {}, 0.4f},
        {185, {}, 0.4f},
        {187, {11, 12, 13}, 0.4f, 0, tap187},
        {189, {11}, 0.4f},
        },
        // Closures that end labels.
        {
            {100, "zoom", slowZoom},
            {110, "face", faceCutsIn},
            {112, "laugh", delayedLaugh},
            {122, "rise", pictureFromBlack},
            {124, "laughing face", laughingFace},
            {138, "face", flatFace},
            {150, "eye gone", eyeGone},
            {156, "face", knowingFace},
            {158, "pulse", pulse158},
            {162, "laugh 1", laugh162a},
            {162, "laugh 2", laugh162b},
            {164, "bell", bell164},
            {164, "whisper", whisper},
            {172, "laugh", laugh172},
            {172, "brakes", carSlows},
            {174, "laugh", laugh174},
            {176, "notice", notice176},
            {188, "plea ends", pleaEnds},
            {190, "cry", cry190},
            {190, "pulse", pulse190},
            {190, "scream", scream190},
            {190, "on", on192},
        },
    };
    return segment;
}

}  // namespace lap1
