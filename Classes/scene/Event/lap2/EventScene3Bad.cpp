// Steps 248 to 455 of the third event scene: the bad routes of endings 19
// to 28. Each wrong answer of the main route leads into one of them: a
// head that saves its checkpoint and names its ending, a short scene of
// texts, pictures, sound and screen effects, then a last closure that
// leaves a full-window layer (tag 25) over the scene and hands the ending
// to the base. The taps that end their waits are in the lap's tap table.
#include <array>
#include <initializer_list>
#include <string>

#include "Animation/ResourceManager.h"
#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace {

using engine::Vec2;

constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kBadEndMusic = "Sound/bgm_horror_badend.mp3";
constexpr const char* kZuburi = "Sound/effect/zuburi.mp3";
constexpr const char* kJibako = "Sound/effect/jibako.mp3";
constexpr const char* kUrami = "Sound/voice/jibako_urami.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1_s.mp3";
constexpr const char* kDamage = "Sound/voice/me_damage.mp3";
constexpr const char* kWalkLeaf = "Sound/effect/walk_leaf.mp3";

constexpr const char* kRedDrinkSheet = "game_picture_3/game_picture3_7";
constexpr const char* kLimitSheet = "game_picture_3/game_picture3_6";
constexpr const char* kBlurSheet = "game_picture_3/game_picture3_8";
constexpr const char* kFigureSheet = "bad/bad5";

constexpr int kSecond = 18;
constexpr int kRed = 19;
constexpr int kClosing = 25;
constexpr int kLetter = 27;

EventScene3Step toStep(int n) { return static_cast<EventScene3Step>(n); }
std::string name(int step, const char* what) { return engine::format("%d %s", step, what); }
engine::CallFunc* chain(EventScene3& s, int step, int tag) {
    return kit::labelChain(&s, tag, engine::format("%d chain %d", step, tag));
}
engine::CallFunc* sound(int step, const char* file, Sound mode = Sound::Effect) {
    return kit::soundCue(file, mode, name(step, "sound"));
}
// The road is no longer shown: the player goes, with all animation data.
void dropRoad(EventScene3& s) {
    s.removeChildByTag(kRoad, true);
    ss::ResourceManager::getInstance()->removeAllData();
}
// The friend's laughing face: it pulses, then `labelTag` begins; it fades
// away over 24 s meanwhile.
void laughingFace(EventScene3& s, int step, int labelTag) {
    kit::playSound(kLaugh, Sound::Effect);
    engine::Sprite* f = face(s, "man_b_1.png");
    f->runAction(kit::seq({pulses(s), kit::delay(0.2f), chain(s, step, labelTag)}));
    f->runAction(kit::fadeAndRemove(24.0f));
}
// The ghost girl drops in from above the window.
void ghostDrops(EventScene3& s, std::initializer_list<kit::Action*> after) {
    std::vector<kit::Action*> steps{kit::moveTo(0.2f, Vec2(160, 20))};
    steps.insert(steps.end(), after.begin(), after.end());
    kit::addPicture(&s, "game_3_jibako.png", Vec2(160, -460), 3.0f * s.dpiScale, kPicture)->runAction(kit::seq(steps));
}
// The ghost's face, huge above the window's top, fading in.
void ghostFace(EventScene3& s) {
    engine::Sprite* g = kit::addPicture(&s, "game_jibako_0.png", Vec2(160, -250), 5.2f * s.dpiScale, kPicture);
    g->setLocalZOrder(31);
    g->setOpacity(0);
    g->runAction(kit::fadeIn(0.5f));
}

// The white-out: the picture fades over 6.6 s while the dark layer turns
// opaque white and the ghost calls; then picture, `labelTag` and `sheet`
// go and the scene moves on to `next`.
void whiteOut(EventScene3& s, int step, int labelTag, const char* sheet, int next) {
    kit::runOnChild(&s, kPicture, kit::fadeOut(6.6f));
    kit::endMusic();
    kit::playSound("Sound/effect/ghost_calling.mp3", Sound::MusicOnce);
    EventScene3* scene = &s;
    const std::string file = sheet;
    auto* after = kit::call(name(step, "white"), [scene, labelTag, file, next] {
        kit::removeChildren(scene, {kPicture, labelTag});
        kit::unloadChapterSheet(file);
        preloadEffect(kLaugh);
        scene->sceneStep = next;
    });
    kit::runOnChild(&s, kDarkLayer,
                    kit::seq({kit::spawn({kit::fadeTo(6.6f, 255), kit::tintTo(6.6f, 255, 255, 255)}), after}));
}

// ---- The endings' last closures -------------------------------------------------

// A full-window layer of `colour` (tag 25) fades in; 3.5 s after it began,
// while it turns black, the ending goes to the base.
engine::CallFunc* whiteFlashHandOver(EventScene3& s, int step) {
    EventScene3* scene = &s;
    return kit::call(name(step, "white flash"), [scene, step] {
        kit::Flash white{engine::Color3B(255, 255, 255), 255, 2.5f, 0.8f, 0.5f};
        kit::flashLayer(scene, white);
        scene->runAction(
            kit::seq({kit::delay(3.5f), kit::stepSetter(scene->sceneStep, EventScene3::kStepBadEnd, name(step, "bad end"))}));
    });
}
// A black layer (tag 25) fades in over 1 s; half-way the ending goes.
engine::CallFunc* blackHandOver(EventScene3& s, int step) {
    EventScene3* scene = &s;
    return kit::call(name(step, "black"), [scene, step] {
        kit::coverLayer(scene, kClosing, 1.0f);
        scene->runAction(
            kit::seq({kit::delay(0.5f), kit::stepSetter(scene->sceneStep, EventScene3::kStepBadEnd, name(step, "bad end"))}));
    });
}
// The red flash over everything: it turns black 0.6 s later.
kit::Flash redFlash() {
    kit::Flash red{engine::Color3B(255, 0, 0), 255, 0.1f, 0.5f, 0.1f};
    red.effect = kZuburi;
    red.preload = kUrami;
    return red;
}
// The bad-end music, then `tag` begins.
engine::CallFunc* badEndMusic(EventScene3& s, int step, int tag) {
    EventScene3* scene = &s;
    return kit::call(name(step, "bad end music"), [scene, tag] {
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
        beginLabel(scene, tag);
    });
}

// ---- The ghost's message -----------------------------------------------------------
// Nine letters, one at a time at the window's centre; around each the
// ghost (and `alsoTag`, when 0 or more) hides. The letters come `lead`
// seconds after the step, each shown 0.4 s (the last 0.5 s), with 0.3 s
// of ghost between the first three and 0.2 s between the others; with
// `rescale` the first restorer sets the ghost back to its size. Then the
// cues of `tail`.
void ghostMessage(EventScene3& s, int step, const std::array<const char*, 9>& letters, float lead, int alsoTag,
                  bool rescale, std::vector<kit::Cue> tail) {
    EventScene3* scene = &s;
    std::vector<kit::Cue> cues;
    for (size_t i = 0; i < letters.size(); ++i) {
        const std::string letter = letters[i];
        const bool last = i + 1 == letters.size();
        const float before = i == 0 ? lead : (i < 3 ? 0.3f : 0.2f);
        cues.push_back({before, kit::call(engine::format("%d letter %zu", step, i + 1), [scene, letter, alsoTag, last] {
                            if (alsoTag >= 0)
                                if (engine::Node* n = scene->getChildByTag(alsoTag)) n->setVisible(false);
                            if (engine::Node* n = scene->getChildByTag(kPicture)) n->setVisible(false);
                            engine::Label* l = engine::Label::createWithTTF(letter, "Font/ipam.ttf", 40.0f, engine::Size::ZERO,
                                                                            engine::TextHAlignment::LEFT,
                                                                            engine::TextVAlignment::TOP);
                            l->setScale(2.5f);
                            l->setPosition(160, 240);
                            scene->addChild(l, kLetter, kLetter);
                            if (last) preloadEffect(kJibako);
                        })});
        if (last) break;
        const bool resize = rescale && i == 0;
        cues.push_back({0.4f, kit::call(engine::format("%d restore %zu", step, i + 1), [scene, alsoTag, resize] {
                            scene->removeChildByTag(kLetter, true);
                            if (alsoTag >= 0)
                                if (engine::Node* n = scene->getChildByTag(alsoTag)) n->setVisible(true);
                            if (engine::Node* n = scene->getChildByTag(kPicture)) {
                                n->setVisible(true);
                                if (resize) n->setScale(5.2f * scene->dpiScale);
                            }
                        })});
    }
    cues.insert(cues.end(), tail.begin(), tail.end());
    kit::runProgram(&s, cues);
}
// The last restorer: the letter goes, the ghost (with `show`) comes back
// and lunges at the window.
engine::CallFunc* ghostLunge(EventScene3& s, int step, std::vector<int> show) {
    EventScene3* scene = &s;
    return kit::call(name(step, "lunge"), [scene, show] {
        scene->removeChildByTag(kLetter, true);
        for (int tag : show)
            if (engine::Node* n = scene->getChildByTag(tag)) n->setVisible(true);
        kit::runOnChild(scene, kPicture,
                        kit::spawn({kit::scaleTo(0.3f, 8.0f), kit::moveTo(0.3f, Vec2(160, -250))}));
        kit::playSound(kJibako, Sound::Effect);
    });
}

