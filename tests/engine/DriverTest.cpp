// The test driver and the engine world: set-up and teardown, queries,
// determinism, the application hooks and the director's settings.
#include "EngineTestSupport.h"
#include "engine/core/Faults.h"
#include "engine/core/World.h"

namespace enginetest {
namespace {

using namespace engine;

// A small scripted session: taps, timers and named calls.
std::vector<std::string> playScript() {
    // The driver owns the engine world for this run, so it is declared first and destroyed last;
    // everything read from the world must be copied out before the function returns.
    engine::testing::TestDriver driver;
    auto* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    auto* layer = LayerColor::create(Color4B(0, 0, 0, 255));
    scene->addChild(layer, 0, 1);
    int taps = 0;
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [&](const std::vector<Touch*>& t, Event*) {
        ++taps;
        // The delay is fixed when the touch arrives, 0.1 s for the first tap and 0.2 s for the
        // second, but the text reads taps by reference when the call fires, so it shows the count
        // at that moment.
        layer->runAction(Sequence::create(DelayTime::create(0.1f * taps), CallFunc::create([&] { log("tap %d done", taps); }, "tap")));
        log("touch at %g", static_cast<double>(t[0]->getLocation().x));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
    layer->schedule([&](float dt) { log("tick %.6f", static_cast<double>(dt)); }, 0.25f, "tick");
    driver.step(3);
    driver.tap(10, 10);
    driver.step(5);
    driver.tap(20, 20);
    // A different step length puts the time step itself under test, and 30 steps of 0.02 s give
    // 0.6 s, enough for the second tap's 0.2 s delay to end.
    driver.step(30, 0.02f);
    std::vector<std::string> out;
    // Records and log entries are turned into plain strings while the driver still lives; the
    // frame number in front of each log text makes a call that shifts by one frame show as a
    // difference.
    for (const auto& r : trace::records()) out.push_back(trace::toJson(r));
    for (const auto& e : logcapture::entries()) out.push_back(std::to_string(e.frame) + " " + e.text);
    return out;
}

TEST(Driver, TheSameSessionGivesTheSameCallLogAndLogs) {
    const long before = Ref::liveObjects();
    std::vector<std::string> first = playScript();
    std::vector<std::string> second = playScript();
    EXPECT_EQ(first, second);
    // Guards against two empty or nearly empty sessions comparing equal.
    EXPECT_GT(first.size(), 6u);
    EXPECT_EQ(Ref::liveObjects(), before);  // each driver tore its world down
}

TEST(Driver, EachDriverStartsFromAFreshWorld) {
    {
        engine::testing::TestDriver driver;
        Director::getInstance()->runWithScene(Scene::create());
        driver.step(10);
        // The log entry, the played frames and the armed fault are left on purpose: each has a
        // matching check below, after the inner block has destroyed this driver.
        log("left behind");
        faults::failNext("x");
    }
    engine::testing::TestDriver driver;
    EXPECT_EQ(driver.frame(), 0);
    EXPECT_EQ(driver.time(), 0.0);
    EXPECT_EQ(driver.runningScene(), nullptr);
    EXPECT_TRUE(driver.logs().empty());
    EXPECT_TRUE(trace::records().empty());
    EXPECT_EQ(faults::armed("x"), 0);
    // A driver made without options has a 320x480 design size on a 640x960 frame.
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(320, 480));
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), Size(640, 960));
}

// Its destructor asks for another scene, as a scene leaving for the title might.
class NeedyScene : public Scene {
public:
    static NeedyScene* create(int* left) {
        auto* s = new NeedyScene();
        // Set before anything else, because the destructor dereferences it.
        s->left = left;
        s->init();
        s->autorelease();
        return s;
    }
    ~NeedyScene() override {
        // The count drops first, so a start of 3 gives three scenes in all: the first leaves 2 and
        // asks again, the second leaves 1 and asks again, the third reaches 0 and asks for
        // nothing.
        if (--*left > 0) Director::getInstance()->replaceScene(NeedyScene::create(left));
    }
    int* left = nullptr;
};

TEST(Driver, TeardownEndsScenesThatDestructorsKeepAskingFor) {
    const long before = Ref::liveObjects();
    // Declared outside the driver's block, since the destructors that run during teardown still
    // write to it.
    int left = 3;
    {
        engine::testing::TestDriver driver;
        Director::getInstance()->runWithScene(NeedyScene::create(&left));
        driver.step();
    }
    EXPECT_EQ(left, 0);
    // The count of live objects also covers the replacement scenes, which were created while the
    // world was already being torn down.
    EXPECT_EQ(Ref::liveObjects(), before);
}

