// Steps 490 to 573 of the first event scene: the final route: trusting the
// voice, the car that will not halt, the forced choices and the end of the
// drive, handed to the lap's own ending (575).
//
// A step's work is one row (kit::Work): its sounds, pictures and layers and
// the sequences they run, in the order written; its labels come from the
// label table after it. The pumping brake and the effects that are a
// step's own are the named functions beside the rows; the closures that
// end labels follow them.
#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/Event/lap0/EventSceneSteps.h"
#include "scene/Event/EventSceneShared.h"

namespace lap0 {

namespace {

using engine::Color4B;
using engine::Vec2;
using steps::beginLabel;

constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kCarQ = "Sound/effect/car_q.mp3";
constexpr const char* kWhisper = "Sound/voice/man_whisper_1.mp3";
constexpr const char* kWhisperShort = "Sound/voice/man_whisper_1_s.mp3";
constexpr const char* kLaugh1 = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kLaugh3 = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kSurprise = "Sound/effect/horror_suprise.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kFriendSurprise = "Sound/voice/a_suprise.mp3";
constexpr const char* kBrake = "Sound/effect/break1.mp3";
constexpr const char* kMeCry = "Sound/voice/me_cry1.mp3";
constexpr const char* kCrash = "Sound/effect/car_crash_2.mp3";
constexpr const char* kJibako = "Sound/effect/jibako.mp3";
constexpr const char* kManLaughs[] = {"Sound/voice/man_laugh_1.mp3", "Sound/voice/man_laugh_2.mp3",
                                      "Sound/voice/man_laugh_3.mp3", "Sound/voice/man_laugh_4.mp3"};
constexpr const char* kGero = "Sound/voice/man_gero_1.mp3";

constexpr int kFigure = 18;  // the figure on the road, later the friend's last face
constexpr int kEndPicture = 19;
const Vec2 kPictureAt(160, 280);
// The dark layers over the road, under the pictures and texts.
const Color4B kDark200(0, 0, 0, 200);
const Color4B kDark100(0, 0, 0, 100);

// ---- What the steps share --------------------------------------------------------

engine::Sprite* picture(EventScene& s, const char* frame, float k, int tag = TagPicture) {
    return kit::addPicture(&s, frame, kPictureAt, k * s.dpiScale, tag);
}

// A picture at kPictureAt, `scale` times the dpi scale, as child `tag`.
kit::Picture placed(const char* frame, float scale, int tag = TagPicture) {
    return {nullptr, frame, kPictureAt, scale, 0.0f, tag};
}

// The car's speed in four stages, 1.6 s apart, from now.
std::vector<Act> speedStages(std::initializer_list<float> speeds) {
    std::vector<Act> acts;
    for (float v : speeds) {
        if (!acts.empty()) acts.push_back(Act::wait(1.6f));
        acts.push_back(Act::carSpeed(v));
    }
    acts.push_back(Act::wait(1.6f));
    return acts;
}

// Plays `effect`, then the label `tag` begins `wait` s later (the music
// ends with it when `endMusicAfter`).
engine::CallFunc* voiceThenLabel(EventScene& s, const std::string& name, const char* effect, float wait, int tag,
                                 bool endMusicAfter = false) {
    EventScene* scene = &s;
    return kit::call(name, [scene, name, effect, wait, tag, endMusicAfter] {
        kit::playSound(effect, Sound::Effect);
        scene->runAction(kit::seq({kit::delay(wait), kit::call(name + " chain", [scene, tag, endMusicAfter] {
                                       if (auto* label = scene->getChildByTag<RPGLabel>(tag)) label->Begin();
                                       if (endMusicAfter) kit::endMusic();
                                   })}));
    });
}

// The child `tag` runs `body` and then begins label `label` (and removes
// itself when `removeAfter`); when the child has gone the label still
// begins, after the body's time, so the step can always be read on.
void childThenLabel(EventScene& s, int tag, std::vector<kit::Action*> body, float bodyTime, int label,
                    const std::string& name, bool removeAfter = false) {
    engine::CallFunc* chain = kit::labelChain(&s, label, name);
    if (engine::Node* child = kit::childOrLog(&s, tag, name.c_str())) {
        body.push_back(chain);
        if (removeAfter) body.push_back(kit::removeSelf());
        child->runAction(kit::seq(body));
    } else {
        s.runAction(kit::seq({kit::delay(bodyTime), chain}));
    }
}

// ---- Brake patterns --------------------------------------------------------------
// The pedal pumps: each cue waits its delay (0: none), then the pedal is
// pressed (with the brake sound), released, or the step's label begins.
enum class Pedal { On, Off, Label, Nothing };
struct PedalCue {
    float delay;
    Pedal what;
};

const std::vector<PedalCue> kPattern1 = {
    {0.4f, Pedal::On}, {0.4f, Pedal::Off}, {0.4f, Pedal::On}, {0.4f, Pedal::Off}, {1.0f, Pedal::On},  {0.4f, Pedal::Off},
    {1.4f, Pedal::On}, {0.2f, Pedal::Off}, {0.2f, Pedal::On}, {0.2f, Pedal::Off}, {0.2f, Pedal::On}, {1.0f, Pedal::Label},
};
const std::vector<PedalCue> kPattern2 = {
    {0.4f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},      {0.2f, Pedal::Off}, {1.0f, Pedal::On},
    {0.2f, Pedal::Off}, {1.4f, Pedal::On},  {0.1f, Pedal::Off},     {0.1f, Pedal::On},  {0.1f, Pedal::Off},
    {0.1f, Pedal::On},  {0.1f, Pedal::Off}, {1.0f, Pedal::Nothing}, {1.0f, Pedal::On},  {0.2f, Pedal::Off},
    {1.0f, Pedal::On},  {0.2f, Pedal::Off}, {1.0f, Pedal::On},      {0.2f, Pedal::Off},
};
const std::vector<PedalCue> kPattern3 = {
    {0.4f, Pedal::On},  {0.4f, Pedal::Off}, {0.4f, Pedal::On},  {0.4f, Pedal::Off}, {1.0f, Pedal::On},
    {0.4f, Pedal::Off}, {0.0f, Pedal::Label}, {1.4f, Pedal::On}, {0.2f, Pedal::Off}, {0.2f, Pedal::On},
    {0.2f, Pedal::Off}, {0.2f, Pedal::On},  {1.0f, Pedal::Off}, {0.2f, Pedal::On},  {0.2f, Pedal::Off},
    {0.2f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},
    {1.0f, Pedal::Off}, {0.2f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},  {0.2f, Pedal::Off},
    {0.2f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},
};
// As the third, faster in the middle; swap 25 follows swap 24 in the same
// frame, so its pressed frame is never seen, though its sound plays.
const std::vector<PedalCue> kPattern4 = {
    {0.4f, Pedal::On},  {0.4f, Pedal::Off}, {0.4f, Pedal::On},  {0.4f, Pedal::Off}, {1.0f, Pedal::On},
    {0.4f, Pedal::Off}, {0.0f, Pedal::Label}, {1.4f, Pedal::On}, {0.1f, Pedal::Off}, {0.1f, Pedal::On},
    {0.1f, Pedal::Off}, {0.1f, Pedal::On},  {2.0f, Pedal::Off}, {0.1f, Pedal::On},  {0.1f, Pedal::Off},
    {0.1f, Pedal::On},  {0.1f, Pedal::Off}, {0.1f, Pedal::On},  {0.1f, Pedal::Off}, {0.2f, Pedal::On},
    {1.0f, Pedal::Off}, {0.2f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},  {0.0f, Pedal::Off},
    {0.2f, Pedal::On},  {0.2f, Pedal::Off}, {0.2f, Pedal::On},
};

// The brake picture runs `pattern`; its label cue begins `label`.
void pumpPedal(EventScene& s, engine::Sprite* pedal, int step, const std::vector<PedalCue>& pattern, int label) {
    std::vector<kit::Cue> cues;
    int n = 0;
    for (const PedalCue& c : pattern) {
        const std::string name = engine::format("%d swap %d", step, ++n);
        kit::Action* action = nullptr;
        switch (c.what) {
        case Pedal::On:
            action = kit::pictureSwap(pedal, "brake_1.png", name, kBrake);
            break;
        case Pedal::Off:
            action = kit::pictureSwap(pedal, "brake_0.png", name);
            break;
        case Pedal::Label:
            action = kit::labelChain(&s, label, engine::format("%d chain %d", step, label));
            break;
        case Pedal::Nothing:
            --n;
            break;
        }
        cues.push_back({c.delay, action});
    }
    pedal->runAction(kit::program(cues));
}

engine::Sprite* brakePicture(EventScene& s) { return picture(s, "brake_0.png", 1.25f); }

// ---- Effects of single steps ---------------------------------------------------------

// The friend's scream begins with her cry.
void scream(EventScene& s) {
    kit::playSound("Sound/voice/a_cry_1.mp3", Sound::MusicOnce);
    beginLabel(s, 11);
}

// The car slows in stages; the engine noise comes back at normal speed.
void engineBack(EventScene& s) {
    kit::playSound(kCar, Sound::MusicLoop);
    kit::setCarSpeed(&s, 1.0f);
}

// Her fate: the surprise, and her long laugh readied on the music channel.
void fate(EventScene&) {
    kit::endMusic();
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(kLongLaugh);
    kit::playSound(kSurprise, Sound::Effect);
}

// The engine comes back with her line.
void resume(EventScene& s) {
    kit::playSound(kCar, Sound::MusicLoop, true);
    beginLabel(s, 11);
}

// The brake picture of 518 pumps in the first pattern.
void firstPattern(EventScene& s) { pumpPedal(s, brakePicture(s), 518, kPattern1, 11); }

// The pedal of 518 pumps on (fast-forward is forbidden from here on, by the
// skip table).
void secondPattern(EventScene& s) {
    if (auto* pedal = dynamic_cast<engine::Sprite*>(kit::childOrLog(&s, TagPicture, "520 brake pattern")))
        pumpPedal(s, pedal, 520, kPattern2, -1);
}

// The pedal goes black and comes back as picture 17; the think music and
// the next text follow.
void pictureInTheDark(EventScene& s) {
    EventScene* scene = &s;
    engine::CallFunc* think = kit::call("524 think", [scene] {
        kit::playSound("Sound/bgm_think.mp3", Sound::MusicLoop);
        beginLabel(*scene, 12);
    });
    kit::tintDip(&s, TagPicture, "game_picture_17.png", s.dpiScale, 0.3f, 0.6f, think, "524 picture 17");
}

// The figure out of the dark: black at first, fully lit 8 s after it shows.
engine::CallFunc* figureAppears(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("544 figure", [scene] {
        kit::revealPicture(scene, "end_0_0.png", kPictureAt, 1.25f * scene->dpiScale, kFigure,
                           kit::seq({kit::fadeIn(2.0f), kit::tintTo(8.0f, 255, 255, 255)}), true);
    });
}

// The road goes for good.
void dropRoad(EventScene& s) {
    kit::removeChild(&s, TagRoad);
    eventscene::releaseAnimationData();
}

// The friend's face sinks into the dark and the figure takes its place.
void faceSinks(EventScene& s) {
    engine::CallFunc* figure = figureAppears(s);
    if (engine::Node* face = kit::childOrLog(&s, TagPicture, "544 face"))
        face->runAction(kit::seq({kit::tintTo(4.0f, 0, 0, 0), kit::fadeOut(2.0f), figure, kit::removeSelf()}));
    else
        s.runAction(kit::seq({kit::delay(6.0f), figure}));
}

// She opens her eyes on a hand: the figure is back in front of the car,
// its approach of 546 stopped.
void figureInFront(EventScene& s) {
    if (auto* figure = dynamic_cast<engine::Sprite*>(kit::childOrLog(&s, kFigure, "552 figure"))) {
        figure->stopAllActions();
        figure->setSpriteFrame("end_0_1.png");
        figure->setPosition(kPictureAt);
        figure->setScale(1.25f * s.dpiScale);
        figure->runAction(kit::tintTo(0.3f, 255, 255, 255));
    }
}

// The white cloth out of black.
void clothOutOfBlack(EventScene& s) {
    engine::Sprite* pic = kit::addPicture(&s, "end_0_2.png", kPictureAt, 1.25f * s.dpiScale, TagPicture);
    pic->setColor(engine::Color3B(0, 0, 0));
    pic->runAction(kit::tintTo(0.3f, 255, 255, 255));
}

// A second dark layer, above the pictures below the friend's face.
void darkAboveThePictures(EventScene& s) {
    kit::fullWindowLayer(&s, Color4B(0, 0, 0, 0), TagSelectLayer, 17)->runAction(kit::fadeTo(0.2f, 200));
}

// The music changes and the closing text begins.
void endMusicAndText(EventScene& s) {
    kit::playSound("Sound/bgm_end.mp3", Sound::MusicOnce, true);
    beginLabel(s, 20);
}

// The pulse of the last picture: four beats, each larger, up (with frame
// 4), back, up again, back (with frame 3), all at once, 0.3 s apart; then
// the music changes, the closing text begins and the picture darkens over
// 50 s.
std::vector<Act> lastPulse() {
    std::vector<Act> c;
    auto scale = [&c](float k) { c.push_back(Act::scaleTo(0.0f, 1.8f * k)); };
    auto wait = [&c](float t = 0.3f) { c.push_back(Act::wait(t)); };
    auto f3 = [&c] { c.push_back(Act::swap("end_0_3.png")); };
    auto f4 = [&c] { c.push_back(Act::swap("end_0_4.png")); };
    scale(1.2f), f4(), wait(), scale(1.0f), wait(), scale(1.3f), wait(), f3(), scale(1.0f), wait();
    scale(1.4f), f4(), wait(), scale(1.0f), wait(), scale(1.5f), wait(), f3(), scale(1.0f), wait();
    scale(1.6f), f4(), wait(), scale(1.0f), wait(), scale(1.7f), wait(), f3(), scale(1.0f), wait();
    scale(1.8f), wait(), scale(1.0f), wait();
    scale(1.9f), f4(), wait(), scale(1.0f), wait(), scale(2.0f), wait(), f3(), scale(1.0f), wait();
    scale(2.1f), wait(), scale(1.0f), wait(1.0f);
    f4();
    c.push_back(Act::call("end music", endMusicAndText));
    c.push_back(Act::tintTo(50.0f, 0, 0, 0));
    return c;
}

LabelRow red(LabelRow row) {
    row.coloured = true;
    row.colour = engine::Color3B(255, 0, 0);
    return row;
}

// ---- The rows ----------------------------------------------------------------------------

// The figure's flicker: dark and light in 0.1 s.
const Act kBlack = Act::tintTo(0.1f, 0, 0, 0);
const Act kWhite = Act::tintTo(0.1f, 255, 255, 255);

kit::Listed<StepRow> works() {
    return {
        // Trusting the voice and braking.
        Work(490).plays(kCarQ).preloads({kWhisper}),
        // The friend's scream: the screen shakes for 2 s while her face
        // zooms in and her cry plays; the mark shows when the shake ends.
        Work(492).endsMusic()
            .shakes(kit::screenShake(38), {Act::textEndMark()})
            .shows(placed("man_b_7.png", 0.0f),
                   {Act::scaleTo(0.1f, 4.0f), Act::call("scream", scream), Act::scaleTo(0.1f, 2.0f)})
            .layer(TagSelectLayer, kDark200),
        Work(494).plays(kCarQ),
        // The car slows in stages; the engine noise comes back at normal speed.
        Work(498).onScene({Act::carSpeed(1.5f), Act::wait(1.0f), Act::carSpeed(1.4f), Act::wait(0.8f),
                           Act::carSpeed(1.2f), Act::wait(0.8f), Act::call("car sound", engineBack), Act::wait(0.8f),
                           Act::chain(6)}),
        Work(502).preloads({kLaugh1}),
        // The car that will not halt.
        Work(504).does(detachPicture).preloads({kSurprise2}).onScene(speedStages({0.9f, 0.7f, 0.5f, 0.4f})),
        Work(506).preloads({kLaugh3}),
        // The friend's face flashes up with the surprise sound, her long
        // laugh follows, and the engine comes back with her line.
        Work(508).preloads({kSurprise})
            .showsHidden(placed("man_b_4.png", 1.8f),
                         {Act::wait(0.2f), Act::call("fate", fate), Act::show(), Act::wait(1.0f),
                          Act::sound(kLongLaugh, Sound::MusicOnce), Act::wait(5.0f), Act::call("resume", resume)})
            .layer(TagSelectLayer, kDark200),
        // The brake pedal is pressed once; "but..." follows.
        Work(510).does(detachPicture).preloads({kBrake})
            .shows(placed("brake_0.png", 1.25f), {Act::wait(1.5f), Act::sound(kBrake), Act::swap("brake_1.png"),
                                                  Act::wait(1.0f), Act::chain(11)})
            .layer(TagSelectLayer, kDark200),
        Work(512).does(detachPicture).onScene(speedStages({0.5f, 0.6f, 0.7f, 0.8f})),
        Work(514).preloads({kWhisperShort}).sounds(kSurprise2).after(1.0f, {Act::chain(11)})
            .onScene(speedStages({0.9f, 1.1f, 1.2f, 1.3f})),
        Work(516).plays(kCarQ).sounds(kWhisperShort).preloads({kWhisper}).after(1.0f, {Act::chain(11)})
            .onScene(speedStages({1.5f, 1.6f, 1.7f, 1.8f})),
        Work(518).preloads({kBrake}).sounds(kWhisper).does(firstPattern).layer(TagSelectLayer, kDark200),
        Work(520).sounds(kLaugh1).preloads({kMeCry}).does(secondPattern),
        // The forced choices.
        Work(522).endsMusic().sounds(kMeCry).after(1.7f, {Act::chain(11)}),
        Work(524).loads("game_picture/game_picture17").does(pictureInTheDark).endsMusic(),
        // The brake scenes after a forced choice: the engine, a lighter dark layer.
        Work(530).plays(kCarQ).layer(TagSelectLayer, kDark100),
        Work(534).plays(kCarQ).layer(TagSelectLayer, kDark100),
        Work(538).plays(kCarQ).preloads({kFriendSurprise}),
        // The friend, no longer laughing, shouts a warning.
        Work(540).endsMusic().sounds(kFriendSurprise)
            .shows(placed("man_b_17.png", 2.0f), {Act::pulse(2.0f, 3.0f, 0.05f, 3)})
            .layer(TagSelectLayer, kDark200),
        Work(542).on(TagSelectLayer, {Act::fadeTo(0.1f, 255)}),
        // The end of the drive: the road goes for good; the friend's face
        // sinks into the dark and the figure takes its place.
        Work(544).does(dropRoad).loads("end/end1").switchesTo("Sound/bgm_end_1.mp3").does(faceSinks),
        // The figure draws near over 28 s, flickering between dark and light.
        Work(546).preloads({kCrash})
            .on(kFigure, {Act::together({Act::scaleTo(28.0f, 6.0f), Act::moveTo(28.0f, Vec2(440, -70))})})
            .on(kFigure, {Act::wait(16.0f), kBlack, Act::wait(5.0f), kWhite, kBlack, kWhite, kBlack, Act::wait(3.8f),
                          kWhite, kBlack, Act::wait(3.5f), kWhite}),
        Work(550).preloads({kJibako})
            .onOr(kFigure, {Act::tintTo(0.2f, 0, 0, 0), Act::chain(21)}, 0.2f, {Act::chain(21)}),
        Work(552).sounds(kJibako).does(figureInFront),
        Work(556).preloads({kManLaughs[0], kManLaughs[1], kManLaughs[2], kManLaughs[3], kGero}).does(clothOutOfBlack),
        Work(562).plays("Sound/bgm_angry.mp3").after(5.1f, {Act::chain(21)}),
        // The friend's face flashes up above a second dark layer.
        Work(564).preloads({kSurprise, kLaugh1})
            .showsHidden(placed("man_b_5.png", 1.8f, kFigure),
                         {Act::wait(0.2f), Act::sound(kSurprise), Act::show(), Act::wait(1.0f), Act::chain(20)})
            .does(darkAboveThePictures),
        Work(566).sounds(kLaugh1)
            .onOr(kFigure, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::wait(1.0f), Act::chain(21)}, 1.3f,
                  {Act::chain(21)}),
        // Her life ends: the breath, the end pictures, the pulse.
        Work(568).playsOnce("Sound/voice/man_breath.mp3").removes({kFigure, TagPicture}).unloads({"end/end1"})
            .loads("end/end2").shows(placed("end_0_3.png", 1.8f, kEndPicture), lastPulse()),
        Work(570).removes({20}),
        Work(572).removes({20}),
    };
}

// ---- Closures that end labels ----------------------------------------------------------

engine::CallFunc* whisper(EventScene& s) { return voiceThenLabel(s, "490 whisper", kWhisper, 3.0f, 6); }

// The friend's face pulses to her laugh; her answer follows 1.5 s later.
engine::CallFunc* laughPulse(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("502 laugh pulse", [scene] {
        const float dpi = scene->dpiScale;
        engine::Sprite* face = picture(*scene, "man_b_1.png", 1.8f);
        kit::playSound(kLaugh1, Sound::Effect);
        face->runAction(kit::facePulse(dpi, 1.8f, 2.5f, 0.05f, 3));
        kit::fullWindowLayer(scene, kDark200, TagSelectLayer);
        scene->runAction(kit::seq({kit::delay(1.5f), kit::labelChain(scene, 12, "502 chain 12")}));
    });
}

engine::CallFunc* surprise(EventScene& s) { return voiceThenLabel(s, "504 surprise", kSurprise2, 1.3f, 6); }
engine::CallFunc* laugh506(EventScene& s) { return voiceThenLabel(s, "506 laugh", kLaugh3, 2.1f, 13); }

// The end of label 11 at 530 and 534: the pedal pumps in a long pattern and
// label 12 begins 3 s in.
engine::CallFunc* brakePedal(EventScene& s, int step, const std::vector<PedalCue>& pattern) {
    EventScene* scene = &s;
    return kit::call(engine::format("%d brake pedal", step),
                     [scene, step, &pattern] { pumpPedal(*scene, brakePicture(*scene), step, pattern, 12); });
}
engine::CallFunc* brakePedal530(EventScene& s) { return brakePedal(s, 530, kPattern3); }
engine::CallFunc* brakePedal534(EventScene& s) { return brakePedal(s, 534, kPattern4); }

// The crash: the sound, the figure flares red and goes, the screen shakes
// for 2.2 s and the red text follows 2.7 s after the impact.
engine::CallFunc* collision(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("552 collision", [scene] {
        kit::playSound(kCrash, Sound::Effect);
        childThenLabel(*scene, kFigure, {kit::tintTo(0.2f, 255, 0, 0), kit::tintTo(0.2f, 0, 0, 0), kit::delay(2.3f)},
                       2.7f, 21, "552 chain 21", true);
        kit::runOnChild(scene, 20, kit::tintTo(0.2f, 255, 0, 0));
        kit::shakeNow(scene, kit::screenShake(42));
    });
}

engine::CallFunc* voice556(EventScene& s) { return voiceThenLabel(s, "556 voice", kManLaughs[3], 2.1f, 24, true); }
engine::CallFunc* voice558a(EventScene& s) { return voiceThenLabel(s, "558 voice 21", kManLaughs[0], 2.1f, 21); }
engine::CallFunc* voice558b(EventScene& s) { return voiceThenLabel(s, "558 voice 22", kManLaughs[1], 2.1f, 22); }
engine::CallFunc* voice558c(EventScene& s) { return voiceThenLabel(s, "558 voice 23", kManLaughs[3], 2.1f, 23); }
engine::CallFunc* voice558d(EventScene& s) { return voiceThenLabel(s, "558 voice 24", kGero, 2.1f, 24); }

// The last voice: the mark shows at once with the laugh.
engine::CallFunc* mark558(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("558 mark", [scene] {
        scene->runAction(kit::seq({scene->createFuncAppearTextsend()}));
        kit::playSound(kManLaughs[2], Sound::Effect);
    });
}

engine::CallFunc* to570(EventScene& s) { return kit::stepSetter(s.sceneStep, 570, "568 to 570"); }
engine::CallFunc* to572(EventScene& s) { return kit::stepSetter(s.sceneStep, 572, "570 to 572"); }

// The screen fades to black over 3 s; the lap's ending follows.
engine::CallFunc* closingFade(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("572 closing fade", [scene] {
        engine::LayerColor* curtain = kit::fullWindowLayer(scene, Color4B(0, 0, 0, 0), TagCover);
        curtain->runAction(kit::seq({kit::fadeTo(3.0f, 255), kit::stepSetter(scene->sceneStep, EventScene::kStepEnding,
                                                                              "572 to ending")}));
    });
}

}  // namespace

