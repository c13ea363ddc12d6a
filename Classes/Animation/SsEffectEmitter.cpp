/*
 * Plans when particle slots emit and computes a particle's look and place directly from its age.
 * clampToLimits has to run before precalculate2, which sizes its tables from the limited values;
 * updateEmitter then gives each slot a start and end frame, and updateParticle works from such a
 * pair. The generator is shared by planning and evaluation, so both seed it afresh before drawing.
 */
#include "Animation/SsEffectEmitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Animation/EffectMath.h"

namespace ss {

using effectmath::truncToByte;
using effectmath::truncToInt;

float xorshift32::genrand_float32() {
    uint32_t bits = (genrand_uint32() >> 9) | 0x3F800000u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f - 1.0f;
}

namespace {

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }

// a mod n in [0, n) for any sign of a; n > 0.
int32_t wrapIndex(int64_t a, int32_t n) {
    int64_t m = a % n;
    // The remainder takes the sign of a, so -1 with n 64 gives -1 here and is moved up to 63.
    return int32_t(m < 0 ? m + n : m);
}

float lerp(float a, float b, float r) { return (b - a) * r + a; }

uint8_t blendByte(uint8_t from, uint8_t to, float r) {
    return truncToByte(float(from) + float(int(to) - int(from)) * r);
}

double outQuad(double t, double total, double max, double min) {
    if (total == 0.0) return 0.0;
    t = std::min(t, total) / total;
    return -(max - min) * t * (t - 2.0) + min;
}

}  // namespace

void SsEffectEmitter::clampToLimits() {
    // The count becomes a vector size, so it may not be negative. With both limits applied,
    // emitMax * interval is at most 4096 * 131072 = 2^29, which fits an int32_t.
    emitter.emitMax = clampInt(emitter.emitMax, 0, kMaxEmitterParticles);
    for (int32_t* v : {&emitter.life, &emitter.interval, &emitter.emitCount, &emitter.particleLife,
                       &emitter.particleLifeRange})
        *v = clampInt(*v, -kMaxEmitterFrames, kMaxEmitterFrames);
    const float maxFrames = float(kMaxEmitterFrames);
    if (!(particle.delay >= -maxFrames)) particle.delay = -maxFrames;  // NaN included
    if (particle.delay > maxFrames) particle.delay = maxFrames;
}

void SsEffectEmitter::precalculate2() {
    rand.init_genrand(emitterSeed);
    emitPatterns.clear();
    emitOffsets.clear();

    const int32_t emitMax = emitter.emitMax;
    // Made once: emitMax does not change after the emitter's set-up.
    slots.assign(size_t(emitMax), ParticleSlot());

    if (emitter.emitCount < 1) emitter.emitCount = 1;
    // Frames until all slots have had a turn: 32 slots, interval 1 and 2 per emission give 16. The
    // floor of 1 on emitCount keeps the divisor from being zero.
    const int32_t cycle =
        truncToInt(double(float(emitter.emitMax * emitter.interval) / float(emitter.emitCount)) + 0.5);
    const int32_t patternCount = std::max(8 * emitMax, 64);

    int32_t shot = 0;
    // Slots are handed out in groups of emitCount, each group one interval later. With no delay,
    // interval 1 and 2 per emission the offsets run 0, 0, 1, 1, 2, 2.
    int32_t offset = truncToInt(particle.delay);
    for (int32_t i = 0; i < emitMax; ++i) {
        if (shot >= emitter.emitCount) {
            shot = 0;
            offset += emitter.interval;
        }
        emitOffsets.push_back(offset);
        ++shot;
    }

    for (int32_t k = 0; k < patternCount; ++k) {
        const float r = rand.genrand_float32();
        const int32_t life = truncToInt(float(emitter.particleLife) + float(emitter.particleLifeRange) * r);
        // The cycle is never shorter than the life, so a slot does not restart while its particle
        // still lives.
        emitPatterns.push_back({k, life, std::max(cycle, life)});
    }

    // Seeding again makes the table start from the head of the sequence, whatever number of life
    // draws came before.
    rand.init_genrand(emitterSeed);
    seedTable.resize(size_t(3 * emitMax));
    for (uint32_t& s : seedTable) s = rand.genrand_uint32();
}

