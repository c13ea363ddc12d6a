// Steps 92 to 191 of the second event scene: meditation, the voice and the
// possessed friend.
// The steps, labels and texts of this stretch come with its own script;
// the taps that end its wait steps are here.
#include "scene/Event/EventScene2Script.h"

namespace lap1 {

namespace {

// The picture of the nail (sheet 10) gives way to the tunnel (sheet 5).
void tap97(EventScene2& s) {
    // The picture added below gets tag 17, the tag by which later taps such as tap159 and tap187
    // find the friend's picture.
    kit::unloadChapterSheet("game_picture/game_picture10");
    kit::loadChapterSheet("game_picture/game_picture5");
    kit::addPicture(&s, "game_picture_5.png", engine::Vec2(160, 278), s.dpiScale, 17);
}

// Drops the sheet that tap97 loaded; the row of step 101 also lists 17, the tag of the picture
// drawn from it.
void tap101(EventScene2&) { kit::unloadChapterSheet("game_picture/game_picture5"); }

void tap125(EventScene2& s) {
    // ScaleTo with a single factor sets both axes, so the road's height scale is brought back to
    // its width scale: 0.5 by 0.3 becomes 0.5 by 0.5. The zero duration makes it a jump, not a
    // movement.
    if (engine::Node* road = s.getChildByTag(0)) road->runAction(engine::ScaleTo::create(0.0f, road->getScaleX()));
    blackenPictureAndLayer(s);
}

void tap127(EventScene2& s) {
    kit::loadChapterSheet("game_picture/game_picture8");
    engine::Sprite* picture = kit::addPicture(&s, "game_picture_8.png", engine::Vec2(160, 278), s.dpiScale, 17);
    // The picture has to be transparent before the fade starts, or there would be nothing to fade
    // in.
    picture->setOpacity(0);
    picture->runAction(kit::fadeIn(0.3f));
}

void tap155(EventScene2& s) {
    kit::endMusic();
    blackenPicture(s);
}

void tap159(EventScene2& s) {
    // The frame changes after the fade to black has ended, so the switch from one face to the
    // other is not seen.
    kit::runOnChild(&s, 17, kit::seq({kit::fadeToBlack(0.4f), kit::childSwap(&s, 17, "man_b_1_2.png", "159 tap swap")}));
}

// The friend's face appears out of the dark, over a black window.
void tap175(EventScene2& s) {
    EventScene2* scene = &s;
    // The sequence runs on the scene itself, so the captured pointer is still good when the call
    // fires. The 0.4 s delay and the 0.5 s fades make 0.9 s, which stays within the 1.0 given in
    // the row of step 175.
    s.runAction(kit::seq({kit::delay(0.4f), kit::call("175 tap face", [scene] {
                              kit::endMusic();
                              kit::playSound("Sound/effect/notice2.mp3", kit::Sound::Effect);
                              const float dpi = scene->dpiScale;
                              engine::Sprite* face =
                                  kit::addPicture(scene, "man_b_4_2.png", engine::Vec2(160, 280), 1.8f * dpi, 17);
                              face->setOpacity(0);
                              face->runAction(kit::spawn({kit::fadeIn(0.5f), kit::tintTo(0.5f, 255, 255, 255)}));
                              // The layer starts fully transparent and darkens over the same 0.5 s
                              // as the face fades in. Its number 10 is below the face's 17, which
                              // keeps the face in front of the black.
                              kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 0), 10)
                                  ->runAction(kit::fadeTo(0.5f, 255));
                          })}));
}

void tap177(EventScene2& s) { blinkSwap(s, 0.3f, "man_b_2_3.png", "177 tap swap"); }

void tap187(EventScene2& s) {
    // pictureSwap takes the sprite itself, not a parent and a tag as childSwap does, so the
    // picture is looked up first and the tap does nothing without it.
    auto* picture = s.getChildByTag<engine::Sprite>(17);
    if (!picture) return;
    kit::SwapExtras bigger;
    // tap175 sets its face at 1.8 times the DPI scale; 2.0 makes this one about a ninth larger.
    bigger.scale = 2.0f * s.dpiScale;
    // The action belongs to the picture, so if the picture is removed during the fade, the swap no
    // longer runs and cannot touch a dead sprite.
    picture->runAction(kit::seq({kit::fadeToBlack(0.3f), kit::pictureSwap(picture, "man_b_1_2.png", "187 tap swap", "", bigger)}));
}

}  // namespace

// The table is built on the first call and then shared by reference. Only its tap rows are filled;
// they carry odd step numbers in rising order, and the functions above are hooked in through a
// row's fifth field.
const Segment& voiceSegment() {
    static const Segment segment{
        92,
        191,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
        {93, {5}, 0.4f},
        {95, {5}, 0.4f},
        {97, {17}, 0.4f, 0, tap97},
        {99, {5, 6}, 0.4f},
        {101, {20, 21, 17}, 0.4f, 0, tap101},
        {103, {5}, 0.4f},
        {105, {5}, 0.4f},
        {107, {5}, 0.4f},
        {109, {5}, 0.4f},
        {111, {11, 12, 13, 14, 15}, 0.4f},
        {113, {11, 12, 17, 10}, 0.4f, 0, restartEngine},
        {115, {}, 0.7f, 0, squeezeRoad},
        {117, {11, 12, 13, 14}, 0.4f, 0, stopMusic},
        {119, {11}, 0.4f},
        {121, {11}, 0.4f},
        {123, {}, 0.4f, 0, blackenPictureAndLayer},
        {125, {11, 12, 13, 14}, 0.4f, 0, tap125},
        {127, {5, 6, 7, 8}, 0.4f, 0, tap127},
        {129, {5}, 0.4f},
        {131, {5}, 0.4f},
        {133, {5}, 0.4f, 0, blackenPicture},
        {137, {5}, 0.4f},
        {139, {11, 12, 13}, 0.0f},
        {141, {11}, 0.4f},
        {145, {}, 0.4f},
        {147, {5, 6}, 0.4f},
        {149, {}, 0.4f},
        {151, {5, 6, 7}, 0.0f},
        {153, {5}, 0.4f},
        {155, {5}, 0.4f, 0, tap155},
        {157, {11, 12, 13}, 0.4f},
        {159, {11, 12, 13}, 0.6f, 0, tap159},
        {161, {11, 12, 13, 14, 15}, 0.4f},
        {163, {11, 12, 13, 14}, 0.4f},
        {165, {20, 21, 22, 23}, 0.4f},
        {167, {11, 12, 13}, 0.4f},
        {171, {11}, 0.5f, 0, blackenPictureAndLayerSlow},
        {173, {5, 6, 7, 8}, 0.5f},
        {175, {5, 6, 7, 8}, 1.0f, 0, tap175},
        {177, {11, 12, 13}, 0.8f, 0, tap177},
        {179, {}, 0.4f},
        {181, {11, 12}, 0.4f},
        {183, {}, 0.4f},
        {185, {}, 0.4f},
        {187, {11, 12, 13}, 0.4f, 0, tap187},
        {189, {11}, 0.4f},
        },
        // Closures that end labels.
        {},
    };
    return segment;
}

}  // namespace lap1