const Segment& finalSegment() {
    static const Segment segment{
        works(),
        // Labels.
        {
            {490, 5, LabelGirl2, 0, kCommonHold, kNow, kClosure, "whisper"},
            {490, 6, LabelGirl2, 3, kit::kCommonReveal, kBy, kMark},
            silent({492, 11, LabelBoySay, 0, kAllAtOnce, kBy, kNone}),
            {494, 5, LabelGirl2, 0},
            {496, 5, LabelGirl2, 0},
            {498, 6, LabelGirl2, 4, kFixed, kBy, kMark},
            {500, 5, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {500, 6, LabelBoySay, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kNext},
            {500, 7, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {500, 8, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {502, 11, LabelGirlSay, 0, kPacedHold, kNow, kClosure, "laugh pulse"},
            {502, 12, LabelBoySay, 1, rv(0.12f, 1.0f, 0.5f, 0.5f, false), kBy, kNext},
            {502, 13, LabelGirl2, 2, kit::kCommonReveal, kBy, kMark},
            {504, 5, LabelGirl2, 0, rv(0.3f, 0.5f, 0.5f, 0.5f, false), kNow, kClosure, "surprise"},
            {504, 6, LabelGirl2, 3, kit::kCommonReveal, kBy, kMark},
            {506, 11, LabelGirlSay, 0, byTextSpeed(0.5f, 0.5f, 0.5f, -0.02f), kNow, kNext},
            {506, 12, LabelGirl2, 1, kCommonHold, kBy, kClosure, "laugh"},
            {506, 13, LabelBoySay, 3, rv(0.12f, 1.0f, 0.5f, 0.5f, false), kBy, kNext},
            {506, 14, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {508, 11, LabelBoySay, 0, kFixedHold, kBy, kNext},
            {508, 12, LabelGirl2, 3, kit::kCommonReveal, kBy, kMark},
            {510, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {512, 12, LabelGirl2, 1},
            {514, 11, LabelGirl2, 0, kCommonHold, kBy, kNext},
            {514, 12, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {514, 13, LabelBoySay, 3, kFixedHold, kBy, kNext},
            {514, 14, LabelGirl2, 4, kQuick, kBy, kMark},
            {516, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {518, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {520, 12, LabelBoySay, 1, kFixedHold, kNow, kNext},
            {520, 13, LabelGirl2, 4, kFixed, kBy, kMark},
            {522, 11, LabelGirl2, 0, kQuickFixed, kBy, kMark},
            {524, 12, LabelGirl2, 1, kFixed, kBy, kMark},
            {526, 11, LabelGirl2, 0, kFixed, kNow, kMark},
            {530, 11, LabelGirl2, 0, kFixed, kNow, kClosure, "brake pedal"},
            {530, 12, LabelGirl2, 1, kFixed, kBy, kMark},
            {534, 11, LabelGirl2, 0, kFixed, kNow, kClosure, "brake pedal"},
            {534, 12, LabelGirl2, 1, kFixed, kBy, kMark},
            {538, 11, LabelGirl2, 0},
            {540, 11, LabelGirl2, 0},
            {542, 12, LabelGirl2, 1},
            {544, 13, LabelGirl2, 2, rv(0.3f, 0.8f, 0.8f, 0, false)},
            {546, 20, LabelGirl2, 0, rv(0.3f, 1.3f, 0.8f, 0, false)},
            {548, 20, LabelGirl2, 0, rv(0.2f, 1.3f, 0.8f, 0, false)},
            {550, 21, LabelGirl2, 2, rv(0.2f, 1.0f, 0.5f, 0, false), kBy, kMark},
            {552, 20, LabelGirl2, 0, rv(0.2f, 1.0f, 0.5f, 0.5f, false), kNow, kClosure, "collision"},
            red({552, 21, LabelGirl2, 1, rv(0.2f, 1.0f, 0.5f, 0), kBy, kMark}),
            {554, 20, LabelGirl2, 0, rv(0.2f, 1.0f, 0.5f, 0)},
            {556, 20, LabelGirl2, 0, rv(0.2f, 1.0f, 0.5f, 0.5f), kNow, kNext},
            {556, 21, LabelGirl2, 1, rv(0.2f, 1.0f, 0.5f, 0.5f), kBy, kNext},
            {556, 22, LabelGirl2, 2, rv(0.2f, 1.0f, 0.5f, 0.5f), kBy, kNext},
            {556, 23, LabelGirl2, 3, rv(0.3f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "voice"},
            {556, 24, LabelGirl2, 4, rv(0.12f, 1.0f, 0.5f, 0), kBy, kMark},
            {558, 20, LabelGirl2, 0, rv(0.12f, 1.0f, 0.5f, 0.5f), kNow, kClosure, "voice 21"},
            {558, 21, LabelGirl2, 1, rv(0.12f, 1.0f, 0.5f, 1.0f), kBy, kClosure, "voice 22"},
            {558, 22, LabelGirl2, 2, rv(0.12f, 1.0f, 0.5f, 1.0f), kBy, kClosure, "voice 23"},
            {558, 23, LabelGirl2, 3, rv(0.12f, 1.0f, 0.5f, 1.0f), kBy, kClosure, "voice 24"},
            {558, 24, LabelGirl2, 4, rv(0.12f, 1.0f, 0.5f, 0), kBy, kClosure, "mark"},
            {560, 20, LabelGirl2, 0, rv(0.12f, 1.0f, 0.5f, 0.5f)},
            {562, 21, LabelGirl2, 2, rv(0.12f, 1.0f, 0.5f, 0), kBy, kMark},
            {564, 20, LabelBoySay, 0, kFixed, kBy, kMark},
            {566, 21, LabelGirl2, 3, rv(0.12f, 1.0f, 0.5f, 0), kBy, kMark},
            {568, 20, LabelGirl2, 0, kEpilogue, kBy, kClosure, "to 570"},
            {570, 20, LabelGirl2, 0, kEpilogue, kNow, kClosure, "to 572"},
            {572, 20, LabelGirl2, 0, rv(0.18f, 1.18f, 0.5f, 1.4f, false), kNow, kClosure, "closing fade"},
        },
        // Texts.
        {
            {490, 5, "絶対に止まってはいけない。\nずっとそう言われてきた。\nでも、それは本当に正しいのだろうか・・・"},
            {490, 6, "私は、あの声を信じることにした。\nきっと、私たちを守ってくれている。"},
            {492, 11, "「いやあああああああああああああああああ」\n「あああああああああああああああああああ」\n「止めないで！止めないで！止めないで！」\n「あああああああああああああああああああ」\n「いやあああああああああああああああああ」"},
            {494, 5, "Ａ子は、まだ叫び続けている。\n大丈夫、大丈夫だよ。\nあの声は、私たちを守ってくれている。\n私は心の中で、何度も\nＡ子にそう語りかけた。"},
            {496, 5, "このスピードで急ブレーキを踏めば、\nスリップして、ただでは済まない。\nだから、少しずつ、\nゆっくりとブレーキを踏んでいく。"},
            {498, 6, "スピードが、ゆっくりと落ちていく・・・"},
            {500, 5, "「Ａ子、もう大丈夫だからね」"},
            {500, 6, "「・・・声が、聞こえるの」"},
            {500, 7, "「うん、あの声が、\n私たちを守ってくれてるんだよ」"},
            {500, 8, "自分でも、そう言い切る自信はなかった。"},
            {502, 11, "「私を信じて。ちゃんと車を止めるから」"},
            {502, 12, "「うふふ・・・うん、わかった」"},
            {502, 13, "Ａ子の様子が、さっきまでとは違う。\n私は嫌な予感を振り払うように、\nブレーキを強く踏み込んだ。"},
            {504, 5, "車が、止まる・・・\nもうすぐ、止まる・・・\n？？"},
            {504, 6, "そんな、まさか。\n車が、止まらない・・・！"},
            {506, 11, "「なんで！？止まらない！」"},
            {506, 12, "どれだけブレーキを踏んでも、\nこれ以上スピードが落ちない。"},
            {506, 13, "「うふふ・・・やっぱり無駄なのよ」"},
            {506, 14, "Ａ子の笑い声が、車の中に響き渡る。"},
            {508, 11, "「うふふふ・・・これは運命なの」\n「誰にも、運命には逆らえないのよ」\n「あなたにも、私にもね」"},
            {508, 12, "私はＡ子を無視して、\nひたすらブレーキを踏み続けた。"},
            {510, 11, "だけど・・・"},
            {512, 12, "スピードが落ちていない。\nそれどころか、\n少しずつ、\n速くなっている・・・！？"},
            {514, 11, "間違いない。\nスピードが、上がっている。"},
            {514, 12, "「ブレーキは踏んでるのに！」"},
            {514, 13, "「これで、私たちはおしまいね」"},
            {514, 14, "そんな終わり方、絶対に嫌だ。"},
            {516, 11, "スピードは、どんどん上がっていく。\nどうして、こんなことに。\n私は、ただ家に帰りたかっただけなのに。\nこれが、私の運命だというの？\nそんなの、あんまりだ・・・"},
            {518, 11, "私は、何度も何度もブレーキを踏んだ。"},
            {520, 12, "「うふふ・・・運命に逆らっても無駄よ」\n「私は、どんな終わりでも受け入れるわ」\n「だって、それが運命なんだもの」"},
            {520, 13, "もう、全部決まっていることなの・・・？"},
            {522, 11, "「いやだ・・・死にたくない！」"},
            {524, 12, "人は、何度も何度も選択をして、\nそうやって生き延びてきたんだ。\n私だって、その一人のはず。\nまだ、終わりたくない。"},
            {526, 11, "こんな運命なんて、受け入れない。\n私は、未来を変えてみせる。\n絶対に、諦めたりしない。\nでも、どうすればいいの？\n私は、どうすれば・・・"},
            {530, 11, "私は、何度も何度もブレーキを踏んだ。"},
            {530, 12, "それでも、スピードは落ちない。\n何か、方法はないの？\n必死に考えを巡らせる。\nどうすれば、どうすればいいの？"},
            {534, 11, "私は、祈るようにブレーキを踏んだ。"},
            {534, 12, "何度も、何度も、何度も。\nそれでも、スピードは落ちない。\nもう、どうすればいいのか\nわからない・・・"},
            {538, 11, "どうしても、車を止められない。\n私は、隣で笑っているＡ子を睨んだ。\nでも・・・\nＡ子は、笑っていなかった。\nじっと、前を見つめている。"},
            {540, 11, "「前！前を見て！」Ａ子が叫んだ。"},
            {542, 12, "前に、何があるの・・・？"},
            {544, 13, "突然、周りの全てが、\nまるで映画のスローモーションのように\nゆっくりと流れ始めた・・・"},
            {546, 20, "暗闇の向こうから、\n白い布のようなものが、\nこちらに近づいてくる。\nあれは・・・\n人・・・？"},
            {548, 20, "もう、避けられない。\n私は、ぎゅっと目をつぶった。"},
            {550, 21, "・・・何も、起こらない。\nおそるおそる、\n私は目を開けた。"},
            {552, 20, "そこには、人の手のようなものが・・・"},
            {552, 21, "次の瞬間、激しい衝撃が全身を貫いた。\nごめんなさい。\nごめんなさい、ごめんなさい。\nごめんなさい、ごめんなさい、ごめんなさい。"},
            {554, 20, "どうして、こんなことになったんだろう。\n私は、どこで間違えたんだろう。\nいくら考えても、わからない。\n私は、ゆっくりと顔を上げて、\n窓の外を見た。"},
            {556, 20, "不思議なことに、車は止まっていた。"},
            {556, 21, "視界の端に、白い布が見える。"},
            {556, 22, "取り返しのつかない現実を、私は受け止めた。"},
            {556, 23, "全部、夢だったらよかったのに・・・"},
            {556, 24, "何かが、聞こえる。"},
            {558, 20, "私は、じっと耳を澄ました。"},
            {558, 21, "聞こえる。"},
            {558, 22, "とても、悲しそうな声。"},
            {558, 23, "とても、苦しそうな声。"},
            {558, 24, "とても、つらそうな声。"},
            {560, 20, "声が、ぴたりと止んだ。\n急に、空気が変わった気がした。"},
            {562, 21, "恨みのこもった声が、\n耳の奥にこびりついて離れない。\n全身に、鳥肌が立った。"},
            {564, 20, "「うふふ・・・無駄だったでしょう？」\n「運命は、変えられないのよ」\n「最初から、決まっていたの」"},
            {566, 21, "Ａ子は、私を見て笑っている。\nそして、その瞬間がやってきた。"},
            {568, 20, "一つの命が、終わる。\nこんなにも、あっけなく。\n今まで生きてきた年月が、\n全部、\n消えていく。"},
            {570, 20, "遊び半分で来た私が、\n馬鹿だった。\nあちら側のものを、\n面白半分で\nからかってはいけなかったんだ。"},
            {572, 20, "Ａ子は、これを運命だと言った。\nもしかしたら、\nＡ子は最初から、\nこの結末を\n知っていたのかもしれない。"},
        },
        // Taps.
        {
            {491, {5, 6}, 0.0f},
            TapRow(493, {11}, 0.4f).does(detachPicture),
            {495, {5}, 0.0f},
            {497, {}, 0.0f},
            {499, {5, 6}, 0.0f},
            {501, {5, 6, 7, 8}, 0.0f},
            {503, {11, 12, 13}, 0.0f},
            {505, {5, 6}, 0.0f},
            {507, {11, 12, 13, 14}, 0.0f},
            {509, {11, 12}, 0.0f},
            {511, {}, 0.0f},
            {513, {11, 12}, 0.4f},
            {515, {11, 12, 13, 14}, 0.0f},
            {517, {11}, 0.0f},
            {519, {}, 0.4f},
            {521, {11, 12, 13}, 0.0f},
            {523, {}, 0.4f},
            {525, {11, 12}, 0.0f},
            {527, {11}, 0.4f},
            {531, {11, 12}, 0.4f},
            {535, {11, 12}, 0.4f},
            {539, {11}, 0.0f},
            {541, {}, 0.0f},
            {543, {}, 0.0f},
            {545, {11, 12, 13}, 0.4f},
            {547, {20}, 0.4f},
            {549, {}, 0.4f},
            {551, {20, 21}, 0.4f},
            {553, {20, 21}, 0.4f},
            {555, {20}, 0.4f},
            {557, {20, 21, 22, 23, 24}, 0.0f},
            {559, {20, 21, 22, 23, 24}, 0.4f},
            {561, {}, 0.4f},
            {563, {20, 21}, 0.0f},
            {565, {}, 0.0f},
            {567, {20, 21}, 0.0f},
        },
        // Closures that end labels.
        {
            {490, "whisper", whisper},
            {502, "laugh pulse", laughPulse},
            {504, "surprise", surprise},
            {506, "laugh", laugh506},
            {530, "brake pedal", brakePedal530},
            {534, "brake pedal", brakePedal534},
            {552, "collision", collision},
            {556, "voice", voice556},
            {558, "voice 21", voice558a},
            {558, "voice 22", voice558b},
            {558, "voice 23", voice558c},
            {558, "voice 24", voice558d},
            {558, "mark", mark558},
            {568, "to 570", to570},
            {570, "to 572", to572},
            {572, "closing fade", closingFade},
        },
    };
    return segment;
}

}  // namespace lap0
