// Every lap's tables checked against each other and against the game
// tables, once per lap: the tables hold together (every label row has its
// text, every wait a text step leaves has what ends it, every jump lands on
// a step), taps lead to steps that run, every label's closure exists, every
// text fits its label row and the checkpoints are the save data's rows of
// the lap. The laps with choices also branch to route heads, and their bad
// routes retry before their choice.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LapTraits.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"

namespace lapsuite {
namespace {

template <class L>
class LapTables : public ::testing::Test {};
TYPED_TEST_SUITE(LapTables, AllLaps, LapName);

template <class L>
class RoutedLapTables : public ::testing::Test {};
TYPED_TEST_SUITE(RoutedLapTables, RoutedLaps, LapName);

std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += f + "\n";
    return out;
}

// The even values below the lap's last step that no row runs.
template <class L>
std::vector<int> stepsWithoutACase() {
    int last = 0;
    for (const auto& entry : L::script().stepIndex) last = std::max(last, entry.first);
    for (const auto& entry : L::script().labelIndex) last = std::max(last, entry.first);
    std::vector<int> out;
    for (int v = 2; v <= last; v += 2)
        if (!L::script().hasCase(v) && !L::script().tap(v) && !among(L::ownSteps(), v)) out.push_back(v);
    return out;
}

// Every label row has its text, every wait a text step leaves has what
// ends it (a tap row, the prompt, the step's own work or closures), every
// jump lands on a step; and nothing waits for a tap after a value no row runs.
TYPED_TEST(LapTables, TheTablesHoldTogether) {
    using L = TypeParam;
    const std::vector<std::string> faults = kit::validate(L::script(), L::ownSteps());
    EXPECT_TRUE(faults.empty()) << joined(faults);
    for (int none : stepsWithoutACase<L>()) {
        if (among(L::unmetTaps(), none + 1)) continue;
        EXPECT_EQ(L::script().tap(none + 1), nullptr) << "wait " << none + 1;
    }
}

// Only the lap's holds are cut short at any time; every other tap row ends
// a wait (an odd step, or the lap's continue screen), waits no less than
// nothing, removes only story labels and leads to an even step.
TYPED_TEST(LapTables, TapsLeadToStepsThatRun) {
    using L = TypeParam;
    std::vector<int> anyTime;
    for (const auto& [step, row] : L::script().tapIndex) {
        SCOPED_TRACE(step);
        if (row->anyTime) {
            anyTime.push_back(step);
            continue;
        }
        const bool even = among(L::evenTaps(), step);
        EXPECT_TRUE(step % 2 == 1 || even);
        const int next = row->nextStep();
        EXPECT_TRUE(next % 2 == 0 || (even && next == step + 1)) << "tap leads to " << next;
        EXPECT_GE(row->delay, 0.0f);
        for (int tag : row->labels) EXPECT_TRUE(tag >= 5 && tag <= 29) << tag;
    }
    EXPECT_EQ(anyTime, L::anyTimeTaps());
}

// A label that ends in a closure finds it among the lap's closures.
TYPED_TEST(LapTables, EveryLabelClosureExists) {
    using L = TypeParam;
    for (const auto& [step, rows] : L::script().labelIndex) {
        for (const kit::LabelRow* row : rows) {
            if (row->end != kit::End::Closure) continue;
            bool found = false;
            for (const auto* segment : L::script().segments)
                for (const auto& c : segment->closures) found |= c.step == step && std::string(c.name) == row->closure;
            EXPECT_TRUE(found) << step << " " << row->closure;
        }
    }
}

TYPED_TEST(LapTables, EveryTextFitsItsLabelRow) {
    using L = TypeParam;
    laptest::expectEveryTextFitsItsLabelRow(L::script(), &L::checkText);
}

// The lap's checkpoints are the save data's rows of the lap, in order, one
// step each, entered at their own step; all but the lap's own starts wait
// before their first text.
TYPED_TEST(LapTables, TheCheckpointsAreTheSaveDatasRowsOfTheLap) {
    using L = TypeParam;
    ASSERT_EQ(L::script().checkpoints.size(), L::kCheckpoints);
    int row = L::kFirstRow;
    std::set<int> steps;
    for (const kit::CheckpointRow& cp : L::script().checkpoints) {
        SCOPED_TRACE(cp.step);
        EXPECT_EQ(cp.row, row++);
        EXPECT_TRUE(steps.insert(cp.step).second);
        EXPECT_EQ(CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, L::kLap, cp.step), cp.row);
        EXPECT_EQ(EventSceneUtil::EntryStep(L::kLap, cp.step), cp.step);
        EXPECT_EQ(cp.delayedStart, !among(L::ownStarts(), cp.step));
    }
}

// A choice waits at the step after it and branches at the one after that;
// a wrong answer jumps to a bad route's head or to a checkpoint, a forced
// choice does not branch; the staying answer saves at the branch step
// unless the other answer jumps too. Every bad route, its endings in a row,
// starts at a checkpoint, ends inside itself where no tap waits, and its
// retry restarts at the last checkpoint of the lap before the choice that
// led there.
TYPED_TEST(RoutedLapTables, ChoicesBranchToRouteHeadsAndBadRoutesRetryBeforeTheirChoice) {
    using L = TypeParam;
    const auto& script = L::script();
    std::set<int> heads;
    for (const kit::BadRouteRow& r : script.badRoutes) heads.insert(r.head);
    EXPECT_EQ(script.choices.size(), L::kChoices);
    size_t forced = 0;
    for (const kit::ChoiceRow& c : script.choices) {
        SCOPED_TRACE(c.step);
        if (c.forced) {
            ++forced;
            EXPECT_EQ(c.branchOption, -1);
            continue;
        }
        EXPECT_EQ(c.resume, c.step + 2);
        ASSERT_TRUE(c.branchOption == 0 || c.branchOption == 1);
        EXPECT_TRUE(heads.count(c.branchTarget) || script.checkpoint(c.branchTarget)) << c.branchTarget;
        EXPECT_EQ(script.checkpoint(c.resume) != nullptr, c.otherTarget < 0);
    }
    EXPECT_EQ(forced, L::kForced);
    ASSERT_EQ(script.badRoutes.size(), L::kBadRoutes);
    int ending = L::kFirstEnding;
    for (const kit::BadRouteRow& r : script.badRoutes) {
        SCOPED_TRACE(r.ending);
        EXPECT_EQ(r.ending, ending++);
        ASSERT_NE(script.checkpoint(r.head), nullptr);
        EXPECT_EQ(r.first, r.head);
        EXPECT_LE(r.end, r.last);
        EXPECT_EQ(script.tap(r.end + 1), nullptr) << "the route's end waits for its closures";
        const int retryRow = EndingData::getInstance().GetInfo(r.ending).retryCheckpoint;
        EXPECT_EQ(CheckPointData::m_info[retryRow].lap, L::kLap);
        const kit::ChoiceRow* choice = nullptr;
        for (const kit::ChoiceRow& c : script.choices)
            if (c.branchTarget == r.head || c.otherTarget == r.head) choice = &c;
        ASSERT_NE(choice, nullptr);
        int before = -1;
        for (const kit::CheckpointRow& cp : script.checkpoints)
            if (cp.step <= choice->step && cp.step > before && !heads.count(cp.step)) before = cp.step;
        EXPECT_EQ(CheckPointData::m_info[retryRow].step, before);
    }
}

}  // namespace
}  // namespace lapsuite
