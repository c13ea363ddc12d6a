#pragma once
// The sprite of one part of a playing animation, the process-wide effect
// sprite manager, and the blend shader that mixes a vertex colour into the
// texture.
//
// A part sprite keeps the part's evaluated state, its place in the part tree
// (parent part, accumulated matrix), the nested player of an instance part
// and the effect renderer of an effect part. All part sprites of a player are
// siblings under it; the part tree is applied by stacking the parent part's
// matrix in getNodeToParentTransform. A part draws through the engine's
// ordinary sprite path, or, while its frame carries a colour blend, through
// the blend shader: then the renderer's queue is flushed and the quad is
// drawn at once through the GL layer (recorded without a GL context).
#include <memory>
#include <vector>

#include "Animation/SsEffectRender.h"
#include "engine/core/Mat4.h"
#include "engine/graphics/Sprite.h"

namespace engine {
class GLProgram;
class Renderer;
}  // namespace engine

namespace ss {

class Player;

// The evaluated values of one part in one frame.
struct State {
    int flags;      // the frame stream flags of the part (PartFlag bits)
    int cellIndex;  // -1 = none
    float x, y, z;
    float pivotX, pivotY;  // the sprite's anchor: part pivot (y negated) + cell pivot + 0.5
    float rotationX, rotationY, rotationZ;  // degrees, negated
    float scaleX, scaleY;
    int opacity;  // 0..255, after the player's alpha
    float sizeX, sizeY;
    float uvMoveX, uvMoveY;
    float uvRotation;  // degrees
    float uvScaleX, uvScaleY;
    float boundingRadius;
    bool flipX, flipY;
    // Not hidden by the frame. A zero opacity hides the sprite but leaves this set.
    bool visible;
    float instanceRotationX, instanceRotationY, instanceRotationZ;  // the player's instance rotation
    int instanceKeyFrame, instanceStartFrame, instanceEndFrame, instanceLoopCount;
    float instanceSpeed;
    int instanceLoopFlags;  // InstanceLoopFlag bits
    int effectKeyFrame, effectStartTime;
    float effectSpeed;
    int effectLoopFlags;  // EffectLoopFlag bits

    State() { init(); }
    // Every field 0, except the scales, sizes and UV scales (1) and opacity (255).
    void init();
    bool operator==(const State& o) const;
    bool operator!=(const State& o) const { return !(*this == o); }
};

// A record each part sprite hands to its effect renderer; the renderer keeps
// the pointer and reads nothing from it.
class SsPartState {
public:
    virtual ~SsPartState() = default;
};

class CustomSprite : public engine::Sprite {
public:
    static CustomSprite* create();
    ~CustomSprite() override;

    // Matrix = identity, state = State::init, changed.
    void initState();
    // Marks the sprite changed when any field differs (compared exactly).
    void setState(const State& state);
    const State& getState() const { return _state; }
    const State& getPreviousState() const { return _prevState; }
    void setPreviousState(const State& state) { _prevState = state; }
    bool isStateChanged() const { return _isStateChanged; }
    void setStateChanged(bool changed) { _isStateChanged = changed; }

    // The blend shader (true) or the sprite's default program. Asking for
    // the shader when it cannot be had keeps the default.
    void changeShaderProgram(bool useCustom);
    bool isCustomShaderProgramEnabled() const { return _useCustomShaderProgram; }
    // The shader's program, built on first need; null once it has failed.
    static engine::GLProgram* getCustomShaderProgram();

    void setColorBlendFunc(int type) { _colorBlendFuncType = type; }
    int getColorBlendFunc() const { return _colorBlendFuncType; }
    void setPartsBlendFunc(int type) { _partsBlendFuncType = type; }
    int getPartsBlendFunc() const { return _partsBlendFuncType; }
    void sethasPremultipliedAlpha(int premultiplied) { _hasPremultipliedAlpha = premultiplied; }
    int gethasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    // The four corners, for direct editing.
    engine::Quad& getAttributeRef() { return getQuad(); }
    // The node opacity, and opacity / 255 for the shader.
    void setOpacity(uint8_t opacity) override;
    float getShaderOpacity() const { return _opacity; }

