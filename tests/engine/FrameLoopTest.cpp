// The frame loop: the order of its phases, interval timers, float timers in
// game code, and the stopped loop.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

class UpdatingNode : public Node {
public:
    static UpdatingNode* create(Journal* j) {
        auto* n = new UpdatingNode();
        n->journal = j;
        n->autorelease();
        return n;
    }
    void update(float) override { note(*journal, name); }
    Journal* journal = nullptr;
    std::string name = "update";
};

using FrameLoop = EngineTest;

TEST_F(FrameLoop, PhasesRunInOrderAndNewWorkWaitsForTheNextFrame) {
    // Frame 2: the call (2a) sets a flag that the per-frame update (2b) and
    // the timer (2c) of the same frame already see. Work started from the
    // timer, or from a touch handler, is first stepped a frame later.
    bool flag = false;
    auto* node = add(UpdatingNode::create(&j));
    node->scheduleUpdate();
    node->runAction(CallFunc::create([&] {
        flag = true;
        note(j, "call");
    }));
    bool started = false;
    node->schedule(
        [&](float) {
            note(j, std::string("timer flag=") + (flag ? "1" : "0"));
            if (!started) {
                started = true;
                node->runAction(CallFunc::create([&] { note(j, "run from timer"); }));
            }
        },
        0.016f, "t");
    auto* touch = EventListenerTouchAllAtOnce::create();
    touch->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        note(j, "touch");
        node->runAction(CallFunc::create([&] { note(j, "run from touch"); }));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, node);

    driver.step(2);
    node->unscheduleUpdate();
    node->unschedule("t");
    driver.tap(10, 10);
    driver.step(2);
    EXPECT_EQ(j, (Journal{"2 call", "2 update", "2 timer flag=1", "3 run from timer", "3 update", "3 timer flag=1",
                          "4 touch", "5 run from touch"}));
}

struct TimerCase {
    const char* name;
    float interval;
    float dt;
    int frames;
    std::vector<std::pair<int, float>> fired;  // (frame, dt), frames counted from the first stepped
};

// Per-frame updates follow the order they were registered in, not the tree's
// drawing order; one registered again after an unschedule goes last.
TEST_F(FrameLoop, PerFrameUpdatesRunInRegistrationOrder) {
    UpdatingNode* nodes[3];
    const int z[3] = {2, -1, 0};
    for (int i = 0; i < 3; ++i) {
        nodes[i] = add(UpdatingNode::create(&j), z[i]);
        nodes[i]->name = std::string(1, char('a' + i));
    }
    for (int i : {2, 0, 1}) nodes[i]->scheduleUpdate();
    driver.step();
    nodes[2]->unscheduleUpdate();
    nodes[2]->scheduleUpdate();
    driver.step(2);
    EXPECT_EQ(j, (Journal{"2 c", "2 a", "2 b", "3 a", "3 b", "3 c", "4 a", "4 b", "4 c"}));
}

