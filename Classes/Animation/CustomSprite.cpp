/*
 * Holds a part's evaluated values, places its sprite in the part tree and draws it, either through
 * the ordinary sprite path or through a shader that blends the vertex colour into the texture. The
 * blend program is built on first request and shared through the engine's program cache, with its
 * uniform locations in statics that a world reset clears. Each draw also raises a flag on the
 * shared effect manager, whose update uses it to decide whether to take back the pool sprites
 * handed out.
 */
#include "Animation/CustomSprite.h"

#include <cstddef>

#include "Animation/AnimationPlayer.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLProgram.h"
#include "engine/graphics/GLStateCache.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/core/World.h"

namespace ss {

using engine::GLProgram;
using engine::GLStateCache;

// ---------------------------------------------------------------------------
// State

void State::init() {
    flags = 0;
    cellIndex = 0;
    x = y = z = 0.0f;
    pivotX = pivotY = 0.0f;
    rotationX = rotationY = rotationZ = 0.0f;
    scaleX = scaleY = 1.0f;
    opacity = 255;
    sizeX = sizeY = 1.0f;
    uvMoveX = uvMoveY = 0.0f;
    uvRotation = 0.0f;
    uvScaleX = uvScaleY = 1.0f;
    boundingRadius = 0.0f;
    flipX = flipY = visible = false;
    instanceRotationX = instanceRotationY = instanceRotationZ = 0.0f;
    instanceKeyFrame = instanceStartFrame = instanceEndFrame = instanceLoopCount = 0;
    instanceSpeed = 0.0f;
    instanceLoopFlags = 0;
    effectKeyFrame = effectStartTime = 0;
    effectSpeed = 0.0f;
    effectLoopFlags = 0;
}

// A field added to State must be added here too, or setState will drop a change made to that field
// alone. A NaN in a float field makes a state unequal even to itself, so such a state counts as
// changed each time.
bool State::operator==(const State& o) const {
    return flags == o.flags && cellIndex == o.cellIndex && x == o.x && y == o.y && z == o.z && pivotX == o.pivotX &&
           pivotY == o.pivotY && rotationX == o.rotationX && rotationY == o.rotationY && rotationZ == o.rotationZ &&
           scaleX == o.scaleX && scaleY == o.scaleY && opacity == o.opacity && sizeX == o.sizeX && sizeY == o.sizeY &&
           uvMoveX == o.uvMoveX && uvMoveY == o.uvMoveY && uvRotation == o.uvRotation && uvScaleX == o.uvScaleX &&
           uvScaleY == o.uvScaleY && boundingRadius == o.boundingRadius && flipX == o.flipX && flipY == o.flipY &&
           visible == o.visible && instanceRotationX == o.instanceRotationX &&
           instanceRotationY == o.instanceRotationY && instanceRotationZ == o.instanceRotationZ &&
           instanceKeyFrame == o.instanceKeyFrame && instanceStartFrame == o.instanceStartFrame &&
           instanceEndFrame == o.instanceEndFrame && instanceLoopCount == o.instanceLoopCount &&
           instanceSpeed == o.instanceSpeed && instanceLoopFlags == o.instanceLoopFlags &&
           effectKeyFrame == o.effectKeyFrame && effectStartTime == o.effectStartTime &&
           effectSpeed == o.effectSpeed && effectLoopFlags == o.effectLoopFlags;
}

// ---------------------------------------------------------------------------
// The blend shader

int CustomSprite::ssPartsBlendType = -1;
int CustomSprite::ssSelectorLocation = -1;
int CustomSprite::ssAlphaLocation = -1;
int CustomSprite::sshasPremultipliedAlpha = -1;

// The texel is un-premultiplied only when the texture is premultiplied and
// the texel not fully transparent. The vertex alpha is the blend rate.
const char* const CustomSprite::kBlendFragmentShader = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int u_selector;
uniform int u_partblend;
uniform float u_alpha;
uniform int u_hasPremultipliedAlpha;
void main()
{
    vec4 pixel = texture2D(u_texture, v_texCoord);
    if (u_hasPremultipliedAlpha != 0 && pixel.a > 0.0) pixel.rgb = pixel.rgb / pixel.a;
    float rate = v_fragmentColor.a;
    vec3 c;
    if (u_selector == 0) {
        c = pixel.rgb * (1.0 - rate) + v_fragmentColor.rgb * rate;
    } else if (u_selector == 1) {
        c = pixel.rgb * (1.0 - rate) + pixel.rgb * v_fragmentColor.rgb * rate;
    } else if (u_selector == 3) {
        c = pixel.rgb - v_fragmentColor.rgb * rate;
    } else {
        c = pixel.rgb + v_fragmentColor.rgb * rate;
    }
    float a = pixel.a * u_alpha;
    if (u_partblend == 1 || u_partblend == 3) c = c * a;
    gl_FragColor = vec4(c, a);
}
)";

