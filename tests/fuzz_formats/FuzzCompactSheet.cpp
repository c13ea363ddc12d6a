// Fuzzes the compact frame table beside a sheet: any bytes as the table of
// a fixed property list, first as they are, then with the header's magic,
// version, size and hashes made to fit, so that the body's reader is met by
// every input. A table read is written back to the very same bytes, and it
// loads through the sheet loader: its frames made into sprites, the sheet
// removed.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzSheetFrames.h"
#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/graphics/SheetTable.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"

namespace {

const char kSheet[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
    "<key>a.png</key><dict><key>frame</key><string>{{2,2},{20,10}}</string><key>rotated</key><true/></dict>"
    "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{64,64}</string>"
    "</dict></dict></plist>\n";

void put(std::vector<unsigned char>& bytes, size_t at, uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// Reads the table; one that reads writes back to itself.
bool readsBack(const std::vector<unsigned char>& compact, const std::vector<unsigned char>& plist,
               engine::sheets::Table& table) {
    if (!engine::sheets::readCompact(compact, plist, table)) return false;
    fuzzsupport::check(engine::sheets::writeCompact(table, plist) == compact);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> plist(kSheet, kSheet + sizeof kSheet - 1);
    std::vector<unsigned char> compact(data, data + size);
    engine::sheets::Table table;
    readsBack(compact, plist, table);

    constexpr size_t kHeader = 32;
    if (compact.size() >= kHeader) {
        put(compact, 0, 0x5446444Eu, 4);  // "NDFT"
        put(compact, 4, 1, 4);
        put(compact, 8, plist.size(), 8);
        put(compact, 16, engine::sheets::hashBytes(plist.data(), plist.size()), 8);
        put(compact, 24, engine::sheets::hashBytes(compact.data() + kHeader, compact.size() - kHeader), 8);
    }
    const bool read = readsBack(compact, plist, table);

    fuzzsupport::writeInput("fuzz.plist", plist.data(), plist.size());
    fuzzsupport::writeInput(std::string("fuzz.plist") + engine::sheets::kCompactSuffix, compact.data(), compact.size());
    engine::FileUtils::getInstance()->setResourceRoot(fuzzsupport::scratchDir());
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("fuzz.plist");
    if (read) {
        // What loads is the table's.
        fuzzsupport::check(cache->isSheetLoaded("fuzz.plist") == table.error.empty());
        for (const engine::sheets::Frame& f : table.frames)
            fuzzsupport::check(!f.wellFormed || cache->findSpriteFrame(f.name) != nullptr);
    }
    fuzzsupport::drawEveryLoadedFrame(*cache);
    cache->removeSpriteFramesFromFile("fuzz.plist");
    fuzzsupport::check(cache->getFrameNames().empty());
    fuzzsupport::endOfInput();
    return 0;
}
