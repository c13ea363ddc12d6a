// Actions: sequence timing, order of targets and actions, start values and
// exact ends, and what each kind of action does.
#include <cmath>
#include <functional>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

using Actions = EngineTest;

// Steps until the node has no running action; the frame count, or -1.
int stepsUntilIdle(engine::testing::TestDriver& driver, Node* node, int maxFrames = 2000, float dt = engine::testing::kFrameDt) {
    // The condition is read again as the driver steps, so the result is the number of frames the
    // action needed.
    return driver.stepUntil([&] { return node->getNumberOfRunningActions() == 0; }, maxFrames, dt);
}

TEST_F(Actions, DurationsEndOnTheFrameTheirBoundaryIsReached) {
    // A boundary counts as reached within 1e-6 s: three float 0.1 s frames
    // sum to a hair less than a float 0.3 s and still end a 0.3 s delay.
    const float f60 = engine::testing::kFrameDt;
    // make builds the action only when its case runs, on a node of its own.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float dt;
        int steps;
    };
    // At 60 frames a second 0.3 s is 18 steps. Zero-length and instant actions still need one
    // step, because nothing runs before the first. In the spawn followed by 0.09 s, the 0.1 s
    // member ends exactly on step 6 with nothing left over, and 0.09 s is 5.4 frames, so the end
    // comes on step 12. Handing on the 0.015 s left by the shorter member would end it on step 11.
    const std::vector<Case> cases = {
        {"delay 0.3", [] { return DelayTime::create(0.3f); }, f60, 18},
        {"delay 0.3 at 0.1 s frames", [] { return DelayTime::create(0.3f); }, 0.1f, 3},
        {"fade 0.5", [] { return FadeTo::create(0.5f, 0); }, f60, 30},
        {"delay 0", [] { return DelayTime::create(0.0f); }, f60, 1},
        {"instant", [] { return Show::create(); }, f60, 1},
        {"spawn of 0.1 and 0.3", [] { return Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.3f)); }, f60, 18},
        // The spawn hands on the time its longest member left, not its shortest.
        {"spawn of 0.1 and 0.085, then 0.09",
         [] { return Sequence::create(Spawn::create(DelayTime::create(0.1f), DelayTime::create(0.085f)), DelayTime::create(0.09f)); },
         f60, 12},
        {"repeat 3 x 0.1", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, f60, 18},
        {"repeat 3 x 0.1 at 0.1 s frames", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 0.1f, 3},
        {"eased fade 0.5", [] { return EaseOut::create(FadeIn::create(0.5f), 2.0f); }, f60, 30},
        {"sequence 0.1 + 0.2", [] { return Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.2f)); }, f60, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.make());
        EXPECT_EQ(stepsUntilIdle(driver, node, 2000, c.dt), c.steps);
        // Takes the finished node out, so each case steps the tree without the nodes of earlier
        // ones.
        node->removeFromParent();
    }
}

TEST_F(Actions, ThirtyFourMovesOfAShakeEndExactlyAtTheCentreOnStep102) {
    const Vec2 centre(160, 240);
    Node* node = addNode();
    node->setPosition(centre);
    std::vector<Action*> moves;
    // Each move lasts 0.05 s, which is 3 frames, so 34 of them take 102. Even moves go 8 to the
    // right and odd ones 8 to the left, all of them 4 above the centre.
    for (int i = 0; i < 33; ++i) moves.push_back(MoveTo::create(0.05f, centre + Vec2(i % 2 ? -8.0f : 8.0f, 4.0f)));
    moves.push_back(MoveTo::create(0.05f, centre));
    node->runAction(Sequence::create(moves));
    // After 101 steps the last move has done two of its three frames, so it is still running and
    // short of the centre.
    driver.step(101);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node->getPosition(), centre);
    driver.step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Compared without tolerance: the last step has to set the target itself, since adding up 34
    // moves in floats could miss it slightly.
    EXPECT_EQ(node->getPosition(), centre);
}

TEST_F(Actions, ACallNeverRunsInsideTheRunActionThatStartedIt) {
    Node* node = addNode();
    std::vector<long> ran;
    bool insideRun = false;
    // The outer call runs in the first step, which is frame 2. It starts a sequence from inside
    // the action system, and the flag is up for as long as that runAction call lasts.
    node->runAction(CallFunc::create([&] {
        insideRun = true;
        node->runAction(Sequence::create(DelayTime::create(0.0f), CallFunc::create([&] {
                                             // Would fail if runAction stepped the new action at
                                             // once, or ran its zero-length delay through to the
                                             // call.
                                             EXPECT_FALSE(insideRun);
                                             ran.push_back(driver.frame());
                                         })));
        insideRun = false;
    }));
    driver.step(3);
    // The new sequence gets its first step in the following frame, 3, and runs only once in the
    // three steps.
    EXPECT_EQ(ran, (std::vector<long>{3}));
}

