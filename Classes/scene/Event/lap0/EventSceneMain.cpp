// The main route of the first event scene, steps 2 to 283: the opening
// drive, the nine choices and the way to the final route.
//
// A step's work is one row of the kit's form (kit::Work): its music and
// sounds, the pictures and layers it shows and what they run, the labels it
// begins and when, in the order written. A label that ends in a closure
// names it; most closures are rows too, performed when the label ends. The
// words (label rows and texts) are in EventSceneMainTexts.cpp.
#include "Animation/AnimationPlayer.h"
#include "Animation/ResourceManager.h"
#include "engine/platform/AudioEngine.h"
#include "scene/Event/lap0/EventSceneScript.h"

namespace lap0 {
namespace {

using engine::Vec2;
using kit::Time;

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kCarQ = "Sound/effect/car_q.mp3";
constexpr const char* kEngine = "Sound/effect/car_engine.mp3";
constexpr const char* kBlinker = "Sound/effect/car_blinker.mp3";
constexpr const char* kDoorOpen = "Sound/effect/car_door_open.mp3";
constexpr const char* kDoorClose = "Sound/effect/car_door_close.mp3";
constexpr const char* kTrunkOpen = "Sound/effect/car_trank_open.mp3";
constexpr const char* kOtherCar = "Sound/effect/other_car.mp3";
constexpr const char* kTake = "Sound/effect/take.mp3";
constexpr const char* kNotice = "Sound/effect/notice.mp3";
constexpr const char* kNotice2 = "Sound/effect/notice2.mp3";
constexpr const char* kGatan = "Sound/effect/gatan.mp3";
constexpr const char* kHirameki = "Sound/effect/hirameki.mp3";
constexpr const char* kSuprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kUneasy = "Sound/effect/horror_uneasy_1.mp3";
constexpr const char* kThinkLoop = "Sound/effect/think.wav";
constexpr const char* kTitle = "Sound/bgm_title.mp3";
constexpr const char* kStory = "Sound/bgm_story.mp3";
constexpr const char* kThink = "Sound/bgm_think.mp3";
constexpr const char* kThrill = "Sound/bgm_thrill_short.mp3";
constexpr const char* kHorror1 = "Sound/bgm_horror_1.mp3";
constexpr const char* kHorror2 = "Sound/bgm_horror_2.mp3";
constexpr const char* kHorror3 = "Sound/bgm_horror_3.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1.mp3";
constexpr const char* kWhisperSoft = "Sound/voice/man_whisper_1_s.mp3";
constexpr const char* kCry = "Sound/voice/a_cry_1.mp3";
constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";

constexpr const char* kPic1 = "game_picture/game_picture1";
constexpr const char* kPic2 = "game_picture/game_picture2";
constexpr const char* kPic3 = "game_picture/game_picture3";
constexpr const char* kPic5 = "game_picture/game_picture5";
constexpr const char* kPic6 = "game_picture/game_picture6";
constexpr const char* kPic7 = "game_picture/game_picture7";
constexpr const char* kPic8 = "game_picture/game_picture8";
constexpr const char* kPic9 = "game_picture/game_picture9";
constexpr const char* kPic10 = "game_picture/game_picture10";
constexpr const char* kPic13 = "game_picture/game_picture13";
constexpr const char* kBad3 = "bad/bad3";  // the trunk picture of steps 208 to 220

constexpr int kEye = 18;  // the eye over the trunk picture

const Vec2 kFaceAt(160, 280);
// The black window layers: transparent at first (they fade in), dimmed, black.
const engine::Color4B kClear(0, 0, 0, 0);
const engine::Color4B kDim(0, 0, 0, 200);
const engine::Color4B kBlack(0, 0, 0, 255);

// A picture of the lap's picture sheets (the sheet is loaded first) at
// (160, 278), fading in over `fade` s (0: at once).
kit::Picture sheetShot(const char* sheet, const char* frame, float fade = 0.0f) {
    return {sheet, frame, Vec2(160, 278), 1.0f, fade};
}
// The friend's face (or another picture of the loaded sheets) over the
// screen at (160, 280).
kit::Picture face(const char* frame, float scale = 1.8f) { return {nullptr, frame, kFaceAt, scale}; }
const kit::Picture kCan{nullptr, "game_picture_2.png", Vec2(160, -110)};
const kit::Picture kEyePicture{nullptr, "game_picture_eye.png", Vec2(159, 323), 1.0f, 0.0f, kEye};
const kit::Picture kTrunk = face("bad_3_1.png", 1.25f);
const kit::Picture kTrunkFromLeft{nullptr, "bad_3_1.png", Vec2(-40, 280), 1.25f};

// ---- The road ---------------------------------------------------------------------
// The road animation is the scene's own player: what these do is its own.

ss::Player* road(EventScene& s) { return s.getChildByTag<ss::Player>(TagRoad); }

// After the one pass of the sunset road, the night road runs on.
void pollRoad(EventScene& s) {
    ss::Player* r = road(s);
    if (r && r->getLoopCount() != 0 && r->getPlayPackName() == "ss_game_scene_4") r->play("ss_game_scene_5/normal", 0, 0);
}
// The night road takes over at once.
void nightRoad(EventScene& s) {
    if (ss::Player* r = road(s))
        if (r->getPlayPackName() == "ss_game_scene_4") r->play("ss_game_scene_5/normal", 0, 0);
}
// The road gives way to the pictures of the old story.
void hideRoad(EventScene& s) {
    if (ss::Player* r = road(s)) {
        r->stop();
        r->setVisible(false);
    }
}
// The entrance: the road is back.
void roadBack(EventScene& s) {
    if (ss::Player* r = road(s)) {
        r->play("ss_game_scene/normal", 0, 0);
        r->setVisible(true);
    }
}
void pauseRoad(EventScene& s) {
    if (ss::Player* r = road(s)) r->animePause();
}
void resumeRoad(EventScene& s) {
    if (ss::Player* r = road(s)) r->animeResume();
}
// Out of the car: the road slides away to the left.
void roadSlidesAway(EventScene& s) {
    if (ss::Player* r = road(s)) {
        const Vec2 at = r->getPosition();
        r->runAction(kit::moveTo(0.5f, Vec2(at.x - 200, at.y)));
    }
}
// The road is dropped with all animation data and the trunk's sheet is
// loaded.
void leaveTheRoad(EventScene& s) {
    kit::removeChild(&s, TagRoad);
    ss::ResourceManager::getInstance()->removeAllData();
    kit::loadChapterSheet(kBad3);
}
// Standing at the trunk in the dark (made at once on a start there, while
// the road still runs).
void trunkInTheDark(EventScene& s) {
    leaveTheRoad(s);
    kit::fullWindowLayer(&s, kBlack, TagSelectLayer);
}
void darkIfStartedHere(EventScene& s) {
    if (road(s)) trunkInTheDark(s);
}
void trunkIfStartedHere(EventScene& s) {
    if (road(s)) {
        trunkInTheDark(s);
        kit::addPicture(&s, "bad_3_1.png", kFaceAt, s.dpiScale * 1.25f, TagPicture);
    }
}
// Back in the car: the road's data again, then a new road slides in, held.
void roadData(EventScene&) {
    ss::ResourceManager::getInstance()->addData("Animation/ss_game/ss_game_scene.ssbp", ss::ResourceManager::s_null);
}
void roadReturns(EventScene& s) {
    ss::Player* r = s.addRoadPlayer("ss_game_scene/normal");
    r->setPosition(-40, 240);
    r->animePause();
    r->runAction(kit::moveTo(0.2f, Vec2(160, 240)));
}

// ---- Effects of single steps --------------------------------------------------------

// Before the step's answer is tested or its checkpoint saved.
void startCar(EventScene&) { kit::playSound(kCar, Sound::MusicLoop); }
void carAgain(EventScene&) { kit::playSound(kCar, Sound::MusicLoop, true); }
void preloadNotice(EventScene&) { engine::AudioEngine::getInstance()->preloadEffect(kNotice); }
void carFaster(EventScene& s) { kit::setCarSpeed(&s, 1.6f); }

// The back seat as a dark shape that takes its colours (shown at once
// while fast-forward is on).
void seatFromDark(EventScene& s) {
    if (s.skipState != 0) return;
    if (auto* seat = s.getChildByTag<engine::Sprite>(TagPicture)) {
        seat->setColor(engine::Color3B(0, 0, 0));
        seat->setOpacity(0);
        seat->runAction(kit::seq({kit::fadeIn(0.3f), kit::delay(kit::paced(2.1f)), kit::tintTo(0.3f, 255, 255, 255)}));
    }
}

// The back seat goes dark and gives way to the rear-view mirror. Its times
// are read at the step, for the calls that run later too.
void seatToMirror(EventScene& s) {
    const float t = Time::unlessSkipping(0.3f).value(s.skipState);
    const float h = Time::paced(4.0f).value(s.skipState);
    EventScene* scene = &s;
    s.runAction(kit::seq({
        kit::call("134 seat dark", [scene, t] { kit::runOnChild(scene, TagPicture, kit::tintTo(t, 0, 0, 0)); }),
        kit::delay(t),
        kit::call("134 mirror", [scene, t, h] {
            kit::removeChild(scene, TagPicture);
            kit::unloadChapterSheet(kPic6);
            engine::Sprite* mirror = kit::sheetPicture(scene, kPic9, "game_picture_9.png", 0.0f, Vec2(160, 278),
                                                       scene->dpiScale);
            mirror->setColor(engine::Color3B(0, 0, 0));
            mirror->runAction(kit::seq({kit::delay(h), kit::tintTo(t, 255, 255, 255)}));
        }),
        kit::delay(t),
        kit::labelChain(scene, 12, "134 chain 12"),
    }));
}

// The face springs out with a bang, holds `hold` s, blinks dark and comes
// back as the face of step 110.
void faceFlash(EventScene& s, int step, float hold) {
    kit::removeChild(&s, TagPicture);
    const float scale = s.dpiScale * 1.8f;
    engine::Sprite* f = kit::addPicture(&s, "man_b_3.png", kFaceAt, scale, TagPicture);
    f->runAction(kit::seq({kit::soundCue(kGatan, Sound::Effect, engine::format("%d bang", step)),
                           kit::scaleTo(0.1f, scale * 1.2f), kit::scaleTo(0.1f, scale), kit::delay(hold),
                           kit::tintTo(0.04f, 0, 0, 0),
                           kit::pictureSwap(f, "man_b_2.png", engine::format("%d face back", step)),
                           kit::tintTo(0.04f, 255, 255, 255)}));
}
void faceFlashShort(EventScene& s) { faceFlash(s, 118, 0.8f); }
void faceFlashLong(EventScene& s) { faceFlash(s, 124, 1.0f); }

// The face turns to the friend's and hops once.
void faceHops(EventScene& s) {
    if (auto* f = s.getChildByTag<engine::Sprite>(TagPicture)) {
        f->setSpriteFrame("man_b_1.png");
        const Vec2 at = f->getPosition();
        f->runAction(kit::seq({kit::moveTo(0.1f, Vec2(at.x, at.y + 10)), kit::moveTo(0.1f, at)}));
    }
}

// The screaming face comes back where the tap hid it, or is made anew on a
// start here.
void faceBack(EventScene& s) {
    if (engine::Node* f = s.getChildByTag(TagPicture)) {
        f->setVisible(true);
        if (engine::Node* dark = s.getChildByTag(TagSelectLayer)) dark->setVisible(true);
    } else {
        kit::addPicture(&s, "man_b_7.png", kFaceAt, s.dpiScale * 2.0f, TagPicture);
        kit::fullWindowLayer(&s, kDim, TagSelectLayer);
    }
}

// ---- Rows shared by steps ----------------------------------------------------------

// The friend screams while the screen shakes `moves` moves; the mark shows
// when the shake ends. Her face swells as the scream begins. (The scream's
// label reveals fast and without letter sounds.)
Work screams(Work row, int moves) {
    const int step = row.step;
    return row.shakes(moves, {Act::textEndMark()})
        .on(TagPicture, {Act::scaleTo(0.1f, 4.0f), Act::performs("scream", Work(step).playsOnce(kCry).begins(11)),
                         Act::scaleTo(0.1f, 2.0f)})
        .labels();
}

// The friend laughs the question off: 1 s, her laugh, 0.9 s, the narration.
Work laughsItOff(int step) {
    return Work(step).preloads({kLaugh}).after(1.0f, {Act::sound(kLaugh), Act::wait(0.9f), Act::chain(5)});
}

// A face over a dimming screen: hidden until `d` s later its sound ends
// the music and it shows.
Work apparition(int step, const char* frame, const char* sound, Time d) {
    return Work(step)
        .showsHidden(face(frame), {Act::wait(d), Act::sound(sound, Sound::Effect, true), Act::show()})
        .layer(TagSelectLayer, kClear, {Act::fadeTo(d, 200)});
}

// The trunk picture, black and transparent, fades in and takes its
// colours; then label `tag` begins.
Work thinkingPicture(Work row, int tag) {
    return row.showsDark(sheetShot(kPic13, "game_picture_13.png"),
                         {Act::fadeIn(0.3f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f), Act::chain(tag)});
}

// The idea: an eye over the picture while the music holds its breath.
Work showsEye(Work row) { return row.pausesMusic().shows(kEyePicture).sounds(kHirameki); }

// ---- The steps -----------------------------------------------------------------------

kit::Listed<StepRow> works() {
    return {
        // The opening drive (2 to 41).
        Work(2).first(startCar),
        Work(4).preloads({kTake}).loads(kPic2),
        Work(8).does(pollRoad),
        Work(9).eachFrame().does(pollRoad),
        Work(10).does(pollRoad),
        Work(11).eachFrame().does(pollRoad),
        Work(12).does(nightRoad).switchesTo(kTitle).shows(sheetShot(kPic1, "game_picture_1.png", 1.0f))
            .after(1.6f, {Act::call("road hide", hideRoad), Act::chain(5)}),
        Work(18).on(TagPicture, {Act::tintTo(Time::rated(18.0f), 0, 0, 0)}),
        // Off the highway: the curtain falls, the narration runs on a black
        // screen while cars pass (the friend's line above it), then the
        // friend points to the entrance.
        Work(22).endsMusic().preloads({kOtherCar}).labels().setsZ(5, 28)
            .layer(TagCover, kClear, {Act::fadeTo(0.6f, 255), Act::wait(0.5f), Act::chain(27)}),
        Work(24).playsOnce(kBlinker).after(5.1f, {Act::toStep(26)}),
        // The entrance: the road is back, the curtain and the night texts fade.
        Work(26).does(roadBack).on(TagCover, {Act::fadeTo(0.6f, 0), Act::removeSelf()})
            .onLabels({27, 28, 29, 30}, {Act::fadeTo(0.6f, 0), Act::removeSelf()})
            .shows(sheetShot(kPic3, "game_picture_3.png"))
            .onLabels({5}, {Act::fadeTo(0.6f, 0), Act::wait(0.07f), Act::wait(1.0f), Act::toStep(28), Act::removeSelf()}),
        Work(28).first(preloadNotice).showsUnlessThere(sheetShot(kPic3, "game_picture_3.png")),
        // Into the abandoned road: the picture and texts go, the engine is
        // heard again.
        Work(30).onScene({Act::wait(0.0f),
                          Act::performs("road entry", Work(30).on(TagPicture, {Act::fadeOut(0.2f), Act::removeSelf()})
                                                          .removes({5, 6, 7}).switchesTo(kCar).goesTo(32))}),
        Work(32).unloads({kPic3}).after(0.5f, {Act::chain(5)}),

        // Drive to the first choice (42 to 79). The daydream: the screen
        // dims, the dream text runs, the music swells, then the friend's call
        // breaks in (her label's closure jolts the driver awake).
        Work(42).preloadsMusic(kHorror1).preloads({kGatan}).labels({11, 5})
            .on(11, {Act::wait(Time::paced(2.5f)), Act::sound(kHorror1, Sound::MusicLoop),
                     Act::wait(Time::unlessSkipping(7.0f, 4.0f)), Act::chain(5)})
            .layer(TagSelectLayer, kClear, {Act::fadeTo(0.6f, 200), Act::wait(0.5f), Act::chain(11)}),
        Work(44).playsIfSilent(kCar),
        Work(50).switchesTo(kTitle),
        Work(54).shows(sheetShot(kPic8, "game_picture_8.png", 0.3f)).after(0.6f, {Act::chain(6)}),
        Work(60).endsMusic().preloadsMusic(kHorror2),
        Work(70).shows(sheetShot(kPic10, "game_picture_10.png", 0.3f)).switchesTo(kStory).after(1.0f, {Act::chain(5)}),
        Work(78).first(carAgain),

        // The first choice and its outcome (80 to 137).
        Work(82).plays(kCar),
        laughsItOff(84),
        Work(86).plays(kCar),
        laughsItOff(88),
        Work(92).preloads({kSuprise})
            .after(Time::paced(1.0f),
                   {Act::performs("apparition", apparition(92, "man_b_1.png", kSuprise, Time::paced(0.6f)))}),
        Work(96).plays(kCar),
        Work(98).preloads({kNotice2}),
        Work(100).sounds(kNotice2).after(0.8f, {Act::chain(5)}),
        Work(102).shows(sheetShot(kPic8, "game_picture_8.png", 0.3f)),
        Work(110).preloads({kUneasy})
            .after(Time::paced(2.0f), {Act::performs("apparition", apparition(110, "man_b_2.png", kUneasy, 0.3f))}),
        Work(116).preloads({kGatan}),
        Work(118).after(Time::unlessSkipping(0.9f), {Act::call("flash", faceFlashShort)}),
        Work(120).preloads({kWhisper, kWhisperSoft}).after(Time::unlessSkipping(2.8f), {Act::sound(kWhisperSoft)}),
        Work(122).sounds(kWhisper).after(3.0f, {Act::chain(11)}),
        Work(124).preloadsMusic(kHorror3).after(Time::unlessSkipping(0.4f), {Act::call("flash", faceFlashLong)}),
        Work(130).shows(sheetShot(kPic6, "game_picture_6.png")).does(seatFromDark),
        Work(134).does(seatToMirror),
        Work(136).playsIfSilent(kCar),
    };
}

// Its rows from the second choice on, a segment of their own: the rows of
// the main route are the largest piece of the lap's tables.
kit::Listed<StepRow> laterWorks() {
    return {
        // The second choice (138 to 165).
        Work(142).plays(kHorror3),
        Work(146).plays(kThrill),
        Work(148).shows(sheetShot(kPic8, "game_picture_8.png", 0.3f)).after(0.6f, {Act::chain(5)}),
        // The rumour's picture comes out of black.
        Work(152).removes({TagPicture}).unloads({kPic8})
            .showsBlack(sheetShot(kPic9, "game_picture_9.png"), {Act::wait(0.5f), Act::tintTo(0.4f, 255, 255, 255)})
            .after(1.8f, {Act::chain(5)}),
        Work(154).removes({TagPicture}).unloads({kPic9}),
        Work(164).playsIfSilent(kThrill),

        // The third to seventh choices (166 to 215). The empty back seat,
        // dark first; the thinking music follows the text.
        Work(168).plays(kCar),
        Work(170).endsMusic().preloadsMusic(kThinkLoop)
            .showsDark(sheetShot(kPic7, "game_picture_7.png"),
                       {Act::fadeIn(0.3f), Act::wait(0.2f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(1.1f),
                        Act::chain(6), Act::wait(0.6f), Act::sound(kThinkLoop, Sound::MusicLoop)}),
        // The trunk: the thought stops, an eye lights up over the picture.
        Work(176).preloads({kHirameki}).removes({TagPicture}).unloads({kPic7})
            .showsBlack(sheetShot(kPic13, "game_picture_13.png"),
                        {Act::tintTo(0.3f, 255, 255, 255), Act::wait(1.3f),
                         Act::performs("music end", Work(176).endsMusic()), Act::wait(0.2f),
                         Act::performs("eye", Work(176).shows(kEyePicture).sounds(kHirameki)), Act::wait(0.8f),
                         Act::chain(7)}),
        Work(178).plays(kCar).unloads({kPic13}),
        Work(180).playsIfSilent(kCar).preloads({kSuprise}),
        Work(182).preloads({kNotice}),
        Work(184).preloads({kLaugh}),
        Work(188).plays(kCar),
        Work(190).preloads({kSuprise}),
        Work(196).plays(kCar),
        Work(198).playsIfSilent(kCar),
        Work(204).does(pauseRoad),
        Work(206).preloads({kDoorOpen}),
        // Out of the car: the door, the dark, the road slides away and is
        // dropped.
        Work(208).sounds(kDoorOpen).preloads({kDoorClose})
            .layer(TagSelectLayer, kClear,
                   {Act::fadeTo(0.5f, 255), Act::wait(1.0f), Act::sound(kDoorClose), Act::wait(1.5f),
                    Act::performs("leave the road", Work(208).does(leaveTheRoad).begins(11))})
            .does(roadSlidesAway),
        Work(210).preloadsMusic(kHorror3).does(trunkIfStartedHere),
        Work(212).preloads({kTrunkOpen}),

        // The last choices of the main route (216 to 283).
        Work(216).does(darkIfStartedHere).shows(kTrunk),
        Work(220).preloads({kDoorOpen, kDoorClose})
            .on(TagPicture, {Act::together({Act::moveTo(0.2f, Vec2(-40, 280)), Act::fadeOut(0.2f)}), Act::wait(0.9f),
                             Act::chain(14), Act::removeSelf()}),
        // Back in the car: a new road slides in, the engine starts and the
        // car moves off. Fast-forward is forbidden from between the first two
        // labels.
        Work(222).sounds(kDoorOpen).preloads({kEngine}).unloads({kBad3}).does(roadData)
            .after(1.0f, {Act::performs("road return", Work(222).sounds(kDoorClose).does(roadReturns)
                                                           .on(TagSelectLayer, {Act::fadeOut(0.2f), Act::removeSelf()})),
                          Act::wait(1.0f), Act::chain(5)})
            .labels({5}).forbidsSkip().labels({6, 7, 8}),
        thinkingPicture(Work(230), 5),
        Work(232).plays(kThink).preloads({kHirameki}),
        Work(234).onScene({Act::performs("eye", showsEye(Work(234))), Act::wait(1.5f), Act::chain(7)}),
        Work(244).first(startCar),  // before the answer is tested: bad route 6 has it too
        Work(256).preloads({kHirameki}),
        showsEye(Work(258)).after(0.8f, {Act::chain(5)}),
        Work(260).removes({kEye}),
        screams(Work(264).endsMusic().preloadsMusic(kCry).removes({TagPicture}).unloads({kPic13})
                    .shows(face("man_b_7.png", 0.0f)).layer(TagSelectLayer, kDim),
                34),
        screams(Work(268).preloadsMusic(kCry), 34),
        Work(270).switchesTo(kCar),
        // The car speeds up on its own.
        Work(272).playsIfSilent(kCar)
            .onScene({Act::carSpeed(1.4f, 11), Act::wait(0.6f),
                      Act::performs("speed 1.7", Work(272).switchesTo(kCarQ).drivesAt(1.7f)), Act::wait(1.3f),
                      Act::carSpeed(2.0f)}),
        screams(Work(274).endsMusic().preloadsMusic(kCry).does(faceBack), 38),
        Work(276).switchesTo(kCarQ),
        Work(280).first(carFaster),
    };
}

// ---- Closures that end labels ------------------------------------------------------
// Each is a row performed when its label ends (its times read then).

// The friend holds out a coffee: the screen dims, the can slides up.
engine::CallFunc* coffee(EventScene& s) {
    static const Work row = Work(4).after(0.8f, {Act::chain(21)}).sounds(kTake)
                                .layer(TagSelectLayer, kClear, {Act::fadeTo(0.2f, 200)})
                                .shows(kCan, {Act::moveTo(0.1f, Vec2(160, 274))});
    return row.asCall(s, script(), "coffee");
}

// A car passes: its lights sweep over the black curtain; then label `next`.
Work passingCar(int next) {
    return Work(22).sounds(kOtherCar).on(TagCover, {Act::wait(0.4f), Act::tintTo(0.3f, 170, 170, 170), Act::wait(0.2f),
                                                    Act::tintTo(0.2f, 0, 0, 0), Act::wait(0.9f), Act::chain(next)});
}
engine::CallFunc* firstCar(EventScene& s) {
    static const Work row = passingCar(29);
    return row.asCall(s, script(), "passing car 29");
}
engine::CallFunc* secondCar(EventScene& s) {
    static const Work row = passingCar(30);
    return row.asCall(s, script(), "passing car 30");
}

engine::CallFunc* notice(EventScene& s) {
    static const Work row = Work(28).sounds(kNotice).after(1.8f, {Act::chain(7)});
    return row.asCall(s, script(), "notice");
}

// A jolt wakes the driver: the dream and its dark go, the engine is heard
// again and she answers. (The dream text fades on its own opacity only: its
// letters stay lit until it is removed.)
engine::CallFunc* jolt(EventScene& s) {
    static const Work row = Work(42).sounds(kGatan).jolts(
        {Act::performs("wake", Work(42).on(TagSelectLayer, {Act::fadeOut(0.5f), Act::removeSelf()})
                                           .on(11, {Act::fadeOut(0.5f), Act::removeSelf()}).switchesTo(kCar)),
                 Act::wait(1.0f), Act::performs("answer", Work(42).labels({7}))});
    return row.asCall(s, script(), "jolt");
}

// The horror music begins the answer; the friend's line follows after the
// play rate twice over, as the scene always had it.
engine::CallFunc* delayedAnswer(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("62 delayed answer", [scene] {
        kit::playSound(kHorror2, Sound::MusicLoop);
        const float d = Time::paced(1.7f).value(scene->skipState);
        scene->runAction(kit::seq({kit::delay(RPGLabel::m_play_rate * d), kit::labelChain(scene, 6, "62 chain 6")}));
    });
}

// The picture slowly zooms in on one spot while the last line waits.
engine::CallFunc* zoom(EventScene& s) {
    static const Work row =
        Work(76).after(2.3f, {Act::chain(21)})
            .on(TagPicture, {Act::together({Act::scaleTo(22.5f, 5.0f), Act::moveTo(22.5f, Vec2(-200, -180))})});
    return row.asCall(s, script(), "zoom");
}

// Label 13 begins and the horror music starts.
Work horrorAfter(int step) { return Work(step).begins(13).plays(kHorror3); }
engine::CallFunc* horrorAt124(EventScene& s) {
    static const Work row = horrorAfter(124);
    return row.asCall(s, script(), "chain 13 music");
}
engine::CallFunc* horrorAt210(EventScene& s) {
    static const Work row = horrorAfter(210);
    return row.asCall(s, script(), "chain 13 music");
}

// The friend looks back: black, and a face over it.
engine::CallFunc* lookBack(EventScene& s) {
    static const Work row = Work(142).begins(12)
                                .showsHidden(face("man_b_11.png"), {Act::wait(0.3f), Act::show()})
                                .layer(TagSelectLayer, kClear, {Act::fadeTo(0.3f, 255)});
    return row.asCall(s, script(), "apparition");
}

engine::CallFunc* allClear(EventScene& s) {
    static const Work row = Work(144).begins(13).endsMusic()
                                .on(TagSelectLayer, {Act::fadeOut(0.5f), Act::removeSelf()})
                                .on(TagPicture, {Act::fadeOut(0.5f), Act::removeSelf()});
    return row.asCall(s, script(), "all clear");
}

// The face flashes up on a black screen: hidden until its scare, then
// label 14 (180) or, a second later, label 12 (190).
engine::CallFunc* scareAt180(EventScene& s) {
    static const Work row =
        Work(180)
            .showsHidden(face("man_b_2.png"),
                         {Act::wait(0.2f), Act::sound(kSuprise, Sound::Effect, true), Act::show(), Act::chain(14)})
            .layer(TagSelectLayer, kClear, {Act::fadeTo(0.2f, 255)});
    return row.asCall(s, script(), "apparition");
}
engine::CallFunc* scareAt190(EventScene& s) {
    static const Work row = Work(190)
                                .showsHidden(face("man_b_2.png"), {Act::wait(1.0f), Act::sound(kSuprise, Sound::Effect, true),
                                                                   Act::show(), Act::wait(1.0f), Act::chain(12)})
                                .layer(TagSelectLayer, kClear, {Act::wait(0.8f), Act::fadeTo(0.2f, 255)});
    return row.asCall(s, script(), "apparition");
}

engine::CallFunc* delayedNotice(EventScene& s) {
    static const Work row = Work(182).begins(12).after(Time::paced(3.0f), {Act::sound(kNotice)});
    return row.asCall(s, script(), "delayed notice");
}

engine::CallFunc* faceChange(EventScene& s) {
    static const Work row = Work(184).begins(12).does(faceHops);
    return row.asCall(s, script(), "face change");
}

engine::CallFunc* laughPulse(EventScene& s) {
    static const Work row =
        Work(184).sounds(kLaugh)
            .on(TagPicture, {Act::repeats(3, {Act::scaleTo(0.05f, 2.5f), Act::scaleTo(0.05f, 1.8f)})})
            .after(1.0f, {Act::chain(14)});
    return row.asCall(s, script(), "laugh pulse");
}

// The car slows down in four stages and comes to rest.
engine::CallFunc* slowToHalt(EventScene& s) {
    static const Work row =
        Work(198).begins(7).onScene({Act::carSpeed(0.9f), Act::wait(2.0f), Act::carSpeed(0.6f), Act::wait(1.6f),
                                     Act::carSpeed(0.3f), Act::wait(1.6f), Act::carSpeed(0.1f), Act::wait(1.6f),
                                     Act::performs("halt", Work(198).does(pauseRoad).endsMusic())});
    return row.asCall(s, script(), "slow to halt");
}

engine::CallFunc* door(EventScene& s) {
    static const Work row = Work(208).sounds(kDoorOpen).after(1.0f, {Act::chain(12)});
    return row.asCall(s, script(), "door");
}

engine::CallFunc* trunk(EventScene& s) {
    static const Work row =
        Work(208).sounds(kDoorClose)
            .showsClear(kTrunkFromLeft, {Act::together({Act::moveTo(0.2f, kFaceAt), Act::fadeIn(0.2f)}),
                                         Act::wait(0.9f), Act::chain(13)});
    return row.asCall(s, script(), "trunk");
}

engine::CallFunc* toTheCar(EventScene& s) {
    static const Work row = Work(222).begins(6);
    return row.asCall(s, script(), "chain 6");
}

engine::CallFunc* engineStart(EventScene& s) {
    static const Work row = Work(222).sounds(kEngine).plays(kCar).begins(7);
    return row.asCall(s, script(), "engine start");
}

engine::CallFunc* driveOff(EventScene& s) {
    static const Work row =
        Work(222).does(resumeRoad).onScene({Act::carSpeed(0.1f), Act::wait(0.2f), Act::carSpeed(0.3f), Act::wait(0.3f),
                                            Act::carSpeed(0.6f), Act::wait(0.4f), Act::carSpeed(0.9f), Act::wait(0.5f),
                                            Act::carSpeed(1.0f, 8)});
    return row.asCall(s, script(), "drive off");
}

engine::CallFunc* eyeClose(EventScene& s) {
    static const Work row = Work(234).removes({kEye}).resumesMusic().marksTextEnd();
    return row.asCall(s, script(), "eye close");
}

engine::CallFunc* pictureIn(EventScene& s) {
    static const Work row = thinkingPicture(Work(248).plays(kThink), 6);
    return row.asCall(s, script(), "picture in");
}

// ---- What some taps do besides ---------------------------------------------------

void dropPicture(EventScene& s, const char* sheet) {
    kit::removeChild(&s, TagPicture);
    kit::unloadChapterSheet(sheet);
}
// The can and the dim go; the one-shot stretch of road plays (steps 9 and
// 11 go on from its end).
void canAndDimGo(EventScene& s) {
    dropPicture(s, kPic2);
    kit::removeChild(&s, TagSelectLayer);
    if (ss::Player* r = road(s)) r->play("ss_game_scene_4/normal", 1, 0);
}
void dropPicture1(EventScene& s) { dropPicture(s, kPic1); }
void dropPicture5(EventScene& s) { dropPicture(s, kPic5); }
void dropPicture8(EventScene& s) { dropPicture(s, kPic8); }
void endMusic(EventScene&) { kit::endMusic(); }
// The old story's picture gives way to the next at once.
void pictureTenToFive(EventScene& s) {
    dropPicture(s, kPic10);
    kit::loadChapterSheet(kPic5);
    kit::addPicture(&s, "game_picture_5.png", Vec2(160, 278), s.dpiScale, TagPicture);
}
void dimAndFaceGo(EventScene& s) { kit::removeChildren(&s, {TagSelectLayer, TagPicture}); }
void faceAndDimGo(EventScene& s) { kit::removeChildren(&s, {TagPicture, TagSelectLayer}); }
// The picture goes black, fades, and leaves with its sheet.
void mirrorGoes(EventScene& s) {
    static const Work row = Work(135).onScene(
        {Act::performs("picture black", Work(135).on(TagPicture, {Act::tintTo(0.3f, 0, 0, 0)})), Act::wait(0.3f),
         Act::performs("picture fade", Work(135).on(TagPicture, {Act::fadeOut(0.3f)})), Act::wait(0.3f),
         Act::performs("picture unload", Work(135).removes({TagPicture}).unloads({kPic9}))});
    row.perform(s, script());
}
void tintPicture(EventScene& s) { kit::runOnChild(&s, TagPicture, kit::tintTo(0.3f, 0, 0, 0)); }
void pictureAndEyeFade(EventScene& s) {
    for (int tag : {TagPicture, kEye}) kit::runOnChild(&s, tag, kit::fadeAndRemove(0.3f));
}
void eyeLights(EventScene& s) {
    kit::playSound(kHirameki, Sound::Effect);
    kit::addPicture(&s, "game_picture_eye.png", Vec2(159, 323), s.dpiScale, kEye);
}
void faceAndDimHide(EventScene& s) {
    for (int tag : {TagPicture, TagSelectLayer})
        if (engine::Node* node = s.getChildByTag(tag)) node->setVisible(false);
}

// The taps of the route's text waits: TapRow(step, {labels removed}, delay),
// and what a tap does besides by name.
std::vector<TapRow> taps() {
    return {
        {3, {5}, 0.4f}, {5, {20, 21}, 0.3f},
        TapRow(7, {20, 21}, 0.3f).does(canAndDimGo),
        {9, {5}, 0.0f}, {11, {5}, 0.4f}, {13, {5}, 0.4f}, {15, {5}, 0.4f}, {17, {5}, 0.4f}, {19, {5}, 0.4f},
        TapRow(21, {5}, 0.0f).does(dropPicture1),
        {23, {}, 0.0f}, {29, {}, 0.0f}, {33, {5, 6}, 0.0f}, {35, {5, 6}, 0.4f}, {37, {5}, 0.0f},
        {39, {5, 6}, 0.0f},
        TapRow(41, {5, 6, 7}, 0.0f).doesLast(endMusic),
        {43, {5, 7}, 0.0f}, {45, {5, 6, 7}, 0.0f}, {47, {5, 6, 7}, 0.0f}, {49, {5, 6, 7}, 0.0f},
        {51, {5, 6}, 0.0f}, {53, {}, 0.0f}, {55, {5, 6}, 0.0f}, {57, {5}, 0.0f},
        TapRow(59, {}, 0.1f).does(dropPicture8),
        {61, {5, 6}, 0.0f}, {63, {5, 6}, 0.0f}, {65, {}, 0.4f}, {67, {5, 6, 7}, 0.4f}, {69, {5}, 0.4f},
        {71, {5}, 0.4f},
        TapRow(73, {}, 0.4f).does(pictureTenToFive),
        {75, {5, 6}, 0.4f},
        TapRow(77, {20, 21}, 0.4f).does(dropPicture5),
        {79, {5}, 0.4f}, {83, {5, 6}, 0.0f},
        TapRow(85, {5, 6, 7}, 0.0f).to(90),
        {87, {5, 6}, 0.0f}, {89, {5, 6, 7}, 0.0f}, {91, {5, 6}, 0.0f}, {93, {11}, 0.0f},
        TapRow(95, {11, 12, 13}, 0.4f).does(dimAndFaceGo),
        {97, {5}, 0.0f}, {99, {5}, 0.4f}, {101, {}, 0.4f}, {103, {5, 6}, 0.4f},
        TapRow(105, {5}, 0.4f).does(dropPicture8),
        {107, {5}, 0.4f}, {109, {5}, 0.4f}, {111, {11}, 0.0f}, {113, {11, 12, 13, 14, 15}, 0.0f},
        {115, {11, 12, 13, 14}, 0.0f}, {117, {11, 12}, 0.0f}, {119, {11, 12}, 0.0f}, {121, {11}, 0.0f},
        {123, {11}, 0.0f},
        TapRow(125, {11, 12, 13}, 0.4f).does(faceAndDimGo),
        {127, {11}, 0.4f}, {129, {}, 0.4f}, {131, {11, 12}, 0.4f}, {133, {}, 0.4f},
        TapRow(135, {11, 12}, 1.4f).does(mirrorGoes),
        {137, {11}, 0.4f}, {141, {5, 6, 7}, 0.4f}, {143, {11, 12}, 0.0f}, {145, {11, 12, 13, 14}, 0.4f},
        {147, {5}, 0.4f}, {149, {5}, 0.4f},
        TapRow(151, {5}, 0.4f).does(tintPicture),
        TapRow(153, {5}, 0.4f).does(tintPicture),
        TapRow(155, {5}, 0.4f).to(162),
        {163, {5}, 0.4f}, {165, {5}, 0.4f}, {169, {}, 0.0f}, {171, {5, 6}, 0.4f},
        TapRow(173, {}, 0.4f).does(tintPicture),
        {175, {}, 0.4f},
        TapRow(177, {5, 6, 7}, 0.4f).does(pictureAndEyeFade),
        {179, {5}, 0.0f}, {181, {11, 12, 13, 14, 15}, 0.0f}, {183, {11, 12}, 0.0f},
        {185, {11, 12, 13, 14, 15}, 0.4f}, {189, {5}, 0.0f}, {191, {11, 12, 13}, 0.0f}, {193, {11}, 0.4f},
        {197, {5}, 0.0f}, {199, {5, 6, 7, 8, 9}, 0.0f}, {201, {5, 6, 7}, 0.4f}, {205, {5}, 0.0f},
        {207, {5, 6, 7}, 0.4f}, {209, {11, 12, 13}, 0.0f}, {211, {11, 12, 13, 14, 15}, 0.4f}, {213, {11}, 0.4f},
        {217, {11}, 0.0f}, {219, {}, 0.0f}, {221, {11, 12, 13, 14}, 0.4f}, {223, {5, 6, 7, 8}, 0.0f},
        {225, {}, 0.0f}, {227, {5, 6}, 0.0f}, {229, {5, 6, 7}, 0.0f}, {231, {}, 0.4f}, {233, {}, 0.6f},
        {235, {5, 6, 7}, 0.4f}, {237, {5}, 0.4f}, {239, {5}, 0.4f},
        TapRow(241, {5}, 1.5f).does(eyeLights).soundless(),
        {245, {5}, 0.4f}, {247, {5}, 0.4f}, {249, {5, 6}, 0.4f}, {251, {5}, 0.4f}, {253, {5}, 0.4f},
        {255, {5}, 0.4f}, {257, {5}, 0.4f}, {259, {}, 0.4f}, {261, {5, 6}, 0.4f}, {263, {5}, 0.0f},
        {265, {11}, 0.4f}, {267, {11, 12}, 0.0f},
        TapRow(269, {11}, 0.4f).does(faceAndDimHide),
        {271, {11}, 0.4f}, {273, {11}, 0.0f},
        TapRow(275, {11}, 0.4f).does(detachPicture),
        {277, {11}, 0.4f}, {279, {11}, 0.4f},
    };
}

}  // namespace

const Segment& mainWordsSegment() {
    static const Segment segment{{}, mainLabels(), mainTexts(), taps(), {}};
    return segment;
}

const Segment& mainLaterSegment() {
    static const Segment segment{laterWorks(), {}, {}, {}, {}};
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
            {4, "coffee", coffee},
            {22, "passing car 29", firstCar},
            {22, "passing car 30", secondCar},
            {28, "notice", notice},
            {42, "jolt", jolt},
            {62, "delayed answer", delayedAnswer},
            {76, "zoom", zoom},
            {124, "chain 13 music", horrorAt124},
            {142, "apparition", lookBack},
            {144, "all clear", allClear},
            {180, "apparition", scareAt180},
            {182, "delayed notice", delayedNotice},
            {184, "face change", faceChange},
            {184, "laugh pulse", laughPulse},
            {190, "apparition", scareAt190},
            {198, "slow to halt", slowToHalt},
            {208, "door", door},
            {208, "trunk", trunk},
            {210, "chain 13 music", horrorAt210},
            {222, "chain 6", toTheCar},
            {222, "engine start", engineStart},
            {222, "drive off", driveOff},
            {234, "eye close", eyeClose},
            {248, "picture in", pictureIn},
        },
    };
    return segment;
}

}  // namespace lap0
