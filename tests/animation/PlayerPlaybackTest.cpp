// Playback: the frame counter advanced by frame time, frame rate and step,
// wraps and loop counts, the end of a limited play, pause and resume, and
// the calls the event scenes make.
#include "PlayerFixture.h"

namespace {

using namespace playerfx;

// "p/ten": 10 frames at 30 fps; every frame carries one user-data item
// holding its own frame number, so the frames the play passes can be seen.
ssbp::Project tenFrames() {
    ssbp::Project p = baseProject();
    ssbp::Pack pack;
    pack.name = "p";
    pack.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("body", 1, 0)};
    ssbp::Anime ten = still("ten", 2, 10);
    ten.partDefaults[1].cellIndex = 0;
    for (int f = 0; f < 10; ++f) {
        ss::UserDataItem item;
        item.flags = ss::UserDataFlagInteger;
        item.partIndex = 1;
        item.integer = f;
        ten.userData.push_back({item});
    }
    pack.animes = {ten, still("other", 2, 4, 60)};
    ssbp::Pack wide;
    wide.name = "wide";
    wide.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("a", 1, 0), part("b", 2, 0), part("c", 3, 0)};
    wide.animes = {still("run", 4, 3)};
    p.packs = {pack, wide};
    return p;
}

class Playback : public PlayerTest {
protected:
    void SetUp() override { ASSERT_EQ(add(tenFrames()), "fx"); }

    // A player whose updates are stepped by hand (not by the scene).
    ss::Player* manual(const std::string& anime, int loop = 0, int start = 0) {
        ss::Player* p = player(anime, loop, start);
        p->unscheduleUpdate();
        p->setUserDataCallback([this](ss::Player*, const ss::UserData* u) { passed.push_back(u->integer); });
        return p;
    }

    std::vector<int> passed;
};

