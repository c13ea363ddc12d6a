/*
 * Serialises a project held in memory into one byte image, working from the outside in: a table is
 * reserved first, the records it points at are appended behind it, and the table's slots are then
 * patched with their offsets. Buffer holds the growing image, and its offsets are absolute file
 * positions, which stay good when the vector reallocates. Variable-length data (frame entries,
 * user data, behaviours) is first built in a separate byte vector and then placed whole. String
 * fields are only noted along the way; finish() resolves them, so it has to run after every other
 * record is in place.
 */
#include "SsbpWriter.h"

#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

namespace ssbp {
namespace {

// Copies the bytes instead of converting the value, so 1.0f gives 0x3f800000; a cast to uint32_t
// would give 1.
uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Writes the low byte first whatever the host's own byte order: 0x1234 is appended as 34 12.
void append16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t(v >> 8));
}
// A 32-bit item of a word stream: low word first, each word little-endian,
// which is the little-endian byte order of the whole value.
void append32(std::vector<uint8_t>& out, uint32_t v) {
    // 0x11223344 goes out as 44 33 22 11.
    append16(out, uint16_t(v & 0xffff));
    append16(out, uint16_t(v >> 16));
}
void appendF(std::vector<uint8_t>& out, float f) { append32(out, floatBits(f)); }

// The growing file, with string references patched in at the end.
class Buffer {
public:
    // Pads with zero bytes until the position modulo align equals skew, then reserves size zeroed
    // bytes and returns where they start. At 41 bytes, align 4 gives 44 with skew 0 and 42 with
    // skew 2. The skew has to be below align or the padding loop never ends. Because the space is
    // zeroed, fields that callers don't write read as 0.
    uint32_t alloc(size_t size, size_t align, size_t skew = 0) {
        while (bytes_.size() % align != skew) bytes_.push_back(0);
        uint32_t at = uint32_t(bytes_.size());
        bytes_.resize(bytes_.size() + size, 0);
        return at;
    }
    // Empty data adds only the padding and still yields an offset, the one where the next bytes
    // will go; the test keeps memcpy away from the null pointer an empty vector may return.
    uint32_t place(const std::vector<uint8_t>& data, size_t align, size_t skew = 0) {
        uint32_t at = alloc(data.size(), align, skew);
        if (!data.empty()) std::memcpy(bytes_.data() + at, data.data(), data.size());
        return at;
    }
    // Overwrites bytes already reserved and never grows the buffer, so the range has to come from
    // an earlier alloc or place.
    void put16(size_t at, uint16_t v) {
        bytes_[at] = uint8_t(v & 0xff);
        bytes_[at + 1] = uint8_t(v >> 8);
    }
    void put32(size_t at, uint32_t v) {
        put16(at, uint16_t(v & 0xffff));
        put16(at + 2, uint16_t(v >> 16));
    }
    void putF(size_t at, float f) { put32(at, floatBits(f)); }
    // Takes an int so that counts and signed fields can share it. Only the low 16 bits survive: -1
    // is stored as ff ff, and 70000 would come out as 4464.
    void putS16(size_t at, int v) { put16(at, uint16_t(int16_t(v))); }
    // A string offset to be filled in when the string pool is written.
    void putString(size_t at, const std::string& s) { refs_.push_back({at, s}); }

    // Writes the pool of strings (each once, NUL-terminated) last, so that the
    // file ends with the final string's terminator.
    uint32_t finish() {
        // Equals the file size when no string was noted, since nothing is appended then.
        uint32_t poolAt = uint32_t(bytes_.size());
        // Maps each distinct string to its file offset. Two references to "ab" with the pool
        // starting at 200 both get 200, and the next new string starts at 203, as strings are
        // packed without alignment.
        std::map<std::string, uint32_t> pool;
        for (const auto& ref : refs_) {
            auto it = pool.find(ref.second);
            if (it == pool.end()) {
                it = pool.emplace(ref.second, uint32_t(bytes_.size())).first;
                bytes_.insert(bytes_.end(), ref.second.begin(), ref.second.end());
                bytes_.push_back(0);
            }
            // Fills the four bytes the record reserved for this string; until now they held zero.
            put32(ref.first, it->second);
        }
        return poolAt;
    }
    // Returns a reference so that the caller can move the finished bytes out.
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    // Its size is also the position from which the next alloc starts.
    std::vector<uint8_t> bytes_;
    // Position of the offset field and a copy of the string, so the caller's string need not
    // outlive the call.
    std::vector<std::pair<size_t, std::string>> refs_;
};

