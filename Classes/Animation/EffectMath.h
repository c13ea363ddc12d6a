#pragma once
// Number helpers of the particle effects. A particle is computed in closed
// form from the frame number and its seeds, and must come out the same on
// every machine: the C library's sin, cos and acos are free to differ in the
// last bit between platforms, so the effects use these instead. They are
// built from IEEE additions, multiplications, divisions and square roots only
// (the build turns fused multiply-add contraction off), which give the same
// bits everywhere. They agree with a good C library to within rounding.
#include <cstdint>

namespace ss {
namespace effectmath {

double sin(double x);
double cos(double x);
// x is clamped to [-1, 1].
double acos(double x);

// Single-precision forms: the double result rounded to float.
inline float sinf(float x) { return static_cast<float>(sin(static_cast<double>(x))); }
inline float cosf(float x) { return static_cast<float>(cos(static_cast<double>(x))); }
inline float acosf(float x) { return static_cast<float>(acos(static_cast<double>(x))); }

// Truncation toward zero that never leaves the int range: NaN gives 0 and
// values beyond the range give its nearest end.
int32_t truncToInt(double v);

// v truncated to an unsigned integer (negative values and NaN give 0) with
// its low 8 bits kept.
uint8_t truncToByte(float v);

}  // namespace effectmath
}  // namespace ss