namespace {

// Set when building the shader failed: it is not tried again until the
// engine world is reset (a new GL context).
bool& shaderFailed() {
    static bool failed = false;
    // The static initialiser registers the hook once, on the first call; the comma expression only
    // supplies a value to store. The locations are cleared together with the flag because they
    // belong to the program that was built before the reset.
    static const bool hooked = (engine::world::addResetHook("ss.CustomSprite.blendShader",
                                                           engine::world::kStageResources,
                                                           [] {
                                                               failed = false;
                                                               CustomSprite::ssPartsBlendType = -1;
                                                               CustomSprite::ssSelectorLocation = -1;
                                                               CustomSprite::ssAlphaLocation = -1;
                                                               CustomSprite::sshasPremultipliedAlpha = -1;
                                                           }),
                                true);
    (void)hooked;
    return failed;
}

}  // namespace

GLProgram* CustomSprite::getCustomShaderProgram() {
    bool& failed = shaderFailed();
    if (failed) return nullptr;
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    // A cache hit returns without looking up the locations again: it relies on the statics filled
    // when this program was built.
    if (GLProgram* p = cache->getGLProgram(kShaderKey)) return p;

    // Autoreleased: a program that is given up goes with the pool.
    GLProgram* p = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, kBlendFragmentShader);
    if (!p || !p->link()) {
        failed = true;
        return nullptr;
    }
    p->updateUniforms();
    ssPartsBlendType = p->getUniformLocation("u_partblend");
    ssSelectorLocation = p->getUniformLocation("u_selector");
    ssAlphaLocation = p->getUniformLocation("u_alpha");
    sshasPremultipliedAlpha = p->getUniformLocation("u_hasPremultipliedAlpha");
    // Only the selector and alpha uniforms are required. A program lacking either of the other two
    // is still accepted, with -1 as that location.
    if (ssSelectorLocation == -1 || ssAlphaLocation == -1) {
        failed = true;
        return nullptr;
    }
    // Uniform values go to the program in use, so it is made current before the defaults are set.
    p->use();
    p->setUniformLocationWith1i(ssPartsBlendType, 0);
    p->setUniformLocationWith1i(ssSelectorLocation, 0);
    p->setUniformLocationWith1f(ssAlphaLocation, 1.0f);
    p->setUniformLocationWith1i(sshasPremultipliedAlpha, 0);
    // The program enters the cache only after linking and the location check have passed, so a
    // failed build is not found there by a later call.
    cache->addGLProgram(p, kShaderKey);
    return p;
}

// ---------------------------------------------------------------------------
// CustomSprite

CustomSprite* CustomSprite::create() {
    auto* s = new CustomSprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->initState();
    // Taken after init, so changeShaderProgram(false) can put back the program the sprite started
    // with.
    s->_defaultShaderProgram = s->getGLProgram();
    s->autorelease();
    return s;
}

// The effect renderer keeps a pointer to _partState, which is declared after _refEffect and would
// therefore be destroyed before it. Resetting here lets the renderer go while that record still
// exists.
CustomSprite::~CustomSprite() { _refEffect.reset(); }

void CustomSprite::initState() {
    _mat = engine::Mat4();
    _state.init();
    _isStateChanged = true;
}

void CustomSprite::setState(const State& state) {
    // An equal state leaves the changed flag as it was rather than lowering it; only
    // setStateChanged(false) does that.
    if (_state == state) return;
    _state = state;
    _isStateChanged = true;
}

void CustomSprite::changeShaderProgram(bool useCustom) {
    if (useCustom == _useCustomShaderProgram) return;
    if (!useCustom) {
        setGLProgram(_defaultShaderProgram);
        _useCustomShaderProgram = false;
        return;
    }
    GLProgram* p = getCustomShaderProgram();
    // The flag stays false here, so a later request asks for the program again, which returns null
    // at once while the failure stands.
    if (!p) return;  // keeps the default program: colour blends are not shown
    setGLProgram(p);
    _useCustomShaderProgram = true;
}

void CustomSprite::setOpacity(uint8_t opacity) {
    engine::Sprite::setOpacity(opacity);
    _opacity = static_cast<float>(opacity) / 255.0f;
}

const engine::Mat4& CustomSprite::getNodeToParentTransform() const {
    // The parent's matrix is read only when this sprite's own transform is dirty. After a parent
    // part's matrix changes, this sprite must be marked dirty as well, or it keeps its old place.
    if (!isTransformDirty()) return _transform;
    engine::Sprite::getNodeToParentTransform();
    // The parent's matrix is already accumulated down the part tree, so one multiplication is
    // enough and no walk up the ancestors is needed.
    if (_ssParentPart) _transform = _ssParentPart->_mat * _transform;
    return _transform;
}

void CustomSprite::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    // Raised before the choice of path, so both ways of drawing count.
    SsManager::getInstance()->setUpdateFlag();
    if (!_useCustomShaderProgram) {
        engine::Sprite::draw(renderer, transform, flags);
        return;
    }
    drawWithBlendShader(renderer, transform);
}

