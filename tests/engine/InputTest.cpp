// Input: touch and key dispatch to listeners, and the view's conversion of
// frame pixels to design space.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

using Input = EngineTest;

// Registers a scene-graph listener whose place in the hearing order comes from the node, and drops
// the Event argument the tests rarely need. The listener is returned so that a test can add
// further handlers to it.
EventListenerTouchAllAtOnce* listenTouches(Node* node, std::function<void(const std::vector<Touch*>&)> began) {
    auto* l = EventListenerTouchAllAtOnce::create();
    // The callback is copied into the handler because the parameter is gone by the time a later
    // step delivers the touch. What the callback itself captures by reference must still outlive
    // that step.
    l->onTouchesBegan = [began](const std::vector<Touch*>& t, Event*) { began(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// The three taps must come as one event: the ended handler records a count, so separate events
// would show as three "ended 1" entries instead of one "ended 3".
TEST_F(Input, OneEventCarriesEveryTouchInInjectionOrder) {
    Node* node = addNode();
    std::vector<std::string> seen;
    auto* l = listenTouches(node, [&](const std::vector<Touch*>& touches) {
        for (Touch* t : touches) seen.push_back(format("began %d (%g,%g)", t->getId(), t->getLocation().x, t->getLocation().y));
    });
    // Handlers may be set after registration, since nothing is delivered before the step below.
    l->onTouchesMoved = [&](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches)
            seen.push_back(format("moved %d from (%g,%g) start (%g,%g)", t->getId(), t->getPreviousLocation().x,
                                  t->getPreviousLocation().y, t->getStartLocation().x, t->getStartLocation().y));
    };
    l->onTouchesEnded = [&](const std::vector<Touch*>& touches, Event* e) {
        EXPECT_EQ(static_cast<EventTouch*>(e)->getEventCode(), EventTouch::EventCode::ENDED);
        seen.push_back("ended " + std::to_string(touches.size()));
    };
    driver.multiTap({Vec2(10, 20), Vec2(30, 40), Vec2(50, 60)});
    driver.touchesBegan({{7, 1, 2}});
    // This is the first move of touch 7, so its previous and start locations are both (1,2). It is
    // never ended, so no second "ended" entry follows.
    driver.touchesMoved({{7, 3, 4}});
    driver.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 (10,20)", "began 1 (30,40)", "began 2 (50,60)", "ended 3",
                                              "began 7 (1,2)", "moved 7 from (1,2) start (1,2)"}));
}

// Hearing order is drawing order reversed, so a child with negative z is heard after its parent:
// under after middle, back after scene. Two listeners on one node keep their registration order,
// hence "top" before "top second".
TEST_F(Input, ListenersAreCalledFrontToBackAndNothingSwallows) {
    // Drawing order: back(-1), scene, middle(0) [its child under(-1), middle, over(2)], top(5).
    std::vector<std::string> order;
    // The name is captured by value because the argument is a temporary string that dies with the
    // call, while the list lives as long as the test.
    auto hear = [&](Node* n, const std::string& name) {
        listenTouches(n, [&order, name](const std::vector<Touch*>&) { order.push_back(name); });
    };
    Node* middle = addNode(0);
    Node* top = addNode(5);
    Node* back = addNode(-1);
    Node* under = Node::create();
    Node* over = Node::create();
    middle->addChild(under, -1);
    middle->addChild(over, 2);
    // The registration order differs from the expected order, so a dispatcher that ignored the
    // tree would fail here.
    hear(middle, "middle");
    hear(back, "back");
    hear(scene, "scene");
    hear(top, "top");
    hear(over, "over");
    hear(under, "under");
    hear(top, "top second");
    top->setVisible(false);  // visibility does not matter
    driver.tap(160, 240);
    driver.step();
    EXPECT_EQ(order, (std::vector<std::string>{"top", "top second", "over", "middle", "under", "scene", "back"}));
}

