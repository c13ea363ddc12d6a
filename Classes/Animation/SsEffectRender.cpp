/*
 * Plays one effect model: it builds an emitter for each emitter node it accepts, then computes the
 * particles for a frame and passes each live one to a listener and to drawSprite. reload fills
 * emitterList, indexed by node, and updateList, the same emitters in drawing order. For each frame
 * the caller sets the frame and calls play, update and draw in that order; update turns the frame
 * into drawFrame, which draw uses as its time. updateEffectPart runs this sequence for an
 * animation part and keeps its running time in an EffectPartClock.
 */
#include "Animation/SsEffectRender.h"

#include <algorithm>

#include "Animation/EffectMath.h"
#include "Animation/SsEffectFunction.h"
#include "engine/platform/Clock.h"

namespace ss {

using effectmath::truncToInt;

namespace {

// At most this many emitters under one parent (top-level ones under index 0).
constexpr int32_t kMaxEmittersPerParent = 10;

// The node index of the emitter that node i's emitter hangs under: 0 for a
// top-level emitter (its node hangs from the root, or stays outside the
// tree), else the emitter node above the particle node that is its parent.
int32_t emitterParentOf(const std::vector<SsEffectNode*>& nodes, int32_t i) {
    const int32_t p = attachedParentIndex(nodes, i);
    if (p <= 0) return 0;
    const int32_t q = attachedParentIndex(nodes, p);
    // For the chain root 0, emitter 1, particle 2, emitter 3, node 3 gives p = 2 and q = 1.
    // Whether q really is an emitter is not tested here; reload finds out from its emitterList
    // entry, which is null if it is not.
    return q > 0 ? q : 0;
}

}  // namespace

SsEffectRenderV2::~SsEffectRenderV2() { clearEmitterList(); }

// updateList holds plain pointers to objects that emitterList owns, so the two must be emptied
// together.
void SsEffectRenderV2::clearEmitterList() {
    emitterList.clear();
    updateList.clear();
}

// The model must outlive its use here, because the emitters keep pointers to the behaviours inside
// its nodes. Null leaves the renderer without emitters.
void SsEffectRenderV2::setEffectData(const SsEffectModel* model) {
    effectData = model;
    reload();
}

int SsEffectRenderV2::getCurrentFPS() const {
    if (!effectData || effectData->fps == 0) return 30;
    return effectData->fps;
}

// A model with a locked seed pins the offset to 0, so neither the loop count nor a part's
// wrapCounter varies its particles.
void SsEffectRenderV2::setSeedOffset(int32_t v) { seedOffset = effectData && effectData->seedLocked ? 0 : v; }

// Lower priority comes first. The tie-break on uid, the node index, gives a fixed order, which
// std::sort alone does not promise for equal elements.
bool compare_priority(const SsEffectEmitter* a, const SsEffectEmitter* b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->uid < b->uid;
}

// initEmitter copies baseSeed into the emitters, so a changed base seed reaches them only through
// another reload.
void SsEffectRenderV2::reload() {
    frame = 0.0f;
    stop();
    clearEmitterList();
    infinity = false;
    effectTimeLength = 0;
    if (!effectData) return;

    // Dividing by 100.0 keeps the fraction: 150 percent gives 1.5, where integer division would
    // give 1.
    layoutScale = SsPoint2(float(effectData->layoutScaleXPercent / 100.0),
                           float(effectData->layoutScaleYPercent / 100.0));

    const std::vector<SsEffectNode*>& nodes = effectData->getNodeList();
    const int32_t count = int32_t(nodes.size());
    std::vector<int32_t> emittersUnder(nodes.size(), 0);
    bool emitsForever = false;
    for (int32_t i = 0; i < count; ++i) {
        const SsEffectNode& node = *nodes[size_t(i)];
        if (node.GetType() != kEffectNodeEmitter) {
            // A node without an emitter still takes a slot, so that a position in emitterList
            // stays equal to the node index.
            emitterList.push_back(nullptr);
            continue;
        }
        // A parent's index is smaller than i, so its emitterList entry is already settled when it
        // is tested below.
        const int32_t parent = emitterParentOf(nodes, i);
        bool keep = ++emittersUnder[size_t(parent)] <= kMaxEmittersPerParent;
        // Child emitters nest one level deep at most, and a child needs its
        // parent emitter: one that was left out leaves out its children too.
        if (keep && parent != 0) keep = emitterParentOf(nodes, parent) == 0 && emitterList[size_t(parent)];
        if (!keep) {
            warning = true;
            emitterList.push_back(nullptr);
            continue;
        }
        auto e = std::make_unique<SsEffectEmitter>();
        e->parentIndex = parent;
        initEmitter(*e, node);
        if (e->emitter.infinite) emitsForever = true;
        emitterList.push_back(std::move(e));
    }
    // One endless emitter makes the whole effect endless, and update then does not wrap the frame.
    infinity = emitsForever;

    // Index order matters here too: a parent has run precalculate2 before a child adds the
    // parent's getTimeLength to its own. Lengths of 60 and 30 give the child a globalTime of 90.
    for (int32_t j = 0; j < count; ++j) {
        SsEffectEmitter* e = emitterList[size_t(j)].get();
        if (!e) continue;
        e->uid = j;
        e->precalculate2();
        if (e->parentIndex == 0) {
            e->parent = nullptr;
            e->globalTime = e->getTimeLength();
        } else {
            e->parent = emitterList[size_t(e->parentIndex)].get();
            e->globalTime = e->getTimeLength() + e->parent->getTimeLength();
        }
        updateList.push_back(e);
        // The test comes before the cast because a negative globalTime would turn into a huge
        // unsigned length.
        if (e->globalTime > 0) effectTimeLength = std::max(effectTimeLength, uint32_t(e->globalTime));
    }
    std::sort(updateList.begin(), updateList.end(), compare_priority);
}

// The steps are ordered: the seed and the delay are read from e.particle, so the node's elements
// have to be applied first.
void SsEffectRenderV2::initEmitter(SsEffectEmitter& e, const SsEffectNode& node) {
    e.behavior = node.GetMyBehavior();
    e.dispCell.cell = e.behavior->cell;
    e.dispCell.blendType = e.behavior->blendType;
    SsEffectFunctionExecuter::initializeEffect(e.behavior, &e);
    e.clampToLimits();

    // An override from the elements wins over the model's locked seed, which wins over baseSeed. A
    // locked seed of 2 gives 3 * 7573 = 22719; the unsigned arithmetic wraps on overflow.
    e.emitterSeed = baseSeed;
    if (e.particle.useSeedOverride)
        e.emitterSeed = uint32_t(e.particle.seedOverride);
    else if (effectData->seedLocked)
        e.emitterSeed = (uint32_t(effectData->lockedSeed) + 1u) * 7573u;

    // The delay lengthens the emission time.
    e.emitter.life = truncToInt(float(e.emitter.life) + e.particle.delay);
}

void SsEffectRenderV2::update() {
    if (!playing) return;
    drawFrame = frame;
    // A looping effect of length 0 (no emitters, or nothing to emit) has
    // nothing to wrap into: it stays at its frame.
    if (!infinity && isloop() && effectTimeLength > 0 && frame > float(effectTimeLength)) {
        // With a length of 100, frame 250.5 draws frame 50 with seed offset 2. Frame 100 itself is
        // not wrapped yet, and wrapping drops the fraction.
        drawFrame = float(uint32_t(truncToInt(frame)) % effectTimeLength);
        setSeedOffset(truncToInt(frame / float(effectTimeLength)));
    }
}

void SsEffectRenderV2::draw() {
    if (frame < 0.0f) return;
    // Done for all emitters before any is drawn: a child may sort ahead of its parent, and drawing
    // the child already updates the parent.
    for (SsEffectEmitter* e : updateList) e->setSeedOffset(seedOffset);
    for (SsEffectEmitter* e : updateList) {
        SsEffectEmitter* p = e->parent;
        if (!p) {
            particleDraw(e, drawFrame, nullptr, nullptr);
            continue;
        }
        // A child emitter runs once per parent particle, in that particle's
        // own time.
        p->updateEmitter(drawFrame, 0);
        for (int32_t n = 0; n < p->getParticleIDMax(); ++n) {
            const ParticleSlot& slot = p->getParticleDataFromID(n);
            // alive is not tested, so a child emitter runs on after its parent particle has died.
            if (!slot.born) continue;
            particleDrawData pd;
            pd.id = n;
            pd.parentId = 0;
            pd.startTime = slot.startTime;
            pd.endTime = slot.endTime;
            // At frame 50, a parent particle that started at 20 runs its child emitter at time 30.
            particleDraw(e, drawFrame - float(pd.startTime), p, &pd);
        }
    }
}

void SsEffectRenderV2::particleDraw(SsEffectEmitter* e, float time, SsEffectEmitter* parent,
                                    const particleDrawData* parentData) {
    if (!e) return;
    const int32_t parentId = parent && parentData ? parentData->id : 0;
    // One child emitter serves all particles of its parent in turn, so its slots are read right
    // after the update for this parentId.
    e->updateEmitter(time, parentId);
    for (int32_t n = 0; n < e->getParticleIDMax(); ++n) {
        const ParticleSlot& slot = e->getParticleDataFromID(n);
        if (!slot.born || !slot.alive) continue;
        particleDrawData d;
        d.id = slot.loop + n;
        d.parentId = parentId;
        d.startTime = slot.startTime;
        d.endTime = slot.endTime;
        if (parent && parentData) {
            // A child particle starts where its parent particle was when the
            // child particle was emitted.
            particleDrawData at;
            at.id = parentData->id;
            at.parentId = parentData->parentId;
            at.startTime = parentData->startTime;
            at.endTime = parentData->endTime;
            // The child's start counts from the parent particle's start: 5 under a particle
            // started at 20 evaluates the parent at 25. The sum is made in 64 bits before it
            // becomes a float.
            parent->updateParticle(float(int64_t(d.startTime) + parentData->startTime), at, false);
            e->position = SsPoint2(at.x, at.y);
        }
        e->updateParticle(time, d, false);
        // Runs ahead of drawSprite, so the listener also gets particles that have no cell or are
        // fully transparent.
        if (particleListener) particleListener(*e, d);
        const SsTColor<float> color(d.color.r / 255.0f, d.color.g / 255.0f, d.color.b / 255.0f,
                                    d.color.a / 255.0f);
        drawSprite(e->dispCell, SsPoint2(d.x, d.y), d.scale, d.rotation, d.direction, color,
                   e->behavior ? e->behavior->blendType : e->dispCell.blendType);
    }
}

void SsEffectRenderV2::drawSprite(const SsCellValue& dispCell, const SsPoint2&, const SsPoint2&, float, float,
                                  const SsTColor<float>& color, int32_t) {
    if (dispCell.cell.cellIndex == -1) return;
    const float alpha = color.a * (parentSprite ? float(parentOpacity) / 255.0f : 1.0f);
    if (alpha == 0.0f) return;
    // Here a sprite would be taken from the manager's effect-sprite pool to
    // show the particle. The pool is never filled, so there is none.
}

// The counter rises with each call, so two calls at the same clock reading still return different
// seeds.
uint32_t getRandomSeed() {
    static uint32_t seedMakeID = 123456;
    ++seedMakeID;
    return uint32_t(engine::Clock::time()) + seedMakeID;
}

// ---------------------------------------------------------------------------

std::unique_ptr<SsEffectRenderV2> createEffectPartRenderer(const SsEffectModel* model, SsPartState* partState,
                                                           SsManager* manager, uint32_t seed) {
    auto r = std::make_unique<SsEffectRenderV2>();
    r->setParentAnimeState(partState);
    r->setEffectData(model);
    r->setSsManeger(manager);
    r->setSeed(seed);
    // setEffectData has already reloaded once, but before the seed was set; this rebuilds the
    // emitters with it.
    r->reload();
    r->stop();
    r->setLoop(false);
    return r;
}

// Without the independent flag the time is recomputed from the parent's frame on each call, so it
// follows jumps in either direction. With the flag it is accumulated from dt and the effect loops
// by itself.
void updateEffectPart(SsEffectRenderV2& renderer, EffectPartClock& clock, const EffectPartFrame& f) {
    if (!clock.started) {
        clock.started = true;
        clock.runningTime = float(f.startTime);
    }
    renderer.setContentScaleEneble(f.contentScale);
    renderer.setParentSprite(f.sprite, f.partOpacity);
    // A hidden part returns before its clock is advanced, so an independent effect pauses while
    // hidden.
    if (!f.visible) return;
    if (!(f.loopFlags & EFFECT_LOOP_FLAG_INDEPENDENT)) {
        const int64_t t = int64_t(f.frameNo) - f.keyFrame;
        if (t >= 0) {
            // Frame 30 with key frame 10, speed 2 and start time 5 gives 20 * 2 + 5 = 45.
            clock.runningTime = float(t) * f.speed + float(f.startTime);
            renderer.setSeedOffset(f.wrapCounter);
            renderer.setFrame(clock.runningTime);
            renderer.play();
            renderer.update();
        }
    } else {
        // Dividing dt by the length of one frame gives frames: 0.5 at 30 fps and speed 1 adds 15.
        // An fps of 0 or less leaves the clock standing instead of dividing by zero.
        if (f.fps > 0) clock.runningTime = float(double(clock.runningTime) + double(f.dt) / (1.0 / f.fps) * f.speed);
        renderer.setLoop(true);
        renderer.setFrame(clock.runningTime);
        renderer.play();
        renderer.update();
    }
    renderer.draw();
}

}  // namespace ss
