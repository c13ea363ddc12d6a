// Steps 2 to 247 of the third event scene: the main route. The drive to the
// abandoned road, the friend's drink and the father's tale at sunset, the
// halt and the fairy tale of the road, the hurried start, the voice that
// asks for a halt, the brakes that stop working, the father speaking
// through the friend and the car running away in three speed ramps; the
// ten choices of the route. A step's work is one row (kit::Work), its
// labels and texts are in EventScene3MainTexts.cpp, the taps that end its
// waits in the lap's tap table.
#include <array>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace {

using engine::Vec2;
using kit::Picture;
using kit::Time;

constexpr const char* kCarAdd = "Sound/effect/car_add.mp3";
constexpr const char* kCarEngine = "Sound/effect/car_engine.mp3";
constexpr const char* kThink = "Sound/effect/think.wav";
constexpr const char* kSelect0 = "Sound/bgm_select_0.mp3";
constexpr const char* kNotice = "Sound/effect/notice.mp3";
constexpr const char* kNotice2 = "Sound/effect/notice2.mp3";
constexpr const char* kTake = "Sound/effect/take.mp3";
constexpr const char* kBrake = "Sound/effect/break1.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kUneasy = "Sound/effect/horror_uneasy_1.mp3";
constexpr const char* kCrash = "Sound/effect/car_crash.mp3";
constexpr const char* kCrashBreak = "Sound/effect/car_crash_break.mp3";
constexpr const char* kFatherLaugh = "Sound/voice/man_laugh_4.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1.mp3";
constexpr const char* kCry = "Sound/voice/jibako_cry_0.mp3";
constexpr const char* kStop = "Sound/voice/jibako_stop_0.mp3";
constexpr const char* kLaugh3 = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kTaleMusic = "Sound/bgm_end_1.mp3";
constexpr const char* kHorror3 = "Sound/bgm_horror_3.mp3";
constexpr const char* kThrill = "Sound/bgm_thrill_short.mp3";

constexpr const char* kTaleSheet = "game_picture_3/game_picture3_2";
constexpr const char* kSignSheet = "game_picture_3/game_picture3_5";
constexpr const char* kThinkSheet = "game_picture/game_picture7";

constexpr int kFace = 31;   // the laughing face over the others
constexpr int kSecond = 18;  // a picture over the first: an idea's eye, the end picture, the father
constexpr int kFather = 19;  // the father's face over her

const engine::Color4B kClear(0, 0, 0, 0);
const engine::Color4B kShade(0, 0, 0, 200);
const engine::Color4B kBlack(0, 0, 0, 255);

// The friend's face at its place, 1.8 times the dpi scale.
Picture faceOf(const char* frame) { return {nullptr, frame, Vec2(160, 280), 1.8f}; }
// The brake pedal, pressed by a swap to its second frame.
const Picture kPedal{nullptr, "brake_0.png", Vec2(160, 280), 1.25f};
// Her lover's photograph.
const Picture kPhotograph{kIdeaSheet, "game_picture_13.png"};

// ---- The steps' own effects ------------------------------------------------------

void unloadEndSheet(EventScene3&) { kit::unloadChapterSheet(kEnd1Sheet); }
void allowSkip(EventScene3& s) { s.SkipOK(); }

ss::Player* road(EventScene3& s) { return s.getChildByTag<ss::Player>(TagRoad); }

// The bad dream's picture, its first frame shown (a start here makes it).
void dreamShown(EventScene3& s) { dreamPicture(s, true); }
// The bad dream's picture as the taps before left it.
void dreamAsLeft(EventScene3& s) { dreamPicture(s, false); }
// The hidden end picture fades in and out, unseen, and goes.
void endPictureBlinks(EventScene3& s) {
    kit::runOnChild(&s, kSecond, kit::seq({kit::fadeIn(0.5f), kit::fadeOut(0.5f), kit::removeSelf()}));
}

