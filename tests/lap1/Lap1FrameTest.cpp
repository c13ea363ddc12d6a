// The frame of the second lap: the taps of every tap-table row, its odd
// delays and jumps, the road at 19, the sip, the base's touches.
// (The frame and tables every lap shares are checked in tests/laps.)
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "Animation/AnimationPlayer.h"
#include "Lap1TestSupport.h"
#include "support/TapTable.h"

namespace lap1test {
namespace {

// What each row's own tap work has left once the scene reaches the row's
// next step (the picture 17, the dark layer 10, the road 0, the music, the
// sheets).
struct TapWorld {
    EventScene2* s;
    engine::testing::TestDriver& driver;
    Sprite* picture() const { return s->getChildByTag<Sprite>(17); }
    bool gone(std::initializer_list<int> tags) const {
        for (int tag : tags)
            if (s->getChildByTag(tag)) return false;
        return true;
    }
    bool frame(const char* name) const { return picture() && picture()->getSpriteFrameName() == name; }
    bool black() const { return picture() && picture()->getColor() == engine::Color3B(0, 0, 0); }
    bool white() const {
        return picture() && picture()->getColor() == engine::Color3B(255, 255, 255) && picture()->getOpacity() == 255;
    }
    bool music() const { return driver.isMusicPlaying(); }
    bool loaded(const std::string& sheet) const {
        const auto sheets = driver.loadedSheets();
        return std::find(sheets.begin(), sheets.end(), "Image/" + sheet + "@2x.plist") != sheets.end();
    }
    bool roadFlat() const { return s->getChildByTag(0)->getScaleY() == 0.0f; }
    bool blackLayer() const { return s->getChildByTag(10) && s->getChildByTag(10)->getOpacity() == 255; }
};

const std::map<int, std::function<bool(const TapWorld&)>>& tapWork() {
    static const std::map<int, std::function<bool(const TapWorld&)>> work = {
        {13, [](const TapWorld& w) { return w.driver.audio().loadedEffects.count("Sound/effect/drink1.mp3") > 0; }},
        {19, [](const TapWorld& w) { return w.s->getChildByTag<ss::Player>(0)->getPlayPackName() == "ss_game_scene_5_2time"; }},
        {37, [](const TapWorld& w) { return !w.loaded("game_picture_2/game_picture2_2"); }},
        {63, [](const TapWorld& w) { return !w.music() && w.black() && w.picture()->getOpacity() == 0; }},
        {73, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {83, [](const TapWorld& w) { return w.black() && w.picture()->getOpacity() == 255; }},
        {87, [](const TapWorld& w) { return w.gone({17, 18}); }},
        {97, [](const TapWorld& w) {
             return w.frame("game_picture_5.png") && w.loaded("game_picture/game_picture5") &&
                    !w.loaded("game_picture/game_picture10");
         }},
        {101, [](const TapWorld& w) { return !w.loaded("game_picture/game_picture5"); }},
        {113, [](const TapWorld& w) { return w.music() && w.driver.audio().musicFile == "Sound/effect/car.mp3"; }},
        {115, [](const TapWorld& w) { return w.blackLayer() && w.roadFlat(); }},
        {117, [](const TapWorld& w) { return !w.music(); }},
        {123, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {125, [](const TapWorld& w) {
             return w.gone({17, 10}) && w.s->getChildByTag(0)->getScaleY() == w.s->getChildByTag(0)->getScaleX();
         }},
        {127, [](const TapWorld& w) { return w.frame("game_picture_8.png") && w.picture()->getOpacity() == 255; }},
        {133, [](const TapWorld& w) { return w.gone({17}); }},
        {155, [](const TapWorld& w) { return !w.music() && w.gone({17}); }},
        {159, [](const TapWorld& w) { return w.frame("man_b_1_2.png"); }},
        {171, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {175, [](const TapWorld& w) {
             return !w.music() && w.frame("man_b_4_2.png") && w.white() && w.blackLayer() &&
                    w.picture()->getScale() == 1.8f;
         }},
        {177, [](const TapWorld& w) { return w.frame("man_b_2_3.png") && w.white(); }},
        {187, [](const TapWorld& w) { return w.frame("man_b_1_2.png") && w.picture()->getScale() == 2.0f; }},
        {193, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {197, [](const TapWorld& w) { return w.gone({17}); }},
        {211, [](const TapWorld& w) { return !w.music(); }},
        {213, [](const TapWorld& w) { return !w.loaded("game_picture/game_picture13"); }},
        {221, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {235, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {241, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {245, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {299, [](const TapWorld& w) { return w.black() && w.picture()->getOpacity() == 0; }},
        {301, [](const TapWorld& w) { return w.black() && w.picture()->getOpacity() == 0; }},
        {309, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {319, [](const TapWorld& w) { return w.gone({17, 10}) && !w.loaded("game_picture/game_picture9"); }},
        {349, [](const TapWorld& w) { return w.blackLayer() && w.roadFlat(); }},
        {363, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {375, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {385, [](const TapWorld& w) {
             return w.frame("game_picture_9.png") && w.picture()->getPosition() == Vec2(160, 278) &&
                    w.loaded("game_picture/game_picture9");
         }},
        {387, [](const TapWorld& w) { return w.gone({17, 10}); }},
        {433, [](const TapWorld& w) { return w.frame("end2_1_2.png") && w.white(); }},
        {435, [](const TapWorld& w) { return w.frame("end2_1_0.png") && w.white(); }},
        {437, [](const TapWorld& w) { return w.frame("end2_1_3.png") && w.white(); }},
        {445, [](const TapWorld& w) { return w.gone({17}); }},
    };
    return work;
}

// The lap's tap table as its design gives it: the children each row
// removes at once, the delays other than 0.4 s, the jumps, the music and
// the sounds of the rows that have their own.
testsupport::TapTable designedTaps() {
    testsupport::TapTable t(0.4);
    t.removes({}, {3,   23,  39,  45,  79,  83,  85,  115, 123, 145, 149, 179, 183, 185, 195, 199, 201,
                   209, 221, 223, 239, 241, 245, 251, 255, 257, 259, 263, 271, 275, 277, 285, 303, 307,
                   313, 317, 337, 385, 389, 393, 395, 405, 409, 427, 429, 441, 443, 449, 451, 455})
        .removes({5}, {27,  29,  31,  33,  35,  89,  93,  95,  103, 105, 107, 109, 129,
                       131, 133, 137, 153, 155, 215, 237, 269, 281, 321, 325, 349, 361})
        .removes({5, 6}, {5, 25, 55, 81, 99, 147, 283})
        .removes({5, 6, 7}, {49, 51, 87, 91, 151, 273, 327})
        .removes({5, 6, 7, 8}, {127, 173, 175, 279, 329})
        .removes({5, 6, 7, 8, 9}, {75, 77})
        .removes({11}, {71,  119, 121, 141, 171, 189, 205, 207, 233, 249, 289, 311, 351, 353,
                        355, 365, 367, 373, 377, 379, 413, 425, 433, 435, 437, 439, 445})
        .removes({11, 12}, {63, 67, 181, 197, 211, 227, 247, 253, 287, 291, 319, 331, 387, 391, 411, 417, 421})
        .removes({11, 12, 13}, {57, 59, 139, 157, 159, 167, 177, 187, 235, 297, 299, 315, 363, 375, 397, 407, 431})
        .removes({11, 12, 13, 14}, {117, 125, 163, 219, 225, 243, 261, 301, 309, 335})
        .removes({11, 12, 13, 14, 15}, {65, 73, 111, 161, 231})
        .removes({20}, {15, 17, 193})
        .removes({20, 21}, {9, 13})
        .removes({20, 21, 22}, {7, 457})
        .removes({20, 21, 22, 23}, {165})
        .removes({22, 23, 24}, {453})
        .removes({27, 28, 29}, {472})
        .removes({5, 11}, {53})
        .removes({11, 12, 13, 18}, {203})
        .removes({5, 17}, {37})
        .removes({20, 21, 17}, {101})
        .removes({17}, {97})  // a new picture takes its tag
        .removes({17, 10}, {217})
        .removes({5, 17, 10}, {229})
        .removes({20, 17, 10}, {213})
        .removes({11, 12, 17, 10}, {113})
        .removes({20, 21, 22, 23, 10, 17}, {19});
    t.waits(0, {7,   9,   25,  27,  29,  31,  33,  35,  37,  39,  45,  49,  53,  55,  67,  89,  91,  139, 151, 225,
                227, 239, 243, 255, 257, 259, 261, 263, 271, 277, 283, 289, 307, 321, 405, 449, 453, 455, 457, 472})
        .waits(0.3, {19, 63})
        .waits(0.5, {171, 173})
        .waits(0.6, {159, 385, 387, 389, 445})
        .waits(0.7, {115})
        .waits(0.8, {177, 193, 349, 351, 353, 355, 433, 435, 437})
        .waits(1.0, {175, 247})
        .waits(1.3, {13})
        .waits(1.4, {319})
        .jumps(19, 22)
        .jumps(233, 404)
        .jumps(331, 334)
        .jumps(355, 358)
        .jumps(367, 370)
        .jumps(379, 382)
        .endsMusic({63, 117, 155, 211})
        .startsMusic(113, "Sound/effect/car.mp3")
        .sounds(313, {"Sound/text_send.mp3", "Sound/voice/jibako_stop_0.mp3"})
        .sounds(427, {"Sound/effect/suzune.mp3"})
        .remakes(127, {17});  // the picture that fades in
    return t;
}

// The player taps every wait step of the lap: a tap before the text has
// ended does nothing; once the mark shows, the tap removes what the
// design's table says (a line left on screen stays for the next page),
// plays the advance sound (or the row's own), ends or starts the music
// where the design says, and the next step comes after the row's delay;
// the rows with work of their own leave their pictures, layers, road and
// sheets as the design says. The caption's hold at 468 is cut short at any
// time, silently.
TEST_F(Lap1Test, EveryTapRowClearsItsLabelsSoundsAndMovesOnAfterItsDelay) {
    const testsupport::TapTable table = designedTaps();
    EXPECT_EQ(table.rows().size(), 193u);
    EXPECT_EQ(table.countAt(0.4), 130u);
    EventScene2* s = start(2);
    driver->step(3);
    s->unschedule("update");  // only the taps move the step here
    kit::loadChapterSheet("end2/end2_1");  // the crash pictures that 433 to 437 swap (loaded by their steps)
    testsupport::playTapTable(*driver, s, table,
                              {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 21, 22, 23, 24, 27, 28, 29}, {},
                              [&](int step) {
                                  const auto work = tapWork().find(step);
                                  EXPECT_EQ(work != tapWork().end(), lap1::script().tap(step)->extra != nullptr)
                                      << "the rows with tap work";
                                  if (work != tapWork().end()) {
                                      EXPECT_TRUE(work->second(TapWorld{s, *driver})) << "the tap's own work";
                                  }
                                  if (step == 125) s->getChildByTag(0)->setScale(1.0f);
                              });
    std::set<int> tapSteps;
    for (const auto& [step, row] : lap1::script().tapIndex)
        if (!row->anyTime) tapSteps.insert(step);
    EXPECT_EQ(tapSteps, table.steps());
    // The caption's hold.
    s->sceneStep = 468;
    s->stepTimer = 0.0f;
    testsupport::AudioWindow audio(*driver);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->stepTimer, 8.0f);
    EXPECT_EQ(s->sceneStep, 468);
    EXPECT_EQ(audio.effects(), std::vector<std::string>{});
}

// The rows with a delay or a jump of their own, as the player meets them.
TEST(Lap1Taps, TheOddDelaysAndJumpsAreThoseOfTheScript) {
    const lap1::Script& script = lap1::script();
    const std::vector<std::tuple<int, float, int>> rows = {
        {3, 0.4f, 4},    {7, 0.0f, 8},     {13, 1.3f, 14},   {19, 0.3f, 22},   {63, 0.3f, 64},   {115, 0.7f, 116},
        {175, 1.0f, 176}, {233, 0.4f, 404}, {319, 1.4f, 320}, {331, 0.4f, 334}, {355, 0.8f, 358}, {367, 0.4f, 370},
        {379, 0.4f, 382}, {472, 0.0f, 473},
    };
    for (const auto& [step, delay, next] : rows) {
        const lap1::TapRow* row = script.tap(step);
        ASSERT_NE(row, nullptr) << step;
        EXPECT_FLOAT_EQ(row->delay, delay) << step;
        EXPECT_EQ(row->nextStep(), next) << step;
    }
    int plain = 0;
    for (const auto& [step, row] : script.tapIndex)
        if (!row->anyTime && row->delay == 0.4f) ++plain;
    EXPECT_EQ(plain, 130);
    EXPECT_EQ(script.tap(493), nullptr) << "the base's own touches are not a row";
}

// The player taps through step 19: the labels, the dark layer and the
// drink's face go, and the road speeds up into its next stretch.
TEST_F(Lap1Test, TheTapAt19ChangesTheRoadAndGoesTo22) {
    EventScene2* s = start(18);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 19 && s->IsTextend(); }), 0);
    tap(testsupport::kReadingPoint);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_EQ(s->getChildByTag(10), nullptr);
    for (int tag : {20, 21, 22, 23}) EXPECT_EQ(s->getChildByTag(tag), nullptr);
    EXPECT_EQ(s->getChildByTag<ss::Player>(0)->getPlayPackName(), "ss_game_scene_5_2time");
    // 22 runs in the frame the wait ends and waits at 23.
    EXPECT_EQ(stepUntilStep(s, 23, 60), 18);
}

// The player sips the drink at 13: the sip sounds 0.2 s after the tap and
// the cup trembles 2 points left and right 18 times, then stands where it
// stood.
TEST_F(Lap1Test, TheSipShakesTheCup) {
    EventScene2* s = start(12);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 13 && s->IsTextend(); }), 0);
    Node* cup = s->getChildByTag(17);
    ASSERT_NE(cup, nullptr);
    const Vec2 home = cup->getPosition();
    testsupport::AudioWindow audio(*driver);
    tap(testsupport::kReadingPoint);
    EXPECT_TRUE(driver->audio().loadedEffects.count("Sound/effect/drink1.mp3"));
    driver->step(12);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/drink1.mp3"), 1);
    // 0.2 s still, then 18 moves and the way back, 0.05 s each: 1.15 s.
    std::set<float> xs;
    int frames = 0;
    while (cup->getNumberOfRunningActions() > 0 && frames < 200) {
        driver->step();
        ++frames;
        xs.insert(cup->getPosition().x);
        EXPECT_EQ(cup->getPosition().y, home.y);
    }
    EXPECT_NEAR(frames, 69, 1);
    EXPECT_FLOAT_EQ(*xs.begin(), home.x - 2);
    EXPECT_FLOAT_EQ(*xs.rbegin(), home.x + 2);
    EXPECT_EQ(cup->getPosition(), home);
}

// While the base asks the first question, two touches in one event (the
// first answer, then the second) hand the base the list once for each: the
// first answer is taken, with one decide sound, and the repeat changes
// nothing.
TEST_F(Lap1Test, TwoTouchesAtTheBasesQuestionTakeOneAnswer) {
    EventScene2* s = start(8);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->baseStep == 2; }), 0);
    ASSERT_EQ(s->sceneStep, 493);
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(35) && s->getChildByTag(35)->getNumberOfRunningActions() == 0; }, 300), 0);
    testsupport::AudioWindow audio(*driver);
    driver->multiTap({testsupport::centreOf(s->getChildByTag(34)), testsupport::centreOf(s->getChildByTag(35))});
    driver->step();
    EXPECT_EQ(s->selectIndex, 0);
    EXPECT_EQ(audio.count("effect play", "Sound/select_decide_1.mp3"), 1);
}

}  // namespace
}  // namespace lap1test

namespace lap1test {
namespace {

}  // namespace
}  // namespace lap1test
