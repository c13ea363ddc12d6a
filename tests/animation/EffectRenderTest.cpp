// Particles of an effect part, computed in closed form from the frame and the
// seeds: hand-worked values, an independent computation of the seeded ones,
// loop wrap, child emitters, and malformed effects.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "EffectFixture.h"

namespace {

using namespace fx;

// --- An independent computation of a basic emitter (kind 1 and an initial
// colour range), top level, not infinite, written from the formulas.

struct Rng {
    uint32_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 15;
        return s;
    }
    float unit() {
        uint32_t b = (next() >> 9) | 0x3f800000u;
        float f;
        std::memcpy(&f, &b, sizeof f);
        return f - 1.0f;
    }
};

struct RefParticle {
    int32_t slot, id;
    float x, y;
    ss::SsColor color;
};

std::vector<RefParticle> reference(const Basic& b, uint32_t colorMin, uint32_t colorMax, uint32_t seed,
                                   int32_t seedOffset, float frame) {
    const uint32_t emitterSeed = seed * 7573u;
    const int count = std::max(b.perEmit, 1);
    const int cycle0 = int(double(float(b.maxParticles * b.interval) / float(count)) + 0.5);
    const int patterns = std::max(8 * b.maxParticles, 64);
    Rng plan{emitterSeed};
    std::vector<int> life, cycle;
    for (int k = 0; k < patterns; ++k) {
        life.push_back(int(float(b.lifeMin) + float(b.lifeMax - b.lifeMin) * plan.unit()));
        cycle.push_back(std::max(cycle0, life.back()));
    }
    Rng tableRng{emitterSeed};
    std::vector<uint32_t> table(size_t(3 * b.maxParticles));
    for (uint32_t& v : table) v = tableRng.next();

    const ss::SsColor lo = ss::colorFromARGB(colorMin), hi = ss::colorFromARGB(colorMax);
    std::vector<RefParticle> out;
    for (int i = 0; i < b.maxParticles; ++i) {
        const int offset = (i / count) * b.interval;
        const int t = int(frame - float(offset));
        if (t < 0) continue;
        const int c = cycle[size_t(i % patterns)];
        const int loop = t / c;
        const int start = loop * c + offset;
        const int end = start + life[size_t(i % patterns)];
        if (start >= b.emitterLife || !(float(start) <= frame && frame < float(end))) continue;
        const int id = loop + i;
        Rng r{emitterSeed + table[size_t(id % (3 * b.maxParticles))] + uint32_t(seedOffset)};
        const float spread = b.spread * 0.017453292f;
        const float a = (b.angle + 90.0f) * 0.017453292f + (r.unit() * spread - spread / 2.0f);
        const float v = b.speedMin + (b.speedMax - b.speedMin) * r.unit();
        auto channel = [&](unsigned char x, unsigned char y) {
            const unsigned char l = std::min(x, y), h = std::max(x, y);
            return static_cast<unsigned char>(float(l) + r.unit() * float(h - l));
        };
        ss::SsColor col;
        col.a = channel(lo.a, hi.a);
        col.r = channel(lo.r, hi.r);
        col.g = channel(lo.g, hi.g);
        col.b = channel(lo.b, hi.b);
        const double age = double(frame - float(start));
        out.push_back({i, id, float(std::cos(double(a)) * v * age), float(std::sin(double(a)) * v * age), col});
    }
    return out;
}

void expectMatchesReference(const std::vector<Seen>& seen, const std::vector<RefParticle>& want) {
    ASSERT_EQ(seen.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE("particle of slot " + std::to_string(want[k].slot));
        EXPECT_EQ(seen[k].d.id, want[k].id);
        EXPECT_NEAR(seen[k].d.x, want[k].x, 1e-3);
        EXPECT_NEAR(seen[k].d.y, want[k].y, 1e-3);
        EXPECT_EQ(seen[k].d.color, want[k].color);
    }
}

// A seeded emitter: speed, angle and life ranges and a colour range.
const Basic kSeeded{64, 6, 2, 3, 9, 2.0f, 6.0f, 8, 12, 30.0f, 120.0f};
const uint32_t kColorLo = 0x20103040u, kColorHi = 0xf0e0c0a0u;

