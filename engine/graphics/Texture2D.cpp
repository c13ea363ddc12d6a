/*
 * Makes textures that at first know only their size, key and pixel format, and decodes the pixels
 * on the first call of getPixelData(). For a file, the PNG header gives the size at creation, and
 * the file is read again by its key when the pixels are needed. Synthetic textures have no file
 * and turn into opaque white. The default pixel format is process-wide state, copied into each
 * texture as it is made, so changing it leaves existing textures as they are.
 */
#include "engine/graphics/Texture2D.h"

#include <algorithm>

#include <png.h>

#include <cstring>
#include <utility>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Texture2D::PixelFormat g_defaultFormat = Texture2D::PixelFormat::RGBA8888;

// Registers once per process, on the first change of the default; until then there is nothing to
// restore.
void hookReset() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    world::addResetHook("Texture2D", world::kStageResources,
                        [] { g_defaultFormat = Texture2D::PixelFormat::RGBA8888; });
}

constexpr png_uint_32 kMaxSide = Texture2D::kMaxPixelSide;

// A power of two has one bit set, and n - 1 clears it: 64 & 63 is 0, but 96 & 95 is 64. Zero and
// negatives are ruled out first.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The libpng simplified reader over a file's bytes, which it keeps while it
// reads; frees itself.
struct PngReader {
    png_image image;
    std::vector<unsigned char> bytes;
    explicit PngReader(std::vector<unsigned char> data) : bytes(std::move(data)) {
        std::memset(&image, 0, sizeof image);
        // libpng refuses an image whose version is not set, so this comes after the zeroing and
        // before the read begins.
        image.version = PNG_IMAGE_VERSION;
        ok = !bytes.empty() && png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    }
    ~PngReader() { png_image_free(&image); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
    bool ok = false;
};

}  // namespace

// The result is always above zero, so callers can divide by it: without a director, or with a
// factor of zero or less, it is 1.
float contentScaleFactor() {
    Director* d = Director::peekInstance();
    float f = d ? d->getContentScaleFactor() : 1.0f;
    return f > 0.0f ? f : 1.0f;
}

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    int wide = 0, high = 0;
    return readImageSize(fullPath, wide, high) ? createWithImageSize(fullPath, wide, high) : nullptr;
}

bool Texture2D::readImageSize(const std::string& fullPath, int& pixelsWide, int& pixelsHigh) {
    FileStamp unused;
    return readImageSize(fullPath, pixelsWide, pixelsHigh, unused);
}

// Reads the header without decoding pixels. On failure both sizes keep the values the caller gave
// them.
bool Texture2D::readImageSize(const std::string& fullPath, int& pixelsWide, int& pixelsHigh, FileStamp& stamp) {
    PngReader reader(FileUtils::getInstance()->getDataFromFile(fullPath, stamp));
    if (!reader.ok || reader.image.width == 0 || reader.image.height == 0 || reader.image.width > kMaxSide ||
        reader.image.height > kMaxSide)
        return false;
    pixelsWide = static_cast<int>(reader.image.width);
    pixelsHigh = static_cast<int>(reader.image.height);
    return true;
}

Texture2D* Texture2D::createWithImageSize(const std::string& fullPath, int pixelsWide, int pixelsHigh) {
    auto* t = new Texture2D();
    t->_pixelsWide = pixelsWide;
    t->_pixelsHigh = pixelsHigh;
    t->_key = fullPath;
    t->_pixelFormat = getDefaultAlphaPixelFormat();
    t->autorelease();
    return t;
}

Texture2D* Texture2D::createSynthetic(int pixelsWide, int pixelsHigh, const std::string& key) {
    auto* t = new Texture2D();
    // Sides are forced into 1 to kMaxPixelSide, so the texture can differ in size from what was
    // asked.
    t->_pixelsWide = std::clamp(pixelsWide, 1, kMaxPixelSide);
    t->_pixelsHigh = std::clamp(pixelsHigh, 1, kMaxPixelSide);
    t->_key = key;
    t->_synthetic = true;
    t->_pixelFormat = getDefaultAlphaPixelFormat();
    t->autorelease();
    return t;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    hookReset();
    g_defaultFormat = format;
}

Texture2D::PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_defaultFormat; }

const char* Texture2D::pixelFormatName(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA8888: return "RGBA8888";
        case PixelFormat::RGBA4444: return "RGBA4444";
        case PixelFormat::RGB565: return "RGB565";
        case PixelFormat::RGB888: return "RGB888";
        case PixelFormat::A8: return "A8";
    }
    return "?";
}

Size Texture2D::getContentSize() const {
    const float f = contentScaleFactor();
    return Size(static_cast<float>(_pixelsWide) / f, static_cast<float>(_pixelsHigh) / f);
}

void Texture2D::setTexParameters(const TexParams& params) {
    const bool clamped = params.wrapS == gl::CLAMP_TO_EDGE && params.wrapT == gl::CLAMP_TO_EDGE;
    // Wrapping other than clamping passes quietly for 64 x 64, while 100 x 64 is logged. The
    // parameters are stored in both cases.
    if (!clamped && !(isPowerOfTwo(_pixelsWide) && isPowerOfTwo(_pixelsHigh)))
        assertLog(format("GL_CLAMP_TO_EDGE should be used in NPOT dimensions (%s: %d x %d)", _key.c_str(),
                         _pixelsWide, _pixelsHigh));
    _texParams = params;
}

const std::vector<uint8_t>& Texture2D::getPixelData() {
    if (_pixelsLoaded) return _pixels;
    // Set before decoding, so a failed attempt is not repeated: later calls return the empty
    // buffer without touching the file.
    _pixelsLoaded = true;
    const size_t count = static_cast<size_t>(_pixelsWide) * static_cast<size_t>(_pixelsHigh);
    if (_synthetic) {
        _pixels.assign(count * 4, 255);
        return _pixels;
    }
    PngReader reader(FileUtils::getInstance()->getDataFromFile(_key));
    // The file may have changed since the size was read; pixels of another size would not match
    // this texture and are not taken.
    if (!reader.ok || static_cast<int>(reader.image.width) != _pixelsWide ||
        static_cast<int>(reader.image.height) != _pixelsHigh)
        return _pixels;
    // Must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on the format.
    reader.image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(reader.image));
    // Decoding goes to a local buffer, so a failure halfway leaves no partial image in _pixels.
    if (!png_image_finish_read(&reader.image, nullptr, pixels.data(), 0, nullptr)) return _pixels;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        // Multiplies each colour by its alpha, rounding down: 200 at alpha 128 becomes 25600 / 255
        // = 100. Alpha itself is unchanged.
        for (size_t c = 0; c < 3; ++c) pixels[i + c] = static_cast<uint8_t>(pixels[i + c] * a / 255);
    }
    _pixels = std::move(pixels);
    return _pixels;
}

}  // namespace engine
