/*
 * Keeps a sprite's four corners in step with its frame, texture, rect, flips and displayed colour.
 * A new frame passes through setTexture and then setTextureRect, which ends in updateQuadFromRect;
 * that rebuilds positions and texture coordinates and finishes with updateColor. Each step reads
 * fields stored by the one before, so their order matters. Frame and texture are held by reference
 * count, taken in hold and dropped in the destructor.
 */
#include "engine/graphics/Sprite.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/ResourceReport.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/TextureCache.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Shared by all sprites and not retained; the reset hook in setDefaultGLProgram clears it so that
// it does not outlive its owner.
GLProgram* g_defaultProgram = nullptr;

// Takes a reference on `next` before dropping the one on `held`, so that
// setting the same object again is safe.
template <typename T>
void hold(T*& held, T* next) {
    if (next) next->retain();
    if (held) held->release();
    held = next;
}

}  // namespace

Sprite::Sprite() { _anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() {
    if (_spriteFrame) _spriteFrame->release();
    if (_texture) _texture->release();
}

Sprite* Sprite::create() { return createAndInit(new Sprite()); }

Sprite* Sprite::create(const std::string& imageFile) {
    auto* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithFile(imageFile));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithTexture(texture, rect));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return autoreleasedOrNull(s, s->initWithSpriteFrame(frame));
}

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO); }

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (!texture) {
        // Reported by the cache; draw a stand-in of the usual size instead.
        const int side = SpriteFrameCache::kStandInPixels;
        texture = Texture2D::createSynthetic(side, side, "stand-in:" + imageFile);
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    // Copied at init, so a later change of the default reaches new sprites only.
    _defaultGLProgram = _glProgram = g_defaultProgram;
    _flippedX = _flippedY = false;
    // The texture goes first: setTextureRect divides by its pixel size to get the texture
    // coordinates.
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        assertLog("Invalid spriteFrame for sprite");
        return false;
    }
    // The frame gives the texture, the rect and the quad: set once.
    if (!Node::init()) return false;
    _defaultGLProgram = _glProgram = g_defaultProgram;
    _flippedX = _flippedY = false;
    setSpriteFrame(frame);
    return true;
}

// ---- Frame and texture --------------------------------------------------------

void Sprite::setSpriteFrame(std::string_view name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        assertLog("Invalid spriteFrame for sprite");
        return;
    }
    // Called before any field changes, and only when the frame really differs.
    if (timeline::recording() && frame != _spriteFrame) timeline::changing(this);
    hold(_spriteFrame, frame);
    setFrameNameFrom(frame);
    setTexture(frame->getTexture());
    // Must be stored before the rect, as updateQuadFromRect reads it. The protected setTextureRect
    // called next leaves it alone, while the public one clears it.
    _unflippedOffsetFromCenter = frame->getOffset();
    // Runs even when the same frame is set again, so direct edits of the quad are lost then too.
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Assigned in place: a frame change keeps the name's storage (a conditional
// between the name and an empty string would copy it into a new one first).
void Sprite::setFrameNameFrom(SpriteFrame* frame) {
    if (frame)
        _spriteFrameName = frame->getName();
    else
        _spriteFrameName.clear();
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again changes nothing, so direct edits of the corners last.
    if (texture == _texture) return;
    hold(_texture, texture);
    // The new texture may differ in premultiplied alpha, which decides both the blend and the
    // corner colours. The texture coordinates wait for the next setTextureRect or flip.
    updateBlendFuncFromTexture();
    updateColor();
}

void Sprite::setTextureRect(const Rect& rect) {
    _unflippedOffsetFromCenter = Vec2::ZERO;
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    // Must come before the quad is rebuilt, because the positions are centred within the content
    // size.
    setContentSize(untrimmedSize);
    updateQuadFromRect();
}

