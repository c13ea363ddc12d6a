// Steps 464 to 557 of the third event scene: the final route. The brakes
// fail and she pumps the pedal, three forced choices let her only fail to
// halt, the crash comes back to her as a memory, she reasons that the
// memory is the girl's; one more forced choice, the car halts at last, the
// girl speaks through the friend, the driver dies, ending 29, the continue
// screen and the way on to the fourth lap. The taps that end its waits are
// in the lap's tap table; the forced choices run the lap's forced sequence.
//
// A step's work is a row (kit::Work), and so is a closure's that ends a
// label. Code stays where the effect is the route's own: the pumping brake,
// the father's return, the car's halt and the heartbeat.
#include "scene/Event/lap2/EventScene3Shapes.h"

namespace lap2 {

namespace {

using namespace shapes;

constexpr const char* kBrake = "Sound/effect/break1.mp3";
constexpr const char* kThinkMusic = "Sound/bgm_think.mp3";
constexpr const char* kManLaugh = "Sound/voice/man_laugh_4.mp3";
constexpr const char* kGirlLaugh = "Sound/voice/jibako_laugh_2.mp3";
constexpr const char* kCry = "Sound/voice/me_cry1.mp3";
constexpr const char* kCryLow = "Sound/voice/a_cry_1_low.mp3";

constexpr const char* kStillSheet = "game_picture/game_picture17";
constexpr const char* kFatherSheet = "end3/end3_1";
constexpr const char* kEndSheet = "end/end2";

constexpr int kEndPicture = 19;
constexpr int kFace = 31;

engine::Sprite* picture(EventScene3* s) { return s->getChildByTag<engine::Sprite>(TagPicture); }
// A dark layer of the window's size, at `opacity` at once.
engine::Color4B dark(uint8_t opacity) { return engine::Color4B(0, 0, 0, opacity); }
// The brake pedal, at rest.
const kit::Picture kPedal = at("brake_0.png", Vec2(160, 280), 1.25f);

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
void pumpsFirst(EventScene3& s) { pump(s, picture(&s), 464, firstPumping(), 11); }
void pumpsAgain(EventScene3& s) { pump(s, picture(&s), 466, secondPumping(), -1); }
engine::Sprite* pedal(EventScene3& s) {
    return kit::addPicture(&s, "brake_0.png", Vec2(160, 280), 1.25f * s.dpiScale, TagPicture);
}

// ---- The father, after each of the first two forced choices -----------------------
// The scene's own clock from the step: the face flashes to a man's laugh,
// the picture (17) becomes the father's, which sinks into black twice, and
// then shows the pressed pedal again while the last sinking goes on over it.
// Label 11 of the step is short enough that the pumping which its end
// starts is over before the father comes; both of his closures leave the
// picture alone when there is none.
void flashingFace(EventScene3& s) {
    kit::playSound(kManLaugh, Sound::Effect);
    engine::Sprite* face = kit::addPicture(&s, "end_3_1.png", Vec2(160, 140), 1.8f * s.dpiScale, kSecond);
    face->setOpacity(0);
    face->setColor(engine::Color3B(255, 255, 255));
    face->runAction(kit::seq({kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.1f),
                              kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::removeSelf()}));
}
template <int Step>
void fatherSinks(EventScene3& s) {
    kit::playSound(kBreath, Sound::MusicOnce);
    engine::Sprite* pic = picture(&s);
    if (!pic) {
        engine::log("%d father: no picture", Step);
        return;
    }
    pic->setSpriteFrame("game_father_0.png");
    pic->setScale(2.5f * s.dpiScale);
    auto sink = [] { return kit::spawn({kit::tintTo(1.0f, 0, 0, 0), kit::fadeOut(1.0f)}); };
    auto rise = [] { return kit::spawn({kit::tintTo(1.0f, 255, 255, 255), kit::fadeIn(1.0f)}); };
    pic->runAction(kit::seq({sink(), rise(), sink(), rise(), sink()}));
}
template <int Step>
void pedalAgain(EventScene3& s) {
    if (engine::Sprite* pic = picture(&s)) {
        // The colour only: the father's last sinking goes on fading it.
        pic->setSpriteFrame("brake_1.png");
        pic->setScale(1.25f * s.dpiScale);
        pic->setColor(engine::Color3B(255, 255, 255));
    } else {
        engine::log("%d pedal again: no picture", Step);
    }
    kit::playSound(kCarQuick, Sound::MusicLoop);
}
// After a forced choice: the car races on, the father's sequence (his
// sinking `sinkAt` s after the step), a faint dark layer.
template <int Step>
Work afterForcedChoice(Work row, float sinkAt) {
    return row.plays(kCarQuick)
        .preloads({kManLaugh})
        .after(4.8f, {Act::call("flash", flashingFace), Act::wait(sinkAt - 4.8f), Act::call("father", fatherSinks<Step>),
                      Act::wait(4.6f), Act::call("pedal again", pedalAgain<Step>)})
        .layer(TagSelectLayer, dark(100));
}

// ---- Effects of single steps -------------------------------------------------------

// The crash comes back: the ghost in the picture's place.
void ghostInTheCrash(EventScene3& s) {
    kit::playSound("Sound/effect/jinako_appear.mp3", Sound::MusicOnce);
    if (engine::Sprite* pic = picture(&s)) {
        pic->setSpriteFrame("game_jibako_0.png");
        pic->setScale(2.0f * s.dpiScale);
        pic->setColor(engine::Color3B(80, 80, 80));
        pic->setPosition(160, 190);
        pic->setVisible(true);
    }
}
// An idea: the music holds, the eye over the picture, a chime; the line
// follows 1.5 s later.
void eye(EventScene3& s) { kit::addPicture(&s, "game_picture_eye.png", Vec2(159, 323), s.dpiScale, kSecond); }
Work idea(Work row) {
    return row.onScene(
        {Act::pauseMusic(), Act::call("eye", eye), Act::sound(kHirameki), Act::wait(1.5f), Act::chain(12)});
}
void unloadStill(EventScene3&) { kit::unloadChapterSheet(kStillSheet); }
// The car halts at last: the road stops as the girl's picture goes.
void roadStops(EventScene3& s) {
    kit::playSound(kHirameki, Sound::Effect);
    kit::endMusic();
    haltRoad(s);
}
// The pedal pressed, the car crashes to a halt with a long shake while the
// road winds down from 6 to 1.
void halt(EventScene3& s) {
    kit::Shake shake = kit::screenShake(94);
    shake.backTime = 0.05f;
    kit::playSound(kCrashBreak, Sound::Effect);
    kit::shakeNow(&s, shake);
    std::vector<kit::Cue> countdown;
    for (int speed = 6; speed >= 1; --speed)
        countdown.push_back({speed == 6 ? 0.0f : 1.0f,
                             kit::carSpeed(&s, static_cast<float>(speed), engine::format("524 speed %d", speed))});
    kit::runProgram(&s, countdown);
    s.removeChildByTag(TagSelectLayer, true);
}
// A face shows after a start of fright; its line follows 1 s later.
Work startledFace(Work row, const char* frame) {
    return row.preloads({kSurprise})
        .shows(faceOf(frame))
        .hides(TagPicture)
        .on(TagPicture, {Act::wait(0.2f), Act::sound(kSurprise), Act::show(), Act::wait(1.0f), Act::chain(11)});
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
void heartBeats(EventScene3& s) {
    auto* heart = s.getChildByTag<engine::Sprite>(kEndPicture);
    const float dpi = s.dpiScale;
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

const std::vector<StepRow>& rows() {
    static const kit::Listed<StepRow> table = {
        Work(464).preloads({kBrake, kLaugh}).shows(kPedal).does(pumpsFirst).layer(TagSelectLayer, dark(200)),
        Work(466).sounds(kLaugh).preloads({kCry}).does(pumpsAgain),
        Work(468).endsMusic().sounds(kCry).after(1.7f, {Act::chain(11)}),
        Work(470)
            .loads(kStillSheet)
            .on(TagPicture, {Act::tintTo(0.3f, 0, 0, 0), Act::swapChildScaled(TagPicture, "game_picture_17.png", 1.0f),
                             Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f),
                             Act::sound(kThinkMusic, Sound::MusicLoop), Act::chain(12)})
            .endsMusic(),
        Work(474).first(unloadStill),
        afterForcedChoice<476>(Work(476).loads(kFatherSheet), 7.3f),
        afterForcedChoice<480>(Work(480), 8.3f),
        Work(484).unloads({kFatherSheet}).preloads({kLaugh, kSurprise}).plays(kCarQuick),
        Work(486)
            .sounds(kSurprise)
            .preloads({kLaugh})
            .shows(faceOf("man_b_18.png"))
            .on(TagPicture, {Act::wait(1.4f), Act::chain(11)})
            .layer(TagSelectLayer, dark(255)),
        // The crash comes back: the picture flickers, flies off, the ghost's
        // face, the crash with a shake, the ghost; 21.8 s whatever the player does.
        Work(488)
            .makesLabels()
            .playsOnce("Sound/bgm_crisis.mp3")
            .preloads({"Sound/effect/jibako.mp3", "Sound/effect/car_crash_2.mp3"})
            .loads(kEnd1Sheet)
            .shows(at("end_0_0.png", Vec2(160, 280), 1.25f))
            .hides(TagPicture)
            .on(TagPicture, {Act::wait(3.5f), Act::show(), Act::wait(0.3f), Act::hide(), Act::wait(0.5f), Act::show(),
                             Act::wait(0.3f), Act::hide(), Act::wait(2.5f), Act::show(), Act::wait(0.1f),
                             Act::together({Act::scaleTo(0.5f, 7.0f), Act::moveTo(0.5f, Vec2(440, -70))}), Act::hide(),
                             Act::wait(1.5f), Act::sound("Sound/effect/jibako.mp3"),
                             Act::swapChildAt(TagPicture, "end_0_1.png", 1.25f, Vec2(160, 280)), Act::show(),
                             Act::wait(0.5f), Act::hide(), Act::wait(2.0f), Act::sound("Sound/effect/car_crash_2.mp3"),
                             Act::swapChildScaled(TagPicture, "end_0_2.png", 1.25f), Act::show(), Act::sceneShake(42),
                             Act::wait(0.5f), Act::hide(), Act::wait(2.6f), Act::hide(), Act::call("ghost", ghostInTheCrash),
                             Act::wait(6.0f), Act::fadeOut(1.0f), Act::preload(kSurprise2), Act::toStep(490),
                             Act::removeSelf()}),
        popsFace(Work(490).sounds(kSurprise2).unloads({kEnd1Sheet}), "man_b_6.png")
            .after(0.4f, {Act::sound(kThrill, Sound::MusicLoop), Act::chain(11)}),
        Work(494).preloads({kGirlLaugh}),
        girlFace(Work(496).removes({TagPicture}).endsMusic().preloads({kSuzune}), 20)
            .preloads({"Sound/voice/a_laugh_1_2.mp3", "Sound/effect/noise1.mp3"}),
        Work(498).removes({23}),
        Work(500).plays(kCarQuick),
        stillOutOfBlack(Work(502).endsMusic().loads(kIdeaSheet), "game_picture_13.png", {Act::chain(12)})
            .covers(TagSelectLayer, 0.3f),
        Work(504).plays("Sound/effect/think.wav"),
        Work(506).preloads({kHirameki}),
        idea(Work(508)),
        Work(510).plays(kThinkMusic),
        idea(Work(514)),
        stillOutOfBlack(Work(516).unloads({kIdeaSheet}).loads(kStillSheet), "game_picture_17.png",
                        {Act::sound(kThinkMusic, Sound::MusicLoop), Act::chain(11)})
            .endsMusic(),
        Work(520).first(unloadStill),
        Work(522).plays(kCarQuick).preloads({kCrashBreak, kBrake, "Sound/voice/ghost_laugh_1.mp3"}),
        // The car halts at last: the girl's picture breathes in three times,
        // the road stops; the pedal is pressed and the car crashes to a halt.
        Work(524)
            .preloads({kHirameki})
            .loads(kPicture14Sheet)
            .shows(at("game_picture_14.png", Vec2(160, 278), 1.8f, kEndPicture))
            .setsOpacity(kEndPicture, 0)
            .sounds("Sound/voice/ghost_laugh_1.mp3")
            .on(kEndPicture, {Act::fadeIn(1.8f), Act::fadeOut(0.5f), Act::fadeIn(1.8f), Act::fadeOut(0.5f),
                              Act::fadeIn(1.8f), Act::call("road stops", roadStops), Act::fadeOut(1.0f), Act::wait(1.0f),
                              Act::chain(12), Act::removeSelf()})
            .shows(kPedal)
            .on(TagPicture, {Act::wait(0.5f), Act::sound(kBrake), Act::swapChild(TagPicture, "brake_1.png"),
                             Act::wait(0.5f), Act::call("halt", halt), Act::removeSelf()})
            .layer(TagSelectLayer, dark(200)),
        startledFace(Work(528), "man_b_2_3.png").covers(TagSelectLayer, 0.2f, 200),
        Work(530).preloads({kGirlLaugh}).does(dropRoad),
        girlFace(Work(532).removes({TagPicture}).endsMusic().preloads({kSuzune}), 11),
        startledFace(Work(536).preloads({kLaugh}).removes({TagPicture}), "man_b_5.png"),
        Work(538).sounds(kLaugh).on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::wait(1.0f), Act::chain(12)}),
        Work(540)
            .playsOnce(kBreath)
            .removes({TagPicture})
            .loads(kEndSheet)
            .shows(at("end_0_3.png", Vec2(160, 280), 1.8f, kEndPicture))
            .does(heartBeats),
        Work(542).removes({20}),
        Work(544).removes({20}),
        Work(553)
            .restartsTimer()
            .plays("Sound/bgm_continue.mp3")
            .preloads({"Sound/voice/a_laugh_1_3.mp3"})
            .removes({kEndPicture})
            .unloads({kEndSheet}),
        Work(557).makesLabels().does(kit::nextLap<EventScene3>),
    };
    return table;
}

