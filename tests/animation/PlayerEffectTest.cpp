// Effect parts: each gets a renderer when its animation starts, and every
// frame drives it, either at the parent's frame (dependent) or on a clock of
// its own (independent). Particles are computed, never shown.
#include "EffectFixture.h"
#include "PlayerFixture.h"

namespace {

using namespace playerfx;
using ss::FramePartEntry;

constexpr int kDependent = 1, kIndependent = 2;
constexpr int kEffectPartType = 4;  // neither drawn nor instance: shown without a cell

ssbp::Project effectProject() {
    ssbp::Project p = baseProject();
    fx::Basic basic;
    basic.maxParticles = 8;
    ss::EffectFileEntry spark = fx::oneEmitter({basic.entry()});
    spark.name = "spark";
    p.effects = {spark};
    ssbp::Pack pack;
    pack.name = "e";
    pack.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("dep", kDependent, 0, kEffectPartType),
                  part("ind", kIndependent, 0, kEffectPartType), part("none", 3, 0, kEffectPartType)};
    pack.parts[kDependent].effectName = "spark";
    pack.parts[kIndependent].effectName = "spark";
    pack.parts[3].effectName = "unknown";
    ssbp::Anime run = still("run", 4, 20);
    ss::PartDefaults& dep = run.partDefaults[kDependent];
    dep.effectKeyFrame = 2;
    dep.effectStartTime = 5;
    dep.effectSpeed = 0.5f;
    ss::PartDefaults& ind = run.partDefaults[kIndependent];
    ind.effectStartTime = 3;
    ind.effectSpeed = 2.0f;
    ind.effectLoopFlags = ss::EFFECT_LOOP_FLAG_INDEPENDENT;
    // Frame 4 hides both parts; frame 6 gives them opacity 0, which hides
    // the sprites but not the effects.
    run.frames[4][kDependent] = entry(kDependent, ss::PART_FLAG_INVISIBLE);
    run.frames[4][kIndependent] = entry(kIndependent, ss::PART_FLAG_INVISIBLE);
    for (int part : {kDependent, kIndependent}) {
        FramePartEntry clear = entry(part, ss::PART_FLAG_OPACITY);
        clear.values.opacity = 0;
        run.frames[6][size_t(part)] = clear;
    }
    pack.animes = {run};
    p.packs = {pack};
    return p;
}

class Effects : public PlayerTest {};

// The road plays at 30 fps with 1/60 s engine frames: half a frame per update.
TEST_F(Effects, EffectPartsAreDrivenDependentAndIndependentOfTheParentFrame) {
    ASSERT_EQ(add(effectProject()), "fx");
    ss::Player* p = player("e/run");
    p->unscheduleUpdate();
    ss::SsEffectRenderV2* dep = p->getPart(kDependent)->getEffectRenderer();
    ss::SsEffectRenderV2* ind = p->getPart(kIndependent)->getEffectRenderer();
    ASSERT_TRUE(dep && ind);
    EXPECT_NE(dep, ind);
    EXPECT_EQ(p->getPart(3)->getEffectRenderer(), nullptr);  // no such effect
    // The evaluation play runs itself leaves the effects halted.
    EXPECT_FALSE(dep->isplay());
    EXPECT_FALSE(ind->isplay());

    struct Expect {
        int frameNo;
        float dependent;    // frame the dependent renderer was last set to
        bool dependentPlays;
        float independent;  // the independent part's own clock
    };
    // The independent clock starts at its start time and gains dt x fps x speed = 1 per update.
    const Expect expected[] = {
        {0, 0.0f, false, 4.0f},  {1, 0.0f, false, 5.0f},  {1, 0.0f, false, 6.0f},  {2, 5.0f, true, 7.0f},
        {2, 5.0f, true, 8.0f},   {3, 5.5f, true, 9.0f},   {3, 5.5f, true, 10.0f},  {4, 5.5f, true, 10.0f},
        {4, 5.5f, true, 10.0f},  {5, 6.5f, true, 11.0f},  {5, 6.5f, true, 12.0f},  {6, 7.0f, true, 13.0f},
    };
    for (const Expect& e : expected) {
        p->update(engine::testing::kFrameDt);
        SCOPED_TRACE(e.frameNo);
        ASSERT_EQ(p->getFrameNo(), e.frameNo);
        EXPECT_FLOAT_EQ(dep->getFrame(), e.dependent);
        EXPECT_EQ(dep->isplay(), e.dependentPlays);
        EXPECT_FALSE(dep->isloop());
        EXPECT_FLOAT_EQ(ind->getFrame(), e.independent);
        EXPECT_FLOAT_EQ(p->getPart(kIndependent)->effectClock().runningTime, e.independent);
        EXPECT_TRUE(ind->isloop());
    }
    EXPECT_FALSE(p->getPart(kDependent)->isVisible());  // opacity 0 at frame 6
    EXPECT_EQ(dep->getSeedOffset(), 0);

    // After a wrap the dependent effect is seeded by the wrap count.
    while (p->getWrapCount() == 0) p->update(engine::testing::kFrameDt);
    EXPECT_EQ(p->getFrameNo(), 0);
    p->update(1.0f / 15.0f);  // to frame 2, the key frame
    EXPECT_EQ(dep->getSeedOffset(), 1);
    EXPECT_FLOAT_EQ(dep->getFrame(), 5.0f);

    // Particles are computed for the part, but none is shown: the pool is empty.
    int computed = 0;
    dep->setParticleListener([&](const ss::SsEffectEmitter&, const ss::particleDrawData&) { ++computed; });
    p->update(0.5f);
    EXPECT_GT(computed, 0);
    EXPECT_EQ(ss::SsManager::getInstance()->poolSize(), 0u);
    EXPECT_EQ(ss::SsManager::getInstance()->getEffectBuffer(), nullptr);
    dep->setParticleListener(nullptr);

    // Playing the same animation again keeps the renderers.
    p->play("e/run", 0, 0);
    EXPECT_EQ(p->getPart(kDependent)->getEffectRenderer(), dep);
    EXPECT_EQ(p->getPart(kIndependent)->getEffectRenderer(), ind);
}

}  // namespace
