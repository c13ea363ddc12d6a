#pragma once
// Effect definitions built in code for the particle effect tests, and a way
// to see the particles a renderer computes.
#include <cstdint>
#include <memory>
#include <vector>

#include "Animation/SsEffectModel.h"
#include "Animation/SsEffectRender.h"
#include "SsbpFixture.h"

namespace fx {

using fixture::behaviour;
using fixture::bits;

// The kind-1 (basic emission) element as the file stores its values.
struct Basic {
    int32_t priority = 64;
    int32_t maxParticles = 4;
    int32_t perEmit = 1;
    int32_t interval = 2;
    int32_t emitterLife = 6;
    float speedMin = 5, speedMax = 5;
    int32_t lifeMin = 10, lifeMax = 10;
    float angle = 0, spread = 0;

    ss::EffectBehaviourEntry entry() const {
        return behaviour(ss::SsEffectBasic,
                         {uint32_t(priority), uint32_t(maxParticles), uint32_t(perEmit), uint32_t(interval),
                          uint32_t(emitterLife), bits(speedMin), bits(speedMax), uint32_t(lifeMin), uint32_t(lifeMax),
                          bits(angle), bits(spread)});
    }
};

inline ss::EffectBehaviourEntry gravity(float x, float y) { return behaviour(ss::SsEffectGravity, {bits(x), bits(y)}); }
inline ss::EffectBehaviourEntry initColor(uint32_t minArgb, uint32_t maxArgb) {
    return behaviour(ss::SsEffectInitColor, {minArgb, maxArgb});
}
inline ss::EffectBehaviourEntry alphaFade(float in, float out) {
    return behaviour(ss::SsEffectAlphaFade, {bits(in), bits(out)});
}

inline ss::EffectNodeEntry node(int parent, int type, std::vector<ss::EffectBehaviourEntry> behaviours = {},
                                int cell = -1) {
    ss::EffectNodeEntry n;
    n.parentIndex = int16_t(parent);
    n.type = int16_t(type);
    n.cellIndex = int16_t(cell);
    n.behaviours = std::move(behaviours);
    return n;
}
constexpr int kRoot = 0, kEmitter = 1, kParticle = 2;

inline ss::EffectFileEntry effect(std::vector<ss::EffectNodeEntry> nodes, const char* name = "fx") {
    ss::EffectFileEntry e;
    e.name = name;
    e.fps = 30;
    e.nodes = std::move(nodes);
    return e;
}

// The root and one top-level emitter with these elements.
inline ss::EffectFileEntry oneEmitter(std::vector<ss::EffectBehaviourEntry> behaviours) {
    return effect({node(-1, kRoot), node(0, kEmitter, std::move(behaviours))});
}

inline std::unique_ptr<ss::SsEffectModel> model(const ss::EffectFileEntry& e) {
    return ss::buildEffectModel(e, nullptr);
}

inline std::unique_ptr<ss::SsEffectRenderV2> renderer(const ss::SsEffectModel& m, uint32_t seed) {
    return ss::createEffectPartRenderer(&m, nullptr, nullptr, seed);
}

struct Seen {
    int32_t uid;  // node index of the emitter
    ss::particleDrawData d;
};

// Plays the renderer at a frame and returns every particle it computes.
inline std::vector<Seen> evaluate(ss::SsEffectRenderV2& r, float frame) {
    std::vector<Seen> seen;
    r.setParticleListener(
        [&](const ss::SsEffectEmitter& e, const ss::particleDrawData& d) { seen.push_back({e.uid, d}); });
    r.setFrame(frame);
    r.play();
    r.update();
    r.draw();
    r.setParticleListener(nullptr);
    return seen;
}

}  // namespace fx