ss::EffectFileEntry seededEffect() { return oneEmitter({kSeeded.entry(), initColor(kColorHi, kColorLo)}); }

// ---------------------------------------------------------------------------

TEST(EffectRandom, XorshiftFromKnownSeeds) {
    ss::xorshift32 x;
    x.init_genrand(1);
    // 1 ^ 1 << 13 = 0x2001; >> 17 changes nothing; 0x2001 ^ 0x2001 << 15 = 0x1000a001.
    EXPECT_EQ(x.genrand_uint32(), 0x1000a001u);
    x.init_genrand(1);
    // 0x1000a001 >> 9 = 0x80050 as the mantissa of a float in [1, 2).
    EXPECT_EQ(x.genrand_float32(), float(0x80050) / float(1 << 23));
    x.init_genrand(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(x.genrand_float32(), 0.0f);
}

TEST(EffectEmitter, EmissionPlan) {
    struct Row {
        int maxParticles, perEmit, interval, delay;
        std::vector<int32_t> offsets;
        size_t patterns;
    };
    const Row rows[] = {
        {10, 3, 5, 0, {0, 0, 0, 5, 5, 5, 10, 10, 10, 15}, 80},
        {10, 3, 5, 2, {2, 2, 2, 7, 7, 7, 12, 12, 12, 17}, 80},
        {4, 0, 2, 0, {0, 2, 4, 6}, 64},  // no particles per emission counts as one
        {8, 1, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7}, 64},
        {9, 9, 1, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 72},
    };
    for (const Row& row : rows) {
        Basic b;
        b.maxParticles = row.maxParticles;
        b.perEmit = row.perEmit;
        b.interval = row.interval;
        auto m = model(oneEmitter({b.entry(), behaviour(ss::SsEffectDelay, {uint32_t(row.delay)})}));
        auto r = renderer(*m, 5);
        const ss::SsEffectEmitter& e = *r->getEmitterList()[1];
        EXPECT_EQ(e.emitOffsets, row.offsets) << row.maxParticles << "/" << row.perEmit;
        EXPECT_EQ(e.emitPatterns.size(), row.patterns);
        EXPECT_EQ(e.seedTable.size(), size_t(3 * row.maxParticles));
    }
}

// One emitter without randomness: four slots emitted one every 2 frames for
// 6 frames, each particle living 10 frames, rising at 5 per frame under a
// gravity of -3, in a fixed colour that fades in to 25% of its life and out
// from 75%. Worked by hand: y = 5 t - 1.5 t^2 at age t; the emission ends at
// frame 6, so the fourth slot (first emission at 6) never lives; a slot whose
// next cycle would start at 10 or later stays dead.
TEST(EffectParticles, HandWorkedPositionsAndColours) {
    auto m = model(oneEmitter({Basic{}.entry(), gravity(0, -3), initColor(0xff336699u, 0xff336699u),
                               alphaFade(25, 75)}));
    auto r = renderer(*m, 99);
    EXPECT_EQ(r->getEffectTimeLength(), 16u);  // emission 6 + life 10
    struct Want {
        int32_t id;
        float y;
        unsigned char alpha;
    };
    const struct {
        float frame;
        std::vector<Want> particles;
    } rows[] = {
        {0, {{0, 0.0f, 0}}},                                    // at its start; alpha 255 x 0
        {6, {{0, -24.0f, 255}, {1, -4.0f, 255}, {2, 4.0f, 204}}},  // ages 6, 4, 2 (20%: 255 x 0.8)
        {7, {{0, -38.5f, 255}, {1, -12.5f, 255}, {2, 1.5f, 255}}},
        {12, {{2, -56.0f, 204}}},  // age 8 (80%: 255 x (1 - 5/25))
        {14, {}},                  // slot 2 died at 14
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        std::vector<Seen> seen = evaluate(*r, row.frame);
        ASSERT_EQ(seen.size(), row.particles.size());
        for (size_t k = 0; k < seen.size(); ++k) {
            EXPECT_EQ(seen[k].d.id, row.particles[k].id);
            EXPECT_NEAR(seen[k].d.x, 0.0f, 1e-4);
            EXPECT_FLOAT_EQ(seen[k].d.y, row.particles[k].y);
            EXPECT_EQ(seen[k].d.color, ss::SsColor(0x33, 0x66, 0x99, row.particles[k].alpha));
            EXPECT_EQ(seen[k].d.scale, ss::SsPoint2(1, 1));
        }
    }
}