// ---- Closures that end labels -----------------------------------------------------

template <int Step>
engine::CallFunc* pumping(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call(engine::format("%d pumping", Step), [scene] {
        pump(*scene, pedal(*scene), Step, Step == 476 ? thirdPumping() : fourthPumping(), 12);
    });
}
// The friend laughs: her face pulses, her offer follows.
engine::CallFunc* laugh486(EventScene3& s) {
    return Work(486)
        .sounds(kLaugh)
        .on(TagPicture, {Act::pulse(1.8f, 2.3f, 0.05f, 2), Act::wait(0.4f), Act::chain(15)})
        .asCall(s, script(), "laugh");
}
// The curse: the girl's name, her face breaks up and laughs, her last words
// cut off with a long shake; the drawn-out syllable ends it.
engine::CallFunc* curse21(EventScene3& s) {
    return Work(496).begins(21).preloadsMusic(kCryLow).asCall(s, script(), "curse 21");
}
engine::CallFunc* curse22(EventScene3& s) {
    return Work(496)
        .onScene({Act::sound("Sound/effect/noise1.mp3"), Act::swapChild(TagPicture, "man_b_1_3.png"), Act::wait(0.5f),
                  Act::swapChild(TagPicture, "man_b_1_2.png"), Act::sound("Sound/voice/a_laugh_1_2.mp3"),
                  Act::on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.09f, 3)}), Act::wait(1.0f), Act::chain(22)})
        .asCall(s, script(), "curse 22");
}
engine::CallFunc* curseShake(EventScene3& s) {
    return Work(496)
        .begins(23)
        .playsOnce(kCryLow)
        .swaps(TagPicture, "man_b_1_3.png")
        .shakes(115, {Act::swapChild(TagPicture, "man_b_1_2.png")})
        .asCall(s, script(), "curse shake");
}
engine::CallFunc* curseEnd(EventScene3& s) {
    return Work(496).removes({20, 21, 22}).goesTo(498).asCall(s, script(), "curse end");
}
engine::CallFunc* to542(EventScene3& s) { return kit::stepSetter(s.sceneStep, 542, "540 on"); }
engine::CallFunc* to544(EventScene3& s) { return kit::stepSetter(s.sceneStep, 544, "542 on"); }
// The screen goes black over 3 s; then the ending.
engine::CallFunc* blackOut(EventScene3& s) {
    return Work(544)
        .layer(TagCover, dark(0), {Act::fadeTo(3.0f, 255), Act::toStep(EventScene3::kStepEnding)})
        .asCall(s, script(), "black out");
}
// The friend's face laughs in over the black; her line follows and the face
// fades and goes.
engine::CallFunc* continueLaugh(EventScene3& s) {
    return Work(553)
        .shows(at("man_b_22.png", Vec2(160, 280), 1.8f, kFace))
        .on(kFace, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::chain(28), Act::wait(1.0f), Act::fadeOut(1.0f),
                    Act::removeSelf()})
        .sounds("Sound/voice/a_laugh_1_3.mp3")
        .asCall(s, script(), "laugh");
}

