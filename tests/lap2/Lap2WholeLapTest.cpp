// The whole third lap in one sitting, as a player who tries every way: from
// the scene's fresh start at step 2 each question is first answered wrongly,
// its bad route plays to its ending, a watched video retries at the
// question's checkpoint and the right answer goes on; then the main route
// runs through its forced choices to ending 29, the continue screen and the
// fourth lap.
#include "Lap2TestSupport.h"
#include "data/CheckPointData.h"
#include "scene/Event/EventScene4.h"

namespace lap2test {
namespace {

// One question of the main route: the step it resumes at and its answer
// that stays on the route.
struct Question {
    int resume;
    int right;
};
const Question kQuestions[] = {{12, 1}, {22, 0}, {30, 1}, {62, 1}, {68, 0},
                               {76, 1}, {88, 1}, {106, 1}, {148, 1}, {166, 0}};

// One route of the lap: the question answered wrongly (-1: none, the main
// route), the ending it reaches and the step its retry starts from.
struct Route {
    int wrongAt;
    int ending;
    int retryStep;
};
const Route kRoutes[] = {
    {12, 19, 2},   {22, 20, 18}, {30, 21, 24},  {62, 22, 58},  {68, 23, 64},  {76, 24, 72},
    {88, 25, 84},  {106, 26, 102}, {148, 27, 144}, {166, 28, 158}, {-1, 29, -1},
};

class Lap2WholeLapTest : public Lap2Test {
protected:
    void SetUp() override {
        Lap2Test::SetUp();
        services->reward->pollsBeforeClose = 3;
        services->reward->rewarded = true;
        services->reward->loaded = true;
    }
    // Every question answered rightly but the one resuming at `wrongAt`.
    static std::vector<testsupport::RouteAnswer> answers(int wrongAt) {
        std::vector<testsupport::RouteAnswer> out;
        for (const Question& q : kQuestions) out.push_back({q.resume, q.resume == wrongAt ? 1 - q.right : q.right});
        return out;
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
    for (const Route& r : kRoutes) {
        SCOPED_TRACE(::testing::Message() << "ending " << r.ending);
        if (r.wrongAt >= 0) {
            ASSERT_GE(testsupport::runRoute(*driver, s, answers(r.wrongAt),
                                            [&] {
                                                saves.poll();
                                                return handedOver(s);
                                            }),
                      0)
                << "stuck at step " << s->sceneStep;
            EXPECT_EQ(s->endingId, r.ending);
            saves.step(2);
            EXPECT_EQ(saves.writes().back().endingReached[r.ending], 1);
            ASSERT_TRUE(answerRetry(s, 0));
            s = restarted(saves);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->resumeStep, r.retryStep);
            continue;
        }
        // The main route: no answer after the last question; the forced
        // choices answer themselves.
        ASSERT_GE(testsupport::runRoute(*driver, s, answers(-1),
                                        [&] {
                                            saves.poll();
                                            return driver->isTransition() || s->sceneStep == EventScene3::kStepIdle;
                                        },
                                        400000),
                  0)
            << "stuck at step " << s->sceneStep;
        ASSERT_EQ(s->sceneStep, EventScene3::kStepIdle);
        EXPECT_EQ(s->endingId, 29);
        const DataPlayer& last = saves.writes().back();
        EXPECT_EQ(last.currentCheckpoint, -1);
        EXPECT_EQ(last.currentLap, 3);
        for (const Route& seen : kRoutes) EXPECT_EQ(last.endingReached[seen.ending], 1) << seen.ending;
        ASSERT_TRUE(reached(saves, "EventScene4", 1200));
        EXPECT_EQ(driver->findNode<EventScene4>()->resumeStep, 2);
    }
    // Every label had its text and every named closure was found.
    for (const std::string& line : driver->logTexts(LogKind::Engine)) {
        EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
        EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
        EXPECT_EQ(line.find("no picture"), std::string::npos) << line;
    }
}

// The bad-route rows of the scenario agree with the game's tables: the wrong answer of each question branches to its route's head,
// and the retry starts at the checkpoint the ending names.
TEST(Lap2WholeLapRows, TheBadRouteRowsMatchTheGameTables) {
    const lap2::Script& script = lap2::script();
    for (const Route& r : kRoutes) {
        if (r.wrongAt < 0) continue;
        SCOPED_TRACE(r.ending);
        const kit::ChoiceRow* branch = script.branch(r.wrongAt);
        ASSERT_NE(branch, nullptr);
        const Question* q = std::find_if(std::begin(kQuestions), std::end(kQuestions),
                                         [&](const Question& x) { return x.resume == r.wrongAt; });
        ASSERT_NE(q, std::end(kQuestions));
        EXPECT_EQ(branch->branchOption, 1 - q->right);
        const kit::BadRouteRow* head = script.badRouteHead(branch->branchTarget);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->ending, r.ending);
        const int retryRow = EndingData::getInstance().GetInfo(r.ending).retryCheckpoint;
        EXPECT_EQ(CheckPointData::m_info[retryRow].step, r.retryStep);
    }
}

}  // namespace
}  // namespace lap2test
