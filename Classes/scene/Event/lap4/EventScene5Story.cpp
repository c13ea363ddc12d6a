// Steps 78 to 195 of the fifth event scene: the true story after the quiz,
// from the drive up the abandoned road to the father's last question;
// steps 200 to 205: ending 31 and the way to the ending scene (the lap's
// caption, EventScene5Tables.cpp). The taps that end their waits are in the
// lap's tap table, the texts in EventScene5StoryTexts.cpp.
//
// A step's work is one row of the kit's form (kit::Work): what it removes
// and unloads, its music and sounds, the picture it shows, its own effect
// and the delayed chain that begins its first label, in the order written.
// Its labels come from the label table.
#include "scene/Event/lap4/EventScene5Script.h"

namespace lap4 {

namespace {

using engine::Vec2;

constexpr const char* kLaugh = "Sound/voice/a_laugh_1.mp3";
constexpr const char* kGhostCalling = "Sound/effect/ghost_calling.mp3";
constexpr const char* kHirameki = "Sound/effect/hirameki.mp3";
constexpr const char* kSuprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kCar = "Sound/effect/car.mp3";
constexpr const char* kBlood = "Sound/effect/blood.mp3";

constexpr const char* kPic5_2 = "game_picture_5/game_picture5_2";
constexpr const char* kPic4_3 = "game_picture_4/game_picture4_3";
constexpr const char* kPic4_4 = "game_picture_4/game_picture4_4";
constexpr const char* kPic4_5 = "game_picture_4/game_picture4_5";
constexpr const char* kPic14 = "game_picture/game_picture14";
constexpr const char* kPic17 = "game_picture/game_picture17";
constexpr const char* kPic6[] = {"game_picture_6/game_picture6_1", "game_picture_6/game_picture6_2",
                                 "game_picture_6/game_picture6_3", "game_picture_6/game_picture6_4",
                                 "game_picture_6/game_picture6_5", "game_picture_6/game_picture6_6"};
constexpr const char* kEnd3 = "end3/end3_1";

constexpr int kLabelMain = 11;
constexpr int kLabelBelow = 12;
constexpr int kLabelThird = 13;
constexpr int kLabelLow = 20;
constexpr int kFlash = 25;      // the crash's white flash, the final black
constexpr int kWhite = 46;      // the white-outs

// ---- The work of a step -----------------------------------------------------------


// The picture: a sprite of `frame` at `at`, scaled by `scale` times the dpi
// scale, as child 17, transparent, fading in over `fade` s (none when 0).
engine::Sprite* showPicture(EventScene5& s, const char* sheet, const char* frame, float fade,
                            const Vec2& at = Vec2(160, 278), float scale = 1.0f) {
    return kit::sheetPicture(&s, sheet, frame, fade, at, s.dpiScale * scale);
}

// The full-window layer of the white-outs and the final black: transparent,
// in `colour`, kept on the window while the scene quakes.
engine::LayerColor* windowLayer(EventScene5& s, const engine::Color3B& colour, int tag) {
    return kit::fullWindowLayer(&s, engine::Color4B(colour.r, colour.g, colour.b, 0), tag);
}

// A story picture of its own sheet, fading in over a second.
kit::Picture picture(const char* sheet, const char* frame, Vec2 at = Vec2(160, 278), float scale = 1.0f) {
    return {sheet, frame, at, scale, 1.0f};
}

// ---- Effects of single steps -------------------------------------------------------

// The picture of the man in the road jumps in and slowly fills the screen.
void manInTheRoad(EventScene5& s) {
    engine::Sprite* picture = showPicture(s, kPic4_4, "game_picture4_4.png", 0.0f);
    picture->setOpacity(0);
    picture->runAction(kit::seq(
        {kit::fadeIn(1.0f), kit::spawn({kit::scaleTo(30.0f, 4.0f * s.dpiScale), kit::moveTo(30.0f, Vec2(160, 78))})}));
}

// The crash: the picture slides in from the left, and the flash follows.
void crash(EventScene5& s) {
    engine::Sprite* picture = showPicture(s, kPic4_5, "game_picture4_5.png", 0.0f, Vec2(-160, 278));
    picture->runAction(kit::moveTo(0.2f, Vec2(160, 278)));
    kit::runProgram(&s, {{1.0f, kit::crashFlash(&s, {118, "Sound/effect/car_crash.mp3", kLabelMain, kPic4_5})}});
}

// Bleeding: the black ground slowly turns red (the next tap takes it back).
void bleeding(EventScene5& s) { kit::runOnChild(&s, kDark, kit::tintTo(10.0f, 255, 0, 0)); }

// The friend's story, faded out, gives way to the unfair thought.
void unfair(EventScene5& s) {
    if (engine::Node* label = s.getChildByTag(kLabelLow)) {
        // A readied label is transparent itself: its letters follow its
        // opacity only once it is opaque and passes it on.
        label->setCascadeOpacityEnabled(true);
        label->setOpacity(255);
        label->runAction(kit::seq({kit::fadeOut(1.0f), kit::delay(0.5f), kit::labelChain(&s, kLabelMain, "128 chain 11"),
                                   kit::removeSelf()}));
    }
}

// A chant line: tinted towards red over `seconds`, then begun (nothing
// when the line is gone).
engine::CallFunc* redTintLine(EventScene5& s, int tag, float seconds) {
    EventScene5* scene = &s;
    return kit::call(engine::format("130 red line %d", tag), [scene, tag, seconds] {
        if (auto* line = scene->getChildByTag<RPGLabel>(tag)) {
            line->runAction(kit::tintTo(seconds, 255, 0, 0));
            line->Begin();
        }
    });
}

// The chant: three large white lines, each turning red, one after another.
void chant(EventScene5& s) {
    const float angles[] = {30.0f, -20.0f, 0.0f};
    std::vector<RPGLabel*> lines = s.showStepLabels(130);
    for (size_t i = 0; i < lines.size() && i < 3; ++i) {
        lines[i]->setCascadeColorEnabled(true);
        lines[i]->setColor(engine::Color3B(255, 255, 255));
        lines[i]->setRotation(angles[i]);
    }
    kit::runOnChild(&s, kLabelMain, kit::tintTo(15.0f, 255, 0, 0));
    kit::runProgram(&s, {{3.2f, redTintLine(s, kLabelBelow, 15.0f)}, {2.7f, redTintLine(s, kLabelThird, 10.0f)}});
}

void toTheResolve(EventScene5& s) {
    kit::removeChildren(&s, {kLabelMain, kLabelBelow, kLabelThird});
    s.sceneStep = 134;
}

// The resolve: the large line, then fast reading is allowed again.
void resolve(EventScene5& s) {
    s.showStepLabels(134);
    s.SkipOK();
}

// A music cue: the music starts looping, then label `tag` begins.
engine::CallFunc* musicCue(EventScene5& s, int step, const char* music, int tag) {
    EventScene5* scene = &s;
    return kit::call(engine::format("%d music cue", step), [scene, music, tag] {
        kit::playSound(music, Sound::MusicLoop);
        if (auto* label = scene->getChildByTag<RPGLabel>(tag)) label->Begin();
    });
}

// The bright picture fades in; its music begins the thought.
void brightPicture(EventScene5& s) {
    engine::Sprite* picture = showPicture(s, kPic17, "game_picture_17.png", 0.0f);
    picture->setOpacity(0);
    picture->runAction(
        kit::seq({kit::fadeIn(0.3f), kit::delay(0.6f), musicCue(s, 136, "Sound/bgm_think.mp3", kLabelMain)}));
}

// The angry picture comes out of black and pulses dark and light.
void angryPicture(EventScene5& s) {
    engine::Sprite* picture = showPicture(s, kPic6[3], "game_picture6_4.png", 1.0f);
    picture->setColor(engine::Color3B(0, 0, 0));
    picture->runAction(
        engine::RepeatForever::create(kit::seq({kit::tintTo(3.0f, 180, 180, 180), kit::tintTo(3.0f, 10, 10, 10)})));
}

// The crying picture is shown dark grey.
void cryingPicture(EventScene5& s) {
    showPicture(s, kPic6[4], "game_picture6_5.png", 1.0f)->setColor(engine::Color3B(60, 60, 60));
}

// The picture goes black and invisible, shows Suzune's farewell, and comes
// back; then her line begins.
void farewellSwap(EventScene5& s) {
    kit::loadChapterSheet(kPic6[5]);
    auto* picture = s.getChildByTag<engine::Sprite>(TagPicture);
    if (!picture) return;
    picture->runAction(kit::seq({kit::darken(0.5f), kit::pictureSwap(picture, "game_picture6_6.png", "170 picture swap"),
                                 kit::spawn({kit::tintTo(0.5f, 255, 255, 255), kit::fadeIn(0.5f)}),
                                 kit::labelChain(&s, kLabelMain, "170 chain 11")}));
}

// A white-out: the screen turns white over 5.6 s; at full white `clearing`
// takes the labels and the picture; a second later the white fades to
// black-transparent over 1 s and `followUp` runs.
void whiteOut(EventScene5& s, engine::CallFunc* clearing, engine::CallFunc* followUp) {
    engine::LayerColor* white = windowLayer(s, engine::Color3B(255, 255, 255), kWhite);
    white->runAction(kit::seq({kit::spawn({kit::fadeTo(5.6f, 255), kit::tintTo(5.6f, 255, 255, 255)}), clearing,
                               kit::delay(1.0f), kit::spawn({kit::fadeTo(1.0f, 0), kit::tintTo(1.0f, 0, 0, 0)}),
                               followUp, kit::removeSelf()}));
}

engine::CallFunc* clearing(EventScene5& s, int step, std::initializer_list<int> tags, const char* sheet = nullptr) {
    EventScene5* scene = &s;
    const std::vector<int> gone(tags);
    const std::string unload = sheet ? sheet : "";
    return kit::call(engine::format("%d white", step), [scene, gone, unload] {
        for (int tag : gone) kit::removeChild(scene, tag);
        if (!unload.empty()) kit::unloadChapterSheet(unload);
    });
}

void suzuneLeaves(EventScene5& s) {
    whiteOut(s, clearing(s, 172, {kLabelMain, TagPicture}, kPic6[5]), kit::labelChain(&s, kLabelBelow, "172 chain 12"));
}

void friendLaughs(EventScene5& s) {
    s.runAction(kit::seq({kit::delay(1.1f), kit::quizPulse(s, quizParams(), 3, true, kLabelMain, "174 laughing face")}));
}

void friendLeaves(EventScene5& s) {
    whiteOut(s, clearing(s, 176, {kLabelMain, TagPicture}), kit::labelChain(&s, kLabelBelow, "176 chain 12"));
}

void fatherLeaves(EventScene5& s) {
    whiteOut(s, clearing(s, 192, {kLabelLow, TagPicture}), kit::stepSetter(s.sceneStep, 194, "192 to 194"));
}

// The friend's face bursts out of the dark; the last thought follows its
// music.
void whoIsShe(EventScene5& s) {
    const float dpi = s.dpiScale;
    engine::Sprite* face = kit::addPicture(&s, "man_b_6.png", Vec2(160, 280), 0.0f, TagPicture);
    face->setOpacity(0);
    face->setColor(engine::Color3B(0, 0, 0));
    face->runAction(kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255),
                                kit::seq({kit::scaleTo(0.2f, 2.5f * dpi), kit::scaleTo(0.1f, 1.8f * dpi)})}));
    kit::runProgram(&s, {{0.4f, musicCue(s, 194, "Sound/bgm_thrill_short.mp3", kLabelLow)}});
}

