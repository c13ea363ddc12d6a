// Pause: per node, persistent across entering the tree, and holding time.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

using Pause = EngineTest;

// Counts everything the node gets to run.
struct Activity {
    int actions = 0;
    int timers = 0;
    int touches = 0;
};

void watch(Node* node, Activity& a) {
    node->runAction(RepeatForever::create(CallFunc::create([&a] { ++a.actions; })));
    node->schedule([&a](float) { ++a.timers; }, 0.0f, "t");
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [&a](const std::vector<Touch*>&, Event*) { ++a.touches; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
}

TEST_F(Pause, PausedParentHoldsOnlyItsOwnActionsTimersAndListeners) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    Activity p, c;
    watch(parent, p);
    watch(child, c);
    parent->pause();
    driver.tap(1, 1);
    driver.step(3);
    EXPECT_EQ(p.actions + p.timers + p.touches, 0);
    EXPECT_EQ(c.actions, 3);
    EXPECT_EQ(c.timers, 3);
    EXPECT_EQ(c.touches, 1);

    parent->resume();
    driver.tap(1, 1);
    driver.step(2);
    EXPECT_EQ(p.actions, 2);
    EXPECT_EQ(p.timers, 2);
    EXPECT_EQ(p.touches, 1);
}

TEST_F(Pause, PauseSetBeforeAddChildPersistsAndRunActionWaits) {
    // A text-end mark is paused in init, before its layer runs, and stays
    // still until resumed; an action run before addChild waits as well.
    Node* mark = Node::create();
    mark->pause();
    mark->setPosition(10, 10);
    mark->runAction(MoveTo::create(0.1f, Vec2(10, 15)));
    scene->addChild(mark);
    EXPECT_TRUE(mark->isRunning());
    EXPECT_TRUE(mark->isPaused());
    driver.step(30);
    EXPECT_EQ(mark->getPosition(), Vec2(10, 10));

    // Leaving and re-entering the tree does not touch the flag either.
    mark->retain();
    mark->removeFromParent(false);
    scene->addChild(mark);
    mark->release();
    EXPECT_TRUE(mark->isPaused());

    mark->resume();
    driver.step(6);
    EXPECT_EQ(mark->getPosition(), Vec2(10, 15));
}

TEST_F(Pause, NoTimePassesWhilePaused) {
    // A 0.4 s wait with the menu open for 2 s ends 2.4 s after it began.
    Node* layer = addNode();
    int endedAt = -1;
    const long start = driver.frame();
    layer->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([&] { endedAt = int(driver.frame() - start); })));
    std::vector<std::string> timer;
    layer->schedule([&](float dt) { timer.push_back(format("%ld dt=%.4f", driver.frame(), dt)); }, 0.1f, "t");
    driver.step(12);
    layer->pause();
    driver.stepSeconds(2.0);
    layer->resume();
    driver.step(12);
    EXPECT_EQ(endedAt, 144);
    // The 0.1 s timer fires every 6 running frames with 0.1 s each time: the
    // 2 s of the pause never reach it, neither as calls nor as time.
    EXPECT_EQ(timer, (std::vector<std::string>{"7 dt=0.1000", "13 dt=0.1000", "139 dt=0.1000", "145 dt=0.1000"}));
}

TEST_F(Pause, ItemsOfANodeResumedDuringAPhaseWaitForTheNextFrame) {
    Node* node = addNode();
    Node* awake = addNode();
    Node* resumer = addNode();
    std::vector<long> ran, awakeRan;
    node->pause();
    // The resumer's timer comes first in frame 3 and resumes the node: the
    // node's own timer, reached later in the same phase, is skipped. A
    // resume of a node that was not paused changes nothing.
    resumer->schedule([&](float) {
        if (driver.frame() != 3) return;
        node->resume();
        awake->resume();
    }, 0.0f, "r");
    node->schedule([&](float) { ran.push_back(driver.frame()); }, 0.0f, "t");
    awake->schedule([&](float) { awakeRan.push_back(driver.frame()); }, 0.0f, "t");
    driver.step(3);
    EXPECT_EQ(ran, (std::vector<long>{4}));
    EXPECT_EQ(awakeRan, (std::vector<long>{2, 3, 4}));
}

class CountingPause : public Node {
public:
    static CountingPause* create() {
        auto* n = new CountingPause();
        n->autorelease();
        return n;
    }
    void pause() override {
        ++pauses;
        Node::pause();
        for (Node* c : getChildren()) c->pause();
    }
    void resume() override {
        ++resumes;
        Node::resume();
        for (Node* c : getChildren()) c->resume();
    }
    int pauses = 0;
    int resumes = 0;
};

TEST_F(Pause, OverriddenPauseAndResumeRunAndEnteringCallsNeither) {
    auto* label = CountingPause::create();
    Node* letter = Node::create();
    label->addChild(letter);
    scene->addChild(label);
    driver.step();
    label->retain();
    label->removeFromParent(false);
    scene->addChild(label);
    label->release();
    EXPECT_EQ(label->pauses + label->resumes, 0);

    Node* asNode = label;
    asNode->pause();
    EXPECT_TRUE(letter->isPaused());
    asNode->resume();
    EXPECT_FALSE(letter->isPaused());
    EXPECT_EQ(label->pauses, 1);
    EXPECT_EQ(label->resumes, 1);
}

}  // namespace
}  // namespace enginetest
