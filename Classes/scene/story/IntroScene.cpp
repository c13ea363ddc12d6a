/*
 * Plays a short horror cinematic, mostly from data tables: a flickering picture, three typed
 * texts, three walls of repeated words, a ghost's rush and nine flashed letters. init builds the
 * picture and the ghost unseen, and update hands the script to the story runner, which moves
 * between steps on timers, taps and the ends of labels or acts. The text and label tables are
 * matched by step and tag. Step 16 leaves the tables for flashLetters, a timed list of cues whose
 * last one calls finish, where progress is saved and the title follows.
 */
#include "scene/story/IntroScene.h"

#include "CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "engine/platform/AudioEngine.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Sprite.h"
#include "scene/SceneFactories.h"
#include "scene/kit/EventWords.h"
#include "scene/SceneSupport.h"
#include "ui/RPGLabel.h"

using namespace kit::rows;
using Act = kit::Act<IntroScene>;
using Work = kit::Work<IntroScene>;

namespace {

constexpr const char* kGirl = "Sound/text_girl.wav";
constexpr const char* kLight = "Sound/effect/light.mp3";
constexpr const char* kLightQ = "Sound/effect/light_q.mp3";
constexpr const char* kWalkLeaf = "Sound/effect/walk_leaf.mp3";
constexpr const char* kSuzune = "Sound/effect/suzune.mp3";
constexpr const char* kCryMusic = "Sound/bgm_cry_jibako.mp3";
constexpr const char* kCrisisMusic = "Sound/bgm_crisis.mp3";
// Played as music despite the effect folder, like the next one, so steps 12 and 14 preload them
// with preloadsMusic and they are not in init's effect list.
constexpr const char* kAppearMusic = "Sound/effect/jinako_appear.mp3";
constexpr const char* kRingMusic = "Sound/effect/miminari2.mp3";

// These three tags are used twice over: first by the girl's texts, then by the walls of step 10.
// Once step 12 has removed the walls, the flashed letters take kTagText1.
constexpr int kTagText1 = 2;
constexpr int kTagText2 = 3;
constexpr int kTagText3 = 4;

StoryScene::Frame introFrame() {
    // Mark, close button, leaving step, font size, readied by the factory,
    // sheets loaded and unloaded, voices by kind, tables.
    return {IntroScene::kTagMark, IntroScene::kTagClose, IntroScene::kStepLeaving, 20.0f, true,
            {"intro/intro1"},
            {"intro/intro1"},
            {{kGirl, false}},
            IntroScene::labelRows,
            IntroScene::texts};
}

// The light sequence: a flash is 0.1 s in, 0.1 s lit, 0.1 s out; a lit
// light stays on for `lit` seconds (negative: for good).
struct LightRow {
    const char* sound;
    // When true, the row is one 0.3 s blink and `lit` is not read.
    bool flash;
    float lit;
    float delayAfter;
};
// With the opening second included, the blinks start at 1.0, 2.4 and 2.8 s. The long light comes
// on at 4.2 s and is out again at 20.4 s, two more blinks start at 23.5 and 23.9 s, and the light
// that stays starts at 24.3 s.
const LightRow kLights[] = {
    {kLightQ, true, 0, 1.1f}, {kLightQ, true, 0, 0.1f}, {kLightQ, true, 0, 1.1f}, {kLight, false, 16.0f, 3.1f},
    {kLightQ, true, 0, 0.1f}, {kLightQ, true, 0, 0.1f}, {kLight, false, -1.0f, 0.0f},
};

// The picture's acts for the light sequence, a second after the start.
std::vector<Act> lightActs() {
    std::vector<Act> acts{Act::wait(1.0f)};
    for (const LightRow& row : kLights) {
        acts.push_back(Act::sound(row.sound));
        acts.push_back(Act::fadeIn(0.1f));
        // A row that is no flash and has a negative `lit` takes neither branch: it gets its
        // fade-in and no fade-out, which is how the last row leaves the picture lit.
        if (row.flash) {
            acts.push_back(Act::wait(0.1f));
            acts.push_back(Act::fadeOut(0.1f));
        } else if (row.lit >= 0.0f) {
            acts.push_back(Act::wait(row.lit));
            acts.push_back(Act::fadeOut(0.1f));
        }
        if (row.delayAfter > 0.0f) acts.push_back(Act::wait(row.delayAfter));
    }
    return acts;
}

// The flashed warning: each letter shows for `shown` s, then the pictures
// come back for `gap` s.
struct FlashRow {
    const char* letter;
    float shown;
    // Not read for the last row, since the pictures do not come back after it.
    float gap;
};
// Counted from the first cue, "く" shows from 0 to 0.5 s, "る" from 0.8 to 1.2 s, "ま" from 1.5 to
// 1.8 s, and "て" from 4.0 to 4.5 s. The closing bell sounds at 4.5 s and finish runs at 8.3 s.
const FlashRow kFlashes[] = {
    {"く", 0.5f, 0.3f}, {"る", 0.4f, 0.3f}, {"ま", 0.3f, 0.2f}, {"に", 0.2f, 0.2f}, {"き", 0.2f, 0.2f},
    {"を", 0.2f, 0.2f}, {"つ", 0.2f, 0.2f}, {"け", 0.2f, 0.2f}, {"て", 0.5f, 0.0f},
};
// Seconds from the closing bell to finish, so the bell can ring out over the empty screen.
constexpr float kClosingHold = 3.8f;

// The walls of "help me": silent, all at once for the first, a little
// slower for the two that follow.
constexpr Reveal kFirstWall = rv(0.03f, 0.0f, 0.0f, 0.0f, false, 0.02f);
constexpr Reveal kLaterWall = rv(0.025f, 0.0f, 0.0f, 0.0f, false);

// A wall of `words` "たすけて" to a line as label `tag` at `at`, turned by
// `rotation` degrees, readied without a letter sound.
RPGLabel* wall(IntroScene& s, int tag, int words, engine::Vec2 at, float rotation, const Reveal& r) {
    RPGLabel* label = s.CreateRPGLabel(IntroScene::KindGirl, tag, IntroScene::wallText(words));
    label->setPosition(at);
    label->Ready(r.interval, r.fade, r.newline, r.space, r.endWait, r.playRate);
    label->SetSE("");
    if (rotation != 0.0f) label->setRotation(rotation);
    return label;
}
// The only wall begun on the spot; its reddening is attached by the script in the same step.
void firstWall(IntroScene& s) { wall(s, kTagText1, 3, engine::Vec2(8, 400), 0.0f, kFirstWall)->Begin(); }
// Readied but not begun: the script's "wall B" begins it by tag 3 s into step 10, so the label
// must exist by then.
void secondWall(IntroScene& s) { wall(s, kTagText2, 4, engine::Vec2(88, 420), 30.0f, kLaterWall); }
// Begun by "wall C" 6 s into step 10. The end of this label moves the scene on to step 12, so
// without it the walls would never give way.
void thirdWall(IntroScene& s) { wall(s, kTagText3, 4, engine::Vec2(-152, 180), -40.0f, kLaterWall); }
// A wall reddens 2 s after it shows.
std::vector<Act> redden() { return {Act::wait(2.0f), Act::tintTo(6.0f, 255, 0, 0)}; }

// The flashed letters, each replacing the pictures for its moment, then the
// closing bell and the scene's end.
void flashLetters(IntroScene& s) {
    // The cues run later, after this call has returned, so they hold the scene as a pointer copied
    // by value.
    IntroScene* scene = &s;
    // Hides or shows the picture and the ghost together, passing over either one if it is not in
    // the scene.
    auto pictures = [scene](bool visible) {
        for (int tag : {IntroScene::kTagPicture, IntroScene::kTagGhost})
            if (engine::Node* n = scene->getChildByTag(tag)) n->setVisible(visible);
    };
    std::vector<kit::Cue> cues;
    // Each cue's time counts from the cue before it, so `wait` carries the pause from one letter's
    // row to the next letter's cue.
    float wait = 0.0f;
    const size_t last = sizeof(kFlashes) / sizeof(kFlashes[0]) - 1;
    for (size_t i = 0; i <= last; ++i) {
        const FlashRow row = kFlashes[i];
        const bool final = i == last;
        cues.push_back({wait, s.cue(std::string("letter ") + row.letter, [scene, row, final, pictures] {
                            pictures(false);
                            engine::Label* letter =
                                engine::Label::createWithTTF(row.letter, "Font/ipam.ttf", 40.0f, engine::Size::ZERO,
                                                             engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
                            letter->setScale(2.5f);
                            letter->setPosition(160, 240);
                            // All letters share kTagText1, so the restore and closing cues can
                            // take down whichever one is up without knowing its character.
                            scene->removeChildByTag(kTagText1, true);
                            scene->addChild(letter, kTagText1, kTagText1);
                            if (final) engine::AudioEngine::getInstance()->preloadEffect(kSuzune);
                        })});
        // The last letter gets no restore cue: the pictures it hid stay hidden through the closing
        // bell until the scene is left.
        if (!final)
            cues.push_back({row.shown, s.cue("restore", [scene, pictures] {
                                scene->removeChildByTag(kTagText1, true);
                                pictures(true);
                            })});
        // After the last letter its own showing time is still to be waited out, as no restore cue
        // has used it; after the others only the gap is left.
        wait = final ? row.shown : row.gap;
    }
    cues.push_back({wait, s.cue("closing sound", [scene] {
                        scene->removeChildByTag(kTagText1, true);
                        kit::playSound(kSuzune, kit::Sound::Effect);
                    })});
    cues.push_back({kClosingHold, s.cue("intro end", [scene] { scene->finish(); })});
    kit::runProgram(&s, cues);
}

}  // namespace

engine::Scene* IntroScene::scene() { return storyscene::sceneWith<IntroScene>("IntroScene"); }
engine::Scene* scenes::intro() { return IntroScene::scene(); }

IntroScene* IntroScene::create() { return engine::createAndInit(new IntroScene()); }

IntroScene::IntroScene() : StoryScene(introFrame()) {}

const kit::TextTable& IntroScene::texts() {
    // Built once, on the first call, so the returned reference stays valid for every later scene.
    static const kit::TextTable table = [] {
        kit::TextTable t;
        t.add({
            {2, kTagText1, "おとうさーん\nおかあさーん\nどこにいったの？\n\nおなかが　すいたよ\nさむくて　うごけない\nおうちに　かえり　たい"},
            {4, kTagText2, "そこに　だれかいるの？"},
            {8, kTagText3, "まって　いかないで\nおねがいが　あるの"},
        });
        return t;
    }();
    return table;
}

const std::vector<LabelRow>& IntroScene::labelRows() {
    // The first and third texts end on the mark and wait for a tap (tap rows 3 and 9). The second
    // has no tap row: its end closure "step 6" brings on the ghost, so the player cannot hold that
    // moment back.
    static const std::vector<LabelRow> rows = {
        {2, kTagText1, KindGirl, -1, kSlowReveal, kNow, kMark, nullptr, 8, 370},
        {4, kTagText2, KindGirl, -1, kSlowHold, kNow, kClosure, "step 6", 8, 130},
        {8, kTagText3, KindGirl, -1, kSlowReveal, kNow, kMark, nullptr, 8, 100},
    };
    return rows;
}

const kit::StoryScript<IntroScene>& IntroScene::script() {
    // Work sits on even steps, while the timer and tap rows below name the odd step that follows.
    // Step 0, for example, leads to the timer row {1, 5.0f, 2}, which goes on to step 2 after 5 s.
    // Where neither table has a row, the work must name the next step itself: "wall C end" goes to
    // 12 and stops the looping chatter, "rush end" goes to 16, and step 16 ends through
    // flashLetters. A new step needs one of these ways out or the scene stands still.
    static const kit::StoryScript<IntroScene> s{
        {
            // The failing light, over the girl's crying.
            Work(0).restartsTimer().plays(kCryMusic).setsSkipRate(-0.1f).on(kTagPicture, lightActs()).fallsThrough(),
            Work(2),
            Work(4).restartsTimer(),
            // The ghost drops into view.
            Work(6).restartsTimer()
                .on(kTagGhost, {Act::show(), Act::moveTo(0.2f, engine::Vec2(160, 20))})
                .jolts().sounds(kWalkLeaf)
                .fallsThrough(),
            Work(8),
            // The walls of "help me" over her chatter; the last one's end
            // darkens the scene.
            Work(10).playsOnce(kCrisisMusic)
                .does(firstWall).on(kTagText1, redden())
                .does(secondWall)
                .after(3.0f, {Act::performs("wall B", Work(10).on(kTagText2, redden()).begins(kTagText2))})
                .does(thirdWall)
                .endsLabel(kTagText3, Act::performs("wall C end", Work(10).stopsAction(kActionChatter).goesTo(12)))
                .after(6.0f, {Act::performs("wall C", Work(10).on(kTagText3, redden()).begins(kTagText3)
                                                          .on(kTagGhost, {Act::fadeOut(2.0f)})
                                                          .on(kTagPicture, {Act::tintTo(4.0f, 255, 0, 0)}))})
                .loopsOnScene(kActionChatter, {Act::sound(kGirl), Act::wait(0.08f)}),
            Work(12).endsMusic().preloadsMusic(kAppearMusic).restartsTimer()
                .removes({kTagText1, kTagText2, kTagText3})
                .blackens(kTagPicture)
                .fallsThrough(),
            // The ghost's rush.
            Work(14).playsOnce(kAppearMusic)
                .on(kTagPicture, {Act::fadeIn(0.1f)})
                .on(kTagGhost, {Act::fadeIn(0.1f)})
                .on(kTagGhost, {Act::wait(4.8f),
                                Act::together({Act::scaleToExactly(0.3f, 8.0f), Act::moveTo(0.3f, engine::Vec2(160, -250))}),
                                Act::performs("rush end", Work(14).endsMusic().preloadsMusic(kRingMusic).goesTo(16))})
                .restartsTimer()
                .fallsThrough(),
            // The ringing, and the flashed warning.
            Work(16).restartsTimer().playsOnce(kRingMusic)
                .on(kTagGhost, {Act::tintTo(6.0f, 0, 0, 0)})
                .does(flashLetters),
        },
        {{1, 5.0f, 2}, {7, 2.0f, 8}, {13, 2.0f, 14}},
        {{3, {}, {}, 4}, {9, {kTagText1, kTagText2, kTagText3}, {}, 10}},
    };
    return s;
}

std::string IntroScene::wallText(int words) {
    std::string text;
    for (int line = 1; line <= 14; ++line) {
        // Even lines are indented by two spaces, so the columns of words are staggered.
        if (line % 2 == 0) text += "  ";
        for (int w = 0; w < words; ++w) text += w ? "  たすけて" : "たすけて";
        // No line break after the fourteenth line. With `words` at 3 the wall holds 42 words on 14
        // lines.
        if (line < 14) text += "\n";
    }
    return text;
}

bool IntroScene::init() {
    if (!initFrame()) return false;
    scenesupport::preloadEffects({kLight, kLightQ, kWalkLeaf, kSuzune});
    // Comes before the sprites below, which are made from frame names.
    loadSheets();
    stepTimer = 0.0f;
    addCloseButton();
    engine::Sprite* picture =
        scenesupport::addFrameSprite(this, "intro_0.png", engine::Vec2(160, 240), dpiScale, kTagPicture);
    // Starts transparent because the light sequence of step 0 opens with a fade-in.
    picture->setOpacity(0);
    engine::Sprite* ghost =
        scenesupport::addFrameSprite(this, "intro_3.png", engine::Vec2(160, -460), dpiScale * 3.0f, kTagGhost);
    // Waits below the screen at y -460, hidden, until step 6 shows it and moves it up to y 20 in
    // 0.2 s.
    ghost->setVisible(false);
    addTextEndMark();
    return true;
}

void IntroScene::update(float dt) { kit::runStoryStep(*this, script(), dt); }

void IntroScene::tapAt(const engine::Vec2&) {
    // Music stops only when the tap really moved the scene on, so a tap during a timed step leaves
    // it playing.
    if (tapAdvance(script().tap(sceneStep))) kit::endMusic();
}

void IntroScene::finish() {
    leave([] {
        DataSystem* system = DataSystemManager::getInstance().getData();
        // The system data is written only when the flag changes, so later runs skip this save.
        if (system->firstLaunch != 0) {
            system->firstLaunch = 0;
            DataSystemManager::getInstance().Save();
        }
        DataPlayerManager& players = DataPlayerManager::getInstance();
        DataPlayer* record = players.getData(0);
        // Only a zero is raised to 1; any other value already in the record is kept.
        if (record->checkpointReached[0] == 0) record->checkpointReached[0] = 1;
        if (record->checkpointCleared[0] == 0) record->checkpointCleared[0] = 1;
        // Saved every time; a failed write is logged by the save layer and
        // the title follows all the same.
        players.Save(0);
        scenesupport::fadeTo(scenes::title());
    });
}