kit::Listed<StepRow> works() {
    return {
        Work(82).unloads({"game_picture_5/game_picture5_1"}).shows(picture(kPic5_2, "game_picture5_2.png")),
        Work(86).preloads({kLaugh}),
        Work(88).sounds(kLaugh).after(0.8f, {Act::chain(kLabelMain)}),
        Work(90).plays("Sound/bgm_title.mp3"),
        Work(94).endsMusic(),
        Work(100).plays(kCar).does([](EventScene5& s) { kit::runOnChild(&s, TagPicture, kit::fadeIn(0.3f)); }).after(0.4f, {Act::chain(kLabelMain)}),
        Work(102).sounds(kLaugh).after(0.8f, {Act::chain(kLabelMain)}),
        Work(108).unloads({kPic5_2}),
        Work(110).shows(picture(kPic4_3, "game_picture4_3.png")).after(1.2f, {Act::chain(kLabelMain)}),
        Work(114).unloads({kPic4_3}).does(manInTheRoad).after(1.2f, {Act::chain(kLabelLow)}),
        Work(116).unloads({kPic4_4}).preloads({"Sound/effect/car_crash_break.mp3"}),
        Work(118).endsMusic().sounds("Sound/effect/car_crash_break.mp3").preloads({"Sound/effect/car_crash.mp3"}).does(crash),
        Work(120).plays(kBlood).does(bleeding),
        Work(122).playsOnce("Sound/bgm_end.mp3"),
        Work(124).removes({kLabelLow}),
        Work(126).removes({kLabelLow}),
        Work(128).does(unfair),
        Work(130).makesLabels().playsOnce("Sound/bgm_crisis.mp3").does(chant),
        Work(132).makesLabels().does(toTheResolve),
        Work(134).makesLabels().preloads({"Sound/voice/ghost_laugh_1.mp3"}).does(resolve),
        Work(136).unloads({kPic14}).does(brightPicture),
        Work(140).plays("Sound/bgm_continue.mp3"),
        Work(150).preloads({"Sound/effect/suzune.mp3"}),
        Work(152).sounds("Sound/effect/suzune.mp3"),
        Work(156).plays("Sound/bgm_end_1.mp3").shows(picture(kPic6[0], "game_picture6_1.png")).after(0.7f, {Act::chain(kLabelMain)}),
        Work(158).unloads({kPic6[0]}).shows(picture(kPic6[1], "game_picture6_2.png")).after(0.7f, {Act::chain(kLabelMain)}),
        Work(160).unloads({kPic6[1]}),
        // The sheet of step 158 is unloaded once more; it is gone already.
        Work(162).unloads({kPic6[1]}).shows(picture(kPic6[2], "game_picture6_3.png")),
        Work(164).unloads({kPic6[2]}).plays("Sound/bgm_angry.mp3").does(angryPicture).after(0.7f, {Act::chain(kLabelMain)}),
        Work(166).unloads({kPic6[3]}).plays("Sound/bgm_cry_jibako.mp3").does(cryingPicture).after(0.7f, {Act::chain(kLabelMain)}),
        Work(170).does(farewellSwap),
        Work(172).unloads({kPic6[4]}).playsOnce(kGhostCalling).does(suzuneLeaves),
        Work(174).preloads({kLaugh}).does(friendLaughs),
        Work(176).playsOnce(kGhostCalling).does(friendLeaves),
        Work(178).shows(picture(kEnd3, "end_3_1.png", Vec2(160, 238), 1.4f)).after(0.7f, {Act::chain(kLabelLow)}),
        Work(182).plays("Sound/bgm_story.mp3"),
        Work(192).playsOnce(kGhostCalling).preloads({kSuprise2}).does(fatherLeaves),
        Work(194).sounds(kSuprise2).does(whoIsShe),
    };
}

