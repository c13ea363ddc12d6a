// Steps 306 to 359 of the second event scene: the bad routes of endings 12,
// 13 and 14.
// The steps, labels and texts of this stretch come with its own script;
// the taps that end its wait steps are here.
#include "scene/Event/EventScene2Script.h"

namespace lap1 {

namespace {

// The picture darkens, fades, and leaves with its sheet and the dark layer.
void tap319(EventScene2& s) {
    EventScene2* scene = &s;
    s.runAction(kit::seq({
        kit::childAction(scene, 17, "319 tap tint", [] { return kit::tintTo(0.3f, 0, 0, 0); }),
        kit::delay(0.3f),
        kit::childAction(scene, 17, "319 tap fade", [] { return kit::fadeOut(0.3f); }),
        kit::delay(0.3f),
        kit::call("319 tap unload",
                  [scene] {
                      kit::removeChild(scene, 17);
                      kit::unloadChapterSheet("game_picture/game_picture9");
                      kit::runOnChild(scene, 10, kit::seq({kit::fadeToBlack(0.3f), kit::removeSelf()}));
                  }),
    }));
}

}  // namespace

const Segment& badBSegment() {
    static const Segment segment{
        306,
        359,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
        {307, {}, 0.0f},
        {309, {11, 12, 13, 14}, 0.4f, 0, blackenPictureAndLayer},
        {311, {11}, 0.4f},
        {313, {}, 0.4f, 0, nullptr, kit::kSoundTextSend, false, false, "Sound/voice/jibako_stop_0.mp3"},
        {315, {11, 12, 13}, 0.4f},
        {317, {}, 0.4f},
        {319, {11, 12}, 1.4f, 0, tap319},
        {321, {5}, 0.0f},
        {325, {5}, 0.4f},
        {327, {5, 6, 7}, 0.4f},
        {329, {5, 6, 7, 8}, 0.4f},
        {331, {11, 12}, 0.4f, 334},
        {335, {11, 12, 13, 14}, 0.4f},
        {337, {}, 0.4f},
        {349, {5}, 0.8f, 0, squeezeRoad},
        {351, {11}, 0.8f},
        {353, {11}, 0.8f},
        {355, {11}, 0.8f, 358},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap1