void CustomSprite::drawWithBlendShader(engine::Renderer* renderer, const engine::Mat4& transform) {
    // Everything queued before this sprite is drawn first.
    renderer->flush();
    GLProgram* p = getGLProgram();
    if (!p) {
        engine::log("No shader program set for this node");
        return;
    }
    p->use();
    p->setUniformsForBuiltins(transform);
    GLStateCache::blendFunc(_blendFunc);
    GLStateCache::bindTexture2D(_texture ? _texture->getName() : 0);
    // For types 1 and 3 the shader multiplies the blended colour by the final alpha; for others it
    // leaves the colour as it is.
    p->setUniformLocationWith1i(ssPartsBlendType, _partsBlendFuncType);
    // 0 mixes, 1 multiplies, 3 subtracts and anything else adds. With a texel channel of 0.8, a
    // vertex channel of 0.5 and a rate of 0.5, these give 0.65, 0.6, 0.55 and 1.05 before alpha is
    // applied.
    p->setUniformLocationWith1i(ssSelectorLocation, _colorBlendFuncType);
    // Opacity travels as a uniform because the vertex alpha is already taken by the blend rate.
    p->setUniformLocationWith1f(ssAlphaLocation, _opacity);
    p->setUniformLocationWith1i(sshasPremultipliedAlpha, _hasPremultipliedAlpha);

    GLStateCache::enableVertexAttribs(GLStateCache::kVertexAttribFlagPosColorTex);
    // The attribute pointers are plain addresses into this sprite's quad, which the draw call
    // below reads.
    const auto* base = reinterpret_cast<const unsigned char*>(&_quad);
    constexpr int kStride = sizeof(engine::QuadVertex);
    engine::gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, engine::gl::FLOAT, false, kStride,
                                    base + offsetof(engine::QuadVertex, position));
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1: a vertex alpha of 128 is a blend
    // rate of about 0.5.
    engine::gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, engine::gl::UNSIGNED_BYTE, true, kStride,
                                    base + offsetof(engine::QuadVertex, color));
    engine::gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, engine::gl::FLOAT, false, kStride,
                                    base + offsetof(engine::QuadVertex, uv));
    // Four vertices as a strip make two triangles that share the middle two, so the quad's corners
    // must be stored in strip order.
    engine::gl::drawArrays(engine::gl::TRIANGLE_STRIP, 0, 4);
    engine::gl::checkError(__FILE__, "draw", __LINE__);

    // One batch, drawn outside the queue; listed with what the frame drew.
    renderer->addDrawnCommand(*this, "ss_blend", transform, _blendFunc);
}

// ---------------------------------------------------------------------------
// SsManager

namespace {
SsManager* s_ssManager = nullptr;
}

SsManager* SsManager::getInstance() {
    if (!s_ssManager) {
        s_ssManager = new SsManager();
        engine::world::addResetHook("ss.SsManager", engine::world::kStageResources - 1, [] {
            SsManager* m = s_ssManager;
            // The global is cleared before the release, so getInstance cannot hand out the manager
            // while it is being destroyed.
            s_ssManager = nullptr;
            if (m) m->release();
        });
    }
    return s_ssManager;
}

SsManager::~SsManager() {
    releseEffectBuffer();
    if (s_ssManager == this) s_ssManager = nullptr;
}

// With the flag down, sprites already handed out stay attached and the count is kept, so later
// requests continue from there. The sprites remain in the list after being detached, and setting
// the count to 0 makes them available again.
void SsManager::update() {
    if (_isUpdate) {
        for (int i = 0; i < _effectSpriteCount && size_t(i) < _effectSpriteList.size(); ++i) {
            CustomSprite* s = _effectSpriteList[size_t(i)];
            s->setVisible(false);
            s->removeFromParent(false);
        }
        _effectSpriteCount = 0;
    }
    _isUpdate = false;
}

// The count doubles as the index of the next free sprite. In a pool of three with two handed out,
// this returns the third and raises the count to 3; the next call gets null until update sets the
// count back.
CustomSprite* SsManager::getEffectBuffer() {
    if (_effectSpriteList.empty() || size_t(_effectSpriteCount) >= _effectSpriteList.size()) return nullptr;
    return _effectSpriteList[size_t(_effectSpriteCount++)];
}

void SsManager::setUpdateFlag() {
    // Off-screen draws leave the flag alone, so they do not by themselves cause the next update to
    // take sprites back.
    if (!_isOffscreen) _isUpdate = true;
}

void SsManager::releseEffectBuffer() {
    for (CustomSprite* s : _effectSpriteList) s->removeFromParent(true);
    _effectSpriteList.clear();
    // The count indexes the list, so both are reset together.
    _effectSpriteCount = 0;
}

}  // namespace ss
