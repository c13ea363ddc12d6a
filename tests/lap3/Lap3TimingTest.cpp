// The timing of the lap's closures and effects, each to within a frame:
// the laughs of step 24, the crash flash, the long shake, the fade to black
// and the ending caption's hold.
#include <cmath>

#include "Lap3TestSupport.h"
#include "scene/Event/Layer/PauseLayer.h"

namespace lap3test {
namespace {

void expectNear(int frames, double seconds, const char* what) {
    EXPECT_LE(std::abs(frames - framesOf(seconds)), 1) << what << ": " << frames << " frames for " << seconds << " s";
}

// The player reads on to the scream: the man laughs four times, 1.5, 3.9,
// 6.3 and 8.7 s after the step, and the scream begins at 10.1 s.
TEST_F(Lap3Test, TheLaughsOfStep24AndTheScream) {
    EventScene4* s = started();
    runStep(s, 24);
    ASSERT_EQ(s->sceneStep, 25);
    auto* scream = s->getChildByTag<RPGLabel>(11);
    ASSERT_NE(scream, nullptr);
    ASSERT_NE(s->getChildByTag(17), nullptr);
    EXPECT_EQ(s->getChildByTag(17)->getPosition(), Vec2(160, 238));
    testsupport::AudioWindow audio(*driver);
    std::vector<int> laughs;
    int frame = 0;
    for (; frame < 800 && !called("24 chain 11"); ++frame) {
        const int before = audio.count("effect play");
        driver->step();
        if (audio.count("effect play") > before) laughs.push_back(frame + 1);
    }
    ASSERT_EQ(laughs.size(), 4u);
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"Sound/voice/man_laugh_1.mp3", "Sound/voice/man_laugh_2.mp3",
                                                          "Sound/voice/man_laugh_3.mp3", "Sound/voice/man_laugh_4.mp3"}));
    expectNear(laughs[0], 1.5, "laugh 1");
    expectNear(laughs[1], 3.9, "laugh 2");
    expectNear(laughs[2], 6.3, "laugh 3");
    expectNear(laughs[3], 8.7, "laugh 4");
    expectNear(frame, 10.1, "the scream");
}

// The crash: 1 s after step 22 the flash starts; the picture is still
// there at 0.5 s and gone at 0.7 s, the scene layer is home at 0.8 s and
// the red line begins at 1.6 s.
TEST_F(Lap3Test, TheCarCrashFlash) {
    EventScene4* s = started();
    runStep(s, 20);
    runStep(s, 22);
    ASSERT_EQ(s->sceneStep, 23);
    auto* line = s->getChildByTag<RPGLabel>(12);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(line->getPosition(), Vec2(8, 28));
    const Vec2 home = s->getPosition();
    expectNear(framesUntilCall("22 crash flash", 200), 1.0, "the flash");
    EXPECT_EQ(testsupport::effectsPlayed(*driver).back(), "Sound/effect/car_crash_2.mp3");
    Node* flash = s->getChildByTag(25);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getColor(), Color3B(255, 255, 255));
    driver->step(framesOf(0.5));
    EXPECT_NE(s->getChildByTag(17), nullptr);
    EXPECT_NE(s->getPosition(), home);
    driver->step(framesOf(0.2));
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    const int homeAt = driver->stepUntil([&] { return s->getPosition() == home; }, 60);
    expectNear(framesOf(0.7) + homeAt, 0.8, "home");
    const int chain = framesUntilCall("22 chain 12", 200);
    expectNear(framesOf(0.7) + homeAt + chain, 1.6, "the red line");
    driver->step();
    EXPECT_EQ(s->getChildByTag(25), nullptr);
}

// The long shake: about 10.85 s after step 32 the chapter is at step 34,
// the scene layer back at its start, the face gone and the crying played
// on the music channel.
TEST_F(Lap3Test, TheLongShakeEndsInStep34) {
    EventScene4* s = started();
    runStep(s, 24);
    runStep(s, 26);
    const Vec2 home = s->getPosition();
    runStep(s, 32);
    EXPECT_EQ(driver->audio().musicFile, "Sound/voice/man_cry_1.mp3");
    EXPECT_FALSE(driver->audio().musicLoop);
    std::vector<Vec2> visited;
    const int frames = driver->stepUntil(
        [&] {
            if (visited.empty() || visited.back() != s->getPosition()) visited.push_back(s->getPosition());
            return s->sceneStep == 35;
        },
        1000);
    expectNear(frames, 10.85, "step 34");
    // 131 moves in three runs with their pauses, the return, then 2.8 s.
    EXPECT_NEAR(kit::shakeRunsDuration(lap3::longShakeForm(), lap3::longShake()) + 2.8f, 10.85f, 1e-4f);
    EXPECT_EQ(s->getPosition(), home);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    // The moves reach both corners of the shake.
    auto reached = [&](const Vec2& at) {
        return std::any_of(visited.begin(), visited.end(), [&](const Vec2& p) { return (p - at).length() < 0.01f; });
    };
    EXPECT_TRUE(reached(home + Vec2(8, 10)));
    EXPECT_TRUE(reached(home + Vec2(-6, -8)));
}

