#pragma once
// Value types and constants shared by the animation data, the player and the
// particle effects.
#include <cstdint>
#include <type_traits>

namespace ss {

struct SsPoint2 {
    float x = 0.0f;
    float y = 0.0f;

    SsPoint2() = default;
    SsPoint2(float x_, float y_) : x(x_), y(y_) {}
    bool operator==(const SsPoint2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const SsPoint2& o) const { return !(*this == o); }
};

// A colour of four channels in the order r, g, b, a: bytes 0..255 or floats
// 0..1. Default-constructed it is opaque white. The data file stores colours
// packed as 0xAARRGGBB.
template <typename T>
struct SsTColor {
    T r, g, b, a;

    static constexpr T full() { return std::is_floating_point<T>::value ? T(1) : T(255); }

    SsTColor() : r(full()), g(full()), b(full()), a(full()) {}
    SsTColor(T r_, T g_, T b_, T a_) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const SsTColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const SsTColor& o) const { return !(*this == o); }
};

using SsColor = SsTColor<unsigned char>;

// Splits a packed 0xAARRGGBB value.
inline SsColor colorFromARGB(uint32_t argb) {
    return SsColor(static_cast<unsigned char>((argb >> 16) & 0xff), static_cast<unsigned char>((argb >> 8) & 0xff),
                   static_cast<unsigned char>(argb & 0xff), static_cast<unsigned char>((argb >> 24) & 0xff));
}

inline uint32_t colorToARGB(const SsColor& c) {
    return (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
}

// Texture wrap mode of an image.
enum SsTexWrapMode { SsTexWrapClamp = 0, SsTexWrapRepeat = 1, SsTexWrapMirror = 2 };

// Texture filter mode of an image.
enum SsTexFilterMode { SsTexFilterNearest = 0, SsTexFilterLinear = 1 };

// How a part (or a particle, or a colour blend) is combined with what lies below.
enum SsRenderBlendType { SsBlendMix = 0, SsBlendMul = 1, SsBlendAdd = 2, SsBlendSub = 3 };

// Kinds of particle effect element, as stored in a behaviour stream.
enum SsEffectFunctionType {
    SsEffectBasic = 1,
    SsEffectRndSeedChange = 2,
    SsEffectDelay = 3,
    SsEffectGravity = 4,
    SsEffectPosition = 5,
    SsEffectRotation = 6,
    SsEffectTransRotation = 7,
    SsEffectTransSpeed = 8,
    SsEffectTangentialAcceleration = 9,
    SsEffectInitColor = 10,
    SsEffectTransColor = 11,
    SsEffectAlphaFade = 12,
    SsEffectSize = 13,
    SsEffectTransSize = 14,
    SsEffectPointGravity = 15,
    SsEffectTurnToDirectionEnabled = 16,
    SsEffectInfiniteEmitEnabled = 17,
};

// Part types the player handles in their own way.
enum SsPartType {
    SsPartTypeNull = 0,      // drawn while it has a usable cell
    SsPartTypeNormal = 1,    // drawn while it has a usable cell
    SsPartTypeInstance = 3,  // plays another animation
};

// Bits of a frame stream entry's flags. A value bit set means the value is
// stored in the stream; clear means the part's default is used.
enum PartFlag : uint32_t {
    PART_FLAG_INVISIBLE = 0x00000001,
    PART_FLAG_FLIP_H = 0x00000002,
    PART_FLAG_FLIP_V = 0x00000004,
    PART_FLAG_CELL_INDEX = 0x00000008,
    PART_FLAG_POSITION_X = 0x00000010,
    PART_FLAG_POSITION_Y = 0x00000020,
    PART_FLAG_POSITION_Z = 0x00000040,
    PART_FLAG_PIVOT_X = 0x00000080,
    PART_FLAG_PIVOT_Y = 0x00000100,
    PART_FLAG_ROTATION_X = 0x00000200,
    PART_FLAG_ROTATION_Y = 0x00000400,
    PART_FLAG_ROTATION_Z = 0x00000800,
    PART_FLAG_SCALE_X = 0x00001000,
    PART_FLAG_SCALE_Y = 0x00002000,
    PART_FLAG_OPACITY = 0x00004000,
    PART_FLAG_COLOR_BLEND = 0x00008000,
    PART_FLAG_VERTEX_TRANSFORM = 0x00010000,
    PART_FLAG_SIZE_X = 0x00020000,
    PART_FLAG_SIZE_Y = 0x00040000,
    PART_FLAG_U_MOVE = 0x00080000,
    PART_FLAG_V_MOVE = 0x00100000,
    PART_FLAG_UV_ROTATION = 0x00200000,
    PART_FLAG_U_SCALE = 0x00400000,
    PART_FLAG_V_SCALE = 0x00800000,
    PART_FLAG_BOUNDING_RADIUS = 0x01000000,
    PART_FLAG_INSTANCE_KEYFRAME = 0x02000000,
    PART_FLAG_EFFECT_KEYFRAME = 0x04000000,
};

// Corners of a part's quad, as the vertex-offset and colour-blend blocks
// name them, and their index in the decoded arrays.
enum QuadCorner { CornerTopLeft = 0, CornerTopRight = 1, CornerBottomLeft = 2, CornerBottomRight = 3 };
constexpr uint16_t kCornerBit[4] = {0x1, 0x2, 0x4, 0x8};
// Colour-blend target mask bit: one rate and colour for the whole quad.
constexpr uint8_t kColorTargetWholeQuad = 0x10;

// Instance loop flags.
enum InstanceLoopFlag : int32_t {
    INSTANCE_LOOP_FLAG_INFINITY = 0x1,
    INSTANCE_LOOP_FLAG_REVERSE = 0x2,
    INSTANCE_LOOP_FLAG_PINGPONG = 0x4,
    INSTANCE_LOOP_FLAG_INDEPENDENT = 0x8,
};

// Effect loop flags.
enum EffectLoopFlag : int32_t { EFFECT_LOOP_FLAG_INDEPENDENT = 0x1 };

// Item flags of a user-data item.
enum UserDataFlag : uint16_t {
    UserDataFlagInteger = 0x1,
    UserDataFlagRect = 0x2,
    UserDataFlagPoint = 0x4,
    UserDataFlagString = 0x8,
};

}  // namespace ss
