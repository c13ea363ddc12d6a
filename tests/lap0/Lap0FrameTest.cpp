// The frame of the first lap: the taps of every tap-table row, the choice
// hand-over and its branches, the dark layer's forms, the skip marks.
// (The frame and tables every lap shares are checked in tests/laps.)
#include <map>
#include <set>

#include "Animation/AnimationPlayer.h"
#include "Lap0TestSupport.h"
#include "support/TapTable.h"

namespace lap0test {
namespace {

// The lap's tap table as its design gives it: the common rows by the
// labels they remove and their delay, then the rows that do more (their
// pictures, the dark layer, the music, their own sound).
testsupport::TapTable designedTaps() {
    testsupport::TapTable t(0.4);
    t.removes({}, 0, {23, 29, 53, 169, 219, 225, 287, 371, 373, 375, 377, 381, 383, 409, 411, 497, 511, 541, 543, 565})
        .removes({}, 0.4, {65,  101, 129, 133, 175, 231, 259, 321, 323, 353, 355, 413, 415, 419,
                           421, 429, 431, 443, 449, 451, 457, 459, 461, 519, 523, 549, 561})
        .removes({}, 0.6, {233})
        .removes({5}, 0, {9, 37, 57, 97, 179, 189, 197, 205, 263, 307, 335, 365, 367, 473, 495})
        .removes({5}, 0.4, {3,   11,  13,  15,  17,  19,  69,  71,  79,  99,  107, 109, 147, 149,
                            155, 163, 165, 237, 239, 245, 247, 251, 253, 255, 257, 285, 439})
        .removes({5, 6}, 0, {33, 39, 51, 55, 61, 63, 83, 87, 91, 227, 309, 491, 499, 505})
        .removes({5, 6}, 0.4, {35, 75, 103, 171, 249, 261})
        .removes({5, 7}, 0, {43})
        .removes({5, 6, 7}, 0, {45, 47, 49, 85, 89, 229, 311, 313})
        .removes({5, 6, 7}, 0.4, {67, 141, 201, 207, 235})
        .removes({5, 6, 7, 8}, 0, {223, 289, 315, 501})
        .removes({5, 6, 7, 8, 9}, 0, {199, 317})
        .removes({5, 6, 7, 8, 9}, 0.4, {319, 337})
        .removes({11}, 0, {93, 111, 121, 123, 217, 273, 293, 299, 301, 327, 391, 397, 399, 401, 403, 405, 407, 517, 539})
        .removes({11}, 0.4, {127, 137, 193, 213, 265, 271, 277, 279, 295, 343, 345, 349, 351, 425, 427, 447, 455, 527})
        .removes({11, 12}, 0, {117, 119, 143, 183, 267, 297, 369, 509, 525})
        .removes({11, 12}, 0.4, {131, 395, 445, 513, 531, 535})
        .removes({11, 12, 13}, 0, {191, 209, 339, 503, 521})
        .removes({11, 12, 13}, 0.4, {347, 453, 545})
        .removes({11, 12, 13, 14}, 0, {115, 329, 393, 507, 515})
        .removes({11, 12, 13, 14}, 0.4, {145, 221, 441, 463})
        .removes({11, 12, 13, 14, 15}, 0, {113, 181, 325})
        .removes({11, 12, 13, 14, 15}, 0.4, {185, 211, 341})
        .removes({11, 12, 13, 14, 15}, 0.8, {417})
        .removes({20}, 0.4, {547, 555})
        .removes({20, 21}, 0, {563, 567})
        .removes({20, 21}, 0.3, {5})
        .removes({20, 21}, 0.4, {435, 551, 553})
        .removes({22}, 0.4, {433})
        .removes({20, 21, 22, 23, 24}, 0, {379, 557})
        .removes({20, 21, 22, 23, 24}, 0.4, {559})
        .removes({27, 28, 29}, 0, {582})
        .jumps(85, 90)
        .jumps(155, 162);
    // The rows that do more.
    t.removes({20, 21, 17, 10}, 0.3, {7})
        .removes({17, 5}, 0, {21})
        .removes({5, 6, 7}, 0, {41})
        .endsMusic({41})
        .removes({17}, 0.1, {59})
        .removes({17}, 0.4, {73})  // a new picture takes its tag
        .removes({20, 21, 17}, 0.4, {77})
        .removes({11, 12, 13, 10, 17}, 0.4, {95, 125})
        .removes({17, 5}, 0.4, {105})
        .removes({11, 12}, 1.4, {135})
        .removes({5}, 0.4, {151, 153})
        .removes({}, 0.4, {173})
        .removes({5, 6, 7}, 0.4, {177})
        .removes({5}, 1.5, {241})
        .sounds(241, {"Sound/effect/hirameki.mp3"})
        .remakes(241, {18})  // the eye
        .removes({11}, 0.4, {269})
        .removes({11, 17, 10}, 0.4, {275, 475, 493});
    return t;
}

// The sheets the rows that do more let go (each loaded before its tap).
const std::map<int, const char*> kUnloads = {{7, "game_picture/game_picture2"},  {21, "game_picture/game_picture1"},
                                             {59, "game_picture/game_picture8"}, {73, "game_picture/game_picture10"},
                                             {77, "game_picture/game_picture5"}, {105, "game_picture/game_picture8"},
                                             {135, "game_picture/game_picture9"}};

// The player taps every wait step of the lap: a tap before the text has
// ended does nothing; once the mark shows, the tap removes what the
// design's table says (a line left on screen stays for the next page),
// plays the advance sound (the idea's own sound at 241), ends the music at
// 41 only, and the next step comes after the row's delay (0.1 s at 59,
// 1.4 s at 135, 1.5 s at 241). The rows that do more leave their pictures,
// layers, road and sheets as the design says.
TEST_F(Lap0Test, EveryTapRowClearsItsLabelsSoundsAndMovesOnAfterItsDelay) {
    const testsupport::TapTable table = designedTaps();
    // The design counts 112 rows of 0 s and 121 of 0.4 s, the caption's hold aside.
    EXPECT_EQ(table.countAt(0), 112u);
    EXPECT_EQ(table.countAt(0.4), 121u);
    EXPECT_EQ(table.rows().size(), 240u);
    EventScene* s = start(2);
    driver->step(3);
    s->unschedule("update");  // only the taps move the step here
    kit::loadChapterSheet("game_picture/game_picture13");  // the eye of step 241 (loaded at 230)
    auto loaded = [&](const std::string& sheet) {
        const auto sheets = driver->loadedSheets();
        return std::find(sheets.begin(), sheets.end(), "Image/" + sheet + "@2x.plist") != sheets.end();
    };
    auto frameOf = [&](Node* n) { return n ? driver->snapshot(n).spriteFrameName : std::string(); };
    auto prepare = [&](int step) {
        auto u = kUnloads.find(step);
        if (u != kUnloads.end()) kit::loadChapterSheet(u->second);
        if (step == 73) kit::unloadChapterSheet("game_picture/game_picture5");
    };
    auto after = [&](int step) {
        auto u = kUnloads.find(step);
        if (u != kUnloads.end()) {
            EXPECT_FALSE(loaded(u->second)) << u->second;
        }
        Node* picture = s->getChildByTag(17);
        switch (step) {
        case 7:
            EXPECT_EQ(s->getChildByTag<ss::Player>(0)->getPlayPackName(), "ss_game_scene_4");
            break;
        case 73:
            EXPECT_TRUE(loaded("game_picture/game_picture5"));
            EXPECT_EQ(frameOf(picture), "game_picture_5.png");
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getPosition(), Vec2(160, 278));
            break;
        case 135:
            EXPECT_EQ(picture, nullptr) << "black at 0.3 s, faded and gone at 0.6 s";
            break;
        case 151:
        case 153:
        case 173:
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getColor(), Color3B(0, 0, 0));
            break;
        case 177:
            EXPECT_EQ(picture, nullptr);
            EXPECT_EQ(s->getChildByTag(18), nullptr);
            break;
        case 241: {
            bool eye = false;
            for (Node* child : s->getChildren()) eye |= child->getTag() == 18 && frameOf(child) == "game_picture_eye.png";
            EXPECT_TRUE(eye);
            break;
        }
        case 269:
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->isVisible());
            ASSERT_NE(s->getChildByTag(10), nullptr);
            EXPECT_FALSE(s->getChildByTag(10)->isVisible());
            break;
        default:
            break;
        }
    };
    testsupport::playTapTable(*driver, s, table, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 21, 22, 23, 24, 27, 28, 29},
                              prepare, after);
    // Every other step takes no such tap; the caption's hold has its own test.
    std::set<int> tapSteps;
    for (const auto& [step, row] : lap0::script().tapIndex)
        if (!row->anyTime) tapSteps.insert(step);
    EXPECT_EQ(tapSteps, table.steps());
}

