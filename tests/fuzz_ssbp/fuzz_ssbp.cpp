// libFuzzer target: any bytes given to the animation data reader are either
// rejected or read in full without leaving the buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Animation/AnimeCache.h"
#include "Animation/SsbpData.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto file = ss::SsbpFile::load(std::vector<uint8_t>(data, data + size), "fuzz.ssbp");
    if (file) {
        std::vector<ss::FramePartEntry> frame;
        std::vector<ss::UserDataItem> items;
        for (const ss::PackEntry& pack : file->packs()) {
            for (const ss::AnimeEntry& a : pack.animes) {
                for (int i = 0; i < a.numFrames; ++i) {
                    if (!file->readFrame(a, i, frame) || frame.size() != pack.parts.size()) __builtin_trap();
                    for (const ss::FramePartEntry& e : frame) {
                        if (e.partIndex < 0 || size_t(e.partIndex) >= a.partDefaults.size()) __builtin_trap();
                        ss::readPartValues(e, a.partDefaults[size_t(e.partIndex)]);
                        if (e.has(ss::PART_FLAG_CELL_INDEX) && e.values.cellIndex != -1 && !file->cell(e.values.cellIndex))
                            __builtin_trap();
                    }
                    file->readUserData(a, i, items);
                }
            }
        }
        for (const ss::CellEntry& c : file->cells()) {
            if (!file->image(c.imageIndex)) __builtin_trap();
        }
        ss::AnimeCache::create(*file);
    }
    engine::logcapture::clear();
    return 0;
}
