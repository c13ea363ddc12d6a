// The lap's tables checked against each other and against the game tables:
// every wait step the script sets has exactly one live way to end, taps
// lead to steps that run, choices branch to route heads, every checkpoint
// start saves its row and waits before its first text, bad routes retry
// from the checkpoint before their choice, and every text fits its label row.
#include <set>

#include "Lap1TestSupport.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"
#include "scene/Event/EventSceneUtil.h"

namespace lap1test {
namespace {

const lap1::Script& script() { return lap1::script(); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The even values no step, tap or closure sets.
const std::set<int> kNeverSet = {20, 332, 346, 356, 368, 380, 400, 402};
// Tap rows whose step shows no text-end mark: their wait ends otherwise.
const std::set<int> kDeadTaps = {55, 91, 107, 189, 431};

bool isChoiceWait(int step) { return script().choice(step - 1) != nullptr; }

TEST(Lap1Tables, EveryWaitStepTheScriptSetsHasExactlyOneLiveWayToEnd) {
    for (int acting = 2; acting <= 462; acting += 2) {
        if (kNeverSet.count(acting)) continue;
        const int wait = acting + 1;
        SCOPED_TRACE(wait);
        const bool tap = script().tap(wait) != nullptr;
        const int others = (isChoiceWait(wait) ? 1 : 0) + (contains(script().closureWaits, wait) ? 1 : 0);
        if (kDeadTaps.count(wait)) {
            EXPECT_TRUE(tap);
            EXPECT_EQ(others, 1) << "a dead tap row's wait ends by a prompt or a closure";
        } else {
            EXPECT_EQ((tap ? 1 : 0) + others, 1);
        }
    }
    // Nothing waits at the values no step sets.
    for (int never : kNeverSet) {
        EXPECT_EQ(script().tap(never + 1), nullptr) << never + 1;
        EXPECT_FALSE(contains(script().closureWaits, never + 1)) << never + 1;
    }
}

TEST(Lap1Tables, TapsLeadToStepsThatRun) {
    for (const auto& [step, row] : script().tapIndex) {
        SCOPED_TRACE(step);
        if (row->anyTime) {
            EXPECT_EQ(step, 468);  // only the caption's hold is cut short at any time
            continue;
        }
        const int next = row->nextStep();
        if (step == 472) {  // the continue texts of the ending flow lead to its forced choice
            EXPECT_EQ(next, 473);
            continue;
        }
        EXPECT_EQ(step % 2, 1);
        EXPECT_EQ(next % 2, 0);
        EXPECT_FALSE(kNeverSet.count(next)) << "tap leads to " << next;
        EXPECT_GE(row->delay, 0.0f);
        for (int tag : row->labels) EXPECT_TRUE(tag >= 5 && tag <= 29) << tag;
    }
}

// The player starts the lap at each of its checkpoints: the lap runs from
// that step, which saves its row as the current one and as reached, and
// its first text waits the 0.9 s of a start, then its first letter's own
// interval. Two begin theirs in their own way: 52 with the monologue over
// its dark layer (0.6 s fade and 0.5 s), 144 at once.
TEST_F(Lap1Test, EveryCheckpointStartSavesItsRowAndWaitsBeforeItsFirstText) {
    struct Checkpoint {
        int step, row;
    };
    const Checkpoint checkpoints[] = {
        {2, 32},   {12, 33},  {44, 35},  {52, 36},  {56, 38},  {58, 39},  {62, 41},  {66, 42},  {70, 44},  {88, 45},
        {92, 46},  {102, 48}, {108, 50}, {126, 51}, {136, 52}, {138, 54}, {144, 55}, {156, 57}, {170, 59}, {234, 34},
        {268, 37}, {296, 40}, {306, 43}, {324, 47}, {348, 49}, {360, 53}, {372, 56}, {384, 58},
    };
    for (const Checkpoint& cp : checkpoints) {
        SCOPED_TRACE(cp.step);
        testsupport::freshProgress();
        EventScene2* s = start(cp.step);
        testsupport::SaveHistory saves(*driver);
        saves.step();
        ASSERT_EQ(s->sceneStep, cp.step);
        const double begins = cp.step == 52 ? 1.1 : cp.step == 144 ? 0.0 : 0.9;
        const int shown = laptest::framesToFirstLetter(*driver, s);
        EXPECT_GE(shown, laptest::framesOf(begins)) << "first letter";
        EXPECT_LE(shown, laptest::framesOf(begins + 0.25)) << "first letter";
        saves.poll();
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{cp.row});
        DataPlayer file;
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.checkpointReached[static_cast<size_t>(cp.row)], 1);
        leave();
    }
}

TEST(Lap1Tables, ChoicesBranchToRouteHeadsAndBadRoutesRetryBeforeTheirChoice) {
    std::set<int> heads;
    for (const kit::BadRouteRow& r : script().badRoutes) heads.insert(r.head);
    ASSERT_EQ(script().choices.size(), 13u);
    int forced = 0;
    for (const kit::ChoiceRow& c : script().choices) {
        SCOPED_TRACE(c.step);
        if (c.forced) {
            ++forced;
            EXPECT_EQ(c.branchOption, -1);
            EXPECT_TRUE(c.cleanup.fadePicture);
            continue;
        }
        EXPECT_EQ(c.resume, c.step + 2);
        ASSERT_TRUE(c.branchOption == 0 || c.branchOption == 1);
        EXPECT_TRUE(heads.count(c.branchTarget)) << c.branchTarget;
        // The staying answer saves at the branch step.
        EXPECT_NE(script().checkpoint(c.resume), nullptr);
    }
    EXPECT_EQ(forced, 4);
    ASSERT_EQ(script().badRoutes.size(), 9u);
    for (const kit::BadRouteRow& r : script().badRoutes) {
        SCOPED_TRACE(r.ending);
        ASSERT_NE(script().checkpoint(r.head), nullptr);
        EXPECT_EQ(script().tap(r.end + 1), nullptr) << "the route's end waits for its closures";
        EXPECT_TRUE(contains(script().closureWaits, r.end + 1));
        const int retryRow = EndingData::getInstance().GetInfo(r.ending).retryCheckpoint;
        const kit::ChoiceRow* choice = nullptr;
        for (const kit::ChoiceRow& c : script().choices)
            if (c.branchTarget == r.head) choice = &c;
        ASSERT_NE(choice, nullptr);
        int before = -1;
        for (const kit::CheckpointRow& cp : script().checkpoints)
            if (cp.step <= choice->step && cp.step > before && !heads.count(cp.step)) before = cp.step;
        EXPECT_EQ(CheckPointData::m_info[retryRow].step, before);
    }
    EXPECT_EQ(script().finalRoute.ending, 18);
    EXPECT_EQ(script().finalRoute.head, 170);
}

TEST(Lap1Tables, EveryTextFitsItsLabelRow) {
    laptest::expectEveryTextFitsItsLabelRow(script(), [](int, const kit::LabelRow& row, const std::string& t) {
        // Spoken lines sound only inside the brackets.
        if (row.kind == 0 || row.kind == 1) {
            EXPECT_EQ(t.rfind("「", 0), 0u);
            EXPECT_NE(t.find("」"), std::string::npos);
        }
    });
}

// Each source file holds one stretch of the lap, in the lap's order: no
// step's rows are split between two files.
TEST(Lap1Tables, SegmentsHoldStretchesInTheLapsOrder) {
    int before = 0;
    for (const lap1::Segment* seg : script().segments) {
        std::vector<int> steps;
        for (const auto& r : seg->steps) steps.push_back(r.step);
        for (const auto& r : seg->labels) steps.push_back(r.step);
        for (const auto& r : seg->texts) steps.push_back(r.step);
        for (const auto& r : seg->taps) steps.push_back(r.step);
        ASSERT_FALSE(steps.empty());
        const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
        EXPECT_GT(*lo, before) << "a segment reaching back into the one before";
        before = *hi;
    }
}

}  // namespace
}  // namespace lap1test
