/*
 * Frames keep their geometry in pixels and divide by the content scale factor whenever a value in
 * points is asked for, so a change of the factor also shows in frames that exist already.
 */
#include "engine/graphics/SpriteFrame.h"

#include "engine/graphics/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                            const Vec2& offsetInPixels, const Size& originalSizeInPixels) {
    auto* f = new SpriteFrame();
    f->_texture = texture;
    if (texture) texture->retain();
    f->_rectInPixels = rectInPixels;
    f->_rotated = rotated;
    f->_offsetInPixels = offsetInPixels;
    // A zero size means that nothing was trimmed: a 40 x 30 rectangle given without a size gets 40
    // x 30 here.
    f->_originalSizeInPixels = originalSizeInPixels == Size::ZERO ? rectInPixels.size : originalSizeInPixels;
    f->autorelease();
    return f;
}

const std::string& SpriteFrame::getSheet() const {
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    return _sheet ? *_sheet : none;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

Rect SpriteFrame::getRect() const {
    const float f = contentScaleFactor();
    return Rect(_rectInPixels.origin / f, Size(_rectInPixels.size.width / f, _rectInPixels.size.height / f));
}

Vec2 SpriteFrame::getOffset() const { return _offsetInPixels / contentScaleFactor(); }

Size SpriteFrame::getOriginalSize() const {
    const float f = contentScaleFactor();
    return Size(_originalSizeInPixels.width / f, _originalSizeInPixels.height / f);
}

}  // namespace engine