// ---- Route of ending 19 (248 to 259) -----------------------------------------------

void dreamFrame(EventScene3& s) { dreamPicture(s, true); }
void step250(EventScene3&) {
    kit::unloadChapterSheet(kBadSheet);
    kit::playSound(kCar, Sound::MusicLoop);
}
void step252(EventScene3&) { preloadEffect(kWalkLeaf); }
// The ghost girl drops past; the screen jolts; the music stops for a moment.
void step254(EventScene3& s) {
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    ghostDrops(s, {kit::delay(1.0f), kit::fadeOut(1.0f), kit::removeSelf()});
    auto* resume = kit::call("254 music", [] { engine::AudioEngine::getInstance()->resumeBackgroundMusic(); });
    s.runAction(kit::shakeSequence(s.getPosition(), kit::jolt(), {kit::delay(1.3f), resume, kit::delay(0.8f), chain(s, 254, 21)}));
    kit::playSound(kWalkLeaf, Sound::Effect);
}
// The dream that differs: the road goes, the ghost's face over black, and
// her message letter by letter.
void step258(EventScene3& s) {
    kit::playSound("Sound/effect/miminari2.mp3", Sound::MusicOnce);
    preloadEffect(kZuburi);
    dropRoad(s);
    opaqueLayer(s, 16);
    if (engine::Node* l = s.getChildByTag(20)) l->setVisible(false);
    ghostFace(s);
    kit::runOnChild(&s, kPicture, kit::tintTo(9.0f, 0, 0, 0));
    EventScene3* scene = &s;
    auto* fade = kit::call("258 fade", [scene] {
        kit::runOnChild(scene, kClosing, kit::fadeAndRemove(1.0f));
        kit::runOnChild(scene, kPicture, kit::fadeAndRemove(1.0f));
    });
    ghostMessage(s, 258, {"お", "ま", "え", "を", "ゆ", "る", "さ", "な", "い"}, 0.0f, kClosing, false,
                 {{0.5f, ghostLunge(s, 258, {kClosing, kPicture, 20})}, {2.0f, fade}, {0.8f, badEndMusic(s, 258, 21)}});
}
engine::CallFunc* end258(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("258 curse", [scene] {
        kit::runProgram(scene, {{0.0f, kit::flashCall(scene, redFlash(), "258 red")},
                                {1.1f, sound(258, kUrami)},
                                {2.5f, kit::stepSetter(scene->sceneStep, EventScene3::kStepBadEnd, "258 bad end")}});
    });
}

// ---- Route of ending 20 (260 to 271) -----------------------------------------------

void step262(EventScene3&) { kit::unloadChapterSheet(kBadSheet); }
void step264(EventScene3& s) {
    preloadEffect(kHirameki);
    kit::loadChapterSheet(kPicture14Sheet);
    engine::Sprite* pic = kit::addPicture(&s, "game_picture_14.png", Vec2(160, 278), s.dpiScale, kPicture);
    pic->setColor(engine::Color3B(0, 0, 0));
    pic->runAction(kit::seq({kit::delay(0.5f), sound(264, kHirameki), kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.3f),
                             chain(s, 264, 13)}));
}
void step268(EventScene3&) {
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect(kSurprise);
    kit::unloadChapterSheet(kPicture14Sheet);
}
// She is cut off: a grey face over a thin dark layer.
engine::CallFunc* cutOff268(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("268 cut off", [scene] {
        engine::Sprite* f = face(*scene, "man_b_16.png");
        f->setColor(engine::Color3B(60, 60, 60));
        f->setVisible(false);
        f->runAction(kit::seq({kit::delay(0.2f), kit::soundCue(kSurprise, Sound::Effect, "268 surprise", true), kit::show(),
                               chain(*scene, 268, 12)}));
        kit::coverLayer(scene, kDarkLayer, 0.2f, 100);
    });
}
void step270(EventScene3& s) {
    preloadEffect(kJibako);
    preloadEffect(kZuburi);
    kit::runOnChild(&s, kPicture, kit::tintTo(2.5f, 255, 255, 255));
    kit::runOnChild(&s, kDarkLayer, kit::fadeTo(2.5f, 255));
}
// The friend darkens away; the ghost girl fades in above her.
engine::CallFunc* ghostRises(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("270 ghost", [scene] {
        kit::runOnChild(scene, kPicture, kit::tintTo(2.5f, 0, 0, 0));
        kit::playSound(kJibako, Sound::Effect);
        engine::Sprite* g = kit::addPicture(scene, "game_3_jibako.png", Vec2(160, 150), 2.5f * scene->dpiScale, kSecond);
        g->setOpacity(0);
        g->setColor(engine::Color3B(150, 150, 150));
        g->runAction(kit::seq({kit::fadeTo(1.0f, 255), kit::delay(1.7f), chain(*scene, 270, 21)}));
    });
}
// The ghost zooms in and turns into her face.
engine::CallFunc* ghostTurns(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("270 ghost turns", [scene] {
        kit::playSound("Sound/effect/jinako_appear.mp3", Sound::MusicOnce);
        auto* g = scene->getChildByTag<engine::Sprite>(kSecond);
        if (!g) return;
        const float dpi = scene->dpiScale;
        kit::Retained<engine::Sprite> held(g);
        auto* turn = kit::call("270 ghost face", [held] {
            held->setColor(engine::Color3B(180, 180, 180));
            held->setSpriteFrame("game_jibako_0.png");
        });
        g->runAction(kit::seq({kit::scaleTo(0.3f, 20.0f * dpi), turn, kit::scaleTo(0.3f, 3.2f * dpi), kit::delay(4.5f),
                               badEndMusic(*scene, 270, 22)}));
    });
}
engine::CallFunc* end270(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("270 lunge", [scene] {
        const float dpi = scene->dpiScale;
        auto* lunge = kit::childAction(scene, kSecond, "270 ghost lunges", [dpi] {
            return kit::seq({kit::fadeTo(0.1f, 255), kit::tintTo(0.1f, 255, 255, 255), kit::scaleTo(0.6f, 10.0f * dpi)});
        });
        auto* gone = kit::call("270 gone", [scene] {
            kit::removeChildren(scene, {kSecond, kPicture});
            kit::playSound(kUrami, Sound::Effect);
        });
        kit::runProgram(scene, {{0.0f, lunge},
                                {0.6f, kit::flashCall(scene, redFlash(), "270 red")},
                                {1.1f, gone},
                                {2.5f, kit::stepSetter(scene->sceneStep, EventScene3::kStepBadEnd, "270 bad end")}});
    });
}

// ---- Route of ending 21 (272 to 281) -----------------------------------------------

// The drink held out: a scene started here shows it over a dark layer.
void step272(EventScene3& s) {
    kit::playSound(kCar, Sound::MusicLoop);
    preloadEffect("Sound/effect/take.mp3");
    drinkPictureIfMissing(s);
}
void step274(EventScene3& s) {
    kit::endMusic();
    preloadMusic("Sound/bgm_tired.mp3");
    s.runAction(kit::seq({kit::delay(kit::paced(2.0f)), kit::call("274 tired", [] {
                              engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/bgm_tired.mp3", true);
                          })}));
}
void step278(EventScene3& s) {
    preloadEffect(kLaugh);
    whiteOut(s, 278, 11, kDrinkSheet, 280);
}
void step280(EventScene3& s) { laughingFace(s, 280, 20); }
engine::CallFunc* badEnd280(EventScene3& s) { return badEndMusic(s, 280, 21); }
engine::CallFunc* end280(EventScene3& s) { return whiteFlashHandOver(s, 280); }

// ---- Route of ending 22 (286 to 309) -----------------------------------------------

