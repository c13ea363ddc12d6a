#include "Animation/EffectMath.h"

#include <array>
#include <cmath>
#include <limits>

namespace ss {
namespace effectmath {

namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = 1.570796326794896619231321691639751442;
constexpr double kTwoOverPi = 0.636619772367581343075535053490057448;
// pi/2 split in three parts: the first two hold few enough bits that k times
// them is exact for the quadrant counts that occur, so the reduced argument
// keeps its precision (Cody and Waite's reduction).
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// Taylor coefficients 1/n! for the kernels on [-pi/4, pi/4]; the terms left
// out are below 1e-19 of the result there.
constexpr double factorialInverse(int n) {
    double f = 1.0;
    for (int i = 2; i <= n; ++i) f *= double(i);
    return 1.0 / f;
}

double sinKernel(double r) {
    const double r2 = r * r;
    double p = -factorialInverse(19);
    for (int n = 17; n >= 3; n -= 2) p = p * r2 + ((n / 2) % 2 ? -factorialInverse(n) : factorialInverse(n));
    return r + r * r2 * p;
}

double cosKernel(double r) {
    const double r2 = r * r;
    double p = factorialInverse(20);
    for (int n = 18; n >= 2; n -= 2) p = p * r2 + ((n / 2) % 2 ? -factorialInverse(n) : factorialInverse(n));
    return 1.0 + r2 * p;
}

// x = k * pi/2 + r with |r| <= pi/4 (about); returns r and the quadrant k mod 4.
double reduce(double x, int& quadrant) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    // k is a whole number; k - 4 floor(k / 4) is exact and lies in [0, 4).
    quadrant = static_cast<int>(k - 4.0 * std::floor(k * 0.25));
    return r;
}

// asin z = sum c_n z^(2n+1), c_n = (2n)! / (4^n (n!)^2 (2n+1)); for |z| <= 0.5
// the terms after the 40th are below 1e-26.
constexpr int kAsinTerms = 40;
struct AsinCoefficients {
    std::array<double, kAsinTerms> c{};
    constexpr AsinCoefficients() {
        double central = 1.0;  // (2n)! / (4^n (n!)^2)
        for (int n = 0; n < kAsinTerms; ++n) {
            if (n > 0) central = central * double(2 * n - 1) / double(2 * n);
            c[size_t(n)] = central / double(2 * n + 1);
        }
    }
};
constexpr AsinCoefficients kAsin{};

double asinSmall(double z) {
    const double z2 = z * z;
    double p = kAsin.c[kAsinTerms - 1];
    for (int n = kAsinTerms - 2; n >= 0; --n) p = p * z2 + kAsin.c[size_t(n)];
    return z * p;
}

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0: return sinKernel(r);
        case 1: return cosKernel(r);
        case 2: return -sinKernel(r);
        default: return -cosKernel(r);
    }
}

double cos(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    int q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0: return cosKernel(r);
        case 1: return -sinKernel(r);
        case 2: return -cosKernel(r);
        default: return sinKernel(r);
    }
}

double acos(double x) {
    if (std::isnan(x)) return x;
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    if (x > 0.5) return 2.0 * asinSmall(std::sqrt((1.0 - x) * 0.5));
    if (x < -0.5) return kPi - 2.0 * asinSmall(std::sqrt((1.0 + x) * 0.5));
    return kHalfPi - asinSmall(x);
}

int32_t truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

uint8_t truncToByte(float v) {
    if (!(v > 0.0f)) return 0;  // negative, zero or NaN
    double d = std::trunc(static_cast<double>(v));
    if (d >= 256.0) d = std::fmod(d, 256.0);  // the low 8 bits of a whole number
    return static_cast<uint8_t>(d);
}

}  // namespace effectmath
}  // namespace ss