// Fills one zeroed defaults record at the given offset. The first eight bytes are left at zero.
void writeDefaults(Buffer& b, size_t at, const ss::PartDefaults& d) {
    b.putS16(at + 8, d.cellIndex);
    b.put16(at + 10, d.opacity);
    // Array order is file order: 18 floats from offset 12 fill up to 12 + 4 * 18 = 84, exactly
    // where the integer fields begin. Adding or moving an entry shifts those behind it.
    const float fs[] = {d.positionX, d.positionY, d.positionZ, d.pivotX,     d.pivotY,   d.rotationX,
                        d.rotationY, d.rotationZ, d.scaleX,    d.scaleY,     d.sizeX,    d.sizeY,
                        d.uvMoveX,   d.uvMoveY,   d.uvRotation, d.uvScaleX,  d.uvScaleY, d.boundingRadius};
    for (size_t k = 0; k < sizeof fs / sizeof fs[0]; ++k) b.putF(at + 12 + 4 * k, fs[k]);
    b.put32(at + 84, uint32_t(d.instanceKeyFrame));
    b.put32(at + 88, uint32_t(d.instanceStartFrame));
    b.put32(at + 92, uint32_t(d.instanceEndFrame));
    b.put32(at + 96, uint32_t(d.instanceLoopCount));
    b.putF(at + 100, d.instanceSpeed);
    b.put32(at + 104, uint32_t(d.instanceLoopFlags));
    b.put32(at + 108, uint32_t(d.effectKeyFrame));
    b.put32(at + 112, uint32_t(d.effectStartTime));
    b.putF(at + 116, d.effectSpeed);
    b.put32(at + 120, uint32_t(d.effectLoopFlags));
}

}  // namespace

// Appends to out without clearing it, so calls in a row build a whole frame. The flags are written
// as given and decide which values follow; a flag that has no branch here, such as the horizontal
// flip, adds no bytes of its own.
void encodeFrameEntry(const ss::FramePartEntry& e, std::vector<uint8_t>& out) {
    const ss::PartValues& v = e.values;
    append16(out, uint16_t(e.partIndex));
    append32(out, e.flags);
    // The values in stream order; 16-bit ones are marked narrow.
    struct Item {
        uint32_t flag;
        uint32_t bits;
        bool narrow;
    };
    // The order of this table is the order in the stream, whatever the numeric order of the flag
    // bits. The cell index passes through uint16_t so that -1 is carried as 0xffff.
    const Item items[] = {
        {ss::PART_FLAG_CELL_INDEX, uint16_t(v.cellIndex), true},
        {ss::PART_FLAG_POSITION_X, floatBits(v.positionX), false},
        {ss::PART_FLAG_POSITION_Y, floatBits(v.positionY), false},
        {ss::PART_FLAG_POSITION_Z, floatBits(v.positionZ), false},
        {ss::PART_FLAG_PIVOT_X, floatBits(v.pivotX), false},
        {ss::PART_FLAG_PIVOT_Y, floatBits(v.pivotY), false},
        {ss::PART_FLAG_ROTATION_X, floatBits(v.rotationX), false},
        {ss::PART_FLAG_ROTATION_Y, floatBits(v.rotationY), false},
        {ss::PART_FLAG_ROTATION_Z, floatBits(v.rotationZ), false},
        {ss::PART_FLAG_SCALE_X, floatBits(v.scaleX), false},
        {ss::PART_FLAG_SCALE_Y, floatBits(v.scaleY), false},
        {ss::PART_FLAG_OPACITY, v.opacity, true},
        {ss::PART_FLAG_SIZE_X, floatBits(v.sizeX), false},
        {ss::PART_FLAG_SIZE_Y, floatBits(v.sizeY), false},
        {ss::PART_FLAG_U_MOVE, floatBits(v.uvMoveX), false},
        {ss::PART_FLAG_V_MOVE, floatBits(v.uvMoveY), false},
        {ss::PART_FLAG_UV_ROTATION, floatBits(v.uvRotation), false},
        {ss::PART_FLAG_U_SCALE, floatBits(v.uvScaleX), false},
        {ss::PART_FLAG_V_SCALE, floatBits(v.uvScaleY), false},
        {ss::PART_FLAG_BOUNDING_RADIUS, floatBits(v.boundingRadius), false},
    };
    for (const Item& item : items) {
        // An absent value takes no space. An entry with only position X and opacity set is 2 + 4
        // bytes of header, 4 for the float and 2 for the narrow opacity, 12 in all.
        if (!(e.flags & item.flag)) continue;
        if (item.narrow)
            append16(out, uint16_t(item.bits));
        else
            append32(out, item.bits);
    }
    // An instance block is all or nothing: one flag brings six 32-bit items, 24 bytes.
    if (e.flags & ss::PART_FLAG_INSTANCE_KEYFRAME) {
        append32(out, uint32_t(v.instanceKeyFrame));
        append32(out, uint32_t(v.instanceStartFrame));
        append32(out, uint32_t(v.instanceEndFrame));
        append32(out, uint32_t(v.instanceLoopCount));
        appendF(out, v.instanceSpeed);
        append32(out, uint32_t(v.instanceLoopFlags));
    }
    if (e.flags & ss::PART_FLAG_EFFECT_KEYFRAME) {
        append32(out, uint32_t(v.effectKeyFrame));
        append32(out, uint32_t(v.effectStartTime));
        appendF(out, v.effectSpeed);
        append32(out, uint32_t(v.effectLoopFlags));
    }
    if (e.flags & ss::PART_FLAG_VERTEX_TRANSFORM) {
        // The mask goes first because it tells how many corner pairs follow: with two bits set the
        // block is 2 + 2 * 4 = 10 bytes.
        append16(out, e.vertex.mask);
        for (int c = 0; c < 4; ++c) {
            if (e.vertex.mask & ss::kCornerBit[c]) {
                append16(out, uint16_t(e.vertex.corners[size_t(c)].x));
                append16(out, uint16_t(e.vertex.corners[size_t(c)].y));
            }
        }
    }
    if (e.flags & ss::PART_FLAG_COLOR_BLEND) {
        const ss::ColorBlendBlock& cb = e.colorBlend;
        // Blend type in the low byte, target mask in the high byte of one 16-bit word.
        append16(out, uint16_t(cb.blendType | (cb.targetMask << 8)));
        for (int c = 0; c < 4; ++c) {
            // A whole-quad blend stores corner 0 alone, standing for all four; otherwise each
            // corner named in the mask is stored. Each stored corner takes 8 bytes, a float rate
            // and a packed ARGB colour.
            if (cb.wholeQuad() ? c == 0 : (cb.targetMask & ss::kCornerBit[c]) != 0) {
                appendF(out, cb.corners[size_t(c)].rate);
                append32(out, ss::colorToARGB(cb.corners[size_t(c)].color));
            }
        }
    }
}

