// Steps 2 to 91 of the second event scene: the drive starts again, the
// friend's foul drink, the early sunset and the old tale of the abandoned
// children, the turn onto the closed road, the itching foot and the voice
// only the friend hears; choices 1 to 5.
#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;

constexpr const char* kSheet22 = "game_picture_2/game_picture2_2";
constexpr const char* kSheet23 = "game_picture_2/game_picture2_3";

const engine::Color3B kGrey(80, 80, 80);

bool musicPlaying() { return engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
// A label of the step fades away with its letters and goes.
void fadeLabelAway(EventScene2& s, int tag, std::initializer_list<kit::Action*> after) {
    engine::Node* label = s.getChildByTag(tag);
    if (!label) return;
    label->setCascadeOpacityEnabled(true);
    label->setOpacity(255);
    std::vector<kit::Action*> steps{kit::fadeTo(0.6f, 0)};
    steps.insert(steps.end(), after.begin(), after.end());
    steps.push_back(kit::removeSelf());
    label->runAction(kit::seq(steps));
}
// A picture of a sheet at the text box's picture place.
engine::Sprite* picture(EventScene2& s, const char* frame) {
    return kit::addPicture(&s, frame, Vec2(160, 278), s.dpiScale, 17);
}

// ---- Steps -------------------------------------------------------------------

void step2(EventScene2&) {
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect("Sound/effect/jibako.mp3");
}

void step4(EventScene2& s) { kit::ghostFlash(&s, kGhost, s.dpiScale, kGrey, 17, kit::labelChain(&s, 6, "4 chain 6")); }

void step6(EventScene2&) {
    preloadEffect("Sound/effect/take.mp3");
    kit::loadChapterSheet(kSheet21);
}

// A start here finds no drink: the sheet, the dark layer and the picture.
void step12(EventScene2& s) {
    if (s.getChildByTag(17)) return;
    kit::loadChapterSheet(kSheet21);
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), 10);
    kit::addPicture(&s, "game_picture2_1.png", Vec2(160, 274), s.dpiScale, 17);
}

void step14(EventScene2& s) {
    preloadMusic("Sound/bgm_story.mp3");
    s.runAction(kit::seq({kit::delay(kit::paced(1.0f)), kit::soundCue("Sound/bgm_story.mp3", Sound::MusicLoop, "14 story music")}));
}

void step16(EventScene2&) { preloadEffect("Sound/voice/a_laugh_3.mp3"); }

// She laughs; the drink's picture darkens and turns into her pleased face,
// and the drink's sheet goes.
void step18(EventScene2& s) {
    kit::playSound("Sound/voice/a_laugh_3.mp3", Sound::Effect);
    EventScene2* scene = &s;
    auto* face = kit::call("18 face", [scene] {
        auto* sprite = scene->getChildByTag<engine::Sprite>(17);
        if (sprite) {
            sprite->setSpriteFrame("man_b_4.png");
            sprite->runAction(kit::tintTo(0.1f, 255, 255, 255));
            sprite->setPosition(160, 280);
            sprite->setScale(1.8f * scene->dpiScale);
        }
        kit::unloadChapterSheet(kSheet21);
    });
    s.runAction(kit::seq({kit::delay(1.0f),
                          kit::childAction(&s, 17, "18 picture black", [] { return kit::tintTo(0.1f, 0, 0, 0); }),
                          kit::delay(0.1f), face, kit::delay(0.7f), kit::labelChain(&s, 20, "18 chain 20")}));
}

void step22(EventScene2&) {
    kit::playSound(kCar, Sound::MusicLoop, true);
    preloadEffect("Sound/effect/jibako.mp3");
}

void step24(EventScene2& s) { kit::ghostFlash(&s, kGhost, s.dpiScale, kGrey, 17, kit::labelChain(&s, 6, "24 chain 6")); }

// The old tale: its picture fades in, the road stops and goes dark.
void step28(EventScene2& s) {
    kit::playSound("Sound/bgm_title.mp3", Sound::MusicLoop, true);
    kit::loadChapterSheet(kSheet22);
    engine::Sprite* tale = picture(s, "game_picture2_2.png");
    tale->setOpacity(0);
    tale->runAction(kit::fadeIn(1.0f));
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(1.6f), kit::call("28 road stops", [scene] {
                              if (auto* road = scene->getChildByTag<ss::Player>(0)) {
                                  road->stop();
                                  road->setVisible(false);
                              }
                              startLabel(scene, 5);
                          })}));
}

