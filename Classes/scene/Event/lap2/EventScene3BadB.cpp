// Steps 348 to 455 of the third event scene: the bad routes of endings 24
// to 28 (the shapes they share with the first five are in
// EventScene3Bad.cpp, their labels and texts in EventScene3BadTexts.cpp).
#include "scene/Event/lap2/EventScene3Bad.h"

namespace lap2::bad {

namespace {

constexpr const char* kDamage = "Sound/voice/me_damage.mp3";
constexpr const char* kFigureSheet = "bad/bad5";

constexpr int kRed = 19;

// ---- Route of ending 24 (348 to 369) -----------------------------------------------

engine::CallFunc* girlGone354(EventScene3& s) {
    return Work(354)
        .on(TagPicture, {Act::fadeOut(0.8f), Act::chain(21), Act::removeSelf()})
        .asCall(s, script(), "girl fades");
}
// The girl's message: "drink it all".
void drinkItAllSpelled(EventScene3& s) {
    ghostMessage(s, 356, {"の", "こ", "さ", "ず", "ぜ", "ん", "ぶ", "飲", "め"}, 0.4f, -1, true,
                 {{0.5f, ghostLunge(s, 356, {TagPicture})},
                  {0.0f, kit::fadeAndRemoveCall(&s, TagPicture, 1.0f, "356 ghost goes")},
                  {0.8f, kit::labelChain(&s, 20, "356 chain 20")}});
}

// ---- Route of ending 25 (370 to 383) -----------------------------------------------

// A thud: the car jolts, and her silence a second later.
engine::CallFunc* thud376(EventScene3& s) {
    return Work(376)
        .sounds("Sound/effect/gatan.mp3")
        .jolts({Act::wait(1.0f), Act::chain(6)})
        .asCall(s, script(), "thud");
}
// Her face blinks into anger; the angry music, then her question.
engine::CallFunc* angry380(EventScene3& s) {
    return Work(380)
        .on(TagPicture, {Act::darken(0.2f), Act::swapChild(TagPicture, "man_b_10.png"),
                         Act::fadeInTinting(0.2f),
                         Act::sound("Sound/bgm_horror_2.mp3", Sound::MusicLoop), Act::wait(1.0f), Act::chain(13)})
        .asCall(s, script(), "angry");
}

// The attack of the figure (382 and 454): the face leaves to the right,
// the figure slides in from the left, a whisper, then `lineTag` begins and
// the figure creeps closer over 40.5 s, breathing. With `voice`, 7 s after
// the line began the attack voice comes with a long shake (the line is long
// enough to end after it, so the scene is at rest before the strike's jolt).
Work attack(Work row, int lineTag, bool voice) {
    std::vector<Act> figure{Act::wait(0.4f),
                            Act::moveTo(0.25f, Vec2(160, 280)),
                            Act::sound(kSurprise2, Sound::Effect, true),
                            Act::wait(1.0f),
                            Act::sound(kWhisper),
                            Act::wait(1.4f),
                            Act::chain(lineTag),
                            Act::on(kSecond, {Act::together({Act::scaleTo(40.5f, 10.0f),
                                                             Act::moveTo(40.5f, Vec2(0, 530))}),
                                              Act::removeSelf()}),
                            Act::sound(kBreath, Sound::MusicOnce)};
    if (voice) {
        figure.push_back(Act::wait(7.0f));
        figure.push_back(Act::sound("Sound/voice/man_attack.mp3", Sound::MusicOnce));
        figure.push_back(Act::sceneShake(70, nullptr, 0.05f));
    }
    return row.preloads({kSurprise2, kWhisper, kZuburi, kDamage})
        .on(TagPicture, {Act::moveTo(0.25f, Vec2(480, 280)), Act::removeSelf()})
        .loads(kFigureSheet)
        .shows(at("bad_5_0.png", Vec2(-160, 280), 1.2f, kSecond))
        .on(kSecond, figure);
}
// The strike: a jolt, the figure thrown at her, red, her cry, and the
// last line with the bad-end music.
void redLayer(EventScene3& s) {
    kit::Flash red{engine::Color3B(255, 0, 0), 255, 0.1f};
    red.tag = kRed;
    red.effect = kZuburi;
    kit::flashLayer(&s, red);
}
template <int Step>
engine::CallFunc* strike(EventScene3& s) {
    return Work(Step)
        .onScene({Act::jolt(), Act::stop(kSecond),
                  Act::on(kSecond, {Act::together({Act::scaleTo(0.5f, 10.0f), Act::moveTo(0.3f, Vec2(0, 530))}),
                                    Act::removeSelf()}),
                  Act::wait(0.3f), Act::call("red", redLayer), Act::wait(0.1f), Act::sound(kDamage), Act::wait(0.8f),
                  Act::sound(kBadEndMusic, Sound::MusicOnce), Act::chain(21)})
        .asCall(s, script(), "strike");
}
// A black layer (tag 25) fades in over 1 s; half-way the ending goes.
template <int Step>
engine::CallFunc* blackHandOver(EventScene3& s) {
    return Work(Step).covers(TagCover, 1.0f).after(0.5f, {Act::toStep(kBadEnd)}).asCall(s, script(), "black");
}

// ---- Route of ending 26 (388 to 415) -----------------------------------------------

engine::CallFunc* listens392(EventScene3& s) {
    return Work(392)
        .shows(faceOf("man_b_1.png"))
        .hides(TagPicture)
        .on(TagPicture, {Act::wait(0.2f), Act::sound(kSurprise, Sound::Effect, true), Act::show(), Act::chain(12)})
        .covers(TagSelectLayer, 0.2f)
        .asCall(s, script(), "listens");
}
template <int Step>
engine::CallFunc* laughs(EventScene3& s) {
    return Work(Step)
        .sounds(kLaugh)
        .on(TagPicture, {Act::pulse(1.8f, 2.5f, 0.05f, 3), Act::chain(12)})
        .asCall(s, script(), "laugh");
}
// The forced choice on drinking: the question comes at once on the black
// layer; both answers lead on to 410.
const kit::ChoiceRow& drinkChoice() {
    static const kit::ChoiceRow row{408, {"やはり、飲む", "それでも、飲まない"}, 11, kit::DarkLayer::ReuseDelay,
                                    kSelect, true, 410, -1, -1, kit::Cleanup{}};
    return row;
}
void drinkPrompt(EventScene3& s) {
    s.sceneStep = 409;
    s.resumeStep = 410;
    s.keepSelectLayer = true;
    kit::endMusic();
    preloadMusic(drinkChoice().music);
    engine::CallFunc* prompt =
        kit::choicePrompt(s, drinkChoice(), EventScene3::kStepSelect, EventScene3::kStepForcedSelect);
    if (!kit::runOnChild(&s, TagSelectLayer, kit::seq({prompt}))) s.runAction(kit::seq({prompt}));
}
// The drink swells, the blood, the second picture fades in over 10 s,
// a shake, then her line.
void drinkShake(EventScene3& s) { kit::shakeNow(&s, kit::Shake{{Vec2(18, 10), Vec2(-16, -8)}, 6, 0.06f, 0.06f}); }
engine::CallFunc* forced410(EventScene3& s) {
    return Work(410)
        .on(TagPicture, {Act::scaleTo(0.7f, 10.0f), Act::fadeOut(0.2f),
                         Act::sound("Sound/effect/blood.mp3", Sound::MusicLoop), Act::wait(1.0f),
                         Act::swapChildScaled(TagPicture, "game_picture3_8_1.png", 1.0f), Act::fadeIn(10.0f),
                         Act::sound(kSurprise2), Act::call("shake", drinkShake), Act::wait(1.0f), Act::chain(21)})
        .asCall(s, script(), "forced");
}
// She pours it down: the lap's three gulps, and the white-out after them.
engine::CallFunc* drink410(EventScene3& s) {
    EventScene3* scene = &s;
    return kit::call("410 drink", [scene] {
        preloadEffect("Sound/effect/drink3.mp3");
        scene->runAction(kit::seq({kit::delay(0.2f), drinkJolts(scene, 410)}));
        scene->autoWaitStep(2.6f, 412);
    });
}

// ---- Route of ending 27 (416 to 429) -----------------------------------------------

void preload416(EventScene3&) { preloadEffect("Sound/voice/jibako_laugh_1.mp3"); }
// The lights go: a black layer fades in.
void lightsGo(EventScene3& s) {
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 0), TagSelectLayer)->runAction(kit::fadeIn(0.8f));
}
engine::CallFunc* lightsOut424(EventScene3& s) {
    return Work(424)
        .after(0.7f, {Act::call("dark", lightsGo), Act::wait(1.0f), Act::chain(12)})
        .asCall(s, script(), "lights out");
}
// The crash into the figure: the music holds, a bang, the struck figure
// and a short shake; the red flash; the figure goes with its cry.
void crashShake(EventScene3& s) { kit::shakeNow(&s, kit::Shake{{Vec2(-6, -8), Vec2(8, 10)}, 7, 0.05f, 0.05f}); }
void redFlashFound(EventScene3& s) {
    kit::Flash red = redFlash();
    red.preload = "Sound/voice/man_found.mp3";
    kit::flashLayer(&s, red);
}
engine::CallFunc* crash428(EventScene3& s) {
    return Work(428)
        .onScene({Act::pauseMusic(), Act::sound("Sound/effect/car_crash_bomb.mp3"),
                  Act::swapChild(TagPicture, "bad_3_1_1.png"), Act::call("hit", crashShake), Act::wait(0.6f),
                  Act::call("red", redFlashFound), Act::wait(1.1f), Act::resumeMusic(), Act::remove(TagPicture),
                  Act::sound("Sound/voice/man_found.mp3"), Act::wait(2.5f), Act::toStep(kBadEnd)})
        .asCall(s, script(), "crash");
}

