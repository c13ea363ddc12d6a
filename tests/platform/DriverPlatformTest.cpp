// The driver's platform set-up: a writable directory of each test's own and
// a clean file configuration after every world reset.
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::FileUtils;
using engine::testing::TestDriver;

TEST(DriverPlatform, EachDriverWritesIntoAFreshDirectoryThatGoesWithIt) {
    std::string first;
    {
        TestDriver driver;
        // Copied out, as it is needed after the driver is gone.
        first = driver.writableDir();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), first);
        EXPECT_EQ(first.back(), '/');
        // The temporary stream closes at the end of this statement, so the file is there for the
        // check below and the directory is not empty when the driver goes.
        std::ofstream(first + "System") << "save";
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(first + "System"));
        EXPECT_TRUE(FileUtils::getInstance()->getPackageName().empty());
        EXPECT_TRUE(FileUtils::getInstance()->getLegacyPath().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    TestDriver driver;
    EXPECT_NE(driver.writableDir(), first);
    EXPECT_TRUE(std::filesystem::is_directory(driver.writableDir()));
}

TEST(DriverPlatform, AGivenDirectoryAndPackageAreUsedAndKept) {
    char pattern[] = "/tmp/nightdrive-given-XXXXXX";
    // mkdtemp writes the unique name over the X's, so pattern has to be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    {
        TestDriver::Options o;
        o.platform.writableDir = dir;
        o.platform.packageName = "jp.example.nightdrive";
        TestDriver driver(o);
        // The directory was given without a trailing slash; the path comes back with one.
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/");
        EXPECT_EQ(FileUtils::getInstance()->getLegacyPath(), "/data/data/jp.example.nightdrive/");
        FileUtils::getInstance()->setResourceRoot("/somewhere");
    }
    // A given directory belongs to the caller, so the test removes it itself at the end.
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The world reset put the file configuration back.
    EXPECT_TRUE(FileUtils::getInstance()->getResourceRoot().empty());
    EXPECT_TRUE(FileUtils::getInstance()->getPackageName().empty());
    std::filesystem::remove_all(dir);
}

// A real platform fills the device and clock seams without touching the
// engine: the calls reach it and are still traced; a world reset puts the
// headless forms back.
class PhoneDevice : public engine::DevicePlatform {
public:
    // The vector is borrowed: it must outlive the device.
    explicit PhoneDevice(std::vector<std::string>* seen) : _seen(seen) {}
    void setKeepScreenOn(bool on) override { _seen->push_back(on ? "screen on" : "screen off"); }
    // Whole milliseconds, cut off rather than rounded: 0.4f gives 400.
    void vibrate(float seconds) override { _seen->push_back("vibrate " + std::to_string(int(seconds * 1000))); }
    void messageBox(const std::string& text, const std::string& title) override {
        _seen->push_back("box " + title + ": " + text);
    }

private:
    std::vector<std::string>* _seen;
};

class StoppedClock : public engine::ClockSource {
public:
    std::time_t now() override { return 1234; }
};

TEST(DriverPlatform, ARealPlatformFillsTheDeviceAndClockSeams) {
    // Outside the block, since the device writes through a pointer to it and it is read again
    // after the driver is gone.
    std::vector<std::string> seen;
    {
        TestDriver::Options o;
        // With a fixed time the source set below would not show through.
        o.platform.clockTime = std::nullopt;
        TestDriver driver(o);
        engine::Device::setPlatform(std::make_unique<PhoneDevice>(&seen));
        engine::Clock::setSource(std::make_unique<StoppedClock>());
        engine::Device::setKeepScreenOn(true);
        engine::Device::vibrate(0.4f);
        engine::messageBox("本文", "題");
        EXPECT_EQ(seen, (std::vector<std::string>{"screen on", "vibrate 400", "box 題: 本文"}));
        // The message box is traced under its own event, so "device" holds just the other two
        // calls.
        EXPECT_EQ(driver.traceOf("device").size(), 2u);
        EXPECT_EQ(driver.traceOf("message").size(), 1u);
        EXPECT_EQ(engine::Clock::time(), 1234);
        engine::Clock::setFixedTime(99);  // a fixed time still wins
        EXPECT_EQ(engine::Clock::time(), 99);
    }
    TestDriver::Options o;
    // A fixed time here would hide a StoppedClock left in place.
    o.platform.clockTime = std::nullopt;
    TestDriver driver(o);
    engine::Device::vibrate(0.1f);
    // Still the three entries from before: this vibration did not reach PhoneDevice.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_GT(engine::Clock::time(), 1700000000);
}

}  // namespace