TEST_F(Actions, InstantMembersRunInOrderWithinOneStep) {
    Node* node = addNode();
    node->setVisible(false);
    // Everything after the delay runs in the step that ends it. The zero-length delay and move
    // cost no frame of their own, and each member sees what the ones before it did: b finds the
    // node shown, and c reads x = 1 from the move, not 7 from Place.
    node->runAction(Sequence::create(
        DelayTime::create(0.1f), CallFunc::create([&] { note(j, "a"); }), Place::create(Vec2(7, 8)), Show::create(),
        CallFunc::create([&] { note(j, node->isVisible() ? "b visible" : "b hidden"); }), DelayTime::create(0.0f),
        MoveTo::create(0.0f, Vec2(1, 2)), CallFunc::create([&] { note(j, "c at " + std::to_string(int(node->getPositionX()))); }),
        Hide::create()));
    // 0.1 s is 6 steps. The first step of a test is frame 2, so the sixth is frame 7, the number
    // in the journal.
    driver.step(6);
    EXPECT_EQ(j, (Journal{"7 a", "7 b visible", "7 c at 1"}));
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A call that pauses its node or takes it out of the tree stops the rest of
// the sequence there; it goes on once the node runs again.
TEST_F(Actions, MembersAfterACallThatPausedOrDetachedTheNodeWait) {
    Node* paused = addNode();
    // The pause happens in the middle of a step. Without a check between members, the second call
    // would still run in that same step.
    paused->runAction(Sequence::create(CallFunc::create([&] { paused->pause(); }),
                                       CallFunc::create([&] { note(j, "after pause"); })));
    Node* detached = addNode();
    // Leaving the tree gives up the parent's reference, so the test holds one of its own until the
    // node has a parent again.
    detached->retain();
    // The false argument asks for no clean-up, so the action stays with the node while it is
    // detached and can go on later.
    detached->runAction(Sequence::create(CallFunc::create([&] { detached->removeFromParent(false); }),
                                         CallFunc::create([&] { note(j, "after detach"); })));
    driver.step(3);
    EXPECT_EQ(j, (Journal{}));
    paused->resume();
    scene->addChild(detached);
    // Only after addChild, when the scene holds the node again.
    detached->release();
    driver.step();
    // The first three steps were frames 2 to 4, so both waiting calls run in frame 5, the first
    // one after the nodes can run again.
    EXPECT_EQ(j, (Journal{"5 after pause", "5 after detach"}));
}

TEST_F(Actions, LeftoverTimeCarriesAcrossMembersAndRepeatCycles) {
    // 0.04 s cycles at 1/60 s frames end at 2.4, 4.8, 7.2 ... frames: without
    // the carry every cycle would take 3 frames and a second would hold 20.
    Node* node = addNode();
    std::vector<long> frames;
    // Subtracting 1 turns the frame number into the count of steps, since the first step is frame
    // 2.
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.04f), CallFunc::create([&] { frames.push_back(driver.frame() - 1); }))));
    driver.step(60);
    // 60 steps make one second, and 1 / 0.04 is 25 cycles.
    EXPECT_EQ(frames.size(), 25u);
    // Each end is rounded up to a whole frame: 2.4 gives 3, 4.8 gives 5, 7.2 gives 8, 9.6 gives
    // 10. The fifth cycle ends at 12.0 and must not slip to 13 through float error.
    EXPECT_EQ(std::vector<long>(frames.begin(), frames.begin() + 5), (std::vector<long>{3, 5, 8, 10, 12}));

    // A large dt runs every cycle it covers; a zero-length cycle runs once a step.
    Node* other = addNode();
    int cycles = 0, zero = 0;
    other->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.04f), CallFunc::create([&] { ++cycles; }))));
    // A cycle without length uses up no time, so repeating it until the step's time is spent would
    // not end. One run per step is the limit.
    other->runAction(RepeatForever::create(CallFunc::create([&] { ++zero; })));
    // A single step of one second has to run all 25 cycles.
    driver.step(1, 1.0f);
    EXPECT_EQ(cycles, 25);
    EXPECT_EQ(zero, 1);
}