// The father's face flashes over the sunset in time with the text, while the
// road plays its one-time stretch; then the tale begins.
void fatherOverSunset(EventScene3& s) {
    EventScene3* scene = &s;
    auto* laugh = kit::call("32 road and laugh", [scene] {
        if (ss::Player* r = road(*scene)) r->play("ss_game_scene_4_3time/normal", 1, 0);
        kit::playSound(kFatherLaugh, Sound::Effect);
    });
    fatherFlicker(s, TagPicture, {kit::delay(kit::paced(3.0f)), laugh},
                  {kit::delay(0.5f), kit::labelChain(&s, 5, "32 chain 5")});
}
// Once the one-time stretch has played, the road goes on with the next.
void switchRoad(EventScene3& s) {
    ss::Player* r = road(s);
    if (r && r->getPlayPackName() == "ss_game_scene_4_3time") r->play("ss_game_scene_5_3time/normal", 0, 0);
}
void roadGoesOn(EventScene3& s) {
    ss::Player* r = road(s);
    if (r && r->getLoopCount() != 0) switchRoad(s);
}
// The road stops and goes dark under the father's tale.
void roadStops(EventScene3& s) {
    if (engine::Node* r = s.getChildByTag(TagRoad)) {
        r->pause();
        r->setVisible(false);
    }
}
// Into the abandoned road: the road plays its first stretch again.
void roadRunsAgain(EventScene3& s) {
    if (ss::Player* r = road(s)) {
        r->play("ss_game_scen_1_3time/normal", 0, 0);
        r->setVisible(true);
    }
}
// The tale goes on under a dark layer, which comes in a little later at a
// first start here (firstTextDelay is read before the label resets it).
void darkAfterFirstText(EventScene3& s) {
    kit::fullWindowLayer(&s, kClear, TagSelectLayer)
        ->runAction(kit::seq({kit::delay((s.firstTextDelay + 2.0f) * RPGLabel::m_play_rate), kit::fadeTo(0.6f, 160),
                              kit::delay(0.5f), kit::labelChain(&s, 11, "84 chain 11"),
                              kit::soundCue(kHorror3, Sound::MusicLoop, "84 monologue")}));
}
// Her face bursts out of the dark.
void faceBursts(EventScene3& s) { popFace(s); }
// A start at the frozen road brings the thrill music that played before.
void thrillIfNoDark(EventScene3& s) {
    if (s.getChildByTag(TagSelectLayer)) return;
    kit::playSound(kThrill, Sound::MusicLoop);
    opaqueLayer(s);
}
// An idea: the eye over the picture, the music held, a chime.
void eyeOpens(EventScene3& s) {
    kit::addPicture(&s, "game_picture_eye.png", Vec2(159, 323), s.dpiScale, kSecond);
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    kit::playSound(kHirameki, Sound::Effect);
}
// Her long laugh, then her grin out of the dark and her line.
void laughThenGrin(EventScene3& s) { grinAfterTheLaugh(s, 134); }
// The father's face flickers over her while his story reveals (the laugh
// later by the text speed, at once while fast-forward is on).
void fatherLaughs(EventScene3& s) {
    fatherFlicker(s, kFather,
                  {kit::delay(kit::pacedOrNow(6.5f, s.skipState)), kit::soundCue(kFatherLaugh, Sound::Effect, "194 laugh")},
                  {});
}
// Her face shows: the music stops and her long laugh waits, preloaded.
void longLaughReady(EventScene3&) {
    kit::endMusic();
    preloadMusic(kLongLaugh);
}

// A speed ramp of the runaway car: seven speeds 0.2 to 0.5 s apart; the
// third restarts the racing engine, the last begins `labelTag`.
std::vector<Act> speedRamp(const std::array<float, 7>& speeds, int labelTag) {
    const float gaps[7] = {0.0f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f};
    std::vector<Act> acts;
    for (size_t i = 0; i < speeds.size(); ++i) {
        if (gaps[i] > 0.0f) acts.push_back(Act::wait(gaps[i]));
        if (i == 2) acts.push_back(Act::sound(kCarQuick, Sound::MusicLoop));
        acts.push_back(Act::carSpeed(speeds[i], i + 1 == speeds.size() ? labelTag : -1));
    }
    return acts;
}

// ---- The steps -----------------------------------------------------------------

