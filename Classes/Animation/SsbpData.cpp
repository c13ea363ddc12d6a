/*
 * Turns the bytes of one animation data file into records (images, cells, packs with parts and
 * animations, effects) and reads single frames and user data from them afterwards. SsbpParser
 * walks the tables from the header down and follows each file offset only after a range check,
 * filling the SsbpFile in place and stopping at the first fault, whose wording it keeps. Frame
 * streams are checked during loading but stay in the file's bytes; readFrame decodes one on demand
 * through DataArrayReader, and readPartValues lays the result over the part's defaults.
 * SsbpFile::load does everything in one call and logs a failure, while SsbpQuietLoad splits the
 * work into readRecords, then checkStreams, without logging.
 */
#include "Animation/SsbpData.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <utility>

#include "Animation/ResourcePaths.h"
#include "engine/core/Log.h"

namespace ss {

// ---------------------------------------------------------------------------
// Little-endian access

namespace {

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of p
// matters. The bytes 34 12 (hex) give 0x1234. The caller must know that two bytes are there.
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or more
// shifted by 24 would run into the sign bit.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Copies the bit pattern instead of casting a pointer, which the aliasing rules forbid. 0x3f800000
// becomes 1.0f. Infinities and NaNs pass through, so callers that care test the result with
// finite.
float bitsToFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

// A bad offset does not throw; it marks the reader as failed, and every later read then gives 0.
// An offset equal to size is accepted, and the first read fails instead. Odd offsets are refused
// because streams consist of 16-bit words.
DataArrayReader::DataArrayReader(const uint8_t* data, size_t size, size_t offset)
    : data_(data), size_(size), pos_(offset) {
    if (offset > size || (offset & 1) != 0) ok_ = false;
}

uint16_t DataArrayReader::readU16() {
    // ok_ must be tested first: after a constructor offset beyond the end, size_ - pos_ would wrap
    // round to a huge number. While ok_ holds, pos_ is at most size_. The failure sticks, so
    // callers can read a whole record and ask ok() once at the end.
    if (!ok_ || size_ - pos_ < 2) {
        ok_ = false;
        return 0;
    }
    uint16_t v = le16(data_ + pos_);
    pos_ += 2;
    return v;
}

int16_t DataArrayReader::readS16() { return static_cast<int16_t>(readU16()); }

// The low word comes first: the words 0x5678, 0x1234 give 0x12345678. The two reads are separate
// statements because their order inside one expression would not be fixed. When the end falls
// between the halves the result is 0, not half a value.
uint32_t DataArrayReader::readU32() {
    uint32_t lo = readU16();
    uint32_t hi = readU16();
    return ok_ ? (lo | (hi << 16)) : 0u;
}

int32_t DataArrayReader::readS32() { return static_cast<int32_t>(readU32()); }

float DataArrayReader::readFloat() { return bitsToFloat(readU32()); }

SsColor DataArrayReader::readColor() { return colorFromARGB(readU32()); }

// ---------------------------------------------------------------------------
// Record helpers

bool ImageEntry::operator==(const ImageEntry& o) const {
    return name == o.name && path == o.path && index == o.index && wrapMode == o.wrapMode &&
           filterMode == o.filterMode;
}

bool CellEntry::operator==(const CellEntry& o) const {
    return name == o.name && imageIndex == o.imageIndex && x == o.x && y == o.y && width == o.width &&
           height == o.height && pivotX == o.pivotX && pivotY == o.pivotY;
}

bool PartEntry::operator==(const PartEntry& o) const {
    return name == o.name && index == o.index && parentIndex == o.parentIndex && type == o.type &&
           blendType == o.blendType && instanceKey == o.instanceKey && effectName == o.effectName;
}

// Compares field by field, so a field added to PartValues has to be added here too, or entries
// that differ in it alone would count as equal.
bool PartValues::operator==(const PartValues& o) const {
    return cellIndex == o.cellIndex && opacity == o.opacity && positionX == o.positionX &&
           positionY == o.positionY && positionZ == o.positionZ && pivotX == o.pivotX && pivotY == o.pivotY &&
           rotationX == o.rotationX && rotationY == o.rotationY && rotationZ == o.rotationZ &&
           scaleX == o.scaleX && scaleY == o.scaleY && sizeX == o.sizeX && sizeY == o.sizeY &&
           uvMoveX == o.uvMoveX && uvMoveY == o.uvMoveY && uvRotation == o.uvRotation &&
           uvScaleX == o.uvScaleX && uvScaleY == o.uvScaleY && boundingRadius == o.boundingRadius &&
           instanceKeyFrame == o.instanceKeyFrame && instanceStartFrame == o.instanceStartFrame &&
           instanceEndFrame == o.instanceEndFrame && instanceLoopCount == o.instanceLoopCount &&
           instanceSpeed == o.instanceSpeed && instanceLoopFlags == o.instanceLoopFlags &&
           effectKeyFrame == o.effectKeyFrame && effectStartTime == o.effectStartTime &&
           effectSpeed == o.effectSpeed && effectLoopFlags == o.effectLoopFlags;
}

// The flags take part in the comparison, so an entry that stores a value differs from one that
// leaves it out, even when both hold the same number.
bool FramePartEntry::operator==(const FramePartEntry& o) const {
    return partIndex == o.partIndex && flags == o.flags && values == o.values && vertex == o.vertex &&
           colorBlend == o.colorBlend;
}

bool UserDataItem::operator==(const UserDataItem& o) const {
    return flags == o.flags && partIndex == o.partIndex && integer == o.integer && rect == o.rect &&
           point == o.point && string == o.string;
}

// Behaviour values are kept as raw 32-bit words whatever their kind; the float is rebuilt from its
// bits at each call.
float EffectBehaviourEntry::f32(size_t i) const { return bitsToFloat(u32(i)); }

bool EffectNodeEntry::operator==(const EffectNodeEntry& o) const {
    return storedIndex == o.storedIndex && parentIndex == o.parentIndex && type == o.type &&
           cellIndex == o.cellIndex && blendType == o.blendType && behaviours == o.behaviours;
}

bool EffectFileEntry::operator==(const EffectFileEntry& o) const {
    return name == o.name && fps == o.fps && seedLocked == o.seedLocked && lockedSeed == o.lockedSeed &&
           layoutScaleX == o.layoutScaleX && layoutScaleY == o.layoutScaleY && nodes == o.nodes;
}

// One letter for each 32-bit word that follows the type in a behaviour stream. parseBehaviour
// reads as many words as there are letters and tests those marked 'f' for being finite; the other
// letters are not tested there. SsEffectBasic has 11 letters, so its stream is 4 + 44 = 48 bytes
// long. An unknown type gives "", which means no values rather than an error.
const char* behaviourValueKinds(int32_t type) {
    switch (type) {
        case SsEffectBasic: return "uuuuuffuuff";
        case SsEffectRndSeedChange: return "u";
        case SsEffectDelay: return "u";
        case SsEffectGravity: return "ff";
        case SsEffectPosition: return "ffff";
        case SsEffectRotation: return "ffff";
        case SsEffectTransRotation: return "ff";
        case SsEffectTransSpeed: return "ff";
        case SsEffectTangentialAcceleration: return "ff";
        case SsEffectInitColor: return "cc";
        case SsEffectTransColor: return "cc";
        case SsEffectAlphaFade: return "ff";
        case SsEffectSize: return "ffffff";
        case SsEffectTransSize: return "ffffff";
        case SsEffectPointGravity: return "fff";
        case SsEffectTurnToDirectionEnabled: return "f";
        case SsEffectInfiniteEmitEnabled: return "s";
        default: return "";
    }
}

// ---------------------------------------------------------------------------
// Frame streams

namespace {

// One stored value of a stream entry: its flag and where it goes.
struct StreamValue {
    uint32_t flag;
    // S16 and U16 take one 16-bit word in the stream, F32 takes two. The target field must have
    // the same size, because its bytes are copied over without conversion.
    enum Kind { S16, U16, F32 } kind;
    size_t offset;  // in PartValues
};

// Storing the field's offset lets one table drive both readStreamValue and copyStreamValue.
// Nothing compares the kind with the field's real type, so a new row needs care: F32 on a 16-bit
// field would overwrite its neighbour.
#define SS_VALUE(flag, kind, field) {flag, StreamValue::kind, offsetof(PartValues, field)}
// In the order the stream stores them, which is the order of their flags.
constexpr StreamValue kStreamValues[] = {
    SS_VALUE(PART_FLAG_CELL_INDEX, S16, cellIndex),
    SS_VALUE(PART_FLAG_POSITION_X, F32, positionX),
    SS_VALUE(PART_FLAG_POSITION_Y, F32, positionY),
    SS_VALUE(PART_FLAG_POSITION_Z, F32, positionZ),
    SS_VALUE(PART_FLAG_PIVOT_X, F32, pivotX),
    SS_VALUE(PART_FLAG_PIVOT_Y, F32, pivotY),
    SS_VALUE(PART_FLAG_ROTATION_X, F32, rotationX),
    SS_VALUE(PART_FLAG_ROTATION_Y, F32, rotationY),
    SS_VALUE(PART_FLAG_ROTATION_Z, F32, rotationZ),
    SS_VALUE(PART_FLAG_SCALE_X, F32, scaleX),
    SS_VALUE(PART_FLAG_SCALE_Y, F32, scaleY),
    SS_VALUE(PART_FLAG_OPACITY, U16, opacity),
    SS_VALUE(PART_FLAG_SIZE_X, F32, sizeX),
    SS_VALUE(PART_FLAG_SIZE_Y, F32, sizeY),
    SS_VALUE(PART_FLAG_U_MOVE, F32, uvMoveX),
    SS_VALUE(PART_FLAG_V_MOVE, F32, uvMoveY),
    SS_VALUE(PART_FLAG_UV_ROTATION, F32, uvRotation),
    SS_VALUE(PART_FLAG_U_SCALE, F32, uvScaleX),
    SS_VALUE(PART_FLAG_V_SCALE, F32, uvScaleY),
    SS_VALUE(PART_FLAG_BOUNDING_RADIUS, F32, boundingRadius),
};
#undef SS_VALUE

// Collects the flags of the table at compile time, so the masks below follow the table by
// themselves when a row is added. With shortOnly the F32 rows are left out.
constexpr uint32_t valueFlags(bool shortOnly) {
    uint32_t bits = 0;
    for (const StreamValue& v : kStreamValues)
        if (!shortOnly || v.kind != StreamValue::F32) bits |= v.flag;
    return bits;
}
// The comparison is strict, so a flag listed twice fails as well as one out of order.
constexpr bool flagsAscend() {
    for (size_t i = 1; i < sizeof kStreamValues / sizeof kStreamValues[0]; ++i)
        if (kStreamValues[i].flag <= kStreamValues[i - 1].flag) return false;
    return true;
}
// decodeEntry walks the table while streamPassesChecks walks the bits from the lowest up. The two
// consume the same bytes in the same order just as long as table order and flag order agree.
static_assert(flagsAscend(), "the stream's values lie in the order of their flags");
// The flags of the stored values, and of those stored in 16 bits.
constexpr uint32_t kValueFlags = valueFlags(false);
// With the present table this is 0x4008: the cell index (0x8) and the opacity (0x4000).
constexpr uint32_t kShortValueFlags = valueFlags(true);
// The floats before the opacity and those after it; the cell comes first.
constexpr uint32_t kEarlyFloatFlags = (kValueFlags & ~kShortValueFlags) & (PART_FLAG_OPACITY - 1);
// PART_FLAG_OPACITY - 1 is 0x3fff, a mask of all bits below the opacity. It splits the floats into
// ten early ones (0x3ff0, position to scale) and eight late ones (0x1fe0000, size to bounding
// radius).
constexpr uint32_t kLateFloatFlags = (kValueFlags & ~kShortValueFlags) & ~(PART_FLAG_OPACITY - 1);
// The blocks after the values.
constexpr uint32_t kBlockFlags =
    PART_FLAG_INSTANCE_KEYFRAME | PART_FLAG_EFFECT_KEYFRAME | PART_FLAG_VERTEX_TRANSFORM | PART_FLAG_COLOR_BLEND;
// x & (~x + 1) keeps the lowest set bit of x, here 0x10 out of 0x3ff0, and the cell flag 0x8 lies
// below it. streamPassesChecks has the order cell, floats, opacity, floats written out by hand; a
// further 16-bit row in the table stops the build here until that function is brought into line.
static_assert(kShortValueFlags == (PART_FLAG_CELL_INDEX | PART_FLAG_OPACITY) &&
                  PART_FLAG_CELL_INDEX < (kEarlyFloatFlags & (~kEarlyFloatFlags + 1)),
              "the stream's 16-bit values are the cell, first, and the opacity");

// Reads into a local of the stored type and copies its bytes to the field at v.offset. Past the
// end of the stream the reader supplies 0, which is written like a real value; decodeEntry reports
// the failure once the entry is done.
void readStreamValue(DataArrayReader& r, const StreamValue& v, PartValues& out) {
    char* p = reinterpret_cast<char*>(&out) + v.offset;
    switch (v.kind) {
        case StreamValue::S16: {
            int16_t x = r.readS16();
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case StreamValue::U16: {
            uint16_t x = r.readU16();
            // Opacity is the only such value; it is held to 0..255, so that
            // products with a nested player's alpha stay in range.
            if (v.flag == PART_FLAG_OPACITY) x = std::min<uint16_t>(x, 255);
            std::memcpy(p, &x, sizeof x);
            break;
        }
        case StreamValue::F32: {
            float x = r.readFloat();
            std::memcpy(p, &x, sizeof x);
            break;
        }
    }
}

// Moves the raw bytes of one field between two PartValues, so both sides must use the same offset
// and width; the width follows from the kind as in readStreamValue.
void copyStreamValue(const StreamValue& v, const PartValues& from, PartValues& to) {
    size_t n = v.kind == StreamValue::F32 ? 4 : 2;
    std::memcpy(reinterpret_cast<char*>(&to) + v.offset, reinterpret_cast<const char*>(&from) + v.offset, n);
}

// Decodes one stream entry. False when it runs past the end of the bytes.
bool decodeEntry(DataArrayReader& r, FramePartEntry& e) {
    // checkFrameStream decodes one entry after another into the same object. Without this reset,
    // values whose flag is clear would still show what the previous entry stored.
    e = FramePartEntry();
    e.partIndex = r.readS16();
    e.flags = r.readU32();
    // A value whose flag is clear takes no bytes at all, so a wrong flag shifts everything after
    // it. Flags 0x4018 mean cell (2 bytes), position x (4) and opacity (2), which with the 6 bytes
    // of index and flags makes an entry of 14 bytes.
    for (const StreamValue& v : kStreamValues) {
        if (e.flags & v.flag) readStreamValue(r, v, e.values);
    }
    PartValues& val = e.values;
    if (e.flags & PART_FLAG_INSTANCE_KEYFRAME) {
        val.instanceKeyFrame = r.readS32();
        val.instanceStartFrame = r.readS32();
        val.instanceEndFrame = r.readS32();
        val.instanceLoopCount = r.readS32();
        val.instanceSpeed = r.readFloat();
        val.instanceLoopFlags = r.readS32();
    }
    if (e.flags & PART_FLAG_EFFECT_KEYFRAME) {
        val.effectKeyFrame = r.readS32();
        val.effectStartTime = r.readS32();
        val.effectSpeed = r.readFloat();
        val.effectLoopFlags = r.readS32();
    }
    // The vertex block comes before the colour block, whatever the bit order.
    if (e.flags & PART_FLAG_VERTEX_TRANSFORM) {
        // The mask says which corners are stored, 4 bytes each in the order of kCornerBit; the
        // others take no bytes and keep their default offsets. Mask 0x9 stores corners 0 and 3, so
        // the block is 2 + 8 bytes long.
        e.vertex.mask = r.readU16();
        for (int c = 0; c < 4; ++c) {
            if (e.vertex.mask & kCornerBit[c]) {
                e.vertex.corners[c].x = r.readS16();
                e.vertex.corners[c].y = r.readS16();
            }
        }
    }
    if (e.flags & PART_FLAG_COLOR_BLEND) {
        // The low byte is the blend type and the high byte the target mask: 0x1002 gives blend
        // type 2 and mask 0x10, the whole-quad bit.
        uint16_t word = r.readU16();
        e.colorBlend.blendType = static_cast<uint8_t>(word & 0xff);
        e.colorBlend.targetMask = static_cast<uint8_t>(word >> 8);
        if (e.colorBlend.wholeQuad()) {
            ColorBlendBlock::Corner one;
            one.rate = r.readFloat();
            one.color = r.readColor();
            // The single rate and colour are copied to all four corners, so code that reads the
            // corners need not treat a whole-quad blend as a special case.
            e.colorBlend.corners.fill(one);
        } else {
            for (int c = 0; c < 4; ++c) {
                if (e.colorBlend.targetMask & kCornerBit[c]) {
                    e.colorBlend.corners[c].rate = r.readFloat();
                    e.colorBlend.corners[c].color = r.readColor();
                }
            }
        }
    }
    // One test covers all reads above, because a failed reader stays failed. After false the entry
    // may be a mix of real values and zeros and must not be used.
    return r.ok();
}

bool finite(float f) { return std::isfinite(f); }

// The list is kept by hand and must name every float of PartValues, the two speeds included.
// Values the stream left out hold their initial numbers here, not the part's defaults, which
// parseDefaults tests on its own.
bool valuesFinite(const PartValues& v) {
    const float fs[] = {v.positionX, v.positionY, v.positionZ, v.pivotX,     v.pivotY,        v.rotationX,
                        v.rotationY, v.rotationZ, v.scaleX,    v.scaleY,     v.sizeX,         v.sizeY,
                        v.uvMoveX,   v.uvMoveY,   v.uvRotation, v.uvScaleX,  v.uvScaleY,      v.boundingRadius,
                        v.instanceSpeed, v.effectSpeed};
    for (float f : fs) {
        if (!finite(f)) return false;
    }
    return true;
}

}  // namespace

// Starts from the part's defaults, lays the stored values over them, then changes signs. The
// result is no longer in the file's convention, so it must not be passed in again as defaults: the
// signs would flip back.
PartValues readPartValues(const FramePartEntry& entry, const PartDefaults& defaults) {
    PartValues out = defaults;
    for (const StreamValue& v : kStreamValues) {
        if (entry.flags & v.flag) copyStreamValue(v, entry.values, out);
    }
    // The six instance values share one flag and are stored together or not at all, which is why
    // they are copied here and not through the table; the effect values below work the same way.
    if (entry.flags & PART_FLAG_INSTANCE_KEYFRAME) {
        out.instanceKeyFrame = entry.values.instanceKeyFrame;
        out.instanceStartFrame = entry.values.instanceStartFrame;
        out.instanceEndFrame = entry.values.instanceEndFrame;
        out.instanceLoopCount = entry.values.instanceLoopCount;
        out.instanceSpeed = entry.values.instanceSpeed;
        out.instanceLoopFlags = entry.values.instanceLoopFlags;
    }
    if (entry.flags & PART_FLAG_EFFECT_KEYFRAME) {
        out.effectKeyFrame = entry.values.effectKeyFrame;
        out.effectStartTime = entry.values.effectStartTime;
        out.effectSpeed = entry.values.effectSpeed;
        out.effectLoopFlags = entry.values.effectLoopFlags;
    }
    // The signs change after the overlay, so stored and default values are treated alike. A stored
    // rotationZ of 30 comes out as -30, and a default pivotY of 0.5 as -0.5. Pivot x is left as it
    // is.
    out.pivotY = -out.pivotY;
    out.rotationX = -out.rotationX;
    out.rotationY = -out.rotationY;
    out.rotationZ = -out.rotationZ;
    return out;
}

// ---------------------------------------------------------------------------
// Loading and checking

// Where in the file a check looks, put into words only when the check
// fails: a good file is read without building any text. A Where refers to
// its parent and its name, so it lives no longer than they do (a local or
// an argument of the check).
namespace {
// A chain of pieces linked from child to parent. The constructors are not explicit, so a check can
// be given a plain text such as "pack" where it expects a Where.
class Where {
public:
    Where(const char* text) : text_(text) {}
    Where(const char* text, long long index) : text_(text), index_(index), hasIndex_(true) {}
    Where(const char* text, const std::string& name) : text_(text), name_(&name) {}
    Where(const Where& parent, const char* text) : parent_(&parent), text_(text) {}
    Where(const Where& parent, const char* text, long long index)
        : parent_(&parent), text_(text), index_(index), hasIndex_(true) {}
    Where(const Where& parent, const char* text, const std::string& name)
        : parent_(&parent), text_(text), name_(&name) {}

