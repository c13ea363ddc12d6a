// The lap's tables checked against each other and against the game tables:
// every wait step that a text step leaves has exactly one way to end, taps
// lead to steps that exist, choices branch to route heads or checkpoints,
// every checkpoint start saves its row, and every text fits its label row.
#include <set>

#include "Lap0TestSupport.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"

namespace lap0test {
namespace {

const lap0::Script& script() { return lap0::script(); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The text steps of the lap: every even step from 2 to 572 but the values
// that no step of the script sets.
std::vector<int> textSteps() {
    const std::set<int> none = {156, 158, 160, 358, 360, 362, 386, 388, 470, 478, 480, 482, 484, 486, 488};
    std::vector<int> out;
    for (int s = 2; s <= 572; s += 2)
        if (!none.count(s)) out.push_back(s);
    return out;
}

TEST(Lap0Tables, EveryWaitStepATextStepLeavesHasExactlyOneWayToEnd) {
    const std::vector<int> timerWaits = kit::timerWaits(lap0::caption(), &lap0::forced());
    for (int text : textSteps()) {
        const kit::ChoiceRow* branch = script().branch(text);
        if (branch && branch->otherTarget >= 0) continue;  // both answers jump: nothing waits after it
        const int wait = text + 1;
        const int ways = (script().tap(wait) ? 1 : 0) + (contains(script().closureWaits, wait) ? 1 : 0) +
                         (contains(timerWaits, wait) ? 1 : 0);
        EXPECT_EQ(ways, 1) << "wait step " << wait;
    }
    // The tail: the caption's hold and the forced sequence's waits end by
    // their timers, the continue screen by a tap, its choice by the prompt.
    for (int wait : {578, 589, 597}) EXPECT_TRUE(contains(timerWaits, wait)) << wait;
    ASSERT_NE(script().tap(582), nullptr);
    EXPECT_TRUE(contains(script().closureWaits, 584));
}

TEST(Lap0Tables, TapsLeadToStepsThatRun) {
    std::set<int> texts;
    for (int s : textSteps()) texts.insert(s);
    for (const auto& [step, row] : script().tapIndex) {
        SCOPED_TRACE(step);
        if (row->anyTime) {
            EXPECT_EQ(step, 578);  // only the caption's hold is cut short at any time
            continue;
        }
        EXPECT_TRUE(step % 2 == 1 || step == 582);
        EXPECT_FALSE(contains(script().closureWaits, step)) << "a wait both tapped and ended by a closure";
        const int next = row->nextStep();
        EXPECT_TRUE(texts.count(next) || next == 583) << "tap leads to " << next;
        EXPECT_GE(row->delay, 0.0f);
    }
    // The two joins of the main route.
    EXPECT_EQ(script().tap(85)->nextStep(), 90);
    EXPECT_EQ(script().tap(89)->nextStep(), 90);
    EXPECT_EQ(script().tap(155)->nextStep(), 162);
}

// The player starts the lap at each of its checkpoints (from the title, the
// gallery or the checkpoint menu): the lap runs from that step, which saves
// its row as the current one and as reached.
TEST_F(Lap0Test, EveryCheckpointStartSavesItsRow) {
    for (const Checkpoint& cp : checkpoints()) {
        SCOPED_TRACE(cp.step);
        testsupport::freshProgress();
        start(cp.step);
        testsupport::SaveHistory saves(*driver);
        saves.step(2);
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{cp.row});
        DataPlayer file;
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.checkpointReached[static_cast<size_t>(cp.row)], 1);
        leave();
    }
}

TEST(Lap0Tables, ChoicesBranchToRouteHeadsAndBadRoutesRetryBeforeTheirChoice) {
    std::set<int> heads;
    for (const kit::BadRouteRow& r : script().badRoutes) heads.insert(r.head);
    for (const kit::ChoiceRow& c : script().choices) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(c.resume, c.step + 2);
        if (c.forced) {
            EXPECT_EQ(c.branchOption, -1);
            continue;
        }
        ASSERT_TRUE(c.branchOption == 0 || c.branchOption == 1);
        // A wrong answer jumps to a bad route (or, at the first choice, to
        // the other answer's checkpoint); the staying answer saves at the
        // branch step, except at the last choice.
        EXPECT_TRUE(heads.count(c.branchTarget) || script().checkpoint(c.branchTarget)) << c.branchTarget;
        EXPECT_EQ(script().checkpoint(c.resume) != nullptr, c.otherTarget < 0);
    }
    for (const kit::BadRouteRow& r : script().badRoutes) {
        SCOPED_TRACE(r.ending);
        ASSERT_NE(script().checkpoint(r.head), nullptr);
        EXPECT_TRUE(script().tap(r.end + 1) == nullptr) << "the route's end waits for its closures";
        EXPECT_TRUE(contains(script().closureWaits, r.end + 1));
        // The retry restarts at the checkpoint of the choice that led here.
        const int retryRow = EndingData::getInstance().GetInfo(r.ending).retryCheckpoint;
        const kit::ChoiceRow* choice = nullptr;
        for (const kit::ChoiceRow& c : script().choices)
            if (c.branchTarget == r.head) choice = &c;
        ASSERT_NE(choice, nullptr);
        int before = -1;
        for (const kit::CheckpointRow& cp : script().checkpoints)
            if (cp.step <= choice->step && cp.step > before && cp.step < 284) before = cp.step;
        EXPECT_EQ(CheckPointData::m_info[retryRow].step, before);
    }
}

TEST(Lap0Tables, EveryTextFitsItsLabelRow) {
    laptest::expectEveryTextFitsItsLabelRow(script(), [](int step, const kit::LabelRow& row, const std::string& t) {
        // Spoken lines sound only inside the brackets. (The open-window
        // route gives the driver's thoughts and the voice's words her
        // speaking voice too, silent outside brackets.)
        const bool silentThought = row.kind == 0 && step >= 438 && step <= 469;
        if ((row.kind == 0 || row.kind == 1) && !silentThought) {
            EXPECT_NE(t.find("「"), std::string::npos);
            EXPECT_NE(t.find("」"), std::string::npos);
        }
    });
}

}  // namespace
}  // namespace lap0test
