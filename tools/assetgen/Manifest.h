#pragma once
// The stand-in asset manifest (resources/manifest.txt) and the image lists
// that go with it (resources/animation_images.txt). The asset generator
// writes what they list; the resource tests check the result against them.
//
// Manifest lines, '#' to the end of a line is a comment, sizes in pixels:
//   sheet PLIST IMAGE                  a sprite sheet; the frame lines below it are its frames
//   frame NAME W H                     one frame
//   frames FORMAT FIRST LAST W H       frames named by FORMAT with its %d replaced by FIRST..LAST
//   image PATH W H                     a single image
//   font PATH                          a TrueType font file (placeholder; labels use fixed metrics)
//   bmfont FNT IMAGE HEIGHT CHARS      a bitmap font, its page image, its glyph height and characters
// Image lists hold "PATH W H" lines.
#include <string>
#include <vector>

namespace assetgen {

struct FrameEntry {
    std::string name;
    int width = 0;
    int height = 0;
};

struct SheetEntry {
    std::string plist;
    std::string image;
    std::vector<FrameEntry> frames;
};

struct ImageEntry {
    std::string path;
    int width = 0;
    int height = 0;
};

struct BMFontEntry {
    std::string fnt;
    std::string image;
    int height = 0;
    std::string chars;
};

struct Manifest {
    std::vector<SheetEntry> sheets;
    std::vector<ImageEntry> images;
    std::vector<std::string> fonts;
    std::vector<BMFontEntry> bmfonts;
};

// Both append to `out`; on a bad line they return false with "file:line: why".
bool readManifest(const std::string& path, Manifest& out, std::string* error);
bool readImageList(const std::string& path, Manifest& out, std::string* error);

// The largest side a stand-in may have.
constexpr int kMaxSide = 2048;

}  // namespace assetgen
