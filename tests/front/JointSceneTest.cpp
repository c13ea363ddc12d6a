// The joint scene: its wait counted only outside the incoming fade, its one
// run of the held action, the action's ownership, the back key and the
// fallback when it holds no action.
#include "support/FrontTestSupport.h"
#include "scene/front/JointScene.h"
#include "scene/Preparation.h"

namespace fronttest {
namespace {

using namespace engine;

class JointTest : public FrontTest {
protected:
    void TearDown() override {
        JointScene::setFallbackScene(nullptr);
        FrontTest::TearDown();
    }
    // Enters `joint`, plainly or through a fade of `fade` seconds from a
    // scene already running.
    void enter(Scene* joint, float fade) {
        if (fade > 0) {
            joint->retain();  // through the frame that starts the scene left
            Director::getInstance()->runWithScene(Scene::create());
            driver->step();
            Director::getInstance()->replaceScene(TransitionFade::create(fade, joint));
            joint->release();
        } else {
            Director::getInstance()->runWithScene(joint);
        }
    }
};

// A lap ends and the game hops through a black joint scene: the held action
// runs once, 0.3 s after the fade into the joint scene has ended, however
// long that fade is (frames counted from the request; the fade's frames do
// not count, and its last frame is still a transition frame).
TEST_F(JointTest, WaitsThreeTenthsAfterTheIncomingFadeAndRunsOnce) {
    struct Case {
        float fade;
        long frames;
    };
    for (const Case& c : {Case{0.0f, 21}, Case{0.5f, 50}, Case{2.0f, 140}}) {
        SCOPED_TRACE(c.fade);
        std::vector<long> ranAt;
        Scene* next = nullptr;
        enter(JointScene::scene(CallFunc::create([&] {
            ranAt.push_back(driver->frame());
            next = Scene::create();
            Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
        }), Color3B::BLACK), c.fade);
        const long asked = driver->frame();
        ASSERT_GT(driver->stepUntil([&] { return !ranAt.empty(); }, 400), 0);
        driver->step(60);
        EXPECT_EQ(ranAt, std::vector<long>{asked + c.frames});
        EXPECT_EQ(driver->runningScene(), next);
    }
}

// While the joint scene waits out its 0.3 s, it builds the tables asked
// for ahead a piece a frame; the hop itself comes at the same frame as ever.
TEST_F(JointTest, BuildsTheTablesAskedForWhileItWaits) {
    preparation::ahead(preparation::Tables::Lap1);
    const std::size_t left = preparation::piecesLeft();
    ASSERT_GT(left, 0u);
    int runs = 0;
    Scene* next = nullptr;
    enter(JointScene::scene(leaveTo(&next, &runs), Color3B::BLACK), 0);
    ASSERT_GT(driver->stepUntil([&] { return runs > 0; }, 100), 0);
    EXPECT_LT(preparation::piecesLeft(), left);
}

// One long frame after the fade passes the whole wait at once; the action
// then runs in the next frame.
TEST_F(JointTest, ALongFramePassesTheWaitAtOnce) {
    int runs = 0;
    Scene* next = nullptr;
    enter(JointScene::scene(leaveTo(&next, &runs), Color3B::BLACK), 0);
    driver->step(2);  // entered; steps 0 to 2
    driver->step(1, 1.0f);
    EXPECT_EQ(runs, 0);
    driver->step();
    EXPECT_EQ(runs, 1);
}

// set keeps only the last action and shows its colour; the back key shows
// the exit advert without disturbing the wait; a joint scene left before its
// wait ends releases its action unrun.
TEST_F(JointTest, KeepsTheLastActionAndReleasesAnUnrunOne) {
    int firstRuns = 0, runs = 0;
    Scene* next = nullptr;
    CallFunc* first = CallFunc::create([&] { ++firstRuns; });
    first->retain();
    JointScene* joint = JointScene::create();
    joint->set(first, Color3B::BLACK);
    EXPECT_EQ(first->getReferenceCount(), 3u);  // ours, the pool's, the scene's
    joint->set(leaveTo(&next, &runs), Color3B(10, 20, 30));
    EXPECT_EQ(first->getReferenceCount(), 2u);
    EXPECT_EQ(joint->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(joint->getOpacity(), 255);
    Scene* scene = Scene::create();
    scene->addChild(joint);
    enter(scene, 0);
    driver->step(10);
    driver->key(6);
    driver->key(40);
    EXPECT_EQ(driver->stepUntil([&] { return runs > 0; }, 100), 11);
    EXPECT_EQ(exitAds(), 1);
    EXPECT_EQ(firstRuns, 0);

    CallFunc* unrun = CallFunc::create([&] { ++firstRuns; });
    unrun->retain();
    driver->step(40);
    Director::getInstance()->replaceScene(JointScene::scene(unrun, Color3B::BLACK));
    driver->step(5);
    EXPECT_EQ(unrun->getReferenceCount(), 2u);  // ours and the new joint scene's
    Director::getInstance()->replaceScene(Scene::create());
    driver->step();
    EXPECT_EQ(unrun->getReferenceCount(), 1u);
    EXPECT_EQ(firstRuns, 0);
    first->release();
    unrun->release();
}

// Mended: a joint scene given no action goes to the fallback (the title)
// with a log line; with no fallback set it logs and stays.
TEST_F(JointTest, WithoutAnActionGoesToTheFallbackScene) {
    static Scene* fallback = nullptr;
    JointScene::setFallbackScene([] { return fallback = Scene::create(); });
    enter(JointScene::scene(nullptr, Color3B::BLACK), 0);
    ASSERT_GT(driver->stepUntil([&] { return fallback && driver->runningScene() == fallback; }, 200), 0);
    EXPECT_EQ(driver->logTexts(LogKind::Engine), std::vector<std::string>{"JointScene: no action to run; going to the title"});

    JointScene::setFallbackScene(nullptr);
    Scene* joint = JointScene::scene(nullptr, Color3B::BLACK);
    Director::getInstance()->replaceScene(joint);
    driver->step(120);
    EXPECT_EQ(driver->runningScene(), joint);
    EXPECT_EQ(driver->logTexts(LogKind::Engine).back(), "JointScene: no action to run and no title scene set; staying");
    fallback = nullptr;
}

}  // namespace
}  // namespace fronttest