kit::Listed<StepRow> works() {
    const Picture dream{nullptr, "bad_4_0.png", Vec2(160, 290), 2.0f};
    const Picture sign{kSignSheet, "game_picture3_5.png"};
    return {
        // The drive and the dream.
        Work(2).plays(kCar),
        Work(4).preloads({kNotice2}),
        Work(8).sounds(kNotice2).swaps(TagPicture, "bad_4_1.png").after(1.4f, {Act::chain(20)}),
        Work(12).does(dreamShown),
        Work(14).plays(kCar).preloads({kLaugh}),
        // The end picture is hidden, and nothing shows it: its fade plays unseen.
        Work(18).endsMusic().loads(kBadSheet).loads(kEnd1Sheet)
            .shows({nullptr, "end_0_0.png", Vec2(160, 280), 1.25f, 0.0f, kSecond}).hides(kSecond)
            .covers(TagSelectLayer, 0.3f).showsClear(dream, {Act::fadeTo(0.3f, 255)})
            .after(0.7f, {Act::chain(20), Act::call("dream", endPictureBlinks)}),
        Work(20).first(unloadEndSheet),
        Work(22).does(dreamAsLeft),
        // The drink, and the father's tale at sunset.
        Work(24).plays(kCar).unloads({kBadSheet}).preloads({kTake}).loads(kDrinkSheet),
        Work(30).preloads({kTake}).plays(kCar).preloads({kFatherLaugh}).does(drinkPictureIfMissing),
        Work(32).plays(kCar).does(fatherOverSunset),
        Work(33).does(roadGoesOn).eachFrame(),
        Work(34).switchesTo("Sound/bgm_title.mp3").does(switchRoad)
            .shows({kTaleSheet, "game_picture3_2.png", Vec2(160, 278), 1.0f, 1.0f})
            .after(1.6f, {Act::call("road stops", roadStops), Act::chain(5)}),
        Work(40).preloads({kCry}).on(TagPicture, {Act::tintTo(Time::rated(18.0f), 0, 0, 0)})
            .after(Time::paced(8.8f), {Act::sound(kCry), Act::preload(kSurprise2)}),
        Work(42).sounds(kSurprise2).covers(TagSelectLayer, 0.2f).does(faceBursts)
            .after(Time::rated(0.4f), {Act::sound(kThrill, Sound::MusicLoop), Act::chain(11)}),
        // Off the highway: the screen goes black under the page text; the
        // friend's line stands above the black.
        Work(44).endsMusic().preloadsMusic("Sound/effect/other_car.mp3").labels().setsZ(5, 28)
            .layer(TagCover, kClear, {Act::fadeTo(0.1f, 255), Act::wait(0.5f), Act::remove(TagPicture),
                                          Act::remove(TagSelectLayer), Act::chain(27)}),
        Work(46).playsOnce("Sound/effect/car_blinker.mp3").after(5.1f, {Act::toStep(48)}),
        // The black lifts on the warning sign at the road's entrance.
        Work(48).on(TagCover, {Act::fadeTo(0.6f, 0), Act::removeSelf()})
            .onLabels({27}, {Act::fadeTo(0.6f, 0), Act::removeSelf()})
            .shows(sign)
            .onLabels({5}, {Act::fadeTo(0.6f, 0), Act::wait(0.07f), Act::wait(1.0f), Act::toStep(50), Act::removeSelf()}),
        Work(50).preloads({kNotice}).hides(TagRoad).showsUnlessThere(sign),
        Work(52).does(roadRunsAgain)
            .onScene({Act::wait(0.0f), Act::fadeAndRemove(TagPicture, 0.2f), Act::remove(5), Act::remove(6),
                      Act::remove(7), Act::sound(kCar, Sound::MusicLoop, true), Act::toStep(54)}),
        Work(54).unloads({kSignSheet}),
        // Her anger under a dark layer; the friend's question follows 7.5
        // times the letter-time factor after it began, while the page text
        // still reveals.
        Work(58).endsMusic().preloadsMusic(kHorror3)
            .layer(TagSelectLayer, kClear, {Act::fadeTo(0.6f, 160), Act::wait(0.5f), Act::chain(11),
                                                Act::music(kHorror3), Act::wait(Time::rated(7.5f)), Act::chain(5)}),
        // The halt and the fairy tale of the road.
        Work(62).first(allowSkip).plays(kCar),
        Work(64).playsIfSilent(kCar),
        Work(68).first(allowSkip).preloads({kSurprise}).plays(kCar),
        Work(70).preloads({kUneasy}).sounds(kSurprise)
            .showsClear(faceOf("man_b_1.png"), {Act::fadeTo(0.2f, 255), Act::wait(1.0f), Act::chain(11)})
            .covers(TagSelectLayer, 0.2f),
        // The halted car, her face over a black screen.
        Work(72).does(haltRoad).showsUnlessThere(faceOf("man_b_2.png")).layerUnlessThere(TagSelectLayer, kBlack),
        Work(76).does(haltRoad).showsUnlessThere(faceOf("man_b_2.png")).layerUnlessThere(TagSelectLayer, kBlack),
        Work(78).preloads({kFatherLaugh}),
        Work(80).plays(kTaleMusic),
        Work(84).does(haltRoad).does(darkAfterFirstText),
        Work(88).first(allowSkip).does(haltRoad),
        Work(90).plays(kTaleMusic),
        Work(98).preloads({kCry}).after(Time::paced(12.8f), {Act::sound(kCry), Act::preload(kSurprise2)}),
        Work(100).sounds(kSurprise2).does(faceBursts).after(0.4f, {Act::sound(kThrill, Sound::MusicLoop), Act::chain(11)}),
        // The frozen road, her face over black.
        Work(102).does(haltRoad).does(thrillIfNoDark).showsUnlessThere(faceOf("man_b_6.png")),
        Work(106).does(haltRoad).layerUnlessThere(TagSelectLayer, kBlack).showsUnlessThere(faceOf("man_b_6.png")),
        Work(108).preloads({kCrash, kCrashBreak}).plays(kTaleMusic),
        // The tale's crash: a white flash, the shake, a red glow fading out.
        // The flash layer stays behind, transparent, until the scene ends.
        Work(110).sounds(kCrashBreak)
            .layer(TagCover, engine::Color4B(255, 255, 255, 0),
                       {Act::fadeTo(1.4f, 255), Act::sceneShake(14, kCrash), Act::tintTo(0.3f, 255, 0, 0),
                        Act::fadeOut(0.4f), Act::chain(11)}),
        Work(112).after(1.0f, {Act::sound("Sound/bgm_horror_1.mp3", Sound::MusicLoop)}),
        Work(120).plays(kThink),
        Work(124).preloads({kHirameki}),
        Work(126).preloads({kLaugh, kCarEngine}).onScene({Act::call("eye", eyeOpens), Act::wait(1.5f), Act::chain(13)}),
        // The hurried start and her confession.
        Work(128).sounds(kLaugh).shows(faceOf("man_b_1.png"))
            .on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::wait(0.2f), Act::chain(11)}),
        Work(130).playsIfSilent(kCar),
        Work(134).does(laughThenGrin),
        Work(138).plays(kCar),
        Work(144).playsIfSilent(kCar),
        // The voice that asks for a halt.
        Work(148).playsIfSilent(kCar).preloads({kWhisper}),
        Work(150).sounds(kWhisper).after(2.3f, {Act::chain(11)}),
        Work(152).preloads({kStop, kUneasy}).shows(faceOf("man_b_2.png")).hides(TagPicture)
            .on(TagPicture, {Act::wait(0.3f), Act::sound(kUneasy, Sound::Effect, true), Act::show()})
            .layer(TagSelectLayer, kClear, {Act::fadeTo(0.3f, 255), Act::wait(1.0f), Act::chain(12)}),
        Work(154).sounds(kStop).after(2.3f, {Act::chain(11)}),
        Work(158).endsMusic().preloadsMusic(kThink).shows({kThinkSheet, "game_picture_7.png"})
            .on(TagPicture, {Act::wait(0.2f), Act::wait(1.1f), Act::chain(11), Act::wait(0.6f), Act::music(kThink)})
            .layerUnlessThere(TagSelectLayer, kBlack),
        Work(160).preloads({kWhisper}).unloads({kThinkSheet})
            .showsDark(kPhotograph, {Act::fadeIn(0.3f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f), Act::chain(11)}),
        Work(162).preloads({kHirameki}).on(TagPicture, {Act::call("eye", eyeOpens), Act::wait(0.8f), Act::chain(12)}),
        Work(166).endsAs(29).layerUnlessThere(TagSelectLayer, kBlack).showsUnlessThere(kPhotograph)
            .after(0.6f, {Act::sound(kThink, Sound::MusicLoop), Act::chain(11)}),
        Work(170).preloads({kHirameki}).on(TagPicture, {Act::call("eye", eyeOpens), Act::wait(0.8f), Act::chain(12)}),
        Work(172).plays("Sound/bgm_think.mp3"),
        Work(178).preloads({kHirameki}).on(TagPicture, {Act::call("eye", eyeOpens), Act::wait(0.8f), Act::chain(12)}),
        Work(180).plays(kCar).sounds("Sound/voice/man_whisper_1_s.mp3")
            .preloads({kStop, "Sound/voice/jibako_stop_2.mp3", "Sound/voice/man_whisper_5.mp3", kLaugh, kSurprise})
            .after(0.5f, {Act::sound(kStop), Act::wait(1.7f), Act::chain(11)}),
        // The brakes that stop working, and the father speaking through her.
        Work(182).preloads({"Sound/voice/jibako_laugh_1.mp3"}),
        Work(184).plays(kCar),
        Work(188).preloads({kNotice}),
        Work(192).plays("Sound/bgm_angry.mp3").preloads({kFatherLaugh}),
        Work(194).does(fatherLaughs),
        Work(218).preloads({kSurprise2}),
        Work(220).sounds(kSurprise2).does(faceBursts).after(0.4f, {Act::sound(kThrill, Sound::MusicLoop), Act::chain(11)}),
        // The car runs away.
        Work(228).playsOnce("Sound/bgm_crisis.mp3").preloads({kCarAdd}),
        Work(232).sounds(kCarAdd).onScene(speedRamp({1.1f, 1.3f, 1.6f, 1.9f, 2.3f, 2.6f, 3.0f}, 23)),
        Work(234).preloads({kBrake}),
        Work(236).preloads({kSurprise2})
            .after(1.4f, {Act::chain(12), Act::wait(Time::paced(1.0f)), Act::preload(kLaugh3), Act::sound(kSurprise2)}),
        Work(238).sounds(kLaugh3).after(1.5f, {Act::chain(13)}),
        Work(240).preloads({kSurprise}).shows(faceOf("man_b_24.png")).hides(TagPicture)
            .on(TagPicture, {Act::wait(0.2f), Act::call("fright", longLaughReady), Act::sound(kSurprise), Act::show(),
                             Act::wait(1.0f), Act::music(kLongLaugh, true), Act::wait(5.0f),
                             Act::sound(kCar, Sound::MusicLoop, true), Act::chain(11)})
            .layer(TagSelectLayer, kShade),
        Work(242).removes({TagPicture, TagSelectLayer}).preloads({kBrake, kCarAdd}).shows(kPedal)
            .on(TagPicture, {Act::wait(1.5f), Act::swapChild(TagPicture, "brake_1.png", kBrake), Act::wait(1.0f),
                             Act::chain(11)})
            .layer(TagSelectLayer, kShade),
        Work(244).sounds(kCarAdd).onScene(speedRamp({3.1f, 3.3f, 3.6f, 3.9f, 4.3f, 4.6f, 5.0f}, 12)),
        Work(246).endsMusic().sounds(kCarAdd).onScene(speedRamp({5.1f, 5.3f, 5.6f, 5.9f, 6.3f, 6.6f, 7.0f}, 11)),
    };
}