TEST_F(Actions, TargetsAreSteppedInTheOrderTheyFirstGotAnAction) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(DelayTime::create(0.0f));  // a's entry comes first ...
    b->runAction(CallFunc::create([&] { note(j, "b"); }));
    a->runAction(CallFunc::create([&] { note(j, "a"); }));  // ... so its later call still runs first
    driver.step();
    // Order goes by target and not by the time of each action: a's call was added after b's but
    // runs first.
    EXPECT_EQ(j, (Journal{"2 a", "2 b"}));

    // The entry outlives a's actions; clean-up drops it and a new one goes last.
    a->runAction(CallFunc::create([&] { note(j, "a again"); }));
    b->runAction(CallFunc::create([&] { note(j, "b again"); }));
    driver.step();
    // Held across the removal, which would otherwise leave the node without an owner before it is
    // added again.
    a->retain();
    a->removeFromParent(true);
    scene->addChild(a);
    a->release();
    // a gets its action before b does here, yet runs after it: the clean-up removed a's old entry
    // while b kept its own.
    a->runAction(CallFunc::create([&] { note(j, "a cleaned"); }));
    b->runAction(CallFunc::create([&] { note(j, "b last"); }));
    driver.step();
    EXPECT_EQ(j, (Journal{"2 a", "2 b", "3 a again", "3 b again", "4 b last", "4 a cleaned"}));
}

TEST_F(Actions, ALaterFadeBeatsAnEarlierBlinkOnTheSameNode) {
    Node* node = addNode();
    node->setOpacity(30);
    node->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.2f, 255), FadeTo::create(0.2f, 30))));
    // Lets the blink get part of the way up from 30, so the fade begins while the opacity is
    // rising.
    driver.step(3);
    // Added later to the same node, so it is stepped after the blink and its write is the one that
    // stays in each frame.
    node->runAction(FadeTo::create(0.3f, 0));
    driver.step();  // the fade starts from what the blink wrote in this frame
    uint8_t last = node->getOpacity();
    // The step above was the first of the fade's 18, so 17 remain. The opacity may not rise in any
    // of them, although the blink keeps writing values of its own before the fade does.
    for (int i = 1; i < 18; ++i) {
        driver.step();
        EXPECT_LE(node->getOpacity(), last) << "frame " << i;
        last = node->getOpacity();
    }
    // The blink repeats forever and is still running, so 0 shows that the fade also has the last
    // word in its final frame.
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(Actions, IntervalActionsStartFromTheValueTheyFindWhenReached) {
    Node* node = addNode();
    node->setPosition(0, 0);
    node->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(100, 0)), MoveTo::create(0.1f, Vec2(100, 100))));
    node->setPosition(50, 0);  // before the first step: the move starts here
    driver.step(3);
    // Half of the way from 50 to 100. A start value taken in runAction would have been 0 and given
    // 50 here.
    EXPECT_FLOAT_EQ(node->getPositionX(), 75.0f);
    // Nine steps in all: the first move ended on step 6 and the second is half-way. x stays at 100
    // because the second move starts from where the first one left the node.
    driver.step(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50.0f);
    driver.step(3);
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));

    // Zero-length tint and scale apply on their first step.
    node->runAction(TintTo::create(0.0f, 255, 0, 0));
    node->runAction(ScaleTo::create(0.0f, 2.0f));
    driver.step();
    EXPECT_EQ(node->getColor(), Color3B::RED);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 2.0f);
}

