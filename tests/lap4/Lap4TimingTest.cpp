// The timing of the quiz's closures, each to within a frame: the ghost's
// quake after the ninth answer, the prompts of the last three questions
// and the startled face after the last answer.
#include <cmath>

#include "Lap4TestSupport.h"

namespace lap4test {
namespace {

// The ninth question answered right: once the friend's reaction has ended
// the ghost's face blinks while the scene quakes; the scene layer is home
// again at 5.85 s, the ghost is gone and the thought begins at 8.4 s.
TEST_F(Lap4Test, TheGhostQuakeAfterTheNinthAnswer) {
    EventScene5* s = started();
    face(s);
    s->selectIndex = 0;
    runStep(s, 50);
    ASSERT_EQ(s->sceneStep, 51);
    ASSERT_GE(framesUntilCall("50 ghost quake", 1000), 0);
    const Vec2 home = s->getPosition();
    Node* ghost = s->getChildByTag(19);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(driver->snapshot(ghost).spriteFrameName, "game_picture_14.png");
    EXPECT_EQ(ghost->getPosition(), Vec2(160, 278));
    EXPECT_EQ(testsupport::effectsPlayed(*driver).back(), "Sound/voice/ghost_laugh_1.mp3");
    EXPECT_TRUE(sheetLoaded("game_picture14@2x.plist"));
    bool moved = false;
    const int homeAgain = driver->stepUntil([&] {
        moved |= s->getPosition() != home;
        return moved && s->getNumberOfRunningActions() == 0;
    }, 600);
    expectNearFrames(homeAgain, 5.85, "the quake");
    EXPECT_EQ(s->getPosition(), home);
    auto* thought = s->getChildByTag<RPGLabel>(12);
    ASSERT_NE(thought, nullptr);
    EXPECT_FALSE(called("50 ghost chain 12"));
    expectNearFrames(homeAgain + framesUntilCall("50 ghost chain 12", 300), 8.4, "the thought");
    driver->step();
    EXPECT_EQ(s->getChildByTag(19), nullptr);
    EXPECT_EQ(s->sceneStep, 51);
}

// The last three prompts begin later: 2.5 s after step 58 (the face comes
// back and laughs), 2.0 s after step 64 and 5.0 s after step 70; a tap
// before does nothing.
TEST_F(Lap4Test, TheLastThreePromptsBeginAfterTheFriendsLaugh) {
    struct Case {
        int step;
        double seconds;
        const char* laugh;
        bool onMusic;
    };
    for (const Case& c : {Case{58, 2.5, "Sound/voice/a_laugh_2.mp3", false}, Case{64, 2.0, "Sound/voice/a_laugh_3.mp3", false},
                          Case{70, 5.0, "Sound/voice/a_laugh_2_long.mp3", true}}) {
        SCOPED_TRACE(c.step);
        EventScene5* s = started();
        if (c.step != 58) face(s);
        testsupport::AudioWindow audio(*driver);
        runStep(s, c.step);
        ASSERT_EQ(s->sceneStep, c.step + 1);
        ASSERT_NE(s->getChildByTag(11), nullptr);
        tap(Vec2(160, 300));
        EXPECT_EQ(s->sceneStep, c.step + 1);
        const std::string chain = std::to_string(c.step) + " chain 11";
        if (c.step == 58) {
            // The face comes back within the next frame; its fade and laugh
            // take 2.5 s from there.
            ASSERT_GE(framesUntilCall("58 face return", 10), 0);
            expectNearFrames(framesUntilCall(chain, 600), c.seconds, "the prompt");
        } else {
            expectNearFrames(2 + framesUntilCall(chain, 600), c.seconds, "the prompt");
        }
        Node* friendFace = s->getChildByTag(17);
        ASSERT_NE(friendFace, nullptr);
        EXPECT_EQ(driver->snapshot(friendFace).spriteFrameName, "man_b_4.png");
        EXPECT_EQ(friendFace->getOpacity(), 255);
        EXPECT_EQ(audio.count(c.onMusic ? "music play" : "effect play", c.laugh), 1);
        leave();
    }
}

// The last question answered right: 0.6 s later the face is startled with
// its sound, and the friend's line begins 0.6 s after that.
TEST_F(Lap4Test, TheStartledFaceAfterTheLastAnswer) {
    EventScene5* s = started();
    face(s);
    s->selectIndex = 0;
    runStep(s, 74);
    ASSERT_EQ(s->sceneStep, 75);
    const int startled = framesUntilCall("74 startled face", 200);
    expectNearFrames(startled + 1, 0.6, "the startled face");
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "man_b_2.png");
    EXPECT_EQ(testsupport::effectsPlayed(*driver).back(), "Sound/effect/horror_suprise.mp3");
    expectNearFrames(startled + 1 + framesUntilCall("74 chain 11", 200), 1.2, "the line");
}

// A closure whose node is gone does nothing: the laugh without a face,
// the startled face without one, the prompts without their labels.
TEST_F(Lap4Test, ClosuresWithTheirNodeGoneDoNothing) {
    EventScene5* s = started();
    s->removeChildByTag(17, true);
    s->selectIndex = 2;
    runStep(s, 8);
    ASSERT_GE(framesUntilCall("8 laughing face", 200), 0);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    s->selectIndex = 0;
    runStep(s, 74);
    ASSERT_GE(framesUntilCall("74 startled face", 200), 0);
    runStep(s, 64);
    s->removeChildByTag(11, true);
    ASSERT_GE(framesUntilCall("64 chain 11", 300), 0);
    EXPECT_EQ(s->sceneStep, 65);
    EXPECT_TRUE(logged("no child with tag 17"));
}

}  // namespace
}  // namespace lap4test
