/*
 * Translates a behaviour's list of elements into the parameters and switches of one emitter. The
 * executer picks a handler by the element's kind number; the handler confirms the element's class,
 * copies its settings and turns on the switch that updateParticle or updateEmitter tests. Handlers
 * write to the same emitter, so a later element overrides an earlier one. The basic element clears
 * the optional switches and therefore has to come before the elements that set them.
 */
#include "Animation/SsEffectFunction.h"

#include <algorithm>
#include <limits>

namespace ss {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// max - min of two ints read from the file, held inside the int range.
int32_t span(int32_t min, int32_t max) {
    // The subtraction is done in 64 bits because -2000000000 to 2000000000 spans 4000000000, too
    // much for an int32_t; the result is then held at 2147483647.
    int64_t d = int64_t(max) - int64_t(min);
    d = std::min<int64_t>(std::max<int64_t>(d, std::numeric_limits<int32_t>::min()),
                          std::numeric_limits<int32_t>::max());
    return int32_t(d);
}

// Per channel: the smaller bound as the start, the difference as the span.
void orderedColorRange(const VarianceValue<SsColor>& range, SsColor& start, SsColor& spanOut) {
    const SsColor a = range.getMinValue();
    const SsColor b = range.getMaxValue();
    // Ordering matters because the span is unsigned: bounds 200 and 50 give start 50 and span 150.
    // Each channel is ordered alone, so the start colour can mix channels of both bounds.
    auto channel = [](unsigned char x, unsigned char y, unsigned char& lo, unsigned char& d) {
        lo = std::min(x, y);
        d = static_cast<unsigned char>(std::max(x, y) - lo);
    };
    channel(a.r, b.r, start.r, spanOut.r);
    channel(a.g, b.g, start.g, spanOut.g);
    channel(a.b, b.b, start.b, spanOut.b);
    channel(a.a, b.a, start.a, spanOut.a);
}

// A range as the evaluation draws it: start + span x R.
void startAndSpan(const VarianceValue<float>& range, float& start, float& span) {
    // Reversed bounds need no ordering here: 10 and 4 give start 10 and span -6, and the draw
    // still falls between them. As R stays below 1, a draw runs from the minimum towards the
    // maximum.
    start = range.getMinValue();
    span = range.getMaxValue() - range.getMinValue();
}
void startAndSpan(const VarianceValue<float>& x, const VarianceValue<float>& y, SsPoint2& start, SsPoint2& span) {
    startAndSpan(x, start.x, span.x);
    startAndSpan(y, start.y, span.y);
}

// The element as its own class; null when the kind and class disagree.
template <typename T>
const T* as(const SsEffectElementBase* e) {
    // The cast is checked at run time, so an element of another class gives null, and the handlers
    // then leave the emitter as it is.
    return dynamic_cast<const T*>(e);
}

}  // namespace

void EffectFuncBase::initalizeEffect(const SsEffectElementBase*, SsEffectEmitter*) const {}

void FuncParticleElementBasic::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementBasic>(element);
    if (!s) return;
    emitterParameter& em = e->emitter;
    particleParameter& p = e->particle;
    e->priority = s->priority;
    em.emitMax = s->maxParticles;
    em.interval = s->emitInterval;
    em.life = s->emitterLife;
    em.emitCount = s->particlesPerEmit;
    // Bounds 15 and 30 are stored as 15 and 15; precalculate2 draws whole lives of 15 to 29 frames
    // from them.
    em.particleLife = s->particleLife.getMinValue();
    em.particleLifeRange = span(s->particleLife.getMinValue(), s->particleLife.getMaxValue());
    em.infinite = false;
    p.scale = SsPoint2(1.0f, 1.0f);
    startAndSpan(s->speed, p.speed, p.speedRange);
    // The quarter turn makes angle 0 point along +y. The spread gets no such shift, since
    // updateParticle centres it on the angle.
    p.angle = (s->angle + 90.0f) * kDegreesToRadians;
    p.angleRange = s->angleSpread * kDegreesToRadians;
    p.gravity = SsPoint2();
    p.offset = SsPoint2();
    p.offsetRange = SsPoint2();
    p.delay = 0.0f;
    // These are the switches of all the optional features. Clearing them is enough to drop
    // leftovers such as an old gravity target, because those values are read only while their
    // switch is on. A new feature's switch belongs in this list too.
    p.useGravity = p.useOffset = p.useRotation = p.useRotationTrans = p.useTangentialAccel = false;
    p.useColor = p.useEndColor = p.useSize = p.useEndSize = p.usePointGravity = false;
    p.useAlphaFade = p.useSpeedChange = p.useTurnToDirection = p.useSeedOverride = false;
}

