// The node tree: child order and tags, lifecycle hooks, colour and opacity
// cascade, transforms and bounding boxes.
#include <cmath>
#include <functional>

#include "EngineTestSupport.h"

namespace enginetest {
namespace {

using namespace engine;

using Nodes = EngineTest;

std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> out;
    for (const Node* c : parent->getChildren()) out.push_back(c->getTag());
    return out;
}

TEST_F(Nodes, ChildrenKeepDrawingOrderAndTagLookupFindsTheFirst) {
    Node* parent = addNode();
    Node* older = Node::create();
    Node* newer = Node::create();
    parent->addChild(older, 10, 17);
    parent->addChild(newer, 10, 17);
    EXPECT_EQ(parent->getChildByTag(17), older);  // equal z: the oldest

    Node* highZ = Node::create();
    Node* lowZ = Node::create();
    parent->addChild(highZ, 17, 10);
    parent->addChild(lowZ, 10, 10);  // added later, but drawn earlier
    EXPECT_EQ(parent->getChildByTag(10), lowZ);

    Node* a = Node::create();
    parent->addChild(a, -1, 1);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{1, 17, 17, 10, 10}));
    // A reordered node goes after its new equal-z siblings.
    parent->reorderChild(a, 10);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{17, 17, 10, 1, 10}));
    highZ->setLocalZOrder(5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{10, 17, 17, 10, 1}));
    EXPECT_EQ(parent->getChildByTag<Node>(1), a);

    parent->removeChildByTag(12345);  // absent: nothing happens
    parent->removeChildByTag(17);
    EXPECT_EQ(parent->getChildByTag(17), newer);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// What the host's waits and the input's kept order rely on: every change
// that can change which nodes a tree shows, in which order, or under which
// tags, moves the counts on (the shape's count only for shape changes).
TEST_F(Nodes, EveryChangeOfWhatATreeShowsMovesItsCountOn) {
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    Node* loose = Node::create();
    loose->retain();
    Node* holder = Node::create();  // held by this test alone once the frame's pool drained
    holder->retain();
    holder->addChild(Node::create());
    driver.step();
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool shape;
    };
    const Change changes[] = {
        {"a child added", [&] { parent->addChild(loose, 1); }, true},
        {"a child reordered", [&] { loose->setLocalZOrder(-1); }, true},
        {"a child removed", [&] { loose->removeFromParent(false); }, true},
        {"a child added with a tag", [&] { scene->addChild(loose, 0, 5); }, true},
        {"a node hidden", [&] { child->setVisible(false); }, false},
        {"a node shown", [&] { child->setVisible(true); }, false},
        {"a tag set", [&] { child->setTag(8); }, false},
        {"a node with children destroyed", [&] { holder->release(); }, true},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        const uint64_t shape = Node::treeVersion(), shown = Node::shownVersion();
        c.apply();
        EXPECT_GT(Node::shownVersion(), shown);
        if (c.shape) {
            EXPECT_GT(Node::treeVersion(), shape);
        }
    }
    loose->release();
}

TEST_F(Nodes, NullOrTwiceAddedChildrenAreLoggedAndIgnored) {
    Node* parent = addNode();
    parent->addChild(nullptr);
    parent->addChild(nullptr, 3, 4);
    parent->removeChild(nullptr);
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(driver.logTexts(LogKind::Assert),
              (std::vector<std::string>{"node is NULL", "node is NULL", "node is NULL",
                                        "child already added. It can't be added again"}));
}

// A child below itself would make a cycle that no traversal ends.
TEST_F(Nodes, ANodeIsNeverAddedBelowItself) {
    Node* top = addNode();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    top->addChild(mid);
    mid->addChild(leaf);
    top->addChild(top);
    Node* loose = Node::create();
    Node* looseChild = Node::create();
    loose->addChild(looseChild);
    looseChild->addChild(loose);  // the loose root has no parent yet
    EXPECT_EQ(looseChild->getChildrenCount(), 0u);
    EXPECT_EQ(loose->getParent(), nullptr);
    EXPECT_EQ(top->getChildrenCount(), 1u);
    EXPECT_EQ(driver.logTexts(LogKind::Assert), (std::vector<std::string>(2, "a node cannot be added below itself")));
    driver.step();  // the tree is still drawn and visited
}