TEST(EffectParticles, SeededParticlesMatchAnIndependentComputation) {
    auto m = model(seededEffect());
    for (uint32_t seed : {1u, 77u, 123456789u}) {
        auto r = renderer(*m, seed);
        for (float frame : {0.0f, 3.0f, 7.5f, 10.0f, 16.0f}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " frame " + std::to_string(frame));
            std::vector<Seen> seen = evaluate(*r, frame);
            expectMatchesReference(seen, reference(kSeeded, kColorLo, kColorHi, seed, 0, frame));
        }
    }
    // Different seeds give different particles.
    auto a = renderer(*m, 1), b = renderer(*m, 2);
    EXPECT_NE(evaluate(*a, 5)[0].d.x, evaluate(*b, 5)[0].d.x);
}

TEST(EffectParticles, AFrameGivesTheSameParticlesWhateverCameBefore) {
    auto m = model(oneEmitter({kSeeded.entry(), initColor(kColorLo, kColorHi), gravity(0.5f, -2),
                               behaviour(ss::SsEffectRotation, {bits(0), bits(90), bits(1), bits(4)}),
                               behaviour(ss::SsEffectTangentialAcceleration, {bits(-1), bits(2)}),
                               behaviour(ss::SsEffectTurnToDirectionEnabled, {bits(15)})}));
    auto fresh = renderer(*m, 4242);
    auto stepped = renderer(*m, 4242);
    const std::vector<Seen> once = evaluate(*fresh, 9.0f);
    for (float f : {0.0f, 17.0f, 3.0f, 9.0f, 12.0f}) evaluate(*stepped, f);
    const std::vector<Seen> again = evaluate(*stepped, 9.0f);
    ASSERT_FALSE(once.empty());
    ASSERT_EQ(once.size(), again.size());
    for (size_t k = 0; k < once.size(); ++k) {
        const ss::particleDrawData &p = once[k].d, &q = again[k].d;
        EXPECT_EQ(std::memcmp(&p.x, &q.x, sizeof p.x), 0);
        EXPECT_EQ(std::memcmp(&p.y, &q.y, sizeof p.y), 0);
        EXPECT_EQ(std::memcmp(&p.rotation, &q.rotation, sizeof p.rotation), 0);
        EXPECT_EQ(std::memcmp(&p.direction, &q.direction, sizeof p.direction), 0);
        EXPECT_EQ(p.color, q.color);
    }
}

// A looping effect of length 21 (emission 9 + lives of 8 plus up to 4): frame
// 26 is frame 5 of the second repetition, with seed offset 1; frame 47 frame 5
// of the third. With the seed locked every repetition is the same.
TEST(EffectParticles, LoopWrapAndSeedOffsets) {
    auto m = model(seededEffect());
    auto r = renderer(*m, 31);
    ASSERT_EQ(r->getEffectTimeLength(), 21u);
    r->setLoop(true);
    evaluate(*r, 21.0f);  // not past the end: no wrap
    EXPECT_EQ(r->getDrawFrame(), 21.0f);
    EXPECT_EQ(r->getSeedOffset(), 0);
    for (int pass : {1, 2}) {
        SCOPED_TRACE("repetition " + std::to_string(pass));
        std::vector<Seen> seen = evaluate(*r, 21.0f * float(pass) + 5.0f);
        EXPECT_EQ(r->getDrawFrame(), 5.0f);
        EXPECT_EQ(r->getSeedOffset(), pass);
        expectMatchesReference(seen, reference(kSeeded, kColorLo, kColorHi, 31, pass, 5.0f));
    }
    // Not looping: no wrap.
    r->setLoop(false);
    evaluate(*r, 26.0f);
    EXPECT_EQ(r->getDrawFrame(), 26.0f);

    ss::EffectFileEntry locked = seededEffect();
    locked.seedLocked = 1;
    locked.lockedSeed = 9;
    auto lm = model(locked);
    for (uint32_t seed : {1u, 2u}) {
        auto lr = renderer(*lm, seed);
        lr->setLoop(true);
        for (float frame : {5.0f, 26.0f, 47.0f}) {
            SCOPED_TRACE("locked, seed " + std::to_string(seed) + " frame " + std::to_string(frame));
            lr->setSeedOffset(7);  // ignored while locked
            std::vector<Seen> seen = evaluate(*lr, frame);
            EXPECT_EQ(lr->getSeedOffset(), 0);
            // The locked seed 9 seeds the emitter with (9 + 1) x 7573.
            expectMatchesReference(seen, reference(kSeeded, kColorLo, kColorHi, 10, 0, 5.0f));
        }
    }
}

