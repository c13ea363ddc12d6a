// The effects' own sin, cos and acos agree with the C library to within
// rounding, and the saturating conversions keep their ranges.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "Animation/EffectMath.h"

namespace {

namespace em = ss::effectmath;

TEST(EffectMath, TrigonometryAgreesWithTheCLibrary) {
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.00731;  // about -1462 .. 1462 radians
        ASSERT_NEAR(em::sin(x), std::sin(x), 2e-15) << x;
        ASSERT_NEAR(em::cos(x), std::cos(x), 2e-15) << x;
    }
    for (int i = -100000; i <= 100000; ++i) {
        const double x = i / 100000.0;
        ASSERT_NEAR(em::acos(x), std::acos(x), 2e-15) << x;
    }
    EXPECT_EQ(em::acos(2.0), 0.0);
    EXPECT_NEAR(em::acos(-2.0), std::acos(-1.0), 1e-15);
    EXPECT_TRUE(std::isnan(em::sin(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isnan(em::cos(std::nan(""))));
}

TEST(EffectMath, ConversionsStayInRange) {
    const struct {
        double v;
        int32_t want;
    } ints[] = {{2.9, 2}, {-2.9, -2}, {3e9, INT_MAX}, {-3e9, INT_MIN}, {std::nan(""), 0}};
    for (const auto& row : ints) EXPECT_EQ(em::truncToInt(row.v), row.want) << row.v;
    // Truncated, negatives to 0, low 8 bits kept.
    const struct {
        float v;
        int want;
    } bytes[] = {{254.9f, 254}, {-3.0f, 0}, {300.5f, 44}, {65536.0f + 7.0f, 7}, {1e30f, 0}, {std::nanf(""), 0}};
    for (const auto& row : bytes) EXPECT_EQ(em::truncToByte(row.v), row.want) << row.v;
}

}  // namespace