// A node whose exit hook takes itself out of the tree: however it leaves
// (removed itself, its parent removed, its scene replaced), it exits once.
class ExitRemovingItself : public Node {
public:
    static ExitRemovingItself* create(Journal* j) {
        auto* n = new ExitRemovingItself();
        n->_journal = j;
        n->init();
        n->autorelease();
        return n;
    }
    void onExit() override {
        note(*_journal, "onExit");
        removeFromParent();
        Node::onExit();
    }

private:
    Journal* _journal = nullptr;
};

TEST_F(Nodes, AnExitHookThatRemovesItsOwnNodeEndsOnce) {
    Node* parent = addNode();
    auto* direct = ExitRemovingItself::create(&j);
    parent->addChild(direct);
    parent->removeChild(direct);
    EXPECT_EQ(j, (Journal{"1 onExit"}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    j.clear();
    parent->addChild(ExitRemovingItself::create(&j));
    parent->removeFromParent();
    EXPECT_EQ(j, (Journal{"1 onExit"}));
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    j.clear();
    scene->addChild(ExitRemovingItself::create(&j));
    scene->removeAllChildren();
    Director::getInstance()->replaceScene(Scene::create());
    driver.step();
    EXPECT_EQ(j, (Journal{"1 onExit"}));
}

TEST_F(Nodes, AddingToARunningParentEntersTheSubtreeAndRemovingExitsIt) {
    auto* parent = JournalledNode::create("parent", &j);
    auto* child = JournalledNode::create("child", &j);
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->retain();
    scene->removeChild(parent, false);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(j, (Journal{"1 parent.onEnter", "1 child.onEnter", "1 parent.didFinish", "1 child.didFinish",
                          "1 parent.onExit", "1 child.onExit"}));
    j.clear();
    parent->release();
    EXPECT_EQ(j, (Journal{}));  // the pool still holds them until the frame ends
    driver.step();
    EXPECT_EQ(j, (Journal{"2 parent.dtor", "2 child.dtor"}));
}

TEST_F(Nodes, ColourAndOpacityCascadeOnlyWhereEnabled) {
    // A button (cascading both) holding a label holding its letters.
    Node* button = addNode();
    button->setCascadeColorEnabled(true);
    button->setCascadeOpacityEnabled(true);
    auto* label = Label::createWithTTF("はい", "Font/ipam.ttf", 20);
    button->addChild(label);
    Node* letter = label->getLetter(0);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(label->isCascadeColorEnabled());
    EXPECT_FALSE(label->isCascadeOpacityEnabled());

    button->setColor(Color3B(255, 0, 0));
    button->setOpacity(100);
    EXPECT_EQ(label->getDisplayedColor(), Color3B(255, 0, 0));
    EXPECT_EQ(label->getDisplayedOpacity(), 100);
    EXPECT_EQ(letter->getDisplayedColor(), Color3B(255, 0, 0));  // the label's colour reaches its letters
    EXPECT_EQ(letter->getDisplayedOpacity(), 255);               // its opacity does not

    Node* added = Node::create();  // a child added later takes the cascade at once
    button->addChild(added);
    EXPECT_EQ(added->getDisplayedOpacity(), 100);
    EXPECT_EQ(added->getDisplayedColor(), Color3B(255, 0, 0));

    label->setOpacity(0);
    EXPECT_EQ(letter->getDisplayedOpacity(), 255);
    label->setOpacity(255);
    label->setCascadeOpacityEnabled(true);
    EXPECT_EQ(letter->getDisplayedOpacity(), 100);
    label->setOpacity(0);
    EXPECT_EQ(letter->getDisplayedOpacity(), 0);

    // Displayed = own x parent's displayed / 255, all the way down.
    label->setOpacity(128);
    letter->setOpacity(200);
    EXPECT_EQ(letter->getDisplayedOpacity(), 200 * (128 * 100 / 255) / 255);
    button->setCascadeOpacityEnabled(false);
    EXPECT_EQ(label->getDisplayedOpacity(), 128);
    EXPECT_EQ(letter->getDisplayedOpacity(), 200 * 128 / 255);
    EXPECT_EQ(letter->getOpacity(), 200);
}

struct BoxCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Rect expected;
};

TEST_F(Nodes, BoundingBoxesAreTheContentRectInTheParentsSpace) {
    const std::vector<BoxCase> cases = {
        {"plain node, anchor (0, 0)", {10, 20}, {0, 0}, {40, 30}, 1, 1, 0, {10, 20, 40, 30}},
        {"centre anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {80, 90, 40, 20}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 0.5f, 0, {60, 95, 80, 10}},
        {"rotated a quarter turn", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, {90, 80, 20, 40}},
        {"top-left anchor, rotated", {0, 100}, {0, 1}, {40, 20}, 1, 1, 90, {-20, 60, 20, 40}},
        {"scale x 0", {100, 100}, {0, 0.5f}, {40, 20}, 0, 1, 0, {100, 90, 0, 20}},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-4);
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-4);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4);
    }
}

