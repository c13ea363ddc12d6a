// The director's scene changes: the fade transition's timeline frame by
// frame, input during it, deferred replacements, and plain changes.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

class SceneChange : public ::testing::Test {
protected:
    // A scene with a 0.016 s update and a touch listener, both journalled,
    // and something to draw (child tag 1).
    JournalledScene* makeScene(const std::string& name) {
        auto* s = JournalledScene::create(name, &journal);
        s->addChild(LayerColor::create(Color4B(0, 0, 0, 255)), 0, 1);
        s->schedule([this, s, name](float dt) {
            if (updates) note(journal, name + ".update dt=" + (dt == engine::testing::kFrameDt ? "1/60" : "?") +
                                           (Director::getInstance()->isTransitionRunning() ? " in transition" : ""));
            (void)s;
        }, 0.016f, "update");
        auto* l = EventListenerTouchAllAtOnce::create();
        l->onTouchesBegan = [this, name](const std::vector<Touch*>&, Event*) { note(journal, name + ".touch"); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, s);
        return s;
    }

    // Entries of the journal for one frame, in order.
    Journal at(long frame) const {
        Journal out;
        const std::string prefix = std::to_string(frame) + " ";
        for (const auto& e : journal)
            if (e.compare(0, prefix.size(), prefix) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }

    Journal journal;  // before the driver: its teardown still writes here
    bool updates = false;
    engine::testing::TestDriver driver;
};

TEST_F(SceneChange, FadeFollowsTheFrameByFrameTimeline) {
    driver.keepGraphics();  // reads what the frames drew
    Director* d = Director::getInstance();
    auto* a = makeScene("A");
    d->runWithScene(a);
    driver.step(5);
    // Frame N = 6: an action of A asks for the fade to B.
    const long N = 6;
    JournalledScene* b = nullptr;
    a->runAction(CallFunc::create([&] {
        b = makeScene("B");
        d->replaceScene(TransitionFade::create(0.5f, b));
    }));
    std::vector<bool> transition, shown, drewB, drewA;
    updates = true;
    for (int i = 0; i < 32; ++i) {
        driver.tap(100, 100);  // every tap during the fade is dropped
        driver.step();
        transition.push_back(driver.isTransition());
        shown.push_back(driver.inSceneShown());
        drewA.push_back(i < 30 && driver.renderer().drew(a->getChildByTag(1)));  // A is gone from N+30
        drewB.push_back(driver.renderer().drew(b->getChildByTag(1)));
        if (i == 0) {
            ASSERT_TRUE(driver.isTransition());
            EXPECT_EQ(driver.inScene(), b);
            EXPECT_EQ(driver.outScene(), a);
        }
    }
    // Frame N: the request, then the transition runs; B is entered, A keeps running.
    EXPECT_EQ(at(N), (Journal{"A.touch", "A.update dt=1/60", "B.onEnter"}));
    // N+1: B's first update, which sees the transition.
    EXPECT_EQ(at(N + 1), (Journal{"A.update dt=1/60 in transition", "B.update dt=1/60 in transition"}));
    // N+15: B is drawn from this frame on.
    EXPECT_FALSE(drewB[14]);
    EXPECT_TRUE(drewA[14]);
    EXPECT_TRUE(drewB[15]);
    EXPECT_FALSE(drewA[15]);
    EXPECT_FALSE(shown[14]);
    EXPECT_TRUE(shown[15]);
    // N+30: A exits and is destroyed before B hears that the fade ended.
    EXPECT_EQ(at(N + 30), (Journal{"A.update dt=1/60 in transition", "B.update dt=1/60 in transition", "A.onExit",
                                   "A.dtor", "B.didFinish"}));
    // N+31: input and a plain running scene again.
    EXPECT_EQ(at(N + 31), (Journal{"B.touch", "B.update dt=1/60"}));
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(transition[static_cast<size_t>(i)]) << "frame N+" << i;
    EXPECT_FALSE(transition[30]);
    EXPECT_EQ(d->getRunningScene(), b);
}

TEST_F(SceneChange, FadeBoundariesCountWithinTheTimeTolerance) {
    // Float 0.1 s frames sum to a hair under 0.3 and 0.6: still the half and the end.
    Director* d = Director::getInstance();
    d->runWithScene(makeScene("A"));
    driver.step();
    d->replaceScene(TransitionFade::create(0.6f, makeScene("B")));
    driver.step(1, 0.1f);
    std::vector<bool> shown;
    int frames = driver.stepUntil([&] {
        shown.push_back(driver.inSceneShown());
        return !driver.isTransition();
    }, 10, 0.1f);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, true, false}));
}

