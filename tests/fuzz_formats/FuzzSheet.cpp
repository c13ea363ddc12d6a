// Fuzzes the sprite-sheet property list through the sheet loader: any bytes
// as a sheet (with no image beside it, so the stand-in texture is sized from
// the sheet), its frames made into sprites, the sheet removed. Every input
// goes through, numbers of any size included.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSheetFrames.h"
#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/graphics/PropertyList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    engine::plist::Value root, asXml;
    std::string error, xmlError;
    const bool read = engine::plist::parse(bytes, root, &error);
    // The direct scan of plain documents reads each as the XML parser does.
    fuzzsupport::check(read == engine::plist::parseAsXml(bytes, asXml, &xmlError) && error == xmlError && root == asXml);
    const std::string path = fuzzsupport::writeInput("fuzz.plist", data, size);
    engine::FileUtils::getInstance()->setResourceRoot(fuzzsupport::scratchDir());
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("fuzz.plist");
    fuzzsupport::drawEveryLoadedFrame(*cache);
    cache->removeSpriteFramesFromFile("fuzz.plist");
    fuzzsupport::endOfInput();
    return 0;
}
