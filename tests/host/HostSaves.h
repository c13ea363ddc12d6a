#pragma once
// Saves the host tests play from, written by the game's own managers into
// the test driver's writable directory.
#include "support/GameScriptRun.h"

namespace hostsaves {

// A returning player at lap 0's checkpoint `checkpoint` (every row before
// it reached and cleared, the intro and the opening too), with the fastest
// letters.
inline void saveAtCheckpoint(int checkpoint) {
    testsupport::saveReturningPlayer(0, 4);
    DataPlayer& record = testsupport::progress();
    for (int row = 2; row <= checkpoint; ++row) record.checkpointReached[static_cast<size_t>(row)] = 1;
    for (int row = 0; row < checkpoint; ++row) record.checkpointCleared[static_cast<size_t>(row)] = 1;
    record.currentCheckpoint = checkpoint;
    DataPlayerManager::getInstance().Save(0);
}

// The first question of the first lap ("１の選択") is a few seconds of
// story after the start from the title.
constexpr int kFirstQuestion = 5;
// The start of the first lap.
constexpr int kLapStart = 2;
// The save of the lower answer of the first question ("止まらない").
constexpr int kFirstQuestionLower = 7;

}  // namespace hostsaves
