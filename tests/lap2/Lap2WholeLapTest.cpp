// The whole third lap in one sitting, as a player who tries every way: from
// the scene's fresh start at step 2 each question is first answered wrongly,
// its bad route plays to its ending, a watched video retries at the
// question's checkpoint and the right answer goes on; then the main route
// runs through its forced choices to ending 29, the continue screen and the
// fourth lap.
#include "Lap2TestSupport.h"
#include "data/CheckPointData.h"
#include "scene/Event/lap3/EventScene4.h"
#include "support/LapRoutes.h"

namespace lap2test {
namespace {

// The lap's all-routes table, shared with the whole-game scenario.
const testsupport::LapRoutes& routes() { return testsupport::lap2Routes(); }

class Lap2WholeLapTest : public Lap2Test {
protected:
    void SetUp() override {
        Lap2Test::SetUp();
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        services->reward->loaded = true;
    }
    // Steps through the black joint scene into the `name` scene.
    bool reached(testsupport::SaveHistory& saves, const std::string& name, int frames) {
        return driver->stepUntil(
                   [&] {
                       saves.poll();
                       return running() == name;
                   },
                   frames) >= 0;
    }
};

TEST_F(Lap2WholeLapTest, EveryRouteFromTheStartToItsEndingAndTheMainRouteOnToTheFourthLap) {
    RPGLabel::setPlayRate(0.1f);  // the fastest text speed a player can choose
    testsupport::freshProgress();
    record().howtoSeen = 1;
    testsupport::SaveHistory saves(*driver);
    EventScene3* s = start(2);
    for (const testsupport::RouteQuestion& q : routes().questions) {
        SCOPED_TRACE(::testing::Message() << "ending " << q.ending);
        ASSERT_GE(testsupport::runRoute(*driver, s, testsupport::answersOf(routes(), q.resume),
                                        [&] {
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
    // The main route: no answer after the last question; the forced
    // choices answer themselves.
    size_t writesBeforeTheFinalRoute = 0;
    testsupport::MusicCueWatch<EventScene3> music(*driver, s);
    ASSERT_GE(testsupport::runRoute(*driver, s, testsupport::answersOf(routes()),
                                    [&] {
                                        saves.poll();
                                        music.poll();
                                        if (s->sceneStep < 464) writesBeforeTheFinalRoute = saves.writes().size();
                                        return driver->isTransition() || s->sceneStep == 558;
                                    },
                                    400000),
              0)
        << "stuck at step " << s->sceneStep;
    ASSERT_EQ(s->sceneStep, 558);  // 557 has left the lap
    // The final route's music (the retry started the run earlier, at a checkpoint).
    EXPECT_EQ(testsupport::cuesBetween(music.cues(), 464, EventScene3::kStepIdle),
              testsupport::cuesBetween(mainRouteMusic(), 464, EventScene3::kStepIdle));
    EXPECT_EQ(s->endingId, routes().finalEnding);
    const DataPlayer& last = saves.writes().back();
    EXPECT_EQ(last.currentCheckpoint, -1);
    EXPECT_EQ(last.currentLap, 3);
    // The final route saves no checkpoint: row 90 stays current up to the
    // ending's save, and the lap change clears it; no row is reached anew.
    ASSERT_GT(writesBeforeTheFinalRoute, 0u);
    const std::vector<int> rows = saves.checkpoints();
    EXPECT_EQ(std::vector<int>(rows.begin() + static_cast<long>(writesBeforeTheFinalRoute), rows.end()),
              (std::vector<int>{90, -1}));
    EXPECT_EQ(last.checkpointReached, saves.writes()[writesBeforeTheFinalRoute - 1].checkpointReached);
    for (const testsupport::RouteQuestion& q : routes().questions) EXPECT_EQ(last.endingReached[q.ending], 1) << q.ending;
    EXPECT_EQ(last.endingReached[routes().finalEnding], 1);
    ASSERT_TRUE(reached(saves, "EventScene4", 1200));
    EXPECT_EQ(driver->findNode<EventScene4>()->resumeStep, 2);
    // Every label had its text and every named closure was found.
    for (const std::string& line : driver->logTexts(LogKind::Engine)) {
        EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
        EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
        EXPECT_EQ(line.find("no picture"), std::string::npos) << line;
    }
}

// The table's bad-route rows agree with the game's tables: the wrong answer of each question branches to its route's head,
// and the retry starts at the checkpoint the ending names.
TEST(Lap2WholeLapRows, TheBadRouteRowsMatchTheGameTables) {
    const lap2::Script& script = lap2::script();
    for (const testsupport::RouteQuestion& q : routes().questions) {
        SCOPED_TRACE(q.ending);
        const kit::ChoiceRow* branch = script.branch(q.resume);
        ASSERT_NE(branch, nullptr);
        EXPECT_EQ(branch->branchOption, q.wrong);
        EXPECT_EQ(q.right, 1 - q.wrong);
        const kit::BadRouteRow* head = script.badRouteHead(branch->branchTarget);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->ending, q.ending);
        const int retryRow = EndingData::getInstance().GetInfo(q.ending).retryCheckpoint;
        EXPECT_EQ(CheckPointData::m_info[retryRow].step, q.retryStep);
    }
}

}  // namespace
}  // namespace lap2test
