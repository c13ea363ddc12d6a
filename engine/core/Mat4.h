#pragma once
// A 4x4 float matrix stored column-major (m[column * 4 + row]), as GL wants
// it. Points are column vectors: p' = M * p, so A * B applies B first.
#include <cstring>

#include "engine/core/Geometry.h"

namespace engine {

struct Mat4 {
    float m[16];

    // The identity.
    Mat4() : m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    static Mat4 identity() { return Mat4(); }
    static Mat4 translation(float x, float y, float z = 0.0f) {
        Mat4 r;
        r.m[12] = x;
        r.m[13] = y;
        r.m[14] = z;
        return r;
    }
    static Mat4 scale(float x, float y, float z = 1.0f) {
        Mat4 r;
        r.m[0] = x;
        r.m[5] = y;
        r.m[10] = z;
        return r;
    }
    // Counter-clockwise rotations by `radians` about the axis (right-handed).
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 rotationZ(float radians);

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }

    // Multiplied in every frame for every moving part: kept here, where the
    // compiler sees it whole. Each element is the sum over k of
    // at(row, k) * o.at(k, col), added from 0 in k order, as four columns of
    // four rows side by side.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r(Uninitialised{});
        for (int col = 0; col < 4; ++col) {
            const float* b = o.m + col * 4;
            for (int row = 0; row < 4; ++row)
                r.m[col * 4 + row] = 0.0f + m[row] * b[0] + m[4 + row] * b[1] + m[8 + row] * b[2] + m[12 + row] * b[3];
        }
        return r;
    }
    Mat4& operator*=(const Mat4& o) { return *this = *this * o; }
    // Bit for bit.
    bool operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof m) == 0; }
    bool operator!=(const Mat4& o) const { return !(*this == o); }

    Vec3 transformPoint(const Vec3& p) const;  // w = 1, divided back by w
    Vec2 transformPoint(const Vec2& p) const;  // z = 0
    // The inverse; a singular matrix (a node scaled to 0) gives the identity.
    Mat4 inverse() const;

private:
    struct Uninitialised {};
    explicit Mat4(Uninitialised) {}
};

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace engine
