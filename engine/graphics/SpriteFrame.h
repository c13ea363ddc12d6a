#pragma once
// A sprite frame: a rectangle of a texture, as a sheet describes it. Sheets
// give rectangles in pixels; sizes in points are pixels / the content scale
// factor. A rotated frame is stored turned a quarter turn clockwise in the
// texture: its rectangle keeps the frame's upright width and height, and
// the texture area it covers is height x width.
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Autoreleased. The frame retains its texture (which may be null).
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                                          const Vec2& offsetInPixels = Vec2::ZERO,
                                          const Size& originalSizeInPixels = Size::ZERO);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRectInPixels() const { return _rectInPixels; }
    bool isRotated() const { return _rotated; }
    // The untrimmed size.
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }

    // The same in points.
    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

    // The name it was first registered under, and its sheet (empty for
    // frames made in code); for tests and snapshots.
    const std::string& getName() const { return _name; }
    const std::string& getSheet() const;
    void setName(const std::string& name) { _name = name; }
    void setSheet(const std::string& sheet) { _sheet = std::make_shared<const std::string>(sheet); }
    // The frames of one sheet share its name.
    void setSheet(std::shared_ptr<const std::string> sheet) { _sheet = std::move(sheet); }
    // A stand-in made for a missing name.
    bool isStandIn() const { return _standIn; }
    void setStandIn(bool standIn) { _standIn = standIn; }

private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;
    Rect _rectInPixels;
    bool _rotated = false;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
    std::string _name;
    std::shared_ptr<const std::string> _sheet;  // null: none
    bool _standIn = false;
};

}  // namespace engine
