/*
 * Holds the shared constants and the rect's hit test.
 */
#include "engine/core/Geometry.h"

namespace engine {

// The constexpr constructors make these constant-initialized, so other static objects can read
// them during their own start-up.
const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

bool Rect::containsPoint(const Vec2& p) const {
    if (size.width == 0.0f || size.height == 0.0f) return false;
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

}  // namespace engine
