/*
 * Turns a sprite sheet's property list into a Table, and packs that Table into a checked binary
 * form and back. readPropertyList takes the format number from the metadata, then readFrame reads
 * each frame by the rules of that format. writeCompact puts the body behind a header with hashes
 * of the property list and of the body, and readCompact hands out a table only when the header,
 * both hashes and the values all hold. Writer and Reader calls must stay in step: the same fields,
 * order and widths. couldBeRead repeats the limits of the property-list reader, so a change to one
 * side needs the same change in the other.
 */
#include "engine/graphics/SheetTable.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/graphics/PropertyList.h"
#include "engine/graphics/Texture2D.h"

namespace engine::sheets {
namespace {

// ---- The property list ------------------------------------------------------

// A value as text: its own for all but a boolean (as Value::asString).
const std::string& textOf(const plist::Value& v, std::string& spelled) {
    // The result refers into `v` or to the caller's `spelled`, so both must outlive its use;
    // `spelled` is written only for a boolean.
    if (v.type != plist::Value::Type::Bool) return v.text;
    spelled = v.asString();
    return spelled;
}

// The numbers land in a local array first, so `out` keeps its old value when the entry is absent
// or does not parse.
bool readRect(const plist::Value* v, Rect& out) {
    float n[4];
    std::string spelled;
    if (!v || !plist::parseNumbers(textOf(*v, spelled), 4, n)) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// A null `v` counts as a failure, which is why readFrameAsWritten looks up each optional key
// before it calls this: absent is fine there, malformed is not.
bool readPair(const plist::Value* v, float& a, float& b) {
    float n[2];
    std::string spelled;
    if (!v || !plist::parseNumbers(textOf(*v, spelled), 2, n)) return false;
    a = n[0];
    b = n[1];
    return true;
}

// An absent key reads as 0, so a format 0 frame without offsetX simply has no offset.
float number(const plist::Value& dict, const char* key) {
    const plist::Value* v = dict.find(key);
    return v ? static_cast<float>(v->asNumber()) : 0.0f;
}

// Every extent must fit an image the engine can hold, so that nothing
// derived from it overflows an int.
bool withinImageLimits(const FrameGeometry& f) {
    // A NaN slips through this test, as every comparison with it is false; isfinite below catches
    // it.
    if (f.rect.size.width < 0 || f.rect.size.height < 0) return false;
    const auto fits = [](float v) { return std::isfinite(v) && std::fabs(v) <= Texture2D::kMaxPixelSide; };
    // The far edges are tested both ways round, since a rotated frame covers its height across the
    // image and its width down. A frame at x 100, 30 wide and 50 high, is tested at 130 and at
    // 150, whether it is rotated or not.
    const float values[] = {f.rect.origin.x, f.rect.origin.y, f.rect.size.width, f.rect.size.height,
                            f.rect.origin.x + f.rect.size.width, f.rect.origin.y + f.rect.size.height,
                            f.rect.origin.x + f.rect.size.height, f.rect.origin.y + f.rect.size.width,
                            f.offset.x, f.offset.y, f.sourceSize.width, f.sourceSize.height};
    for (float v : values)
        if (!fits(v)) return false;
    return true;
}

// False when the dictionary lacks what its format needs.
bool readFrameAsWritten(const plist::Value& d, int format, FrameGeometry& f) {
    if (!d.isDict()) return false;
    switch (format) {
        case 0:
            // Only these four keys are required; the offsets and original sizes below fall back to
            // 0 through number().
            if (!d.find("x") || !d.find("y") || !d.find("width") || !d.find("height")) return false;
            f.rect = Rect(number(d, "x"), number(d, "y"), number(d, "width"), number(d, "height"));
            f.offset = Vec2(number(d, "offsetX"), number(d, "offsetY"));
            // A sign is dropped, so -64 reads as 64. A missing side gives 0 and is replaced by the
            // rect's size after the switch.
            f.sourceSize = Size(std::fabs(number(d, "originalWidth")), std::fabs(number(d, "originalHeight")));
            break;
        case 1:
        case 2:
            if (!readRect(d.find("frame"), f.rect)) return false;
            // Format 1 shares this branch but ignores a "rotated" key.
            if (format == 2 && d.find("rotated")) f.rotated = d.find("rotated")->asBool();
            if (d.find("offset") && !readPair(d.find("offset"), f.offset.x, f.offset.y)) return false;
            if (d.find("sourceSize") && !readPair(d.find("sourceSize"), f.sourceSize.width, f.sourceSize.height))
                return false;
            break;
        case 3: {
            if (!readRect(d.find("textureRect"), f.rect)) return false;
            // The origin always comes from textureRect, but a spriteSize replaces its extent:
            // {{10,20},{30,40}} with spriteSize {28,38} gives 28 x 38 at (10, 20).
            Size spriteSize = f.rect.size;
            if (d.find("spriteSize") && !readPair(d.find("spriteSize"), spriteSize.width, spriteSize.height))
                return false;
            f.rect.size = spriteSize;
            if (d.find("textureRotated")) f.rotated = d.find("textureRotated")->asBool();
            if (d.find("spriteOffset") && !readPair(d.find("spriteOffset"), f.offset.x, f.offset.y)) return false;
            if (d.find("spriteSourceSize") &&
                !readPair(d.find("spriteSourceSize"), f.sourceSize.width, f.sourceSize.height))
                return false;
            if (const plist::Value* a = d.find("aliases"))
                for (const plist::Value& alias : a->array) f.aliases.push_back(alias.asString());
            break;
        }
        default: return false;
    }
    if (!withinImageLimits(f)) return false;
    // One side at or below zero replaces both: a source size of 0 x 64 with a 30 x 40 rect becomes
    // 30 x 40. couldBeRead relies on this outcome.
    if (f.sourceSize.width <= 0 || f.sourceSize.height <= 0) f.sourceSize = f.rect.size;
    return true;
}

// A malformed frame keeps nothing of what was read of it.
bool readFrame(const plist::Value& d, int format, FrameGeometry& f) {
    if (readFrameAsWritten(d, format, f)) return true;
    f = FrameGeometry();
    return false;
}

// ---- The compact form -------------------------------------------------------

constexpr unsigned char kMagic[4] = {'N', 'D', 'F', 'T'};
// Raise this when the layout or the meaning of a field changes: readCompact refuses any other
// number, so older files are not misread.
constexpr uint32_t kVersion = 1;
// Magic, version, property-list size, property-list hash and body hash: 32 bytes, and the body
// starts right after them.
constexpr size_t kHeaderSize = 4 + 4 + 8 + 8 + 8;
// Bits of a frame's flag byte. writeCompact gives 0, 1 or 3; rotated without well formed is
// refused on reading.
constexpr uint8_t kWellFormed = 1, kRotated = 2;

class Writer {
public:
    explicit Writer(std::vector<unsigned char>& out) : _out(out) {}
    void u8(uint8_t v) { _out.push_back(v); }
    // Shifting puts the lowest byte first whatever the host's byte order: 0x01020304 goes out as
    // 04 03 02 01.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) _out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void u64(uint64_t v) {
        for (int i = 0; i < 8; ++i) _out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    // The bits are copied, not converted, so even the sign of a zero survives the round trip and
    // identical() holds.
    void f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void str(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        _out.insert(_out.end(), s.begin(), s.end());
    }

private:
    std::vector<unsigned char>& _out;
};

// Reads on while everything is there; once anything is missing, every read
// gives zero and ok() stays false.
class Reader {
public:
    Reader(const unsigned char* begin, const unsigned char* end) : _p(begin), _end(end) {}
    bool ok() const { return _ok; }
    bool atEnd() const { return _p == _end; }
    size_t left() const { return static_cast<size_t>(_end - _p); }
    uint8_t u8() { return static_cast<uint8_t>(little(1)); }
    uint32_t u32() { return static_cast<uint32_t>(little(4)); }
    uint64_t u64() { return little(8); }
    float f32() {
        const uint32_t bits = u32();
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // The length is checked against the bytes left before any memory is asked for. On failure `s`
    // stays as it was and the caller learns of it through ok().
    void str(std::string& s) {
        const uint32_t n = u32();
        if (!_ok || n > left()) {
            _ok = false;
            return;
        }
        s.assign(reinterpret_cast<const char*>(_p), n);
        _p += n;
    }

private:
    // Builds the value from the last byte down, so 04 03 02 01 gives 0x01020304. Since a failure
    // sticks, callers can read a run of fields and test ok() once at the end.
    uint64_t little(int bytes) {
        if (!_ok || left() < static_cast<size_t>(bytes)) {
            _ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | _p[i];
        _p += bytes;
        return v;
    }

    const unsigned char* _p;
    const unsigned char* _end;
    bool _ok = true;
};

// Needs 8 readable bytes. Going byte by byte keeps it free of alignment and host byte order, so a
// hash made on one machine matches on another.
uint64_t load64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Changing any of these changes every hash, and compact files already written would then be
// refused.
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full, kPrime3 = 0x165667B19E3779F9ull,
                   kPrime4 = 0x85EBCA77C2B2AE63ull, kPrime5 = 0x27D4EB2F165667C5ull;

// `r` must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
uint64_t rotl(uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }
// These steps count on unsigned arithmetic wrapping at 64 bits.
uint64_t mixIn(uint64_t acc, uint64_t in) { return rotl(acc + in * kPrime2, 31) * kPrime1; }
uint64_t merge(uint64_t acc, uint64_t lane) { return (acc ^ mixIn(0, lane)) * kPrime1 + kPrime4; }

// By bits, 0.0 and -0.0 differ and a NaN equals itself, the reverse of what == says.
bool sameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameGeometry(const FrameGeometry& a, const FrameGeometry& b) {
    return sameFloat(a.rect.origin.x, b.rect.origin.x) && sameFloat(a.rect.origin.y, b.rect.origin.y) &&
           sameFloat(a.rect.size.width, b.rect.size.width) && sameFloat(a.rect.size.height, b.rect.size.height) &&
           a.rotated == b.rotated && sameFloat(a.offset.x, b.offset.x) && sameFloat(a.offset.y, b.offset.y) &&
           sameFloat(a.sourceSize.width, b.sourceSize.width) && sameFloat(a.sourceSize.height, b.sourceSize.height) &&
           a.aliases == b.aliases;
}

// What the property-list reader can give: anything else in a compact table
// is damage, never trusted.
bool couldBeRead(const Table& t) {
    // -1 gets past here because it is legal beside an error; the test after the error case refuses
    // it for a usable table.
    if (t.formatNumber < -1 || t.formatNumber > 3) return false;
    // A size that was not read is none.
    if (!t.hasSize && !(sameFloat(t.metaWidth, 0.0f) && sameFloat(t.metaHeight, 0.0f))) return false;
    // Returns before the size limits are tested, because readPropertyList leaves an oversized
    // width and height in the table next to the error that names them.
    if (!t.error.empty()) return t.frames.empty() && t.textureFileName.empty() && t.realTextureFileName.empty();
    if (t.formatNumber < 0) return false;
    // Written as a negated <= so that a NaN is refused too.
    if (t.hasSize && !(std::fabs(t.metaWidth) <= Texture2D::kMaxPixelSide &&
                       std::fabs(t.metaHeight) <= Texture2D::kMaxPixelSide))
        return false;
    for (const Frame& f : t.frames) {
        // A malformed frame carries no geometry in the file, so there is nothing to check.
        if (!f.wellFormed) continue;
        const FrameGeometry& s = f.geometry;
        if (!withinImageLimits(s)) return false;
        // The reader leaves either two positive sides or a copy of the rect's size. A 0 x 0 source
        // with a 0 x 0 rect passes; 0 x 64 with a 30 x 40 rect does not.
        const bool sized = s.sourceSize.width > 0 && s.sourceSize.height > 0;
        if (!sized && !(s.sourceSize == s.rect.size)) return false;
    }
    return true;
}

}  // namespace

Table readPropertyList(const std::vector<unsigned char>& bytes) {
    Table p;
    plist::Value root;
    const plist::Value* frames = nullptr;
    if (plist::parse(bytes, root, &p.error)) {
        frames = root.find("frames");
        if (!frames || !frames->isDict()) p.error = "no \"frames\" dictionary";
    }
    // Size and format are read even when an error is already set, so a table with an error can
    // still carry them. The first error stands: the later checks run only while none is set.
    const plist::Value* metadata = root.find("metadata");
    // A size that is absent or does not parse leaves both numbers at 0, as couldBeRead expects.
    p.hasSize = metadata && readPair(metadata->find("size"), p.metaWidth, p.metaHeight);
    if (p.error.empty() && p.hasSize &&
        !(std::fabs(p.metaWidth) <= Texture2D::kMaxPixelSide && std::fabs(p.metaHeight) <= Texture2D::kMaxPixelSide))
        p.error = format("its size %g x %g is larger than %d pixels", p.metaWidth, p.metaHeight, Texture2D::kMaxPixelSide);
    // Formats 0 to 3 (a fraction is cut off). Any other number, however far
    // beyond an int's range, is refused before it is converted.
    const double formatAsRead = metadata && metadata->find("format") ? metadata->find("format")->asNumber() : 0;
    // The bounds are open: -0.5 is cut to 0 and 3.9 to 3, while -1, 4 and NaN count as unknown.
    const bool knownFormat = formatAsRead > -1.0 && formatAsRead < 4.0;
    p.formatNumber = knownFormat ? static_cast<int>(formatAsRead) : -1;
    if (p.error.empty() && !knownFormat) p.error = format("unsupported format %.15g", formatAsRead);
    // Past this return `frames` is a dictionary and the format is 0 to 3; the loop below depends
    // on both.
    if (!p.error.empty()) return p;
    if (metadata && metadata->find("textureFileName")) p.textureFileName = metadata->find("textureFileName")->asString();
    if (metadata && metadata->find("realTextureFileName"))
        p.realTextureFileName = metadata->find("realTextureFileName")->asString();
    p.frames.reserve(frames->dict.size());
    // A malformed frame still gets its entry, so one bad frame neither fails the sheet nor shifts
    // the others.
    for (const auto& [name, d] : frames->dict) {
        Frame f;
        f.name = name;
        f.wellFormed = readFrame(d, p.formatNumber, f.geometry);
        p.frames.push_back(std::move(f));
    }
    return p;
}

// Four lanes of 8 bytes a step, so that the multiplications overlap; the
// tail and the length are folded in at the end, then mixed through.
uint64_t hashBytes(const unsigned char* data, size_t size) {
    // With size 0 nothing is read, so the null pointer an empty vector may give is fine.
    const unsigned char* p = data;
    const unsigned char* const end = data + size;
    uint64_t h;
    // 45 bytes take one step of 32, then one word of 8, then 5 single bytes; under 32 bytes the
    // lanes are skipped.
    if (size >= 32) {
        uint64_t a = kPrime1 + kPrime2, b = kPrime2, c = 0, d = 0 - kPrime1;
        for (; end - p >= 32; p += 32) {
            a = mixIn(a, load64(p));
            b = mixIn(b, load64(p + 8));
            c = mixIn(c, load64(p + 16));
            d = mixIn(d, load64(p + 24));
        }
        h = rotl(a, 1) + rotl(b, 7) + rotl(c, 12) + rotl(d, 18);
        h = merge(merge(merge(merge(h, a), b), c), d);
    } else {
        h = kPrime5;
    }
    h += static_cast<uint64_t>(size);
    for (; end - p >= 8; p += 8) h = rotl(h ^ mixIn(0, load64(p)), 27) * kPrime1 + kPrime4;
    for (; p < end; ++p) h = rotl(h ^ (*p * kPrime5), 11) * kPrime1;
    // Multiplying carries a change only towards the higher bits; the shifts bring it back down, so
    // the last bytes read affect the low bits as well.
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

std::vector<unsigned char> writeCompact(const Table& table, const std::vector<unsigned char>& plist) {
    // Room for the header comes first and is filled last, since the body's hash is known only once
    // the body is written.
    std::vector<unsigned char> out(kHeaderSize);
    Writer w(out);
    w.str(table.error);
    w.u8(table.hasSize ? 1 : 0);
    w.f32(table.metaWidth);
    w.f32(table.metaHeight);
    // -1 goes out as 0xFFFFFFFF and becomes -1 again through the int32_t cast in readCompact.
    w.u32(static_cast<uint32_t>(table.formatNumber));
    w.str(table.textureFileName);
    w.str(table.realTextureFileName);
    w.u32(static_cast<uint32_t>(table.frames.size()));
    for (const Frame& f : table.frames) {
        w.str(f.name);
        // Only the name and a zero flag byte: 4 bytes of length and 1 of flags at least, the
        // minimum that readCompact's count check uses.
        if (!f.wellFormed) {
            w.u8(0);
            continue;
        }
        const FrameGeometry& s = f.geometry;
        w.u8(kWellFormed | (s.rotated ? kRotated : 0));
        for (float v : {s.rect.origin.x, s.rect.origin.y, s.rect.size.width, s.rect.size.height, s.offset.x, s.offset.y,
                        s.sourceSize.width, s.sourceSize.height})
            w.f32(v);
        w.u32(static_cast<uint32_t>(s.aliases.size()));
        for (const std::string& alias : s.aliases) w.str(alias);
    }
    std::vector<unsigned char> header;
    Writer h(header);
    for (unsigned char c : kMagic) h.u8(c);
    h.u32(kVersion);
    h.u64(static_cast<uint64_t>(plist.size()));
    h.u64(hashBytes(plist.data(), plist.size()));
    h.u64(hashBytes(out.data() + kHeaderSize, out.size() - kHeaderSize));
    // The header writes must add up to exactly kHeaderSize; a new field needs that constant raised
    // with it.
    std::memcpy(out.data(), header.data(), kHeaderSize);
    return out;
}

bool readCompact(const std::vector<unsigned char>& compact, const std::vector<unsigned char>& plist, Table& out) {
    // The size test comes first, so that the magic and the header can be read without running past
    // the end.
    if (compact.size() < kHeaderSize || std::memcmp(compact.data(), kMagic, sizeof kMagic) != 0) return false;
    Reader header(compact.data() + sizeof kMagic, compact.data() + kHeaderSize);
    // Comparing sizes before hashing lets a property list of another length be refused at little
    // cost.
    if (header.u32() != kVersion || header.u64() != static_cast<uint64_t>(plist.size())) return false;
    const uint64_t plistHash = header.u64();
    const uint64_t bodyHash = header.u64();
    if (bodyHash != hashBytes(compact.data() + kHeaderSize, compact.size() - kHeaderSize) ||
        plistHash != hashBytes(plist.data(), plist.size()))
        return false;

    Reader r(compact.data() + kHeaderSize, compact.data() + compact.size());
    // Everything is read into a local table, so no early return can leave `out` half filled.
    Table t;
    r.str(t.error);
    // Kept as a byte so that values other than 0 and 1 can be refused.
    const uint8_t hasSize = r.u8();
    t.hasSize = hasSize == 1;
    t.metaWidth = r.f32();
    t.metaHeight = r.f32();
    t.formatNumber = static_cast<int32_t>(r.u32());
    r.str(t.textureFileName);
    r.str(t.realTextureFileName);
    const uint32_t count = r.u32();
    // A frame takes 5 bytes at least: no count beyond what the file holds
    // is believed.
    if (!r.ok() || hasSize > 1 || count > r.left() / 5) return false;
    t.frames.resize(count);
    for (Frame& f : t.frames) {
        r.str(f.name);
        const uint8_t flags = r.u8();
        // Refuses unknown bits and a rotated frame that is not well formed, neither of which
        // writeCompact produces.
        if (!r.ok() || (flags & ~(kWellFormed | kRotated)) != 0 || flags == kRotated) return false;
        f.wellFormed = (flags & kWellFormed) != 0;
        if (!f.wellFormed) continue;
        FrameGeometry& s = f.geometry;
        s.rotated = (flags & kRotated) != 0;
        s.rect.origin.x = r.f32();
        s.rect.origin.y = r.f32();
        s.rect.size.width = r.f32();
        s.rect.size.height = r.f32();
        s.offset.x = r.f32();
        s.offset.y = r.f32();
        s.sourceSize.width = r.f32();
        s.sourceSize.height = r.f32();
        const uint32_t aliases = r.u32();
        // Each alias needs at least its 4 length bytes, so with 23 bytes left at most 5 are
        // accepted; a wild count never reaches resize.
        if (!r.ok() || aliases > r.left() / 4) return false;
        s.aliases.resize(aliases);
        for (std::string& alias : s.aliases) r.str(alias);
    }
    // The hash shows only that the body is unchanged; the last two tests refuse leftover bytes and
    // values out of range. A failed alias read in the last frame also surfaces here.
    if (!r.ok() || !r.atEnd() || !couldBeRead(t)) return false;
    out = std::move(t);
    return true;
}

bool identical(const Table& a, const Table& b) {
    if (a.error != b.error || a.hasSize != b.hasSize || !sameFloat(a.metaWidth, b.metaWidth) ||
        !sameFloat(a.metaHeight, b.metaHeight) || a.formatNumber != b.formatNumber ||
        a.textureFileName != b.textureFileName || a.realTextureFileName != b.realTextureFileName ||
        a.frames.size() != b.frames.size())
        return false;
    // Frames are compared by position, so the same frames in another order make a different table.
    for (size_t i = 0; i < a.frames.size(); ++i) {
        const Frame& x = a.frames[i];
        const Frame& y = b.frames[i];
        if (x.name != y.name || x.wellFormed != y.wellFormed || !sameGeometry(x.geometry, y.geometry)) return false;
    }
    return true;
}

}  // namespace engine::sheets