TEST(Driver, ResetHooksOfModulesRunByStage) {
    std::vector<std::string> ran;
    // Registered before the resources hook although it belongs to the later stage, so the expected
    // order can only come from the stage and not from the order of registration.
    world::addResetHook("late", world::kStageServices, [&] { ran.push_back("services"); });
    world::addResetHook("early", world::kStageResources, [&] { ran.push_back("resources"); });
    // The same name and stage again replaces the earlier hook: a plain "resources" is missing from
    // the result.
    world::addResetHook("early", world::kStageResources, [&] { ran.push_back("resources again"); });
    { engine::testing::TestDriver driver; }
    // The hooks hold a reference to the local vector, so they must be gone before the test
    // returns, or a later driver's reset would call them.
    world::removeResetHook("late");
    world::removeResetHook("early");
    EXPECT_EQ(ran, (std::vector<std::string>{"resources again", "services", "resources again", "services"}));
}

class DriverQueries : public EngineTest {};

TEST_F(DriverQueries, NodesAreFoundByTagPathAndTypeAndDescribed) {
    auto* layer = add(LayerColor::create(Color4B(10, 20, 30, 40)), 99999, 99999);
    auto* label = Label::createWithTTF("ok", "Font/ipam.ttf", 10);
    layer->addChild(label, 18, 18);
    label->setPosition(5, 6);
    // The action and the timer are there to be counted; no frame is stepped before the snapshot,
    // so both are still pending.
    label->runAction(DelayTime::create(1.0f));
    label->schedule([](float) {}, 0.016f, "update");
    // The tags form a path from the running scene downwards, one level for each tag; a path whose
    // last step matches nothing gives null.
    EXPECT_EQ(driver.nodeByTags({99999, 18}), label);
    EXPECT_EQ(driver.nodeByTags({99999, 17}), nullptr);
    EXPECT_EQ(driver.findNode<Label>(), label);
    // The search by type accepts derived classes: the one Layer found is the LayerColor.
    EXPECT_EQ(driver.findAll<Layer>().size(), 1u);

    engine::testing::NodeSnapshot s = driver.snapshot(label);
    EXPECT_EQ(s.kind, "Label");
    EXPECT_EQ(s.tag, 18);
    EXPECT_EQ(s.z, 18);
    EXPECT_EQ(s.position, Vec2(5, 6));
    EXPECT_EQ(s.contentSize, Size(10, 10));
    // With the anchor in the middle, the origin is the position less half the size: 5 - 5 = 0 and
    // 6 - 5 = 1.
    EXPECT_EQ(s.boundingBox, Rect(0, 1, 10, 10));
    EXPECT_EQ(s.runningActions, 1u);
    EXPECT_EQ(s.timers, 1u);
    EXPECT_TRUE(s.running);
    EXPECT_TRUE(s.cascadeColor);
    EXPECT_EQ(s.labelString, "ok");
    // Children are indented by two spaces a level, and the action and timer counts are printed
    // just for the label, the one node that has any.
    EXPECT_EQ(driver.dumpTree(),
              "Scene tag=-1 z=0 pos=(0,0) scale=(1,1) anchor=(0.5,0.5) size=(320,480) opacity=255/255 "
              "color=(255,255,255)/(255,255,255)\n"
              "  LayerColor tag=99999 z=99999 pos=(0,0) scale=(1,1) anchor=(0.5,0.5) size=(320,480) opacity=40/40 "
              "color=(10,20,30)/(10,20,30)\n"
              "    Label tag=18 z=18 pos=(5,6) scale=(1,1) anchor=(0.5,0.5) size=(10,10) opacity=255/255 "
              "color=(255,255,255)/(255,255,255) cascadeColor actions=1 timers=1 string=\"ok\"\n");
}

TEST_F(DriverQueries, StepHelpersCountFrames) {
    // SetUp has already played frame 1, so 0.5 s at 60 frames a second ends on frame 31.
    EXPECT_EQ(driver.stepSeconds(0.5), 30);
    EXPECT_EQ(driver.frame(), 31);
    // The condition is tested before the first step, so one that already holds costs no frame. The
    // next call needs 9 steps to get from 31 to 40, and the one that gives up returns -1 after
    // playing its 5 frames, ending on 45.
    EXPECT_EQ(driver.stepUntil([] { return true; }, 10), 0);
    EXPECT_EQ(driver.stepUntil([&] { return driver.frame() == 40; }, 100), 9);
    EXPECT_EQ(driver.stepUntil([] { return false; }, 5), -1);
    EXPECT_EQ(driver.frame(), 45);
}

