#pragma once
// A 4x4 float matrix stored column-major (m[column * 4 + row]), as GL wants
// it. Points are column vectors: p' = M * p, so A * B applies B first.
#include "engine/core/Geometry.h"

namespace engine {

struct Mat4 {
    float m[16];

    Mat4();  // identity
    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scale(float x, float y, float z = 1.0f);
    // Counter-clockwise rotations by `radians` about the axis (right-handed).
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 rotationZ(float radians);

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o) { return *this = *this * o; }
    bool operator==(const Mat4& o) const;
    bool operator!=(const Mat4& o) const { return !(*this == o); }

    Vec3 transformPoint(const Vec3& p) const;  // w = 1, divided back by w
    Vec2 transformPoint(const Vec2& p) const;  // z = 0
    // The inverse; a singular matrix (a node scaled to 0) gives the identity.
    Mat4 inverse() const;
};

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace engine
