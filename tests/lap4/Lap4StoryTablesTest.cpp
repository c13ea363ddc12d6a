// The true story's two fixed lines.
// (The frame and tables every lap shares are checked in tests/laps.)
#include "Lap4TestSupport.h"

namespace lap4test {
namespace {

TEST(Lap4StoryTables, TheFixedLinesStandAtTheirSteps) {
    EXPECT_STREQ(script().texts.find(98, 11), "おまえだ");
    EXPECT_STREQ(script().texts.find(134, 11), "絶対に諦めない");
    // The accusing voice and the resolve are one large line each.
    for (int step : {98, 134}) {
        const kit::LabelRow* row = script().labels(step)->front();
        EXPECT_EQ(row->tag, 11);
        EXPECT_EQ(row->size, 40.0f);
        EXPECT_EQ(kit::lineCount(script().texts.find(step, 11)), 1);
    }
}

}  // namespace
}  // namespace lap4test