TEST_F(Actions, EachKindSetsItsPropertyFromStartToEnd) {
    // Values half-way (15 of 30 frames of a 0.5 s action) and at the end.
    struct Case {
        const char* name;
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        std::function<void(Node*)> atHalf;
        std::function<void(Node*)> atEnd;
    };
    // The half-way values follow from start and target: 55 to 255 gives 155, and 255 to 0 gives
    // 127.5, cut to 127. For the bezier, x is (0 + 0 + 240 + 80) / 8 = 40 and y is (0 + 240 + 240
    // + 0) / 8 = 60. With rate 2 the ease turns 0.5 into its square root, about 0.707.
    const std::vector<Case> cases = {
        {"fade to from the current opacity", [](Node* n) { n->setOpacity(100); },
         [] { return FadeTo::create(0.5f, 200); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 150); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 200); }},
        {"fade in keeps visibility", [](Node* n) { n->setOpacity(55); n->setVisible(false); },
         [] { return FadeIn::create(0.5f); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 155); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); EXPECT_FALSE(n->isVisible()); }},
        {"fade out", [](Node*) {}, [] { return FadeOut::create(0.5f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 127); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"tint from the current colour", [](Node* n) { n->setColor(Color3B(100, 0, 200)); },
         [] { return TintTo::create(0.5f, 0, 100, 0); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 50, 100)); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(0, 100, 0)); }},
        {"scale each axis from its own start", [](Node* n) { n->setScale(1.0f, 2.0f); },
         [] { return ScaleTo::create(0.5f, 3.0f, 0.0f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f); EXPECT_FLOAT_EQ(n->getScaleY(), 1.0f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), 0.0f); }},
        {"cubic bezier from the start position", [](Node* n) { n->setPosition(0, 0); },
         [] { return BezierTo::create(0.5f, BezierConfig{Vec2(0, 80), Vec2(80, 80), Vec2(80, 0)}); },
         // P(1/2) = (P0 + 3 C1 + 3 C2 + P3) / 8
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 40.0f, 1e-3); EXPECT_NEAR(n->getPositionY(), 60.0f, 1e-3); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(80, 0)); }},
        {"ease out maps p to p^(1/rate)", [](Node* n) { n->setPosition(0, 0); },
         [] { return EaseOut::create(MoveTo::create(0.5f, Vec2(100, 0)), 2.0f); },
         [](Node* n) { EXPECT_NEAR(n->getPositionX(), 100.0f * std::sqrt(0.5f), 1e-3); },
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 100.0f); }},
        {"spawn steps its members together, with calls", [](Node* n) { n->setPosition(0, 0); },
         [] {
             // The move lasts 0.25 s, so it is complete at the half-way check while the fade is
             // not. The spawn goes on for another 15 steps, in which its call must not run again.
             return Spawn::create(MoveTo::create(0.25f, Vec2(10, 0)), FadeTo::create(0.5f, 0),
                                  CallFunc::create([] { log("spawned"); }));
         },
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 10.0f); EXPECT_EQ(n->getOpacity(), 127); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // Before runAction, so the start values are in place when the action takes its first step.
        c.prepare(node);
        node->runAction(c.make());
        driver.step(15);
        c.atHalf(node);
        driver.step(15);
        // The action must be gone before the end values are read, which shows that they stay on
        // the node without it.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.atEnd(node);
        node->removeFromParent();
    }
    // One entry over all cases: the spawn's call ran once, not once per step.
    EXPECT_EQ(driver.logTexts(LogKind::Engine), (std::vector<std::string>{"spawned"}));
}

TEST_F(Actions, StoppingDropsPendingCallsAndTagsPickTheOldest) {
    Node* node = addNode();
    // stopAllActions from a sequence's own call ends the rest of it.
    node->runAction(Sequence::create(CallFunc::create([&] { note(j, "first"); node->stopAllActions(); }),
                                     CallFunc::create([&] { note(j, "never"); })));
    driver.step();
    // The call comes first in the cycle, so it runs at once in frame 3. The 0.08 s delay is 4.8
    // frames and ends in the fifth step, frame 7, where the next cycle calls again.
    auto* chatter = RepeatForever::create(Sequence::create(CallFunc::create([&] { note(j, "chatter"); }), DelayTime::create(0.08f)));
    chatter->setTag(100);
    node->runAction(chatter);
    auto* other = DelayTime::create(5.0f);
    other->setTag(100);
    node->runAction(other);
    // Both actions carry tag 100; the one added first is found.
    EXPECT_EQ(node->getActionByTag(100), chatter);
    driver.step(6);
    // Stops one action, not all with the tag, so the second becomes the one the tag finds.
    node->stopActionByTag(100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(100), other);
    // The next call would be due at 9.6 frames, in frame 12. These steps run well past it to show
    // that the stopped action makes no more calls.
    driver.step(30);
    EXPECT_EQ(j, (Journal{"2 first", "3 chatter", "7 chatter"}));
}

TEST_F(Actions, HeldCallsRunDirectlyAndOncePerOccurrence) {
    Node* node = addNode();
    int runs = 0;
    auto* call = CallFunc::create([&] { ++runs; }, "held");
    // Keeps the call alive for the direct run, before any sequence owns it, and after the sequence
    // has ended.
    call->retain();
    call->execute();  // directly, outside the action system
    // The same object stands at two places in one sequence, so finishing the first run must not
    // mark it as done for the second.
    node->runAction(Sequence::create(call, DelayTime::create(0.1f), call));
    driver.step(7);
    // One direct run and two from the sequence; the driver recorded the name for the direct one as
    // well.
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(driver.callNames(), (std::vector<std::string>{"held", "held", "held"}));
    call->release();
}

}  // namespace
}  // namespace enginetest