    // The parent's words come first, then this piece's text, name and index. "pack " with the name
    // hero, then " part " with index 3, then " name" reads "pack hero part 3 name".
    std::string str() const {
        std::string out = parent_ ? parent_->str() : std::string();
        out += text_;
        if (name_) out += *name_;
        if (hasIndex_) out += std::to_string(index_);
        return out;
    }

private:
    const Where* parent_ = nullptr;
    const char* text_;
    const std::string* name_ = nullptr;
    long long index_ = 0;
    bool hasIndex_ = false;
};

// This is where the text gets built. It should stand on failing paths alone, or a good file would
// pay for strings nobody reads.
std::string operator+(const Where& where, const char* more) { return where.str() + more; }
}  // namespace

// Works directly on the SsbpFile it is given: it keeps a reference to the file and a pointer to
// its bytes. The bytes must therefore be in place before the parser is made, and must not be moved
// or resized while it is in use. After a failure the file's records are partly filled, and the
// callers here do not hand it out.
class SsbpParser {
public:
    SsbpParser(SsbpFile& file) : f_(file), data_(file.bytes_.data()), size_(file.bytes_.size()) {}

    bool parse();
    const std::string& error() const { return error_; }
    // parse() without checking the frame streams, which are noted for
    // checkStreams(): together the same checks as parse().
    bool parseRecords() {
        // The flag must be down again before checkStreams runs. Otherwise checkFrameStream would
        // append to deferred_ while that list is being walked, and check nothing.
        deferStreams_ = true;
        const bool ok = parse();
        deferStreams_ = false;
        return ok;
    }
    bool checkStreams() {
        // Needs a successful parseRecords first, since the streams' cell indexes are compared with
        // the cells read there. The list holds no animation names, so a fault found here is
        // reported as "frame stream" without saying whose.
        for (const auto& [offset, partCount] : deferred_) {
            if (!checkFrameStream(offset, partCount, Where("frame stream"))) return false;
        }
        deferred_.clear();
        return true;
    }

private:
    // Records the first fault; always returns false.
    bool fail(const std::string& reason) {
        // Keeping the first reason matters when a caller further up also fails: the message
        // closest to the cause survives.
        if (error_.empty()) error_ = reason;
        return false;
    }