// Taps between changes of the tree: each is heard in the order the tree has
// then, whatever order an earlier tap was heard in.
TEST_F(Input, EachTapHearsTheTreeAsItIsThen) {
    std::vector<std::string> order;
    auto hear = [&](Node* n, const std::string& name) {
        listenTouches(n, [&order, name](const std::vector<Touch*>&) { order.push_back(name); });
    };
    Node* a = addNode(1);
    Node* b = addNode(2);
    Node* c = Node::create();
    a->addChild(c, 1);
    Node* d = Node::create();  // not in the tree yet
    // Until a later row adds it to the scene, d has no parent to hold it across the steps, so the
    // test keeps its own reference and gives it back at the end.
    d->retain();
    hear(a, "a");
    hear(b, "b");
    hear(c, "c");
    // Registered while d is outside the tree, this listener stays unheard until the row that adds
    // d.
    hear(d, "d");
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::vector<std::string> heard;
    };
    // The rows build on each other: each change applies to the tree the previous row left, so they
    // can't be reordered alone. For example, raising a to z 3 puts it before b (z 2) and takes its
    // child c along, giving c, a, b.
    const std::vector<Change> changes = {
        {"as built", [] {}, {"b", "c", "a"}},
        {"the same tree again", [] {}, {"b", "c", "a"}},
        {"a brought to the front", [&] { a->setLocalZOrder(3); }, {"c", "a", "b"}},
        {"c put below its parent", [&] { c->setLocalZOrder(-1); }, {"a", "c", "b"}},
        {"c moved below b",
         [&] {
             // The extra reference carries c over the moment when neither parent holds it.
             // Removing with false skips the cleanup, so its listener survives the move and is
             // heard again under b.
             c->retain();
             c->removeFromParent(false);
             b->addChild(c, -1);
             c->release();
         },
         {"a", "b", "c"}},
        {"a removed", [&] { a->removeFromParent(); }, {"b", "c"}},
        {"d added in front", [&] { scene->addChild(d, 9); }, {"d", "b", "c"}},
        {"a new listener on b", [&] { hear(b, "b again"); }, {"d", "b", "b again", "c"}},
        {"d's listeners dropped", [&] { Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(d); },
         {"b", "b again", "c"}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Cleared for every row, so each comparison sees a single tap.
        order.clear();
        driver.tap(1, 1);
        driver.step();
        EXPECT_EQ(order, change.heard);
    }
    d->release();
}

// The running scene is the root of the order: a new scene's listeners are
// heard, the old one's not, even where nothing else changed.
TEST_F(Input, ANewRunningSceneBringsItsOwnListeners) {
    std::vector<std::string> heard;
    listenTouches(addNode(), [&](const std::vector<Touch*>&) { heard.push_back("first scene"); });
    driver.tap(1, 1);
    driver.step();
    Scene* next = Scene::create();
    Node* node = Node::create();
    next->addChild(node);
    listenTouches(node, [&](const std::vector<Touch*>&) { heard.push_back("second scene"); });
    Director::getInstance()->replaceScene(next);
    // This step puts a frame between the scene change and the second tap.
    driver.step();
    driver.tap(1, 1);
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first scene", "second scene"}));
}

// The front node has the highest z, so its handler runs first and changes the others before their
// turn comes.
TEST_F(Input, ListenersOfNodesRemovedOrPausedMidDispatchAreSkipped) {
    std::vector<std::string> heard;
    Node* front = addNode(3);
    Node* removedClean = addNode(2);
    Node* removedKept = addNode(1);
    Node* paused = addNode(0);
    Node* late = addNode(-1);
    // The reference keeps this node alive after its parent lets go, so its listener is silent
    // because the node left the tree, not because it was destroyed.
    removedKept->retain();
    listenTouches(front, [&](const std::vector<Touch*>&) {
        heard.push_back("front");
        removedClean->removeFromParent();
        removedKept->removeFromParent(false);
        paused->pause();
        // The late node lies behind front, so a dispatcher walking a live list would reach this
        // new listener within the same dispatch.
        listenTouches(late, [&](const std::vector<Touch*>&) { heard.push_back("added during dispatch"); });
    });
    listenTouches(removedClean, [&](const std::vector<Touch*>&) { heard.push_back("removed with cleanup"); });
    listenTouches(removedKept, [&](const std::vector<Touch*>&) { heard.push_back("removed without cleanup"); });
    listenTouches(paused, [&](const std::vector<Touch*>&) { heard.push_back("paused"); });
    driver.tap(1, 1);
    driver.tap(1, 1);  // same frame: the new listener still waits
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"front", "front"}));
    removedKept->release();
}

