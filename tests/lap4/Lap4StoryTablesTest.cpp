// The true story's tables against each other: the two fixed lines, a way
// on from every wait of the story, a case for every step a tap leads to,
// and a closure behind every label that ends in one.
#include "Lap4TestSupport.h"

namespace lap4test {
namespace {

const lap4::Script& script() { return lap4::script(); }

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

// Every wait of the story is ended by a tap row or by a closure, and never
// both; 133 by neither, since 132 goes to 134 itself.
TEST(Lap4StoryTables, EveryStoryWaitHasOneWayOn) {
    const std::vector<int>& closures = script().closureWaits;
    for (int step = 79; step <= 195; step += 2) {
        SCOPED_TRACE(step);
        const bool byTap = script().tap(step) != nullptr;
        const bool byClosure = std::find(closures.begin(), closures.end(), step) != closures.end();
        if (step == 133) {
            EXPECT_FALSE(byTap || byClosure);
        } else {
            EXPECT_NE(byTap, byClosure);
        }
        const int next = byTap ? script().tap(step)->nextStep() : step + 1;
        EXPECT_TRUE(script().hasCase(step - 1)) << "no case for the step before";
        if (byTap && next < 196) {
            EXPECT_TRUE(script().hasCase(next)) << "the tap leads to " << next;
        }
    }
}

// A label that ends in a closure finds it among the story's closures.
TEST(Lap4StoryTables, EveryLabelClosureExists) {
    for (const auto& [step, rows] : script().labelIndex) {
        if (step < 78) continue;
        for (const kit::LabelRow* row : rows) {
            if (row->end != kit::End::Closure) continue;
            bool found = false;
            for (const auto* segment : script().segments)
                for (const auto& c : segment->closures) found |= c.step == step && std::string(c.name) == row->closure;
            EXPECT_TRUE(found) << step << " " << row->closure;
        }
    }
}

}  // namespace
}  // namespace lap4test
