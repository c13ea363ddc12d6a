#pragma once
// The sprite: a textured quad. Its four corners (position, colour, texture
// coordinate) can be read and edited directly, under these rules:
//
// 1. setTextureRect(rect) always resets all four corners, even when the rect
//    is unchanged: positions bl (0, 0), br (w, 0), tl (0, h), tr (w, h) in
//    local points, y up; texture coordinates from the rect in pixels (rect x
//    the content scale factor) over the texture's pixel size W x H,
//    u = x/W ... (x + w)/W, v = y/H at the top ... (y + h)/H at the bottom;
//    colours as in rule 3.
// 2. Flipping x swaps the left and right u; flipping y swaps the top and
//    bottom v (the corners are reset as in rule 1).
// 3. setColor and setOpacity (and any change of the displayed values) rewrite
//    the corner colours from the displayed colour and opacity: (r, g, b, o)
//    for straight alpha, (r*o/255, g*o/255, b*o/255, o) when the texture's
//    alpha is premultiplied.
// 4. Direct edits of the quad last until the next of 1-3. Position, scale
//    and rotation never touch the quad.
//
// A sprite made from a frame keeps that frame and its texture (retained):
// removing the sheet or the texture from the caches does not affect it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Node.h"

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture2D;

struct Tex2F {
    float u = 0.0f;
    float v = 0.0f;
    bool operator==(const Tex2F& o) const { return u == o.u && v == o.v; }
};

// One corner: 24 bytes, position at +0, colour at +12, texture coordinate
// at +16, so a quad can be handed to GL as it is.
struct QuadVertex {
    Vec3 position;
    Color4B color;
    Tex2F uv;
};

// Corners in drawing order for a triangle strip.
struct Quad {
    QuadVertex tl;
    QuadVertex bl;
    QuadVertex tr;
    QuadVertex br;
};

static_assert(sizeof(QuadVertex) == 24, "a quad corner is handed to GL as 24 bytes");

class Sprite : public Node {
public:
    // No texture and an empty rect.
    static Sprite* create();
    // A plain image file; a missing one gives a stand-in texture (reported).
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // A missing name gives the cache's stand-in frame (reported once).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    ~Sprite() override;

    // ---- Frame and texture ----------------------------------------------
    // The content size becomes the frame's; position, scale, rotation,
    // colour, opacity and flips stay.
    void setSpriteFrame(std::string_view name);
    virtual void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _spriteFrame; }
    // The name of the frame shown (empty for a plain image or a bare rect).
    const std::string& getSpriteFrameName() const { return _spriteFrameName; }

    // Null is allowed. The rect is left as it is.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // In points; an empty rect is allowed. Resets the whole quad (rule 1)
    // and sets the content size to the rect's.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }

    // ---- Flips and blending ---------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // Until set, the blend follows the texture: (ONE, ONE_MINUS_SRC_ALPHA)
    // for premultiplied alpha, (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) otherwise.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // ---- Quad ------------------------------------------------------------
    Quad& getQuad() { return _quad; }
    const Quad& getQuad() const { return _quad; }
    // Whether corner colours are premultiplied (the texture's alpha is).
    bool isOpacityModifyRGB() const;

    // ---- Shader program seam ---------------------------------------------
    // Not owned. A new sprite takes the program set as the default for
    // sprites, and remembers it.
    static void setDefaultGLProgram(GLProgram* program);
    static GLProgram* getDefaultGLProgramForSprites();
    void setGLProgram(GLProgram* program) { _glProgram = program; }
    GLProgram* getGLProgram() const { return _glProgram; }
    GLProgram* getDefaultGLProgram() const { return _defaultGLProgram; }

    // ---- Drawing -----------------------------------------------------------
    // Queues one quad command with the displayed colour and the blend.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite();

    void onDisplayedColorChanged() override;
    // Frame rects: the content size is the untrimmed size, and the corners sit
    // where the trimmed rect lies inside it.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void updateQuadFromRect();
    void updateColor();
    void updateBlendFuncFromTexture();
    void setFrameNameFrom(SpriteFrame* frame);

    Texture2D* _texture = nullptr;          // retained
    SpriteFrame* _spriteFrame = nullptr;    // retained
    std::string _spriteFrameName;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetFromCenter;        // points
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    bool _blendFuncSet = false;
    Quad _quad;
    GLProgram* _glProgram = nullptr;
    GLProgram* _defaultGLProgram = nullptr;
};

}  // namespace engine