engine::CallFunc* badEndMusic22(EventScene3& s) { return badEndMusic(s, 428, 22); }

// ---- Route of ending 28 (430 to 455) -----------------------------------------------

// The photograph, as the choice left it; a scene started here fades it in
// (and begins the text once more when it shows).
void photographLeft(EventScene3& s) {
    if (s.getChildByTag(TagPicture)) return;
    kit::loadChapterSheet(kIdeaSheet);
    kit::revealPicture(&s, "game_picture_13.png", Vec2(160, 278), s.dpiScale, TagPicture,
                       kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255), kit::delay(0.6f),
                                 kit::labelChain(&s, 11, "430 chain 11")}),
                       true);
}
// Voices: a call to halt, a whisper, then the friend's line.
Work voices(Work row, const char* first, const char* second, int labelTag) {
    return row.sounds(first).after(0.5f, {Act::sound(second), Act::wait(1.7f), Act::chain(labelTag)});
}
// The outburst is over: picture and layer go, the engine noise again, the
// page is hidden and, 2 s later, the friend's answer.
engine::CallFunc* outburstEnds(EventScene3& s) {
    EventScene3* scene = &s;
    RPGLabel* page = s.getChildByTag<RPGLabel>(20);
    return kit::call("448 outburst ends", [scene, page] {
        kit::runOnChild(scene, TagPicture, kit::fadeAndRemove(0.2f));
        kit::runOnChild(scene, TagSelectLayer, kit::fadeAndRemove(0.2f));
        kit::playSound(kCar, Sound::MusicLoop);
        if (page) page->setVisible(false);
        scene->autoWaitStep(2.0f, 450);
    });
}
// The father's face flickers; her long laugh, then her grin out of the dark.
void fatherAndGrin(EventScene3& s) {
    fatherFlicker(s, kSecond,
                  {kit::delay(3.5f), kit::soundCue("Sound/voice/man_laugh_4.mp3", Sound::Effect, "450 sound")},
                  {kit::delay(0.5f)}, engine::Color3B(100, 100, 100));
    grinAfterTheLaugh(s, 450);
}

}  // namespace