void step288(EventScene3& s) {
    kit::playSound("Sound/bgm_story.mp3", Sound::MusicLoop);
    s.runAction(kit::seq({kit::delay(0.8f), chain(s, 288, 5)}));
}
void step292(EventScene3&) { preloadEffect(kSurprise2); }
// Her face out of the dark, over a black layer.
void faceInTheDark(EventScene3& s, int step) {
    kit::playSound(kSurprise2, Sound::Effect);
    kit::coverLayer(&s, kDarkLayer, 0.2f);
    popFace(s, "man_b_6.png");
    s.runAction(kit::seq({kit::delay(0.4f), chain(s, step, 11)}));
}
void step294(EventScene3& s) { faceInTheDark(s, 294); }
// The road goes; a long laugh, and 5.6 s later the text.
void longLaugh(EventScene3& s, int step, int labelTag) {
    dropRoad(s);
    kit::playSound(kLongLaugh, Sound::MusicOnce);
    s.runAction(kit::seq({kit::delay(5.6f), chain(s, step, labelTag)}));
}
void step296(EventScene3& s) {
    preloadEffect(kSurprise);
    preloadEffect("Sound/voice/a_laugh_3.mp3");
    longLaugh(s, 296, 12);
}
void step298(EventScene3& s) {
    kit::playSound(kSurprise, Sound::Effect);
    s.runAction(kit::seq({kit::delay(0.4f), sound(298, "Sound/voice/a_laugh_3.mp3"), kit::delay(3.0f), chain(s, 298, 20)}));
}
void step300(EventScene3& s) { kit::runOnChild(&s, kPicture, kit::darken(1.3f)); }
void step302(EventScene3& s) {
    kit::loadChapterSheet(kRedDrinkSheet);
    if (auto* pic = s.getChildByTag<engine::Sprite>(kPicture)) {
        pic->setSpriteFrame("game_picture3_7_0.png");
        pic->runAction(kit::spawn({kit::fadeIn(1.3f), kit::tintTo(1.3f, 255, 255, 255)}));
    }
}
void step304(EventScene3& s) {
    auto* pic = s.getChildByTag<engine::Sprite>(kPicture);
    if (!pic) return;
    const float dpi = s.dpiScale;
    pic->runAction(kit::seq({kit::scaleTo(0.1f, 3.0f * dpi), kit::pictureSwap(pic, "game_picture3_7_1.png", "304 pour"),
                             chain(s, 304, 23), kit::scaleTo(5.0f, 3.8f * dpi)}));
}
void step306(EventScene3& s) {
    preloadEffect(kLaugh);
    whiteOut(s, 306, 20, kRedDrinkSheet, 308);
}
void step308(EventScene3& s) { laughingFace(s, 308, 20); }
engine::CallFunc* badEnd308(EventScene3& s) { return badEndMusic(s, 308, 21); }
engine::CallFunc* end308(EventScene3& s) { return whiteFlashHandOver(s, 308); }

// ---- Route of ending 23 (312 to 345) -----------------------------------------------

void step312(EventScene3&) { kit::playSound(kCar, Sound::MusicLoop); }
void step314(EventScene3&) { preloadEffect(kLaugh); }
void step316(EventScene3&) { kit::playSound(kLaugh, Sound::Effect); }
void step326(EventScene3&) {
    preloadEffect(kSurprise);
    preloadEffect(kLaugh);
}
void step328(EventScene3& s) {
    kit::playSound(kSurprise, Sound::Effect);
    kit::coverLayer(&s, kDarkLayer, 0.2f, 180);
    popFace(s, "man_b_18.png");
    EventScene3* scene = &s;
    auto* laugh = kit::call("328 laugh", [scene] {
        kit::playSound(kLaugh, Sound::Effect);
        kit::runOnChild(scene, kPicture, pulses(*scene));
    });
    s.runAction(kit::seq({kit::delay(0.8f), laugh, kit::delay(1.3f), chain(s, 328, 20)}));
}
void step330(EventScene3&) { preloadEffect(kHirameki); }
// She has reached her limit: a picture fades in over an opaque dark layer.
void limitPicture(EventScene3& s, int step, int labelTag) {
    kit::playSound(kHirameki, Sound::Effect);
    kit::loadChapterSheet(kLimitSheet);
    engine::Sprite* pic = kit::addPicture(&s, "game_picture3_6.png", Vec2(160, 290), s.dpiScale, kPicture);
    pic->setOpacity(0);
    pic->runAction(kit::seq({kit::fadeTo(0.3f, 255), kit::delay(0.5f), chain(s, step, labelTag)}));
}
void step332(EventScene3& s) {
    kit::endMusic();
    limitPicture(s, 332, 22);
    kit::runOnChild(&s, kDarkLayer, kit::fadeTo(0.3f, 255));
}
void step340(EventScene3&) { preloadEffect("Sound/voice/a_suprise.mp3"); }
// Each page of her outburst turns to the next by itself.
template <int Next>
engine::CallFunc* pageTurn(EventScene3& s) {
    return kit::stepSetter(s.sceneStep, Next, engine::format("%d page", Next - 2));
}
// The friend cries out: one face from a sheet of its own. The set-up's
// game3 sheet goes; nothing shown from here to the ending is in it.
void step342(EventScene3& s) {
    kit::unloadChapterSheet("game/game3");
    kit::loadChapterSheet("game/game1");
    kit::playSound("Sound/voice/a_suprise.mp3", Sound::Effect);
    const float dpi = s.dpiScale;
    std::vector<kit::Action*> scales;
    for (int i = 0; i < 3; ++i) {
        scales.push_back(kit::scaleTo(0.05f, 3.0f * dpi));
        scales.push_back(kit::scaleTo(0.05f, 2.0f * dpi));
    }
    kit::addPicture(&s, "man_b_17.png", Vec2(160, 280), 2.0f * dpi, kSecond)->runAction(kit::seq(scales));
}
engine::CallFunc* cry342(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("342 cry ends", [scene] {
        beginLabel(scene, 21);
        scene->removeChildByTag(kSecond, true);
        kit::unloadChapterSheet("game/game1");
    });
}
// The crash.
void step344(EventScene3& s) {
    preloadMusic("Sound/effect/car_crash.mp3");
    preloadEffect("Sound/effect/car_crash_break.mp3");
    EventScene3* scene = &s;
    auto* crash = kit::call("344 crash", [scene] {
        engine::AudioEngine::getInstance()->playBackgroundMusic("Sound/effect/car_crash.mp3", false);
        const float dpi = scene->dpiScale;
        kit::runOnChild(scene, kPicture,
                        kit::seq({kit::scaleTo(0.1f, 4.0f * dpi), kit::scaleTo(0.1f, 2.0f * dpi), kit::tintTo(0.3f, 255, 0, 0),
                                  kit::delay(1.0f), badEndMusic(*scene, 344, 22)}));
        kit::shakeNow(scene, kit::jolt());
    });
    s.runAction(kit::seq({kit::delay(0.55f), sound(344, "Sound/effect/car_crash_break.mp3"), kit::delay(1.0f), crash}));
}
engine::CallFunc* pain344(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("344 pain", [scene] {
        beginLabel(scene, 23);
        kit::runOnChild(scene, kPicture, kit::tintTo(10.0f, 0, 0, 0));
    });
}
// Her cry; the screen shakes; a black layer covers it, then the ending.
engine::CallFunc* end344(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("344 cry", [scene] {
        kit::playSound("Sound/voice/me_cry1.mp3", Sound::MusicOnce);
        if (engine::Node* pic = scene->getChildByTag(kPicture)) {
            pic->stopAllActions();
            pic->runAction(kit::seq({kit::tintTo(0.1f, 255, 255, 255), kit::tintTo(2.0f, 0, 0, 0), kit::removeSelf()}));
        }
        kit::shakeNow(scene, kit::screenShake(42));
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), kClosing)
            ->runAction(kit::seq({kit::delay(3.0f), kit::delay(0.2f), kit::fadeTo(0.6f, 255),
                                  kit::stepSetter(scene->sceneStep, EventScene3::kStepBadEnd, "344 bad end")}));
    });
}

// ---- Route of ending 24 (348 to 369) -----------------------------------------------

// The halted car: her startled face over black, as the choice left it.
void step348(EventScene3& s) {
    haltRoad(s);
    faceIfMissing(s, "man_b_2.png");
    opaqueLayerIfMissing(s);
}
void step352(EventScene3&) {
    kit::playSound("Sound/bgm_tired.mp3", Sound::MusicLoop);
    preloadEffect(kWalkLeaf);
}
void step354(EventScene3& s) {
    kit::endMusic();
    ghostDrops(s, {});
    s.runAction(kit::shakeSequence(s.getPosition(), kit::jolt(), {kit::delay(0.7f), chain(s, 354, 20)}));
    kit::playSound(kWalkLeaf, Sound::Effect);
}
engine::CallFunc* girlGone354(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("354 girl fades", [scene] {
        kit::runOnChild(scene, kPicture, kit::seq({kit::fadeOut(0.8f), chain(*scene, 354, 21), kit::removeSelf()}));
    });
}
// The girl's message: "drink it all".
void step356(EventScene3& s) {
    kit::playSound("Sound/effect/miminari2.mp3", Sound::MusicOnce);
    ghostFace(s);
    ghostMessage(s, 356, {"の", "こ", "さ", "ず", "ぜ", "ん", "ぶ", "飲", "め"}, 0.4f, -1, true,
                 {{0.5f, ghostLunge(s, 356, {kPicture})},
                  {0.0f, kit::fadeAndRemoveCall(&s, kPicture, 1.0f, "356 ghost goes")},
                  {0.8f, chain(s, 356, 20)}});
}
void step362(EventScene3& s) {
    kit::loadChapterSheet(kBlurSheet);
    const float dpi = s.dpiScale;
    engine::Sprite* pic = kit::addPicture(&s, "game_picture3_8_2.png", Vec2(160, 280), 2.2f * dpi, kPicture);
    pic->setScaleY(0.0f);
    pic->runAction(kit::scaleTo(0.3f, 2.2f * dpi));
    s.runAction(kit::seq({kit::delay(0.6f), chain(s, 362, 22)}));
}
void step366(EventScene3& s) {
    preloadEffect(kLaugh);
    whiteOut(s, 366, 20, kBlurSheet, 368);
}
void step368(EventScene3& s) { laughingFace(s, 368, 20); }
engine::CallFunc* badEnd368(EventScene3& s) { return badEndMusic(s, 368, 21); }
engine::CallFunc* end368(EventScene3& s) { return whiteFlashHandOver(s, 368); }