TEST_F(FrameLoop, IntervalTimersFireOnceAFrameWithTheAccumulatedTime) {
    const float f60 = engine::testing::kFrameDt;
    const std::vector<TimerCase> cases = {
        {"0.016 s at 1/60 s fires every frame", 0.016f, f60, 3, {{1, f60}, {2, f60}, {3, f60}}},
        {"0.016 s at 0.01 s fires every second frame", 0.016f, 0.01f, 6, {{2, 0.02f}, {4, 0.02f}, {6, 0.02f}}},
        {"a 10 s frame fires once", 0.016f, 10.0f, 2, {{1, 10.0f}, {2, 10.0f}}},
        {"0.1 s at 1/60 s", 0.1f, f60, 13, {{6, 6 * f60}, {12, 6 * f60}}},
        {"interval 0 fires every frame", 0.0f, 0.5f, 2, {{1, 0.5f}, {2, 0.5f}}},
        {"0.3 s at 0.1 s frames, within the tolerance", 0.3f, 0.1f, 6, {{3, 0.3f}, {6, 0.3f}}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        const long first = driver.frame() + 1;
        std::vector<std::pair<int, float>> fired;
        node->schedule([&](float dt) { fired.emplace_back(static_cast<int>(driver.frame() - first + 1), dt); },
                       c.interval, "t");
        driver.step(c.frames, c.dt);
        ASSERT_EQ(fired.size(), c.fired.size());
        for (size_t i = 0; i < fired.size(); ++i) {
            EXPECT_EQ(fired[i].first, c.fired[i].first);
            EXPECT_FLOAT_EQ(fired[i].second, c.fired[i].second);
        }
        node->removeFromParent();
    }
}

TEST_F(FrameLoop, TimersScheduledOrRemovedDuringThePhaseWaitOrStayQuiet) {
    Node* node = addNode();
    std::vector<long> inner, victim, late;
    node->schedule([&](float) { victim.push_back(driver.frame()); }, 0.0f, "victim");
    node->schedule(
        [&](float) {
            if (inner.empty() && !node->isScheduled("inner"))
                node->schedule([&](float) { inner.push_back(driver.frame()); }, 0.016f, "inner");
        },
        0.0f, "spawner");
    node->schedule([&](float) { node->unschedule("victim"); }, 0.0f, "killer");
    // A timer that removes a later one in the same phase.
    node->schedule([&](float) { node->unschedule("late"); }, 0.0f, "early");
    node->schedule([&](float) { late.push_back(driver.frame()); }, 0.0f, "late");
    driver.step(3);
    EXPECT_EQ(inner, (std::vector<long>{3, 4}));  // scheduled in frame 2
    EXPECT_EQ(victim, (std::vector<long>{2}));
    EXPECT_TRUE(late.empty());

    // Scheduling a key again only changes its interval.
    node->schedule([&](float) { late.push_back(driver.frame()); }, 0.05f, "inner");
    driver.step(6);
    EXPECT_EQ(inner, (std::vector<long>{3, 4, 7, 10}));
    EXPECT_TRUE(late.empty());
}

TEST_F(FrameLoop, StrictFloatThresholdsTakeTheFramesTheGameExpects) {
    // Game code counts time in a float (t += dt) and goes on when t > X.
    // With the driver's 1/60 s frames this takes the first row of frames;
    // a silent switch to 0.016 s frames would give the second.
    ASSERT_EQ(engine::testing::kFrameDt, 0.016666668f);
    struct Row {
        float threshold;
        int at60;
        int at016;
    };
    const Row rows[] = {{0.1f, 7, 7},     {0.3f, 18, 19},   {0.5f, 30, 32},   {1.0f, 61, 63},
                        {1.7f, 103, 107}, {2.5f, 151, 157}, {4.0f, 241, 250}, {7.0f, 420, 438}};
    for (const Row& r : rows)
        for (float dt : {engine::testing::kFrameDt, 0.016f}) {
            SCOPED_TRACE(engine::testing::kFrameDt == dt ? "1/60" : "0.016");
            Node* node = addNode();
            float t = 0.0f;
            node->schedule([&](float d) { t += d; }, 0.016f, "update");
            int frames = driver.stepUntil([&] { return t > r.threshold; }, 1000, dt);
            EXPECT_EQ(frames, dt == 0.016f ? r.at016 : r.at60) << "threshold " << r.threshold;
            node->removeFromParent();
        }
}

TEST_F(FrameLoop, FrameCounterAndEngineTimeStampLogsAndTraces) {
    EXPECT_EQ(driver.frame(), 1);
    driver.step(2, 0.25f);
    EXPECT_EQ(driver.frame(), 3);
    EXPECT_DOUBLE_EQ(driver.time(), static_cast<double>(engine::testing::kFrameDt) + 0.5);
    Node* node = addNode();
    node->runAction(CallFunc::create([] { log("inside"); }, "named"));
    driver.step();
    ASSERT_EQ(driver.logs().size(), 1u);
    EXPECT_EQ(driver.logs()[0].frame, 4);
    ASSERT_EQ(driver.traceOf("call").size(), 1u);
    EXPECT_EQ(driver.traceOf("call")[0].frame, 4);
    EXPECT_EQ(trace::toJson(driver.traceOf("call")[0]).find(R"("ev":"call","name":"named")") != std::string::npos, true);
}

TEST_F(FrameLoop, NothingAdvancesWhileTheLoopIsStopped) {
    // The app goes to the background: frames, time, actions and timers stand
    // still, and a tap given meanwhile is lost, even once the loop restarts.
    Director* d = Director::getInstance();
    Node* node = addNode();
    int fired = 0, taps = 0;
    node->schedule([&](float) { ++fired; }, 0.0f, "t");
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++taps; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    driver.step();
    const double time = driver.time();
    const Vec2 position = node->getPosition();

    d->stopAnimation();
    driver.tap(5, 5);
    driver.step(100);
    EXPECT_EQ(driver.frame(), 2);
    EXPECT_EQ(driver.time(), time);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getPosition(), position);

    d->startAnimation();
    driver.step();
    EXPECT_EQ(driver.frame(), 3);
    EXPECT_EQ(fired, 2);
    EXPECT_GT(node->getPosition().x, position.x);
    EXPECT_EQ(taps, 0);
    driver.tap(5, 5);
    driver.step();
    EXPECT_EQ(taps, 1);
}

TEST_F(FrameLoop, TheTransitionClockStandsStillWhileTheLoopIsStopped) {
    Director* d = Director::getInstance();
    d->replaceScene(TransitionFade::create(0.5f, Scene::create()));
    driver.step(2);
    const float progress = driver.transitionProgress();
    d->stopAnimation();
    driver.step(100);
    EXPECT_EQ(driver.transitionProgress(), progress);
    d->startAnimation();
    EXPECT_EQ(driver.stepUntil([&] { return !driver.isTransition(); }, 100), 29);
}

}  // namespace
}  // namespace enginetest