TEST_F(Nodes, HitTestsIncludeEdgesIgnoreVisibilityAndMissEmptyBoxes) {
    Node* n = addNode();
    n->setContentSize(Size(40, 20));
    n->setPosition(10, 10);
    n->setVisible(false);
    const Rect box = n->getBoundingBox();
    struct Hit {
        Vec2 p;
        bool in;
    };
    for (const Hit& h : {Hit{{10, 10}, true}, Hit{{50, 30}, true}, Hit{{30, 20}, true}, Hit{{50.01f, 20}, false},
                         Hit{{9.99f, 20}, false}, Hit{{30, 30.01f}, false}})
        EXPECT_EQ(box.containsPoint(h.p), h.in) << h.p.x << "," << h.p.y;
    // An answer that starts at scale x 0 cannot be hit, not even at its edge.
    n->setScaleX(0.0f);
    EXPECT_FALSE(n->getBoundingBox().containsPoint(Vec2(10, 20)));
    EXPECT_FALSE(Rect(0, 0, 10, 0).containsPoint(Vec2(0, 0)));
}

TEST_F(Nodes, LayersArePlacedByTheirCornerAndScaledAboutTheirCentre) {
    auto* layer = add(LayerColor::create(Color4B(0, 0, 0, 255)));
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    layer->setPosition(0, -50);
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, -50, 320, 480));
    Node* child = Node::create();
    child->setPosition(160, 240);
    layer->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), Vec2(160, 190));
    layer->setScale(1.8f);
    Rect box = layer->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), 160.0f, 1e-3);
    EXPECT_NEAR(box.getMidY(), 190.0f, 1e-3);
    EXPECT_NEAR(box.size.width, 576.0f, 1e-3);
    EXPECT_EQ(child->convertToWorldSpace(Vec2::ZERO), Vec2(160, 190));  // the centre stays put
}

