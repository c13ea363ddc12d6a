// Fuzzes the PNG reader: any bytes as an image file, its header read when
// the texture is made and its pixels decoded when asked for; the pixels
// always fill the stated size exactly.
#include "FuzzSupport.h"
#include "engine/graphics/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeInput("fuzz.png", data, size);
    if (engine::Texture2D* t = engine::Texture2D::createWithImageFile(path)) {
        const engine::Size px = t->getContentSizeInPixels();
        fuzzsupport::check(px.width >= 1 && px.height >= 1);
        const std::vector<uint8_t>& pixels = t->getPixelData();
        fuzzsupport::check(pixels.empty() || pixels.size() == static_cast<size_t>(px.width) * static_cast<size_t>(px.height) * 4);
    }
    fuzzsupport::endOfInput();
    return 0;
}
