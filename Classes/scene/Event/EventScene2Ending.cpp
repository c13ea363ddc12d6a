// Steps 426 to 494 of the second event scene: the crash, ending 18 and the
// way to the third lap.
// The steps, labels and texts of this stretch come with its own script;
// the taps that end its wait steps are here.
#include "scene/Event/EventScene2Script.h"

namespace lap1 {

namespace {

void tap433(EventScene2& s) { blinkSwap(s, 0.2f, "end2_1_2.png", "433 tap swap"); }
void tap435(EventScene2& s) { blinkSwap(s, 0.2f, "end2_1_0.png", "435 tap swap"); }
void tap437(EventScene2& s) { blinkSwap(s, 0.2f, "end2_1_3.png", "437 tap swap"); }

void tap445(EventScene2& s) { kit::runOnChild(&s, 17, kit::seq({kit::fadeToBlack(0.2f), kit::removeSelf()})); }

}  // namespace

const Segment& endingSegment() {
    static const Segment segment{
        426,
        494,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
        {427, {}, 0.4f, 0, nullptr, "Sound/effect/suzune.mp3"},
        {429, {}, 0.4f},
        {431, {11, 12, 13}, 0.4f},
        {433, {11}, 0.8f, 0, tap433},
        {435, {11}, 0.8f, 0, tap435},
        {437, {11}, 0.8f, 0, tap437},
        {439, {11}, 0.4f},
        {441, {}, 0.4f},
        {443, {}, 0.4f},
        {445, {11}, 0.6f, 0, tap445},
        {449, {}, 0.0f},
        {451, {}, 0.4f},
        {453, {22, 23, 24}, 0.0f},
        {455, {}, 0.0f},
        {457, {20, 21, 22}, 0.0f},
        {468, {}, 0.0f, 0, cutCaptionShort, nullptr, true},
        {472, {27, 28, 29}, 0.0f},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap1
