#pragma once
// Shared set-up of the resource tests: a driver on the generated stand-in
// assets (strict: any missing resource fails the test unless it is taken),
// a running scene, and a scratch directory for hand-made sheets and images.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Png.h"
#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"

namespace restest {

// The local disk, counting the reads of each file, with a stamp the test
// sets for each (none: the source cannot tell).
class StampedDisk : public engine::FileSource {
public:
    std::map<std::string, int> reads;
    std::map<std::string, engine::FileStamp> stamps;
    long long size(const std::string& path) override {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return -1;
        return static_cast<long long>(std::filesystem::file_size(path, ec));
    }
    std::vector<unsigned char> read(const std::string& path) override {
        if (size(path) < 0) return {};
        ++reads[path];
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    engine::FileStamp stamp(const std::string& path) override {
        auto it = stamps.find(path);
        return it == stamps.end() ? engine::FileStamp() : it->second;
    }
};

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/nightdrive-resources-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes `text` to dir/name and returns the full path.
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // A PNG of straight-alpha RGBA pixels (rows top to bottom); every pixel
    // `fill` when no pixels are given.
    std::string writePng(const std::string& name, int w, int h, std::vector<uint8_t> pixels = {},
                         uint32_t fill = 0xffffffff) {
        if (pixels.empty())
            for (int i = 0; i < w * h; ++i)
                for (int s : {24, 16, 8, 0}) pixels.push_back(static_cast<uint8_t>(fill >> s));
        const std::string path = dir + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(assetgen::writePng(path, w, h, pixels));
        return path;
    }

    template <typename T>
    T* add(T* node, int z = 0, int tag = -1) {
        scene->addChild(node, z, tag);
        return node;
    }

    // The kinds and names of the reports so far, taken (so strict mode
    // does not fail the test for them).
    std::vector<std::string> takeReports() {
        std::vector<std::string> out;
        for (const engine::ResourceReport& r : driver.takeResourceReports())
            out.push_back(std::string(engine::toString(r.kind)) + " " + r.name);
        return out;
    }

    engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }
    engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }
    // A StampedDisk made the file source (until the world is reset).
    StampedDisk& stampedDisk() {
        auto owned = std::make_unique<StampedDisk>();
        StampedDisk& disk = *owned;
        engine::FileUtils::setSource(std::move(owned));
        return disk;
    }

    engine::testing::TestDriver driver;
    engine::Scene* scene = nullptr;
    std::string dir;
};

// A stamp the source tells for a file of `size` bytes.
inline engine::FileStamp stampOf(bool settled, long long size) {
    engine::FileStamp s;
    s.known = true;
    s.settled = settled;
    s.device = 1;
    s.inode = 9;
    s.size = size;
    s.modifiedNs = s.changedNs = 7'000'000'000LL;
    return s;
}

// What a cache kept of a file (a sheet's parse, an image's header) when
// the file is loaded a second time: kept only while the source tells a
// settled stamp that is unchanged; `change` rewrites the file (a new stamp
// when the source tells one) between the loads.
struct StampCase {
    const char* what;
    bool tellsStamp, settled, change;
    int reads;  // of the file, by both loads
};
inline constexpr StampCase kStampCases[] = {
    {"unchanged, settled: read once", true, true, false, 1},
    {"changed, with its stamp: read again", true, true, true, 2},
    {"unsettled: read again", true, false, true, 2},
    {"unsettled and unchanged: read again", true, false, false, 2},
    {"a source that tells no stamp: read again", false, false, true, 2},
};

// A one-frame sheet of format `format` whose frame dictionary is `frame`.
inline std::string sheetText(int format, const std::string& frameName, const std::string& frame,
                             const std::string& image, const std::string& size = "{256,128}") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict><key>" + frameName + "</key><dict>" + frame + "</dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + image + "</string><key>size</key><string>" + size +
           "</string></dict></dict></plist>\n";
}

}  // namespace restest