// The player reaches the first choice: the dark layer fades in, the prompt
// shows the question and the answers, and once they have grown in the base
// takes the question. Answer 1 jumps to step 86, which saves row 7; answer
// 0 goes on at 82, which saves row 6.
TEST_F(Lap0Test, TheFirstChoiceHandsOverAndBranchesOnTheAnswer) {
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        testsupport::freshProgress();
        EventScene* s = start(80);
        driver->step(2);
        EXPECT_EQ(s->sceneStep, 81);
        EXPECT_EQ(s->resumeStep, 82);
        Node* dark = s->getChildByTag(10);
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(dark->getPositionY(), -s->getPositionY());
        EXPECT_TRUE(driver->audio().loadedMusic.count("Sound/bgm_select_0.mp3"));
        // 0.6 s fade and 0.5 s pause, then 1.6 s of growing answers.
        ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(32) != nullptr; }, 200), 0);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(34)->getChildByTag(0)).labelString, "止まる");
        EXPECT_EQ(driver->snapshot(s->getChildByTag(35)->getChildByTag(0)).labelString, "止まらない");
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_select_0.mp3");
        const int handOver = driver->stepUntil([&] { return s->sceneStep == EventScene::kStepBaseControl; }, 200);
        EXPECT_GE(handOver, 96);
        ASSERT_TRUE(testsupport::answer(*driver, s, option));
        testsupport::SaveHistory saves(*driver);
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          saves.poll();
                          return s->sceneStep == (option == 1 ? 87 : 83);
                      },
                      600),
                  0);
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{option == 1 ? 7 : 6});
        const std::vector<std::string> calls = driver->callNames();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "80 prompt"), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "80 select"), calls.end());
        leave();
    }
}