TEST_F(Playback, FramesAdvanceBySpeedFrameRateAndFrameTime) {
    struct Case {
        const char* what;
        float step;
        float dt;
        int updates;
        float frame;  // playing frame after the updates
        int loops;
    };
    const float sixtieth = engine::testing::kFrameDt;
    const Case cases[] = {
        {"half a frame per 1/60 s at 30 fps", 1.0f, sixtieth, 3, 1.5f, 0},
        {"step 0.1: 0.05 frames per engine frame", 0.1f, sixtieth, 20, 1.0f, 0},
        {"one second walks 30 frames, wrapping three times", 1.0f, 1.0f, 1, 0.0f, 3},
        {"backwards from frame 0 wraps to the last frame", -1.0f, 1.0f / 30.0f, 1, 9.0f, 1},
        {"a pass of 10 frames at step 0.5", 0.5f, 1.0f / 30.0f, 21, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ss::Player* p = manual("p/ten");
        p->setStep(c.step);
        for (int i = 0; i < c.updates; ++i) p->update(c.dt);
        EXPECT_NEAR(p->getPlayingFrame(), c.frame, 1e-4f);
        EXPECT_EQ(p->getLoopCount(), c.loops);
        EXPECT_EQ(p->getWrapCount(), c.loops);
        EXPECT_TRUE(p->isPlaying());
        p->removeFromParent();
    }
}

TEST_F(Playback, UserDataIsReportedOncePerFramePassed) {
    ss::Player* p = manual("p/ten");
    std::vector<float> frames;
    for (int i = 0; i < 4; ++i) {
        p->update(engine::testing::kFrameDt);
        frames.push_back(p->getPlayingFrame());
    }
    EXPECT_EQ(frames, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
    // The first update reports the starting frame, then each whole frame passed.
    EXPECT_EQ(passed, (std::vector<int>{0, 1, 2}));

    passed.clear();
    p->update(1.0f);  // 30 frames: from 2 round to 2 again, three times
    ASSERT_EQ(passed.size(), 30u);
    EXPECT_EQ(passed.front(), 3);
    EXPECT_EQ(passed[6], 9);
    EXPECT_EQ(passed[7], 0);
    EXPECT_EQ(passed.back(), 2);
    EXPECT_EQ(p->getLoopCount(), 3);
}

TEST_F(Playback, ALimitedPlayHaltsOnItsLastFrame) {
    ss::Player* p = manual("p/ten", 1);
    int ended = 0;
    p->setPlayEndCallback([&](ss::Player*) { ++ended; });
    for (int i = 0; i < 9; ++i) p->update(1.0f / 30.0f);
    EXPECT_EQ(p->getFrameNo(), 9);
    EXPECT_EQ(p->getLoopCount(), 0);
    p->update(1.0f / 30.0f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->getLoopCount(), 1);
    EXPECT_EQ(p->getFrameNo(), 9);
    EXPECT_EQ(ended, 1);
    // Halted, it keeps showing the last frame.
    p->update(1.0f);
    EXPECT_EQ(p->getFrameNo(), 9);
    EXPECT_EQ(p->getLoopCount(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(p->getPart(1)->isVisible());
}

// The scene plays the road, pauses it while its menu is open and resumes it.
TEST_F(Playback, PauseHoldsTheFrameAndResumeGoesOn) {
    driver.keepGraphics();  // reads what the frames drew
    ss::Player* p = player("p/ten");
    driver.step(5);  // five updates: the player was added between frames
    const float before = p->getPlayingFrame();
    EXPECT_NEAR(before, 2.5f, 1e-5f);
    p->animePause();
    driver.step(30);
    EXPECT_EQ(p->getPlayingFrame(), before);
    EXPECT_TRUE(driver.renderer().drew(p->getPart(1)));  // still drawn while paused
    p->animeResume();
    driver.step(2);
    EXPECT_NEAR(p->getPlayingFrame(), before + 1.0f, 1e-5f);

    // Playing again restarts from the frame given, at step 1.
    p->setStep(0.3f);
    p->play("p/ten", 0, 4);
    EXPECT_EQ(p->getStep(), 1.0f);
    EXPECT_EQ(p->getPlayingFrame(), 4.0f);
    EXPECT_FALSE(p->isPausing());
}

TEST_F(Playback, PlayAgainKeepsThePartsAndAnotherPackResizesThem) {
    ss::Player* p = player("p/ten");
    const std::vector<ss::CustomSprite*> parts = p->getParts();
    ASSERT_EQ(parts.size(), 2u);
    p->play("p/ten", 0, 3);
    EXPECT_EQ(p->getParts(), parts);
    p->setGlobalZOrder(3.0f);
    EXPECT_EQ(parts[1]->getGlobalZOrder(), 3.0f);
    p->play("wide/run", 0, 0);
    ASSERT_EQ(p->getParts().size(), 4u);
    EXPECT_EQ(p->getParts()[3]->getGlobalZOrder(), 3.0f);  // a new part takes the player's
    EXPECT_EQ(p->getParts()[0], parts[0]);
    EXPECT_EQ(p->getChildrenCount(), 4u);
    EXPECT_EQ(p->getPlayPackName(), "wide");
    p->play("p/other", 0, 0);
    EXPECT_EQ(p->getParts().size(), 2u);
    EXPECT_EQ(p->getChildrenCount(), 2u);
    EXPECT_EQ(p->getFps(), 60);
    EXPECT_TRUE(asserts().empty()) << ::testing::PrintToString(asserts());
}

TEST_F(Playback, BadCallsAreLoggedAndPlayNothing) {
    ss::Player* p = ss::Player::create(nullptr);
    scene->addChild(p);
    p->play("p/ten", 0, 0);
    p->setData("nothing");
    p->play("p/ten", 0, 0);
    p->setData("fx");
    p->play("p/none", 0, 0);
    EXPECT_EQ(asserts(), (std::vector<std::string>{"Not select data", "Not found data > nothing", "Not select data",
                                                   "Not found animation > anime=p/none"}));
    EXPECT_EQ(p->getPlayPackName(), "");
    EXPECT_TRUE(p->getParts().empty());
    driver.step(3);

    // A start frame outside the animation starts from its nearest frame.
    p->play("p/ten", 0, 12);
    EXPECT_EQ(p->getFrameNo(), 9);
    p->play("p/ten", 0, -3);
    EXPECT_EQ(p->getFrameNo(), 0);
    EXPECT_EQ(asserts().size(), 6u);
    driver.step(3);
}

}  // namespace