TEST_F(Nodes, TransformsTurnClockwiseAndComposeRotationsOnTheRight) {
    Node* parent = addNode();
    parent->setRotation(90);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    Vec2 w = child->convertToWorldSpace(Vec2::ZERO);
    EXPECT_NEAR(w.x, 0.0f, 1e-5);
    EXPECT_NEAR(w.y, -10.0f, 1e-5);
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0.0f, 1e-5);
    EXPECT_NEAR(back.y, 0.0f, 1e-5);

    // T(position) Rx(-x) Ry(-y) Rz(-z) S T(-anchor x size), then the additional transform.
    Node* part = addNode();
    part->setPosition(5, 6);
    part->setRotation3D(Vec3(30, 45, 60));
    part->setScale(2, 3);
    part->setContentSize(Size(10, 10));
    part->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Points worked out by hand from that product of plain rotation
    // matrices (angles negated: clockwise positive), not from Mat4.
    struct PointCase {
        Vec2 in;
        Vec3 out;
    };
    const PointCase points[] = {
        {{0, 0}, {-7.72112f, 0.64425f, -11.59694f}},
        {{10, 0}, {-0.65005f, -10.82022f, 3.18704f}},
        {{0, 10}, {10.65005f, 22.82022f, -3.18704f}},
        {{5, 5}, {5, 6, 0}},  // the anchor lands on the position
        {{1, 2}, {-3.33978f, 3.93300f, -8.43656f}},
    };
    auto expectPoints = [&](const Vec2& shift) {
        const Mat4& m = part->getNodeToParentTransform();
        for (const PointCase& c : points) {
            SCOPED_TRACE(format("(%g, %g)", c.in.x, c.in.y));
            // The additional transform applies first, in the node's own space.
            Vec3 got = m.transformPoint(Vec3(c.in.x - shift.x, c.in.y - shift.y, 0));
            EXPECT_NEAR(got.x, c.out.x, 1e-4);
            EXPECT_NEAR(got.y, c.out.y, 1e-4);
            EXPECT_NEAR(got.z, c.out.z, 1e-4);
        }
    };
    expectPoints(Vec2::ZERO);
    EXPECT_EQ(part->getRotation(), 60.0f);

    part->setAdditionalTransform(Mat4::translation(1, 2));
    expectPoints(Vec2(1, 2));
    part->clearAdditionalTransform();
    EXPECT_FALSE(part->hasAdditionalTransform());
    expectPoints(Vec2::ZERO);
}

// The model-view a frame drew the node with the tag, found in the
// renderer's commands; false when the frame drew no such node.
bool drawnTransform(const Renderer& renderer, int tag, Mat4& out) {
    for (const DrawCommand& c : renderer.executedCommands())
        if (c.tag == tag) {
            out = c.transform;
            return true;
        }
    return false;
}

TEST_F(Nodes, DrawnTransformsFollowEveryChangeOfTheNodeAndItsAncestors) {
    driver.keepGraphics();  // reads what the frames drew
    // A layer two levels down; each row changes one thing between frames and
    // the next frame must draw the layer where the tree now puts it.
    Node* grand = addNode();
    Node* parent = Node::create();
    grand->addChild(parent);
    Node* other = addNode();
    other->setPosition(40, 50);
    auto* leaf = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    leaf->setTag(7);
    parent->addChild(leaf);
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool drawn = true;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"the leaf moves", [&] { leaf->setPosition(3, 4); }},
        {"the leaf scales", [&] { leaf->setScale(2.0f); }},
        {"the parent moves", [&] { parent->setPosition(5, 6); }},
        {"the grandparent turns", [&] { grand->setRotation(30); }},
        {"the parent gets an additional transform", [&] { parent->setAdditionalTransform(Mat4::translation(1, 2)); }},
        {"the parent's additional transform goes", [&] { parent->clearAdditionalTransform(); }},
        {"the leaf moves to another parent",
         [&] {
             leaf->retain();
             leaf->removeFromParent(false);
             other->addChild(leaf);
             leaf->release();
         }},
        {"its new parent moves", [&] { other->setPosition(-20, 10); }},
        {"its old parent moves back", [&] { parent->setPosition(0, 0); }},
        {"its parent is hidden while the scene moves",
         [&] {
             other->setVisible(false);
             scene->setPosition(2, 3);
         },
         false},
        {"its parent is shown again", [&] { other->setVisible(true); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        driver.step();
        Mat4 drawn;
        ASSERT_EQ(drawnTransform(driver.renderer(), 7, drawn), c.drawn);
        if (!c.drawn) continue;
        const Mat4 expected = leaf->getNodeToWorldTransform();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(drawn.m[i], expected.m[i], 1e-4) << i;
    }
}