// ---- Closures that end labels ----------------------------------------------------

// The friend laughs it off: her face pulses over a black screen, the next
// line begins, then face and screen fade in the letter-time factor (at
// once while fast-forward is on). The long laugh laughs twice more.
engine::CallFunc* laughingFace(EventScene3& s, int step, int nextLabel, bool longLaugh) {
    EventScene3* scene = &s;
    return kit::call(engine::format("%d laughing face", step), [scene, step, nextLabel, longLaugh] {
        const float dpi = scene->dpiScale;
        kit::coverLayer(scene, TagSelectLayer, 0.2f);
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
        steps.push_back(kit::fadeAndRemoveCall(scene, TagSelectLayer, t, engine::format("%d cover goes", step)));
        steps.push_back(kit::fadeOut(t));
        steps.push_back(kit::removeSelf());
        f->runAction(kit::seq(steps));
    });
}
engine::CallFunc* laugh14(EventScene3& s) { return laughingFace(s, 14, 12, false); }
engine::CallFunc* laugh16(EventScene3& s) { return laughingFace(s, 16, 13, true); }

// The drink is held out: it slides up over a dark layer.
engine::CallFunc* drinkOffered(EventScene3& s) {
    return Work(24).after(0.8f, {Act::chain(22)}).sounds(kTake).covers(TagSelectLayer, 0.2f, 200)
        .shows({nullptr, "game_picture3_1.png", Vec2(160, -110)})
        .on(TagPicture, {Act::moveTo(0.1f, Vec2(160, 274))})
        .asCall(s, script(), "drink");
}