// Emitter A sends one particle straight up at 5 per frame; emitter B, its
// child, emits every 3 frames a particle moving right at 2 per frame from
// where A's particle was at that moment.
TEST(EffectParticles, ChildEmittersStartAtTheirParentParticle) {
    Basic a{10, 1, 1, 1, 1, 5, 5, 100, 100, 0, 0};
    Basic b{20, 2, 1, 3, 6, 2, 2, 10, 10, -90, 0};
    auto m = model(effect({node(-1, kRoot), node(0, kEmitter, {a.entry()}), node(1, kParticle),
                           node(2, kEmitter, {b.entry()})}));
    auto r = renderer(*m, 8);
    ASSERT_TRUE(r->getEmitterList()[3]);
    EXPECT_EQ(r->getEmitterList()[3]->parent, r->getEmitterList()[1].get());
    // A: emission 1 + life 100; B: 6 + 10, plus its parent's.
    EXPECT_EQ(r->getEffectTimeLength(), 16u + 101u);

    std::vector<Seen> seen = evaluate(*r, 8.0f);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].uid, 1);
    EXPECT_NEAR(seen[0].d.x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(seen[0].d.y, 40.0f);
    // B's particles: emitted at 0 from (0, 0), age 8; emitted at 3 from (0, 15), age 5.
    EXPECT_EQ(seen[1].uid, 3);
    EXPECT_NEAR(seen[1].d.x, 16.0f, 1e-4);
    EXPECT_NEAR(seen[1].d.y, 0.0f, 1e-4);
    EXPECT_EQ(seen[2].uid, 3);
    EXPECT_NEAR(seen[2].d.x, 10.0f, 1e-4);
    EXPECT_NEAR(seen[2].d.y, 15.0f, 1e-4);

    // A's particle lives to 100; B's children of it, emitted until 6, are
    // gone by 16, and nothing is born again.
    EXPECT_EQ(evaluate(*r, 50.0f).size(), 1u);
    EXPECT_TRUE(evaluate(*r, 150.0f).empty());
}

TEST(EffectParticles, StillParticleFacesAQuarterTurnPastTheXAxis) {
    // Turn-to-direction compares a particle with itself one frame later.
    const float kQuarterTurn = float(std::acos(0.0));
    const struct {
        float speed, offset, want;
    } rows[] = {
        {0, 0, float(double(kQuarterTurn) + 1.5707963146269321)},
        {0, 90, float(double(kQuarterTurn) + 1.5707963146269321 + 90 * 0.01745329238474369)},
        {5, 0, 6.2831855f},  // moving up: w points down, 3/2 pi, plus a quarter turn
    };
    for (const auto& row : rows) {
        Basic b;
        b.speedMin = b.speedMax = row.speed;
        auto m = model(oneEmitter({b.entry(), behaviour(ss::SsEffectTurnToDirectionEnabled, {bits(row.offset)})}));
        auto r = renderer(*m, 1);
        std::vector<Seen> seen = evaluate(*r, 3.0f);
        ASSERT_FALSE(seen.empty());
        EXPECT_NEAR(seen[0].d.direction, row.want, 1e-5) << row.speed << " " << row.offset;
    }
}