    // Written as a subtraction after the first test, so that no sum can overflow. In a file of 100
    // bytes, offset 90 with length 10 passes and length 11 does not. Offset 100 with length 0
    // passes, so an empty array may sit at the very end.
    bool inside(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
    bool requireRange(uint64_t offset, uint64_t count, uint64_t recordSize, const Where& what) {
        if (inside(offset, count * recordSize)) return true;
        return fail(what + " at offset " + std::to_string(offset) + " (" + std::to_string(count) + " x " +
                    std::to_string(recordSize) + " bytes) runs past the end of the file");
    }
    // Counts are read from signed 16-bit fields. A negative one has to be stopped before it is
    // cast to an unsigned size, where -1 would turn into an enormous number.
    bool requireCount(int count, const Where& what) {
        return count >= 0 || fail(what + " count " + std::to_string(count) + " is negative");
    }
    // An array of count records located by an offset and a count.
    bool requireArray(uint64_t offset, int count, uint64_t recordSize, const Where& what) {
        return requireCount(count, what) && requireRange(offset, uint64_t(count), recordSize, Where(what, " array"));
    }
    // Refuses offset == size_, unlike the DataArrayReader constructor, so at least one byte
    // follows; the reader finds out whether the whole stream fits.
    bool requireStream(uint64_t offset, const Where& what) {
        if (offset >= size_) return fail(what + " at offset " + std::to_string(offset) + " is outside the file");
        if (offset & 1) return fail(what + " at offset " + std::to_string(offset) + " is not on a 16-bit word");
        return true;
    }

    // These accessors do not look at size_. Every use relies on an earlier requireRange or
    // requireArray, or on the header's size test, that covers the bytes read.
    uint16_t u16(size_t at) const { return le16(data_ + at); }
    int16_t s16(size_t at) const { return static_cast<int16_t>(le16(data_ + at)); }
    uint32_t u32(size_t at) const { return le32(data_ + at); }
    int32_t s32(size_t at) const { return static_cast<int32_t>(le32(data_ + at)); }
    // out is written even when the number is refused, so after false it may hold an infinity or a
    // NaN.
    bool f32(size_t at, float& out, const Where& what) {
        out = bitsToFloat(le32(data_ + at));
        return finite(out) || fail(what + " holds a number that is not finite");
    }

    // A NUL-terminated string at an offset. Strings never lie in the header;
    // where offset 0 means "none" (allowNone) it gives "".
    bool str(uint64_t offset, std::string& out, const Where& what, bool allowNone = false) {
        // Cleared first, so after a failure or an allowed offset 0 the caller does not keep an
        // older string.
        out.clear();
        if (allowNone && offset == 0) return true;
        if (offset < kProjectDataSize || offset >= size_)
            return fail(what + " string offset " + std::to_string(offset) + " is outside the file's data");
        // The search is limited to the bytes left in the file, so a string without its NUL is
        // reported instead of being read past the end. An offset that points straight at a NUL
        // gives an empty string.
        const void* nul = std::memchr(data_ + offset, 0, size_ - offset);
        if (!nul) return fail(what + " string at offset " + std::to_string(offset) + " is not terminated");
        out.assign(reinterpret_cast<const char*>(data_ + offset), static_cast<const uint8_t*>(nul) - (data_ + offset));
        return true;
    }

    bool parseHeader();
    bool parseCells();
    bool parsePack(size_t at, PackEntry& pack);
    bool parseParts(uint32_t offset, int count, PackEntry& pack);
    bool parseAnime(size_t at, const PackEntry& pack, AnimeEntry& anime);
    bool parseDefaults(size_t at, PartDefaults& d, const Where& what);
    bool checkFrameStream(uint32_t offset, int partCount, const Where& what);
    bool streamPassesChecks(uint32_t offset, int partCount);
    bool checkUserData(uint32_t offset, int partCount, const Where& what);
    bool parseLabels(uint32_t table, int count, AnimeEntry& anime, const Where& what);
    bool parseEffect(size_t at, EffectFileEntry& effect);
    bool parseBehaviour(uint32_t offset, EffectBehaviourEntry& b, const Where& what);
    // With 5 cells the accepted range is -1 to 4; -1 names no cell, and SsbpFile::cell answers
    // null for it. The cells must already be read, which is why parse calls parseCells before it
    // looks at the packs.
    bool checkCellIndex(int index, const Where& what) {
        if (index >= -1 && index < static_cast<int>(f_.cells_.size())) return true;
        return fail(what + " names cell " + std::to_string(index) + " of " + std::to_string(f_.cells_.size()));
    }

    SsbpFile& f_;
    const uint8_t* data_;
    size_t size_;
    std::string error_;
    // Frame streams already checked, by offset and part count: frames that
    // share a stream are checked once.
    std::vector<uint64_t> checkedStreams_;  // (offset << 32 | part count), sorted
    // The key for offset 0x100 and 3 parts is 0x0000010000000003. The part count belongs to it
    // because a stream carries no entry count: bytes checked as 3 entries say nothing about a
    // fourth.
    bool checked(uint32_t offset, int partCount) const {
        const uint64_t key = (uint64_t(offset) << 32) | uint32_t(partCount);
        return std::binary_search(checkedStreams_.begin(), checkedStreams_.end(), key);
    }
    // Inserting at the lower bound keeps the list sorted, which the binary search in checked
    // depends on. checkFrameStream asks checked first, so a key is not entered twice.
    void noteChecked(uint32_t offset, int partCount) {
        const uint64_t key = (uint64_t(offset) << 32) | uint32_t(partCount);
        checkedStreams_.insert(std::lower_bound(checkedStreams_.begin(), checkedStreams_.end(), key), key);
    }
    std::vector<char> seenParts_;  // scratch of streamPassesChecks
    // While parseRecords runs: frame streams are noted, by offset and part
    // count, to be checked by checkStreams.
    bool deferStreams_ = false;
    // Streams shared by several frames appear here once per frame; checkFrameStream sorts the
    // repeats out when checkStreams runs.
    std::vector<std::pair<uint32_t, int>> deferred_;
};

// The order is fixed by what each step needs: the header supplies the offsets and counts, and the
// cells must be known before the packs, whose defaults and streams name them. The effects come
// last, as no earlier step refers to their records.
bool SsbpParser::parse() {
    if (!parseHeader() || !parseCells()) return false;
    const ProjectData& h = f_.header_;
    if (!requireArray(h.packs, h.numPacks, kPackEntrySize, "pack")) return false;
    f_.packs_.resize(static_cast<size_t>(h.numPacks));
    for (int i = 0; i < h.numPacks; ++i) {
        if (!parsePack(h.packs + size_t(i) * kPackEntrySize, f_.packs_[size_t(i)])) return false;
    }
    if (!requireArray(h.effectFileList, h.numEffectFileList, kEffectFileEntrySize, "effect file")) return false;
    f_.effects_.resize(static_cast<size_t>(h.numEffectFileList));
    for (int i = 0; i < h.numEffectFileList; ++i) {
        if (!parseEffect(h.effectFileList + size_t(i) * kEffectFileEntrySize, f_.effects_[size_t(i)])) return false;
    }
    return true;
}

bool SsbpParser::parseHeader() {
    // Must come before the fixed offsets below, which are read without a range check of their own.
    if (size_ < kProjectDataSize)
        return fail("the file has " + std::to_string(size_) + " bytes, fewer than its header");
    ProjectData& h = f_.header_;
    h.dataId = u32(0);
    h.version = u32(4);
    h.flags = u32(8);
    h.imageBaseDir = u32(12);
    h.cells = u32(16);
    h.packs = u32(20);
    h.effectFileList = u32(24);
    h.numCells = s16(28);
    h.numPacks = s16(30);
    h.numEffectFileList = s16(32);
    // Id and version are tested before any offset of the header is followed, since the layout is
    // known for this one version. SsbpFile::load recognises these two messages by their exact
    // text, so they must be changed in both places together.
    if (h.dataId != kDataId) return fail("Not data id matched");
    if (h.version != kDataVersion) return fail("Version number of data does not match");
    if (!str(h.imageBaseDir, f_.imageBaseDir_, "image base directory", true)) return false;
    if (!isSafeDataPath(f_.imageBaseDir_))
        return fail("image base directory \"" + f_.imageBaseDir_ + "\" is absolute or climbs out with \"..\"");
    return true;
}

// Cells have a table, images do not: each cell points at an image entry, and the image list is
// built up as the cells are read.
bool SsbpParser::parseCells() {
    const ProjectData& h = f_.header_;
    if (!requireArray(h.cells, h.numCells, kCellEntrySize, "cell")) return false;
    f_.cells_.resize(static_cast<size_t>(h.numCells));
    for (int i = 0; i < h.numCells; ++i) {
        size_t at = h.cells + size_t(i) * kCellEntrySize;
        const Where what("cell ", i);
        CellEntry& c = f_.cells_[size_t(i)];
        if (!str(u32(at), c.name, Where(what, " name"))) return false;
        uint32_t imageAt = u32(at + 4);
        // The image entry can lie anywhere in the file, so its whole range is checked before the
        // fields at imageAt are read.
        if (!requireRange(imageAt, 1, kImageEntrySize, Where(what, " image entry"))) return false;
        c.x = s16(at + 10);
        c.y = s16(at + 12);
        c.width = u16(at + 14);
        c.height = u16(at + 16);
        if (!f32(at + 20, c.pivotX, Where(what, " pivot x")) || !f32(at + 24, c.pivotY, Where(what, " pivot y")))
            return false;

        // An index may repeat a known image or be the next new one. Cells with images 0, 0, 1, 0
        // give two images; 0 followed by 2 fails, because one image is known at that point. This
        // keeps every image at the position its index names, which SsbpFile::image relies on.
        int16_t index = s16(imageAt + 8);
        int known = static_cast<int>(f_.images_.size());
        if (index < 0 || index > known)
            return fail(what + " uses image index " + std::to_string(index) + " where " + std::to_string(known) +
                        " images are known (images are numbered in order of first use)");
        c.imageIndex = index;
        // Name, path and modes come from the first cell that uses an image. Later cells with the
        // same index take it as it is, and their own image entry is not compared with it.
        if (index == known) {
            ImageEntry img;
            img.index = index;
            img.wrapMode = s16(imageAt + 10);
            img.filterMode = s16(imageAt + 12);
            if (!str(u32(imageAt), img.name, Where(what, " image name")) ||
                !str(u32(imageAt + 4), img.path, Where(what, " image path")))
                return false;
            if (!isSafeDataPath(img.path))
                return fail("image path \"" + img.path + "\" is absolute or climbs out of the image directory");
            f_.images_.push_back(std::move(img));
        }
    }
    return true;
}

bool SsbpParser::parsePack(size_t at, PackEntry& pack) {
    if (!str(u32(at), pack.name, "pack")) return false;
    const Where what("pack ", pack.name);
    int16_t numParts = s16(at + 12);
    int16_t numAnimes = s16(at + 14);
    // Parts come before animations: parseAnime takes the number of defaults, and of entries in
    // every frame stream, from pack.parts.
    if (!parseParts(u32(at + 4), numParts, pack)) return false;
    uint32_t animes = u32(at + 8);
    if (!requireArray(animes, numAnimes, kAnimeEntrySize, Where(what, " animation"))) return false;
    pack.animes.resize(static_cast<size_t>(numAnimes));
    for (int i = 0; i < numAnimes; ++i) {
        if (!parseAnime(animes + size_t(i) * kAnimeEntrySize, pack, pack.animes[size_t(i)])) return false;
    }
    return true;
}

bool SsbpParser::parseParts(uint32_t offset, int count, PackEntry& pack) {
    const Where what("pack ", pack.name);
    if (!requireArray(offset, count, kPartEntrySize, Where(what, " part"))) return false;
    pack.parts.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        size_t at = offset + size_t(i) * kPartEntrySize;
        PartEntry& p = pack.parts[size_t(i)];
        const Where pw(what, " part ", i);
        p.index = s16(at + 4);
        p.parentIndex = s16(at + 6);
        p.type = s16(at + 8);
        p.blendType = s16(at + 12);
        if (!str(u32(at), p.name, Where(pw, " name")) || !str(u32(at + 16), p.instanceKey, Where(pw, " instance key")) ||
            !str(u32(at + 20), p.effectName, Where(pw, " effect name")))
            return false;
        // The stored index must equal the position, so a part index can be used directly to
        // address pack.parts.
        if (p.index != i) return fail(pw + " is stored with index " + std::to_string(p.index));
        // Part 3 may have parent 0, 1 or 2. Since a parent comes before its children, one pass in
        // index order can work out parents first, and no chain of parents can form a loop. Part 0
        // is exempt, whatever parent it stores.
        if (i > 0 && (p.parentIndex < 0 || p.parentIndex >= i))
            return fail(pw + " has parent " + std::to_string(p.parentIndex) + ", not an earlier part");
    }
    return true;
}

// Reads one fixed-size record, whose range parseAnime has already checked. The values stay in the
// file's sign convention; readPartValues turns the signs later.
bool SsbpParser::parseDefaults(size_t at, PartDefaults& d, const Where& what) {
    d.cellIndex = s16(at + 8);
    // The same limit as readStreamValue sets on stored opacities, so 300 becomes 255 whether it
    // comes from the defaults or from a frame.
    d.opacity = std::min<uint16_t>(u16(at + 10), 255);
    // The order of this list is the order in the file, so moving an item would read the wrong
    // number. Item k lies at 12 + 4k: rotationX, item 5, at 32. The 18 floats end at 84, where the
    // instance values begin.
    float* fs1[] = {&d.positionX, &d.positionY, &d.positionZ, &d.pivotX,  &d.pivotY,   &d.rotationX,
                    &d.rotationY, &d.rotationZ, &d.scaleX,    &d.scaleY,  &d.sizeX,    &d.sizeY,
                    &d.uvMoveX,   &d.uvMoveY,   &d.uvRotation, &d.uvScaleX, &d.uvScaleY, &d.boundingRadius};
    for (size_t k = 0; k < sizeof fs1 / sizeof fs1[0]; ++k) {
        if (!f32(at + 12 + 4 * k, *fs1[k], what)) return false;
    }
    d.instanceKeyFrame = s32(at + 84);
    d.instanceStartFrame = s32(at + 88);
    d.instanceEndFrame = s32(at + 92);
    d.instanceLoopCount = s32(at + 96);
    if (!f32(at + 100, d.instanceSpeed, what)) return false;
    d.instanceLoopFlags = s32(at + 104);
    d.effectKeyFrame = s32(at + 108);
    d.effectStartTime = s32(at + 112);
    if (!f32(at + 116, d.effectSpeed, what)) return false;
    d.effectLoopFlags = s32(at + 120);
    return checkCellIndex(d.cellIndex, what);
}

bool SsbpParser::parseAnime(size_t at, const PackEntry& pack, AnimeEntry& a) {
    const Where packWhere("pack ", pack.name);
    if (!str(u32(at), a.name, Where(packWhere, " animation"))) return false;
    const Where animation("animation ", pack.name);
    // A Where holds a single name, so "animation pack/name" takes two of them. Both are named
    // locals because the second points at the first, and the checks below point at the second.
    const Where what(animation, "/", a.name);
    uint32_t defaults = u32(at + 4);
    uint32_t frames = u32(at + 8);
    uint32_t userData = u32(at + 12);
    uint32_t labels = u32(at + 16);
    a.numFrames = s16(at + 20);
    a.fps = s16(at + 22);
    int16_t numLabels = s16(at + 24);
    int partCount = static_cast<int>(pack.parts.size());

    // The record stores no number of defaults; there is one for each part of the pack, in part
    // order.
    if (!requireRange(defaults, uint64_t(partCount), kPartDefaultsSize, Where(what, " part defaults"))) return false;
    a.partDefaults.resize(size_t(partCount));
    for (int i = 0; i < partCount; ++i) {
        if (!parseDefaults(defaults + size_t(i) * kPartDefaultsSize, a.partDefaults[size_t(i)],
                           Where(what, " defaults of part ", i)))
            return false;
    }

    if (!requireArray(frames, a.numFrames, 4, Where(what, " frame"))) return false;
    a.frameOffsets.resize(size_t(a.numFrames));
    for (int i = 0; i < a.numFrames; ++i) {
        uint32_t stream = u32(frames + size_t(i) * 4);
        // While parseRecords runs this just notes the stream and answers true, so the offsets
        // stored below count as checked after checkStreams has passed as well.
        if (!checkFrameStream(stream, partCount, Where(what, " frame ", i))) return false;
        a.frameOffsets[size_t(i)] = stream;
    }

    // A table offset of 0 means that the animation has no user data. userDataOffsets then stays
    // empty, which readUserData takes as "nothing in any frame".
    if (userData != 0) {
        if (!requireRange(userData, uint64_t(a.numFrames), 4, Where(what, " user-data table"))) return false;
        a.userDataOffsets.resize(size_t(a.numFrames));
        for (int i = 0; i < a.numFrames; ++i) {
            uint32_t items = u32(userData + size_t(i) * 4);
            // Inside the table, 0 marks a single frame without user data; it is stored as 0 and
            // must not be followed.
            if (items != 0 && !checkUserData(items, partCount, Where(what, " user data of frame ", i)))
                return false;
            a.userDataOffsets[size_t(i)] = items;
        }
    }

    // The label count is tested even when there is no label table; with a table offset of 0 the
    // count is otherwise ignored.
    if (!requireCount(numLabels, Where(what, " label"))) return false;
    return labels == 0 || parseLabels(labels, numLabels, a, what);
}

// Every check of checkFrameStream, on the bytes as they lie, without
// decoding the entries: a file's first load checks every frame of every
// animation. False at the first thing amiss, for checkFrameStream to find
// and name it.
bool SsbpParser::streamPassesChecks(uint32_t offset, int partCount) {
    // The same conditions as requireStream. This function has to step over exactly the bytes
    // decodeEntry reads. If it refuses a good stream, the decoding check merely runs as well; if
    // it accepts a bad one, nothing catches it, so a change to the layout must be made in both.
    if (offset >= size_ || (offset & 1) != 0) return false;
    const uint8_t* p = data_ + offset;
    const uint8_t* const end = data_ + size_;
    const int cells = static_cast<int>(f_.cells_.size());
    // p is captured by reference, so each call measures from the current position. p does not pass
    // end, because every step forward follows a successful test for the same number of bytes.
    auto room = [&p, end](size_t n) { return static_cast<size_t>(end - p) >= n; };
    // Not infinite and not a NaN: the exponent is not all ones.
    auto finiteAt = [](const uint8_t* at) { return (le32(at) & 0x7f800000u) != 0x7f800000u; };
    seenParts_.assign(size_t(partCount), 0);
    char* const seen = seenParts_.data();
    for (int i = 0; i < partCount; ++i) {
        if (!room(6)) return false;
        const int part = static_cast<int16_t>(le16(p));
        const uint32_t flags = le32(p + 2);
        p += 6;
        // As many entries are read as there are parts, and each must name a different part in
        // range; together this means that every part occurs exactly once in a frame.
        if (part < 0 || part >= partCount || seen[part]) return false;
        seen[part] = 1;
        // The stored values, lowest flag first: the cell, the floats up to
        // the scale, the opacity, the floats after it.
        if (flags & kValueFlags) {
            if (flags & PART_FLAG_CELL_INDEX) {
                if (!room(2)) return false;
                const int cell = static_cast<int16_t>(le16(p));
                if (cell < -1 || cell >= cells) return false;
                p += 2;
            }
            // left &= left - 1 removes the lowest set bit, so the loop runs once for each stored
            // float. Which float it is does not matter, as each takes 4 bytes: 0x30 goes to 0x20,
            // then to 0, and 8 bytes are consumed.
            for (uint32_t left = flags & kEarlyFloatFlags; left != 0; left &= left - 1, p += 4)
                if (!room(4) || !finiteAt(p)) return false;
            if (flags & PART_FLAG_OPACITY) {
                // The opacity's value needs no test, because decoding limits it to 255.
                if (!room(2)) return false;
                p += 2;
            }
            for (uint32_t left = flags & kLateFloatFlags; left != 0; left &= left - 1, p += 4)
                if (!room(4) || !finiteAt(p)) return false;
        }
        if (!(flags & kBlockFlags)) continue;
        if (flags & PART_FLAG_INSTANCE_KEYFRAME) {  // six words, the speed fifth
            if (!room(24) || !finiteAt(p + 16)) return false;
            p += 24;
        }
        if (flags & PART_FLAG_EFFECT_KEYFRAME) {  // the speed third of four
            if (!room(16) || !finiteAt(p + 8)) return false;
            p += 16;
        }
        if (flags & PART_FLAG_VERTEX_TRANSFORM) {
            if (!room(2)) return false;
            const uint16_t mask = le16(p);
            p += 2;
            for (int c = 0; c < 4; ++c) {
                // Mask bits beyond the four corners are ignored, as in decodeEntry, and must not
                // move p.
                if (!(mask & kCornerBit[c])) continue;
                if (!room(4)) return false;
                p += 4;
            }
        }
        if (flags & PART_FLAG_COLOR_BLEND) {
            if (!room(2)) return false;
            const uint8_t target = static_cast<uint8_t>(le16(p) >> 8);
            p += 2;
            // The whole-quad bit wins over any corner bits set beside it. Target 0x10 is followed
            // by one block of 8 bytes, target 0x05 by two blocks, 16 bytes.
            const int blocks = (target & kColorTargetWholeQuad) != 0 ? 1 : 4;
            for (int c = 0; c < blocks; ++c) {
                if (blocks == 4 && !(target & kCornerBit[c])) continue;
                if (!room(8) || !finiteAt(p)) return false;  // the rate, then the colour
                p += 8;
            }
        }
    }
    return true;
}

// Works in stages: put off if deferring, skip if already checked, then the quick pass over the raw
// bytes. The decoding loop below runs when the quick pass objects, and its purpose is to find the
// fault and word it; if it finds none, the stream counts as good.
bool SsbpParser::checkFrameStream(uint32_t offset, int partCount, const Where& what) {
    if (deferStreams_) {
        deferred_.emplace_back(offset, partCount);
        return true;
    }
    if (checked(offset, partCount)) return true;
    if (streamPassesChecks(offset, partCount)) {
        noteChecked(offset, partCount);
        return true;
    }
    if (!requireStream(offset, Where(what, " stream"))) return false;
    DataArrayReader r(data_, size_, offset);
    std::vector<char> seen(size_t(partCount), 0);
    FramePartEntry e;
    for (int i = 0; i < partCount; ++i) {
        // Tested before the entry's fields, because a reader that ran out supplies zeros, and
        // these would be blamed on the wrong thing, such as part 0 being named twice.
        if (!decodeEntry(r, e)) return fail(what + " stream runs past the end of the file");
        const Where ew(what, " entry ", i);
        if (e.partIndex < 0 || e.partIndex >= partCount)
            return fail(ew + " names part " + std::to_string(e.partIndex) + " of " + std::to_string(partCount));
        if (seen[size_t(e.partIndex)]) return fail(ew + " names part " + std::to_string(e.partIndex) + " twice");
        seen[size_t(e.partIndex)] = 1;
        // The index is tested just when it is stored; otherwise the part's default cell applies,
        // which parseDefaults has checked.
        if ((e.flags & PART_FLAG_CELL_INDEX) && !checkCellIndex(e.values.cellIndex, ew)) return false;
        if (!valuesFinite(e.values)) return fail(ew + " holds a number that is not finite");
        if (e.flags & PART_FLAG_COLOR_BLEND) {
            for (const auto& c : e.colorBlend.corners) {
                if (!finite(c.rate)) return fail(ew + " holds a colour rate that is not finite");
            }
        }
    }
    noteChecked(offset, partCount);
    return true;
}

// Walks the items the way readUserData does, without keeping them: a count, then for each item its
// flags, its part and the pieces its flags announce. Both must skip the same words, or every later
// item would be read from the wrong place.
bool SsbpParser::checkUserData(uint32_t offset, int partCount, const Where& what) {
    if (!requireStream(offset, what)) return false;
    DataArrayReader r(data_, size_, offset);
    uint16_t count = r.readU16();
    for (int i = 0; i < count && r.ok(); ++i) {
        uint16_t flags = r.readU16();
        uint16_t part = r.readU16();
        // r.ok() comes first, so an item cut off by the end of the file is reported as that and
        // not as a wrong part. The part number is read unsigned, so a stored -1 is 65535 and is
        // refused.
        if (r.ok() && part >= partCount)
            return fail(what + " item " + std::to_string(i) + " names part " + std::to_string(part));
        if (flags & UserDataFlagInteger) r.readS32();
        if (flags & UserDataFlagRect) {
            for (int k = 0; k < 4; ++k) r.readS32();
        }
        if (flags & UserDataFlagPoint) {
            for (int k = 0; k < 2; ++k) r.readS32();
        }
        if (flags & UserDataFlagString) {
            uint16_t length = r.readU16();
            int32_t at = r.readOffset();
            // These strings carry a length and need no NUL, so the whole range is checked instead.
            // The comparison is signed, which also refuses a negative offset before it is cast to
            // unsigned.
            if (r.ok() && (at < static_cast<int32_t>(kProjectDataSize) || !inside(uint32_t(at), length)))
                return fail(what + " item " + std::to_string(i) + " string lies outside the file");
        }
    }
    return r.ok() || fail(what + " runs past the end of the file");
}

// The table holds offsets, and each leads to a label entry with a name offset and a frame number.
// Labels are kept in table order.
bool SsbpParser::parseLabels(uint32_t table, int count, AnimeEntry& a, const Where& what) {
    if (!requireRange(table, uint64_t(count), 4, Where(what, " label table"))) return false;
    a.labels.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const Where lw(what, " label ", i);
        uint32_t at = u32(table + size_t(i) * 4);
        // Both checks are needed: the first refuses an odd offset, the second makes sure that the
        // whole entry fits, so the reads below cannot fail.
        if (!requireStream(at, lw) || !requireRange(at, 1, kLabelEntrySize, lw)) return false;
        DataArrayReader r(data_, size_, at);
        int32_t name = r.readOffset();
        LabelEntry& l = a.labels[size_t(i)];
        l.frameNo = r.readU16();
        if (name < 0) return fail(lw + " name offset is negative");
        if (!str(uint32_t(name), l.name, Where(lw, " name"))) return false;
        // A label must lie on an existing frame: with 10 frames, 0 to 9. An animation without
        // frames can therefore have no labels.
        if (l.frameNo >= a.numFrames)
            return fail(lw + " is at frame " + std::to_string(l.frameNo) + " of " + std::to_string(a.numFrames));
    }
    return true;
}

// Goes three levels down: the effect record, its array of nodes, and for each node a table of
// offsets to behaviour streams. Every level is range-checked before it is read.
bool SsbpParser::parseEffect(size_t at, EffectFileEntry& e) {
    if (!str(u32(at), e.name, "effect file")) return false;
    const Where what("effect ", e.name);
    e.fps = s16(at + 4);
    e.seedLocked = s16(at + 6);
    e.lockedSeed = s16(at + 8);
    e.layoutScaleX = s16(at + 10);
    e.layoutScaleY = s16(at + 12);
    int16_t numNodes = s16(at + 14);
    uint32_t nodes = u32(at + 16);
    if (!requireArray(nodes, numNodes, kEffectNodeEntrySize, Where(what, " node"))) return false;
    e.nodes.resize(size_t(numNodes));
    for (int i = 0; i < numNodes; ++i) {
        size_t nat = nodes + size_t(i) * kEffectNodeEntrySize;
        const Where nw(what, " node ", i);
        EffectNodeEntry& n = e.nodes[size_t(i)];
        n.storedIndex = s16(nat);
        n.parentIndex = s16(nat + 2);
        n.type = s16(nat + 4);
        n.cellIndex = s16(nat + 6);
        n.blendType = s16(nat + 8);
        int16_t numBehaviours = s16(nat + 10);
        uint32_t table = u32(nat + 12);
        if (!requireArray(table, numBehaviours, 4, Where(nw, " behaviour"))) return false;
        n.behaviours.resize(size_t(numBehaviours));
        for (int k = 0; k < numBehaviours; ++k) {
            if (!parseBehaviour(u32(table + size_t(k) * 4), n.behaviours[size_t(k)],
                                Where(nw, " behaviour ", k)))
                return false;
        }
    }
    return true;
}

bool SsbpParser::parseBehaviour(uint32_t offset, EffectBehaviourEntry& b, const Where& what) {
    if (!requireStream(offset, what)) return false;
    DataArrayReader r(data_, size_, offset);
    b.type = r.readS32();
    // An unknown type yields an empty list, so the behaviour is accepted with its type and no
    // values. Its remaining words are not looked at, and the next behaviour is found through its
    // own offset.
    const char* kinds = behaviourValueKinds(b.type);
    for (const char* k = kinds; *k; ++k) {
        uint32_t v = r.readU32();
        // r.ok() keeps the two faults apart: a word missing at the end of the file is reported
        // below as running past the end.
        if (*k == 'f' && r.ok() && !finite(bitsToFloat(v))) return fail(what + " holds a number that is not finite");
        b.values.push_back(v);
    }
    return r.ok() || fail(what + " runs past the end of the file");
}

// The same checks as load, but a failure gives null without a log entry or a reason. The bytes
// belong to the call and are gone after a failure; SsbpQuietLoad is the way to get them back.
std::unique_ptr<SsbpFile> SsbpFile::loadQuietly(std::vector<uint8_t> bytes) {
    std::unique_ptr<SsbpFile> file(new SsbpFile());
    // Must come before the parser is made, because its constructor takes the address and size of
    // these bytes.
    file->bytes_ = std::move(bytes);
    SsbpParser parser(*file);
    if (!parser.parse()) return nullptr;
    return file;
}

SsbpQuietLoad::SsbpQuietLoad(std::vector<uint8_t> bytes) : file_(new SsbpFile()) {
    file_->bytes_ = std::move(bytes);
    parser_ = std::make_unique<SsbpParser>(*file_);
}

// Defined here because destroying the held parser needs the full SsbpParser class, which exists in
// this source alone.
SsbpQuietLoad::~SsbpQuietLoad() = default;

// Can succeed once. A second call gives false, whether the first passed or failed. After a failure
// the parser is dropped but the file is kept, so takeBytes can still return the bytes.
bool SsbpQuietLoad::readRecords() {
    if (!parser_ || recordsPassed_) return false;
    recordsPassed_ = parser_->parseRecords();
    if (!recordsPassed_) parser_.reset();
    return recordsPassed_;
}

// Gives the finished file after a successful readRecords, else null. The parser is dropped on
// every path, so a second call gives null. When it fails, file_ stays here and takeBytes still
// works.
std::unique_ptr<SsbpFile> SsbpQuietLoad::checkStreams() {
    if (!parser_ || !recordsPassed_ || !parser_->checkStreams()) {
        parser_.reset();
        return nullptr;
    }
    parser_.reset();
    return std::move(file_);
}

// Ends the attempt: the parser points into these bytes, so it is dropped before they move out.
// Once checkStreams has handed the file over there is nothing left to take, and the result is
// empty.
std::vector<uint8_t> SsbpQuietLoad::takeBytes() {
    parser_.reset();
    return file_ ? std::move(file_->bytes_) : std::vector<uint8_t>();
}

std::unique_ptr<SsbpFile> SsbpFile::load(std::vector<uint8_t> bytes, const std::string& name, std::string* error) {
    std::unique_ptr<SsbpFile> file(new SsbpFile());
    file->bytes_ = std::move(bytes);
    SsbpParser parser(*file);
    if (parser.parse()) {
        if (error) error->clear();
        return file;
    }
    // A reference into the parser, so it must be used before the parser goes out of scope. The
    // name serves the log message alone; the caller's error string receives the bare reason.
    const std::string& reason = parser.error();
    // The id and version faults keep their own messages.
    if (reason == "Not data id matched" || reason == "Version number of data does not match")
        engine::assertLog(reason);
    else
        engine::assertLog("Invalid data > " + name + ": " + reason);
    if (error) *error = reason;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Access

const CellEntry* SsbpFile::cell(int index) const {
    // Gives null for an index out of range, such as the -1 of a part without a cell. The pointer
    // leads into the file's own list, so it is good no longer than the file.
    return index >= 0 && index < static_cast<int>(cells_.size()) ? &cells_[size_t(index)] : nullptr;
}

const ImageEntry* SsbpFile::image(int index) const {
    return index >= 0 && index < static_cast<int>(images_.size()) ? &images_[size_t(index)] : nullptr;
}

bool SsbpFile::readFrame(const AnimeEntry& anime, int frameNo, std::vector<FramePartEntry>& out) const {
    out.clear();
    if (frameNo < 0 || frameNo >= static_cast<int>(anime.frameOffsets.size())) return false;
    DataArrayReader r(bytes_.data(), bytes_.size(), anime.frameOffsets[size_t(frameNo)]);
    // A stream does not say how many entries it has; the number of part defaults, one per part,
    // supplies it. The entries come out in stream order, so e.partIndex and not the position tells
    // which part an entry belongs to.
    out.resize(anime.partDefaults.size());
    for (FramePartEntry& e : out) {
        if (!decodeEntry(r, e)) {
            // Only an animation of another file can get here.
            out.clear();
            return false;
        }
    }
    return true;
}

// False means that the frame does not exist. A frame without user data gives true and an empty
// list, so callers have to look at out as well.
bool SsbpFile::readUserData(const AnimeEntry& anime, int frameNo, std::vector<UserDataItem>& out) const {
    out.clear();
    if (frameNo < 0 || frameNo >= static_cast<int>(anime.frameOffsets.size())) return false;
    if (size_t(frameNo) >= anime.userDataOffsets.size() || anime.userDataOffsets[size_t(frameNo)] == 0) return true;
    DataArrayReader r(bytes_.data(), bytes_.size(), anime.userDataOffsets[size_t(frameNo)]);
    uint16_t count = r.readU16();
    for (int i = 0; i < count && r.ok(); ++i) {
        UserDataItem item;
        item.flags = r.readU16();
        item.partIndex = r.readU16();
        if (item.flags & UserDataFlagInteger) item.integer = r.readS32();
        if (item.flags & UserDataFlagRect) {
            for (auto& v : item.rect) v = r.readS32();
        }
        if (item.flags & UserDataFlagPoint) {
            for (auto& v : item.point) v = r.readS32();
        }
        if (item.flags & UserDataFlagString) {
            uint16_t length = r.readU16();
            int32_t at = r.readOffset();
            // The sum is formed in 64 bits so that it cannot overflow. The length decides where
            // the string ends, so it may contain NUL bytes.
            if (r.ok() && at >= 0 && uint64_t(at) + length <= bytes_.size())
                item.string.assign(reinterpret_cast<const char*>(bytes_.data()) + at, length);
        }
        // An item that ran past the end is dropped and ends the loop, while the complete items
        // before it are kept.
        if (r.ok()) out.push_back(std::move(item));
    }
    return true;
}

}  // namespace ss
