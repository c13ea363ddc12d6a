#pragma once
// The renderer of one effect part: one emitter per emitter node of the
// effect's model, evaluated in closed form at the frame the player sets.
//
// Every live particle is computed and handed to drawSprite, which would take
// a sprite from the manager's effect-sprite pool to show it. Nothing ever
// fills that pool, so no particle is shown: the renderer computes and draws
// nothing. setParticleListener lets a caller see what was computed.
//
// How the player drives an effect part (see also createEffectPartRenderer and
// updateEffectPart below, which do exactly this):
//   when its animation starts: setParentAnimeState, setEffectData,
//     setSsManeger, setSeed(getRandomSeed()), reload, stop, setLoop(false);
//   every frame: setContentScaleEneble, setParentSprite; then, while the
//     part is visible, either (independent of the parent's frame) setLoop(true),
//     setFrame(own running time), play, update; or (dependent) when the time t
//     from the key frame is not negative setSeedOffset(wrap counter),
//     setFrame(t), play, update; and then draw.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Animation/SsEffectEmitter.h"
#include "Animation/SsEffectModel.h"

namespace ss {

// Engine-side classes the renderer only holds on to; it never looks inside.
class CustomSprite;  // the part sprite that shows the effect part
class SsManager;     // the process-wide effect-sprite pool
class SsPartState;   // the part state the player hands over; stored, not read

class SsEffectRenderV2 {
public:
    SsEffectRenderV2() = default;
    SsEffectRenderV2(const SsEffectRenderV2&) = delete;
    SsEffectRenderV2& operator=(const SsEffectRenderV2&) = delete;
    // Deletes the emitters.
    virtual ~SsEffectRenderV2();

    virtual void play() {
        paused = false;
        playing = true;
    }
    virtual void stop() { playing = false; }
    virtual void pause() {
        paused = true;
        playing = false;
    }
    virtual void setLoop(bool b) { looping = b; }
    virtual bool isplay() const { return playing; }
    virtual bool ispause() const { return paused; }
    virtual bool isloop() const { return looping; }
    // Takes the model and rebuilds the emitters. The model must outlive the
    // renderer (its data set stays loaded while a player draws it).
    virtual void setEffectData(const SsEffectModel* model);
    // The base seed is v x 7573 (wrapping).
    virtual void setSeed(uint32_t v) { baseSeed = v * 7573u; }
    virtual void setFrame(float f) { frame = f; }
    virtual float getFrame() const { return frame; }
    // Settles the frame to evaluate: a looping effect that does not emit for
    // ever wraps it into its length and takes the repetition count as the
    // seed offset. Does nothing while not playing.
    virtual void update();
    // Evaluates every particle of every emitter at the settled frame.
    virtual void draw();
    // Rebuilds the emitters from the model; frame 0, halted.
    virtual void reload();
    virtual uint32_t getEffectTimeLength() const { return effectTimeLength; }
    virtual void setParentAnimeState(SsPartState* state) { parentAnimeState = state; }
    // The model's frame rate, or 30 when there is no model or it says 0.
    virtual int getCurrentFPS() const;
    virtual bool isInfinity() const { return infinity; }
    // True once an emitter node had to be left out.
    virtual bool isWarning() const { return warning; }

    // 0 while the model's seed is locked, else v.
    void setSeedOffset(int32_t v);
    void setContentScaleEneble(bool b) { contentScaleEnabled = b; }
    // The part sprite, and the part's opacity (0..255) by which particle
    // alpha is multiplied; the renderer cannot read it from the sprite.
    void setParentSprite(CustomSprite* sprite, int partOpacity = 255) {
        parentSprite = sprite;
        parentOpacity = partOpacity;
    }
    void setSsManeger(SsManager* manager) { ssManager = manager; }

    // Called for every live particle that draw computes, with its emitter,
    // before it is handed to drawSprite. Empty by default.
    using ParticleListener = std::function<void(const SsEffectEmitter&, const particleDrawData&)>;
    void setParticleListener(ParticleListener listener) { particleListener = std::move(listener); }