// The drink is taken away; out of the dark her face looks at the driver.
void staresOutOfTheDark(EventScene3& s) {
    EventScene3* scene = &s;
    engine::Sprite* f = face(s, "man_b_2.png");
    f->setVisible(false);
    auto* gone = kit::call("30 drink sheet", [scene] {
        kit::unloadChapterSheet(kDrinkSheet);
        beginLabel(scene, 12);
    });
    f->runAction(kit::seq({kit::soundCue(kSurprise, Sound::Effect, "30 surprise", true), kit::show(), kit::delay(1.0f), gone}));
}
engine::CallFunc* drinkRefused(EventScene3& s) {
    return Work(30).sounds(kTake).preloads({kSurprise})
        .on(TagPicture, {Act::moveTo(0.2f, Vec2(160, -110)), Act::removeSelf()})
        .on(TagSelectLayer,
            {Act::fadeTo(0.2f, 0), Act::wait(0.4f), Act::call("stare", staresOutOfTheDark), Act::fadeTo(0.2f, 255)})
        .asCall(s, script(), "drink away");
}

engine::CallFunc* chainFriendLine(EventScene3& s) { return kit::labelChain(&s, 5, "44 chain 5"); }

// The red line of the sign ends: a chime, and her resolve follows.
engine::CallFunc* signRead(EventScene3& s) {
    return Work(50).sounds(kNotice).after(1.8f, {Act::chain(7)}).asCall(s, script(), "notice");
}

