#pragma once
// Writes animation data files (".ssbp") from records in memory: the fixture
// builder of the tests and the back end of the stand-in data generator. It
// writes what it is given, faults included, so tests can also build broken
// files; Layout tells where each record went, for tests that patch bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "Animation/SsbpData.h"

namespace ssbp {

struct Anime {
    std::string name;
    int16_t fps = 30;
    std::vector<ss::PartDefaults> partDefaults;             // one per part of the pack
    std::vector<std::vector<ss::FramePartEntry>> frames;    // one stream per frame
    std::vector<std::vector<ss::UserDataItem>> userData;    // empty = no table; else one list per frame
    std::vector<ss::LabelEntry> labels;                     // empty = no label table
};

struct Pack {
    std::string name;
    std::vector<ss::PartEntry> parts;
    std::vector<Anime> animes;
};

struct Project {
    uint32_t dataId = ss::kDataId;
    uint32_t version = ss::kDataVersion;
    uint32_t flags = 0;
    std::string imageBaseDir;  // "" is written as offset 0 (none)
    // One ImageEntry record each; a cell points at images[cell.imageIndex].
    std::vector<ss::ImageEntry> images;
    std::vector<ss::CellEntry> cells;
    std::vector<Pack> packs;
    std::vector<ss::EffectFileEntry> effects;
};

struct WriteOptions {
    // Start every word stream two bytes past a multiple of four, so that its
    // 32-bit items fall where only 16-bit alignment holds.
    bool streamsOffFourByteBoundary = false;
};

// Where the writer put each record (byte offsets in the file).
struct Layout {
    struct AnimeAt {
        uint32_t entry = 0, partDefaults = 0, frameTable = 0, userDataTable = 0, labelTable = 0;
        std::vector<uint32_t> frames;    // stream of each frame
        std::vector<uint32_t> userData;  // stream of each frame, 0 = none
        std::vector<uint32_t> labels;    // LabelEntry of each label
    };
    struct PackAt {
        uint32_t entry = 0, parts = 0, animes = 0;
        std::vector<AnimeAt> anime;
    };
    struct EffectAt {
        uint32_t entry = 0, nodes = 0;
        std::vector<uint32_t> behaviourTables;             // per node
        std::vector<std::vector<uint32_t>> behaviours;     // per node, per behaviour
    };
    uint32_t cells = 0, packs = 0, effects = 0, strings = 0;
    std::vector<uint32_t> images;
    std::vector<PackAt> pack;
    std::vector<EffectAt> effect;
};

// Throws std::invalid_argument when a cell names an image that is not in
// project.images (no file can say where such a cell's image entry is).
std::vector<uint8_t> write(const Project& project, const WriteOptions& options = {}, Layout* layout = nullptr);

// Encodes one frame stream entry as the file stores it.
void encodeFrameEntry(const ss::FramePartEntry& entry, std::vector<uint8_t>& out);

// Writes bytes to a file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace ssbp
