// The frame of the third lap that is its own: the endings its starts set.
// (The frame and tables every lap shares are checked in tests/laps.)
#include "Animation/AnimationPlayer.h"
#include "Lap2TestSupport.h"

namespace lap2test {
namespace {

// The player starts the lap at each of its starts (the beginning, step 2
// and every checkpoint row 60 to 91): no select layer is kept, the road
// lies under everything, and once the start step has run a route head has
// set its ending, 166 the way to the lap's own ending, any other start none.
TEST_F(Lap2Test, EveryStartSetsItsRoutesEndingOrNone) {
    std::vector<int> starts = {0, 2};
    for (const kit::CheckpointRow& row : lap2::script().checkpoints) starts.push_back(row.step);
    for (int startStep : starts) {
        SCOPED_TRACE(startStep);
        testsupport::freshProgress();
        EventScene3* s = start(startStep);
        ASSERT_NE(s, nullptr);
        const int step = startStep == 0 ? 2 : startStep;
        EXPECT_FALSE(s->keepSelectLayer);
        ASSERT_NE(s->getChildByTag(0), nullptr);
        EXPECT_EQ(s->getChildByTag(0)->getLocalZOrder(), 0);
        driver->step(2);
        ASSERT_EQ(s->sceneStep, step + 1);
        if (const kit::BadRouteRow* head = lap2::script().badRouteHead(step)) {
            EXPECT_EQ(s->endingId, head->ending);
        } else if (step == 166) {
            EXPECT_EQ(s->endingId, 29);  // the way to the lap's own ending
        } else {
            EXPECT_EQ(s->endingId, -1);
        }
        leave();
    }
}

}  // namespace
}  // namespace lap2test
