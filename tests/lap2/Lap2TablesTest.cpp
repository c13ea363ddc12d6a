// The third lap's own table facts: the skip marks and the forced rows.
// (The frame and tables every lap shares are checked in tests/laps.)
#include <set>

#include "Lap2TestSupport.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"
#include "scene/Event/EventSceneUtil.h"

namespace lap2test {
namespace {

const lap2::Script& script() { return lap2::script(); }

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

}  // namespace
}  // namespace lap2test
