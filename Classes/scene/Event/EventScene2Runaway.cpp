// Steps 192 to 267 of the second event scene: the runaway car and bad
// ending 9.
// The steps, labels and texts of this stretch come with its own script;
// the taps that end its wait steps are here.
#include "scene/Event/EventScene2Script.h"

namespace lap1 {

namespace {

void tap213(EventScene2&) { kit::unloadChapterSheet("game_picture/game_picture13"); }

// The friend's face slides away to the right; the road takes a cold tint.
void slideFaceAway(EventScene2& s, uint8_t red, uint8_t green) {
    kit::runOnChild(&s, 17,
                    kit::seq({kit::spawn({kit::moveTo(0.3f, engine::Vec2(360, 280)), kit::fadeOut(0.3f)}), kit::removeSelf()}));
    kit::runOnChild(&s, 10, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()}));
    if (auto* road = s.getChildByTag<ss::Player>(0)) road->setColor(red, green, 255);
}

void tap241(EventScene2& s) { slideFaceAway(s, 190, 190); }
void tap245(EventScene2& s) { slideFaceAway(s, 180, 180); }

}  // namespace

const Segment& runawaySegment() {
    static const Segment segment{
        192,
        267,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
        {193, {20}, 0.8f, 0, blackenPictureAndLayerSlow},
        {195, {}, 0.4f},
        {197, {11, 12}, 0.4f, 0, blackenPicture},
        {199, {}, 0.4f},
        {201, {}, 0.4f},
        {203, {11, 12, 13, 18}, 0.4f},
        {205, {11}, 0.4f},
        {207, {11}, 0.4f},
        {209, {}, 0.4f},
        {211, {11, 12}, 0.4f, 0, stopMusic},
        {213, {20, 17, 10}, 0.4f, 0, tap213},
        {215, {5}, 0.4f},
        {217, {17, 10}, 0.4f},
        {219, {11, 12, 13, 14}, 0.4f},
        {221, {}, 0.4f, 0, blackenPictureAndLayer},
        {223, {}, 0.4f},
        {225, {11, 12, 13, 14}, 0.0f},
        {227, {11, 12}, 0.0f},
        {229, {5, 17, 10}, 0.4f},
        {231, {11, 12, 13, 14, 15}, 0.4f},
        {233, {11}, 0.4f, 404},
        {235, {11, 12, 13}, 0.4f, 0, fadePictureAndLayer},
        {237, {5}, 0.4f},
        {239, {}, 0.0f},
        {241, {}, 0.4f, 0, tap241},
        {243, {11, 12, 13, 14}, 0.0f},
        {245, {}, 0.4f, 0, tap245},
        {247, {11, 12}, 1.0f},
        {249, {11}, 0.4f},
        {251, {}, 0.4f},
        {253, {11, 12}, 0.4f},
        {255, {}, 0.0f},
        {257, {}, 0.0f},
        {259, {}, 0.0f},
        {261, {11, 12, 13, 14}, 0.0f},
        {263, {}, 0.0f},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap1
