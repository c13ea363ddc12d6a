// Steps 268 to 305 of the second event scene: the bad routes of endings 10
// and 11.
// The steps, labels and texts of this stretch come with its own script;
// the taps that end its wait steps are here.
#include "scene/Event/EventScene2Script.h"

namespace lap1 {

const Segment& badASegment() {
    static const Segment segment{
        268,
        305,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
        {269, {5}, 0.4f},
        {271, {}, 0.0f},
        {273, {5, 6, 7}, 0.4f},
        {275, {}, 0.4f},
        {277, {}, 0.0f},
        {279, {5, 6, 7, 8}, 0.4f},
        {281, {5}, 0.4f},
        {283, {5, 6}, 0.0f},
        {285, {}, 0.4f},
        {287, {11, 12}, 0.4f},
        {289, {11}, 0.0f},
        {291, {11, 12}, 0.4f},
        {297, {11, 12, 13}, 0.4f},
        {299, {11, 12, 13}, 0.4f, 0, darkenPicture},
        {301, {11, 12, 13, 14}, 0.4f, 0, darkenPicture},
        {303, {}, 0.4f},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap1