// Emitters that cannot be set up are left out, never dereferenced.
TEST(EffectParticles, EmittersThatCannotBeSetUpAreLeftOut) {
    const Basic e;
    std::vector<ss::EffectNodeEntry> nodes{node(-1, kRoot)};
    for (int i = 1; i <= 11; ++i) nodes.push_back(node(0, kEmitter, {e.entry()}));  // 1..11: the 11th is one too many
    nodes.push_back(node(11, kParticle));                  // 12
    nodes.push_back(node(12, kEmitter, {e.entry()}));      // 13: child of the emitter left out
    nodes.push_back(node(1, kParticle));                   // 14
    nodes.push_back(node(14, kEmitter, {e.entry()}));      // 15: child of emitter 1
    nodes.push_back(node(15, kParticle));                  // 16
    nodes.push_back(node(16, kEmitter, {e.entry()}));      // 17: grandchild
    nodes.push_back(node(14, kParticle));                  // 18: a particle node under a particle node
    nodes.push_back(node(18, kParticle));                  // 19
    nodes.push_back(node(19, kEmitter, {e.entry()}));      // 20: its parent is no emitter
    auto m = model(effect(nodes));
    auto r = renderer(*m, 3);
    const auto& list = r->getEmitterList();
    ASSERT_EQ(list.size(), nodes.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const bool kept = (i >= 1 && i <= 10) || i == 15;
        EXPECT_EQ(list[i] != nullptr, kept) << "node " << i;
    }
    EXPECT_TRUE(r->isWarning());
    EXPECT_EQ(r->getUpdateList().size(), 11u);
    for (float f : {0.0f, 4.0f, 9.0f}) {
        std::vector<Seen> seen = evaluate(*r, f);
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.uid == 15; })) << f;
    }
    // A reload after the player's own rebuilds the same way.
    r->reload();
    EXPECT_EQ(r->getUpdateList().size(), 11u);
}

TEST(EffectParticles, EqualPrioritiesDrawInNodeOrder) {
    Basic low, high;
    low.priority = 1;
    high.priority = 5;
    auto m = model(effect({node(-1, kRoot), node(0, kEmitter, {high.entry()}), node(0, kEmitter, {low.entry()}),
                           node(0, kEmitter, {high.entry()})}));
    auto r = renderer(*m, 1);
    std::vector<int32_t> order;
    for (const ss::SsEffectEmitter* e : r->getUpdateList()) order.push_back(e->uid);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 1, 3}));
}

TEST(EffectParticles, LoopingEffectOfLengthZeroStaysAtItsFrame) {
    Basic nothing;
    nothing.emitterLife = 0;
    nothing.lifeMin = nothing.lifeMax = 0;
    for (const ss::EffectFileEntry& e : {effect({}), oneEmitter({nothing.entry()})}) {
        auto m = model(e);
        auto r = renderer(*m, 1);
        EXPECT_EQ(r->getEffectTimeLength(), 0u);
        r->setLoop(true);
        EXPECT_TRUE(evaluate(*r, 5.5f).empty());
        EXPECT_EQ(r->getDrawFrame(), 5.5f);
        EXPECT_EQ(r->getSeedOffset(), 0);
    }
}

// Counts and frame values at the ends of what the file can hold: the slot
// count is held to 0..4096, and nothing overflows (the test build stops on
// any signed overflow or bad conversion).
TEST(EffectParticles, ExtremeCountsAndFramesAreHeldInRange) {
    const struct {
        uint32_t maxParticles;
        int32_t slots;
    } counts[] = {{0xffffffffu, 0}, {0, 0}, {0x7fffffffu, 4096}, {5000, 4096}, {3, 3}};
    const int32_t extremes[] = {INT_MAX, INT_MIN, -1, 0};
    for (const auto& c : counts) {
        for (int32_t x : extremes) {
            Basic b;
            b.maxParticles = int32_t(c.maxParticles);
            b.perEmit = b.interval = b.emitterLife = x;
            b.lifeMin = x == INT_MIN ? INT_MIN : -x;
            b.lifeMax = x;
            auto m = model(effect({node(-1, kRoot),
                                   node(0, kEmitter,
                                        {b.entry(), behaviour(ss::SsEffectDelay, {uint32_t(x)}),
                                         behaviour(ss::SsEffectRotation, {bits(0), bits(1e30f), bits(0), bits(1e30f)}),
                                         behaviour(ss::SsEffectTransRotation, {bits(2), bits(50)}),
                                         behaviour(ss::SsEffectPointGravity, {bits(10), bits(10), bits(1e-30f)})}),
                                   node(1, kParticle), node(2, kEmitter, {Basic{}.entry()})}));
            auto r = renderer(*m, 1);
            const ss::SsEffectEmitter& e = *r->getEmitterList()[1];
            EXPECT_EQ(e.emitter.emitMax, c.slots) << c.maxParticles;
            EXPECT_EQ(int32_t(e.emitOffsets.size()), c.slots);
            r->setLoop(x == INT_MAX);
            for (float f : {0.0f, 1.0f, 1e9f, 3e38f, -1.0f, std::nanf("")}) evaluate(*r, f);
        }
    }
}