// The tale darkens with the text; the child's cry comes with its line.
void step34(EventScene2& s) {
    preloadEffect("Sound/voice/jibako_cry_0.mp3");
    kit::runOnChild(&s, 17, kit::tintTo(kit::paced(18.0f), 0, 0, 0));
    s.runAction(kit::seq({kit::delay(kit::pacedOrNow(12.8f, s.skipState)),
                          kit::soundCue("Sound/voice/jibako_cry_0.mp3", Sound::Effect, "34 cry")}));
}

void step36(EventScene2& s) {
    kit::endMusic();
    preloadEffect("Sound/effect/jibako.mp3");
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(kit::pacedOrNow(7.0f, s.skipState)), kit::call("36 red ghost", [scene] {
                              kit::ghostFlash(scene, kGhost, scene->dpiScale, engine::Color3B(100, 20, 20), 18);
                          })}));
}

// Off the highway: the screen goes black under the monologue, the friend's
// line stands above the black.
void step38(EventScene2& s) {
    kit::endMusic();
    s.showStepLabels(38);
    if (engine::Node* friendLine = s.getChildByTag(5)) friendLine->setLocalZOrder(28);
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), 25)
        ->runAction(kit::seq({kit::fadeTo(0.6f, 255), kit::delay(0.5f), kit::labelChain(&s, 27, "38 chain 27")}));
}

void step40(EventScene2& s) {
    kit::playSound("Sound/effect/car_blinker.mp3", Sound::MusicOnce);
    s.runAction(kit::seq({kit::delay(5.1f), kit::stepSetter(s.sceneStep, 42, "40 on")}));
}

// The black lifts on the notice at the road's entrance.
void step42(EventScene2& s) {
    kit::runOnChild(&s, 25, kit::seq({kit::fadeTo(0.6f, 0), kit::removeSelf()}));
    kit::fadeOutChildren(&s, {27}, 0.6f);
    kit::loadChapterSheet(kSheet23);
    picture(s, "game_picture2_3.png");
    fadeLabelAway(s, 5, {kit::delay(0.07f), kit::delay(1.0f), kit::stepSetter(s.sceneStep, 44, "42 on")});
}

void step44(EventScene2& s) {
    preloadEffect("Sound/effect/notice.mp3");
    if (engine::Node* road = s.getChildByTag(0)) road->setVisible(false);
    if (!s.getChildByTag(17)) {
        kit::loadChapterSheet(kSheet23);
        picture(s, "game_picture2_3.png");
    }
    s.showStepLabels(44);
    if (engine::Node* notice = s.getChildByTag(6)) notice->setColor(engine::Color3B(255, 0, 0));
}

void step46(EventScene2& s) {
    if (auto* road = s.getChildByTag<ss::Player>(0)) {
        road->play("ss_game_scen_1_2time/normal", 0, 0);
        road->setVisible(true);
    }
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(0.0f), kit::call("46 into the road", [scene] {
                              kit::runOnChild(scene, 17, kit::seq({kit::fadeOut(0.2f), kit::removeSelf()}));
                              kit::removeChildren(scene, {5, 6, 7});
                              kit::playSound(kCar, Sound::MusicLoop, true);
                              scene->sceneStep = 48;
                          })}));
}

void step48(EventScene2&) { kit::unloadChapterSheet(kSheet23); }

// The foot itches: a dark layer, the monologue, then the friend's demand.
void step52(EventScene2& s) {
    kit::endMusic();
    preloadMusic("Sound/bgm_tired.mp3");
    EventScene2* scene = &s;
    auto* monologue = kit::call("52 monologue", [scene] {
        startLabel(scene, 11);
        kit::playSound("Sound/bgm_tired.mp3", Sound::MusicLoop);
    });
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), 10)
        ->runAction(kit::seq({kit::fadeTo(0.6f, 160), kit::delay(0.5f), monologue, kit::delay(kit::paced(7.5f)),
                              kit::labelChain(&s, 5, "52 chain 5")}));
}