kit::Listed<StepRow> laterRows() {
    return {
        // Ending 24.
        // The halted car: her startled face over black, as the choice left it.
        Work(348).does(haltRoad).showsUnlessThere(faceOf("man_b_2.png")).layerUnlessThere(TagSelectLayer, kOpaqueBlack),
        Work(352).plays(kTired).preloads({kWalkLeaf}),
        ghostDrops(Work(354).endsMusic(), {})
            .jolts({Act::wait(0.7f), Act::chain(20)})
            .sounds(kWalkLeaf),
        ghostFace(Work(356).playsOnce(kMiminari)).does(drinkItAllSpelled),
        Work(362)
            .loads(kBlurSheet)
            .shows(at("game_picture3_8_2.png", Vec2(160, 280), 2.2f))
            .flattens(TagPicture, 0.0f)
            .on(TagPicture, {Act::scaleTo(0.3f, 2.2f)})
            .after(0.6f, {Act::chain(22)}),
        whiteOut(Work(366).preloads({kLaugh}), 20, kBlurSheet, 368),
        laughingFace(Work(368)),
        // Ending 25.
        Work(370).first(haltRoad),
        Work(372).plays(kStory).after(0.8f, {Act::chain(5)}),
        Work(374).preloads({"Sound/effect/gatan.mp3"}),
        Work(376).preloads({kSurprise2}),
        faceInTheDark(Work(378)),
        longLaugh(Work(380)),
        attack(Work(382), 20, false),
        // Ending 26.
        // The halted car: her face over black, as the choice left it.
        Work(388)
            .first(haltRoad)
            .layerUnlessThere(TagSelectLayer, kOpaqueBlack)
            .showsUnlessThere(faceOf("man_b_6.png"))
            .plays(kThrill),
        Work(392).preloads({kSurprise}),
        Work(396).preloads({kLaugh}),
        Work(402).preloads({kLaugh3}),
        longLaugh(Work(404)),
        // The faded face becomes the red drink.
        Work(406)
            .loads(kBlurSheet)
            .swaps(TagPicture, "game_picture3_8_0.png")
            .on(TagPicture, {Act::fadeInTinting(1.3f)}),
        Work(408).makesLabels().does(drinkPrompt),
        Work(410).preloads({kSurprise2}),
        whiteOut(Work(412).removes({20, 21}), 20, kBlurSheet, 414),
        laughingFace(Work(414)),
        // Ending 27.
        Work(416).first(preload416).playsIfSilent(kCar),
        // The car halts: a white flash, the road stops, the lights go.
        Work(424)
            .layer(TagSelectLayer, engine::Color4B(255, 255, 255, 0),
                       {Act::fadeIn(0.1f), Act::wait(0.1f), Act::fadeOut(0.1f), Act::removeSelf()})
            .endsMusic()
            .does(haltRoad)
            .after(1.7f, {Act::chain(11)}),
        Work(426).preloads({kWhisper}),
        // The voice from the dark: a figure slowly comes out of it.
        Work(428)
            .does(dropRoad)
            .loads("bad3/bad3_1")
            .sounds(kWhisper)
            .preloads({kZuburi, "Sound/effect/car_crash_bomb.mp3"})
            .showsDark(at("bad_3_1_0.png", Vec2(160, 280), 1.25f),
                     {Act::together({Act::fadeTo(2.0f, 200), Act::tintTo(2.0f, 255, 255, 255)})})
            .after(3.8f, {Act::sound("Sound/voice/man_what.mp3", Sound::MusicOnce), Act::wait(4.6f), Act::chain(21)})
            .on(TagPicture, {Act::scaleTo(50.0f, 2.8f)}),
        // Ending 28.
        Work(430)
            .preloads({"Sound/voice/jibako_stop_0.mp3", kWhisper})
            .layerUnlessThere(TagSelectLayer, kOpaqueBlack)
            .does(photographLeft),
        voices(Work(432)
                   .unloads({kIdeaSheet})
                   .preloads({"Sound/voice/jibako_stop_2.mp3", "Sound/voice/man_whisper_5.mp3", kLaugh}),
               kWhisper, "Sound/voice/jibako_stop_0.mp3", 12),
        voices(Work(434), "Sound/voice/jibako_stop_2.mp3", "Sound/voice/man_whisper_5.mp3", 11),
        Work(440).preloads({kHirameki}),
        limitPicture(Work(442).unloads({"game_picture_3/game_picture3_3"}), 15),
        Work(450).preloads({kSurprise2, "Sound/voice/man_laugh_4.mp3"}).removes({20}).does(fatherAndGrin),
        popsFace(Work(452).sounds(kSurprise2), "man_b_6.png").after(0.4f, {Act::chain(11)}),
        attack(Work(454), 20, true),
    };
}

std::vector<ClosureRow> laterClosures() {
    return {
        {354, "girl", girlGone354},
        {368, "bad end", musicThen21<368>},
        {368, "white", whiteFlash<368>},
        {376, "thud", thud376},
        {380, "angry", angry380},
        {382, "strike", strike<382>},
        {382, "black", blackHandOver<382>},
        {392, "listens", listens392},
        {398, "laugh", laughs<398>},
        {400, "laugh", laughs<400>},
        {410, "forced", forced410},
        {410, "drink", drink410},
        {414, "bad end", musicThen21<414>},
        {414, "white", whiteFlash<414>},
        {424, "lights out", lightsOut424},
        {428, "bad end", badEndMusic22},
        {428, "crash", crash428},
        {444, "page", pageTurn<446>},
        {446, "page", pageTurn<448>},
        {448, "outburst ends", outburstEnds},
        {454, "strike", strike<454>},
        {454, "black", blackHandOver<454>},
    };
}

}  // namespace lap2::bad
