// The engine's file utilities: asset paths, whole-file reads, file stamps,
// the writable path and the legacy directory.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"
#include "engine/core/World.h"

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::world::reset();
        char pattern[] = "/tmp/nightdrive-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::world::reset();
    }
    std::string dir;
    engine::FileUtils& files = *engine::FileUtils::getInstance();
};

}  // namespace

TEST_F(FileUtilsTest, RelativeNamesResolveUnderTheResourceRoot) {
    std::filesystem::create_directories(dir + "/Image");
    const std::string bytes("\x89PNG\0\r\n\x1a", 8);
    std::ofstream(dir + "/Image/a.png", std::ios::binary) << bytes;

    files.setResourceRoot(dir);
    EXPECT_EQ(files.fullPathForFilename("Image/a.png"), dir + "/Image/a.png");
    EXPECT_EQ(files.fullPathForFilename("/abs/b.png"), "/abs/b.png");
    EXPECT_TRUE(engine::FileUtils::isAbsolutePath("/x"));
    EXPECT_FALSE(engine::FileUtils::isAbsolutePath("Image/a.png"));
    EXPECT_FALSE(engine::FileUtils::isAbsolutePath(""));

    EXPECT_TRUE(files.isFileExist("Image/a.png"));
    EXPECT_FALSE(files.isFileExist("Image"));  // a directory is not a file
    EXPECT_FALSE(files.isFileExist("Image/none.png"));
    EXPECT_EQ(files.getFileSize("Image/a.png"), 8);
    EXPECT_EQ(files.getFileSize("Image/none.png"), -1);

    const std::vector<unsigned char> data = files.getDataFromFile("Image/a.png");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);  // binary, zero byte included
    EXPECT_TRUE(files.getDataFromFile("Image/none.png").empty());
    EXPECT_TRUE(files.getDataFromFile("Image").empty());
    EXPECT_TRUE(files.getDataFromFile(dir + "/Image/a.png").size() == 8);
    // An empty file and one of many blocks are read whole too.
    std::ofstream(dir + "/Image/empty.png", std::ios::binary).flush();
    EXPECT_TRUE(files.isFileExist("Image/empty.png"));
    EXPECT_TRUE(files.getDataFromFile("Image/empty.png").empty());
    std::string large;
    for (int i = 0; i < 100000; ++i) large += static_cast<char>(i * 7 % 251);
    std::ofstream(dir + "/Image/large.png", std::ios::binary) << large;
    const std::vector<unsigned char> read = files.getDataFromFile("Image/large.png");
    EXPECT_EQ(std::string(read.begin(), read.end()), large);
}

TEST_F(FileUtilsTest, WritableAndLegacyDirectories) {
    EXPECT_EQ(files.getWritablePath().back(), '/');
    files.setWritablePath(dir);
    EXPECT_EQ(files.getWritablePath(), dir + "/");
    files.setWritablePath(dir + "/");
    EXPECT_EQ(files.getWritablePath(), dir + "/");
    // A relative directory (a host's --save-dir save) is fixed against the
    // working directory, so that what is written there is found again when
    // it is read back by full path rather than under the resource root.
    files.setWritablePath("save");
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(files.getWritablePath(), cwd + "/save/");
    EXPECT_TRUE(engine::FileUtils::isAbsolutePath(files.getWritablePath()));

    // No package name: no legacy directory at all, override or not.
    EXPECT_EQ(files.getLegacyPath(), "");
    files.setLegacyPathOverride(dir + "/old");
    EXPECT_EQ(files.getLegacyPath(), "");
    files.setPackageName("jp.example.game");
    EXPECT_EQ(files.getLegacyPath(), dir + "/old/");
    files.setLegacyPathOverride("");
    EXPECT_EQ(files.getLegacyPath(), "/data/data/jp.example.game/");

    engine::world::reset();
    EXPECT_EQ(files.getPackageName(), "");
    EXPECT_NE(files.getWritablePath(), dir + "/");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndAbsentFilesAreMissingEverywhere) {
    for (const char* sub : {"/hd/Image", "/base/Image"}) std::filesystem::create_directories(dir + sub);
    std::ofstream(dir + "/hd/Image/a.png") << "hd";
    std::ofstream(dir + "/base/Image/a.png") << "base";
    std::ofstream(dir + "/base/Image/b.png") << "b";
    files.setResourceRoot(dir);
    files.setSearchPaths({"hd", dir + "/base"});
    EXPECT_EQ(files.fullPathForFilename("Image/a.png"), dir + "/hd/Image/a.png");
    EXPECT_EQ(files.fullPathForFilename("Image/b.png"), dir + "/base/Image/b.png");
    EXPECT_EQ(files.fullPathForFilename("Image/c.png"), dir + "/Image/c.png");  // found nowhere: under the root

    files.setFileAbsent(dir + "/hd/Image/a.png");  // that one file: the next search path serves
    EXPECT_EQ(files.fullPathForFilename("Image/a.png"), dir + "/base/Image/a.png");
    files.setFileAbsent("Image/b.png");  // a name: missing wherever it would be found
    EXPECT_FALSE(files.isFileExist("Image/b.png"));
    EXPECT_FALSE(files.isFileExist(dir + "/base/Image/b.png"));
    EXPECT_TRUE(files.getDataFromFile("Image/b.png").empty());
    EXPECT_EQ(files.getFileSize("Image/b.png"), -1);

    engine::world::reset();
    EXPECT_TRUE(files.getSearchPaths().empty());
    EXPECT_FALSE(files.isFileMadeAbsent("Image/b.png"));
}