// ---- Route of ending 25 (370 to 383) -----------------------------------------------

void step372(EventScene3& s) {
    kit::playSound("Sound/bgm_story.mp3", Sound::MusicLoop);
    s.runAction(kit::seq({kit::delay(0.8f), chain(s, 372, 5)}));
}
void step374(EventScene3&) { preloadEffect("Sound/effect/gatan.mp3"); }
void step376(EventScene3&) { preloadEffect(kSurprise2); }
// A thud: the car jolts, and her silence a second later.
engine::CallFunc* thud376(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("376 thud", [scene] {
        kit::playSound("Sound/effect/gatan.mp3", Sound::Effect);
        kit::shakeNow(scene, kit::jolt(), {kit::delay(1.0f), chain(*scene, 376, 6)});
    });
}
void step378(EventScene3& s) { faceInTheDark(s, 378); }
void step380(EventScene3& s) { longLaugh(s, 380, 12); }
// Her face blinks into anger; the angry music, then her question.
engine::CallFunc* angry380(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("380 angry", [scene] {
        auto* pic = scene->getChildByTag<engine::Sprite>(kPicture);
        if (!pic) return;
        pic->runAction(kit::seq({kit::dip(0.2f, kit::pictureSwap(pic, "man_b_10.png", "380 swap"), 0.2f),
                                 sound(380, "Sound/bgm_horror_2.mp3", Sound::MusicLoop), kit::delay(1.0f),
                                 chain(*scene, 380, 13)}));
    });
}

// The attack of the figure (382 and 454): the face leaves to the right,
// the figure slides in from the left, a whisper, then `lineTag` begins and
// the figure creeps closer over 40.5 s, breathing. With `attackAfter` of 0
// or more, that many seconds after the line began the attack voice comes
// with a long shake.
void attack(EventScene3& s, int step, int lineTag, float attackAfter) {
    for (const char* f : {kSurprise2, kWhisper, kZuburi, kDamage}) preloadEffect(f);
    kit::runOnChild(&s, kPicture, kit::seq({kit::moveTo(0.25f, Vec2(480, 280)), kit::removeSelf()}));
    kit::loadChapterSheet(kFigureSheet);
    EventScene3* scene = &s;
    const float dpi = s.dpiScale;
    auto* creep = kit::call(name(step, "creep"), [scene, lineTag, dpi] {
        beginLabel(scene, lineTag);
        kit::runOnChild(scene, kSecond,
                        kit::seq({kit::spawn({kit::scaleTo(40.5f, 10.0f * dpi), kit::moveTo(40.5f, Vec2(0, 530))}),
                                  kit::removeSelf()}));
        kit::playSound("Sound/voice/man_breath.mp3", Sound::MusicOnce);
    });
    std::vector<kit::Action*> steps{kit::delay(0.4f),
                                    kit::moveTo(0.25f, Vec2(160, 280)),
                                    kit::soundCue(kSurprise2, Sound::Effect, name(step, "surprise"), true),
                                    kit::delay(1.0f),
                                    sound(step, kWhisper),
                                    kit::delay(1.4f),
                                    creep};
    if (attackAfter >= 0.0f) {
        kit::Shake shake = kit::screenShake(70);
        shake.backTime = 0.05f;
        steps.push_back(kit::delay(attackAfter));
        steps.push_back(kit::shakeCall(scene, shake, name(step, "attack"), "Sound/voice/man_attack.mp3", Sound::MusicOnce));
    }
    kit::addPicture(&s, "bad_5_0.png", Vec2(-160, 280), 1.2f * dpi, kSecond)->runAction(kit::seq(steps));
}
void step382(EventScene3& s) { attack(s, 382, 20, -1.0f); }
// The strike: a jolt, the figure thrown at her, red, her cry, and the
// last line with the bad-end music.
engine::CallFunc* strike(EventScene3& s, int step) {
    EventScene3* scene = &s;
    return kit::call(name(step, "strike"), [scene, step] {
        const float dpi = scene->dpiScale;
        auto* thrown = kit::call(name(step, "thrown"), [scene, dpi] {
            kit::shakeNow(scene, kit::jolt());
            if (engine::Node* figure = scene->getChildByTag(kSecond)) {
                figure->stopAllActions();
                figure->runAction(kit::seq({kit::spawn({kit::scaleTo(0.5f, 10.0f * dpi), kit::moveTo(0.3f, Vec2(0, 530))}),
                                            kit::removeSelf()}));
            }
        });
        kit::Flash red{engine::Color3B(255, 0, 0), 255, 0.1f};
        red.tag = kRed;
        red.effect = kZuburi;
        kit::runProgram(scene, {{0.0f, thrown},
                                {0.3f, kit::flashCall(scene, red, name(step, "red"))},
                                {0.1f, sound(step, kDamage)},
                                {0.8f, badEndMusic(*scene, step, 21)}});
    });
}
engine::CallFunc* strike382(EventScene3& s) { return strike(s, 382); }
engine::CallFunc* end382(EventScene3& s) { return blackHandOver(s, 382); }

// ---- Route of ending 26 (388 to 415) -----------------------------------------------

// The halted car: her face over black, as the choice left it.
void step388(EventScene3& s) {
    opaqueLayerIfMissing(s);
    faceIfMissing(s, "man_b_6.png");
    kit::playSound("Sound/bgm_thrill_short.mp3", Sound::MusicLoop);
}
void step392(EventScene3&) { preloadEffect(kSurprise); }
engine::CallFunc* listens392(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("392 listens", [scene] {
        engine::Sprite* f = face(*scene, "man_b_1.png");
        f->setVisible(false);
        f->runAction(kit::seq({kit::delay(0.2f), kit::soundCue(kSurprise, Sound::Effect, "392 surprise", true), kit::show(),
                               chain(*scene, 392, 12)}));
        kit::coverLayer(scene, kDarkLayer, 0.2f);
    });
}
void step396(EventScene3&) { preloadEffect(kLaugh); }
engine::CallFunc* laughs(EventScene3& s, int step) {
    EventScene3* scene = &s;
    return kit::call(name(step, "laugh"), [scene, step] {
        kit::playSound(kLaugh, Sound::Effect);
        kit::runOnChild(scene, kPicture, kit::seq({pulses(*scene), chain(*scene, step, 12)}));
    });
}
engine::CallFunc* laugh398(EventScene3& s) { return laughs(s, 398); }
engine::CallFunc* laugh400(EventScene3& s) { return laughs(s, 400); }
void step402(EventScene3&) { preloadEffect("Sound/voice/a_laugh_3.mp3"); }
void step404(EventScene3& s) { longLaugh(s, 404, 12); }
// The faded face becomes the red drink.
void step406(EventScene3& s) {
    kit::loadChapterSheet(kBlurSheet);
    if (auto* pic = s.getChildByTag<engine::Sprite>(kPicture)) {
        pic->setSpriteFrame("game_picture3_8_0.png");
        pic->runAction(kit::spawn({kit::fadeIn(1.3f), kit::tintTo(1.3f, 255, 255, 255)}));
    }
}
// The forced choice on drinking: the question comes at once on the black
// layer; both answers lead on to 410.
const kit::ChoiceRow& drinkChoice() {
    static const kit::ChoiceRow row{408, {"やはり、飲む", "それでも、飲まない"}, 11, kit::DarkLayer::ReuseDelay,
                                    "Sound/bgm_select_1.mp3", true, 410, -1, -1, kit::Cleanup{}};
    return row;
}
void step408(EventScene3& s) {
    s.sceneStep = 409;
    s.resumeStep = 410;
    s.keepSelectLayer = true;
    kit::endMusic();
    preloadMusic(drinkChoice().music);
    engine::CallFunc* prompt =
        kit::choicePrompt(s, drinkChoice(), EventScene3::kStepSelect, EventScene3::kStepForcedSelect);
    if (!kit::runOnChild(&s, kDarkLayer, kit::seq({prompt}))) s.runAction(kit::seq({prompt}));
}
void step410(EventScene3&) { preloadEffect(kSurprise2); }
// The drink swells, the blood, the second picture fades in over 10 s,
// a shake, then her line.
engine::CallFunc* forced410(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("410 forced", [scene] {
        auto* pic = scene->getChildByTag<engine::Sprite>(kPicture);
        if (!pic) return;
        const float dpi = scene->dpiScale;
        kit::Shake shake{{Vec2(18, 10), Vec2(-16, -8)}, 6, 0.06f, 0.06f};
        kit::SwapExtras scale;
        scale.scale = dpi;
        pic->runAction(kit::seq({kit::scaleTo(0.7f, 10.0f * dpi), kit::fadeOut(0.2f),
                                 sound(410, "Sound/effect/blood.mp3", Sound::MusicLoop), kit::delay(1.0f),
                                 kit::pictureSwap(pic, "game_picture3_8_1.png", "410 swap", "", scale), kit::fadeIn(10.0f),
                                 kit::shakeCall(scene, shake, "410 shake", kSurprise2), kit::delay(1.0f),
                                 chain(*scene, 410, 21)}));
    });
}
engine::CallFunc* drink410(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("410 drink", [scene] {
        preloadEffect("Sound/effect/drink3.mp3");
        scene->runAction(kit::seq({kit::delay(0.2f), drinkJolts(scene, 410)}));
        scene->autoWaitStep(2.6f, toStep(412));
    });
}
void step412(EventScene3& s) {
    kit::removeChildren(&s, {20, 21});
    whiteOut(s, 412, 20, kBlurSheet, 414);
}
void step414(EventScene3& s) { laughingFace(s, 414, 20); }
engine::CallFunc* badEnd414(EventScene3& s) { return badEndMusic(s, 414, 21); }
engine::CallFunc* end414(EventScene3& s) { return whiteFlashHandOver(s, 414); }

