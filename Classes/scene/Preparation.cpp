#include "scene/Preparation.h"

#include <array>

#include "Animation/ResourceManager.h"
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

// The road's data file, read and checked ahead of the first lap that adds
// it: its first reading is the largest single cost of a lap's entry.
void readRoadAhead() { ss::ResourceManager::getInstance()->readAhead(EventSceneCore::kRoadData); }

// A table's pieces: `build(i)` builds the i-th of `count`. A lap's are its
// own segments in order, then its script (lapN::buildAhead), after its road
// for the laps that have one; every piece is kept once made, so making one
// again costs a look-up.
struct Pieces {
    std::size_t count;
    bool (*build)(std::size_t piece);
};

template <bool (*ahead)(std::size_t), std::size_t (*count)()>
Pieces lapPieces(bool road) {
    if (!road) return {count(), ahead};
    return {count() + 1, [](std::size_t i) {
                if (i > 0) return ahead(i - 1);
                readRoadAhead();
                return true;
            }};
}

Pieces tablesOf(Tables t) {
    switch (t) {
    case Tables::Intro: return {1, [](std::size_t) { IntroScene::script(); return true; }};
    case Tables::Opening: return {1, [](std::size_t) { OpeningScene::script(); return true; }};
    case Tables::Lap0: return lapPieces<lap0::buildAhead, lap0::aheadPieces>(true);
    case Tables::Lap1: return lapPieces<lap1::buildAhead, lap1::aheadPieces>(true);
    case Tables::Lap2: return lapPieces<lap2::buildAhead, lap2::aheadPieces>(true);
    case Tables::Lap3: return lapPieces<lap3::buildAhead, lap3::aheadPieces>(false);
    case Tables::Lap4: return lapPieces<lap4::buildAhead, lap4::aheadPieces>(false);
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
struct Asked {
    Tables tables;
    std::size_t built;
};
std::array<Asked, kTableCount> s_queue{};
std::size_t s_queued = 0;
std::array<bool, kTableCount> s_askedFor{};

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
    bool& asked = s_askedFor[static_cast<std::size_t>(tables)];
    if (asked) return;
    asked = true;
    s_queue[s_queued++] = {tables, 0};
}

bool buildNext() {
    if (s_queued == 0) return false;
    Asked& front = s_queue[0];
    const Pieces pieces = tablesOf(front.tables);
    pieces.build(front.built++);
    if (front.built == pieces.count) {
        for (std::size_t i = 1; i < s_queued; ++i) s_queue[i - 1] = s_queue[i];
        --s_queued;
    }
    return true;
}

std::size_t piecesLeft() {
    std::size_t left = 0;
    for (std::size_t i = 0; i < s_queued; ++i) left += tablesOf(s_queue[i].tables).count - s_queue[i].built;
    return left;
}

}  // namespace preparation
