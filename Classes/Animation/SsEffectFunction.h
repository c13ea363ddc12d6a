#pragma once
// How each kind of effect element configures an emitter. One stateless
// behaviour object per kind, found through effectFunctionTable by kind; the
// renderer runs the behaviours of a node's elements in list order when it
// sets up the node's emitter, and the emitter's parameters and switches are
// the result.
#include "Animation/SsEffectEmitter.h"
#include "Animation/SsEffectModel.h"

namespace ss {

class EffectFuncBase {
public:
    virtual ~EffectFuncBase() = default;
    // Writes the element's settings into the emitter. Does nothing here.
    virtual void initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* emitter) const;
};

#define SS_EFFECT_FUNC(Name)                                                                      \
    class Name : public EffectFuncBase {                                                          \
    public:                                                                                       \
        void initalizeEffect(const SsEffectElementBase* element, SsEffectEmitter* emitter) const override; \
    };
SS_EFFECT_FUNC(FuncParticleElementBasic)
SS_EFFECT_FUNC(FuncParticleElementRndSeedChange)
SS_EFFECT_FUNC(FuncParticleElementDelay)
SS_EFFECT_FUNC(FuncParticleElementGravity)
SS_EFFECT_FUNC(FuncParticleElementPosition)
SS_EFFECT_FUNC(FuncParticleElementRotation)
SS_EFFECT_FUNC(FuncParticleElementRotationTrans)
SS_EFFECT_FUNC(FuncParticleElementTransSpeed)
SS_EFFECT_FUNC(FuncParticleElementTangentialAcceleration)
SS_EFFECT_FUNC(FuncParticleElementInitColor)
SS_EFFECT_FUNC(FuncParticleElementTransColor)
SS_EFFECT_FUNC(FuncParticleElementAlphaFade)
SS_EFFECT_FUNC(FuncParticleElementSize)
SS_EFFECT_FUNC(FuncParticleElementTransSize)
SS_EFFECT_FUNC(FuncParticlePointGravity)
SS_EFFECT_FUNC(FuncParticleTurnToDirectionEnabled)
SS_EFFECT_FUNC(FuncParticleInfiniteEmitEnabled)
#undef SS_EFFECT_FUNC

// Indexed by kind; entry 0 is null, entries 1..17 are the one instance of
// each behaviour class.
extern const EffectFuncBase* const effectFunctionTable[18];

class SsEffectFunctionExecuter {
public:
    // Runs the behaviour of every element of the list, in list order.
    // Elements of a kind outside 1..17 are passed over.
    static void initializeEffect(const SsEffectBehavior* behavior, SsEffectEmitter* emitter);
};

}  // namespace ss
