// Removal, clean-up and lifetime: what happens to a node's pending work when
// it leaves the tree, and when objects are destroyed.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

using Cleanup = EngineTest;

TEST_F(Cleanup, RemoveSelfInsideItsOwnCallIsSafeAndEndsTheSequence) {
    auto* node = add(JournalledNode::create("n", &j));
    driver.step();  // the pool lets go: only the parent holds the node now
    node->runAction(Sequence::create(CallFunc::create([&] {
                                         node->removeFromParent();
                                         note(j, "still alive");  // held by the engine until the step returns
                                         node->setPosition(1, 1);
                                     }),
                                     CallFunc::create([&] { note(j, "never"); })));
    driver.step(2);
    EXPECT_EQ(j, (Journal{"1 n.onEnter", "1 n.didFinish", "3 n.onExit", "3 still alive", "3 n.dtor"}));

    // The same with the instant remove-self action.
    j.clear();
    auto* other = add(JournalledNode::create("o", &j));
    driver.step();
    other->runAction(Sequence::create(DelayTime::create(0.0f), RemoveSelf::create(), CallFunc::create([&] { note(j, "never"); })));
    driver.step(2);
    EXPECT_EQ(j, (Journal{"4 o.onEnter", "4 o.didFinish", "6 o.onExit", "6 o.dtor"}));
}

// Removes itself in its per-frame update and goes on using itself.
class SelfRemoving : public Node {
public:
    static SelfRemoving* create(Journal* j) {
        auto* n = new SelfRemoving();
        n->journal = j;
        n->autorelease();
        return n;
    }
    ~SelfRemoving() override { note(*journal, "updated.dtor"); }
    void update(float) override {
        removeFromParent();
        setPosition(1, 1);
        note(*journal, "update returns");
    }
    Journal* journal = nullptr;
};

TEST_F(Cleanup, UpdatesTimersAndListenersMayRemoveTheirOwnNode) {
    auto* timed = add(JournalledNode::create("timed", &j));
    auto* touched = add(JournalledNode::create("touched", &j));
    auto* updated = add(SelfRemoving::create(&j));
    driver.step();  // only the scene holds them now
    updated->scheduleUpdate();
    timed->schedule([&](float) {
        timed->removeFromParent();
        timed->setPosition(1, 1);  // still alive until the timer returns
        note(j, "timer returns");
    }, 0.0f, "t");
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        touched->removeFromParent();
        touched->setPosition(1, 1);
        note(j, "listener returns");
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, touched);
    driver.tap(1, 1);
    driver.step(2);
    EXPECT_EQ(j, (Journal{"1 timed.onEnter", "1 timed.didFinish", "1 touched.onEnter", "1 touched.didFinish",
                          "3 touched.onExit", "3 listener returns", "3 touched.dtor", "3 update returns", "3 updated.dtor",
                          "3 timed.onExit", "3 timer returns", "3 timed.dtor"}));
}

TEST_F(Cleanup, ACallThatRemovesAnotherTargetStopsItBeforeItsTurn) {
    Node* a = addNode();
    auto* b = add(JournalledNode::create("b", &j));
    a->runAction(CallFunc::create([&] { b->removeFromParent(); }));
    b->runAction(CallFunc::create([&] { note(j, "b's call"); }));
    driver.step(2);
    EXPECT_EQ(j, (Journal{"1 b.onEnter", "1 b.didFinish", "2 b.onExit", "2 b.dtor"}));
}

TEST_F(Cleanup, DescendantsLoseTheirActionsTimersAndListeners) {
    Node* parent = addNode();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    int ran = 0;
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    for (Node* n : {parent, child, grandchild}) {
        n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ran; })));
        n->schedule([&](float) { ++ran; }, 0.5f, "t");
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [&](KeyCode, Event*) { ++ran; };
        dispatcher->addEventListenerWithSceneGraphPriority(l, n);
    }
    grandchild->retain();
    parent->removeFromParent();
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(dispatcher->listenerCount(grandchild), 0u);
    EXPECT_FALSE(grandchild->isScheduled("t"));

    // Put back elsewhere, nothing comes back to life.
    grandchild->removeFromParent(false);
    scene->addChild(grandchild);
    grandchild->release();
    driver.key(6);
    driver.step(60);
    EXPECT_EQ(ran, 0);
}