void allowSkip(EventScene2& s) { s.SkipOK(); }

void step56(EventScene2&) {
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect("Sound/effect/gatan.mp3");
}

void step58(EventScene2& s) {
    if (!musicPlaying()) kit::playSound(kCar, Sound::MusicLoop);
    faceGuard(s, "man_b_3.png");
}

void step62(EventScene2& s) {
    preloadEffect("Sound/effect/horror_uneasy_1.mp3");
    kit::playSound(kCar, Sound::MusicLoop);
    faceGuard(s, "man_b_3.png");
}

// Her face changes: she hears something.
void step64(EventScene2& s) {
    if (auto* face = s.getChildByTag<engine::Sprite>(17)) {
        face->setSpriteFrame("man_b_2.png");
        face->runAction(kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255)}));
    }
    s.runAction(kit::seq({kit::delay(1.1f), kit::soundCue("Sound/effect/horror_uneasy_1.mp3", Sound::Effect, "64 uneasy"),
                          kit::delay(1.3f), kit::labelChain(&s, 11, "64 chain 11")}));
}

void step66(EventScene2& s) { faceGuard(s, "man_b_2.png"); }

void step70(EventScene2& s) {
    faceGuard(s, "man_b_2.png");
    kit::playSound(kCar, Sound::MusicLoop);
}

void step76(EventScene2&) { preloadEffect("Sound/effect/jibako.mp3"); }

void step80(EventScene2& s) {
    kit::endMusic();
    preloadMusic("Sound/effect/think.wav");
    kit::loadChapterSheet(kSheet7);
    engine::Sprite* thinking = picture(s, "game_picture_7.png");
    thinking->setOpacity(0);
    thinking->setColor(engine::Color3B(0, 0, 0));
    thinking->runAction(kit::seq({kit::fadeIn(0.3f), kit::delay(0.2f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.1f),
                                  kit::labelChain(&s, 6, "80 chain 6"), kit::delay(0.6f),
                                  kit::soundCue("Sound/effect/think.wav", Sound::MusicLoop, "80 think music")}));
}

// The answer dawns: the eye over the picture.
void step86(EventScene2& s) {
    preloadEffect("Sound/effect/hirameki.mp3");
    kit::removeChild(&s, 17);
    kit::unloadChapterSheet(kSheet7);
    kit::loadChapterSheet(kSheet13);
    engine::Sprite* idea = picture(s, "game_picture_13.png");
    idea->setColor(engine::Color3B(0, 0, 0));
    auto* stop = kit::call("86 music stops", [] { kit::endMusic(); });
    idea->runAction(kit::seq({kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.3f), stop, kit::delay(0.2f),
                              kit::pictureShow(&s, "game_picture_eye.png", Vec2(159, 323), s.dpiScale, 18, "86 eye",
                                               "Sound/effect/hirameki.mp3"),
                              kit::delay(0.8f), kit::labelChain(&s, 7, "86 chain 7")}));
}

void step88(EventScene2&) {
    kit::unloadChapterSheet(kSheet13);
    if (!musicPlaying()) kit::playSound(kCar, Sound::MusicLoop);
}

// ---- Closures that end labels ----------------------------------------------------

// The drink is handed over: it slides up into view over a dark layer.
engine::CallFunc* drink(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("6 drink", [scene] {
        scene->runAction(kit::seq({kit::delay(0.8f), kit::labelChain(scene, 22, "6 chain 22")}));
        kit::playSound("Sound/effect/take.mp3", Sound::Effect);
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), 10)->runAction(kit::fadeTo(0.2f, 200));
        engine::Sprite* cup = kit::addPicture(scene, "game_picture2_1.png", Vec2(160, -110), scene->dpiScale, 17);
        cup->runAction(kit::moveTo(0.1f, Vec2(160, 274)));
    });
}

engine::CallFunc* chainFriendLine(EventScene2& s) { return kit::labelChain(&s, 5, "38 chain 5"); }

// The notice's red line ends: a chime, and the driver's answer follows.
engine::CallFunc* notice(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "44 notice", [scene] { return std::vector<kit::Cue>{{1.8f, kit::labelChain(scene, 7, "44 chain 7")}}; },
                              [] { kit::playSound("Sound/effect/notice.mp3", Sound::Effect); });
}