// At the last choice both answers jump without a save at 282: option 0 to
// the final route (row 30, ending 8), option 1 to bad route 7 (row 31,
// ending 7), which also forbids fast-forward.
TEST_F(Lap0Test, TheLastChoiceLeadsToTheFinalRouteOrBadRouteSeven) {
    struct Case {
        int option;
        int head;
        int row;
        int ending;
        bool skipAllowed;
    };
    for (const Case& c : {Case{0, 490, 30, 8, true}, Case{1, 472, 31, 7, false}}) {
        SCOPED_TRACE(c.option);
        testsupport::freshProgress();
        EventScene* s = start(280);
        ASSERT_GE(driver->stepUntil([&] { return s->baseStep == 2; }, 600), 0);
        ASSERT_TRUE(testsupport::answer(*driver, s, c.option));
        testsupport::SaveHistory saves(*driver);
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          saves.poll();
                          return s->sceneStep == c.head + 1;
                      },
                      600),
                  0);
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{c.row});
        EXPECT_EQ(s->endingId, c.ending);
        EXPECT_EQ(s->skipAllowed, c.skipAllowed);
        leave();
    }
}

// The three forms of a choice's dark layer: a new one fades in over 0.6 s
// and rests 0.5 s before the prompt; a kept one rests 0.5 s, or fades to
// 200 over 0.4 s; without a kept layer the reuse forms make a new one.
TEST_F(Lap0Test, AChoicePromptsAfterItsDarkLayerForm) {
    struct Case {
        int step;
        bool layerThere;
        int framesToPrompt;
    };
    const Case cases[] = {{80, false, 66}, {186, true, 30}, {186, false, 66}, {528, true, 24}, {528, false, 66}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << (c.layerThere ? " with a layer" : " without"));
        EventScene* s = start(c.step);
        if (c.layerThere) kit::fullWindowLayer(s, Color4B(0, 0, 0, 100), 10);
        driver->step(2);  // the choice step runs in the second update
        ASSERT_EQ(s->sceneStep, c.step + 1);
        const std::string prompt = std::to_string(c.step) + " prompt";
        auto prompts = [&] {
            const auto calls = driver->callNames();
            return std::count(calls.begin(), calls.end(), prompt);
        };
        const long before = prompts();
        const int frames = driver->stepUntil([&] { return prompts() > before; }, 200);
        EXPECT_EQ(frames, c.framesToPrompt);
        ASSERT_NE(s->getChildByTag(10), nullptr);
        EXPECT_EQ(s->getChildByTag(10)->getOpacity(), c.step == 186 && c.layerThere ? 100 : 200);
        leave();
    }
}

// Fast-forward is forbidden and allowed again at the steps of the skip
// table.
TEST_F(Lap0Test, SkipMarksForbidAndAllowFastForward) {
    EventScene* s = start(198);
    driver->step(2);
    EXPECT_FALSE(s->skipAllowed);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(49)).spriteFrameName, "btn_skip_2.png");
    s->sceneStep = 200;
    driver->step();
    EXPECT_TRUE(s->skipAllowed);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(49)).spriteFrameName, "btn_skip_0.png");
}

}  // namespace
}  // namespace lap0test
