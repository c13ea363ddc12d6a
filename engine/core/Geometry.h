/*
 * Small value types that are copied freely and own nothing. Equality is exact on each float, with
 * no tolerance, so computed values that differ by rounding are unequal. Rect stores an origin and
 * a size that may be negative; its min and max getters sort the edges, and containsPoint relies on
 * that.
 */
#pragma once
// Plain 2-D and 3-D value types in design points (origin bottom-left, y up).
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }

    // Only declared here, because Vec2 is still incomplete inside its own body; the values are in
    // Geometry.cpp. The same goes for the constants of Size and Rect.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size ZERO;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    // Sorting the two edges allows a negative width: origin.x 10 with width -4 gives a minimum of
    // 6 and a maximum of 10.
    float getMinX() const { return std::fmin(origin.x, origin.x + size.width); }
    float getMaxX() const { return std::fmax(origin.x, origin.x + size.width); }
    // Needs no sorting, since the middle is the same for either sign: 10 + (-4 * 0.5) = 8.
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return std::fmin(origin.y, origin.y + size.height); }
    float getMaxY() const { return std::fmax(origin.y, origin.y + size.height); }
    float getMidY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside. A rect of width or height 0 contains no point,
    // so a button scaled to 0 on one axis cannot be hit.
    bool containsPoint(const Vec2& p) const;
    // Compares the stored fields, not the area covered: x 10 with width -4 and x 6 with width 4
    // span the same range but are not equal.
    bool equals(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator==(const Rect& o) const { return equals(o); }
    bool operator!=(const Rect& o) const { return !equals(o); }

    static const Rect ZERO;
};

}  // namespace engine