// Builds the file in a single pass. The layout is filled even when the caller passes no pointer,
// because later steps read table offsets back from it. If a cell's image index is rejected, the
// exception leaves the caller's layout untouched.
std::vector<uint8_t> write(const Project& p, const WriteOptions& options, Layout* layoutOut) {
    Layout layout;
    Buffer b;
    // Applies to streams only; record tables keep their usual alignment.
    const size_t streamSkew = options.streamsOffFourByteBoundary ? 2 : 0;

    // Has to be the first allocation: the header fields are written at absolute offsets from 0. It
    // also means no later record can sit at offset 0, which leaves 0 free to mean "none".
    b.alloc(ss::kProjectDataSize, 4);
    b.put32(0, p.dataId);
    b.put32(4, p.version);
    b.put32(8, p.flags);
    if (!p.imageBaseDir.empty()) b.putString(12, p.imageBaseDir);

    // Cells and the image entries they point at.
    layout.cells = b.alloc(p.cells.size() * ss::kCellEntrySize, 4);
    // The image records are placed before any cell is filled in, as each cell stores its image's
    // file offset. Cells with the same image index share one record.
    for (const ss::ImageEntry& img : p.images) {
        uint32_t at = b.alloc(ss::kImageEntrySize, 4);
        layout.images.push_back(at);
        b.putString(at, img.name);
        b.putString(at + 4, img.path);
        b.putS16(at + 8, img.index);
        b.putS16(at + 10, img.wrapMode);
        b.putS16(at + 12, img.filterMode);
    }
    for (size_t i = 0; i < p.cells.size(); ++i) {
        const ss::CellEntry& c = p.cells[i];
        if (c.imageIndex < 0 || size_t(c.imageIndex) >= p.images.size())
            throw std::invalid_argument("cell " + c.name + " names an image that is not in the project");
        size_t at = layout.cells + i * ss::kCellEntrySize;
        b.putString(at, c.name);
        b.put32(at + 4, layout.images[size_t(c.imageIndex)]);
        b.putS16(at + 10, c.x);
        b.putS16(at + 12, c.y);
        b.put16(at + 14, c.width);
        b.put16(at + 16, c.height);
        b.putF(at + 20, c.pivotX);
        b.putF(at + 24, c.pivotY);
    }
    // The header keeps the offsets of cells, packs and effects at 16, 20 and 24, and their counts
    // at 28, 30 and 32.
    b.put32(16, layout.cells);
    b.putS16(28, int(p.cells.size()));

    // Packs, parts, animations and their streams.
    layout.packs = b.alloc(p.packs.size() * ss::kPackEntrySize, 4);
    b.put32(20, layout.packs);
    b.putS16(30, int(p.packs.size()));
    for (size_t pi = 0; pi < p.packs.size(); ++pi) {
        const Pack& pack = p.packs[pi];
        Layout::PackAt pl;
        pl.entry = uint32_t(layout.packs + pi * ss::kPackEntrySize);
        pl.parts = b.alloc(pack.parts.size() * ss::kPartEntrySize, 4);
        for (size_t i = 0; i < pack.parts.size(); ++i) {
            const ss::PartEntry& part = pack.parts[i];
            size_t at = pl.parts + i * ss::kPartEntrySize;
            b.putString(at, part.name);
            b.putS16(at + 4, part.index);
            b.putS16(at + 6, part.parentIndex);
            b.putS16(at + 8, part.type);
            b.putS16(at + 12, part.blendType);
            b.putString(at + 16, part.instanceKey);
            b.putString(at + 20, part.effectName);
        }
        // The animation table is reserved in one block before any animation's data, so that its
        // entries lie next to each other and can be indexed.
        pl.animes = b.alloc(pack.animes.size() * ss::kAnimeEntrySize, 4);
        b.putString(pl.entry, pack.name);
        b.put32(pl.entry + 4, pl.parts);
        b.put32(pl.entry + 8, pl.animes);
        b.putS16(pl.entry + 12, int(pack.parts.size()));
        b.putS16(pl.entry + 14, int(pack.animes.size()));

        for (size_t ai = 0; ai < pack.animes.size(); ++ai) {
            const Anime& a = pack.animes[ai];
            Layout::AnimeAt al;
            al.entry = uint32_t(pl.animes + ai * ss::kAnimeEntrySize);
            al.partDefaults = b.alloc(a.partDefaults.size() * ss::kPartDefaultsSize, 4);
            for (size_t i = 0; i < a.partDefaults.size(); ++i)
                writeDefaults(b, al.partDefaults + i * ss::kPartDefaultsSize, a.partDefaults[i]);
            // One 4-byte slot per frame, filled below as each stream finds its place.
            al.frameTable = b.alloc(a.frames.size() * 4, 4);
            // Without user data or labels the table offset stays 0, and that 0 is what the
            // animation entry stores.
            if (!a.userData.empty()) al.userDataTable = b.alloc(a.userData.size() * 4, 4);
            if (!a.labels.empty()) al.labelTable = b.alloc(a.labels.size() * 4, 4);
            for (size_t i = 0; i < a.labels.size(); ++i) {
                uint32_t at = b.alloc(ss::kLabelEntrySize, 2, 0);
                al.labels.push_back(at);
                b.putString(at, a.labels[i].name);
                b.put16(at + 4, a.labels[i].frameNo);
                b.put32(al.labelTable + i * 4, at);
            }
            for (size_t f = 0; f < a.frames.size(); ++f) {
                std::vector<uint8_t> stream;
                // The entries of a frame run on from one another; neither their number nor an end
                // mark is written.
                for (const ss::FramePartEntry& e : a.frames[f]) encodeFrameEntry(e, stream);
                uint32_t at = b.place(stream, 4, streamSkew);
                al.frames.push_back(at);
                b.put32(al.frameTable + f * 4, at);
            }
            for (size_t f = 0; f < a.userData.size(); ++f) {
                // A frame without items gets no stream. Its table slot keeps the 0 from alloc, and
                // the 0 in the layout keeps that list indexed by frame.
                if (a.userData[f].empty()) {
                    al.userData.push_back(0);
                    continue;
                }
                std::vector<uint8_t> stream;
                // String fields by their position within the stream, since their file position is
                // unknown until the stream is placed. For a lone item with just a string the field
                // is at 8, after count, flags, part index and length; a stream placed at 100 then
                // gets its reference at 108.
                std::vector<std::pair<size_t, const std::string*>> strings;
                append16(stream, uint16_t(a.userData[f].size()));
                for (const ss::UserDataItem& item : a.userData[f]) {
                    append16(stream, item.flags);
                    append16(stream, item.partIndex);
                    if (item.flags & ss::UserDataFlagInteger) append32(stream, uint32_t(item.integer));
                    if (item.flags & ss::UserDataFlagRect) {
                        for (int32_t v : item.rect) append32(stream, uint32_t(v));
                    }
                    if (item.flags & ss::UserDataFlagPoint) {
                        for (int32_t v : item.point) append32(stream, uint32_t(v));
                    }
                    if (item.flags & ss::UserDataFlagString) {
                        // The length in bytes, without the terminator that the pool adds.
                        append16(stream, uint16_t(item.string.size()));
                        strings.push_back({stream.size(), &item.string});
                        append32(stream, 0);
                    }
                }
                uint32_t at = b.place(stream, 4, streamSkew);
                for (const auto& s : strings) b.putString(at + s.first, *s.second);
                al.userData.push_back(at);
                b.put32(al.userDataTable + f * 4, at);
            }
            b.putString(al.entry, a.name);
            b.put32(al.entry + 4, al.partDefaults);
            b.put32(al.entry + 8, al.frameTable);
            b.put32(al.entry + 12, al.userDataTable);
            b.put32(al.entry + 16, al.labelTable);
            b.putS16(al.entry + 20, int(a.frames.size()));
            b.putS16(al.entry + 22, a.fps);
            b.putS16(al.entry + 24, int(a.labels.size()));
            // The entry is complete by now, so its offsets can be moved into the layout.
            pl.anime.push_back(std::move(al));
        }
        layout.pack.push_back(std::move(pl));
    }

    // Effects.
    layout.effects = b.alloc(p.effects.size() * ss::kEffectFileEntrySize, 4);
    b.put32(24, layout.effects);
    b.putS16(32, int(p.effects.size()));
    for (size_t ei = 0; ei < p.effects.size(); ++ei) {
        const ss::EffectFileEntry& e = p.effects[ei];
        Layout::EffectAt el;
        el.entry = uint32_t(layout.effects + ei * ss::kEffectFileEntrySize);
        el.nodes = b.alloc(e.nodes.size() * ss::kEffectNodeEntrySize, 4);
        b.putString(el.entry, e.name);
        b.putS16(el.entry + 4, e.fps);
        b.putS16(el.entry + 6, e.seedLocked);
        b.putS16(el.entry + 8, e.lockedSeed);
        b.putS16(el.entry + 10, e.layoutScaleX);
        b.putS16(el.entry + 12, e.layoutScaleY);
        b.putS16(el.entry + 14, int(e.nodes.size()));
        b.put32(el.entry + 16, el.nodes);
        for (size_t ni = 0; ni < e.nodes.size(); ++ni) {
            const ss::EffectNodeEntry& n = e.nodes[ni];
            size_t at = el.nodes + ni * ss::kEffectNodeEntrySize;
            // Reserved even for a node without behaviours, which then stores a count of 0 beside
            // an offset that has no slots behind it.
            uint32_t table = b.alloc(n.behaviours.size() * 4, 4);
            b.putS16(at, n.storedIndex);
            b.putS16(at + 2, n.parentIndex);
            b.putS16(at + 4, n.type);
            b.putS16(at + 6, n.cellIndex);
            b.putS16(at + 8, n.blendType);
            b.putS16(at + 10, int(n.behaviours.size()));
            b.put32(at + 12, table);
            el.behaviourTables.push_back(table);
            // Adds a list for every node, empty or not, so that the outer index stays the node's
            // index.
            el.behaviours.emplace_back();
            for (size_t k = 0; k < n.behaviours.size(); ++k) {
                std::vector<uint8_t> stream;
                // The type comes first, then the values as raw 32-bit words; their number is not
                // stored in the stream.
                append32(stream, uint32_t(n.behaviours[k].type));
                for (uint32_t v : n.behaviours[k].values) append32(stream, v);
                uint32_t sat = b.place(stream, 4, streamSkew);
                b.put32(table + k * 4, sat);
                el.behaviours.back().push_back(sat);
            }
        }
        layout.effect.push_back(std::move(el));
    }

    // Nothing may be added or noted after this: a later string would keep its zero offset, and a
    // later record would follow the pool.
    layout.strings = b.finish();
    if (layoutOut) *layoutOut = std::move(layout);
    // bytes() yields a reference to a member, so without the move the whole file would be copied
    // on return.
    return std::move(b.bytes());
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps bytes of value 0x0a from being expanded on platforms that translate line
    // ends.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

}  // namespace ssbp
