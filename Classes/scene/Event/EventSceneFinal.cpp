// Steps 490 to 573 of the first event scene: the final route: trusting the voice, the car that will not halt, the forced choices and the end of the drive.
#include "scene/Event/EventSceneScript.h"

namespace lap0 {

const Segment& finalSegment() {
    static const Segment segment{
        490,
        573,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
            {491, {5, 6}, 0.0f},
            {493, {11}, 0.4f, 0, detachPicture},
            {495, {5}, 0.0f},
            {497, {}, 0.0f},
            {499, {5, 6}, 0.0f},
            {501, {5, 6, 7, 8}, 0.0f},
            {503, {11, 12, 13}, 0.0f},
            {505, {5, 6}, 0.0f},
            {507, {11, 12, 13, 14}, 0.0f},
            {509, {11, 12}, 0.0f},
            {511, {}, 0.0f},
            {513, {11, 12}, 0.4f},
            {515, {11, 12, 13, 14}, 0.0f},
            {517, {11}, 0.0f},
            {519, {}, 0.4f},
            {521, {11, 12, 13}, 0.0f},
            {523, {}, 0.4f},
            {525, {11, 12}, 0.0f},
            {527, {11}, 0.4f},
            {531, {11, 12}, 0.4f},
            {535, {11, 12}, 0.4f},
            {539, {11}, 0.0f},
            {541, {}, 0.0f},
            {543, {}, 0.0f},
            {545, {11, 12, 13}, 0.4f},
            {547, {20}, 0.4f},
            {549, {}, 0.4f},
            {551, {20, 21}, 0.4f},
            {553, {20, 21}, 0.4f},
            {555, {20}, 0.4f},
            {557, {20, 21, 22, 23, 24}, 0.0f},
            {559, {20, 21, 22, 23, 24}, 0.4f},
            {561, {}, 0.4f},
            {563, {20, 21}, 0.0f},
            {565, {}, 0.0f},
            {567, {20, 21}, 0.0f},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap0
