// Writes the stand-in assets: every sprite sheet of the manifest as a real
// property list (format 2) with its packed PNG image, the single images, the
// font placeholders and the bitmap fonts (.fnt text plus page image). Each
// frame is a flat colour of its own with a darker border, so a look at an
// image tells the frames apart. The output is the same on every run.
//
//   assetgen OUTDIR MANIFEST [IMAGELIST...]
#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Png.h"

namespace {

namespace fs = std::filesystem;

// Transparent pixels left between neighbouring tiles and along the edges, in sheets and font pages
// alike, so that filtered sampling at a tile's edge does not pick up its neighbour.
constexpr int kPadding = 2;

struct Rgba {
    uint8_t r, g, b, a;
};

class Image {
public:
    // The casts come before the multiplication so that it is done in size_t. The zeros make the
    // image fully transparent until something is drawn.
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

    // Clips the rectangle to the image, so parts outside are dropped, and overwrites pixels
    // without blending.
    void fill(int x, int y, int w, int h, Rgba c) {
        for (int j = std::max(0, y); j < std::min(height, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(width, x + w); ++i) {
                uint8_t* p = &pixels[(static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
    }

    // A flat tile with a darker two-pixel border.
    void tile(int x, int y, int w, int h, Rgba c) {
        Rgba dark{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2), static_cast<uint8_t>(c.b / 2), 255};
        fill(x, y, w, h, dark);
        // A side of 4 or less is used up by the two borders, so such a tile stays dark all over. A
        // 10 x 8 tile gets a 6 x 4 centre.
        if (w > 4 && h > 4) fill(x + 2, y + 2, w - 4, h - 4, c);
    }

    bool write(const fs::path& path) const { return assetgen::writePng(path.string(), width, height, pixels); }

    int width, height;
    std::vector<uint8_t> pixels;
};

// A colour of the name's own: FNV-1a, kept bright enough to see borders.
Rgba colourOf(const std::string& name) {
    // The arithmetic wraps modulo 2^32, as the hash requires. Masking with 0xBF gives at most 191,
    // so adding 64 keeps each channel within 64 to 255 and the cast loses nothing. The colour
    // depends on the name alone, though two names can share one.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return Rgba{static_cast<uint8_t>(64 + (h & 0xBF)), static_cast<uint8_t>(64 + ((h >> 8) & 0xBF)),
                static_cast<uint8_t>(64 + ((h >> 16) & 0xBF)), 255};
}

// Returns n itself when it is a power of two already: 512 stays 512, 513 becomes 1024. Anything up
// to 1 gives 1.
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

// The position is the tile's top left corner, padding not included. The frame pointer leads into
// the caller's frame list, which must not change while a Placed is in use.
struct Placed {
    const assetgen::FrameEntry* frame;
    int x = 0;
    int y = 0;
};

// Shelf packing, tallest first, at the power-of-two width whose power-of-two
// height gives the smallest image, the squarer one among equals. Sides stay
// within 2048, which every GLES2 device takes.
bool pack(const std::vector<assetgen::FrameEntry>& frames, std::vector<Placed>& placed, int& atlasW, int& atlasH) {
    // Sorting pointers leaves the frame list itself in manifest order, and writeSheet later looks
    // frames up by these same addresses.
    std::vector<const assetgen::FrameEntry*> order;
    int widest = 1;
    for (const auto& f : frames) {
        order.push_back(&f);
        // Padding is needed on both sides, so the widest frame that can be packed is 2044 pixels;
        // a wider one leaves the loop below without a single trial.
        widest = std::max(widest, f.width + 2 * kPadding);
    }
    // The stable sort keeps frames of equal height in manifest order, which the unchanging output
    // depends on.
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->height > b->height; });
    long bestArea = -1;
    for (int w = nextPowerOfTwo(widest); w <= assetgen::kMaxSide; w <<= 1) {
        std::vector<Placed> trial;
        int x = kPadding, y = kPadding, shelf = 0;
        for (const auto* f : order) {
            // Starts a new shelf when the frame and its right padding would not fit. At width 64,
            // two frames 30 wide and 20 high go to (2,2) and, since 34 + 30 + 2 is 66, to (2,24).
            // The first frame cannot wrap, because w is at least the widest frame plus its
            // padding.
            if (x + f->width + kPadding > w) {
                x = kPadding;
                y += shelf + kPadding;
                shelf = 0;
            }
            trial.push_back(Placed{f, x, y});
            x += f->width + kPadding;
            // With the tallest frames first, a shelf's height is that of its first frame.
            shelf = std::max(shelf, f->height);
        }
        const int h = nextPowerOfTwo(y + shelf + kPadding);
        // Goes on instead of stopping, since a wider image needs fewer shelves and may still fit.
        if (h > assetgen::kMaxSide) continue;
        const long area = static_cast<long>(w) * h;
        // Between 256 x 1024 and 512 x 512 the area is equal and the second wins by its shorter
        // long side. The atlas sides are compared only once an earlier trial has set them.
        if (bestArea < 0 || area < bestArea || (area == bestArea && std::max(w, h) < std::max(atlasW, atlasH))) {
            bestArea = area;
            placed = trial;
            atlasW = w;
            atlasH = h;
        }
    }
    // When no width worked, the output arguments are left as they were.
    return bestArea > 0;
}

// Gives the plist's text form of a rectangle, such as "{{2,24},{30,20}}": origin first, then size.
std::string rectString(int x, int y, int w, int h) {
    return "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) + "}}";
}