void FuncParticleElementRndSeedChange::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementRndSeedChange>(element);
    if (!s) return;
    // Unsigned arithmetic lets a negative or very large seed wrap instead of overflowing. Seed 0
    // gives 7573, the same as an emitter without this element.
    const uint32_t seed = uint32_t(s->seed) + 7573u;
    e->particle.useSeedOverride = true;
    e->particle.seedOverride = int32_t(seed);
    // This is the value precalculate2 and updateParticle seed from, so it has to be set before the
    // emission plan is made.
    e->emitterSeed = seed;
}

void FuncParticleElementDelay::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    // The delay moves the first emission of every slot: 30 makes the offsets start at 30 instead
    // of 0.
    if (const auto* s = as<ParticleElementDelay>(element)) e->particle.delay = float(s->delayFrames);
}

void FuncParticleElementGravity::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementGravity>(element);
    if (!s) return;
    e->particle.useGravity = true;
    // Taken per frame squared: updateParticle adds half of it times the squared age, so -0.2 moves
    // a particle by -10 after 10 frames.
    e->particle.gravity = s->gravity;
}

void FuncParticleElementPosition::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementPosition>(element);
    if (!s) return;
    particleParameter& p = e->particle;
    p.useOffset = true;
    // X and y are drawn separately, so births fill a rectangle. Bounds -10 and 10 become offset
    // -10 and range 20.
    startAndSpan(s->offsetX, s->offsetY, p.offset, p.offsetRange);
}

void FuncParticleElementRotation::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementRotation>(element);
    if (!s) return;
    particleParameter& p = e->particle;
    p.useRotation = true;
    startAndSpan(s->rotation, p.rotation, p.rotationRange);
    // The speed is in degrees per frame, as it is multiplied by the age and added to a rotation in
    // degrees.
    startAndSpan(s->rotationSpeed, p.rotationSpeed, p.rotationSpeedRange);
}

void FuncParticleElementRotationTrans::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementRotationTrans>(element);
    if (!s) return;
    // Has an effect only together with a rotation element, because updateParticle looks at this
    // switch inside the useRotation branch.
    e->particle.useRotationTrans = true;
    e->particle.endRotationFactor = s->endRotationFactor;
    // Stored as a share of the life: 50 percent of a 40-frame life ends the change of speed at
    // frame 20.
    e->particle.endLifeRatio = s->endLifePercent / 100.0f;
}

void FuncParticleElementTransSpeed::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementTransSpeed>(element);
    if (!s) return;
    e->particle.useSpeedChange = true;
    // The amount is for the whole life, as updateParticle divides it by the life: 6 over 30 frames
    // is 0.2 per frame.
    startAndSpan(s->speedChange, e->particle.speedChange, e->particle.speedChangeRange);
}

void FuncParticleElementTangentialAcceleration::initalizeEffect(const SsEffectElementBase* element,
                                                                SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementTangentialAcceleration>(element);
    if (!s) return;
    e->particle.useTangentialAccel = true;
    // Kept unscaled; the particle's own life and speed, which decide how fast it turns, are known
    // only when it is evaluated.
    startAndSpan(s->acceleration, e->particle.tangentialAccel, e->particle.tangentialAccelRange);
}

void FuncParticleElementInitColor::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementInitColor>(element);
    if (!s) return;
    e->particle.useColor = true;
    // The drawn colour replaces the white that a particle has without this element.
    orderedColorRange(s->color, e->particle.color, e->particle.colorRange);
}

void FuncParticleElementTransColor::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementTransColor>(element);
    if (!s) return;
    e->particle.useEndColor = true;
    orderedColorRange(s->endColor, e->particle.endColor, e->particle.endColorRange);
}

void FuncParticleElementAlphaFade::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementAlphaFade>(element);
    if (!s) return;
    e->particle.useAlphaFade = true;
    // The pair holds two thresholds here, not bounds for a random draw. With 20 and 80, alpha
    // rises until 20 percent of the life, holds, and falls after 80 percent.
    e->particle.fadeInEnd = s->fadePercent.getMinValue();
    e->particle.fadeOutStart = s->fadePercent.getMaxValue();
}

