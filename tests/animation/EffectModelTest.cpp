// Effect files of a data file become effect models: node trees with their
// behaviours and elements; malformed trees are held safe.
#include <gtest/gtest.h>

#include "EffectFixture.h"

namespace {

using namespace fx;

std::vector<int> childIndices(const ss::SsEffectModel& m, const ss::SimpleTree* n) {
    std::vector<int> out;
    for (const ss::SimpleTree* c = n->child; c; c = c->next) {
        for (size_t i = 0; i < m.getNodeList().size(); ++i)
            if (m.getNodeList()[i] == c) out.push_back(int(i));
    }
    return out;
}

TEST(EffectModel, EffectFilesOfADataFileBecomeModels) {
    ssbp::Project p;
    p.imageBaseDir = "img/";
    p.images = {{"atlas", "atlas.png", 0, ss::SsTexWrapClamp, ss::SsTexFilterLinear}};
    p.cells = {{"bg", 0, 0, 0, 64, 64, 0.0f, 0.0f}, {"spark", 0, -5, 300, 8, 16, 0.5f, -0.25f}};
    ss::EffectFileEntry spark = effect(
        {
            node(-1, kRoot),
            node(0, kEmitter,
                 {Basic{7, 12, 3, 4, 20, 1.5f, 2.5f, 30, 45, 10.0f, 20.0f}.entry(), behaviour(0, {}),
                  initColor(0x80ff0000u, 0x80ff0000u), behaviour(18, {}), gravity(0.5f, -1.0f)},
                 1),
            node(1, kParticle),
            node(2, kEmitter, {}, 99),  // a cell the data set does not have
            node(-1, kEmitter),         // outside the tree
            node(0, kEmitter),
        },
        "spark");
    spark.fps = 60;
    spark.seedLocked = 1;
    spark.lockedSeed = -77;
    spark.layoutScaleX = 150;
    spark.layoutScaleY = 50;
    p.effects = {spark, effect({}, "empty")};
    std::string error;
    auto file = fixture::load(fixture::build(p).bytes, &error);
    ASSERT_TRUE(file) << error;

    int texture = 0;
    auto cache = ss::EffectCache::create(*file, "img/", [&](int32_t cell) { return cell == 1 ? &texture : nullptr; });
    ASSERT_EQ(cache->size(), 2u);
    EXPECT_EQ(cache->getReference("missing"), nullptr);

    const ss::SsEffectModel* empty = cache->getReference("empty");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetRoot(), nullptr);
    EXPECT_TRUE(empty->getNodeList().empty());
    auto r = renderer(*empty, 1);
    EXPECT_TRUE(r->getEmitterList().empty());
    EXPECT_EQ(r->getEffectTimeLength(), 0u);

    const ss::SsEffectModel* m = cache->getReference("spark");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "spark");
    EXPECT_EQ(m->fps, 60);
    EXPECT_TRUE(m->seedLocked);
    EXPECT_EQ(m->lockedSeed, -77);
    EXPECT_EQ(m->layoutScaleXPercent, 150);
    EXPECT_EQ(m->layoutScaleYPercent, 50);

    // The tree: children in record order; the node with no parent stays out.
    const auto& nodes = m->getNodeList();
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(m->GetRoot(), nodes[0]);
    EXPECT_EQ(childIndices(*m, nodes[0]), (std::vector<int>{1, 5}));
    EXPECT_EQ(childIndices(*m, nodes[1]), (std::vector<int>{2}));
    EXPECT_EQ(childIndices(*m, nodes[2]), (std::vector<int>{3}));
    EXPECT_EQ(nodes[3]->parent, nodes[2]);
    EXPECT_EQ(nodes[4]->parent, nullptr);
    EXPECT_EQ(nodes[4]->prev, nullptr);
    EXPECT_EQ(nodes[4]->next, nullptr);
    EXPECT_EQ(nodes[5]->prev, nodes[1]);
    EXPECT_EQ(nodes[1]->GetType(), 1);
    EXPECT_EQ(nodes[2]->GetType(), 2);

    // The cell snapshot.
    const ss::SsEffectBehavior* b = nodes[1]->GetMyBehavior();
    EXPECT_EQ(b->cellIndex, 1);
    EXPECT_EQ(b->cell.cellIndex, 1);
    EXPECT_EQ(b->cell.cellName, "spark");
    EXPECT_EQ(b->cell.textureName, "img/atlas.png");
    EXPECT_EQ(b->cell.texture, &texture);
    EXPECT_EQ(b->cell.pivotX, 0.5f);
    EXPECT_EQ(b->cell.pivotY, -0.25f);
    EXPECT_EQ(b->cell.rect.x, -5.0f);
    EXPECT_EQ(b->cell.rect.y, 300.0f);
    EXPECT_EQ(b->cell.rect.width, 8.0f);
    EXPECT_EQ(b->cell.rect.height, 16.0f);
    EXPECT_EQ(b->blendType, 0);
    const ss::SsEffectBehavior* unresolved = nodes[3]->GetMyBehavior();
    EXPECT_EQ(unresolved->cellIndex, 99);
    EXPECT_EQ(unresolved->cell.cellIndex, -1);
    EXPECT_EQ(unresolved->cell.cellName, "");
    EXPECT_EQ(unresolved->cell.texture, nullptr);

    // The elements: kinds 0 and 18 make none, those after them are still made.
    ASSERT_EQ(b->elements.size(), 3u);
    EXPECT_EQ(b->elements[0]->getType(), ss::SsEffectBasic);
    EXPECT_EQ(b->elements[1]->getType(), ss::SsEffectInitColor);
    EXPECT_EQ(b->elements[2]->getType(), ss::SsEffectGravity);
    const auto* basic = dynamic_cast<const ss::ParticleElementBasic*>(b->elements[0]);
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->priority, 7);
    EXPECT_EQ(basic->maxParticles, 12);
    EXPECT_EQ(basic->particlesPerEmit, 3);
    EXPECT_EQ(basic->emitInterval, 4);
    EXPECT_EQ(basic->emitterLife, 20);
    EXPECT_EQ(basic->speed.getMinValue(), 1.5f);
    EXPECT_EQ(basic->speed.getMaxValue(), 2.5f);
    EXPECT_EQ(basic->particleLife.getMinValue(), 30);
    EXPECT_EQ(basic->particleLife.getMaxValue(), 45);
    EXPECT_EQ(basic->angle, 10.0f);
    EXPECT_EQ(basic->angleSpread, 20.0f);
    // 0x80FF0000: alpha 128 in the top byte, then red 255, green 0, blue 0.
    const auto* color = dynamic_cast<const ss::ParticleElementInitColor*>(b->elements[1]);
    ASSERT_TRUE(color);
    EXPECT_EQ(color->color.getMinValue(), ss::SsColor(255, 0, 0, 128));
    EXPECT_EQ(color->color.getMaxValue(), ss::SsColor(255, 0, 0, 128));
    const auto* g = dynamic_cast<const ss::ParticleElementGravity*>(b->elements[2]);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->gravity, ss::SsPoint2(0.5f, -1.0f));
}

