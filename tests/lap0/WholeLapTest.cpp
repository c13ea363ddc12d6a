// The whole first lap in one sitting, as a player who tries every way: from
// the scene's fresh start at step 2 each question is first answered wrongly,
// its bad route plays to its ending, a watched video retries at the
// question's checkpoint and the right answer goes on; after the eighth
// ending the final route runs through its forced choices to ending 8, the
// continue screen and the second lap.
#include "Lap0TestSupport.h"
#include "scene/Event/EventScene2.h"

namespace lap0test {
namespace {

// One question of the lap: the step it resumes at, the answer that stays on
// the main route and the one that leads to the bad route's ending, with the
// checkpoint the retry starts from.
struct Question {
    int resume;
    int right;
    int wrong;
    int ending;
    int retryStep;
};

const Question kQuestions[] = {
    {140, 1, 0, 0, 136}, {168, 1, 0, 1, 164}, {188, 1, 0, 2, 180}, {196, 0, 1, 3, 190},
    {204, 0, 1, 4, 198}, {216, 1, 0, 5, 210}, {244, 1, 0, 6, 230}, {282, 0, 1, 7, 272},
};

class WholeLapTest : public Lap0Test {
protected:
    void SetUp() override {
        Lap0Test::SetUp();
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        services->reward->loaded = true;
    }
    // Every question answered rightly but the one resuming at `wrongAt`.
    static std::vector<testsupport::RouteAnswer> answers(int wrongAt) {
        std::vector<testsupport::RouteAnswer> out{{82, 0}};
        for (const Question& q : kQuestions) out.push_back({q.resume, q.resume == wrongAt ? q.wrong : q.right});
        return out;
    }
};

TEST_F(WholeLapTest, EveryRouteFromTheStartToItsEndingAndTheMainRouteOnToTheSecondLap) {
    testsupport::freshProgress();
    record().howtoSeen = 1;
    testsupport::SaveHistory saves(*driver);
    EventScene* s = start(2);
    for (const Question& q : kQuestions) {
        SCOPED_TRACE(::testing::Message() << "ending " << q.ending);
        ASSERT_GE(testsupport::runRoute(*driver, s, answers(q.resume), [&] {
                      saves.poll();
                      return handedOver(s);
                  }),
                  0)
            << "stuck at step " << s->sceneStep;
        EXPECT_EQ(s->endingId, q.ending);
        saves.step(2);
        EXPECT_EQ(saves.writes().back().endingReached[q.ending], 1);
        ASSERT_TRUE(answerRetry(s, 0));
        s = restarted(saves);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->resumeStep, q.retryStep);
    }
    // The last retry resumed before the last question: the right answer
    // leads to the final route, which needs no answer at all.
    ASSERT_GE(testsupport::runRoute(*driver, s, answers(-1),
                                    [&] {
                                        saves.poll();
                                        return driver->isTransition() || s->sceneStep == EventScene::kStepIdle;
                                    }),
              0)
        << "stuck at step " << s->sceneStep;
    ASSERT_EQ(s->sceneStep, EventScene::kStepIdle);
    EXPECT_EQ(s->endingId, 8);
    const DataPlayer& last = saves.writes().back();
    EXPECT_EQ(last.currentCheckpoint, -1);
    EXPECT_EQ(last.currentLap, 1);
    for (int ending = 0; ending <= 8; ++ending) EXPECT_EQ(last.endingReached[ending], 1) << ending;
    ASSERT_GE(driver->stepUntil([&] { return running() == "EventScene2"; }, 600), 0);
    EXPECT_EQ(driver->findNode<EventScene2>()->resumeStep, 2);
    // Every label had its text and every named closure was found.
    for (const std::string& line : driver->logTexts(LogKind::Engine)) {
        EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
        EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace lap0test
