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

using Piece = void (*)();

// The road's data file, read and checked ahead of the first lap that adds
// it: its first reading is the largest single cost of a lap's entry.
void readRoadAhead() { ss::ResourceManager::getInstance()->readAhead(EventSceneCore::kRoadData); }

// Each lap's segments in the order its script adds them, then the script
// that gathers them (by then only its indices are left to make); a lap with
// a road reads its data first. Every piece is kept once made: making one
// again costs a look-up.
constexpr Piece kIntro[] = {+[] { IntroScene::script(); }};
constexpr Piece kOpening[] = {+[] { OpeningScene::script(); }};
constexpr Piece kLap0[] = {
    readRoadAhead,
    +[] { lap0::mainSegment(); },   +[] { lap0::mainWordsSegment(); }, +[] { lap0::badSegment(); },
    +[] { lap0::laterBadSegment(); }, +[] { lap0::finalSegment(); },   +[] { lap0::endingSegment(); },
    +[] { lap0::script(); },
};
constexpr Piece kLap1[] = {
    readRoadAhead,
    +[] { lap1::openingSegment(); }, +[] { lap1::voiceSegment(); },      +[] { lap1::runawaySegment(); },
    +[] { lap1::badASegment(); },    +[] { lap1::badBSegment(); },       +[] { lap1::finalDriveSegment(); },
    +[] { lap1::endingSegment(); },  +[] { lap1::script(); },
};
constexpr Piece kLap2[] = {
    readRoadAhead,
    +[] { lap2::mainSegment(); },     +[] { lap2::mainWordsSegment(); }, +[] { lap2::badSegment(); },
    +[] { lap2::laterBadSegment(); }, +[] { lap2::badWordsSegment(); },  +[] { lap2::finalSegment(); },
    +[] { lap2::forcedSegment(); },   +[] { lap2::tapSegment(); },       +[] { lap2::script(); },
};
constexpr Piece kLap3[] = {
    +[] { lap3::deathSegment(); },  +[] { lap3::wifeSegment(); }, +[] { lap3::suzuneSegment(); },
    +[] { lap3::endingSegment(); }, +[] { lap3::script(); },
};
constexpr Piece kLap4[] = {
    +[] { lap4::quizSegment(); },   +[] { lap4::wrongAnswerSegment(); }, +[] { lap4::storySegment(); },
    +[] { lap4::endingSegment(); }, +[] { lap4::tapSegment(); },         +[] { lap4::script(); },
};
// The ending's script, then its sheets' frame tables (the scene loads them
// on entry, with its labels and pictures).
constexpr Piece kEnding[] = {+[] { EndingScene::script(); }, +[] { EndingScene::readSheetsAhead(); }};

struct Pieces {
    const Piece* first;
    std::size_t count;
};
template <std::size_t N>
constexpr Pieces piecesOf(const Piece (&pieces)[N]) {
    return {pieces, N};
}
Pieces tablesOf(Tables t) {
    switch (t) {
    case Tables::Intro: return piecesOf(kIntro);
    case Tables::Opening: return piecesOf(kOpening);
    case Tables::Lap0: return piecesOf(kLap0);
    case Tables::Lap1: return piecesOf(kLap1);
    case Tables::Lap2: return piecesOf(kLap2);
    case Tables::Lap3: return piecesOf(kLap3);
    case Tables::Lap4: return piecesOf(kLap4);
    case Tables::Ending: return piecesOf(kEnding);
    }
    return {nullptr, 0};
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
    pieces.first[front.built++]();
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