std::string sizeString(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

// Builds a property list in memory. A plist dictionary is a flat run of siblings in which each key
// element is followed by its value, so every helper that adds a value calls key() first, and a
// bare key() must be followed by one value. The document owns the elements, so pointers handed out
// are good only while the writer lives.
class PlistWriter {
public:
    PlistWriter() {
        doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
        // tinyxml2 writes an unknown node between "<!" and ">", which turns this text into the
        // DOCTYPE line. It has to stand between the XML declaration and the plist element.
        doc.InsertEndChild(doc.NewUnknown(
            "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
        tinyxml2::XMLElement* plist = doc.NewElement("plist");
        plist->SetAttribute("version", "1.0");
        doc.InsertEndChild(plist);
        root = dict(plist);
    }

    tinyxml2::XMLElement* dict(tinyxml2::XMLElement* parent) {
        return parent->InsertEndChild(doc.NewElement("dict"))->ToElement();
    }
    void key(tinyxml2::XMLElement* d, const std::string& k) { d->InsertEndChild(doc.NewElement("key"))->ToElement()->SetText(k.c_str()); }
    void string(tinyxml2::XMLElement* d, const std::string& k, const std::string& v) {
        key(d, k);
        d->InsertEndChild(doc.NewElement("string"))->ToElement()->SetText(v.c_str());
    }
    void integer(tinyxml2::XMLElement* d, const std::string& k, int v) {
        key(d, k);
        d->InsertEndChild(doc.NewElement("integer"))->ToElement()->SetText(v);
    }
    void boolean(tinyxml2::XMLElement* d, const std::string& k, bool v) {
        key(d, k);
        // Plist booleans are empty elements named true or false, not text.
        d->InsertEndChild(doc.NewElement(v ? "true" : "false"));
    }
    tinyxml2::XMLElement* subdict(tinyxml2::XMLElement* d, const std::string& k) {
        key(d, k);
        return dict(d);
    }

    tinyxml2::XMLDocument doc;
    tinyxml2::XMLElement* root = nullptr;
};

std::string fileName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Judges by the error code, because create_directories also returns false when the directory is
// already there.
bool ensureParent(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return !ec;
}

bool writeSheet(const fs::path& out, const assetgen::SheetEntry& sheet) {
    std::vector<Placed> placed;
    int w = 0, h = 0;
    // Empty sheets need their own test: pack() would accept an empty list and give a blank 1 x 4
    // image.
    if (sheet.frames.empty() || !pack(sheet.frames, placed, w, h)) {
        std::fprintf(stderr, "assetgen: sheet %s has no frames or does not fit\n", sheet.plist.c_str());
        return false;
    }
    Image image(w, h);
    // pack() returns the frames by height, while the plist lists them in manifest order. The map
    // joins the two by frame address, which works because both sides point into sheet.frames.
    std::map<const assetgen::FrameEntry*, Placed> where;
    for (const Placed& p : placed) {
        image.tile(p.x, p.y, p.frame->width, p.frame->height, colourOf(p.frame->name));
        where[p.frame] = p;
    }
    PlistWriter plist;
    tinyxml2::XMLElement* frames = plist.subdict(plist.root, "frames");
    for (const auto& f : sheet.frames) {
        const Placed& p = where[&f];
        tinyxml2::XMLElement* d = plist.subdict(frames, f.name);
        plist.string(d, "frame", rectString(p.x, p.y, f.width, f.height));
        // Frames are packed whole and upright, so there is no trim offset or rotation, and the
        // source rectangle and size are the full frame.
        plist.string(d, "offset", "{0,0}");
        plist.boolean(d, "rotated", false);
        plist.string(d, "sourceColorRect", rectString(0, 0, f.width, f.height));
        plist.string(d, "sourceSize", sizeString(f.width, f.height));
    }
    tinyxml2::XMLElement* meta = plist.subdict(plist.root, "metadata");
    plist.integer(meta, "format", 2);
    plist.string(meta, "realTextureFileName", fileName(sheet.image));
    plist.string(meta, "size", sizeString(w, h));
    plist.string(meta, "textureFileName", fileName(sheet.image));

    const fs::path plistPath = out / sheet.plist, imagePath = out / sheet.image;
    // The directory must exist before the plist is saved. One call serves both files, since the
    // manifest reader insists that they share a directory. The plist goes first, so a failing
    // image write leaves a plist without its image.
    if (!ensureParent(plistPath) || plist.doc.SaveFile(plistPath.c_str()) != tinyxml2::XML_SUCCESS ||
        !image.write(imagePath)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", sheet.plist.c_str());
        return false;
    }
    return true;
}

bool writeImage(const fs::path& out, const assetgen::ImageEntry& entry) {
    Image image(entry.width, entry.height);
    // A single image is one tile from edge to edge, without padding, coloured by its path.
    image.tile(0, 0, entry.width, entry.height, colourOf(entry.path));
    const fs::path path = out / entry.path;
    if (!ensureParent(path) || !image.write(path)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", entry.path.c_str());
        return false;
    }
    return true;
}

// Writes a line of plain text under the font's name, not font data.
bool writeFont(const fs::path& out, const std::string& font) {
    const fs::path path = out / font;
    if (!ensureParent(path)) return false;
    std::ofstream f(path, std::ios::binary);
    f << "nightdrive stand-in font: labels lay text out with fixed metrics and draw no glyphs.\n";
    return static_cast<bool>(f);
}

// 3 x 5 dot patterns of the characters a stand-in bitmap font can have.
const std::map<char, const char*>& glyphPatterns() {
    // Each pattern is 15 characters, five rows of three from the top, read at row * 3 + col; '1'
    // is a lit dot. '7' is 111 and then four times 001. A new entry must have the full length, as
    // writeBMFont reads all 15.
    static const std::map<char, const char*> p = {
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
        {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001001001"},
        {'8', "111101111101111"}, {'9', "111101111001111"}, {'%', "101001010100101"}, {'/', "001001010100100"},
        {'.', "000000000000010"}, {'-', "000000111000000"}, {' ', "000000000000000"},
    };
    return p;
}

bool writeBMFont(const fs::path& out, const assetgen::BMFontEntry& font) {
    // Five dot rows always fit, since 5 * (height / 6) is less than the height. A height of 32
    // gives dots of 5 pixels, glyphs 15 wide, an advance of 20, which leaves one dot between
    // letters, and 3 pixels above the dots.
    const int dot = std::max(1, font.height / 6);
    const int glyphW = 3 * dot, advance = 4 * dot, top = (font.height - 5 * dot) / 2;
    const int count = static_cast<int>(font.chars.size());
    // All glyphs stand in one row: ten glyphs 15 wide need 10 * 17 + 2 = 172 pixels, so the page
    // is 256 wide.
    const int w = nextPowerOfTwo(count * (glyphW + kPadding) + kPadding);
    const int h = nextPowerOfTwo(font.height + 2 * kPadding);
    // Only the width needs the test, because the greatest height the manifest allows, 256, gives a
    // page 512 high.
    if (w > assetgen::kMaxSide) return false;
    Image image(w, h);
    std::string chars;
    for (int i = 0; i < count; ++i) {
        const char c = font.chars[static_cast<size_t>(i)];
        auto it = glyphPatterns().find(c);
        // One character without a pattern fails the whole font, and since files are written after
        // this loop, nothing of it reaches the disk.
        if (it == glyphPatterns().end()) {
            std::fprintf(stderr, "assetgen: no stand-in glyph for '%c' in %s\n", c, font.fnt.c_str());
            return false;
        }
        const int x = kPadding + i * (glyphW + kPadding), y = kPadding;
        // Lit dots become white squares. The cell has the full font height and already includes
        // the space above the dots, which is why yoffset stays 0.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (it->second[row * 3 + col] == '1') image.fill(x + col * dot, y + top + row * dot, dot, dot, Rgba{255, 255, 255, 255});
        // The glyph lines are collected first, as the header and the count go before them in the
        // file. The unsigned cast keeps character codes from turning negative.
        chars += "char id=" + std::to_string(static_cast<unsigned char>(c)) + " x=" + std::to_string(x) +
                 " y=" + std::to_string(y) + " width=" + std::to_string(glyphW) + " height=" +
                 std::to_string(font.height) + " xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) +
                 " page=0 chnl=15\n";
    }
    const fs::path fntPath = out / font.fnt;
    if (!ensureParent(fntPath) || !image.write(out / font.image)) return false;
    std::ofstream f(fntPath, std::ios::binary);
    // The base is the lower edge of the dots: 3 + 25 = 28 for a height of 32. As in the plist, the
    // page image is named without its directory.
    f << "info face=\"" << fs::path(font.fnt).stem().string() << "\" size=" << font.height
      << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=" << kPadding
      << "," << kPadding << "\n"
      << "common lineHeight=" << font.height << " base=" << top + 5 * dot << " scaleW=" << w << " scaleH=" << h
      << " pages=1 packed=0\n"
      << "page id=0 file=\"" << fileName(font.image) << "\"\n"
      << "chars count=" << count << "\n"
      << chars;
    return static_cast<bool>(f);
}

}  // namespace

// Returns 2 for wrong usage, 1 for unreadable input or a failed asset, and 0 when everything was
// written. All input is read before the first file is written, so a bad manifest line leaves the
// output directory untouched.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: assetgen OUTDIR MANIFEST [IMAGELIST...]\n");
        return 2;
    }
    const fs::path out = argv[1];
    assetgen::Manifest manifest;
    std::string error;
    if (!assetgen::readManifest(argv[2], manifest, &error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return 1;
    }
    // The lists append to the same Manifest, so an image given both there and by an image line of
    // the manifest is an error.
    for (int i = 3; i < argc; ++i)
        if (!assetgen::readImageList(argv[i], manifest, &error)) {
            std::fprintf(stderr, "assetgen: %s\n", error.c_str());
            return 1;
        }
    bool ok = true;
    // The call stands before "&& ok" so that it runs even after a failure; the other way round,
    // one bad asset would skip all that follow.
    for (const auto& s : manifest.sheets) ok = writeSheet(out, s) && ok;
    for (const auto& i : manifest.images) ok = writeImage(out, i) && ok;
    for (const auto& f : manifest.fonts) ok = writeFont(out, f) && ok;
    for (const auto& b : manifest.bmfonts) {
        // writeBMFont returns false without a message in several cases, so the font is named here.
        if (!writeBMFont(out, b)) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", b.fnt.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
