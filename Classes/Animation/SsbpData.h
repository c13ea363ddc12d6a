#pragma once
// The animation data file (".ssbp"): its records, and the reader that checks
// a whole file once when it is loaded and then hands out decoded records.
//
// Fixed-size records (cells, images, packs, parts, animations, part defaults,
// labels, effects) are decoded when the file is loaded. Frame streams and
// user data stay in the file bytes and are decoded on demand, one frame at a
// time, by readFrame and readUserData. Every offset, count, index and string
// of the file is checked by load(); a file that fails is rejected with a log
// line, so a loaded SsbpFile never reads outside its bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Animation/SsTypes.h"

namespace ss {

constexpr uint32_t kDataId = 0x42505353;  // the bytes "SSPB"
constexpr uint32_t kDataVersion = 4;

// Sizes of the fixed records in the file, in bytes.
constexpr size_t kProjectDataSize = 34;
constexpr size_t kCellEntrySize = 44;
constexpr size_t kImageEntrySize = 14;
constexpr size_t kPackEntrySize = 16;
constexpr size_t kPartEntrySize = 28;
constexpr size_t kAnimeEntrySize = 40;
constexpr size_t kPartDefaultsSize = 124;
constexpr size_t kLabelEntrySize = 6;
constexpr size_t kEffectFileEntrySize = 20;
constexpr size_t kEffectNodeEntrySize = 16;

// A cursor over the 16-bit words of a stream in the file. Every item starts
// on a word; a 32-bit item is two words, low word first. Reads that would
// pass the end of the bytes return 0 and clear ok().
class DataArrayReader {
public:
    DataArrayReader(const uint8_t* data, size_t size, size_t offset);

    uint16_t readU16();
    int16_t readS16();
    uint32_t readU32();
    int32_t readS32();
    float readFloat();
    int32_t readOffset() { return readS32(); }
    // A packed 0xAARRGGBB colour.
    SsColor readColor();

    bool ok() const { return ok_; }
    size_t position() const { return pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_;
    bool ok_ = true;
};

// The header at offset 0.
struct ProjectData {
    uint32_t dataId = 0;
    uint32_t version = 0;
    uint32_t flags = 0;
    uint32_t imageBaseDir = 0;  // offset of the string, 0 = none
    uint32_t cells = 0;         // offset of the CellEntry array
    uint32_t packs = 0;         // offset of the PackEntry array
    uint32_t effectFileList = 0;  // offset of the EffectFileEntry array
    int16_t numCells = 0;
    int16_t numPacks = 0;
    int16_t numEffectFileList = 0;
};

// The image a cell cuts from. images()[i].index == i in a loaded file.
struct ImageEntry {
    std::string name;
    std::string path;  // relative to the image base directory
    int16_t index = 0;
    int16_t wrapMode = SsTexWrapClamp;      // SsTexWrapMode
    int16_t filterMode = SsTexFilterNearest;  // SsTexFilterMode

    bool operator==(const ImageEntry& o) const;
};

// One rectangle of an image.
struct CellEntry {
    std::string name;
    int16_t imageIndex = 0;  // index into SsbpFile::images()
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    float pivotX = 0.0f;  // added to the part's pivot
    float pivotY = 0.0f;

    bool operator==(const CellEntry& o) const;
};

// One part of a pack's part tree. Part 0 is the root; every other part's
// parent comes before it.
struct PartEntry {
    std::string name;
    int16_t index = 0;        // equals the part's position in its pack
    int16_t parentIndex = -1;  // not read for part 0
    int16_t type = SsPartTypeNormal;  // SsPartType
    int16_t blendType = SsBlendMix;   // SsRenderBlendType
    std::string instanceKey;  // "pack/animation" an instance part plays; empty = none
    std::string effectName;   // effect file an effect part shows; empty = none

    bool operator==(const PartEntry& o) const;
};

// The values of one part in one frame. As a PartDefaults record it holds the
// value of every field; in a FramePartEntry only the fields whose flag is set
// are read from the stream and the others keep these initial values.
struct PartValues {
    int16_t cellIndex = -1;  // -1 = no cell
    uint16_t opacity = 255;  // 0..255
    float positionX = 0.0f, positionY = 0.0f, positionZ = 0.0f;
    float pivotX = 0.0f, pivotY = 0.0f;
    float rotationX = 0.0f, rotationY = 0.0f, rotationZ = 0.0f;  // degrees
    float scaleX = 1.0f, scaleY = 1.0f;
    float sizeX = 0.0f, sizeY = 0.0f;
    float uvMoveX = 0.0f, uvMoveY = 0.0f;
    float uvRotation = 0.0f;  // degrees
    float uvScaleX = 1.0f, uvScaleY = 1.0f;
    float boundingRadius = 0.0f;
    int32_t instanceKeyFrame = 0, instanceStartFrame = 0, instanceEndFrame = 0, instanceLoopCount = 0;
    float instanceSpeed = 1.0f;
    int32_t instanceLoopFlags = 0;  // InstanceLoopFlag bits
    int32_t effectKeyFrame = 0, effectStartTime = 0;
    float effectSpeed = 1.0f;
    int32_t effectLoopFlags = 0;  // EffectLoopFlag bits