kit::Listed<StepRow> stepRows() { return works(); }

// ---- Closures that end labels -----------------------------------------------------

engine::CallFunc* to100(EventScene5& s) { return kit::stepSetter(s.sceneStep, 100, "98 to 100"); }
engine::CallFunc* to124(EventScene5& s) { return kit::stepSetter(s.sceneStep, 124, "122 to 124"); }
engine::CallFunc* to126(EventScene5& s) { return kit::stepSetter(s.sceneStep, 126, "124 to 126"); }
engine::CallFunc* to128(EventScene5& s) { return kit::stepSetter(s.sceneStep, 128, "126 to 128"); }
engine::CallFunc* to132(EventScene5& s) { return kit::stepSetter(s.sceneStep, 132, "130 to 132"); }

// The ghost's laugh after the resolve: the line fades away (it stays, only
// invisible), then the ghost's face blinks twice over a long quake, with
// the flash of insight while it shows; the thought begins at 6.6 s.
engine::CallFunc* storyGhostQuake(EventScene5& s) {
    EventScene5* scene = &s;
    // The line is the label whose end runs this, found by its tag: holding
    // it would keep the label and its end function alive for each other.
    return kit::call("134 ghost quake", [scene] {
        if (engine::Node* line = scene->getChildByTag(kLabelMain)) {
            // A readied label is transparent itself: its letters follow its
            // opacity only once it is opaque and passes it on.
            line->setCascadeOpacityEnabled(true);
            line->setOpacity(255);
            line->runAction(kit::fadeOut(1.0f));
        }
        ghostQuake(*scene, "134", {kit::fadeIn(1.8f), kit::fadeOut(0.5f), kit::fadeIn(1.8f),
                                   kit::soundCue(kHirameki, Sound::Effect, "134 insight"), kit::delay(1.0f),
                                   kit::fadeOut(0.5f), kit::delay(1.0f)},
                   [] { engine::AudioEngine::getInstance()->preloadEffect(kHirameki); });
    });
}