// A handler that sends the app to the background stops the loop: the rest
// of the frame's queued input is dropped with it, not delivered.
TEST_F(Input, StoppingTheLoopInAHandlerDropsTheRestOfTheFramesInput) {
    std::vector<std::string> heard;
    listenTouches(addNode(), [&](const std::vector<Touch*>& t) {
        heard.push_back(format("touch %g", t[0]->getLocation().x));
        // Stops at the first touch alone, so a wrongly delivered second tap would still be
        // recorded as "touch 2".
        if (heard.size() == 1) Director::getInstance()->stopAnimation();
    });
    driver.step();
    driver.tap(1, 1);
    driver.tap(2, 2);
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"touch 1"}));
    Director::getInstance()->startAnimation();
    // A step after the restart shows that the second tap was discarded rather than held in the
    // queue.
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"touch 1"}));
}

// One injected key gives both a press and a release, and the touch listener on the same node hears
// neither. The press records the number and the release compares with BACK, which together tie
// BACK to code 6.
TEST_F(Input, KeyCodeSixReachesKeyboardListeners) {
    Node* node = addNode();
    std::vector<std::string> heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode code, Event*) { heard.push_back("pressed " + std::to_string(static_cast<int>(code))); };
    keys->onKeyReleased = [&](KeyCode code, Event*) { heard.push_back(code == KeyCode::BACK ? "released back" : "released"); };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    listenTouches(node, [&](const std::vector<Touch*>&) { heard.push_back("touch"); });
    driver.key(6);
    driver.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed 6", "released back"}));
}

// The scale is the smaller of width/320 and height/480, and the spare pixels are split evenly. A
// 720x1280 frame gives min(2.25, 2.67) = 2.25, a viewport 1080 high and bars of (1280 - 1080) / 2
// = 100. The 1536x2048 frame is limited by its height, so its bars stand at the sides.
TEST_F(Input, ShowAllMapsFramePixelsToDesignSpaceWithLetterboxes) {
    struct Case {
        Size frame;
        float scale;
        Rect viewport;
    };
    const Case cases[] = {
        {{720, 1280}, 2.25f, {0, 100, 720, 1080}},    {{1080, 1920}, 3.375f, {0, 150, 1080, 1620}},
        {{1080, 2340}, 3.375f, {0, 360, 1080, 1620}}, {{1536, 2048}, 4.2666667f, {85.333336f, 0, 1365.3334f, 2048}},
        {{320, 480}, 1.0f, {0, 0, 320, 480}},         {{640, 960}, 2.0f, {0, 0, 640, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(format("%gx%g", c.frame.width, c.frame.height));
        GLView* view = GLView::createWithFrameSize("gameview", c.frame);
        view->setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL, 0.0f);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        Rect vp = view->getViewPortRect();
        EXPECT_NEAR(vp.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(vp.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
        // The whole design area stays visible whatever the frame's shape, as the bars lie outside
        // it.
        EXPECT_EQ(view->getVisibleSize(), Size(320, 480));
        // Pixels have y down: the viewport's top-left corner is design (0, 480).
        const float topY = c.frame.height - vp.getMaxY();
        // For 720x1280 the viewport's top is at 100 + 1080 = 1180 from below, so topY is 100 and
        // pixel (0,100) maps to (0,480).
        Vec2 topLeft = view->convertFrameToDesign(Vec2(vp.origin.x, topY));
        Vec2 centre = view->convertFrameToDesign(Vec2(c.frame.width / 2, c.frame.height / 2));
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3);
        EXPECT_NEAR(topLeft.y, 480.0f, 1e-3);
        EXPECT_NEAR(centre.x, 160.0f, 1e-3);
        EXPECT_NEAR(centre.y, 240.0f, 1e-3);
    }
}

TEST_F(Input, HostTouchesInPixelsArriveInDesignSpace) {
    GLView* view = GLView::createWithFrameSize("gameview", Size(720, 1280));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL, 0.0f);
    Director::getInstance()->setOpenGLView(view);
    std::vector<Vec2> seen;
    listenTouches(addNode(), [&](const std::vector<Touch*>& t) { seen.push_back(t[0]->getLocation()); });
    // These touches enter through the view in pixels. With scale 2.25 and a bar of 100, x is 360 /
    // 2.25 = 160 and y is (1280 - 640 - 100) / 2.25 = 240.
    view->handleTouchesBegin({TouchPoint{0, Vec2(360, 640)}});
    view->handleTouchesEnd({TouchPoint{0, Vec2(360, 640)}});
    driver.step();
    // An assertion, not an expectation, because the lines below index the first entry. The touch's
    // end adds none, as the listener records beginnings alone.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].x, 160.0f, 1e-3);
    EXPECT_NEAR(seen[0].y, 240.0f, 1e-3);
}

}  // namespace
}  // namespace enginetest