// What the player does with an effect part each frame.
TEST(EffectPart, DependentAndIndependentParts) {
    auto m = model(seededEffect());
    {
        // Dependent: from key frame 5 on, frame (frameNo - 5) x 2 + 1, seeded by the wrap counter.
        auto r = renderer(*m, 3);
        ss::EffectPartClock clock;
        ss::EffectPartFrame f;
        f.keyFrame = 5;
        f.startTime = 1;
        f.speed = 2;
        f.wrapCounter = 4;
        f.frameNo = 3;
        ss::updateEffectPart(*r, clock, f);
        EXPECT_TRUE(clock.started);
        EXPECT_EQ(clock.runningTime, 1.0f);
        EXPECT_FALSE(r->isplay());
        f.frameNo = 9;
        std::vector<Seen> seen;
        r->setParticleListener(
            [&](const ss::SsEffectEmitter&, const ss::particleDrawData& d) { seen.push_back({1, d}); });
        ss::updateEffectPart(*r, clock, f);
        EXPECT_EQ(clock.runningTime, 9.0f);
        EXPECT_TRUE(r->isplay());
        EXPECT_FALSE(r->isloop());
        EXPECT_EQ(r->getDrawFrame(), 9.0f);
        expectMatchesReference(seen, reference(kSeeded, kColorLo, kColorHi, 3, 4, 9.0f));
        // A hidden part is not evaluated.
        seen.clear();
        f.visible = false;
        f.frameNo = 11;
        ss::updateEffectPart(*r, clock, f);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(r->getFrame(), 9.0f);
        // A key frame far away does not overflow.
        f.visible = true;
        f.keyFrame = INT_MIN;
        ss::updateEffectPart(*r, clock, f);
    }
    {
        // Independent: its own clock from the start time, 30 fps at 60 engine
        // frames per second, looping.
        auto r = renderer(*m, 3);
        ss::EffectPartClock clock;
        ss::EffectPartFrame f;
        f.loopFlags = ss::EFFECT_LOOP_FLAG_INDEPENDENT;
        f.startTime = 4;
        f.dt = 1.0f / 60.0f;
        for (float want : {4.5f, 5.0f, 5.5f}) {
            ss::updateEffectPart(*r, clock, f);
            EXPECT_FLOAT_EQ(clock.runningTime, want);
        }
        EXPECT_TRUE(r->isloop());
        EXPECT_TRUE(r->isplay());
    }
}

}  // namespace