void SsEffectEmitter::updateEmitter(double time, int32_t slide) {
    time = std::min(std::max(time, -kMaxEffectTime), kMaxEffectTime);
    slide = slide * 7573;
    const int32_t patternCount = int32_t(emitPatterns.size());
    const int32_t count = std::min(int32_t(slots.size()), getParticleIDMax());
    for (int32_t i = 0; i < count; ++i) {
        // Slots walk the patterns in order from a start that depends on slide. With 256 patterns,
        // slide 1 starts at 7573 mod 256 = 149.
        const emitPattern& p = emitPatterns[size_t(wrapIndex(int64_t(i) + slide, patternCount))];
        const int32_t offset = emitOffsets[size_t(i)];
        const int32_t t = truncToInt(time - offset);
        ParticleSlot& s = slots[size_t(i)];
        s.alive = false;
        s.born = false;
        // A zero cycle would divide by zero below; such a slot stays dead. Otherwise, with offset
        // 3, cycle 16 and life 12, time 40 gives t 37, loop 2, start 35 and end 47, so the slot is
        // alive; at time 48 it is in the same loop but dead.
        if (p.cycle != 0) {
            s.loop = t / p.cycle;
            s.startTime = s.loop * p.cycle + offset;
            s.endTime = s.startTime + p.life;
            if (double(s.startTime) <= time && time < double(s.endTime)) s.alive = s.born = true;
            if (!emitter.infinite) {
                if (s.startTime >= emitter.life) {
                    // This cycle began after emission ended: keep the last
                    // cycle that began in time.
                    s.alive = false;
                    s.startTime = ((emitter.life - offset) / p.cycle) * p.cycle + offset;
                    s.endTime = s.startTime + p.life;
                    s.born = false;
                } else {
                    s.born = true;
                }
            }
            // Division truncates towards zero, so a slot just short of its first emission gets
            // loop 0, and a finite emitter has marked it born above. This undoes that.
            if (t < 0) s.alive = s.born = false;
        }
    }
}

uint32_t SsEffectEmitter::seedAt(int32_t id) const {
    // An empty table would make the wrap divide by zero.
    if (seedTable.empty()) return 0;
    return seedTable[size_t(wrapIndex(id, int32_t(seedTable.size())))];
}

