// Plays of the opening drive: the main route from the start to the fifth
// choice's answer, each wrong answer to its bad route's head, every
// checkpoint start of the stretch to its next choice, and the music and
// the text-paced timings of steps 34 and 36.
#include "Animation/AnimationPlayer.h"
#include "Lap1TestSupport.h"

namespace lap1test {
namespace {

using testsupport::RouteAnswer;

class Lap1RouteTest : public Lap1Test {
protected:
    void SetUp() override {
        Lap1Test::SetUp();
        RPGLabel::setPlayRate(0.1f);  // the fastest text speed a player can choose
    }
};

// The player starts the second lap, reads every text and gives each of the
// five choices its main-route answer: the scene passes every checkpoint of
// the stretch, each saved to the file in order, with the music of each
// scene, and goes on at 92 after the fifth answer.
TEST_F(Lap1RouteTest, TheMainRouteSavesEveryCheckpointInOrderWithItsMusic) {
    EventScene2* s = start(2);
    testsupport::SaveHistory saves(*driver);
    testsupport::MusicCueWatch<EventScene2> music(*driver, s);
    const std::vector<RouteAnswer> answers = {{12, 0}, {56, 1}, {62, 1}, {70, 1}, {92, 0}};
    ASSERT_GE(testsupport::runRoute(*driver, s, answers, [&] {
                  saves.poll();
                  music.poll();
                  return s->sceneStep == 93;
              }),
              0);
    EXPECT_EQ(saves.checkpoints(), (std::vector<int>{32, 33, 35, 36, 38, 39, 41, 42, 44, 45, 46}));
    for (const DataPlayer& w : saves.writes()) EXPECT_EQ(w.endingReached[9], 0);
    EXPECT_EQ(music.cues(), testsupport::cuesBetween(mainRouteMusic(), 2, 93));
    // The idea's closure stopped the think music at 86, so 88 started the
    // engine again; after the fifth answer 92 starts it once more.
    EXPECT_EQ(s->selectIndex, 0);
    EXPECT_TRUE(s->getChildByTag<ss::Player>(0)->isVisible());
}

// The player gives each choice of the stretch its other answer: the scene
// jumps to that bad route's head, which saves its checkpoint and sets the
// route's ending.
TEST_F(Lap1RouteTest, EachOtherAnswerReachesItsBadRoutesHead) {
    expectWrongAnswersReachTheirHeads({{2, 12, 1, 234, 34, 9},
                                        {52, 56, 0, 268, 37, 10},
                                        {58, 62, 0, 296, 40, 11},
                                        {66, 70, 0, 306, 43, 12},
                                        {88, 92, 1, 324, 47, 13}});
}

// The player resumes at each checkpoint of the stretch and reads on to the
// next choice. The steps from 58 to 70 rebuild the friend's face and an
// opaque dark layer; step 52's labels are begun by its closures, so it
// leaves the first text's wait for a later step.
TEST_F(Lap1RouteTest, EveryCheckpointStartPlaysOnToItsNextChoice) {
    struct Case {
        int start, choice;
        const char* face;
    };
    for (const Case& c : std::vector<Case>{{2, 10, nullptr},
                                           {12, 54, nullptr},
                                           {44, 54, nullptr},
                                           {52, 54, nullptr},
                                           {56, 60, nullptr},
                                           {58, 60, "man_b_3.png"},
                                           {62, 68, "man_b_3.png"},
                                           {66, 68, "man_b_2.png"},
                                           {70, 90, "man_b_2.png"},
                                           {88, 90, nullptr}}) {
        SCOPED_TRACE(c.start);
        testsupport::freshProgress();
        EventScene2* s = start(c.start);
        driver->step(2);
        EXPECT_FLOAT_EQ(s->firstTextDelay, c.start == 52 ? 0.9f : 0.0f);
        if (c.face) {
            auto* face = s->getChildByTag<Sprite>(17);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->getSpriteFrameName(), c.face);
            EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
            ASSERT_NE(s->getChildByTag(10), nullptr);
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
        }
        if (c.start == 12) {
            EXPECT_EQ(s->getChildByTag<Sprite>(17)->getSpriteFrameName(), "game_picture2_1.png");
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 200);
        }
        ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->baseStep == 2; }, 20000), 0);
        EXPECT_EQ(s->resumeStep, c.choice + 2);
        leave();
    }
}

// The old tale keeps pace with the text: at step 34 the child's cry comes
// 12.8 times the letter-time factor after the step and the picture darkens
// over 18 times it; the red ghost of step 36 after 7 times it. Fast-forward
// brings both at once.
TEST_F(Lap1Test, TheTalesCryAndGhostKeepPaceWithTheTextSpeed) {
    struct Case {
        int step;
        float rate;
        int skip;
        const char* sound;
        int frames;
    };
    for (const Case& c : std::vector<Case>{{34, 1.0f, 0, "Sound/voice/jibako_cry_0.mp3", 768},
                                           {34, 0.5f, 0, "Sound/voice/jibako_cry_0.mp3", 384},
                                           {34, 1.0f, 1, "Sound/voice/jibako_cry_0.mp3", 1},
                                           {36, 1.0f, 0, "Sound/effect/jibako.mp3", 420},
                                           {36, 0.3f, 0, "Sound/effect/jibako.mp3", 126},
                                           {36, 1.0f, 1, "Sound/effect/jibako.mp3", 1}}) {
        SCOPED_TRACE(::testing::Message() << c.step << " rate " << c.rate << " skip " << c.skip);
        RPGLabel::setPlayRate(c.rate);
        EventScene2* s = start(c.step);
        kit::addPicture(s, "man_b_2.png", Vec2(160, 278), 1.0f, 17);
        s->skipState = c.skip;
        driver->step(2);
        ASSERT_EQ(s->sceneStep, c.step + 1);
        testsupport::AudioWindow audio(*driver);
        const int frames = driver->stepUntil([&] { return audio.count("effect play", c.sound) > 0; }, 2000);
        EXPECT_NEAR(frames, c.frames, 1);
        if (c.step == 34 && c.skip == 0) {
            // When the child cries, 12.8 of the tint's 18 parts have passed.
            EXPECT_NEAR(s->getChildByTag(17)->getColor().r, 255.0 * (1.0 - 12.8 / 18.0), 2);
        }
        if (c.step == 36) {
            Node* ghost = s->getChildByTag(18);
            ASSERT_NE(ghost, nullptr);
            EXPECT_EQ(s->getChildByTag<Sprite>(18)->getSpriteFrameName(), "game_jibako_0.png");
            EXPECT_EQ(ghost->getColor(), engine::Color3B(100, 20, 20));
        }
        leave();
    }
}

}  // namespace
}  // namespace lap1test