TEST_F(SceneChange, ReplacementsDuringAFadeWaitAndTheLatestWins) {
    Director* d = Director::getInstance();
    d->runWithScene(makeScene("A"));
    driver.step();
    auto* b = makeScene("B");
    d->replaceScene(TransitionFade::create(0.5f, b));  // applied in frame 2, ends in frame 32
    driver.step(10);
    d->replaceScene(makeScene("C"));
    d->replaceScene(TransitionFade::create(0.5f, makeScene("D")));
    driver.step(21);
    EXPECT_EQ(at(2), (Journal{"B.onEnter"}));
    EXPECT_EQ(at(12), (Journal{"C.dtor"}));  // never entered: D took its place
    EXPECT_EQ(at(32), (Journal{"A.onExit", "A.dtor", "B.didFinish"}));
    EXPECT_FALSE(driver.isTransition());
    driver.step();
    EXPECT_EQ(at(33), (Journal{"D.onEnter"}));
    EXPECT_TRUE(driver.isTransition());
    EXPECT_EQ(driver.outScene(), b);
    EXPECT_EQ(driver.logTexts(LogKind::Assert), (std::vector<std::string>{}));
}

TEST_F(SceneChange, RunWithSceneAndPlainReplaceActAtOnceInPhaseThree) {
    Director* d = Director::getInstance();
    auto* a = makeScene("A");
    d->runWithScene(a);
    EXPECT_EQ(d->getRunningScene(), nullptr);
    driver.step();
    EXPECT_EQ(at(1), (Journal{"A.onEnter", "A.didFinish"}));
    d->replaceScene(makeScene("B"));
    driver.step();
    EXPECT_EQ(at(2), (Journal{"A.onExit", "A.dtor", "B.onEnter", "B.didFinish"}));
    EXPECT_FALSE(driver.isTransition());
}

// Replacing the running scene with itself would leave it cleaned up and
// still running: the request is logged and dropped, and the scene's timers
// go on.
TEST_F(SceneChange, AskingForTheSceneThatRunsIsIgnored) {
    Director* d = Director::getInstance();
    auto* a = makeScene("A");
    d->runWithScene(a);
    driver.step();
    updates = true;
    d->replaceScene(a);
    driver.step();
    d->replaceScene(TransitionFade::create(0.5f, a));
    driver.step();
    EXPECT_EQ(at(2), (Journal{"A.update dt=1/60"}));
    EXPECT_EQ(at(3), (Journal{"A.update dt=1/60"}));
    EXPECT_FALSE(driver.isTransition());

    // During a fade to B, B itself is the scene that will run.
    auto* b = makeScene("B");
    d->replaceScene(TransitionFade::create(0.5f, b));
    driver.step();
    d->replaceScene(b);
    driver.step(31);
    EXPECT_EQ(d->getRunningScene(), b);
    driver.step();
    EXPECT_EQ(at(36), (Journal{"B.update dt=1/60"}));
    const std::string ignored = "the scene is already running; the scene change is ignored";
    EXPECT_EQ(driver.logTexts(LogKind::Assert), (std::vector<std::string>(3, ignored)));
}

TEST_F(SceneChange, TheOutgoingSceneKeepsItsQueuedCallsAndAnEarlyReplaceIsNotLost) {
    Director* d = Director::getInstance();
    auto* a = makeScene("A");
    d->runWithScene(a);
    driver.step();
    a->runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { note(journal, "A's late call"); })));
    d->replaceScene(TransitionFade::create(1.0f, makeScene("B")));
    driver.step(13);
    EXPECT_EQ(at(13), (Journal{"A's late call"}));
    EXPECT_FLOAT_EQ(driver.transitionProgress(), 12.0f / 60.0f);
    // Asked for before the transition's own end, applied the frame after it.
    driver.step(47);
    d->replaceScene(makeScene("C"));
    driver.step();
    EXPECT_EQ(at(62), (Journal{"A.onExit", "A.dtor", "B.didFinish"}));
    driver.step();
    EXPECT_EQ(at(63), (Journal{"B.onExit", "B.dtor", "C.onEnter", "C.didFinish"}));
}

}  // namespace
}  // namespace enginetest