// The friend's face jolts into view out of the dark.
engine::CallFunc* faceJolt(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("56 face", [scene] {
        const float dpi = scene->dpiScale;
        engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("man_b_3.png");
        face->setPosition(160, 280);
        face->setScale(1.8f * dpi);
        face->setOpacity(0);
        face->setColor(engine::Color3B(0, 0, 0));
        face->runAction(kit::seq({kit::spawn({kit::fadeIn(0.1f), kit::tintTo(0.1f, 255, 255, 255)}),
                                  kit::soundCue("Sound/effect/gatan.mp3", Sound::Effect, "56 gatan"),
                                  kit::scaleTo(0.1f, 1.8f * 1.2f * dpi), kit::scaleTo(0.1f, 1.8f * dpi)}));
        scene->removeChildByTag(17, true);
        scene->addChild(face, 17, 17);
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), 10)->runAction(kit::fadeTo(0.1f, 200));
        startLabel(scene, 12);
    });
}

// Her face flickers between two looks, three jolts with a thud each.
engine::CallFunc* faceFlicker(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("58 flicker", [scene] {
        startLabel(scene, 12);
        const float dpi = scene->dpiScale;
        std::vector<kit::Action*> steps{kit::delay(1.3f), kit::childSwap(scene, 17, "man_b_1_2.png", "58 swap 1")};
        for (int i = 0; i < 3; ++i) {
            steps.push_back(kit::soundCue("Sound/effect/gatan.mp3", Sound::Effect, "58 gatan"));
            steps.push_back(kit::scaleTo(0.05f, 1.8f * 1.2f * dpi));
            steps.push_back(kit::scaleTo(0.05f, 1.8f * dpi));
        }
        steps.push_back(kit::childSwap(scene, 17, "man_b_3.png", "58 swap 2"));
        kit::runOnChild(scene, 17, kit::seq(steps));
    });
}

// The grey ghost flashes; the chill's line follows it.
engine::CallFunc* chillGhost(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::ghostFlashCall(&s, kGhost, s.dpiScale, kGrey, 17, "76 ghost", [scene] { return kit::labelChain(scene, 9, "76 chain 9"); });
}

// ---- Taps ----------------------------------------------------------------------------

// A sip: the drink shakes in her hand.
void tap13(EventScene2& s) {
    preloadEffect("Sound/effect/drink1.mp3");
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(0.2f), kit::call("13 tap sip", [scene] {
                              kit::playSound("Sound/effect/drink1.mp3", Sound::Effect);
                              engine::Node* cup = scene->getChildByTag(17);
                              if (!cup) return;
                              const kit::Shake shake{{Vec2(2, 0), Vec2(-2, 0)}, 18, 0.05f, 0.05f};
                              cup->runAction(kit::seq({kit::delay(0.2f), kit::shakeSequence(cup->getPosition(), shake)}));
                          })}));
}

void tap19(EventScene2& s) {
    if (auto* road = s.getChildByTag<ss::Player>(0)) road->play("ss_game_scene_5_2time/normal", 0, 0);
}

void tap37(EventScene2&) { kit::unloadChapterSheet(kSheet22); }

void tap63(EventScene2& s) {
    kit::endMusic();
    kit::runOnChild(&s, 17, kit::fadeToBlack(0.2f));
}

void tap87(EventScene2& s) {
    for (int tag : {17, 18}) kit::runOnChild(&s, tag, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()}));
}

// Label forms used here beyond the common one.
constexpr Reveal kTale{0.15f, 0, 0.5f, 0.5f, 0.0f, true};           // the old tale, slower
constexpr Reveal kHears{0.2f, 0, 1.0f, 1.2f, 0.5f, false};          // the friend, hearing the voice
constexpr Reveal kOrders{0.3f, 0.8f, 1.0f, 1.2f, 0.5f, false};      // what the voice says

}  // namespace

