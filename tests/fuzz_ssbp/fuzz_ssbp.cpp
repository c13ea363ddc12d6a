// libFuzzer target: any bytes given to the animation data reader are either
// rejected or read in full without leaving the buffer, and the quiet load in
// two steps (a file read ahead) accepts the same files with the same
// records; an accepted file is
// then added to the resource manager (its cells, images and effects built)
// and every animation is played by a player in a running scene for a few
// frames, nested players and effect parts included, through the renderer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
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

bool sameAnime(const ss::AnimeEntry& a, const ss::AnimeEntry& b) {
    return a.name == b.name && a.numFrames == b.numFrames && a.fps == b.fps && a.partDefaults == b.partDefaults &&
           a.labels == b.labels && a.frameOffsets == b.frameOffsets && a.userDataOffsets == b.userDataOffsets;
}

bool sameRecords(const ss::SsbpFile& a, const ss::SsbpFile& b) {
    if (a.imageBaseDir() != b.imageBaseDir() || a.images() != b.images() || a.cells() != b.cells() ||
        a.effects() != b.effects() || a.packs().size() != b.packs().size() || a.bytes() != b.bytes())
        return false;
    for (size_t i = 0; i < a.packs().size(); ++i) {
        const ss::PackEntry& p = a.packs()[i];
        const ss::PackEntry& q = b.packs()[i];
        if (p.name != q.name || p.parts != q.parts || p.animes.size() != q.animes.size()) return false;
        for (size_t k = 0; k < p.animes.size(); ++k)
            if (!sameAnime(p.animes[k], q.animes[k])) return false;
    }
    return true;
}

// The two-step quiet load of the same bytes: null when either step refuses.
std::unique_ptr<ss::SsbpFile> loadInSteps(const uint8_t* data, size_t size) {
    ss::SsbpQuietLoad load(std::vector<uint8_t>(data, data + size));
    if (!load.readRecords()) return nullptr;
    return load.checkStreams();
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
    const auto stepped = loadInSteps(data, size);
    if (!file != !stepped || (file && !sameRecords(*file, *stepped))) __builtin_trap();
    if (file) {
        readWhole(*file);
        ss::AnimeCache::create(*file);
        play(data, size, *file);
    }
    engine::logcapture::clear();
    return 0;
}
