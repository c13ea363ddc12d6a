// The lap's tables checked against each other and against the game tables:
// every wait step has exactly one way to end, taps lead to story steps,
// the checkpoint is the save data's, and every text fits its label row.
#include <set>

#include "Lap3TestSupport.h"
#include "data/CheckPointData.h"

namespace lap3test {
namespace {

const lap3::Script& script() { return lap3::script(); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The story steps: every even step from 2 to 74 but 62.
std::vector<int> storySteps() {
    std::vector<int> out;
    for (int s = 2; s <= 74; s += 2)
        if (s != 62) out.push_back(s);
    return out;
}

TEST(Lap3Tables, EveryStoryStepHasACaseAndItsWaitExactlyOneWayToEnd) {
    for (int step : storySteps()) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(script().stepRow(step) || script().labels(step));
        const int wait = step + 1;
        const int ways = (script().tap(wait) ? 1 : 0) + (contains(script().closureWaits, wait) ? 1 : 0) +
                         (contains(script().timerWaits, wait) ? 1 : 0);
        EXPECT_EQ(ways, 1) << "wait step " << wait;
    }
    // Steps 62, 63 and 77 are never entered: no case.
    for (int none : {62, 63, 76, 77}) EXPECT_FALSE(script().stepRow(none) || script().labels(none) || script().tap(none));
    EXPECT_EQ(script().tap(61)->nextStep(), 64);
}

TEST(Lap3Tables, TapsLeadToStoryStepsAndTheAnyTimeTapsAreTheCaptionAndTheHint) {
    const std::vector<int> story = storySteps();
    for (const auto& [step, row] : script().tapIndex) {
        SCOPED_TRACE(step);
        if (row->anyTime) {
            EXPECT_TRUE(step == 81 || step == 87);
            continue;
        }
        EXPECT_EQ(step % 2, 1);
        EXPECT_TRUE(contains(story, row->nextStep()));
        EXPECT_FLOAT_EQ(row->delay, 0.4f);
        EXPECT_STREQ(row->sound, kit::kSoundTextSend);
    }
}

TEST(Lap3Tables, TheOnlyCheckpointIsRow92AtStep2) {
    ASSERT_EQ(script().checkpoints.size(), 1u);
    EXPECT_EQ(script().checkpoints[0].step, 2);
    EXPECT_EQ(CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 3, 2), 92);
    EXPECT_EQ(script().checkpoints[0].row, 92);
}

TEST(Lap3Tables, EveryTextFitsItsLabelRowAndTheQuotedLinesStandAsTheyAre) {
    laptest::expectEveryTextFitsItsLabelRow(script(), [](int, const kit::LabelRow& row, const std::string& t) {
        if (row.kind == 1) {
            EXPECT_NE(t.find("「"), std::string::npos);
        }
    });
}

TEST(Lap3Tables, SegmentsKeepToTheirRanges) { testsupport::expectSegmentsKeepToTheirRanges(script()); }

}  // namespace
}  // namespace lap3test
