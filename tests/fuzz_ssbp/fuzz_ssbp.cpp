// libFuzzer target: any bytes given to the animation data reader are either
// rejected or read in full without leaving the buffer; an accepted file is
// then added to the resource manager (its cells, images and effects built)
// and every animation is played by a player in a running scene for a few
// frames, nested players and effect parts included, through the renderer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "Animation/AnimeCache.h"
#include "Animation/ResourceManager.h"
#include "Animation/SsbpData.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"

namespace {

// Enough to reach every kind of part in the seeds; a fuzzed file may hold
// thousands of animations.
constexpr size_t kMaxPlayed = 24;
constexpr int kFramesPlayed = 4;

void readWhole(const ss::SsbpFile& file) {
    std::vector<ss::FramePartEntry> frame;
    std::vector<ss::UserDataItem> items;
    for (const ss::PackEntry& pack : file.packs()) {
        for (const ss::AnimeEntry& a : pack.animes) {
            for (int i = 0; i < a.numFrames; ++i) {
                if (!file.readFrame(a, i, frame) || frame.size() != pack.parts.size()) __builtin_trap();
                for (const ss::FramePartEntry& e : frame) {
                    if (e.partIndex < 0 || size_t(e.partIndex) >= a.partDefaults.size()) __builtin_trap();
                    ss::readPartValues(e, a.partDefaults[size_t(e.partIndex)]);
                    if (e.has(ss::PART_FLAG_CELL_INDEX) && e.values.cellIndex != -1 && !file.cell(e.values.cellIndex))
                        __builtin_trap();
                }
                file.readUserData(a, i, items);
            }
        }
    }
    for (const ss::CellEntry& c : file.cells()) {
        if (!file.image(c.imageIndex)) __builtin_trap();
    }
}

void play(const uint8_t* data, size_t size, const ss::SsbpFile& file) {
    engine::testing::TestDriver::Options options;
    options.strict = false;  // the fuzzed images are missing: stand-ins
    engine::testing::TestDriver driver(options);
    const std::string path = driver.writableDir() + "fuzz.ssbp";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (ss::ResourceManager::getInstance()->addDataWithKey("fuzz", path, "Animation/ss_game/") != "fuzz") return;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    driver.step();
    size_t played = 0;
    for (const ss::PackEntry& pack : file.packs()) {
        for (const ss::AnimeEntry& a : pack.animes) {
            if (played++ == kMaxPlayed) break;
            ss::Player* player = ss::Player::create();
            if (!player) continue;
            player->setData("fuzz");
            player->play(ss::AnimeCache::toPackAnimeKey(pack.name, a.name));
            player->setPosition(160, 240);
            player->setFlippedX(played % 2 == 0);
            scene->addChild(player);
        }
    }
    driver.step(kFramesPlayed);
    scene->removeAllChildren();
    driver.step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = ss::SsbpFile::load(std::vector<uint8_t>(data, data + size), "fuzz.ssbp");
    if (file) {
        readWhole(*file);
        ss::AnimeCache::create(*file);
        play(data, size, *file);
    }
    engine::logcapture::clear();
    return 0;
}