    bool operator==(const PartValues& o) const;
    bool operator!=(const PartValues& o) const { return !(*this == o); }
};

using PartDefaults = PartValues;

// The vertex-offset block of a stream entry: pixel offsets of the corners
// named by the mask (kCornerBit), indexed by QuadCorner.
struct VertexOffsetBlock {
    struct Offset {
        int16_t x = 0;
        int16_t y = 0;
        bool operator==(const Offset& o) const { return x == o.x && y == o.y; }
    };
    uint16_t mask = 0;
    std::array<Offset, 4> corners{};

    bool operator==(const VertexOffsetBlock& o) const { return mask == o.mask && corners == o.corners; }
};

// The colour-blend block of a stream entry. With the whole-quad bit in the
// target mask the file holds one rate and colour and all four corners carry
// it; otherwise only the corners named by the mask are stored.
struct ColorBlendBlock {
    struct Corner {
        float rate = 0.0f;
        SsColor color;  // from 0xAARRGGBB; its alpha is not used for drawing
        bool operator==(const Corner& o) const { return rate == o.rate && color == o.color; }
    };
    uint8_t blendType = SsBlendMix;  // colour blend type, SsRenderBlendType
    uint8_t targetMask = 0;          // kCornerBit bits or kColorTargetWholeQuad
    std::array<Corner, 4> corners{};

    bool wholeQuad() const { return (targetMask & kColorTargetWholeQuad) != 0; }
    bool appliesTo(int corner) const { return wholeQuad() || (targetMask & kCornerBit[corner & 3]) != 0; }
    bool operator==(const ColorBlendBlock& o) const {
        return blendType == o.blendType && targetMask == o.targetMask && corners == o.corners;
    }
};

// One entry of a frame stream: the state of one part in one frame.
struct FramePartEntry {
    int16_t partIndex = 0;
    uint32_t flags = 0;  // PartFlag bits
    PartValues values;   // only the flagged values come from the stream
    VertexOffsetBlock vertex;    // when PART_FLAG_VERTEX_TRANSFORM is set
    ColorBlendBlock colorBlend;  // when PART_FLAG_COLOR_BLEND is set

    bool has(uint32_t flag) const { return (flags & flag) != 0; }
    bool hidden() const { return has(PART_FLAG_INVISIBLE); }
    bool flipH() const { return has(PART_FLAG_FLIP_H); }
    bool flipV() const { return has(PART_FLAG_FLIP_V); }
    bool operator==(const FramePartEntry& o) const;
};

// A part's values in one frame: the stream's value where its flag is set,
// else the default; then pivot y and the three rotations are negated (the
// player keeps them so and undoes the sign where it builds matrices).
PartValues readPartValues(const FramePartEntry& entry, const PartDefaults& defaults);

// One item of a frame's user data.
struct UserDataItem {
    uint16_t flags = 0;  // UserDataFlag bits
    uint16_t partIndex = 0;
    int32_t integer = 0;
    std::array<int32_t, 4> rect{};
    std::array<int32_t, 2> point{};
    std::string string;

    bool operator==(const UserDataItem& o) const;
};

struct LabelEntry {
    std::string name;
    uint16_t frameNo = 0;

    bool operator==(const LabelEntry& o) const { return name == o.name && frameNo == o.frameNo; }
};

// One animation of a pack.
struct AnimeEntry {
    std::string name;
    int16_t numFrames = 0;
    int16_t fps = 0;
    std::vector<PartDefaults> partDefaults;  // one per part of the pack, in part order
    std::vector<LabelEntry> labels;
    // Where each frame's stream starts in the file (read with SsbpFile::readFrame).
    std::vector<uint32_t> frameOffsets;
    // Where each frame's user data starts, 0 = none in that frame; empty when
    // the animation has no user-data table (read with SsbpFile::readUserData).
    std::vector<uint32_t> userDataOffsets;
};

// A set of animations sharing one part tree.
struct PackEntry {
    std::string name;
    std::vector<PartEntry> parts;
    std::vector<AnimeEntry> animes;
};

// One behaviour (effect element) of an effect node: its element type and its
// values as stored, 32 bits each, in the order of behaviourValueKinds(type).
// An unknown type carries no values and yields no element.
struct EffectBehaviourEntry {
    int32_t type = 0;  // SsEffectFunctionType
    std::vector<uint32_t> values;