// The friend's music stops; half a second later Suzune goes on.
engine::CallFunc* musicBreak(EventScene5& s) {
    EventScene5* scene = &s;
    return kit::call("160 music break", [scene] {
        kit::endMusic();
        kit::runProgram(scene, {{0.5f, kit::labelChain(scene, kLabelBelow, "160 chain 12")}});
    });
}

// The crying picture lightens, its music stops, and the end music begins
// Suzune's last line.
engine::CallFunc* pictureLiftCue(EventScene5& s) {
    EventScene5* scene = &s;
    return kit::call("166 picture lift", [scene] {
        kit::runOnChild(scene, TagPicture, kit::tintTo(1.0f, 255, 255, 255));
        kit::endMusic();
        kit::runProgram(scene, {{0.5f, musicCue(*scene, 166, "Sound/bgm_end_1.mp3", kLabelBelow)}});
    });
}

// The last thought ends in black; ending 31 follows 2 s later.
engine::CallFunc* fadeToBlack(EventScene5& s) {
    EventScene5* scene = &s;
    return kit::call("194 fade to black", [scene] {
        engine::LayerColor* black = windowLayer(*scene, engine::Color3B(0, 0, 0), kFlash);
        black->runAction(kit::seq({kit::fadeTo(1.0f, 255), kit::delay(1.0f),
                                   kit::stepSetter(scene->sceneStep, EventScene5::kStepEnding, "194 to 200")}));
    });
}

