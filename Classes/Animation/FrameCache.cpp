/*
 * Decodes animation frames on demand into flat arrays where frame n starts at n times the part
 * count; framesOf supplies the storage that decode fills.
 */
#include "Animation/FrameCache.h"

namespace ss {

FrameCache::Frames* FrameCache::framesOf(const AnimeEntry& anime) {
    const size_t parts = anime.partDefaults.size();
    const size_t frames = anime.frameOffsets.size();
    // With 64 parts, 32 frames make 2048 entries and are kept; 33 make 2112 and give null.
    if (frames * parts > kEntriesMax) return nullptr;
    std::unique_ptr<Frames>& kept = _frames[&anime];
    if (!kept) {
        kept = std::make_unique<Frames>();
        kept->parts = parts;
        kept->state.assign(frames, 0);
        kept->entries.reserve(frames * parts);
        kept->values.reserve(frames * parts);
    }
    return kept.get();
}

bool FrameCache::decode(const AnimeEntry& anime, Frames& frames, int frameNo,
                        std::vector<FramePartEntry>& scratch) const {
    // The reader refuses a frame outside the animation.
    if (frameNo < 0 || size_t(frameNo) >= frames.state.size()) return false;
    uint8_t& state = frames.state[size_t(frameNo)];
    if (state == 0) {
        // Set before the read, so a frame that fails is remembered and not read again.
        state = 2;
        if (_data.readFrame(anime, frameNo, scratch)) {
            const size_t at = size_t(frameNo) * frames.parts;
            // Frames may come out of order: with 10 parts, decoding frame 3 first grows both
            // arrays to 40, and frames 0 to 2 stay blank at state 0.
            if (frames.entries.size() < at + frames.parts) {
                frames.entries.resize(at + frames.parts);
                frames.values.resize(at + frames.parts);
            }
            for (size_t i = 0; i < frames.parts; ++i) {
                const FramePartEntry& e = scratch[i];
                // A negative index turns huge here, so the single bound check below catches it.
                const size_t p = size_t(e.partIndex);
                frames.entries[at + i] = e;
                frames.values[at + i] =
                    p < anime.partDefaults.size() ? readPartValues(e, anime.partDefaults[p]) : PartValues();
            }
            state = 1;
        }
    }
    return state == 1;
}

}  // namespace ss
