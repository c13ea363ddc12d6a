// Fast-forward: when the skip area lets it be switched on, the button's
// flash and switches, the suspended stretches, the checkpoint that turns it
// off, and the final chapter's quiz rule.
#include "EventTestSupport.h"
#include "scene/Event/lap4/EventScene5.h"

namespace eventtest {
namespace {

constexpr float kSkipX = 20, kSkipY = 409;

class SkipTest : public EventTest {
protected:
    std::string frameOf(Node* node) const { return driver->snapshot(node).spriteFrameName; }
    void tapSkip() {
        driver->tap(kSkipX, kSkipY);
        driver->step();
    }
};

// Skipping is allowed only at a checkpoint the player has cleared after
// seeing the how-to pages, and always in a gallery replay. Where it is not,
// a tap on the skip area shows nothing and does not reach the story (the
// finished text stays); where it is, the first tap flashes the button and a
// second one while it shows switches fast-forward on.
TEST_F(SkipTest, TheSkipAreaFollowsTheClearedCheckpointRule) {
    struct Case {
        const char* what;
        int howtoSeen, current;
        bool cleared, replay, allowed;
    };
    const std::vector<Case> cases{
        {"cleared after the how-to", 1, 5, true, false, true},
        {"how-to never seen", 0, 5, true, false, false},
        {"not cleared", 1, 5, false, false, false},
        {"chapter start", 1, -1, true, false, false},
        {"damaged current row", 1, 94, true, false, false},
        {"gallery replay", 0, -1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().howtoSeen = c.howtoSeen;
        record().currentCheckpoint = c.current;
        record().checkpointCleared.assign(DataPlayerManager::kCheckpointCount, c.cleared ? 1 : 0);
        CommonGlobal::getInstance().galleryReplay = c.replay;
        FixtureScene* scene = fixture();
        ASSERT_GT(driver->stepUntil([&] { return scene->IsTextend(); }, 600), 0);
        EXPECT_EQ(scene->IsSkip(), c.allowed);
        Node* button = scene->getChildByTag(49);

        tapSkip();
        driver->step();
        EXPECT_EQ(button->isVisible(), c.allowed);
        EXPECT_EQ(scene->sceneStep, 3);  // the text tap never happened
        EXPECT_TRUE(scene->IsTextend());
        tapSkip();
        EXPECT_EQ(scene->skipState, c.allowed ? 1 : 0);
        EXPECT_EQ(RPGLabel::m_skip_rate, c.allowed ? 1.0f : -0.1f);
        EXPECT_EQ(frameOf(button), c.allowed ? "btn_skip_1.png" : "btn_skip_0.png");
        leave();
    }
}

// Two fingers land at once on the skip button and the finished text. The
// button's touch ends the handling of the event: first in the list, the
// button flashes and the text stays; second, the text goes on and the
// button still flashes.
TEST_F(SkipTest, AButtonsTouchEndsTheHandlingOfItsEvent) {
    struct Case {
        const char* what;
        std::vector<Vec2> fingers;
        bool textGoesOn;
    };
    const std::vector<Case> cases{
        {"the button first", {Vec2(kSkipX, kSkipY), Vec2(160, 240)}, false},
        {"the text first", {Vec2(160, 240), Vec2(kSkipX, kSkipY)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommonGlobal::getInstance().galleryReplay = true;
        FixtureScene* scene = fixture();
        ASSERT_GT(driver->stepUntil([&] { return scene->IsTextend(); }, 600), 0);
        const long sounds = effectsPlayed("Sound/text_send.mp3");
        driver->multiTap(c.fingers);
        driver->step(2);
        EXPECT_TRUE(scene->getChildByTag(49)->isVisible());
        EXPECT_EQ(scene->IsTextend(), !c.textGoesOn);
        EXPECT_EQ(effectsPlayed("Sound/text_send.mp3") - sounds, c.textGoesOn ? 1 : 0);
        EXPECT_EQ(driver->stepUntil([&] { return scene->sceneStep == 4; }, 60) >= 0, c.textGoesOn);
        leave();
    }
}

// Switched on, fast-forward hurries the lines on screen (40 letters read in
// 4 s end within 2 s); the button blinks until tapped again, which turns it
// off and lets it fade away; a flash left alone fades after 3 s without
// switching anything.
TEST_F(SkipTest, TheButtonSwitchesFastForwardOnAndOff) {
    CommonGlobal::getInstance().galleryReplay = true;
    FixtureScene* scene = fixture(5);
    Node* button = scene->getChildByTag(49);
    tapSkip();
    driver->step();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(driver->stepUntil([&] { return !button->isVisible(); }, 400), 179);  // 2 s, then a 1 s fade
    EXPECT_EQ(scene->skipState, 0);

    std::string text;
    for (int i = 0; i < 8; ++i) text += "よるのみち";
    RPGLabel* line = scene->CreateRPGLabel(FixtureScene::LabelThink, 11, text, 15);
    line->Ready(0.1f, 0, 0, 0, 0, true);
    line->Begin();
    const long begun = driver->frame();
    tapSkip();
    driver->step(30);
    tapSkip();
    EXPECT_EQ(scene->skipState, 1);
    EXPECT_EQ(RPGLabel::m_skip_rate, 1.0f);
    ASSERT_GT(driver->stepUntil([&] { return line->IsFinish(); }, 240), 0);
    EXPECT_LT(driver->frame() - begun, 180);
    driver->step(150);
    EXPECT_TRUE(button->isVisible());
    EXPECT_LT(button->getOpacity(), 255);  // blinking

    tapSkip();
    EXPECT_EQ(scene->skipState, 0);
    EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
    EXPECT_EQ(frameOf(button), "btn_skip_0.png");
    EXPECT_EQ(button->getOpacity(), 255);
    EXPECT_GT(driver->stepUntil([&] { return !button->isVisible(); }, 200), 100);
    scene->SkipOff();  // already off: nothing
    EXPECT_FALSE(button->isVisible());
}

// A stretch that must play at normal speed suspends fast-forward without
// switching it off; its end brings the fast rate back, without skipping
// what is already on screen. Outside fast-forward only the frame changes.
TEST_F(SkipTest, SuspendedStretchesKeepTheSwitch) {
    FixtureScene* scene = fixture(5);
    auto* button = scene->getChildByTag<Sprite>(49);
    scene->SkipNG();
    EXPECT_EQ(frameOf(button), "btn_skip_2.png");
    scene->SkipOK();
    EXPECT_EQ(frameOf(button), "btn_skip_0.png");

    scene->SkipNG();
    scene->SkipOn();
    EXPECT_EQ(scene->skipState, 1);
    EXPECT_EQ(frameOf(button), "btn_skip_2.png");
    EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
    RPGLabel* label = scene->CreateRPGLabel(FixtureScene::LabelThink, 11, "ゆっくり読む行", 15);
    label->Ready(0.1f, 0, 0, 0, 0, true);
    label->Begin();
    scene->SkipOK();
    EXPECT_EQ(RPGLabel::m_skip_rate, 1.0f);
    EXPECT_EQ(frameOf(button), "btn_skip_1.png");
    driver->step(10);
    EXPECT_FALSE(label->IsFinish());  // planned before: reads on at its pace
    scene->SkipOn();  // already on: nothing
    EXPECT_EQ(scene->skipState, 1);
}

// Reaching a checkpoint that was never cleared turns fast-forward off; a
// cleared one keeps it.
TEST_F(SkipTest, AnUnclearedCheckpointTurnsFastForwardOff) {
    record().howtoSeen = 1;
    record().currentCheckpoint = 4;
    record().checkpointCleared[4] = 1;
    record().checkpointCleared[6] = 1;
    FixtureScene* scene = fixture(5);
    scene->getChildByTag(49)->setVisible(true);
    scene->SkipOn();
    scene->sceneStep = 82;  // row 6: cleared before
    scene->SaveCheckPoint();
    EXPECT_EQ(scene->skipState, 1);
    scene->sceneStep = 78;  // row 5: never cleared
    scene->SaveCheckPoint();
    EXPECT_EQ(scene->skipState, 0);
    EXPECT_EQ(RPGLabel::m_skip_rate, -0.1f);
}

// In the final chapter's quiz only the questions reached in an earlier run
// may be skipped; after the quiz the common rule holds.
TEST_F(SkipTest, TheQuizSkipsOnlyQuestionsReachedBefore) {
    EventScene5* scene = run<EventScene5>(EventScene5::scene(2));
    struct Case {
        int progress, step, quizIndex;
        bool allowed;
    };
    for (const Case& c : {Case{3, 40, 3, true}, Case{3, 40, 4, false}, Case{3, 75, 0, true}, Case{3, 76, 0, false},
                          Case{2, 20, 3, false}, Case{2, 20, 2, true}, Case{2, 75, 2, true}, Case{2, 77, 2, false}}) {
        record().quizProgress = c.progress;
        scene->sceneStep = c.step;
        scene->quizIndex = c.quizIndex;
        EXPECT_EQ(scene->IsSkip(), c.allowed) << c.progress << " " << c.step << " " << c.quizIndex;
    }
    record().howtoSeen = 1;
    record().currentCheckpoint = 93;
    record().checkpointCleared[93] = 1;
    EXPECT_TRUE(scene->IsSkip());
}

}  // namespace
}  // namespace eventtest
