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
        first = driver.writableDir();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), first);
        EXPECT_EQ(first.back(), '/');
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
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    {
        TestDriver::Options o;
        o.platform.writableDir = dir;
        o.platform.packageName = "jp.example.nightdrive";
        TestDriver driver(o);
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir + "/");
        EXPECT_EQ(FileUtils::getInstance()->getLegacyPath(), "/data/data/jp.example.nightdrive/");
        FileUtils::getInstance()->setResourceRoot("/somewhere");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    // The world reset put the file configuration back.
    EXPECT_TRUE(FileUtils::getInstance()->getResourceRoot().empty());
    EXPECT_TRUE(FileUtils::getInstance()->getPackageName().empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
