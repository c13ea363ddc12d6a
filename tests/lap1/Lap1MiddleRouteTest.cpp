// Plays of the middle of the second drive: the main route from the fifth
// choice's answer to the runaway car and on to the final drive, each other
// answer of choices 6 to 9 to its bad route's head, and every checkpoint
// start of the stretch.
#include "Animation/AnimationPlayer.h"
#include "Lap1TestSupport.h"
#include "data/CheckPointData.h"

namespace lap1test {
namespace {

using testsupport::RouteAnswer;

class Lap1MiddleRouteTest : public Lap1Test {
protected:
    void SetUp() override {
        Lap1Test::SetUp();
        RPGLabel::setPlayRate(0.1f);  // the fastest text speed a player can choose
    }
};

// The player goes on after the fifth choice, reads every text and gives
// choices 6 to 9 their main-route answers: every checkpoint of the stretch
// reaches the file in order, ending 18 is set at 170 and fast-forward is
// forbidden from there on, and the tap after the runaway car leads to the
// final drive at 404 with the road at its top speed.
TEST_F(Lap1MiddleRouteTest, TheMainRouteReachesTheFinalDriveSavingEveryCheckpoint) {
    EventScene2* s = start(92);
    testsupport::SaveHistory saves(*driver);
    int forbiddenAt = -1;
    const std::vector<RouteAnswer> answers = {{108, 1}, {136, 0}, {144, 0}, {170, 1}};
    ASSERT_GE(testsupport::runRoute(*driver, s, answers,
                                    [&] {
                                        saves.poll();
                                        if (forbiddenAt < 0 && !s->skipAllowed) forbiddenAt = s->sceneStep;
                                        return s->sceneStep == 405;  // 404 has run
                                    },
                                    120000),
              0);
    EXPECT_EQ(saves.checkpoints(), (std::vector<int>{46, 48, 50, 51, 52, 54, 55, 57, 59}));
    EXPECT_EQ(s->endingId, 18);
    EXPECT_EQ(forbiddenAt, 171);
    EXPECT_FALSE(s->skipAllowed);
    EXPECT_FLOAT_EQ(s->getChildByTag<ss::Player>(0)->getStep(), 7.0f);
    // Every label found its text and every closure its row.
    for (const std::string& line : driver->logTexts(LogKind::Engine)) {
        EXPECT_EQ(line.find("no text"), std::string::npos) << line;
        EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
    }
    // The sheets of the stretch's pictures have all gone again.
    for (const char* sheet : {"game_picture10", "game_picture5", "game_picture14", "game_picture8", "game_picture13",
                              "game_picture7"}) {
        const std::string plist = std::string("Image/game_picture/") + sheet + "@2x.plist";
        const auto loaded = driver->loadedSheets();
        EXPECT_EQ(std::count(loaded.begin(), loaded.end(), plist), 0) << plist;
    }
}

// The player gives each of choices 6 to 9 its other answer: the scene
// jumps to that bad route's head, which saves its checkpoint and sets the
// route's ending.
TEST_F(Lap1MiddleRouteTest, EachOtherAnswerReachesItsBadRoutesHead) {
    expectWrongAnswersReachTheirHeads({{102, 108, 0, 348, 49, 14},
                                        {126, 136, 1, 360, 53, 15},
                                        {138, 144, 1, 372, 56, 16},
                                        {156, 170, 0, 384, 58, 17}});
}

// The player resumes at each checkpoint of the stretch: its first text
// waits the 0.9 s of a start (but at 144, whose text a closure begins), and
// the scene reads on to its next choice (from 170 to the final drive).
// 170 rebuilds the friend's face over an opaque layer; 234 the drink over
// the layer the first choice leaves.
TEST_F(Lap1MiddleRouteTest, EveryCheckpointStartPlaysOnToItsNextChoice) {
    struct Case {
        int start, choice;
    };
    for (const Case& c : std::vector<Case>{{92, 106},
                                           {102, 106},
                                           {108, 134},
                                           {126, 134},
                                           {136, 142},
                                           {138, 142},
                                           {144, 168},
                                           {156, 168},
                                           {170, -1},
                                           {234, -1}}) {
        SCOPED_TRACE(c.start);
        testsupport::freshProgress();
        EventScene2* s = start(c.start);
        testsupport::SaveHistory saves(*driver);
        driver->step(2);
        saves.poll();
        ASSERT_EQ(s->sceneStep, c.start + 1);
        EXPECT_FLOAT_EQ(s->firstTextDelay, c.start == 144 ? 0.9f : 0.0f);
        ASSERT_FALSE(saves.writes().empty());
        EXPECT_EQ(saves.writes().back().currentCheckpoint,
                  CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, 1, c.start));
        if (c.start == 170) {
            EXPECT_EQ(s->getChildByTag<Sprite>(17)->getSpriteFrameName(), "man_b_10.png");
            EXPECT_FLOAT_EQ(s->getChildByTag(17)->getScale(), 1.8f);
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
            EXPECT_EQ(s->endingId, 18);
            EXPECT_FALSE(s->skipAllowed);
        }
        if (c.start == 234) {
            auto* drink = s->getChildByTag<Sprite>(17);
            ASSERT_NE(drink, nullptr);
            EXPECT_EQ(drink->getSpriteFrameName(), "game_picture2_1.png");
            EXPECT_EQ(drink->getPosition(), Vec2(160, 274));
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 200);
            EXPECT_EQ(s->endingId, 9);
        }
        if (c.start == 144) {
            // After a start here the first begin of 156 still waits 0.9 s.
            ASSERT_GE(testsupport::runRoute(*driver, s, {}, [&] { return s->sceneStep == 157; }), 0);
            EXPECT_FLOAT_EQ(s->firstTextDelay, 0.0f);
        }
        if (c.choice > 0) {
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->baseStep == 2; }, 20000), 0);
            EXPECT_EQ(s->resumeStep, c.choice + 2);
        } else if (c.start == 170) {
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 405; }, 40000), 0);
        } else {
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return handedOver(s); }, 40000), 0);
        }
        leave();
    }
}

}  // namespace
}  // namespace lap1test
