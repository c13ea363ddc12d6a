// Steps 360 to 425 of the second event scene: the bad routes of endings 15,
// 16 and 17 and the start of the final drive.
// The steps, labels and texts of this stretch come with its own script;
// the taps that end its wait steps are here.
#include "scene/Event/EventScene2Script.h"

namespace lap1 {

namespace {

void tap385(EventScene2& s) {
    EventScene2* scene = &s;
    kit::runOnChild(&s, 17, kit::seq({kit::fadeToBlack(0.4f), kit::call("385 tap picture", [scene] {
                                          kit::loadChapterSheet("game_picture/game_picture9");
                                          auto* picture = scene->getChildByTag<engine::Sprite>(17);
                                          if (!picture) return;
                                          picture->setSpriteFrame("game_picture_9.png");
                                          picture->setPosition(160, 278);
                                          picture->setScale(scene->dpiScale);
                                      })}));
}

}  // namespace

const Segment& finalDriveSegment() {
    static const Segment segment{
        360,
        425,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
        {361, {5}, 0.4f},
        {363, {11, 12, 13}, 0.4f, 0, blackenPictureAndLayer},
        {365, {11}, 0.4f},
        {367, {11}, 0.4f, 370},
        {373, {11}, 0.4f},
        {375, {11, 12, 13}, 0.4f, 0, blackenPictureAndLayer},
        {377, {11}, 0.4f},
        {379, {11}, 0.4f, 382},
        {385, {}, 0.6f, 0, tap385},
        {387, {11, 12}, 0.6f, 0, blackenPictureAndLayerSlow},
        {389, {}, 0.6f},
        {391, {11, 12}, 0.4f},
        {393, {}, 0.4f},
        {395, {}, 0.4f},
        {397, {11, 12, 13}, 0.4f},
        {405, {}, 0.0f},
        {407, {11, 12, 13}, 0.4f},
        {409, {}, 0.4f},
        {411, {11, 12}, 0.4f},
        {413, {11}, 0.4f},
        {417, {11, 12}, 0.4f},
        {421, {11, 12}, 0.4f},
        {425, {11}, 0.4f},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap1