// ---- Labels and texts -------------------------------------------------------------

std::vector<LabelRow> labels() {
    return {
        {464, 11, LabelGirl2, 0, kQuick, kBy},
        {466, 12, LabelBoySay, 1, kFixedHold, kNow, kNext},
        {466, 13, LabelGirl2, 4, kQuick, kBy},
        // Her cry comes at her own pace, whatever the text speed.
        {468, 11, LabelGirl2, 0, kQuickFixed, kBy},
        {470, 12, LabelGirl2, 1, kFixed, kBy},
        {472, 11, LabelGirl2, 0, kFixed},
        // Label 11 ends soon enough that the pumping it starts is over
        // before the father comes (7.3 s, 8.3 s after the step); label 12 is
        // long enough that its mark shows only after he has gone (11.9 s,
        // 12.9 s), so the next prompt never has his music over its own.
        {476, 11, LabelGirl2, 0, kFixed, kNow, kClosure, "pumping"},
        {476, 12, LabelGirl2, 1, kFixed, kBy},
        {480, 11, LabelGirl2, 0, kFixed, kNow, kClosure, "pumping"},
        {480, 12, LabelGirl2, 1, kFixed, kBy},
        {484, 11, LabelGirl2, 0},
        {486, 11, LabelBoySay, 0, kFixedHold, kBy, kNext},
        {486, 12, LabelGirl2, 1, kCommonHold, kBy, kNext},
        {486, 13, LabelBoySay, 2, kFixedHold, kBy, kNext},
        {486, 14, LabelGirl2, 3, kCommonHold, kBy, kClosure, "laugh"},
        {486, 15, LabelBoySay, 4, kFixed, kBy},
        {490, 11, LabelGirl2, 0, kCommonReveal, kBy},
        {492, 11, LabelGirl2, 0},
        {494, 11, LabelGirl2, 0},
        {496, 20, LabelBoySay, 0, kSlowLettersOwnPace, kBy, kClosure, "curse 21"},
        {496, 21, LabelGirl2, 1, kCommonLongHold, kBy, kClosure, "curse 22"},
        {496, 22, LabelBoySay, 2, rv(0.3f, 0.5f, 0.5f, 0.8f, false), kBy, kClosure, "curse shake"},
        // The drawn-out syllables: the curse's tail keeps the usual pauses at
        // its blanks; the page of them after it runs without any.
        silent({496, 23, LabelGirl2, 4, rv(0.048f, 0.5f, 0.5f, 0, false), kBy, kClosure, "curse end"}),
        silent({498, 20, LabelGirl2, 0, rv(0.048f, 0, 0, 0, false)}),
        {500, 11, LabelGirl2, 0},
        {502, 12, LabelGirl2, 4, kCommonReveal, kBy},
        {504, 11, LabelGirl2, 0},
        {506, 11, LabelGirl2, 0},
        {508, 12, LabelGirl2, 4, kIdea, kBy},
        {510, 11, LabelGirl2, 0},
        {512, 11, LabelGirl2, 0},
        {514, 12, LabelGirl2, 4, kIdea, kBy},
        {516, 11, LabelGirl2, 0, kFixed, kBy},
        {518, 11, LabelGirl2, 0, kFixed},
        {522, 11, LabelGirl2, 0, kFixed},
        {524, 12, LabelGirl2, 1, kCommonReveal, kBy},
        {526, 11, LabelGirl2, 0},
        {528, 11, LabelThinkSay, 0, kCommonHold, kBy, kNext},
        {528, 12, LabelGirl2, 4, kQuick, kBy},
        {530, 11, LabelThinkSay, 0, kCommonReveal, kNow, kNext},
        {530, 12, LabelGirl2, 4, kQuick, kBy},
        {532, 11, LabelBoySay, 0, kPleading, kBy, kNext},
        {532, 12, LabelGirl2, 4, kQuick, kBy},
        {534, 11, LabelBoySay, 0, kPleading, kNow, kNext},
        {534, 12, LabelGirl2, 4, kQuick, kBy},
        {536, 11, LabelBoySay, 0, kFixed, kBy},
        {538, 12, LabelGirl2, 3, kFixed, kBy},
        {540, 20, LabelGirl2, 0, kEpilogue, kBy, kClosure, "on"},
        {542, 20, LabelGirl2, 0, rv(0.18f, 0.9f, 0.5f, 1.8f, false), kNow, kClosure, "on"},
        {544, 20, LabelGirl2, 0, rv(0.18f, 0.9f, 0.5f, 1.4f, false), kNow, kClosure, "black out"},
        {553, 27, LabelGirl2, 0, kBriskEndWait, kNow, kClosure, "laugh"},
        {553, 28, LabelBoySay, 3, kCommonHold, kBy, kNext},
        {553, 29, LabelGirl2, 4, kQuick, kBy},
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
        rows(),
        labels(),
        texts(),
        {},
        // Closures that end labels.
        {
            {476, "pumping", pumping<476>},
            {480, "pumping", pumping<480>},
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
