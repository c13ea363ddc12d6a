#pragma once
// The frames of a data file's animations, decoded with each entry's part
// values the first time any player shows them. The bytes behind them never
// change (a file read back with other bytes is parsed into a new file with
// a cache of its own), so every player of the sets made from one parse
// shares them while one of those sets is registered.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Animation/SsbpData.h"

namespace ss {

class FrameCache {
public:
    // An animation of more entries than this in all is not kept: its frames
    // are decoded into the player's scratch frame each time.
    static constexpr size_t kEntriesMax = 2048;

    // The kept frames of one animation, `parts` entries a frame. Room for
    // every frame is taken at once, so that entries handed out stay where
    // they are; the entries are made up to the last frame decoded (a scene
    // entry decodes its first frame only).
    struct Frames {
        size_t parts = 0;
        std::vector<uint8_t> state;  // a frame: 0 not decoded yet, 1 decoded, 2 not a frame of the animation
        std::vector<FramePartEntry> entries;
        std::vector<PartValues> values;
    };

    explicit FrameCache(const SsbpFile& data) : _data(data) {}
    FrameCache(const FrameCache&) = delete;
    FrameCache& operator=(const FrameCache&) = delete;

    // The kept frames of `anime`, an animation of this file, none decoded
    // on first use; null when the animation is too large to keep.
    Frames* framesOf(const AnimeEntry& anime);
    // Decodes frame frameNo of `frames` unless it is decoded already; false
    // when it is not a frame of the animation.
    bool decode(const AnimeEntry& anime, Frames& frames, int frameNo, std::vector<FramePartEntry>& scratch) const;

private:
    const SsbpFile& _data;
    std::map<const AnimeEntry*, std::unique_ptr<Frames>> _frames;
};

}  // namespace ss
