#pragma once
// What a sprite sheet says, as a table: its frames in the sheet's order and
// the metadata the loader needs. One reader turns a sheet's property list
// into a table (the rules the sprite-frame cache loads by); the compact form
// is the same table in a few bytes, made at build time beside each generated
// sheet so that a first load need not parse XML.
//
// Compact form (little-endian, floats as their IEEE bits):
//   "NDFT", u32 version, u64 size of the property list it was made from,
//   u64 hash of that property list (hashBytes), u64 hash of the body, body.
//   Body: str error, u8 hasSize, f32 width, f32 height, i32 format,
//   str textureFileName, str realTextureFileName, u32 frame count, then each
//   frame: str name, u8 flags (1 well formed, 2 rotated); a well-formed one
//   goes on with f32 x, y, width, height, offsetX, offsetY, sourceWidth,
//   sourceHeight, u32 alias count and the aliases. A str is u32 length and
//   bytes.
// A compact table is used only for the very bytes it was made from; any
// other bytes, a damaged file, or values the reader could never give, and
// it is refused (the property list is read instead).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::sheets {

// One frame as the sheet gives it, in pixels.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
    std::vector<std::string> aliases;
};

struct Frame {
    std::string name;
    bool wellFormed = false;
    FrameGeometry geometry;  // default for a malformed frame
};

struct Table {
    std::string error;  // why the sheet cannot be used; empty when it can
    bool hasSize = false;
    float metaWidth = 0.0f, metaHeight = 0.0f;
    int formatNumber = 0;                              // -1 for one outside 0 to 3
    std::string textureFileName, realTextureFileName;  // "" when absent
    std::vector<Frame> frames;                         // in the sheet's order; none when there is an error
};

// The table of a sheet's property list.
Table readPropertyList(const std::vector<unsigned char>& bytes);

// Beside "x.plist" lies "x.plist.frames".
inline constexpr const char* kCompactSuffix = ".frames";

// A 64-bit hash of bytes (not for secrets: it tells files apart).
uint64_t hashBytes(const unsigned char* data, size_t size);

// The compact form of `table`, made from the property list `plist`.
std::vector<unsigned char> writeCompact(const Table& table, const std::vector<unsigned char>& plist);
// True, with `out` filled, when `compact` is whole, undamaged and was made
// from exactly `plist`; else false and `out` is left alone.
bool readCompact(const std::vector<unsigned char>& compact, const std::vector<unsigned char>& plist, Table& out);

// The same tables, floats compared by their bits.
bool identical(const Table& a, const Table& b);

}  // namespace engine::sheets