// The player opens the pause menu during the long shake and closes it
// again: step 34 comes later by exactly the time the scene was held.
TEST_F(Lap3Test, APauseDuringTheLongShakeDelaysStep34ByItsLength) {
    EventScene4* s = started();
    runStep(s, 24);
    runStep(s, 26);
    runStep(s, 32);
    int frames = 0;
    int held = 0;
    while (s->sceneStep != 35 && frames < 2000) {
        if (frames == 120) driver->tap(testsupport::centreOf(s->getChildByTag(4)).x, testsupport::centreOf(s->getChildByTag(4)).y);
        if (frames == 300) {
            auto* pause = s->getChildByTag<PauseLayer>(53);
            ASSERT_NE(pause, nullptr);
            const Vec2 close = testsupport::centreOf(pause->getChildByTag(PauseLayer::TagClose));
            driver->tap(close.x, close.y);
        }
        driver->step();
        ++frames;
        if (s->isPaused()) ++held;
    }
    EXPECT_GT(held, 180);
    // The frame that resumes the scene comes after its actions: it counts too.
    expectNear(frames, 10.85 + (held + 1) / 60.0, "step 34 after the pause");
}

// The last line ends; 2.0 s later ending 30 begins, the black layer still
// over everything but the caption.
TEST_F(Lap3Test, FadeToBlackLeadsToTheEnding2SecondsAfterTheLastLine) {
    EventScene4* s = started();
    runStep(s, 74);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_horror_badend.mp3");
    EXPECT_FALSE(driver->audio().musicLoop);
    ASSERT_GE(framesUntilCall("74 fade to black", 3000), 0);
    expectNear(framesUntilCall("74 to 78", 300), 2.0, "step 78");
    driver->step();
    Node* black = s->getChildByTag(25);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getOpacity(), 255);
    ASSERT_NE(s->getChildByTag(26), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, "End / No.4 真相");
}

// The caption of ending 30 holds until the step timer passes 7 s (the
// entering call's frame counted), then fades; outside a replay the hint
// follows. A tap at the hold ends it at the next update.
TEST_F(Lap3Test, TheCaptionHoldsSevenSecondsOrUntilATap) {
    EventScene4* s = started();
    const int loads = services->reward->count("Load");
    runStep(s, 78);
    EXPECT_EQ(s->sceneStep, 80);
    Node* caption = s->getChildByTag(26);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getPosition(), Vec2(160, 250));
    EXPECT_EQ(caption->getLocalZOrder(), 26);
    driver->step();
    EXPECT_EQ(s->sceneStep, 81);
    const int hold = stepUntilStep(s, 82, 600);
    EXPECT_GT(s->stepTimer, 7.0f);
    EXPECT_LE(std::abs(1 + hold - 421), 1) << hold;
    // The fade-out's end sets 84, whose update asks for a video and goes on;
    // the fade and the wait for its end leave the timer as the hold left it.
    const float held = s->stepTimer;
    EXPECT_LE(std::abs(stepUntilStep(s, 86, 60) - (framesOf(0.5) + 1)), 1);
    EXPECT_EQ(s->stepTimer, held);
    EXPECT_EQ(s->getChildByTag(26), nullptr);
    // Step 84 asked for a rewarded video (no text tap came since step 3).
    EXPECT_EQ(services->reward->count("Load"), loads + 1);

    runStep(s, 80);
    driver->step(10);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 82);
}

}  // namespace
}  // namespace lap3test

namespace lap3test {
namespace {

// The friend laughs: the white text of the stab and the red layer fade out
// over 1 s (the text visibly, though a readied label is transparent itself),
// her face pops up 0.7 s after the step and her line begins 0.3 s later.
TEST_F(Lap3Test, TheFriendsLaughFollowsTheFadingStab) {
    EventScene4* s = started();
    runStep(s, 54);
    runStep(s, 56);
    ASSERT_GE(framesUntilCall("56 to 58", 1200), 0);
    driver->step();
    ASSERT_EQ(s->sceneStep, 59);
    Node* text = s->getChildByTag(27);
    ASSERT_NE(text, nullptr);
    driver->step(framesOf(0.5));
    ASSERT_NE(s->getChildByTag(27), nullptr);
    EXPECT_GT(text->getDisplayedOpacity(), 60);
    EXPECT_LT(text->getDisplayedOpacity(), 200);
    ASSERT_NE(s->getChildByTag(25), nullptr);
    const int face = framesUntilCall("58 laughing face", 60);
    expectNear(framesOf(0.5) + 1 + face, 0.7, "the face");
    expectNear(framesUntilCall("58 chain 11", 60), 0.3, "her line");
    EXPECT_EQ(s->getChildByTag(27), nullptr);
    EXPECT_EQ(s->getChildByTag(25), nullptr);
    EXPECT_EQ(testsupport::effectsPlayed(*driver).back(), "Sound/voice/a_laugh_1.mp3");
}

}  // namespace
}  // namespace lap3test
