// The third lap's tables checked against the game tables and each other:
// the checkpoint rows are the ones the save data knows, route heads are
// checkpoints whose endings retry inside the lap, the skip marks, the
// forced rows, segments keep to their ranges and texts fit their rows.
#include <set>

#include "Lap2TestSupport.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"
#include "scene/Event/EventSceneUtil.h"

namespace lap2test {
namespace {

TEST(Lap2Tables, CheckpointsAreTheLapsRowsOfTheSaveData) {
    ASSERT_EQ(script().checkpoints.size(), 32u);
    int row = 60;
    std::set<int> steps;
    for (const kit::CheckpointRow& cp : script().checkpoints) {
        SCOPED_TRACE(cp.step);
        EXPECT_EQ(cp.row, row++);
        EXPECT_TRUE(steps.insert(cp.step).second);
        EXPECT_EQ(CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 2, cp.step), cp.row);
        EXPECT_EQ(EventSceneUtil::EntryStep(2, cp.step), cp.step);
        const bool ownStart = cp.step == 18 || cp.step == 58 || cp.step == 158 || cp.step == 166;
        EXPECT_EQ(cp.delayedStart, !ownStart);
    }
}

TEST(Lap2Tables, BadRoutesStartAtCheckpointsAndRetryInsideTheLap) {
    ASSERT_EQ(script().badRoutes.size(), 10u);
    int ending = 19;
    for (const kit::BadRouteRow& r : script().badRoutes) {
        SCOPED_TRACE(r.ending);
        EXPECT_EQ(r.ending, ending++);
        EXPECT_NE(script().checkpoint(r.head), nullptr);
        EXPECT_EQ(r.first, r.head);
        EXPECT_LE(r.end, r.last);
        const int retry = EndingData::getInstance().GetInfo(r.ending).retryCheckpoint;
        EXPECT_GE(retry, 60);
        EXPECT_LE(retry, 91);
        EXPECT_EQ(CheckPointData::m_info[retry].lap, 2);
    }
}

TEST(Lap2Tables, SkipMarks) {
    int ng = 0, ok = 0;
    for (const kit::SkipRow& r : script().skips) (r.mark == kit::SkipMark::NG ? ng : ok)++;
    EXPECT_EQ(ng, 19);
    EXPECT_EQ(ok, 9);
}

TEST(Lap2Tables, ForcedRowsOnePerResumeStep) {
    const kit::ForcedParams& f = lap2::forced();
    EXPECT_EQ(f.first, EventScene3::kStepForcedSelect);
    std::vector<int> resumes;
    for (const kit::RelabelText& t : f.texts) {
        resumes.push_back(t.resumeStep);
        EXPECT_EQ(t.tail != 0, t.resumeStep == 522 || t.resumeStep == 557) << t.resumeStep;
    }
    EXPECT_EQ(resumes, (std::vector<int>{410, 476, 480, 484, 522, 557}));
}

TEST(Lap2Tables, TextsFitTheirRows) {
    laptest::expectEveryTextFitsItsLabelRow(script());
}

}  // namespace
}  // namespace lap2test