    // One entry per node, in node order: the node's emitter or null.
    const std::vector<std::unique_ptr<SsEffectEmitter>>& getEmitterList() const { return emitterList; }
    // The emitters in draw order.
    const std::vector<SsEffectEmitter*>& getUpdateList() const { return updateList; }
    float getDrawFrame() const { return drawFrame; }
    int32_t getSeedOffset() const { return seedOffset; }
    const SsPoint2& getLayoutScale() const { return layoutScale; }

protected:
    void initEmitter(SsEffectEmitter& e, const SsEffectNode& node);
    void particleDraw(SsEffectEmitter* e, float time, SsEffectEmitter* parent, const particleDrawData* parentData);
    void drawSprite(const SsCellValue& dispCell, const SsPoint2& position, const SsPoint2& scale, float rotation,
                    float direction, const SsTColor<float>& color, int32_t blendType);
    void clearEmitterList();

    const SsEffectModel* effectData = nullptr;
    std::vector<std::unique_ptr<SsEffectEmitter>> emitterList;
    std::vector<SsEffectEmitter*> updateList;
    uint32_t baseSeed = 0;
    // The model's layout scale in percent / 100; like contentScaleEnabled it
    // serves only the placement of shown particles, and none is shown.
    SsPoint2 layoutScale;
    float frame = 0.0f;
    float drawFrame = 0.0f;
    uint32_t effectTimeLength = 0;
    bool infinity = false;
    SsPartState* parentAnimeState = nullptr;
    bool playing = false;
    bool paused = false;
    bool looping = false;
    int32_t seedOffset = 0;
    bool warning = false;
    bool contentScaleEnabled = true;
    CustomSprite* parentSprite = nullptr;
    int parentOpacity = 255;
    // Held for the effect-sprite pool; unused while nothing fills the pool.
    SsManager* ssManager = nullptr;
    ParticleListener particleListener;
};

// Draw order of emitters: lower priority first, then lower node index.
bool compare_priority(const SsEffectEmitter* a, const SsEffectEmitter* b);

// The clock's seconds plus a process-wide counter (from 123456) that rises
// before every call, so that effects made within one second still differ.
uint32_t getRandomSeed();

// ---------------------------------------------------------------------------
// Driving an effect part from the player

// What an effect part's sprite keeps between frames.
struct EffectPartClock {
    bool started = false;     // runningTime has been set from the start time
    float runningTime = 0.0f;  // the part's own effect clock, in effect frames
};

// One frame of an effect part: its evaluated effect values and what the
// player knows of the frame.
struct EffectPartFrame {
    int32_t frameNo = 0;     // the player's current frame
    float dt = 0.0f;         // seconds since the last engine frame
    int32_t fps = 30;        // the animation's frames per second
    int32_t wrapCounter = 0;  // the player's wrap counter
    bool visible = true;     // the part is not hidden in this frame
    int32_t keyFrame = 0;    // effect key frame
    int32_t startTime = 0;   // effect start time
    float speed = 1.0f;      // effect speed
    int32_t loopFlags = 0;   // EffectLoopFlag bits
    bool contentScale = false;  // the player's content-scale mode
    CustomSprite* sprite = nullptr;
    int partOpacity = 255;
};

// A renderer for an effect part whose animation starts, set up the way the
// player sets every effect part up: halted, not looping, seeded with seed
// (the player passes getRandomSeed()).
std::unique_ptr<SsEffectRenderV2> createEffectPartRenderer(const SsEffectModel* model, SsPartState* partState,
                                                           SsManager* manager, uint32_t seed);

// One frame of an effect part. A dependent effect (the independent bit of
// the loop flags clear) plays at (frameNo - keyFrame) x speed + startTime
// from its key frame on, seeded by the wrap counter; an independent one
// loops on its own clock, which advances by dt x fps x speed every frame.
// Nothing is evaluated while the part is hidden.
void updateEffectPart(SsEffectRenderV2& renderer, EffectPartClock& clock, const EffectPartFrame& frame);

}  // namespace ss
