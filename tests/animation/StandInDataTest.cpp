// The generated stand-in road data carries every animation the event scenes
// play, and its cells cut from the images that the asset manifest lists.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "Animation/AnimeCache.h"
#include "Animation/ResourcePaths.h"
#include "SsbpFixture.h"

namespace {

const char* const kDataPath = "Animation/ss_game/ss_game_scene.ssbp";

// The animations the five event scenes play, spelled as they play them.
const char* const kScenesPlay[] = {
    "ss_game_scene/normal",         "ss_game_scene_3/normal",      "ss_game_scene_4/normal",
    "ss_game_scene_5/normal",       "ss_game_scene_3_2time/normal", "ss_game_scen_1_2time/normal",
    "ss_game_scene_5_2time/normal", "ss_game_scene_3_3time/normal", "ss_game_scen_1_3time/normal",
    "ss_game_scene_4_3time/normal", "ss_game_scene_5_3time/normal",
};

fixture::Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return fixture::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Size {
    int width, height;
};

std::map<std::string, Size> readManifest() {
    std::map<std::string, Size> images;
    std::ifstream in(std::string(NIGHTDRIVE_SOURCE_DIR) + "/resources/animation_images.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string path;
        Size size{};
        EXPECT_TRUE(fields >> path >> size.width >> size.height) << line;
        images[path] = size;
    }
    return images;
}

class StandInData : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        file = ss::SsbpFile::load(readFile(std::string(NIGHTDRIVE_RESOURCE_DIR) + "/" + kDataPath), kDataPath, &error);
        ASSERT_TRUE(file) << error;
    }
    std::unique_ptr<ss::SsbpFile> file;
};

TEST_F(StandInData, CarriesEveryAnimationTheScenesPlay) {
    EXPECT_EQ(ss::dataKeyFromPath(kDataPath), "ss_game_scene");
    auto cache = ss::AnimeCache::create(*file);
    EXPECT_EQ(cache->size(), sizeof kScenesPlay / sizeof kScenesPlay[0]);
    std::vector<ss::FramePartEntry> frame;
    for (const char* key : kScenesPlay) {
        ss::AnimeRef* ref = cache->getReference(key);
        ASSERT_NE(ref, nullptr) << key;
        EXPECT_EQ(ss::AnimeCache::toPackAnimeKey(ref->packName, ref->animeName), key);
        const ss::AnimeEntry& a = *ref->animeData;
        EXPECT_GT(a.numFrames, 0) << key;
        EXPECT_EQ(a.fps, 30) << key;
        for (int i = 0; i < a.numFrames; ++i) ASSERT_TRUE(file->readFrame(a, i, frame)) << key;
    }
    // The scenes wait for the one-shot turns to finish a pass; the loops
    // are shorter than them.
    EXPECT_GT(cache->getReference("ss_game_scene_4/normal")->animeData->numFrames,
              cache->getReference("ss_game_scene_5/normal")->animeData->numFrames);
    EXPECT_EQ(cache->getReference("ss_game_scene_4_3time/normal")->packName, "ss_game_scene_4_3time");
}

TEST_F(StandInData, CellsCutFromTheManifestImages) {
    const std::map<std::string, Size> manifest = readManifest();
    const std::string base = ss::imageBaseDirFor("", file->imageBaseDir(), kDataPath);
    std::map<std::string, bool> used;
    for (const ss::CellEntry& c : file->cells()) {
        std::string path = ss::imageLoadPath(base, file->images()[size_t(c.imageIndex)].path);
        auto it = manifest.find(path);
        ASSERT_NE(it, manifest.end()) << path << " (cell " << c.name << ") is not in the manifest";
        used[path] = true;
        EXPECT_GE(c.x, 0) << c.name;
        EXPECT_GE(c.y, 0) << c.name;
        EXPECT_LE(c.x + c.width, it->second.width) << c.name;
        EXPECT_LE(c.y + c.height, it->second.height) << c.name;
    }
    for (const auto& [path, size] : manifest) EXPECT_TRUE(used[path]) << path << " is listed but no cell uses it";
}

}  // namespace
