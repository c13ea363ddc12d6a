// How the elements of a node configure its emitter.
#include <gtest/gtest.h>

#include "EffectFixture.h"

namespace {

using namespace fx;

struct EmitterSetUp {
    ss::emitterParameter emitter;
    ss::particleParameter particle;
    int32_t priority;
    uint32_t emitterSeed;
};

EmitterSetUp setUpEmitter(std::vector<ss::EffectBehaviourEntry> elements, bool seedLocked = false,
                          int16_t lockedSeed = 0) {
    auto e = oneEmitter(std::move(elements));
    e.seedLocked = seedLocked;
    e.lockedSeed = lockedSeed;
    auto m = model(e);
    auto r = renderer(*m, 2);
    const ss::SsEffectEmitter& em = *r->getEmitterList().at(1);
    return {em.emitter, em.particle, em.priority, em.emitterSeed};
}

TEST(EffectElements, BasicEmissionSetsTheEmitterAndSwitchesEverythingElseOff) {
    Basic b{9, 12, 3, 4, 20, 1.5f, 2.5f, 30, 45, 10.0f, 20.0f};
    // Elements before the basic one are undone by it; those after it count.
    EmitterSetUp s = setUpEmitter({gravity(1, 2), initColor(0xff000000u, 0xffffffffu),
                                   behaviour(ss::SsEffectDelay, {5}),
                                   behaviour(ss::SsEffectInfiniteEmitEnabled, {0}), b.entry(), alphaFade(25, 75)});
    EXPECT_EQ(s.priority, 9);
    EXPECT_EQ(s.emitter.emitMax, 12);
    EXPECT_EQ(s.emitter.emitCount, 3);
    EXPECT_EQ(s.emitter.interval, 4);
    EXPECT_EQ(s.emitter.life, 20);  // no delay is left to lengthen it
    EXPECT_EQ(s.emitter.particleLife, 30);
    EXPECT_EQ(s.emitter.particleLifeRange, 15);
    EXPECT_FALSE(s.emitter.infinite);
    EXPECT_EQ(s.particle.speed, 1.5f);
    EXPECT_EQ(s.particle.speedRange, 1.0f);
    EXPECT_FLOAT_EQ(s.particle.angle, 100.0f * 0.017453292f);  // 90 degrees are added
    EXPECT_FLOAT_EQ(s.particle.angleRange, 20.0f * 0.017453292f);
    EXPECT_EQ(s.particle.scale, ss::SsPoint2(1, 1));
    EXPECT_EQ(s.particle.delay, 0.0f);
    EXPECT_FALSE(s.particle.useGravity);
    EXPECT_EQ(s.particle.gravity, ss::SsPoint2(0, 0));
    EXPECT_FALSE(s.particle.useColor);
    EXPECT_TRUE(s.particle.useAlphaFade);
    // A fade range keeps both bounds: fade in over the first quarter of the
    // life, out over the last.
    EXPECT_EQ(s.particle.fadeInEnd, 25.0f);
    EXPECT_EQ(s.particle.fadeOutStart, 75.0f);

    // Elements after it, the later of two of one kind counting; infinite
    // emission and the delay that lengthens the emission time.
    s = setUpEmitter({b.entry(), gravity(1, 2), gravity(3, 4), behaviour(ss::SsEffectDelay, {5}),
                      behaviour(ss::SsEffectInfiniteEmitEnabled, {0})});
    EXPECT_TRUE(s.particle.useGravity);
    EXPECT_EQ(s.particle.gravity, ss::SsPoint2(3, 4));
    EXPECT_EQ(s.particle.delay, 5.0f);
    EXPECT_EQ(s.emitter.life, 25);
    EXPECT_TRUE(s.emitter.infinite);
}

TEST(EffectElements, WithoutBasicEmissionTheEmitterKeepsItsConstructionValues) {
    EmitterSetUp s = setUpEmitter({gravity(1, 2)});
    EXPECT_EQ(s.emitter.life, 15);
    EXPECT_EQ(s.emitter.interval, 1);
    EXPECT_EQ(s.emitter.emitCount, 2);
    EXPECT_EQ(s.emitter.emitMax, 32);
    EXPECT_EQ(s.emitter.particleLife, 15);
    EXPECT_EQ(s.emitter.particleLifeRange, 15);
    EXPECT_EQ(s.priority, 0);
    EXPECT_EQ(s.particle.speed, 0.0f);
    EXPECT_EQ(s.particle.angle, 0.0f);
    EXPECT_TRUE(s.particle.useGravity);
    EXPECT_FALSE(s.particle.useColor);
}

TEST(EffectElements, ColourRangesAreOrderedPerChannel) {
    // Bounds swapped in red and blue give the same start and span as ordered ones.
    const uint32_t lo = 0x10102030u, hi = 0x80ff3080u;
    const uint32_t mixedA = 0x10ff2080u, mixedB = 0x80103030u;
    for (int kind : {ss::SsEffectInitColor, ss::SsEffectTransColor}) {
        EmitterSetUp ordered = setUpEmitter({Basic{}.entry(), behaviour(kind, {lo, hi})});
        EmitterSetUp mixed = setUpEmitter({Basic{}.entry(), behaviour(kind, {mixedA, mixedB})});
        const ss::particleParameter& p = ordered.particle;
        const ss::particleParameter& q = mixed.particle;
        const ss::SsColor start = kind == ss::SsEffectInitColor ? p.color : p.endColor;
        const ss::SsColor span = kind == ss::SsEffectInitColor ? p.colorRange : p.endColorRange;
        EXPECT_EQ(start, ss::SsColor(0x10, 0x20, 0x30, 0x10)) << kind;
        EXPECT_EQ(span, ss::SsColor(0xef, 0x10, 0x50, 0x70)) << kind;
        EXPECT_EQ(start, kind == ss::SsEffectInitColor ? q.color : q.endColor) << kind;
        EXPECT_EQ(span, kind == ss::SsEffectInitColor ? q.colorRange : q.endColorRange) << kind;
    }
}

TEST(EffectElements, SeedsComeFromTheSeedElementTheLockedSeedOrTheRenderer) {
    // The renderer's seed 2 becomes 2 x 7573.
    EXPECT_EQ(setUpEmitter({Basic{}.entry()}).emitterSeed, 2u * 7573u);
    // A locked effect: (locked seed + 1) x 7573.
    EXPECT_EQ(setUpEmitter({Basic{}.entry()}, true, 41).emitterSeed, 42u * 7573u);
    // A seed element wins over both: its seed + 7573.
    EmitterSetUp s = setUpEmitter({Basic{}.entry(), behaviour(ss::SsEffectRndSeedChange, {5})}, true, 41);
    EXPECT_TRUE(s.particle.useSeedOverride);
    EXPECT_EQ(s.particle.seedOverride, 7578);
    EXPECT_EQ(s.emitterSeed, 7578u);
}

}  // namespace
