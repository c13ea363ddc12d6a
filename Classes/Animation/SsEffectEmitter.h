#pragma once
// One emitter of a particle effect and the closed-form computation of its
// particles. Nothing is carried from one frame to the next: the slots and
// every particle at a frame follow from the frame number, the emitter's
// parameters and its seeds, so frames can be evaluated in any order and the
// same frame always gives the same particles.
#include <cstdint>
#include <vector>

#include "Animation/SsEffectModel.h"
#include "Animation/SsTypes.h"

namespace ss {

// The effects' own random generator: one 32-bit state word, re-seeded per
// particle. A state of 0 stays 0 and gives 0.0 for ever.
class xorshift32 {
public:
    void init_genrand(uint32_t s) { state = s; }
    uint32_t genrand_uint32() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 15;
        return state;
    }
    // A float in [0, 1): the top 23 bits of the next value as the mantissa
    // of a float in [1, 2), minus 1.
    float genrand_float32();

    uint32_t state = 0;
};

// Limits on what an emitter takes from the data file, so that every slot,
// pattern, seed-table and particle index, and every frame sum, stays well
// inside a signed 32-bit int. Real effects use a few dozen particles and
// lives of seconds.
constexpr int32_t kMaxEmitterParticles = 4096;
// Frame counts (lives, intervals, delay) and particles per emission.
constexpr int32_t kMaxEmitterFrames = 1 << 17;
// Evaluation times beyond this (about 100 days at 30 fps) are held at it.
constexpr double kMaxEffectTime = double(1 << 28);

struct SsCellValue {
    int32_t blendType = 1;
    SsCell cell;
};

struct emitterParameter {
    int32_t life = 15;       // frames of emission
    int32_t interval = 1;    // frames between emissions
    int32_t emitCount = 2;   // particles per emission
    int32_t emitMax = 32;    // particle slots
    int32_t particleLife = 15;
    int32_t particleLifeRange = 15;
    bool infinite = false;
};

struct particleParameter {
    SsPoint2 scale;
    float speed = 0, speedRange = 0;
    float angle = 0, angleRange = 0;  // radians
    bool useGravity = false;
    SsPoint2 gravity;
    bool useOffset = false;
    SsPoint2 offset, offsetRange;
    bool useRotation = false;
    float rotation = 0, rotationRange = 0, rotationSpeed = 0, rotationSpeedRange = 0;
    bool useRotationTrans = false;
    float endRotationFactor = 0, endLifeRatio = 0;
    bool useTangentialAccel = false;
    float tangentialAccel = 0, tangentialAccelRange = 0;
    bool useColor = false;
    SsColor color{0, 0, 0, 0}, colorRange{0, 0, 0, 0};
    bool useEndColor = false;
    SsColor endColor{0, 0, 0, 0}, endColorRange{0, 0, 0, 0};
    bool useSize = false;
    SsPoint2 scaleRange;
    float scaleFactor = 0, scaleFactorRange = 0;
    bool useEndSize = false;
    SsPoint2 endScale, endScaleRange;
    float endScaleFactor = 0, endScaleFactorRange = 0;
    float delay = 0;  // frames
    bool usePointGravity = false;
    SsPoint2 pointGravityTarget;
    float pointGravityPower = 0;
    bool useAlphaFade = false;
    float fadeInEnd = 0, fadeOutStart = 0;  // percent of the particle's life
    bool useSpeedChange = false;
    float speedChange = 0, speedChangeRange = 0;
    bool useTurnToDirection = false;
    float directionOffset = 0;  // degrees
    bool useSeedOverride = false;
    int32_t seedOverride = 0;
};

struct emitPattern {
    int32_t index = 0;
    int32_t life = 0;
    int32_t cycle = 0;
};

// One particle slot at the frame last evaluated.
struct ParticleSlot {
    int32_t loop = 0;  // the emission cycle the slot is in
    bool alive = false;
    bool born = false;
    int32_t startTime = 0;
    int32_t endTime = 0;
};

// The evaluated state of one particle.
struct particleDrawData {
    int32_t id = 0;
    int32_t parentId = 0;
    int32_t startTime = 0;
    int32_t endTime = 0;
    float x = 0, y = 0;     // effect space
    float rotation = 0;     // degrees
    float direction = 0;    // radians
    SsColor color;          // white
    SsPoint2 scale;         // (0, 0)
};

class SsEffectEmitter {
public:
    virtual ~SsEffectEmitter() = default;

    // The emission plan: slot first-emission frames, life patterns and the
    // seed table, from emitterSeed. Slots are made by the first call.
    void precalculate2();
    // Sets every slot for a time (frames); slide picks another run of
    // patterns for each parent particle of a child emitter.
    void updateEmitter(double time, int32_t slide);
    // The state of particle d (id, parentId, startTime, endTime) at time T.
    // lookAhead is set for the second evaluation that turn-to-direction needs.
    void updateParticle(float time, particleDrawData& d, bool lookAhead = false);

    int32_t getTimeLength() const { return emitter.life + emitter.particleLife + emitter.particleLifeRange; }
    int32_t getParticleIDMax() const { return int32_t(emitOffsets.size()); }
    const ParticleSlot& getParticleDataFromID(int32_t n) const { return slots[size_t(n)]; }
    void setSeedOffset(int32_t v) { seedOffset = v; }

    // Holds what the elements set within kMaxEmitterParticles and
    // kMaxEmitterFrames.
    void clampToLimits();

    SsCellValue dispCell;
    int32_t priority = 0;
    emitterParameter emitter;
    particleParameter particle;
    xorshift32 rand;
    uint32_t emitterSeed = 7573;
    int32_t seedOffset = 0;
    std::vector<emitPattern> emitPatterns;
    std::vector<int32_t> emitOffsets;
    std::vector<ParticleSlot> slots;
    std::vector<uint32_t> seedTable;  // 3 x emitMax values
    SsPoint2 position;  // origin of every particle (a child's: its parent particle)
    SsEffectEmitter* parent = nullptr;
    int32_t parentIndex = -1;  // node index of the parent emitter; 0 = top level
    const SsEffectBehavior* behavior = nullptr;
    int32_t globalTime = 0;  // time length including the parent's
    int32_t uid = 0;         // node index

private:
    uint32_t seedAt(int32_t id) const;
};

}  // namespace ss