// The car brakes to a standstill (fixed times: 5.6 s in all), then the
// road's frames stop and the engine noise ends.
void halts(EventScene3& s) {
    haltRoad(s);
    kit::endMusic();
}
engine::CallFunc* brakeToHalt(EventScene3& s) {
    return Work(68).begins(6)
        .onScene({Act::carSpeed(0.9f), Act::wait(2.0f), Act::carSpeed(0.6f), Act::wait(1.6f), Act::carSpeed(0.3f),
                  Act::wait(1.6f), Act::carSpeed(0.1f), Act::wait(0.4f), Act::call("halt", halts), Act::chain(7)})
        .asCall(s, script(), "brakes");
}

// Her face darkens and changes; 1 s later she answers.
engine::CallFunc* faceDarkens(EventScene3& s) {
    return Work(70)
        .on(TagPicture, {Act::tintTo(0.2f, 0, 0, 0), Act::swapChild(TagPicture, "man_b_2.png"), Act::tintTo(0.2f, 255, 255, 255),
                         Act::sound(kUneasy)})
        .after(1.0f, {Act::chain(14)})
        .asCall(s, script(), "face darkens");
}

// The father's face flickers twice while her slow line reveals.
void fatherFlickersOver(EventScene3& s) {
    fatherFlicker(s, kSecond, {kit::soundCue(kFatherLaugh, Sound::Effect, "78 laugh")}, {});
}
engine::CallFunc* fatherFace(EventScene3& s) { return Work(78).begins(14).does(fatherFlickersOver).asCall(s, script(), "father"); }

// Her lover's photograph, out of the dark.
engine::CallFunc* whereAreWe(EventScene3& s) {
    return Work(118)
        .showsDark(kPhotograph, {Act::fadeIn(0.3f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f), Act::chain(12)})
        .asCall(s, script(), "picture");
}