TEST_F(DriverQueries, LayerColorInitCanBeMadeToFailOnce) {
    // The failure is used up by the first create, which returns null; the second succeeds.
    driver.failNextLayerColorInit();
    EXPECT_EQ(LayerColor::create(Color4B(0, 0, 0, 255)), nullptr);
    auto* layer = LayerColor::create(Color4B(0, 0, 0, 255));
    ASSERT_NE(layer, nullptr);
    layer->setColor(Color3B(255, 255, 255));
    EXPECT_EQ(layer->getOpacity(), 255);  // colour and opacity are separate
    EXPECT_EQ(layer->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// A delegate as the game writes one: it configures the view on launch.
class TestApp : public Application {
public:
    explicit TestApp(Journal* j) : journal(j) {}
    ~TestApp() override { note(*journal, "app deleted"); }
    void initGLContextAttrs() override {
        GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
        note(*journal, "attrs");
    }
    bool applicationDidFinishLaunching() override {
        Director* d = Director::getInstance();
        // The view is made here just when the host has not supplied one, which is the case in the
        // test below because it turns createView off.
        if (!d->getOpenGLView()) d->setOpenGLView(GLView::create("gameview"));
        d->setDisplayStats(false);
        setAnimationInterval(1.0f / 60.0f);
        d->getOpenGLView()->setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL, 0.0f);
        d->setContentScaleFactor(2.0f);
        d->runWithScene(Scene::create());
        note(*journal, "launched");
        return true;
    }
    void applicationDidEnterBackground() override {
        // While the animation is stopped, the driver's steps do not advance the frame count: five
        // steps in the test leave it at 1.
        Director::getInstance()->stopAnimation();
        note(*journal, "background");
    }
    void applicationWillEnterForeground() override {
        Director::getInstance()->startAnimation();
        note(*journal, "foreground");
    }
    Journal* journal;
};

TEST(Application, TheDriverRunsTheLifecycleHooksOfTheRegisteredApplication) {
    Journal j;
    {
        engine::testing::TestDriver::Options options;
        options.createView = false;
        options.frameSize = Size(720, 1280);
        engine::testing::TestDriver driver(options);
        // With no application registered yet there is nothing to launch, and the driver reports
        // that by returning false.
        EXPECT_FALSE(driver.launch());
        driver.entry([&](void* env) {
            EXPECT_EQ(env, nullptr);
            // Nobody keeps the pointer: constructing the application registers it as the current
            // instance, and the driver's teardown deletes it.
            new TestApp(&j);
        });
        ASSERT_NE(Application::getInstance(), nullptr);
        EXPECT_TRUE(driver.launch());
        Director* d = Director::getInstance();
        EXPECT_EQ(d->getOpenGLView()->getViewName(), "gameview");
        EXPECT_EQ(d->getOpenGLView()->getFrameSize(), Size(720, 1280));
        // The 720x1280 frame is 2.25 times the design width but about 2.67 times its height; under
        // SHOW_ALL both the window size and the visible size stay at the design size.
        EXPECT_EQ(d->getWinSize(), Size(320, 480));
        EXPECT_EQ(d->getVisibleSize(), Size(320, 480));
        EXPECT_EQ(d->getContentScaleFactor(), 2.0f);
        EXPECT_EQ(d->getAnimationInterval(), 0.016666668f);
        EXPECT_EQ(GLView::getGLContextAttrs().depthBits, 24);
        driver.step();
        ASSERT_NE(driver.runningScene(), nullptr);
        driver.background();
        driver.step(5);
        EXPECT_EQ(driver.frame(), 1);
        driver.foreground();
        driver.step();
        EXPECT_EQ(driver.frame(), 2);

        std::vector<std::string> calls;
        for (const auto& r : trace::records()) calls.push_back(r.ev + ":" + r.str("call"));
        // The whole list is compared, so order counts and an extra traced call would fail. The
        // interval set through the application is recorded as a director call.
        EXPECT_EQ(calls, (std::vector<std::string>{"view:setGLContextAttrs", "view:create", "director:setDisplayStats",
                                                   "director:setAnimationInterval", "view:setDesignResolutionSize",
                                                   "director:setContentScaleFactor", "director:stopAnimation",
                                                   "director:startAnimation"}));
    }
    // Read after the block, once teardown has added its entry. Launching happens at frame 0,
    // before any step, and the deletion is still stamped with frame 2, the last one played.
    EXPECT_EQ(j, (Journal{"0 attrs", "0 launched", "1 background", "1 foreground", "2 app deleted"}));
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace enginetest