const Segment& openingSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {2, step2},
            {4, step4},
            {6, step6},
            {12, step12},
            {14, step14},
            {16, step16},
            {18, step18},
            {22, step22},
            {24, step24},
            {28, step28},
            {34, step34},
            {36, step36},
            {38, step38, true},
            {40, step40},
            {42, step42},
            {44, step44, true},
            {46, step46},
            {48, step48},
            {52, step52},
            {56, step56, false, false, allowSkip},
            {58, step58},
            {62, step62, false, false, allowSkip},
            {64, step64},
            {66, step66},
            {70, step70},
            {76, step76},
            {80, step80},
            {86, step86},
            {88, step88},
        },
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {2, 5, 4, 0, 4},
            {4, 6, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {6, 20, 4, 0, 1, kLead, Begin::Now, End::Next},
            {6, 21, 1, 1, 3, Reveal{0.12f, 0, 0.5f, 0.5f, 0.7f, true}, Begin::Closure, End::Closure, "drink"},
            {6, 22, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {8, 20, 4, 0, 1, kLead, Begin::Now, End::Next},
            {8, 21, 4, 1, 4, kit::kCommonReveal, Begin::Closure},
            {12, 20, 0, 0, 1, kSays, Begin::Now, End::Next},
            {12, 21, 4, 1, 4, kit::kCommonReveal, Begin::Closure},
            {14, 20, 4, 0, 5},
            {16, 20, 4, 0, 5},
            {18, 20, 1, 0, 1, kLead, Begin::Closure, End::Next},
            {18, 21, 4, 1, 2, kLead, Begin::Closure, End::Next},
            {18, 22, 0, 3, 1, kSays, Begin::Closure, End::Next},
            {18, 23, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {22, 5, 4, 0, 4},
            {24, 6, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {26, 5, 4, 0, 5},
            {28, 5, 4, 0, 5, kTale, Begin::Closure},
            {30, 5, 4, 0, 5, kTale},
            {32, 5, 4, 0, 5, kTale},
            {34, 5, 4, 0, 5, kTale},
            {36, 5, 4, 0, 5, Reveal{0.12f, 0, 0.12f, 0.5f, 0, true}},
            {38, 5, 1, 0, 2, Reveal{0.12f, 0, 0.5f, 1.2f, 0, true}, Begin::Closure},
            {38, 27, 4, -1, 11, Reveal{0.12f, 0, 0.5f, 0.5f, 1.0f, true}, Begin::Closure, End::Closure, "friend line",
             kit::kTextX, 400.0f},
            {44, 5, 4, 0, 1, kit::kCommonReveal, Begin::Now, End::Next},
            {44, 6, 4, 1, 1, Reveal{0.15f, 0.5f, 0.5f, 0.5f, 0, true}, Begin::Closure, End::Closure, "notice"},
            {44, 7, 4, 2, 3, kit::kCommonReveal, Begin::Closure},
            {48, 5, 1, 0, 2, kLead, Begin::Now, End::Next},
            {48, 6, 0, 2, 1, Reveal{kTextSpeed, 0, 0.1f, 0.5f, 0.5f, true}, Begin::Closure, End::Next},
            {48, 7, 4, 3, 2, kit::kCommonReveal, Begin::Closure},
            {50, 5, 1, 0, 2, kLead, Begin::Now, End::Next},
            {50, 6, 0, 2, 1, kSays, Begin::Closure, End::Next},
            {50, 7, 4, 3, 2, kit::kCommonReveal, Begin::Closure},
            {52, 11, 4, -1, 15, Reveal{0.1f, 0, 0.5f, 0.5f, 0, true}, Begin::Closure, End::Mark, nullptr, kit::kTextX,
             400.0f},
            // The friend's demand ends with nothing: the tap waits for the monologue.
            {52, 5, 1, 0, 5, kLead, Begin::Closure, End::Next},
            {56, 11, 0, 0, 1, kSaysLast, Begin::Now, End::Closure, "face jolt"},
            {56, 12, 1, 1, 2, Reveal{0.12f, 0, 0.5f, 0.5f, 0.5f, false}, Begin::Closure, End::Next},
            {56, 13, 4, 3, 2, kit::kCommonReveal, Begin::Closure},
            {58, 11, 0, 0, 1, kSaysLast, Begin::Now, End::Closure, "flicker"},
            {58, 12, 1, 1, 1, Reveal{0.12f, 0, 0.5f, 1.5f, 0.5f, false}, Begin::Closure, End::Next},
            {58, 13, 4, 2, 3, kit::kCommonReveal, Begin::Closure},
            {62, 11, 0, 0, 2, kSays, Begin::Now, End::Next},
            {62, 12, 4, 2, 3, kit::kCommonReveal, Begin::Closure},
            {64, 11, 4, 0, 1, kSays, Begin::Closure, End::Next},
            {64, 12, 1, 1, 1, kHears, Begin::Closure, End::Next},
            {64, 13, 0, 2, 1, Reveal{kTextSpeed, 0, 0.5f, 1.2f, 0.5f, true}, Begin::Closure, End::Next},
            {64, 14, 1, 3, 1, kOrders, Begin::Closure, End::Next},
            {64, 15, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 1.2f, 0, true}, Begin::Closure},
            {66, 11, 1, 0, 1, kHears, Begin::Now, End::Next},
            {66, 12, 4, 1, 4, kit::kCommonReveal, Begin::Closure},
            {70, 11, 4, 0, 5},
            {72, 11, 0, 0, 1, kSays, Begin::Now, End::Next},
            {72, 12, 1, 1, 1, kHears, Begin::Closure, End::Next},
            {72, 13, 0, 2, 1, kSays, Begin::Closure, End::Next},
            {72, 14, 1, 3, 1, kOrders, Begin::Closure, End::Next},
            {72, 15, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {74, 5, 0, 0, 1, kSays, Begin::Now, End::Next},
            {74, 6, 1, 1, 1, kHears, Begin::Closure, End::Next},
            {74, 7, 0, 2, 1, kSays, Begin::Closure, End::Next},
            {74, 8, 1, 3, 1, kOrders, Begin::Closure, End::Next},
            {74, 9, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {76, 5, 0, 0, 1, kSays, Begin::Now, End::Next},
            {76, 6, 1, 1, 1, kHears, Begin::Closure, End::Next},
            {76, 7, 0, 2, 1, kSays, Begin::Closure, End::Next},
            {76, 8, 1, 3, 1, kOrders, Begin::Closure, End::Closure, "ghost"},
            {76, 9, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {78, 5, 4, 0, 3},
            {80, 6, 4, 3, 2, kit::kCommonReveal, Begin::Closure},
            {82, 5, 4, 0, 3},
            {84, 6, 4, 3, 1},
            {86, 7, 4, 4, 1, kit::kCommonReveal, Begin::Closure},
            {88, 5, 4, 0, 5},
        },
        // Texts.
        {
            {2, 5, "ふと我に返り、カーナビを確認する。\n目的地は、この先の廃道。\n私たちは、またあの道へ向かっている。\nなぜだろう、胸がざわつく。"},
            {4, 6, "一瞬、背筋に寒気が走った。"},
            {6, 20, "妙に落ち着かない。"},
            {6, 21, "「ねえ、眠くなってない？\n　目が覚める、いいものがあるよ。\n　飲むと一発で目が覚めるの」"},
            {6, 22, "Ａ子が、何かを差し出してきた。"},
            {8, 20, "「え、これを？」"},
            {8, 21, "別に眠くもないし、喉も渇いていない。\nでも、せっかくの好意だ。\n無下に断るのも悪い気がする。\nどうしよう？"},
            {12, 20, "「ありがとう、飲んでみるよ」"},
            {12, 21, "断るより、受け取ったほうがいい。\nそれに、どんな味なのか少し気になる。\n私は受け取った飲み物を、\n一口だけ飲んでみた。"},
            {14, 20, "……まずい。\nとんでもなくまずい。\n腐ったミント入りのおかゆのような味。\n舌の上に、いつまでも残る。\n思わず顔をしかめた。"},
            {16, 20, "目と鼻の奥がツンとする。\n胃の底から吐き気がこみ上げてくる。\nなんて飲み物だ。\nでも確かに、目は覚めた。\n嫌というほどに。"},
            {18, 20, "「どう？　効いた？」"},
            {18, 21, "Ａ子は、やけに嬉しそうに\nこちらを見ている。"},
            {18, 22, "「あ、ありがとう……」"},
            {18, 23, "一応、お礼は言っておいた。"},
            {22, 5, "気がつくと、辺りは真っ暗だった。\nさっきまで夕方だったはずなのに。\n日が沈むのが、あまりにも早すぎる。\nこんなことが、あるのだろうか。"},
            {24, 6, "また、寒気がした。"},
            {26, 5, "日が沈むと、何かが終わる気がする。\n子どもの頃から、ずっとそうだった。\nそういえば、この山には\n古い言い伝えがあったはずだ。\n昔、祖母から聞いた話を思い出す。"},
            {28, 5, "むかしむかし、まだ街灯もない頃。\nこの辺りの村は、\nひどい飢饉に苦しんでいた。\n食べるものは何もなく、\n人々は日に日に痩せていった。"},
            {30, 5, "作物の採れない年には、\n口減らしのために、\n弱い者や年寄りが選ばれた。\n選ばれた者は、村に\n二度と戻ることはなかった。"},
            {32, 5, "選ばれた者たちは、その夜、\n家族の手で山の奥へと\n連れて行かれた。\n暗い山道を、\n灯りも持たずに。"},
            {34, 5, "置いていかれた子どもは、\n親の名を呼び続けたという。\nやがて自分が捨てられたと悟り、\n親を恨みながら、\nひとりで死んでいった。"},
            {36, 5, "恨むのも、当然だろう。\n考えただけで、身震いがする。\nこんな夜に思い出す話じゃない。\nもう、考えるのはよそう。\n運転に集中しなければ。"},
            {38, 5, "「次を右ね。\n　そこが、あの道の入り口だから」"},
            {38, 27, "車は国道を外れ、\n廃道へと向かっていく。\n\nさっきの飲み物のせいか、\nまだ目と鼻がむずむずする。\n\nあんなもの、飲まなければよかった。\n\n胸のざわつきが、\n止まらない。\n"},
            {44, 5, "入り口に、看板が立っていた。"},
            {44, 6, "関係者以外立入禁止"},
            {44, 7, "「関係者になればいいんだろ」\n私は冗談めかしてそう言うと、\nアクセルを踏み込んだ。"},
            {48, 5, "「ねえ、ちょっと\n　考えてほしいことがあるの」"},
            {48, 6, "「何を？」"},
            {48, 7, "廃道に入ったばかりだというのに、\nＡ子は急に真剣な顔になった。"},
            {50, 5, "「止まるか、進むか。\n　そのとき、あなたはどうする？」"},
            {50, 6, "「どういう意味だよ？」"},
            {50, 7, "問い返そうとしたそのとき、\n足の先がむずむずし始めた。"},
            {52, 11, "かゆい。\n足がかゆい。\nかゆくて、たまらない。\n靴の中で、何かが\n這い回っているようだ。\nこの道で車を止めるのは怖い。\n絶対に止まるなと、\nあれほど言われたのだから。\nでも、このかゆさは\n普通じゃない。\n足を確かめなければ。\n片手で運転しながらでも。\nいや、それとも……\nどうする？\nどうすればいい？"},
            {52, 5, "「もし、あれが出てきて、\n　止まれって言われたら、\n　あなたは止まるの？\n　ねえ、答えて。\n　止まるの？」"},
            {56, 11, "「なあ、ちょっと足を見てくれないか？」"},
            {56, 12, "「私の話を聞いてよ！\n　ちゃんと聞いて！」"},
            {56, 13, "Ａ子が、ものすごい剣幕で怒っている。\nなぜ、こんなに張り詰めているんだ？"},
            {58, 11, "「でも、足がかゆくてたまらないんだ」"},
            {58, 12, "「お願い、私の話を聞いて」"},
            {58, 13, "こっちだって緊急事態だ。\nどっちを先にすればいい？\nどうしよう？"},
            {62, 11, "「ごめん、悪かった。\n　それで、話って何？」"},
            {62, 12, "Ａ子があんなに必死なのは、\n初めて見た。\n足のかゆみは、後回しにしよう。"},
            {64, 11, "Ａ子の様子が、何かおかしい。"},
            {64, 12, "「……聞こえる」"},
            {64, 13, "「え？　何が？」"},
            {64, 14, "「止まれって、言ってる」"},
            {64, 15, "この子は、大丈夫なのだろうか。"},
            {66, 11, "「あなたにも、聞こえるでしょ？」"},
            {66, 12, "耳を澄ましても、何も聞こえない。\n今日のＡ子は、どこかおかしい。\nいつもの彼女じゃないみたいだ。\nどうしよう？"},
            {70, 11, "ここで話を合わせるのはやめておこう。\n本当に聞こえているのか、\nそれとも、ただの冗談なのか。\n確かめてみるしかない。\n私は、慎重に言葉を選んだ。"},
            {72, 11, "「少し休もうか？」"},
            {72, 12, "「聞こえるの」"},
            {72, 13, "「本当に？」"},
            {72, 14, "「うん」"},
            {72, 15, "冗談を言っている顔ではない。"},
            {74, 5, "「俺には、何も聞こえないよ」"},
            {74, 6, "「……そう」"},
            {74, 7, "「どんな声なの？」"},
            {74, 8, "「小さな、女の子の声」"},
            {74, 9, "作り話で言えることじゃない。"},
            {76, 5, "「今も、聞こえてるの？」"},
            {76, 6, "「ずっと、聞こえてる」"},
            {76, 7, "「その子は、何て言ってるの？」"},
            {76, 8, "「止まれって、言ってる」"},
            {76, 9, "背筋が、ぞっとした。"},
            {78, 5, "その後もいくつか質問してみたが、\n嘘をついている様子はない。\nＡ子には、本当に聞こえているのだ。"},
            {80, 6, "なぜ、私には\n聞こえないのだろう？"},
            {82, 5, "耳を澄ましてみても、何も聞こえない。\nそれはそうだ、当たり前だ。\nなのに、Ａ子には聞こえている。"},
            {84, 6, "その理由は……"},
            {86, 7, "Ａ子は、霊感が強いからだ。"},
            {88, 5, "あの声が、気になる。\nしばらくの間、霊感を研ぎ澄ませれば、\n私にも、あの女の子の声が\n聞こえるかもしれない。\nどうしよう？"},
        },
        // Taps.
        {
        {3, {}, 0.4f},
        {5, {5, 6}, 0.4f},
        {7, {20, 21, 22}, 0.0f},
        {9, {20, 21}, 0.0f},
        {13, {20, 21}, 1.3f, 0, tap13},
        {15, {20}, 0.4f},
        {17, {20}, 0.4f},
        {19, {20, 21, 22, 23, 10, 17}, 0.3f, 22, tap19},
        {23, {}, 0.4f},
        {25, {5, 6}, 0.0f},
        {27, {5}, 0.0f},
        {29, {5}, 0.0f},
        {31, {5}, 0.0f},
        {33, {5}, 0.0f},
        {35, {5}, 0.0f},
        {37, {5, 17}, 0.0f, 0, tap37},
        {39, {}, 0.0f},
        {45, {}, 0.0f},
        {49, {5, 6, 7}, 0.0f},
        {51, {5, 6, 7}, 0.4f},
        {53, {5, 11}, 0.0f},
        // No label of step 54 shows the mark: its prompt ends the wait.
        {55, {5, 6}, 0.0f},
        {57, {11, 12, 13}, 0.4f},
        {59, {11, 12, 13}, 0.4f},
        {63, {11, 12}, 0.3f, 0, tap63},
        {65, {11, 12, 13, 14, 15}, 0.4f},
        {67, {11, 12}, 0.0f},
        {71, {11}, 0.4f},
        {73, {11, 12, 13, 14, 15}, 0.4f, 0, fadePictureAndLayer},
        {75, {5, 6, 7, 8, 9}, 0.4f},
        {77, {5, 6, 7, 8, 9}, 0.4f},
        {79, {}, 0.4f},
        {81, {5, 6}, 0.4f},
        {83, {}, 0.4f, 0, tintPictureBlack},
        {85, {}, 0.4f},
        {87, {5, 6, 7}, 0.4f, 0, tap87},
        {89, {5}, 0.0f},
        // Left by its prompt, like 55.
        {91, {5, 6, 7}, 0.0f},
        },
        // Closures that end labels.
        {
            {6, "drink", drink},
            {38, "friend line", chainFriendLine},
            {44, "notice", notice},
            {56, "face jolt", faceJolt},
            {58, "flicker", faceFlicker},
            {76, "ghost", chillGhost},
        },
    };
    return segment;
}

}  // namespace lap1