// Parent indices that point forward, at the node itself, past the end or
// below zero: nothing is read outside the list, the tree has no cycle, and
// every node is freed with the model (the leak checker of the test build
// sees any that is not).
TEST(EffectModel, ParentsOnlyEverPointBack) {
    const Basic emit;
    auto e = effect({node(0, kRoot), node(2, kEmitter, {emit.entry()}), node(1, kEmitter, {emit.entry()}),
                     node(3, kEmitter, {emit.entry()}), node(1000, kEmitter, {emit.entry()}),
                     node(-5, kEmitter, {emit.entry()}), node(0, kEmitter, {emit.entry()})});
    auto m = model(e);
    const auto& nodes = m->getNodeList();
    const int32_t want[] = {-1, -1, 1, -1, -1, -1, 0};
    for (int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(ss::attachedParentIndex(nodes, i), want[i]) << "node " << i;
        EXPECT_EQ(nodes[size_t(i)]->parent, want[i] < 0 ? nullptr : nodes[size_t(want[i])]) << "node " << i;
    }
    EXPECT_EQ(childIndices(*m, nodes[0]), (std::vector<int>{6}));
    EXPECT_EQ(childIndices(*m, nodes[1]), (std::vector<int>{2}));

    // The emitters of nodes outside the tree are top-level emitters; node 2
    // hangs under emitter 1 with no particle node between, so it is one too.
    auto r = renderer(*m, 3);
    for (int32_t i = 1; i < 7; ++i) {
        ASSERT_TRUE(r->getEmitterList()[size_t(i)]) << "node " << i;
        EXPECT_EQ(r->getEmitterList()[size_t(i)]->parent, nullptr);
    }
    EXPECT_FALSE(evaluate(*r, 3).empty());
}

struct CountedTree : ss::SimpleTree {
    static int alive;
    CountedTree() { ++alive; }
    ~CountedTree() override { --alive; }
};
int CountedTree::alive = 0;

// A deep chain and a long sibling list are freed in a loop: one recursion
// per level or per sibling would run out of stack at these sizes.
TEST(EffectModel, LongChainsAndSiblingListsAreFreedWithoutRecursion) {
    constexpr int kCount = 200000;
    {
        CountedTree root;
        ss::SimpleTree* cur = &root;
        for (int i = 0; i < kCount; ++i) {
            auto* n = new CountedTree();
            cur->addChildEnd(n);
            cur = n;
        }
        ss::SimpleTree* last = nullptr;
        for (int i = 0; i < kCount; ++i) {
            auto* n = new CountedTree();
            if (last) last->addSiblingEnd(n); else root.child->addSiblingEnd(n);
            last = n;
        }
        EXPECT_EQ(CountedTree::alive, 2 * kCount + 1);
        root.destroy();
        EXPECT_EQ(CountedTree::alive, 1);
        EXPECT_EQ(root.child, nullptr);
    }
    EXPECT_EQ(CountedTree::alive, 0);

    // The model builder: the largest node count a file can hold, as one chain
    // and as siblings of the root.
    for (bool chain : {true, false}) {
        std::vector<ss::EffectNodeEntry> nodes{node(-1, kRoot)};
        for (int i = 1; i < 32767; ++i) nodes.push_back(node(chain ? i - 1 : 0, kParticle));
        auto m = model(effect(nodes));
        EXPECT_EQ(m->getNodeList().back()->parent, m->getNodeList()[chain ? 32765 : 0]);
    }
}

}  // namespace