// She starts the car again in a hurry: the engine, the road moving again
// and speeding up to normal over 1.4 s.
void roadResumes(EventScene3& s) {
    if (ss::Player* r = road(s)) r->animeResume();
}
void drivesOff(EventScene3& s) {
    Work(128).onScene({Act::carSpeed(0.1f), Act::wait(0.2f), Act::carSpeed(0.3f), Act::wait(0.3f), Act::carSpeed(0.6f),
                       Act::wait(0.4f), Act::carSpeed(0.9f), Act::wait(0.5f), Act::carSpeed(1.0f, 13)})
        .perform(s, script());
}
engine::CallFunc* hurriedStart(EventScene3& s) {
    return Work(128).sounds(kCarEngine).removes({TagPicture, TagSelectLayer}).begins(12)
        .after(1.2f, {Act::sound(kCar, Sound::MusicLoop), Act::call("drive off", roadResumes), Act::call("speeds", drivesOff)})
        .asCall(s, script(), "start");
}

engine::CallFunc* friendLaughs(EventScene3& s) {
    return Work(132).sounds(kLaugh).after(0.4f, {Act::chain(6)}).asCall(s, script(), "laugh");
}

// She laughs again: her face pulses, then her line goes on.
engine::CallFunc* laughingAgain(EventScene3& s) {
    return Work(154).sounds(kLaugh).swaps(TagPicture, "man_b_1.png")
        .on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::wait(0.2f), Act::chain(13)})
        .asCall(s, script(), "laugh");
}

// The driver is cut off: a grey face appears out of the black.
engine::CallFunc* cutOff(EventScene3& s) {
    return Work(180).shows(faceOf("man_b_19.png")).hides(TagPicture).setsColour(TagPicture, engine::Color3B(150, 150, 150))
        .on(TagPicture, {Act::wait(0.2f), Act::sound(kSurprise, Sound::Effect, true), Act::show(), Act::chain(13)})
        .covers(TagSelectLayer, 0.2f)
        .asCall(s, script(), "cut off");
}

// The friend trusts her; a voice laughs, later by the text speed.
engine::CallFunc* trusted(EventScene3& s) {
    return Work(182).begins(12).after(Time::paced(4.0f), {Act::sound("Sound/voice/jibako_laugh_1.mp3")})
        .asCall(s, script(), "trust");
}

// Braking: the road slows to 0.4 over 4.8 s and the next line follows.
engine::CallFunc* braking(EventScene3& s) {
    return Work(184)
        .onScene({Act::carSpeed(0.9f), Act::wait(1.6f), Act::carSpeed(0.7f), Act::wait(1.6f), Act::carSpeed(0.5f),
                  Act::wait(1.6f), Act::carSpeed(0.4f), Act::wait(1.6f), Act::chain(6)})
        .asCall(s, script(), "braking");
}
engine::CallFunc* slowing(EventScene3& s) { return Work(184).after(1.6f, {Act::chain(7)}).asCall(s, script(), "slowing"); }

engine::CallFunc* wontStop(EventScene3& s) {
    return Work(188).sounds(kNotice).after(2.0f, {Act::chain(12)}).asCall(s, script(), "notice");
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
            kit::runOnChild(scene, TagPicture, kit::tintTo(5.0f, 10, 10, 10));
        });
        auto* faceGoes = kit::call("228 face goes", [scene] {
            kit::runOnChild(scene, TagPicture, kit::fadeAndRemove(0.1f));
            kit::removeChild(scene, TagSelectLayer);
        });
        scene->runAction(kit::seq({attack, kit::delay(3.5f), faceGoes, kit::delay(0.3f),
                                   kit::stepSetter(scene->sceneStep, 232, "228 runaway")}));
    });
}

// She stamps on the brake: the pedal over a dark layer, pressed once; the
// text-end mark follows.
engine::CallFunc* stampBrake(EventScene3& s) {
    return Work(234).shows(kPedal)
        .on(TagPicture, {Act::wait(0.5f), Act::swapChild(TagPicture, "brake_1.png", kBrake), Act::wait(0.5f),
                         Act::textEndMark()})
        .layer(TagSelectLayer, kShade)
        .asCall(s, script(), "brake");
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

const Segment& mainWordsSegment() {
    static const Segment segment{{}, mainLabels(), mainTexts(), {}, {}};
    return segment;
}

const Segment& mainSegment() {
    static const Segment segment{
        works(),
        {},
        {},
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
