#include "scene/Preparation.h"

#include <cstddef>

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

// In the order a first start meets them; each lap's segments in the order
// its script adds them, then the script that gathers them (by then only its
// indices are left to make). Each piece is a function-local table, so
// building one again costs a look-up.
constexpr void (*kPieces[])() = {
    +[] { IntroScene::script(); },
    +[] { OpeningScene::script(); },
    +[] { lap0::mainSegment(); },
    +[] { lap0::mainWordsSegment(); },
    +[] { lap0::badSegment(); },
    +[] { lap0::laterBadSegment(); },
    +[] { lap0::finalSegment(); },
    +[] { lap0::endingSegment(); },
    +[] { lap0::script(); },
    +[] { lap1::openingSegment(); },
    +[] { lap1::voiceSegment(); },
    +[] { lap1::runawaySegment(); },
    +[] { lap1::badASegment(); },
    +[] { lap1::badBSegment(); },
    +[] { lap1::finalDriveSegment(); },
    +[] { lap1::endingSegment(); },
    +[] { lap1::script(); },
    +[] { lap2::mainSegment(); },
    +[] { lap2::mainWordsSegment(); },
    +[] { lap2::badSegment(); },
    +[] { lap2::laterBadSegment(); },
    +[] { lap2::badWordsSegment(); },
    +[] { lap2::finalSegment(); },
    +[] { lap2::forcedSegment(); },
    +[] { lap2::tapSegment(); },
    +[] { lap2::script(); },
    +[] { lap3::deathSegment(); },
    +[] { lap3::wifeSegment(); },
    +[] { lap3::suzuneSegment(); },
    +[] { lap3::endingSegment(); },
    +[] { lap3::script(); },
    +[] { lap4::quizSegment(); },
    +[] { lap4::wrongAnswerSegment(); },
    +[] { lap4::storySegment(); },
    +[] { lap4::endingSegment(); },
    +[] { lap4::tapSegment(); },
    +[] { lap4::script(); },
    +[] { EndingScene::script(); },
};

std::size_t s_next = 0;

}  // namespace

constexpr std::size_t kPieceCount = sizeof kPieces / sizeof kPieces[0];

std::size_t piecesLeft() { return kPieceCount - s_next; }

bool buildNext() {
    if (s_next >= kPieceCount) return false;
    kPieces[s_next++]();
    return true;
}

}  // namespace preparation
