#include <gtest/gtest.h>

#include "ApplicationConfig.h"

namespace {

// A fresh configuration reads zero until the launch stores the device's values;
// Init resets the DPI scales but keeps the screen size the launch stored.
TEST(ApplicationConfig, StartsZeroedAndKeepsWhatTheLaunchStores) {
    ApplicationConfig config;
    EXPECT_EQ(config.GetDpiScale(), 0.0f);
    EXPECT_EQ(config.GetDpiScaleX(), 0.0f);
    EXPECT_EQ(config.GetDpiScaleY(), 0.0f);
    EXPECT_EQ(config.GetScreenWidth(), 0.0f);
    EXPECT_EQ(config.GetScreenHeight(), 0.0f);

    config.SetScreenHeight(1280.0f);
    config.SetScreenWidth(720.0f);
    config.SetDpiScale(1.0f, 1.0f, 1.0f);
    config.SetDpiScaleHard(2.25f, 2.25f, 1280.0f / 480.0f);
    EXPECT_EQ(config.GetScreenWidth(), 720.0f);
    EXPECT_EQ(config.GetScreenHeight(), 1280.0f);
    EXPECT_EQ(config.GetDpiScale(), 1.0f);
    EXPECT_EQ(config.GetDpiScaleY(), 1.0f);
    EXPECT_EQ(config.GetDpiScaleHard(), 2.25f);
    EXPECT_FLOAT_EQ(config.GetDpiScaleHardY(), 2.6666667f);

    config.Init();
    EXPECT_EQ(config.GetDpiScale(), 0.0f);
    EXPECT_EQ(config.GetScreenWidth(), 720.0f);
}

TEST(ApplicationConfig, IsOneProcessWideInstance) {
    ApplicationConfig& a = ApplicationConfig::getInstance();
    a.SetScreenWidth(640.0f);
    EXPECT_EQ(&a, &ApplicationConfig::getInstance());
    EXPECT_EQ(ApplicationConfig::getInstance().GetScreenWidth(), 640.0f);
}

}  // namespace