void Sprite::updateQuadFromRect() {
    // Positions: the trimmed rect inside the untrimmed content, moved by the
    // frame's offset (mirrored with the flips).
    Vec2 offset = _unflippedOffsetFromCenter;
    if (_flippedX) offset.x = -offset.x;
    if (_flippedY) offset.y = -offset.y;
    // Content 100 x 80, rect 60 x 40 and offset (5, -10) give x from 25 to 85 and y from 10 to 50.
    // Flipped in x the offset becomes -5, and x runs from 15 to 75.
    const float x1 = offset.x + (_contentSize.width - _rect.size.width) / 2.0f;
    const float y1 = offset.y + (_contentSize.height - _rect.size.height) / 2.0f;
    const float x2 = x1 + _rect.size.width;
    const float y2 = y1 + _rect.size.height;
    _quad.bl.position = Vec3(x1, y1, 0);
    _quad.br.position = Vec3(x2, y1, 0);
    _quad.tl.position = Vec3(x1, y2, 0);
    _quad.tr.position = Vec3(x2, y2, 0);

    // Texture coordinates.
    float left = 0, right = 0, top = 0, bottom = 0;
    // Without a texture all coordinates stay 0 and nothing is divided.
    if (_texture) {
        const float scale = contentScaleFactor();
        const float atlasW = static_cast<float>(_texture->getPixelsWide());
        const float atlasH = static_cast<float>(_texture->getPixelsHigh());
        const float x = _rect.origin.x * scale, y = _rect.origin.y * scale;
        const float w = _rect.size.width * scale, h = _rect.size.height * scale;
        // A rotated rect keeps the sprite's own width and height, so they trade places in the
        // texture. At (100, 200), 30 wide and 50 high, in a 1000 x 1000 texture at scale 1, u runs
        // from 0.1 to 0.15 and v from 0.2 to 0.23.
        if (_rectRotated) {
            left = x / atlasW;
            right = (x + h) / atlasW;
            top = y / atlasH;
            bottom = (y + w) / atlasH;
        } else {
            left = x / atlasW;
            right = (x + w) / atlasW;
            top = y / atlasH;
            bottom = (y + h) / atlasH;
        }
    }
    if (_rectRotated) {
        // Stored a quarter turn clockwise: the texture's x runs down the
        // sprite, its y from right to left.
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        // With those numbers and no flips, bl reads (0.1, 0.2) and br (0.1, 0.23): going right
        // across the sprite changes only v, so a flip in x swaps v here, where an upright frame
        // swaps u.
        _quad.bl.uv = Tex2F{left, top};
        _quad.br.uv = Tex2F{left, bottom};
        _quad.tl.uv = Tex2F{right, top};
        _quad.tr.uv = Tex2F{right, bottom};
    } else {
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.uv = Tex2F{left, bottom};
        _quad.br.uv = Tex2F{right, bottom};
        _quad.tl.uv = Tex2F{left, top};
        _quad.tr.uv = Tex2F{right, top};
    }
    updateColor();
}

bool Sprite::isOpacityModifyRGB() const { return _texture && _texture->hasPremultipliedAlpha(); }

void Sprite::updateColor() {
    const uint8_t o = _displayedOpacity;
    Color4B c(_displayedColor, o);
    if (isOpacityModifyRGB()) {
        // The product is worked out as an int, so it cannot overflow: 200 at opacity 128 is 25600
        // / 255, cut to 100.
        c.r = static_cast<uint8_t>(c.r * o / 255);
        c.g = static_cast<uint8_t>(c.g * o / 255);
        c.b = static_cast<uint8_t>(c.b * o / 255);
    }
    _quad.bl.color = _quad.br.color = _quad.tl.color = _quad.tr.color = c;
}

void Sprite::onDisplayedColorChanged() { updateColor(); }

// ---- Flips and blending ----------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    // An unchanged flag returns early and leaves direct edits of the quad in place.
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // Rebuilt from the stored rect and unflipped offset, not by mirroring the present quad, so
    // flipping back gives the original corners.
    updateQuadFromRect();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuadFromRect();
}

void Sprite::setBlendFunc(const BlendFunc& blend) {
    _blendFunc = blend;
    // From now on updateBlendFuncFromTexture does nothing, and the chosen blend survives texture
    // and frame changes.
    _blendFuncSet = true;
}

void Sprite::updateBlendFuncFromTexture() {
    if (_blendFuncSet) return;
    // No texture gives the premultiplied blend, the same value the member starts with.
    _blendFunc = !_texture || _texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                                 : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// ---- Program seam -------------------------------------------------------------------

void Sprite::setDefaultGLProgram(GLProgram* program) {
    // Whoever owns the program goes with the engine world: forget it then.
    world::addResetHook("Sprite.defaultGLProgram", world::kStageResources, [] { g_defaultProgram = nullptr; });
    g_defaultProgram = program;
}

GLProgram* Sprite::getDefaultGLProgramForSprites() { return g_defaultProgram; }

// ---- Drawing ----------------------------------------------------------------------------

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    // The corners stay in local points and the transform places them, so moving a sprite needs no
    // new quad.
    renderer->addCommand(*this, "quad", transform, _blendFunc);
}

}  // namespace engine