// A tree visited by other code than its parent (a host drawing a scene
// itself) is drawn under the matrix it is handed, each time it is handed
// another, and under the same one again when it comes back.
TEST_F(Nodes, ATreeVisitedFromElsewhereFollowsTheMatrixItIsHanded) {
    driver.keepGraphics();  // reads what the visits drew
    Node* root = Node::create();
    auto* leaf = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    leaf->setTag(7);
    leaf->setPosition(3, 4);
    root->addChild(leaf);
    Renderer& renderer = *Director::getInstance()->getRenderer();
    for (const Mat4& handed : {Mat4(), Mat4::translation(5, 6), Mat4::translation(5, 6), Mat4::scale(2, 3), Mat4()}) {
        renderer.beginFrame();
        root->visit(&renderer, handed, 0);
        renderer.endFrame();
        Mat4 drawn;
        ASSERT_TRUE(drawnTransform(renderer, 7, drawn));
        const Mat4 expected = handed * root->getNodeToParentTransform() * leaf->getNodeToParentTransform();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(drawn.m[i], expected.m[i], 1e-4) << i;
    }
}

TEST_F(Nodes, DrawingFollowsGlobalZThenTreeOrder) {
    driver.keepGraphics();  // reads what the frames drew
    // Five layers in tree order with global z 2, 1, 2, 0, 1: lower z first,
    // equal z in tree order, one batch each, the same in every frame.
    const float zs[] = {2, 1, 2, 0, 1};
    for (int i = 0; i < 5; ++i) {
        auto* layer = add(LayerColor::create(Color4B(255, 255, 255, 255), 4, 4), 0, i + 1);
        layer->setGlobalZOrder(zs[i]);
    }
    for (int frame = 0; frame < 2; ++frame) {
        driver.step();
        std::vector<int> tags;
        for (const DrawCommand& c : driver.renderer().executedCommands()) tags.push_back(c.tag);
        EXPECT_EQ(tags, (std::vector<int>{4, 2, 5, 1, 3}));
        EXPECT_EQ(driver.renderer().getDrawnBatches(), 5);
    }
}

// The shipped host lists no commands: its frames count the same batches.
TEST_F(Nodes, FramesCountTheirBatchesWhetherOrNotTheirCommandsAreListed) {
    for (int i = 0; i < 3; ++i) add(LayerColor::create(Color4B(255, 255, 255, 255), 4, 4), 0, i + 1);
    driver.keep(instruments::Set());
    driver.step();
    EXPECT_EQ(driver.renderer().getDrawnBatches(), 3);
    EXPECT_EQ(driver.renderer().executedCommands().size(), 0u);
    driver.keepGraphics();
    driver.step();
    EXPECT_EQ(driver.renderer().getDrawnBatches(), 3);
    EXPECT_EQ(driver.renderer().executedCommands().size(), 3u);
}

TEST_F(Nodes, InvisibleSubtreesAreNotDrawnButStillRun) {
    driver.keepGraphics();  // reads what the frames drew
    auto* shown = add(LayerColor::create(Color4B(255, 0, 0, 128), 10, 10), 2);
    auto* hidden = add(LayerColor::create(Color4B(0, 0, 255, 255), 10, 10), 1);
    auto* under = LayerColor::create(Color4B(0, 255, 0, 255), 5, 5);
    hidden->addChild(under);
    hidden->setVisible(false);
    hidden->runAction(MoveTo::create(0.0f, Vec2(3, 3)));
    driver.step();
    const auto& drawn = driver.renderer().executedCommands();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].node, shown);
    EXPECT_EQ(drawn[0].color, Color4B(255, 0, 0, 128));
    EXPECT_EQ(hidden->getPosition(), Vec2(3, 3));
    EXPECT_FALSE(driver.renderer().drew(under));
}

}  // namespace
}  // namespace enginetest