// ---- Route of ending 27 (416 to 429) -----------------------------------------------

void step416(EventScene3&) {
    if (!engine::AudioEngine::getInstance()->isBackgroundMusicPlaying()) kit::playSound(kCar, Sound::MusicLoop);
}
void preload416(EventScene3&) { preloadEffect("Sound/voice/jibako_laugh_1.mp3"); }
// The car halts: a white flash, the road stops, the lights go.
void step424(EventScene3& s) {
    kit::fullWindowLayer(&s, engine::Color4B(255, 255, 255, 0), kDarkLayer)
        ->runAction(kit::seq({kit::fadeIn(0.1f), kit::delay(0.1f), kit::fadeOut(0.1f), kit::removeSelf()}));
    kit::endMusic();
    haltRoad(s);
    s.runAction(kit::seq({kit::delay(1.7f), chain(s, 424, 11)}));
}
engine::CallFunc* lightsOut424(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("424 lights out", [scene] {
        auto* dark = kit::call("424 dark", [scene] {
            kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), kDarkLayer)->runAction(kit::fadeIn(0.8f));
        });
        scene->runAction(kit::seq({kit::delay(0.7f), dark, kit::delay(1.0f), chain(*scene, 424, 12)}));
    });
}
void step426(EventScene3&) { preloadEffect(kWhisper); }
// The voice from the dark: a figure slowly comes out of it.
void step428(EventScene3& s) {
    dropRoad(s);
    kit::loadChapterSheet("bad3/bad3_1");
    kit::playSound(kWhisper, Sound::Effect);
    preloadEffect(kZuburi);
    preloadEffect("Sound/effect/car_crash_bomb.mp3");
    kit::revealPicture(&s, "bad_3_1_0.png", Vec2(160, 280), 1.25f * s.dpiScale, kPicture,
                       kit::spawn({kit::fadeTo(2.0f, 200), kit::tintTo(2.0f, 255, 255, 255)}), true);
    s.runAction(kit::seq({kit::delay(3.8f), sound(428, "Sound/voice/man_what.mp3", Sound::MusicOnce), kit::delay(4.6f),
                          chain(s, 428, 21)}));
    kit::runOnChild(&s, kPicture, kit::scaleTo(50.0f, 2.8f * s.dpiScale));
}
engine::CallFunc* badEnd428(EventScene3& s) { return badEndMusic(s, 428, 22); }
// The crash into the figure.
engine::CallFunc* end428(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("428 crash", [scene] {
        auto* hit = kit::call("428 hit", [scene] {
            engine::AudioEngine::getInstance()->pauseBackgroundMusic();
            kit::playSound("Sound/effect/car_crash_bomb.mp3", Sound::Effect);
            if (auto* pic = scene->getChildByTag<engine::Sprite>(kPicture)) pic->setSpriteFrame("bad_3_1_1.png");
            kit::shakeNow(scene, kit::Shake{{Vec2(-6, -8), Vec2(8, 10)}, 7, 0.05f, 0.05f});
        });
        kit::Flash red = redFlash();
        red.preload = "Sound/voice/man_found.mp3";
        auto* found = kit::call("428 found", [scene] {
            engine::AudioEngine::getInstance()->resumeBackgroundMusic();
            scene->removeChildByTag(kPicture, true);
            kit::playSound("Sound/voice/man_found.mp3", Sound::Effect);
        });
        kit::runProgram(scene, {{0.0f, hit},
                                {0.6f, kit::flashCall(scene, red, "428 red")},
                                {1.1f, found},
                                {2.5f, kit::stepSetter(scene->sceneStep, EventScene3::kStepBadEnd, "428 bad end")}});
    });
}

// ---- Route of ending 28 (430 to 455) -----------------------------------------------

// The photograph, as the choice left it; a scene started here fades it in
// over black (and begins the text once more when it shows).
void step430(EventScene3& s) {
    preloadEffect("Sound/voice/jibako_stop_0.mp3");
    preloadEffect(kWhisper);
    opaqueLayerIfMissing(s);
    if (s.getChildByTag(kPicture)) return;
    kit::loadChapterSheet(kIdeaSheet);
    kit::revealPicture(&s, "game_picture_13.png", Vec2(160, 278), s.dpiScale, kPicture,
                       kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f), chain(s, 430, 11)}),
                       true);
}
// Voices: a call to halt, a whisper, then the friend's line.
void voices(EventScene3& s, int step, const char* first, const char* second, int labelTag) {
    kit::playSound(first, Sound::Effect);
    s.runAction(kit::seq({kit::delay(0.5f), sound(step, second), kit::delay(1.7f), chain(s, step, labelTag)}));
}
void step432(EventScene3& s) {
    kit::unloadChapterSheet(kIdeaSheet);
    for (const char* f : {"Sound/voice/jibako_stop_2.mp3", "Sound/voice/man_whisper_5.mp3", kLaugh}) preloadEffect(f);
    voices(s, 432, kWhisper, "Sound/voice/jibako_stop_0.mp3", 12);
}
void step434(EventScene3& s) { voices(s, 434, "Sound/voice/jibako_stop_2.mp3", "Sound/voice/man_whisper_5.mp3", 11); }
void step440(EventScene3&) { preloadEffect(kHirameki); }
void step442(EventScene3& s) {
    kit::unloadChapterSheet("game_picture_3/game_picture3_3");
    limitPicture(s, 442, 15);
}
// The outburst is over: picture and layer go, the engine noise again, the
// page is hidden and, 2 s later, the friend's answer.
engine::CallFunc* outburstEnds(EventScene3& s) {
    EventScene3* scene = &s;
    RPGLabel* page = s.getChildByTag<RPGLabel>(20);
    return kit::call("448 outburst ends", [scene, page] {
        kit::runOnChild(scene, kPicture, kit::fadeAndRemove(0.2f));
        kit::runOnChild(scene, kDarkLayer, kit::fadeAndRemove(0.2f));
        kit::playSound(kCar, Sound::MusicLoop);
        if (page) page->setVisible(false);
        scene->autoWaitStep(2.0f, toStep(450));
    });
}
// The father's face flickers; her long laugh, then her grin out of the dark.
void step450(EventScene3& s) {
    preloadEffect(kSurprise2);
    preloadEffect("Sound/voice/man_laugh_4.mp3");
    s.removeChildByTag(20, true);
    fatherFlicker(s, kSecond, {kit::delay(3.5f), sound(450, "Sound/voice/man_laugh_4.mp3")}, {kit::delay(0.5f)},
                  engine::Color3B(100, 100, 100));
    grinAfterTheLaugh(s, 450);
}
void step452(EventScene3& s) {
    kit::playSound(kSurprise2, Sound::Effect);
    popFace(s, "man_b_6.png");
    s.runAction(kit::seq({kit::delay(0.4f), chain(s, 452, 11)}));
}
// The figure's line is long enough to end after the attack's shake, so the
// attack voice is heard and the scene is at rest before the strike's jolt.
void step454(EventScene3& s) { attack(s, 454, 20, 7.0f); }
engine::CallFunc* strike454(EventScene3& s) { return strike(s, 454); }
engine::CallFunc* end454(EventScene3& s) { return blackHandOver(s, 454); }

// ---- Labels and texts --------------------------------------------------------------

constexpr Reveal kReproach{0.08f, 0, 0.5f, 0.5f, 0.5f, false};
constexpr Reveal kSlowLast{0.3f, 0, 0.85f, 0.85f, 0.5f, false};
constexpr Reveal kGroan{0.06f, 0, 0, 0, 0, false};
constexpr Reveal kOutburst{0.06f, 0, 0.5f, 0.5f, 0.5f, false};
constexpr Reveal kTold{0.09f, 0, 0.5f, 0.5f, 0.5f, true};
const engine::Color3B kBlack(0, 0, 0);

// A label coloured black (its text over a white screen).
LabelRow black(LabelRow row) {
    row.coloured = true;
    row.colour = kBlack;
    return row;
}