    uint32_t u32(size_t i) const { return i < values.size() ? values[i] : 0u; }
    int32_t s32(size_t i) const { return static_cast<int32_t>(u32(i)); }
    float f32(size_t i) const;
    SsColor color(size_t i) const { return colorFromARGB(u32(i)); }
    bool operator==(const EffectBehaviourEntry& o) const { return type == o.type && values == o.values; }
};

// The kinds of the values that follow a behaviour's type: one letter each,
// 'u' u32, 's' s32, 'f' f32, 'c' 0xAARRGGBB colour. "" for an unknown type.
const char* behaviourValueKinds(int32_t type);

struct EffectNodeEntry {
    int16_t storedIndex = 0;   // kept, not used
    int16_t parentIndex = -1;  // node 0 is the root; negative = not in the tree
    int16_t type = 0;          // 1 = emitter
    int16_t cellIndex = -1;    // cell of the particle image, negative = none
    int16_t blendType = SsBlendMix;
    std::vector<EffectBehaviourEntry> behaviours;

    bool operator==(const EffectNodeEntry& o) const;
};

// One particle effect definition.
struct EffectFileEntry {
    std::string name;
    int16_t fps = 0;
    int16_t seedLocked = 0;  // non-zero: the effect always uses lockedSeed
    int16_t lockedSeed = 0;
    int16_t layoutScaleX = 100;  // percent
    int16_t layoutScaleY = 100;
    std::vector<EffectNodeEntry> nodes;

    bool operator==(const EffectFileEntry& o) const;
};

// A loaded, checked data file.
class SsbpFile {
public:
    // Checks and decodes a whole file. On failure logs one line (an assertion
    // message naming the file and the fault), stores the reason in *error
    // when given, and returns null.
    static std::unique_ptr<SsbpFile> load(std::vector<uint8_t> bytes, const std::string& name,
                                          std::string* error = nullptr);
    // The same, logging nothing: for a file read ahead of its use, whose
    // faults the use reports.
    static std::unique_ptr<SsbpFile> loadQuietly(std::vector<uint8_t> bytes);

    const ProjectData& header() const { return header_; }
    // The header's image base directory, "" when it has none.
    const std::string& imageBaseDir() const { return imageBaseDir_; }
    // Images in image-index order (the order of first use by the cells).
    const std::vector<ImageEntry>& images() const { return images_; }
    const std::vector<CellEntry>& cells() const { return cells_; }
    const std::vector<PackEntry>& packs() const { return packs_; }
    const std::vector<EffectFileEntry>& effects() const { return effects_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

    // Null when the index is outside the arrays.
    const CellEntry* cell(int index) const;
    const ImageEntry* image(int index) const;

    // Decodes the frame stream of frame frameNo of an animation of this file
    // into out (one entry per part, in drawing order). False, with out
    // emptied, when frameNo is not a frame of the animation.
    bool readFrame(const AnimeEntry& anime, int frameNo, std::vector<FramePartEntry>& out) const;

    // Decodes the user data of frame frameNo. False, with out emptied, when
    // the frame is outside the animation; true with out empty when the frame
    // has none.
    bool readUserData(const AnimeEntry& anime, int frameNo, std::vector<UserDataItem>& out) const;

private:
    friend class SsbpParser;
    friend class SsbpQuietLoad;
    SsbpFile() = default;

    std::vector<uint8_t> bytes_;
    ProjectData header_;
    std::string imageBaseDir_;
    std::vector<ImageEntry> images_;
    std::vector<CellEntry> cells_;
    std::vector<PackEntry> packs_;
    std::vector<EffectFileEntry> effects_;
};

class SsbpParser;

// A quiet load (SsbpFile::loadQuietly) in two steps of about half the work
// each, for a file read ahead a step a frame: its records, then its frame
// streams. The file is the same, and fails the same checks, as one load.
class SsbpQuietLoad {
public:
    explicit SsbpQuietLoad(std::vector<uint8_t> bytes);
    ~SsbpQuietLoad();
    SsbpQuietLoad(const SsbpQuietLoad&) = delete;
    SsbpQuietLoad& operator=(const SsbpQuietLoad&) = delete;

    // The first step; false when the file fails a check.
    bool readRecords();
    // The second, after the first passed: the file, or null when it fails
    // a check.
    std::unique_ptr<SsbpFile> checkStreams();
    // The bytes, back, when the load is given up.
    std::vector<uint8_t> takeBytes();

private:
    std::unique_ptr<SsbpFile> file_;
    std::unique_ptr<SsbpParser> parser_;
    bool recordsPassed_ = false;
};

}  // namespace ss