// A stamp tells one version of a file from another without reading it. A
// file just written is not settled: it may be written again within the same
// tick of the clock its times come from and keep them. A rewrite or another
// file put in its place shows; a file unchanged for long is settled; a
// missing, absent or non-regular file has no stamp.
TEST_F(FileUtilsTest, StampsTellAChangedFileWithoutReadingIt) {
    files.setResourceRoot(dir);
    std::ofstream(dir + "/a.ssbp", std::ios::binary) << "one";
    const engine::FileStamp first = files.getFileStamp("a.ssbp");
    ASSERT_TRUE(first.known);
    EXPECT_FALSE(first.settled);
    EXPECT_EQ(first.size, 3);
    EXPECT_TRUE(first.sameAs(files.getFileStamp(dir + "/a.ssbp")));

    std::ofstream(dir + "/a.ssbp", std::ios::binary) << "three";
    const engine::FileStamp rewritten = files.getFileStamp("a.ssbp");
    EXPECT_FALSE(rewritten.sameAs(first));
    std::ofstream(dir + "/b.ssbp", std::ios::binary) << "three";
    std::filesystem::rename(dir + "/b.ssbp", dir + "/a.ssbp");
    EXPECT_FALSE(files.getFileStamp("a.ssbp").sameAs(rewritten));

    const engine::FileStamp old = files.getFileStamp(NIGHTDRIVE_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_TRUE(old.known);
    EXPECT_TRUE(old.settled) << "the project's own CMakeLists.txt was changed in the last seconds";

    EXPECT_FALSE(files.getFileStamp("none.ssbp").known);
    EXPECT_FALSE(files.getFileStamp(dir).known);

    // A read gives the stamp of the bytes it read, as a stamp asked before
    // it; none when nothing was read.
    engine::FileStamp read;
    EXPECT_EQ(files.getDataFromFile("a.ssbp", read), (std::vector<unsigned char>{'t', 'h', 'r', 'e', 'e'}));
    EXPECT_TRUE(read.sameAs(files.getFileStamp("a.ssbp")));
    EXPECT_EQ(read.settled, files.getFileStamp("a.ssbp").settled);
    EXPECT_FALSE(read.sameAs(rewritten));
    for (const std::string& none : {std::string("none.ssbp"), dir}) {
        engine::FileStamp nothing = files.getFileStamp("a.ssbp");
        EXPECT_TRUE(files.getDataFromFile(none, nothing).empty());
        EXPECT_FALSE(nothing.known) << none;
    }

    files.setFileAbsent("a.ssbp");
    EXPECT_FALSE(files.getFileStamp("a.ssbp").known);
    EXPECT_TRUE(files.getDataFromFile("a.ssbp", read).empty());
    EXPECT_FALSE(read.known);
    EXPECT_FALSE(first.sameAs(engine::FileStamp()));
}

namespace {

// A phone's asset store fills the file seam: lookups, sizes and reads go
// through it, and absent files still hide its files.
class AssetStore : public engine::FileSource {
public:
    long long size(const std::string& path) override { return path == "/apk/assets/Font/a.fnt" ? 3 : -1; }
    std::vector<unsigned char> read(const std::string& path) override {
        if (path != "/apk/assets/Font/a.fnt") return {};
        return {'f', 'n', 't'};
    }
};

}  // namespace

TEST_F(FileUtilsTest, AnotherSourceServesTheFiles) {
    engine::FileUtils::setSource(std::make_unique<AssetStore>());
    files.setResourceRoot("/apk/");
    files.setSearchPaths({"assets/"});
    EXPECT_EQ(files.fullPathForFilename("Font/a.fnt"), "/apk/assets/Font/a.fnt");
    EXPECT_TRUE(files.isFileExist("Font/a.fnt"));
    EXPECT_EQ(files.getFileSize("Font/a.fnt"), 3);
    EXPECT_EQ(files.getDataFromFile("Font/a.fnt"), (std::vector<unsigned char>{'f', 'n', 't'}));
    EXPECT_FALSE(files.isFileExist("Font/b.fnt"));
    EXPECT_FALSE(files.getFileStamp("Font/a.fnt").known);  // it cannot tell: every check reads
    engine::FileStamp read;
    EXPECT_EQ(files.getDataFromFile("Font/a.fnt", read).size(), 3u);
    EXPECT_FALSE(read.known);
    files.setFileAbsent("Font/a.fnt");
    EXPECT_FALSE(files.isFileExist("Font/a.fnt"));
    engine::FileUtils::setSource(nullptr);
    std::ofstream(dir + "/disk.txt") << "disk";
    EXPECT_TRUE(files.isFileExist(dir + "/disk.txt"));
}
