#pragma once
// Shared set-up of the first lap's tests: the lap fixture over the first
// event scene.
#include <string>
#include <vector>

#include "scene/Event/EventScene.h"
#include "scene/Event/EventSceneScript.h"
#include "support/LapTestSupport.h"

namespace lap0test {

using namespace engine;

// `names` appear in `all` in this order (others may lie between).
inline void expectInOrder(const std::vector<std::string>& all, const std::vector<std::string>& names) {
    size_t at = 0;
    for (const std::string& n : names) {
        while (at < all.size() && all[at] != n) ++at;
        ASSERT_LT(at, all.size()) << "missing, in order: " << n;
        ++at;
    }
}

// The lap's checkpoints: the save data's row, its step, and whether the
// first text after a start there waits the 0.9 s of a start (the others
// begin theirs in their own way and leave the wait for a later one).
struct Checkpoint {
    int row;
    int step;
    bool delayedStart;
};
inline const std::vector<Checkpoint>& checkpoints() {
    static const std::vector<Checkpoint> rows{
        {2, 2, true},     {3, 28, true},    {4, 44, true},    {5, 78, true},    {6, 82, true},    {7, 86, true},
        {8, 136, true},   {9, 284, true},   {10, 140, true},  {11, 164, true},  {12, 306, true},  {13, 168, true},
        {14, 180, true},  {15, 334, true},  {16, 188, true},  {17, 190, true},  {18, 196, true},  {19, 364, true},
        {20, 198, true},  {21, 204, true},  {22, 390, true},  {23, 210, true},  {24, 424, true},  {25, 216, true},
        {26, 230, false}, {27, 438, true},  {28, 244, true},  {29, 272, false}, {30, 490, true},  {31, 472, true},
    };
    return rows;
}

// The retry and restart steps are the lap fixture's.
class Lap0Test : public laptest::LapTest<EventScene> {};

}  // namespace lap0test