TEST_F(Cleanup, WithoutCleanupWorkIsHeldAndGoesOnWhenReadded) {
    Node* node = addNode();
    node->retain();
    node->runAction(MoveTo::create(0.1f, Vec2(60, 0)));
    driver.step(3);
    node->removeFromParent(false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    driver.step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    scene->addChild(node);
    node->release();
    driver.step(3);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));

    // A detached node that is destroyed drops what it held.
    auto* held = add(JournalledNode::create("h", &j));
    driver.step();
    held->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { note(j, "never"); })));
    held->removeFromParent(false);  // the last reference goes
    driver.step(30);
    EXPECT_EQ(j, (Journal{"37 h.onEnter", "37 h.didFinish", "38 h.onExit", "38 h.dtor"}));
}

TEST_F(Cleanup, ARemovedLabelsPendingEndCallNeverRuns) {
    // A typewriter-style reveal: each letter waits its turn, the last one
    // ends with the end call. The label is taken away half-way.
    auto* label = add(Label::createWithTTF("あいう", "Font/ipam.ttf", 20));
    bool ended = false;
    for (int i = 0; i < label->getStringLength(); ++i) {
        Node* letter = label->getLetter(i);
        letter->setOpacity(0);
        Action* appear = CallFunc::create([letter] { letter->setOpacity(255); });
        if (i == 2)
            letter->runAction(Sequence::create(DelayTime::create(0.1f * i), appear, CallFunc::create([&] { ended = true; })));
        else
            letter->runAction(Sequence::create(DelayTime::create(0.1f * i), appear));
    }
    driver.step(8);
    EXPECT_EQ(label->getLetter(1)->getOpacity(), 255);
    // Kept alive and put back, a label removed without clean-up would go on
    // and end; clean-up is what drops its letters' work.
    label->retain();
    label->removeFromParent();
    driver.step(2);
    scene->addChild(label);
    label->release();
    driver.step(60);
    EXPECT_FALSE(ended);
    EXPECT_EQ(label->getLetter(2)->getOpacity(), 0);

    // setString drops the old letters' work the same way, even for a letter
    // someone else still holds and shows again.
    auto* other = add(Label::createWithTTF("ab", "Font/ipam.ttf", 20));
    Node* old = other->getLetter(1);
    old->retain();
    old->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ended = true; })));
    other->setString("cd");
    EXPECT_EQ(old->getParent(), nullptr);
    scene->addChild(old);
    old->release();
    driver.step(60);
    EXPECT_FALSE(ended);
}

// Letters that other code removed are gone from the label, not dangling:
// setString, getLetter, the line height and snapshots still work.
TEST_F(Cleanup, LettersRemovedByOtherCodeLeaveTheLabelSafe) {
    auto* label = add(Label::createWithTTF("あいう", "Font/ipam.ttf", 20));
    label->getLetter(1)->runAction(RemoveSelf::create());
    driver.step(2);
    EXPECT_EQ(label->getLetter(1), nullptr);
    EXPECT_NE(label->getLetter(0), nullptr);
    label->removeAllChildren();
    driver.step();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(label->getLetter(i), nullptr) << i;
    label->setLineHeight(30);
    auto s = driver.snapshot(label);
    ASSERT_EQ(s.letters.size(), 3u);
    EXPECT_FALSE(s.letters[0].present);
    label->setString("えお");
    ASSERT_NE(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getLetter(1)->getParent(), label);
    EXPECT_EQ(label->getChildrenCount(), 2u);
}

TEST_F(Cleanup, ObjectsDieWithTheirLastReferenceAndAutoreleasedOnesAtTheFrameEnd) {
    JournalledNode* made = nullptr;
    Node* driverNode = addNode();
    driverNode->runAction(CallFunc::create([&] { made = JournalledNode::create("tmp", &j); }));
    // The same frame's timer still sees the new node alive.
    driverNode->schedule([&](float) {
        if (made && j.empty()) note(j, "seen by timer");
    }, 0.0f, "t");
    driver.step();
    EXPECT_EQ(j, (Journal{"2 seen by timer", "2 tmp.dtor"}));

    const long before = Ref::liveObjects();
    Node* kept = Node::create();
    kept->retain();
    driver.step();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(Ref::liveObjects(), before + 1);
    kept->release();
    EXPECT_EQ(Ref::liveObjects(), before);
}

}  // namespace
}  // namespace enginetest
