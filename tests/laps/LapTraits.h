#pragma once
// The five laps as the typed suites see them: each lap's scene class, its
// script, its number, how a test starts it, and the few facts of its own the
// shared checks need.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/Event/EventSceneUtil.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap1/EventScene2Script.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap2/EventScene3Script.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap3/EventScene4Script.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/lap4/EventScene5Script.h"
#include "support/LapTestSupport.h"

namespace lapsuite {

using namespace engine;

inline bool among(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Each lap's traits:
//   Scene, kLap, script(), make(step)   the scene class, its number, its
//                                       tables, how a test makes it
//   starts(), entered(start)            the starts a test tries, and the
//                                       step each one runs
//   road(step), sheets()                the road a start shows (none: no
//                                       road), the sheets the set-up loads
//   kCheckpoints, kFirstRow, ownStarts() its checkpoint rows, and the starts
//                                       that begin their first text their own
//                                       way rather than after the 0.9 s wait
//   kTouchWait                          a plain text wait (0.4 s) for taps
//   keySteps(), kMenuButton             steps the keys are tried at; whether
//                                       the lap shows the menu button
//   valuesWithoutWork()                 step values nothing runs
//   anyTimeTaps(), evenTaps()           the taps cut short at any time, the
//                                       tap rows at an even step
//   unmetTaps()                         tap rows no way through the lap meets
//   ownSteps()                          steps the lap's own code runs
//   checkText(step, row, text)          the lap's form of a spoken line
struct Lap0 {
    using Scene = EventScene;
    static constexpr int kLap = 0;
    static const lap0::Script& script() { return lap0::script(); }
    static engine::Scene* make(int step) { return EventScene::scene(step); }
    static std::vector<int> starts() { return withCheckpoints(script().checkpoints); }
    static int entered(int start) { return start == 0 ? 2 : start; }
    static const char* road(int step) { return step == 2 ? "ss_game_scene_3" : "ss_game_scene"; }
    static std::vector<std::string> sheets() {
        return {"Image/common/common1@2x.plist", "Image/game/game1@2x.plist", "Image/game/gamecommon@2x.plist"};
    }
    static constexpr size_t kCheckpoints = 30;
    static constexpr int kFirstRow = 2;
    // 230's picture begins its text 1.2 s after the step, 272's speed change at once.
    static std::vector<int> ownStarts() { return {230, 272}; }
    static constexpr int kTouchWait = 3;
    static std::vector<int> keySteps() { return {3, 81, Scene::kStepAutoWait, Scene::kStepIdle}; }
    static constexpr bool kMenuButton = true;
    static std::vector<int> valuesWithoutWork() {
        return {156, 158, 160, 358, 360, 362, 386, 388, 470, 478, 480, 482, 484, 486, 488};
    }
    static std::vector<int> anyTimeTaps() { return {578}; }
    static std::vector<int> evenTaps() { return {582}; }  // the continue screen
    static std::vector<int> unmetTaps() { return {}; }
    static std::vector<int> ownSteps() { return {}; }
    static void checkText(int step, const kit::LabelRow& row, const std::string& t) {
        // Spoken lines sound only inside the brackets. (The open-window
        // route gives the driver's thoughts and the voice's words her
        // speaking voice too, silent outside brackets.)
        const bool silentThought = row.kind == 0 && step >= 438 && step <= 469;
        if ((row.kind == 0 || row.kind == 1) && !silentThought) {
            EXPECT_NE(t.find("「"), std::string::npos);
            EXPECT_NE(t.find("」"), std::string::npos);
        }
    }
    // Its choices and routes.
    static constexpr size_t kChoices = 13, kForced = 4, kBadRoutes = 8;
    static constexpr int kFirstEnding = 0;

    static std::vector<int> withCheckpoints(const std::vector<kit::CheckpointRow>& rows) {
        std::vector<int> out = {0, 2};
        for (const kit::CheckpointRow& row : rows) out.push_back(row.step);
        return out;
    }
};
struct Lap1 {
    using Scene = EventScene2;
    static constexpr int kLap = 1;
    static const lap1::Script& script() { return lap1::script(); }
    static engine::Scene* make(int step) { return EventScene2::scene(step); }
    static std::vector<int> starts() { return Lap0::withCheckpoints(script().checkpoints); }
    static int entered(int start) { return start == 0 ? 2 : start; }
    static const char* road(int step) {
        return step == 2 || step == 12 || step == 234 ? "ss_game_scene_3_2time" : "ss_game_scen_1_2time";
    }
    static std::vector<std::string> sheets() {
        return {"Image/common/common1@2x.plist", "Image/game/game2@2x.plist", "Image/game/gamecommon@2x.plist"};
    }
    static constexpr size_t kCheckpoints = 28;
    static constexpr int kFirstRow = 32;
    // 52 begins with the monologue over its dark layer, 144 at once.
    static std::vector<int> ownStarts() { return {52, 144}; }
    static constexpr int kTouchWait = 3;
    static std::vector<int> keySteps() { return {3, Scene::kStepAutoWait, Scene::kStepIdle}; }
    static constexpr bool kMenuButton = true;
    static std::vector<int> valuesWithoutWork() {
        return {20, 21, 332, 333, 346, 347, 356, 357, 368, 369, 380, 381, 400, 401, 402, 403, 490, 491};
    }
    static std::vector<int> anyTimeTaps() { return {468}; }
    static std::vector<int> evenTaps() { return {472}; }  // the continue texts of the ending flow
    static std::vector<int> unmetTaps() { return {}; }
    static std::vector<int> ownSteps() { return {}; }
    static void checkText(int, const kit::LabelRow& row, const std::string& t) {
        // Spoken lines sound only inside the brackets.
        if (row.kind == 0 || row.kind == 1) {
            EXPECT_EQ(t.rfind("「", 0), 0u);
            EXPECT_NE(t.find("」"), std::string::npos);
        }
    }
    static constexpr size_t kChoices = 13, kForced = 4, kBadRoutes = 9;
    static constexpr int kFirstEnding = 9;
};
struct Lap2 {
    using Scene = EventScene3;
    static constexpr int kLap = 2;
    static const lap2::Script& script() { return lap2::script(); }
    static engine::Scene* make(int step) { return EventScene3::scene(step); }
    static std::vector<int> starts() { return Lap0::withCheckpoints(script().checkpoints); }
    static int entered(int start) { return start == 0 ? 2 : start; }
    static const char* road(int step) {
        return among({2, 12, 18, 22, 24, 30, 248, 260, 272}, step) ? "ss_game_scene_3_3time" : "ss_game_scen_1_3time";
    }
    static std::vector<std::string> sheets() {
        return {"Image/common/common1@2x.plist", "Image/game/game2@2x.plist", "Image/game/game3@2x.plist",
                "Image/game/gamecommon@2x.plist"};
    }
    static constexpr size_t kCheckpoints = 32;
    static constexpr int kFirstRow = 60;
    static std::vector<int> ownStarts() { return {18, 58, 158, 166}; }
    static constexpr int kTouchWait = 5;
    static std::vector<int> keySteps() {
        return {3, Scene::kStepForcedSelect + 3, Scene::kStepAutoWait, Scene::kStepIdle};
    }
    static constexpr bool kMenuButton = true;
    static std::vector<int> valuesWithoutWork() { return {41, 56, 156, 556, 558, 564, 565, 578, 579, 583, 600, 9999}; }
    static std::vector<int> anyTimeTaps() { return {550}; }
    static std::vector<int> evenTaps() { return {554}; }
    // The tap row of 229 is never met: 228's closure leaves the wait for
    // 232 first; the step it names has no case.
    // 55's tap leads past 56 to 58: the row of 57 is never met.
    static std::vector<int> unmetTaps() { return {57}; }
    static std::vector<int> ownSteps() { return {230}; }
    static void checkText(int, const kit::LabelRow&, const std::string&) {}
    static constexpr size_t kChoices = 15, kForced = 5, kBadRoutes = 10;
    static constexpr int kFirstEnding = 19;
};
// The last two laps are entered the way the game enters them; every entry
// starts at step 2, their one checkpoint.
struct Lap3 {
    using Scene = EventScene4;
    static constexpr int kLap = 3;
    static const lap3::Script& script() { return lap3::script(); }
    static engine::Scene* make(int step) { return EventSceneUtil::CreateEventScene(3, step); }
    static std::vector<int> starts() { return {0, 2, 40}; }
    static int entered(int) { return 2; }
    static const char* road(int) { return nullptr; }
    static std::vector<std::string> sheets() { return {"Image/common/common1@2x.plist"}; }
    static constexpr size_t kCheckpoints = 1;
    static constexpr int kFirstRow = 92;
    static std::vector<int> ownStarts() { return {2}; }  // its first text waits 0.6 s, by its own step
    static constexpr int kTouchWait = 5;
    static std::vector<int> keySteps() { return {3, 27, 61, 81, 87}; }
    static constexpr bool kMenuButton = true;
    static std::vector<int> valuesWithoutWork() { return {62, 63, 76, 77}; }
    static std::vector<int> anyTimeTaps() { return {81, 87}; }  // the caption's hold, the hint
    static std::vector<int> evenTaps() { return {}; }
    static std::vector<int> unmetTaps() { return {}; }
    static std::vector<int> ownSteps() { return {}; }
    static void checkText(int, const kit::LabelRow& row, const std::string& t) {
        if (row.kind == 1) {
            EXPECT_NE(t.find("「"), std::string::npos);
        }
    }
};
struct Lap4 {
    using Scene = EventScene5;
    static constexpr int kLap = 4;
    static const lap4::Script& script() { return lap4::script(); }
    static engine::Scene* make(int step) { return EventSceneUtil::CreateEventScene(4, step); }
    static std::vector<int> starts() { return {0, 150}; }
    static int entered(int) { return 2; }
    static const char* road(int) { return nullptr; }
    static std::vector<std::string> sheets() {
        return {"Image/common/common1@2x.plist", "Image/game/gamecommon@2x.plist"};
    }
    static constexpr size_t kCheckpoints = 1;
    static constexpr int kFirstRow = 93;
    static std::vector<int> ownStarts() { return {2}; }  // its first text waits for the friend's laugh
    static constexpr int kTouchWait = 5;
    static std::vector<int> keySteps() { return {3, 7, 77, 197, 203}; }
    static constexpr bool kMenuButton = false;  // no menu button in this chapter
    static std::vector<int> valuesWithoutWork() { return {9999}; }
    static std::vector<int> anyTimeTaps() { return {203}; }
    static std::vector<int> evenTaps() { return {}; }
    // The question blocks are run by the quiz, not by the tables.
    static std::vector<int> unmetTaps() { return {}; }
    static std::vector<int> ownSteps() {
        std::vector<int> steps;
        for (const kit::QuizBlock& b : lap4::quiz())
            for (int step : {b.prompt, b.prompt + 2, b.prompt + 4}) steps.push_back(step);
        return steps;
    }
    static void checkText(int, const kit::LabelRow& row, const std::string& t) {
        // Rows without a slot are held to the text box too.
        if (row.slot < 0) {
            EXPECT_LE(row.slot + kit::lineCount(t), 5) << "the label runs out of the text box";
        }
        if (row.kind == 1) {
            EXPECT_EQ(t.rfind("Ａ子「", 0), 0u);
            EXPECT_EQ(t.substr(t.size() - 3), "」");
            for (size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', at + 1))
                EXPECT_EQ(t.substr(at + 1, 7), "      " + t.substr(at + 7, 1)) << "six blanks open the line";
        }
    }
};

using AllLaps = ::testing::Types<Lap0, Lap1, Lap2, Lap3, Lap4>;
// The laps with choices, bad routes and many checkpoints.
using RoutedLaps = ::testing::Types<Lap0, Lap1, Lap2>;

// The typed tests' names carry the lap: LapFrame/Lap0.TheBackKey...
struct LapName {
    template <class L>
    static std::string GetName(int) {
        return "Lap" + std::to_string(L::kLap);
    }
};

template <class L>
class LapFixture : public laptest::LapTest<typename L::Scene, &L::make> {};

}  // namespace lapsuite
