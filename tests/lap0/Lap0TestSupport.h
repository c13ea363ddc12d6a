#pragma once
// Shared set-up of the first lap's tests: the lap fixture over the first
// event scene.
#include <algorithm>
#include <string>
#include <vector>

#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap0/EventSceneScript.h"
#include "support/LapTestSupport.h"
#include "support/MusicCues.h"

namespace lap0test {

using namespace engine;

inline bool has(const std::vector<std::string>& v, const std::string& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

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

// The music along the lap's main route, from its start to the second lap,
// by the step the scene waits at when the music starts: the choices' music
// at each prompt, the engine noise, the screams on the music channel. At
// the first choice the lower answer meets the engine again at 87, not 83.
inline std::vector<testsupport::MusicCue> mainRouteMusic(int firstAnswer = 0) {
    const std::string car = "Sound/effect/car.mp3", carQ = "Sound/effect/car_q.mp3";
    const std::string select0 = "Sound/bgm_select_0.mp3", select1 = "Sound/bgm_select_1.mp3";
    const std::string think = "Sound/bgm_think.mp3", scream = "Sound/voice/a_cry_1.mp3 once";
    return {
        {3, car},
        {13, "Sound/bgm_title.mp3"},
        {25, "Sound/effect/car_blinker.mp3 once"},
        {33, car},  // the road-entry closure sets 32, which runs in its frame
        {43, "Sound/bgm_horror_1.mp3"},
        {43, car},  // the wake
        {51, "Sound/bgm_title.mp3"},
        {63, "Sound/bgm_horror_2.mp3"},
        {71, "Sound/bgm_story.mp3"},
        {79, car},
        {81, select0},
        {firstAnswer == 0 ? 83 : 87, car},
        {97, car},
        {125, "Sound/bgm_horror_3.mp3"},
        {139, select0},
        {143, "Sound/bgm_horror_3.mp3"},
        {147, "Sound/bgm_thrill_short.mp3"},
        {167, select0},
        {169, car},
        {171, "Sound/effect/think.wav"},
        {179, car},
        {187, select0},
        {189, car},
        {195, select0},
        {197, car},
        {203, select0},
        {211, "Sound/bgm_horror_3.mp3"},
        {215, select0},
        {223, car},  // the engine starts again
        {233, think},
        {243, select1},
        {245, car},
        {249, think},
        {265, scream},
        {269, scream},
        {271, car},
        {273, carQ},
        {275, scream},
        {277, carQ},
        {281, select1},
        // The final route.
        {491, carQ},
        {493, scream},
        {495, carQ},
        {499, car},
        {509, "Sound/voice/a_laugh_2_long.mp3 once"},
        {509, car},
        {517, carQ},
        {525, think},
        {529, select1},
        {531, carQ},
        {533, select1},
        {535, carQ},
        {537, select1},
        {539, carQ},
        {545, "Sound/bgm_end_1.mp3"},
        {563, "Sound/bgm_angry.mp3"},
        {569, "Sound/voice/man_breath.mp3 once"},
        {569, "Sound/bgm_end.mp3 once"},
        {582, "Sound/bgm_continue.mp3"},
        {584, select1},
    };
}

// The retry and restart steps are the lap fixture's.
class Lap0Test : public laptest::LapTest<EventScene> {};

}  // namespace lap0test
