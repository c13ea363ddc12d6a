#include "scene/Preparation.h"

#include <array>

#include "Animation/CustomSprite.h"
#include "Animation/ResourceManager.h"
#include "engine/core/World.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "scene/Event/EventSceneCore.h"
#include "scene/Event/lap0/EventSceneScript.h"
#include "scene/Event/lap1/EventScene2Script.h"
#include "scene/Event/lap2/EventScene3Script.h"
#include "scene/Event/lap3/EventScene4Script.h"
#include "scene/Event/lap4/EventScene5Script.h"
#include "scene/story/EndingScene.h"
#include "scene/story/IntroScene.h"
#include "scene/story/OpeningScene.h"

namespace preparation {
namespace {

// What a lap's scene reads and builds as it is made, done ahead, each in a
// piece of its own: for the laps with a road, the road's data file read and
// checked (its first reading is the largest single cost of a lap's entry)
// in three pieces (the bytes, the records, the frame streams), then its
// animations' index with its images' headers, then its shader; for every
// lap, each sheet's frame table and image header.
constexpr std::size_t kRoadPieces = 5;
void readRoadAhead(std::size_t piece) {
    ss::ResourceManager* road = ss::ResourceManager::getInstance();
    if (piece < 3) road->readAhead(EventSceneCore::kRoadData);
    else if (piece == 3) road->prepareAhead(EventSceneCore::kRoadData);
    else ss::CustomSprite::getCustomShaderProgram();
}
void readSheetAhead(const char* sheet) {
    engine::SpriteFrameCache::getInstance()->readAhead(scenesupport::sheetPlist(sheet));
    engine::TextureCache::getInstance()->readAhead(scenesupport::sheetImage(sheet));
}

// A table's pieces: `build(i)` builds the i-th of `count`. A lap's are what
// its scene reads as it is made, then its own segments in order, then its
// script (lapN::buildAhead); every piece is kept once made, so making one
// again costs a look-up.
struct Pieces {
    std::size_t count;
    bool (*build)(std::size_t piece);
};

template <const eventscene::SheetFolders& sheets, bool road, bool (*ahead)(std::size_t), std::size_t (*count)()>
Pieces lapPieces() {
    constexpr std::size_t kRoad = road ? kRoadPieces : 0;
    constexpr std::size_t kEntryPieces = kRoad + sheets.count;
    return {count() + kEntryPieces, [](std::size_t i) {
                if (i >= kEntryPieces) return ahead(i - kEntryPieces);
                if (i < kRoad) readRoadAhead(i);
                else readSheetAhead(sheets.names[i - kRoad]);
                return true;
            }};
}

constexpr eventscene::SheetFolders kLap0Sheets = eventscene::kLap0Sheets;
constexpr eventscene::SheetFolders kLap1Sheets = eventscene::kLap1Sheets;
constexpr eventscene::SheetFolders kLap2Sheets = eventscene::kLap2Sheets;
constexpr eventscene::SheetFolders kLap3Sheets = eventscene::kLap3Sheets;
constexpr eventscene::SheetFolders kLap4Sheets = eventscene::kLap4Sheets;

Pieces tablesOf(Tables t) {
    switch (t) {
    case Tables::Intro: return {1, [](std::size_t) { IntroScene::script(); return true; }};
    case Tables::Opening: return {1, [](std::size_t) { OpeningScene::script(); return true; }};
    case Tables::Lap0: return lapPieces<kLap0Sheets, true, lap0::buildAhead, lap0::aheadPieces>();
    case Tables::Lap1: return lapPieces<kLap1Sheets, true, lap1::buildAhead, lap1::aheadPieces>();
    case Tables::Lap2: return lapPieces<kLap2Sheets, true, lap2::buildAhead, lap2::aheadPieces>();
    case Tables::Lap3: return lapPieces<kLap3Sheets, false, lap3::buildAhead, lap3::aheadPieces>();
    case Tables::Lap4: return lapPieces<kLap4Sheets, false, lap4::buildAhead, lap4::aheadPieces>();
    case Tables::Ending:
        // The ending's script, then its sheets' frame tables (the scene loads
        // them on entry, with its labels and pictures).
        return {2, [](std::size_t i) {
                    if (i == 0) EndingScene::script();
                    else EndingScene::readSheetsAhead();
                    return true;
                }};
    }
    return {0, nullptr};
}

constexpr std::size_t kTableCount = static_cast<std::size_t>(Tables::Ending) + 1;

// Asked for, in order, each with how many of its pieces are built; a table
// is asked for at most once, so the queue never holds more than all of them.
// Part of the world: a reset lets go of the caches the pieces filled (sheet
// tables, the road's parse, its shader), so what was asked is forgotten too.
struct Asked {
    Tables tables;
    std::size_t built;
};
struct Queue {
    std::array<Asked, kTableCount> asked{};
    std::size_t queued = 0;
    std::array<bool, kTableCount> askedFor{};
};
Queue& queue() { return engine::world::state<Queue>("preparation", engine::world::kStageResources); }

}  // namespace

Tables ofLap(int lap) {
    switch (lap) {
    case 1: return Tables::Lap1;
    case 2: return Tables::Lap2;
    case 3: return Tables::Lap3;
    case 4: return Tables::Lap4;
    default: return Tables::Lap0;
    }
}

void ahead(Tables tables) {
    Queue& q = queue();
    bool& asked = q.askedFor[static_cast<std::size_t>(tables)];
    if (asked) return;
    asked = true;
    q.asked[q.queued++] = {tables, 0};
}

bool buildNext() {
    Queue& q = queue();
    if (q.queued == 0) return false;
    Asked& front = q.asked[0];
    const Pieces pieces = tablesOf(front.tables);
    pieces.build(front.built++);
    if (front.built == pieces.count) {
        for (std::size_t i = 1; i < q.queued; ++i) q.asked[i - 1] = q.asked[i];
        --q.queued;
    }
    return true;
}

std::size_t piecesLeft() {
    const Queue& q = queue();
    std::size_t left = 0;
    for (std::size_t i = 0; i < q.queued; ++i) left += tablesOf(q.asked[i].tables).count - q.asked[i].built;
    return left;
}

}  // namespace preparation