std::vector<LabelRow> labels() {
    const Begin now = Begin::Now, byClosure = Begin::Closure;
    const End next = End::Next, closure = End::Closure, none = End::None;
    return {
        // Ending 19.
        {248, 11, 4, 0, 2},
        {250, 11, 4, 0, 2},
        {252, 20, 4, 0, 2},
        {254, 21, 4, 2, 3, kStd, byClosure},
        {256, 20, 4, 0, 2},
        {258, 21, 4, 2, 3, Reveal{0.3f, 0, 0.85f, 0.85f, 1.0f, false}, byClosure, closure, "curse"},
        // Ending 20.
        {260, 11, 4, 0, 1},
        {262, 12, 4, 1, 2},
        {264, 13, 4, 4, 1, kStd, byClosure},
        {266, 11, 4, 0, 2},
        {268, 11, 0, 0, 2, kSaysLast, now, closure, "cut off"},
        {268, 12, 1, 3, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, false}, byClosure, next},
        {268, 13, 4, 4, 1, Reveal{0.12f, 0, 0.5f, 1.0f, 0, true}, byClosure},
        {270, 20, 1, 0, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0, false}, now, closure, "ghost"},
        {270, 21, 1, 1, 1, Reveal{0.12f, 0, 1.0f, 1.0f, 0.5f, false}, byClosure, closure, "ghost turns"},
        {270, 22, 4, 2, 3, kSlowLast, byClosure, closure, "lunge"},
        // Ending 21.
        {272, 11, 0, 0, 1, kSays, now, next},
        {272, 12, 4, 1, 3, kStd, byClosure},
        {274, 11, 4, 0, 1, Reveal{0.14f, 0, 0.5f, 0.5f, 0.5f, true}, now, next},
        {274, 12, 4, 1, 2, kStd, byClosure},
        {276, 11, 4, 0, 3},
        {278, 11, 4, 0, 5, kGroan, now, none},
        black({280, 20, 1, 0, 2, kLeadOwn, byClosure, closure, "bad end"}),
        black({280, 21, 4, 2, 3, kSlowLast, byClosure, closure, "white"}),
        // Ending 22.
        {286, 5, 4, 0, 2, kEndWait, now, next},
        {286, 6, 1, 2, 1, kEndWait, byClosure, next},
        {286, 7, 0, 3, 1, kSays, byClosure, next},
        {286, 8, 1, 4, 1, kStd, byClosure},
        {288, 5, 0, 0, 4, kReproach, byClosure, next},
        {288, 6, 1, 4, 1, kPlainOwn, byClosure},
        {290, 5, 0, 0, 4, kReproach, now, next},
        {290, 6, 1, 4, 1, kPlainOwn, byClosure},
        {292, 5, 0, 0, 4, kReproach, now, next},
        {292, 6, 1, 4, 1, kPlainOwn, byClosure},
        {294, 11, 4, 0, 3, kStd, byClosure},
        {296, 12, 4, 3, 1, kEndWait, byClosure, next},
        {296, 13, 4, 4, 1, kStd, byClosure},
        {298, 20, 4, 0, 1, kEndWait, byClosure},
        {300, 21, 1, 1, 1, kPlainOwn},
        {302, 22, 1, 2, 1, kPlainOwn},
        {304, 23, 4, 3, 2, kPlainOwn, byClosure},
        {306, 20, 4, 0, 5, kGroan, now, none},
        black({308, 20, 1, 0, 2, kLeadOwn, byClosure, closure, "bad end"}),
        black({308, 21, 4, 2, 3, kSlowLast, byClosure, closure, "white"}),
        // Ending 23.
        {312, 5, 4, 0, 2},
        {314, 5, 1, 0, 2, kEndWait, now, next},
        {314, 6, 4, 2, 2, kStd, byClosure},
        {316, 5, 1, 0, 2},
        {318, 6, 4, 2, 1},
        {322, 7, 1, 3, 1},
        {324, 8, 4, 4, 1},
        {326, 5, 0, 0, 2, kSays, now, next},
        {326, 6, 4, 2, 2, kStd, byClosure},
        {328, 20, 1, 0, 3, kStd, byClosure},
        {330, 21, 4, 3, 1, kPlainOwn},
        {332, 22, 4, 4, 1, kPlainOwn, byClosure},
        {334, 20, 0, 0, 5, kOutburst, now, closure, "page"},
        {336, 20, 0, 0, 5, kOutburst, now, closure, "page"},
        {338, 20, 0, 0, 5, kOutburst, now, closure, "page"},
        {340, 20, 0, 0, 5, kOutburst, now, closure, "page"},
        {342, 20, 4, 0, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 0.3f, false}, now, closure, "cry"},
        {342, 21, 4, 1, 1, Reveal{0.08f, 0, 0.5f, 0.5f, 0, false}, byClosure},
        {344, 22, 4, 2, 1, Reveal{0.38f, 0, 0.85f, 0.5f, 0.8f, false}, byClosure, closure, "pain"},
        {344, 23, 4, 3, 1, Reveal{0.38f, 0, 0.85f, 0.5f, 0.8f, false}, byClosure, next},
        {344, 24, 4, 4, 1, Reveal{0.38f, 0, 0.85f, 0.85f, 0.3f, false}, byClosure, closure, "cry"},
        // Ending 24.
        {348, 11, 4, 0, 1},
        {350, 11, 4, 0, 1},
        {352, 12, 4, 1, 3},
        {354, 20, 4, 0, 2, kStd, byClosure, closure, "girl"},
        {354, 21, 4, 4, 1, kStd, byClosure},
        {356, 20, 4, 0, 1, kStd, byClosure},
        {360, 21, 4, 1, 1},
        {362, 22, 4, 2, 2, kStd, byClosure},
        {364, 23, 4, 4, 1},
        {366, 20, 4, 0, 5, kGroan, now, none},
        black({368, 20, 1, 0, 2, kLeadOwn, byClosure, closure, "bad end"}),
        black({368, 21, 4, 2, 3, kSlowLast, byClosure, closure, "white"}),
        // Ending 25.
        {370, 5, 4, 0, 3, kEndWait, now, next},
        {370, 6, 0, 3, 1, kSays, byClosure, next},
        {370, 7, 1, 4, 1, kStd, byClosure},
        {372, 5, 0, 0, 4, kReproach, byClosure, next},
        {372, 6, 1, 4, 1, kPlainOwn, byClosure},
        {374, 5, 0, 0, 4, kReproach, now, next},
        {374, 6, 1, 4, 1, kPlainOwn, byClosure},
        {376, 5, 0, 0, 4, Reveal{0.08f, 0, 0.5f, 0.5f, 0, false}, now, closure, "thud"},
        {376, 6, 1, 4, 1, kPlainOwn, byClosure},
        {378, 11, 4, 0, 3, kStd, byClosure},
        {380, 12, 2, 3, 1, Reveal{0.12f, 0, 0.5f, 0.5f, 1.5f, false}, byClosure, closure, "angry"},
        {380, 13, 4, 4, 1, kPlainOwn, byClosure},
        {382, 20, 2, 0, 2, Reveal{0.18f, 0, 0.5f, 1.5f, 0, false}, byClosure, closure, "strike"},
        {382, 21, 4, 2, 3, kSlowLast, byClosure, closure, "black"},
        // Ending 26.
        {388, 11, 4, 0, 3},
        {390, 12, 0, 3, 1, kSays, now, next},
        {390, 13, 1, 4, 1, kStd, byClosure},
        {392, 11, 0, 0, 3, kTold, now, closure, "listens"},
        {392, 12, 1, 3, 2, kStd, byClosure},
        {394, 11, 0, 0, 4, kTold, now, next},
        {394, 12, 1, 4, 1, kStd, byClosure},
        {396, 11, 0, 0, 4, kTold, now, next},
        {396, 12, 1, 4, 1, kStd, byClosure},
        {398, 11, 0, 0, 4, kTold, now, closure, "laugh"},
        {398, 12, 1, 4, 1, kStd, byClosure},
        {400, 11, 0, 0, 4, kTold, now, closure, "laugh"},
        {400, 12, 1, 4, 1, kStd, byClosure},
        {402, 11, 0, 0, 4, Reveal{0.09f, 0, 0.5f, 0.5f, 0, true}},
        {404, 12, 1, 4, 1, kStd, byClosure},
        {406, 20, 1, 0, 1, kEndWait, now, next},
        {406, 21, 4, 1, 4, kStd, byClosure},
        {410, 20, 1, 0, 3, kLeadOwn, now, closure, "forced"},
        {410, 21, 4, 3, 2, Reveal{0.09f, 0, 0.5f, 0.5f, 0, false}, byClosure, closure, "drink"},
        {412, 20, 4, 0, 5, kGroan, now, none},
        black({414, 20, 1, 0, 2, kLeadOwn, byClosure, closure, "bad end"}),
        black({414, 21, 4, 2, 3, kSlowLast, byClosure, closure, "white"}),
        // Ending 27.
        {416, 5, 4, 0, 1, kEndWait, now, next},
        {416, 6, 0, 1, 3, kEndWait, byClosure, next},
        {416, 7, 1, 4, 1, kStd, byClosure},
        {418, 5, 0, 0, 4, kEndWait, now, next},
        {418, 6, 1, 4, 1, kStd, byClosure},
        {420, 5, 0, 0, 4, kEndWait, now, next},
        {420, 6, 1, 4, 1, kStd, byClosure},
        {422, 5, 0, 0, 4, kEndWait, now, next},
        {422, 6, 1, 4, 1, kStd, byClosure},
        {424, 11, 4, 0, 1, kStd, byClosure, closure, "lights out"},
        {424, 12, 4, 1, 2, kEndWait, byClosure, next},
        {424, 13, 1, 3, 1, kEndWait, byClosure, next},
        {424, 14, 4, 4, 1, kStd, byClosure},
        {426, 20, 4, 0, 1},
        {428, 21, 2, 1, 1, Reveal{0.15f, 0, 0.5f, 0.5f, 0, false}, byClosure, closure, "bad end"},
        {428, 22, 4, 2, 3, kSlowLast, byClosure, closure, "crash"},
        // Ending 28.
        {430, 11, 4, 0, 2},
        {432, 12, 1, 2, 1, kEndWait, byClosure, next},
        {432, 13, 4, 3, 2, kStd, byClosure},
        {434, 11, 1, 0, 1, kPlainOwn, byClosure},
        {436, 12, 4, 1, 1, kPlainOwn},
        {438, 13, 4, 2, 1, kPlainOwn},
        {440, 14, 4, 3, 1, kPlainOwn},
        {442, 15, 4, 4, 1, kPlainOwn, byClosure},
        {444, 20, 0, 0, 5, Reveal{0.06f, 0, 0.5f, 0.5f, 0.5f, false}, now, closure, "page"},
        {446, 20, 0, 0, 5, Reveal{0.06f, 0, 0.5f, 0.5f, 0.5f, false}, now, closure, "page"},
        {448, 20, 0, 0, 5, Reveal{0.06f, 0, 0.5f, 0.5f, 0.5f, false}, now, closure, "outburst ends"},
        {450, 11, 1, 0, 5, kPlainOwn, byClosure},
        {452, 11, 4, 0, 5, kPlainOwn, byClosure},
        {454, 20, 2, 0, 2, Reveal{0.18f, 0, 0.5f, 1.5f, 0, false}, byClosure, closure, "strike"},
        {454, 21, 4, 2, 3, kSlowLast, byClosure, closure, "black"},
    };
}

