// The generated stand-in road data carries every animation the event scenes
// play, and its cells cut from the images that the asset manifest lists.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "Animation/AnimationPlayer.h"
#include "Animation/AnimeCache.h"
#include "Animation/ResourcePaths.h"
#include "SsbpFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/GLRecording.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"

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
        // The sprites read a cell's rectangle in points, at content scale 2.
        EXPECT_LE(2 * (c.x + c.width), it->second.width) << c.name;
        EXPECT_LE(2 * (c.y + c.height), it->second.height) << c.name;
    }
    for (const auto& [path, size] : manifest) EXPECT_TRUE(used[path]) << path << " is listed but no cell uses it";
}

// The event scene's road: the scene adds the data file, puts the player in
// as its child at z 0 and plays each animation the laps name in turn, slows
// it down, pauses and resumes it and finally hides it. Every one loads its
// images, plays a whole pass and draws its parts, the headlight glow through
// the blend shader; nothing is reported missing and nothing is logged as an
// assertion.
TEST(StandInRoad, EveryAnimationTheScenesNameLoadsAndPlays) {
    engine::testing::TestDriver driver;
    driver.keepGraphics();  // reads what the frames drew
    ASSERT_EQ(ss::ResourceManager::getInstance()->addData(kDataPath, ss::ResourceManager::s_null), "ss_game_scene");
    EXPECT_EQ(ss::ResourceManager::getInstance()->getData("ss_game_scene")->imageBaseDir, "Animation/ss_game/");
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    ss::Player* road = ss::Player::create(nullptr);
    road->setData("ss_game_scene");
    road->play("ss_game_scene/normal", 0, 0);
    road->setPosition(160.0f, 240.0f);
    scene->addChild(road, 0);
    driver.step();

    for (const char* key : kScenesPlay) {
        SCOPED_TRACE(key);
        road->play(key, 0, 0);
        const size_t blended = engine::gl::recording()->draws().size();
        ASSERT_GE(driver.stepUntil([&] { return road->getLoopCount() >= 1; }, 240), 0);
        EXPECT_GT(engine::gl::recording()->draws().size(), blended);
        for (ss::CustomSprite* part : road->getParts())
            if (part->getState().cellIndex >= 0) {
                EXPECT_NE(part->getTexture(), nullptr);
                EXPECT_TRUE(driver.renderer().drew(part));
            }
    }

    // The one-shot turn halts on its last frame.
    road->play("ss_game_scene_4/normal", 1, 0);
    ASSERT_GE(driver.stepUntil([&] { return !road->isPlaying(); }, 240), 0);
    EXPECT_EQ(road->getLoopCount(), 1);
    EXPECT_EQ(road->getFrameNo(), 59);
    driver.step(10);
    EXPECT_EQ(road->getFrameNo(), 59);

    // Slowed down, paused, resumed, hidden.
    road->play("ss_game_scene/normal", 0, 0);
    road->setStep(0.3f);
    driver.step(10);
    EXPECT_NEAR(road->getPlayingFrame(), 1.5f, 1e-4f);
    road->animePause();
    driver.step(10);
    EXPECT_NEAR(road->getPlayingFrame(), 1.5f, 1e-4f);
    road->animeResume();
    driver.step(10);
    EXPECT_NEAR(road->getPlayingFrame(), 3.0f, 1e-4f);
    road->setVisible(false);
    driver.step();
    for (ss::CustomSprite* part : road->getParts()) EXPECT_FALSE(driver.renderer().drew(part));
    EXPECT_TRUE(driver.logTexts(engine::LogKind::Assert).empty())
        << ::testing::PrintToString(driver.logTexts(engine::LogKind::Assert));
}

}  // namespace
