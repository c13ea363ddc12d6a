#pragma once
// A texture: an image's pixel size, its size in points, its pixel format and
// sampling parameters. Headless, so there is no GL object of its own (the
// name is 0 unless someone uploads the pixels and attaches the name);
// the pixels of a PNG are decoded only when someone asks for them.
//
// Sizes: pixels / the director's content scale factor = points, so a
// 100 x 60 pixel image is 50 x 30 points at factor 2.
//
// Alpha: the PNG loader premultiplies, and a texture says so
// (hasPremultipliedAlpha true); synthetic textures do as well. Tests may set
// the flag either way to check what depends on it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/GL.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

struct FileStamp;

// The content scale factor of the director, or 1 without one.
float contentScaleFactor();

class Texture2D : public Ref {
public:
    enum class PixelFormat { RGBA8888, RGBA4444, RGB565, RGB888, A8 };

    struct TexParams {
        uint32_t minFilter = gl::LINEAR;
        uint32_t magFilter = gl::LINEAR;
        uint32_t wrapS = gl::CLAMP_TO_EDGE;
        uint32_t wrapT = gl::CLAMP_TO_EDGE;
        bool operator==(const TexParams& o) const {
            return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS && wrapT == o.wrapT;
        }
    };

    // Reads a PNG (only its header now); null when the file is missing or not
    // a PNG. Autoreleased, like every create().
    static Texture2D* createWithImageFile(const std::string& fullPath);
    // The sides of the PNG image at fullPath, as createWithImageFile reads
    // them; false when it would give null.
    static bool readImageSize(const std::string& fullPath, int& pixelsWide, int& pixelsHigh);
    // The same, with the stamp of the bytes read in `stamp`.
    static bool readImageSize(const std::string& fullPath, int& pixelsWide, int& pixelsHigh, FileStamp& stamp);
    // The texture createWithImageFile makes of an image of this size.
    static Texture2D* createWithImageSize(const std::string& fullPath, int pixelsWide, int pixelsHigh);
    // Larger than any GLES2 device takes: a PNG header claiming more is
    // refused before anything is allocated for it, and sheets that ask for
    // more are malformed.
    static constexpr int kMaxPixelSide = 8192;

    // A texture with no image behind it (a stand-in), its sides kept within
    // 1 and kMaxPixelSide; autoreleased.
    static Texture2D* createSynthetic(int pixelsWide, int pixelsHigh, const std::string& key);

    // The format new textures record; RGBA8888 at start.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    static const char* pixelFormatName(PixelFormat format);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(_pixelsWide), static_cast<float>(_pixelsHigh)); }
    // In points.
    Size getContentSize() const;
    // The GL texture object that holds these pixels, 0 for none. The engine
    // never makes one: code that draws on a real GL back end uploads the
    // pixels and attaches the name, and deletes that object itself.
    unsigned getName() const { return _name; }
    void setName(unsigned name) { _name = name; }
    // The full path it was loaded from, or the key a stand-in was made with.
    const std::string& getKey() const { return _key; }
    bool isSynthetic() const { return _synthetic; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }

    bool hasPremultipliedAlpha() const { return _premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { _premultiplied = premultiplied; }

    // Recorded. A wrap other than clamp on a texture whose sides are not
    // powers of two is refused by GLES2: it is logged as an assertion.
    void setTexParameters(const TexParams& params);
    void setTexParameters(uint32_t minFilter, uint32_t magFilter, uint32_t wrapS, uint32_t wrapT) {
        setTexParameters(TexParams{minFilter, magFilter, wrapS, wrapT});
    }
    const TexParams& getTexParameters() const { return _texParams; }

    // RGBA, 4 bytes a pixel, rows top to bottom, premultiplied for a PNG.
    // Decoded on the first call; a stand-in is opaque white. Empty when the
    // file can no longer be read.
    const std::vector<uint8_t>& getPixelData();

private:
    Texture2D() = default;

    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    std::string _key;
    bool _synthetic = false;
    bool _premultiplied = true;
    PixelFormat _pixelFormat = PixelFormat::RGBA8888;
    TexParams _texParams;
    std::vector<uint8_t> _pixels;
    bool _pixelsLoaded = false;
    unsigned _name = 0;
};

}  // namespace engine