namespace {

// The first particle of the basic emitter (speed 5 straight up, life 10) at
// frame 4 (age 4, 40 % of its life) and, where a case says so, frame 8, with
// one more element whose ranges are single values, worked by hand.
struct ElementCase {
    const char* what;
    std::vector<ss::EffectBehaviourEntry> extra;
    float frame;
    float x, y, rotation, direction;
    ss::SsPoint2 scale;
};

const std::vector<ElementCase>& elementCases() {
    using fixture::behaviour;
    using fixture::bits;
    const float turn = 2.0f / 31.4f * 4.0f;  // acceleration 2 over c = 10 x 5 x 0.2 x 3.14
    static const std::vector<ElementCase> cases = {
        {"5: offset (3, -2)", {behaviour(ss::SsEffectPosition, {bits(3), bits(3), bits(-2), bits(-2)})}, 4, 3, 18, 0, 0,
         {1, 1}},
        {"6: rotation 10 turning 2 a frame", {behaviour(ss::SsEffectRotation, {bits(10), bits(10), bits(2), bits(2)})}, 4,
         0, 20, 18, 0, {1, 1}},
        {"7: the turn speeds up to 3 times by half its life",
         {behaviour(ss::SsEffectRotation, {bits(0), bits(0), bits(2), bits(2)}),
          behaviour(ss::SsEffectTransRotation, {bits(3), bits(50)})},
         4, 0, 20, 16, 0, {1, 1}},
        {"7: and keeps that speed after it",
         {behaviour(ss::SsEffectRotation, {bits(0), bits(0), bits(2), bits(2)}),
          behaviour(ss::SsEffectTransRotation, {bits(3), bits(50)})},
         8, 0, 40, 40, 0, {1, 1}},
        {"8: speed changing by 10 over the life", {behaviour(ss::SsEffectTransSpeed, {bits(10), bits(10)})}, 4, 0, 22.5f,
         0, 0, {1, 1}},
        {"9: tangential acceleration 2", {behaviour(ss::SsEffectTangentialAcceleration, {bits(2), bits(2)})}, 4,
         -20.0f * std::sin(turn), 20.0f * std::cos(turn), 0, 0, {1, 1}},
        {"13: size (2, 3) at half", {behaviour(ss::SsEffectSize, {bits(2), bits(2), bits(3), bits(3), bits(0.5f), bits(0.5f)})},
         4, 0, 20, 0, 0, {1, 1.5f}},
        {"14: growing to (4, 5) at full",
         {behaviour(ss::SsEffectSize, {bits(2), bits(2), bits(3), bits(3), bits(0.5f), bits(0.5f)}),
          behaviour(ss::SsEffectTransSize, {bits(4), bits(4), bits(5), bits(5), bits(1), bits(1)})},
         4, 0, 20, 0, 0, {2.8f * 0.7f, 3.8f * 0.7f}},
        {"15: pushed away from (0, 100) at 2", {behaviour(ss::SsEffectPointGravity, {bits(0), bits(100), bits(-2)})}, 4, 0,
         12, 0, 0, {1, 1}},
        {"15: drawn to (0, 100) at 50", {behaviour(ss::SsEffectPointGravity, {bits(0), bits(100), bits(50)})}, 4, 0,
         100.069f, 0, 0, {1, 1}},
        {"16: facing where it goes", {behaviour(ss::SsEffectTurnToDirectionEnabled, {bits(0)})}, 4, 0, 20, 0,
         6.2831853f, {1, 1}},
        {"16: turned 30 degrees more", {behaviour(ss::SsEffectTurnToDirectionEnabled, {bits(30)})}, 4, 0, 20, 0,
         6.8067841f, {1, 1}},
    };
    return cases;
}

}  // namespace

TEST(EffectParticles, EachElementKindMovesTurnsOrSizesTheParticleAsWorkedByHand) {
    for (const ElementCase& c : elementCases()) {
        SCOPED_TRACE(c.what);
        std::vector<ss::EffectBehaviourEntry> elements{Basic{}.entry()};
        elements.insert(elements.end(), c.extra.begin(), c.extra.end());
        auto m = model(oneEmitter(elements));
        auto r = renderer(*m, 5);
        std::vector<Seen> seen = evaluate(*r, c.frame);
        ASSERT_FALSE(seen.empty());
        const ss::particleDrawData& d = seen[0].d;
        ASSERT_EQ(d.id, 0);
        EXPECT_NEAR(d.x, c.x, 1e-3);
        EXPECT_NEAR(d.y, c.y, 1e-3);
        EXPECT_NEAR(d.rotation, c.rotation, 1e-4);
        EXPECT_NEAR(d.direction, c.direction, 1e-5);
        EXPECT_NEAR(d.scale.x, c.scale.x, 1e-5);
        EXPECT_NEAR(d.scale.y, c.scale.y, 1e-5);
    }
}