void SsEffectEmitter::updateParticle(float time, particleDrawData& d, bool lookAhead) {
    const float t = time - float(d.startTime);
    const float life = float(d.endTime - d.startTime);
    // A zero life has no age ratio; d is left as the caller passed it.
    if (life == 0.0f) return;
    const float r = t / life;
    const particleParameter& p = particle;

    // The same particle gets the same seed at every time, so its random choices hold still from
    // frame to frame. The order of the R() calls below is part of the result: adding, moving or
    // switching off a draw changes every value drawn after it.
    rand.init_genrand(emitterSeed + seedAt(d.id) + uint32_t(d.parentId) + uint32_t(seedOffset));
    auto R = [this] { return rand.genrand_float32(); };

    // Direction and speed.
    float a = p.angle + (R() * p.angleRange - p.angleRange / 2.0f);
    // Speed spreads upwards from its base, whereas the angle range above is centred on p.angle.
    float v = p.speed + p.speedRange * R();

    float turn = 0.0f;
    if (p.useTangentialAccel) {
        const float acc = p.tangentialAccel + R() * p.tangentialAccelRange;
        const float vp = v <= 0.0f ? 0.1f : v;
        const float c = float(double(life * vp * 0.2f) * 3.14);
        turn = (acc / c) * t;
    }

    // Travel.
    const float ca = effectmath::cosf(a + turn);
    const float sa = effectmath::sinf(a + turn);
    // The whole distance is laid along the current heading, so a turn swings the particle around
    // its origin.
    float x = ca * v * t;
    float y = sa * v * t;
    if (p.useSpeedChange) {
        const float sc = p.speedChange + p.speedChangeRange * R();
        const float k = sc / life;
        x = ((ca * k * t + ca * v) * (t + 1.0f)) / 2.0f;
        y = ((sa * k * t + sa * v) * (t + 1.0f)) / 2.0f;
    }
    if (p.useGravity) {
        const double tt = double(t) * double(t);
        x = float(double(x) + double(p.gravity.x) * 0.5 * tt);
        y = float(double(y) + double(p.gravity.y) * 0.5 * tt);
    }

    float ox = 0.0f, oy = 0.0f;
    // Kept apart from x and y because point gravity below measures from the birth point, without
    // the travel.
    if (p.useOffset) {
        ox = p.offset.x + p.offsetRange.x * R();
        oy = p.offset.y + p.offsetRange.y * R();
    }

    // Rotation.
    d.rotation = 0.0f;
    if (p.useRotation) {
        d.rotation = p.rotation + R() * p.rotationRange;
        const float rs = p.rotationSpeed + R() * p.rotationSpeedRange;
        if (p.useRotationTrans) {
            const float last = p.endLifeRatio * life;
            // With no transition time the end speed applies from birth, and the division by last
            // is avoided.
            if (last == 0.0f) {
                d.rotation += p.endRotationFactor * rs * t;
            } else {
                const float step = (p.endRotationFactor * rs - rs) / last;
                const float over = std::max(t - last, 0.0f);
                const float nt = std::min(t, last);
                const float f = step * nt + rs;
                // Sum of the per-frame speeds from frame 1 to nt, then the held end speed for the
                // frames over. With rs 10, end factor 0 and last 10, t 4 gives (6 + 10) * 5 / 2 -
                // 10 = 30, which is 9 + 8 + 7 + 6.
                d.rotation += ((f + rs) * (nt + 1.0f)) / 2.0f - rs + over * f;
            }
        } else {
            d.rotation += rs * t;
        }
    }

    // Colour, channels drawn in the order a, r, g, b.
    d.color = SsColor(255, 255, 255, 255);
    if (p.useColor) {
        d.color.a = truncToByte(float(p.color.a) + R() * float(p.colorRange.a));
        d.color.r = truncToByte(float(p.color.r) + R() * float(p.colorRange.r));
        d.color.g = truncToByte(float(p.color.g) + R() * float(p.colorRange.g));
        d.color.b = truncToByte(float(p.color.b) + R() * float(p.colorRange.b));
    }
    // Without a start colour the blend begins at opaque white.
    if (p.useEndColor) {
        SsColor end;
        end.a = truncToByte(float(p.endColor.a) + R() * float(p.endColorRange.a));
        end.r = truncToByte(float(p.endColor.r) + R() * float(p.endColorRange.r));
        end.g = truncToByte(float(p.endColor.g) + R() * float(p.endColorRange.g));
        end.b = truncToByte(float(p.endColor.b) + R() * float(p.endColorRange.b));
        d.color.a = blendByte(d.color.a, end.a, r);
        d.color.r = blendByte(d.color.r, end.r, r);
        d.color.g = blendByte(d.color.g, end.g, r);
        d.color.b = blendByte(d.color.b, end.b, r);
    }

    if (p.useAlphaFade) {
        const float per = r * 100.0f;
        // The fade scales the alpha reached so far: with fadeInEnd 20, an age of 5 percent keeps a
        // quarter of it. A fadeOutStart of 100 or more would make the divisor below zero or
        // negative, hence its own branch.
        if (per < p.fadeInEnd) {
            d.color.a = truncToByte(float(d.color.a) * (1.0f - (p.fadeInEnd - per) / p.fadeInEnd));
        } else if (per > p.fadeOutStart) {
            if (p.fadeOutStart >= 100.0f) {
                d.color.a = 0;
            } else {
                // The cap matters for the look-ahead, which can evaluate a particle past its end.
                const float q = std::min((per - p.fadeOutStart) / (100.0f - p.fadeOutStart), 1.0f);
                d.color.a = truncToByte(float(d.color.a) * (1.0f - q));
            }
        }
    }

    // Size.
    d.scale = SsPoint2(1.0f, 1.0f);
    float f = 1.0f;
    if (p.useSize) {
        d.scale.x = p.scale.x + R() * p.scaleRange.x;
        d.scale.y = p.scale.y + R() * p.scaleRange.y;
        f = p.scaleFactor + R() * p.scaleFactorRange;
    }
    if (p.useEndSize) {
        const float ex = p.endScale.x + R() * p.endScaleRange.x;
        const float ey = p.endScale.y + R() * p.endScaleRange.y;
        const float ef = p.endScaleFactor + R() * p.endScaleFactorRange;
        d.scale.x = lerp(d.scale.x, ex, r);
        d.scale.y = lerp(d.scale.y, ey, r);
        f = lerp(f, ef, r);
    }
    d.scale.x *= f;
    d.scale.y *= f;

    d.x = x + ox + position.x;
    d.y = y + oy + position.y;

    if (p.usePointGravity) {
        const float vx = p.pointGravityTarget.x - (position.x + ox);
        const float vy = p.pointGravityTarget.y - (position.y + oy);
        const float len = std::sqrt(vx * vx + vy * vy);
        const float nx = len > 0.0f ? vx / len : 0.0f;
        const float ny = len > 0.0f ? vy / len : 0.0f;
        const float power = p.pointGravityPower;
        if (power > 0.0f) {
            // Estimated arrival, at nine tenths of the time the distance takes at power units per
            // frame. For distance 100 and power 10 it is 9: at t 5 the push is 50, and from t 9 on
            // g stays at 8.1. The blend b is then 0.891 plus a tenth of the age ratio, which draws
            // the particle on towards the target.
            const float et = (len / power) * 0.9f;
            float g = t;
            if (float(truncToInt(et)) <= t) g = et * 0.9f;
            d.x += nx * power * g;
            d.y += ny * power * g;
            const float b = float(outQuad(g, et, double(0.9f), 0.0) + double(t / life) * 0.1);
            d.x = lerp(d.x, p.pointGravityTarget.x, b);
            d.y = lerp(d.y, p.pointGravityTarget.y, b);
        } else {
            d.x += nx * power * t;
            d.y += ny * power * t;
        }
    }

    d.direction = 0.0f;
    if (p.useTurnToDirection && !lookAhead) {
        // The copy is evaluated one frame later with the same seed, so the two positions differ by
        // motion alone. The lookAhead flag stops the recursion after this one level.
        particleDrawData ahead = d;
        updateParticle(time + 1.0f, ahead, true);
        const float wx = d.x - ahead.x;
        const float wy = d.y - ahead.y;
        const float len = std::sqrt(wx * wx + wy * wy);
        const float nx = len > 0.0f ? wx / len : 0.0f;
        const float dot = std::min(std::max(nx, -1.0f), 1.0f);  // (nx, ny) . (1, 0)
        float angle = effectmath::acosf(dot);
        // The arc cosine covers half a turn; a negative wy selects the other half. w points
        // backwards along the motion: moving along +y gives w = (0, -1), an angle of 3/2 pi, and
        // with the quarter turn added below a full turn, so such a particle looks unrotated.
        if (wy < 0.0f) angle = 6.2831855f - angle;  // cross((1, 0), w) < 0
        d.direction =
            float(double(angle) + 1.5707963146269321 + double(p.directionOffset) * 0.01745329238474369);
    }
}

}  // namespace ss