// Five lines of twenty of one letter: a groan, a scream.
std::string fiveLinesOf(const char* letter) {
    std::string line;
    for (int i = 0; i < 20; ++i) line += letter;
    std::string text = line;
    for (int i = 1; i < 5; ++i) text += "\n" + line;
    return text;
}

std::vector<kit::TextRow> texts() {
    static const std::string groan = fiveLinesOf("お");
    static const std::string scream = fiveLinesOf("あ");
    const char* silence = "Ａ子「・・・・・」";
    const char* notAJoke = "Ａ子「冗談じゃないよ」";
    return {
        // Ending 19.
        {248, 11, "やはり、行くことにしよう。\nＡ子は、今日をずっと楽しみにしていたのだ。"},
        {250, 11, "古い道を、少し走るだけだ。\n何も起こるはずがない。"},
        {252, 20, "危ないことなんて、何もない。\nそれなのに、胸騒ぎが消えない。"},
        {254, 21, "きっと、あの変な夢のせいだ。\nあの女の子は誰なのだろう。\nどうして、私に助けを求めるのだろう。"},
        {256, 20, "あの夢は、いつも\n同じところで終わる。"},
        {258, 21, "オ　マ　エ　ヲ　ユ　ル　サ　ナ　イ\n\nいつもの夢と、何かが違う……"},
        // Ending 20.
        {260, 11, "Ａ子が何と言おうと、関係ない。"},
        {262, 12, "Ａ子が何を言っても、\n運命は、今ここで変えなければ。"},
        {264, 13, "廃道には、行かない。"},
        {266, 11, "Ａ子に決める権利はない。\n次の出口で、引き返そう。"},
        {268, 11, "「Ａ子、ごめん。次の出口で\n　引き返すから、そこで降」"},
        {268, 12, "「だめ」"},
        {268, 13, "Ａ子が、私の言葉をさえぎった。"},
        {270, 20, "「運命は、変えられないよ」"},
        {270, 21, "「もう、決まったことなの」"},
        {270, 22, "Ａ子は、どこへ行ったの？\nいつから、\n決まっていたの……？"},
        // Ending 21.
        {272, 11, "「ありがとう、いただくね」"},
        {272, 12, "コーヒーかと思ったけれど、\n中身は真っ赤な液体だった。\nひと口だけ、飲んでみよう。"},
        {274, 11, "……おいしい。"},
        {274, 12, "今まで飲んだことのない味だ。\nもうひと口、飲んでみよう。"},
        {276, 11, "液体が、舌の上で踊る。\n体が、どんどん軽くなっていく。\n今度は、ごくりと飲み込んだ。"},
        {278, 11, groan.c_str()},
        {280, 20, "「あはは、うまくいった。\n　もう楽になっていいんだよ」"},
        {280, 21, "ありがとう、Ａ子。\n夢の怖さが、溶けていく。\n私は、光に包まれた……"},
        // Ending 22.
        {286, 5, "決めた。\nはっきりと言ってしまおう。"},
        {286, 6, "「止まるか、止まらないか？」"},
        {286, 7, "「その前に、ひとこといい？」"},
        {286, 8, "「なあに？」"},
        {288, 5, "「ねえ、Ａ子。さっきから\n　変な質問ばかりして、\n　私が具合悪いの、わかってる？\n　少しは気をつかってよ」"},
        {288, 6, "「……」"},
        {290, 5, "「今日だって、無理して\n　ここまで来たんだよ。\n　それなのに、怖い話ばかり。\n　いいかげんにしてほしい」"},
        {290, 6, "「……」"},
        {292, 5, "「それに、さっきの飲み物も\n　いらないって言ったでしょ。\n　もう、話しかけないで。\n　少し静かにしていて」"},
        {292, 6, "「……」"},
        {294, 11, "言いすぎた。\nいくらなんでも、\nあれは言いすぎだった。"},
        {296, 12, "突然、不気味な笑い声が響いた。"},
        {296, 13, "まさか、Ａ子……？"},
        {298, 20, "笑っているのは、Ａ子だった。"},
        {300, 21, "「ごめんね、怒らせちゃった」"},
        {302, 22, "「お詫びに、これ飲んで」"},
        {304, 23, "Ａ子は、私の口の中に\n赤い液体を全部流し込んだ。"},
        {306, 20, groan.c_str()},
        {308, 20, "「あはは、うまくいった。\n　もう無理しなくていいんだよ」"},
        {308, 21, "ありがとう、Ａ子。\nいらだちが、溶けていく。\n私は、光に包まれた……"},
        // Ending 23.
        {312, 5, "念のため、このまま走り続けよう。\n止まらないほうが、きっと安全だ。"},
        {314, 5, "「ねえ、声に呼ばれたら\n　どうするの？」"},
        {314, 6, "Ａ子のおしゃべりが、\nだんだんうっとうしくなってきた。"},
        {316, 5, "「あはは。止まってください、\n　止まってくださーい」"},
        {318, 6, "何が、そんなにおかしいの？"},
        {322, 7, "「ねえ、止まるの？　止まらないの？」"},
        {324, 8, "本当に、面倒くさい。"},
        {326, 5, "「何があっても、\n　私は走り続けるから」"},
        {326, 6, "具合は悪いし、運転はしているし、\nもう、いらいらが止まらない。"},
        {328, 20, "「あはは、声は止まれって\n　言ってるのに、無視するのは\n　よくないんだよ？」"},
        {330, 21, "よくないんだよ、だって。"},
        {332, 22, "もう、我慢の限界だ。"},
        {334, 20,
         "「いいかげんにして！\n　さっきから、止まれだの、\n　止まらないだの、うるさいの！\n　私は具合が悪いって、\n　何度も言ってるでしょ！」"},
        {336, 20,
         "「だいたい、こんな所に\n　来たくなかったのよ！\n　Ａ子が行きたいって言うから、\n　無理して運転してるのに、\n　どうしてわかってくれないの！」"},
        {338, 20,
         "「飲み物だって、いらないって\n　言ったのに、しつこいし！\n　怖い話ばかりするし！\n　もう、うんざりなのよ！\n　少しは私のことも考えてよ！」"},
        {340, 20,
         "「もう知らない！\n　声が何て言おうと、\n　絶対に止まらないから！\n　Ａ子も、もう黙ってて！\n　お願いだから、黙ってて！」"},
        {342, 20, "「前！　前を見て！」"},
        {342, 21, "「うるさい！　黙って聞いて！」"},
        {344, 22, "痛い……"},
        {344, 23, "いらいらが、止まらない……"},
        {344, 24, "全部、Ａ子のせいだ……"},
        // Ending 24.
        {348, 11, "少しだけ目を閉じて、休もう。"},
        {350, 11, "んー……"},
        {352, 12, "休むのって、気持ちいい……\nまぶたが、どんどん\n重くなっていく……"},
        {354, 20, "この子は、夢に出てきた女の子？\nあなたは、誰なの？"},
        {354, 21, "女の子は、消えてしまった。"},
        {356, 20, "今、何かに触られた……？"},
        {360, 21, "目を開けて、確かめてみよう。"},
        {362, 22, "Ａ子がいる。\nでも、何もかもがぼやけている。"},
        {364, 23, "口の中に、何かが流れ込んでくる。"},
        {366, 20, scream.c_str()},
        {368, 20, "「あはは、うまくいった。\n　もう何も見なくていいんだよ」"},
        {368, 21, "何も、見えない。\nもしかして、\nあの赤い飲み物……？"},
        // Ending 25.
        {370, 5, "今度こそ、はっきり言おう。\n言わなければ、\nきっと後悔する。"},
        {370, 6, "「Ａ子、ひとこといい？」"},
        {370, 7, "「なあに？」"},
        {372, 5, "「さっき、休んでいいって\n　言ってくれたよね。\n　だから、少し休ませて。\n　話しかけないでほしいの」"},
        {372, 6, silence},
        {374, 5, "「急に黙ったと思ったら、\n　今度は怖い話ばかり。\n　どうして、そんなに\n　意地悪をするの？」"},
        {374, 6, silence},
        {376, 5, "「本当は、来たくなかったの。\n　Ａ子が運転できないから、\n　しかたなく運転してるだけ。\n　それなのに、ひどいよ」"},
        {376, 6, silence},
        {378, 11, "言いすぎた。\nいくらなんでも、\nあれは言いすぎだった。"},
        {380, 12, "「来たくなかったの？」"},
        {380, 13, "Ａ子、怒ってるの？"},
        {382, 20, "「じゃあ、どうして\n　来たのよ」"},
        {382, 21, "私は、襲われた。\n私だって、本当は\n来たくなかったのに……"},
        // Ending 26.
        {388, 11, "Ａ子に、相談してみよう。\nＡ子はオカルトに詳しいから、\n何かわかるかもしれない。"},
        {390, 12, "「ねえ、話があるの」"},
        {390, 13, "「どうしたの？」"},
        {392, 11, "「最近、嫌な夢ばかり見て、\n　ちっとも休めないの。\n　もう、くたくたで」"},
        {392, 12, "「どんな夢？\n　聞かせて」"},
        {394, 11, "「暗い山の中で、\n　小さな女の子が\n　ひとりで泣いているの。\n　ずっと、ずっと」"},
        {394, 12, "「それで？」"},
        {396, 11, "「そうしたら、白い服の\n　女の子が近づいてきて、\n　助けてって、私に\n　しがみついてくるの」"},
        {396, 12, "「うん、続けて」"},
        {398, 11, "「その子が言うの。\n　あの道には行かないでって。\n　そう言って、すうっと\n　消えてしまうの」"},
        {398, 12, "「あはは、怖がりだなあ」"},
        {400, 11, "「それに、Ａ子の話を\n　聞く前から、私、その話を\n　知っていた気がするの。\n　おかしいでしょう？」"},
        {400, 12, "「大丈夫、落ち着いて」"},
        {402, 11, "「まるで、終わらない\n　悪夢の中に、\n　閉じ込められているみたい。\n　どうしたらいいの？」"},
        {404, 12, "「私が、助けてあげる」"},
        {406, 20, "「これを飲んで」"},
        {406, 21, "Ａ子が、赤い飲み物を\n差し出してきた。\nこれを飲めば、楽になれるの？\nどうしよう？"},
        {410, 20, "「さあ、口を開けて。\n　全部、飲むんだよ。\n　一滴も残さずにね」"},
        {410, 21, "Ａ子は、赤い液体を\n私の喉に流し込んだ。"},
        {412, 20, groan.c_str()},
        {414, 20, "「どう？\n　少しは楽になった？」"},
        {414, 21, "ありがとう、Ａ子。\n温かい光が、\n私の怖さを消していく……"},
        // Ending 27.
        {416, 5, "きっと、冗談に決まっている。"},
        {416, 6, "「あはは、やめてよ。\n　そんな話、信じるわけ\n　ないでしょう？」"},
        {416, 7, notAJoke},
        {418, 5, "「またまた。\n　そうやって、私を\n　怖がらせようとしてるんでしょ？\n　その手には乗らないよ」"},
        {418, 6, notAJoke},
        {420, 5, "「だいたい、声が聞こえて\n　車が止まるなんて、\n　作り話にしても\n　できすぎだよ」"},
        {420, 6, notAJoke},
        {422, 5, "「そのお父さんだって、\n　どうせ誰かが考えた\n　怪談の登場人物でしょ？\n　ばかばかしい」"},
        {422, 6, notAJoke},
        {424, 11, "突然、車が止まった。"},
        {424, 12, "そして、ライトが消え、\nあたりが真っ暗になった。"},
        {424, 13, notAJoke},
        {424, 14, "Ａ子は、オウムのように繰り返した。"},
        {426, 20, "私は、暗闇の中に目をこらした。"},
        {428, 21, "「オマエニ　ナニガワカル」"},
        {428, 22, "私は、何もできなかった。\nＡ子の話は、\n本当だったのだ……"},
        // Ending 28.
        {430, 11, "それが、あの話だった。\nそれでも、私は走り続ける。"},
        {432, 12, "「ほら、聞こえるよ」"},
        {432, 13, "Ａ子は、消えてしまうかもしれないのに\n楽しそうに笑っている。"},
        {434, 11, "「はっきり、聞こえた」"},
        {436, 12, "……………………"},
        {438, 13, "そんなに、おもしろいの？"},
        {440, 14, "そんなに、うれしいの？"},
        {442, 15, "もう、我慢の限界だ。"},
        {444, 20,
         "「いいかげんにして！\n　何がそんなにおかしいの？\n　人が消えるかもしれないのに、\n　笑ってるなんて、\n　信じられない！」"},
        {446, 20,
         "「だいたい、何も知らせずに\n　私をこんな所まで\n　連れてきたのはＡ子でしょ！\n　最初から、\n　全部知っていたくせに！」"},
        {448, 20,
         "「友達だと思っていたのに！\n　Ａ子は、私をだましたのよ！\n　ひどいよ！\n　本当に、ひどい！\n　裏切り者！」"},
        {450, 11,
         "「友達？\n　あはは、最初から\n　友達なんかじゃないよ。\n　あなたのことなんて、\n　ずっと嫌いだった」"},
        {452, 11,
         "信じられない。\nいつも優しかったＡ子が、\nこんなにひどいことを\n言うなんて。\n私は、言葉を失った。"},
        {454, 20, "「ナニヲ　イマサラ　ナサケナイ\n　ツカレタナド　イイワケニ　ナラヌ」"},
        {454, 21, "私は、疲れていただけ。\n最初から、\n断ればよかったんだ……"},
    };
}

}  // namespace