// ---- Labels ---------------------------------------------------------------------


constexpr Reveal kSuzuneSlow = rv(0.12f, 0.9f, 0.5f, 0.0f, false);
constexpr Reveal kFather = rv(0.12f, 1.0f, 1.0f, 0.0f, false);
constexpr Reveal kChant = rv(0.1f, 0.0f, 0.0f, 0.0f, false);

// A label at (x, y) in `size` points.
LabelRow placed(LabelRow row, float x, float y, float size = kit::kFontSize) {
    row.slot = -1;
    row.x = x;
    row.y = y;
    row.size = size;
    return row;
}

std::vector<LabelRow> labelRows() {
    std::vector<LabelRow> rows;
    // The narrator's pages: label 11.
    for (int step : {78, 80, 82, 84, 106, 138, 140, 142, 144, 146, 148, 150}) rows.push_back({step, 11, LabelGirl2, 0});
    // The friend's talk (label 11) and the narrator's thought under it (12,
    // in the slot below her lines).
    struct Talk {
        int step, thoughtSlot;
        Begin begin;
    };
    for (const Talk& t : {Talk{88, 3, Begin::Closure}, Talk{90, 3, Begin::Now}, Talk{92, 3, Begin::Now},
                          Talk{94, 3, Begin::Now}, Talk{102, 4, Begin::Closure}, Talk{104, 3, Begin::Now}}) {
        rows.push_back({t.step, 11, LabelBoySay, 0, kCommonHold, t.begin, End::Next});
        rows.push_back({t.step, 12, LabelGirl2, t.thoughtSlot, kCommonReveal, Begin::Closure});
    }
    const std::vector<LabelRow> story = {
        {86, 11, LabelGirl2, 0},
        {96, 11, LabelBoySay, 0},
        placed({98, 11, LabelThink, -1, rv(0.3f, 1.0f, 1.0f, 1.8f, false), Begin::Now, End::Closure, "to 100"}, 80, 228,
               40),
        {100, 11, LabelGirlSay, 0, kCommonReveal, Begin::Closure},
        {108, 11, LabelGirl2, 0},
        {110, 11, LabelGirl2, 0, kCommonReveal, Begin::Closure},
        {112, 12, LabelGirl2, 1},
        {114, 20, LabelGirl2, 0, kFixed, Begin::Closure},
        {116, 11, LabelGirl2, 0},
        {118, 11, LabelGirl2, 0, kCommonReveal, Begin::Closure},
        {120, 11, LabelGirl2, 0, kFixed},
        {122, 20, LabelGirl2, 0, kEpilogue, Begin::Now, End::Closure, "to 124"},
        {124, 20, LabelGirl2, 0, kEpilogue, Begin::Now, End::Closure, "to 126"},
        {126, 20, LabelGirl2, 0, rv(0.18f, 1.18f, 0.5f, 3.6f, false), Begin::Now, End::Closure, "to 128"},
        {128, 11, LabelGirl2, 0, kQuickFixed, Begin::Closure},
        placed({130, 11, LabelGirl2, -1, kChant, Begin::Now, End::None}, 8, 450, 40),
        placed({130, 12, LabelGirl2, -1, kChant, Begin::Closure, End::None}, 8, 250, 40),
        placed({130, 13, LabelGirl2, -1, kChant, Begin::Closure, End::Closure, "to 132"}, 8, 440, 50),
        placed({134, 11, LabelGirl2, -1, rv(0.2f, 0.5f, 0.5f, 2.0f, false), Begin::Now, End::Closure,
                "ghost quake"},
               18, 238, 40),
        {134, 12, LabelGirl2, 0, kCommonReveal, Begin::Closure},
        {136, 11, LabelGirl2, 0, kFixed, Begin::Closure},
        {152, 11, LabelBoy, 0, kLingering},
        {154, 11, LabelBoy, 0, kLingering},
        {156, 11, LabelBoy, 0, kLingering, Begin::Closure},
        {158, 11, LabelBoy, 0, kLingering, Begin::Closure},
        {160, 11, LabelBoy, 0, rv(0.12f, 0.9f, 0.5f, 0.5f), Begin::Now, End::Closure, "music break"},
        {160, 12, LabelBoy, 2, kLingering, Begin::Closure},
        {162, 11, LabelBoy, 0, kSuzuneSlow},
        {164, 11, LabelBoy, 0, kSuzuneSlow, Begin::Closure},
        {166, 11, LabelBoy, 0, rv(0.12f, 0.9f, 0.5f, 0.5f, false), Begin::Closure, End::Closure, "picture lift"},
        {166, 12, LabelBoy, 4, kSuzuneSlow, Begin::Closure},
        {168, 11, LabelBoy, 0, kSuzuneSlow},
        {170, 11, LabelBoy, 0, kSuzuneSlow, Begin::Closure},
        {172, 12, LabelGirl2, 0, kCommonReveal, Begin::Closure},
        {174, 11, LabelBoySay, 0, kFixed, Begin::Closure},
        {176, 12, LabelGirl2, 0, kCommonReveal, Begin::Closure},
        {178, 20, LabelThink, 0, kFixed, Begin::Closure},
        {180, 20, LabelThink, 0, kFather},
        {182, 21, LabelThink, 1, kFather},
        {184, 20, LabelGirl2, 0, kFixed},
        {186, 20, LabelThink, 0, kFather},
        {188, 20, LabelThink, 0, kFather},
        {190, 20, LabelThink, 0, kFather},
        {194, 20, LabelGirl2, 0, rv(0.2f, 1.0f, 1.0f, 2.0f, false), Begin::Closure, End::Closure, "fade to black"},
    };
    rows.insert(rows.end(), story.begin(), story.end());
    return rows;
}

}  // namespace

const Segment& storySegment() {
    static const Segment segment{
        stepRows(),
        labelRows(),
        storyTexts(),
        {},
        // Closures that end labels.
        {
            {98, "to 100", to100},
            {122, "to 124", to124},
            {124, "to 126", to126},
            {126, "to 128", to128},
            {130, "to 132", to132},
            {134, "ghost quake", storyGhostQuake},
            {160, "music break", musicBreak},
            {166, "picture lift", pictureLiftCue},
            {194, "fade to black", fadeToBlack},
        },
    };
    return segment;
}

const Segment& endingSegment() {
    static const Segment segment{{}, {}, {}, {}, {}};
    return segment;
}

}  // namespace lap4
