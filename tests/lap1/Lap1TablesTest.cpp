// The second lap's own table facts: the two checkpoints that begin their
// first text their own way, the forced choices' fade, the final route, and
// each source file holding one stretch of the lap. (The frame and tables every lap shares are checked in tests/laps.)
#include <set>

#include "Lap1TestSupport.h"
#include "data/CheckPointData.h"
#include "data/EndingData.h"
#include "scene/Event/EventSceneUtil.h"

namespace lap1test {
namespace {

const lap1::Script& script() { return lap1::script(); }

// The two checkpoints that begin their first text their own way: 52 with
// the monologue over its dark layer (0.6 s fade and 0.5 s), 144 at once;
// the first letter follows within its own interval.
TEST_F(Lap1Test, TheTwoOwnStartsBeginTheirFirstTextInTheirOwnTime) {
    for (const auto& [step, begins] : {std::pair{52, 1.1}, std::pair{144, 0.0}}) {
        SCOPED_TRACE(step);
        testsupport::freshProgress();
        EventScene2* s = start(step);
        driver->step();
        ASSERT_EQ(s->sceneStep, step);
        const int shown = laptest::framesToFirstLetter(*driver, s);
        EXPECT_GE(shown, laptest::framesOf(begins)) << "first letter";
        EXPECT_LE(shown, laptest::framesOf(begins + 0.25)) << "first letter";
        leave();
    }
}

// The lap's forced choices fade their picture away first; its final route
// is the lap's own ending, from 170.
TEST(Lap1Tables, ForcedChoicesFadeTheirPictureAndTheFinalRouteIsTheLapsEnding) {
    for (const kit::ChoiceRow& c : script().choices) {
        if (c.forced) {
            EXPECT_TRUE(c.cleanup.fadePicture) << c.step;
        }
    }
    EXPECT_EQ(script().finalRoute.ending, 18);
    EXPECT_EQ(script().finalRoute.head, 170);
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