void FuncParticleElementSize::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementSize>(element);
    if (!s) return;
    particleParameter& p = e->particle;
    p.useSize = true;
    startAndSpan(s->sizeX, s->sizeY, p.scale, p.scaleRange);
    // The factor multiplies width and height alike: a width of 1 to 2 with factor 0.5 comes out
    // between 0.5 and 1.
    startAndSpan(s->scaleFactor, p.scaleFactor, p.scaleFactorRange);
}

void FuncParticleElementTransSize::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticleElementTransSize>(element);
    if (!s) return;
    particleParameter& p = e->particle;
    // Works without a size element as well; the particle then changes from scale 1 to the end
    // size.
    p.useEndSize = true;
    startAndSpan(s->endSizeX, s->endSizeY, p.endScale, p.endScaleRange);
    startAndSpan(s->endScaleFactor, p.endScaleFactor, p.endScaleFactorRange);
}

void FuncParticlePointGravity::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    const auto* s = as<ParticlePointGravity>(element);
    if (!s) return;
    e->particle.usePointGravity = true;
    e->particle.pointGravityTarget = s->target;
    // The sign picks the behaviour: a positive power pulls towards the target and eases in near
    // it, a negative one pushes away at a steady rate, and zero leaves the particle alone.
    e->particle.pointGravityPower = s->power;
}

void FuncParticleTurnToDirectionEnabled::initalizeEffect(const SsEffectElementBase* element,
                                                         SsEffectEmitter* e) const {
    const auto* s = as<ParticleTurnToDirectionEnabled>(element);
    if (!s) return;
    // This makes updateParticle evaluate the particle a second time, so it roughly doubles the
    // work per particle.
    e->particle.useTurnToDirection = true;
    e->particle.directionOffset = s->angleOffset;  // degrees; turned into radians where it is used
}

void FuncParticleInfiniteEmitEnabled::initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* e) const {
    // No setting is read; the cast serves as the class check. The flag makes updateEmitter skip
    // its end-of-emission test, so the slots go on cycling past the emitter's life.
    if (as<ParticleInfiniteEmitEnabled>(element)) e->emitter.infinite = true;
}

namespace {

// The handlers hold no state, so one constant instance of each can serve every emitter.
const FuncParticleElementBasic funcBasic{};
const FuncParticleElementRndSeedChange funcRndSeedChange{};
const FuncParticleElementDelay funcDelay{};
const FuncParticleElementGravity funcGravity{};
const FuncParticleElementPosition funcPosition{};
const FuncParticleElementRotation funcRotation{};
const FuncParticleElementRotationTrans funcRotationTrans{};
const FuncParticleElementTransSpeed funcTransSpeed{};
const FuncParticleElementTangentialAcceleration funcTangentialAcceleration{};
const FuncParticleElementInitColor funcInitColor{};
const FuncParticleElementTransColor funcTransColor{};
const FuncParticleElementAlphaFade funcAlphaFade{};
const FuncParticleElementSize funcSize{};
const FuncParticleElementTransSize funcTransSize{};
const FuncParticlePointGravity funcPointGravity{};
const FuncParticleTurnToDirectionEnabled funcTurnToDirection{};
const FuncParticleInfiniteEmitEnabled funcInfiniteEmit{};

}  // namespace

// The position in this table is the kind number that getType returns, so entries cannot be
// reordered. A new kind also needs the array size, here and in the declaration, and the upper
// bound in initializeEffect raised.
const EffectFuncBase* const effectFunctionTable[18] = {
    nullptr,          &funcBasic,          &funcRndSeedChange, &funcDelay,
    &funcGravity,     &funcPosition,       &funcRotation,      &funcRotationTrans,
    &funcTransSpeed,  &funcTangentialAcceleration, &funcInitColor, &funcTransColor,
    &funcAlphaFade,   &funcSize,           &funcTransSize,     &funcPointGravity,
    &funcTurnToDirection, &funcInfiniteEmit,
};

void SsEffectFunctionExecuter::initializeEffect(const SsEffectBehavior* behavior, SsEffectEmitter* emitter) {
    if (!behavior || !emitter) return;
    for (const SsEffectElementBase* element : behavior->elements) {
        if (!element) continue;
        const int32_t kind = element->getType();
        // Checked before the table is indexed: kind 0 would call through the null entry and kind
        // 18 would read past the end.
        if (kind < 1 || kind > 17) continue;
        effectFunctionTable[kind]->initalizeEffect(element, emitter);
    }
}

}  // namespace ss
