// The whole first lap in one sitting, as a player who tries every way: from
// the scene's fresh start at step 2 each question is first answered wrongly,
// its bad route plays to its ending, a watched video retries at the
// question's checkpoint and the right answer goes on; after the eighth
// ending the final route runs through its forced choices to ending 8, the
// continue screen and the second lap.
#include "Lap0TestSupport.h"
#include "scene/Event/lap1/EventScene2.h"

namespace lap0test {
namespace {

class WholeLapTest : public Lap0Test {
protected:
    void SetUp() override {
        Lap0Test::SetUp();
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        services->reward->loaded = true;
    }
};

TEST_F(WholeLapTest, EveryRouteFromTheStartToItsEndingAndTheMainRouteOnToTheSecondLap) {
    testsupport::freshProgress();
    record().howtoSeen = 1;
    testsupport::SaveHistory saves(*driver);
    EventScene* s = testsupport::playEveryBadRoute(*driver, start(2), testsupport::lap0Routes(), saves);
    ASSERT_NE(s, nullptr);
    // The last retry resumed before the last question: the right answer
    // leads to the final route, which needs no answer at all.
    ASSERT_GE(testsupport::runRoute(*driver, s, testsupport::answersOf(testsupport::lap0Routes()),
                                    [&] {
                                        saves.poll();
                                        return driver->isTransition() || s->sceneStep == 586;
                                    }),
              0)
        << "stuck at step " << s->sceneStep;
    ASSERT_EQ(s->sceneStep, 586);  // 585 has left the lap
    EXPECT_EQ(s->endingId, 8);
    const DataPlayer& last = saves.writes().back();
    EXPECT_EQ(last.currentCheckpoint, -1);
    EXPECT_EQ(last.currentLap, 1);
    for (int ending = 0; ending <= 8; ++ending) EXPECT_EQ(last.endingReached[ending], 1) << ending;
    ASSERT_GE(driver->stepUntil([&] { return running() == "EventScene2"; }, 600), 0);
    EXPECT_EQ(driver->findNode<EventScene2>()->resumeStep, 2);
    testsupport::expectNoScriptPieceMissing(*driver);
}

}  // namespace
}  // namespace lap0test