    // The part tree.
    void setParentPart(CustomSprite* parent) { _ssParentPart = parent; }
    CustomSprite* getParentPart() const { return _ssParentPart; }
    const engine::Mat4& getPartMatrix() const { return _mat; }
    void setPartMatrix(const engine::Mat4& m) { _mat = m; }
    // The own transform, stacked on the parent part's matrix.
    const engine::Mat4& getNodeToParentTransform() const override;

    // The nested player of an instance part (a child node of this sprite).
    Player* getChildPlayer() const { return _ssplayer; }
    void setChildPlayer(Player* player) { _ssplayer = player; }
    // The own frame clock of an independent instance part.
    float& instanceClock() { return _liveFrame; }

    // The effect part's renderer (owned) and its clock.
    SsEffectRenderV2* getEffectRenderer() const { return _refEffect.get(); }
    void setEffectRenderer(std::unique_ptr<SsEffectRenderV2> renderer) { _refEffect = std::move(renderer); }
    SsPartState* getPartState() { return &_partState; }
    EffectPartClock& effectClock() { return _effectClock; }

    // Counts for the effect manager, then draws through the sprite path or
    // the blend shader.
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    // Uniform locations of the blend shader, -1 until it is built.
    static int ssPartsBlendType;
    static int ssSelectorLocation;
    static int ssAlphaLocation;
    static int sshasPremultipliedAlpha;

    // The key of the blend shader's program in the engine's program cache.
    static constexpr const char* kShaderKey = "ss.CustomSprite.blend";
    // The shader's fragment source.
    static const char* const kBlendFragmentShader;

protected:
    CustomSprite() = default;

private:
    void drawWithBlendShader(engine::Renderer* renderer, const engine::Mat4& transform);

    engine::GLProgram* _defaultShaderProgram = nullptr;
    bool _useCustomShaderProgram = false;
    float _opacity = 1.0f;
    int _hasPremultipliedAlpha = 0;
    int _colorBlendFuncType = 0;
    int _partsBlendFuncType = 0;
    engine::Mat4 _mat;
    State _state;
    bool _isStateChanged = true;
    CustomSprite* _ssParentPart = nullptr;
    Player* _ssplayer = nullptr;
    float _liveFrame = 0.0f;
    std::unique_ptr<SsEffectRenderV2> _refEffect;
    SsPartState _partState;
    State _prevState;
    EffectPartClock _effectClock;
};

// The process-wide manager that effect renderers would take particle
// sprites from. Nothing fills its pool, so particles are computed and never
// shown; it keeps the update flag that part sprites raise when they draw.
class SsManager : public engine::Ref {
public:
    // Made on first use; kept until the engine world is reset.
    static SsManager* getInstance();

    // Called by every player at the start of its frame: when the flag is
    // up, takes back the pool sprites handed out since, then lowers it.
    void update();
    // A pool sprite, or null when none is left (always, the pool being empty).
    CustomSprite* getEffectBuffer();
    // Raised by every part sprite's draw, unless off-screen rendering is on.
    void setUpdateFlag();
    bool getUpdateFlag() const { return _isUpdate; }
    void setUseOffscreenRendering(bool on) { _isOffscreen = on; }
    // Detaches every pool sprite and empties the pool.
    void releseEffectBuffer();
    size_t poolSize() const { return _effectSpriteList.size(); }

private:
    SsManager() = default;
    ~SsManager() override;

    std::vector<CustomSprite*> _effectSpriteList;
    int _effectSpriteCount = 0;
    bool _isUpdate = true;
    bool _isOffscreen = false;
};

}  // namespace ss