const Segment& badSegment() {
    static const Segment segment{
        // Steps with their own work.
        {
            {248, dreamFrame},
            {250, step250},
            {252, step252},
            {254, step254},
            {258, step258},
            {260, dreamFrame},
            {262, step262},
            {264, step264},
            {268, step268},
            {270, step270},
            {272, step272},
            {274, step274},
            {278, step278},
            {280, step280},
            {288, step288},
            {292, step292},
            {294, step294},
            {296, step296},
            {298, step298},
            {300, step300},
            {302, step302},
            {304, step304},
            {306, step306},
            {308, step308},
            {312, step312},
            {314, step314},
            {316, step316},
            {326, step326},
            {328, step328},
            {330, step330},
            {332, step332},
            {340, step340},
            {342, step342},
            {344, step344},
            {348, step348},
            {352, step352},
            {354, step354},
            {356, step356},
            {362, step362},
            {366, step366},
            {368, step368},
            {370, nullptr, false, false, haltRoad},
            {372, step372},
            {374, step374},
            {376, step376},
            {378, step378},
            {380, step380},
            {382, step382},
            {388, step388, false, false, haltRoad},
            {392, step392},
            {396, step396},
            {402, step402},
            {404, step404},
            {406, step406},
            {408, step408, true},
            {410, step410},
            {412, step412},
            {414, step414},
            {416, step416, false, false, preload416},
            {424, step424},
            {426, step426},
            {428, step428},
            {430, step430},
            {432, step432},
            {434, step434},
            {440, step440},
            {442, step442},
            {450, step450},
            {452, step452},
            {454, step454},
        },
        labels(),
        texts(),
        {},
        // Closures that end labels.
        {
            {258, "curse", end258},
            {268, "cut off", cutOff268},
            {270, "ghost", ghostRises},
            {270, "ghost turns", ghostTurns},
            {270, "lunge", end270},
            {280, "bad end", badEnd280},
            {280, "white", end280},
            {308, "bad end", badEnd308},
            {308, "white", end308},
            {334, "page", pageTurn<336>},
            {336, "page", pageTurn<338>},
            {338, "page", pageTurn<340>},
            {340, "page", pageTurn<342>},
            {342, "cry", cry342},
            {344, "pain", pain344},
            {344, "cry", end344},
            {354, "girl", girlGone354},
            {368, "bad end", badEnd368},
            {368, "white", end368},
            {376, "thud", thud376},
            {380, "angry", angry380},
            {382, "strike", strike382},
            {382, "black", end382},
            {392, "listens", listens392},
            {398, "laugh", laugh398},
            {400, "laugh", laugh400},
            {410, "forced", forced410},
            {410, "drink", drink410},
            {414, "bad end", badEnd414},
            {414, "white", end414},
            {424, "lights out", lightsOut424},
            {428, "bad end", badEnd428},
            {428, "crash", end428},
            {444, "page", pageTurn<446>},
            {446, "page", pageTurn<448>},
            {448, "outburst ends", outburstEnds},
            {454, "strike", strike454},
            {454, "black", end454},
        },
    };
    return segment;
}

}  // namespace lap2
