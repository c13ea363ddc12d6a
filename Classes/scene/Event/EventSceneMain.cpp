// The main route of the first event scene, steps 2 to 283: the opening
// drive, the nine choices and the way to the final route.
#include "scene/Event/EventSceneScript.h"

namespace lap0 {

namespace {

using kit::removeChild;
using kit::unloadChapterSheet;

// ---- Taps that do more than the common shape --------------------------------

// The picture (17) goes, and the sheet it came from.
void dropPicture(EventScene& s, const char* sheet) {
    // The picture node goes before its sheet, so nothing under tag 17 still draws from the sheet
    // when it is unloaded. The caller must name the sheet that the current picture came from, as
    // nothing here checks that the two match.
    removeChild(&s, 17);
    unloadChapterSheet(sheet);
}

// Clears the picture and the child tagged 10, which cover the road, then starts the road's next
// animation. Without a road player under tag 0 only the clearing happens.
void tap7(EventScene& s) {
    dropPicture(s, "game_picture/game_picture2");
    removeChild(&s, 10);
    // The one-shot stretch of road; steps 9 and 11 go on from its end.
    if (auto* road = s.getChildByTag<ss::Player>(0)) road->play("ss_game_scene_4/normal", 1, 0);
}

void tap21(EventScene& s) { dropPicture(s, "game_picture/game_picture1"); }

// The scene is not needed here. The parameter stays so that the function has the same signature as
// the other handlers and fits the same table column.
void tap41(EventScene&) { kit::endMusic(); }

void tap59(EventScene& s) { dropPicture(s, "game_picture/game_picture8"); }

// Swaps one picture for another in a single tap. The old picture and its sheet go first, which
// frees tag 17 for the new one, and the new sheet is loaded before the picture that needs it is
// added. The sheet loaded here is the one tap77 unloads.
void tap73(EventScene& s) {
    dropPicture(s, "game_picture/game_picture10");
    kit::loadChapterSheet("game_picture/game_picture5");
    kit::addPicture(&s, "game_picture_5.png", engine::Vec2(160, 278), s.dpiScale, 17);
}

void tap77(EventScene& s) { dropPicture(s, "game_picture/game_picture5"); }

// Removes the picture without unloading a sheet, unlike the handlers built on dropPicture.
void tap95(EventScene& s) {
    removeChild(&s, 10);
    removeChild(&s, 17);
}

void tap105(EventScene& s) { dropPicture(s, "game_picture/game_picture8"); }

void tap125(EventScene& s) {
    removeChild(&s, 17);
    removeChild(&s, 10);
}

// The picture goes black, fades, and leaves with its sheet.
void tap135(EventScene& s) {
    // The sequence runs on the scene, so it outlasts the picture it removes. Each call only starts
    // an action on the picture and returns at once, so the 0.3 s delay after it has to match that
    // action's length: black at 0.3 s, faded out at 0.6 s, then removed. Change a tint or fade
    // time together with its delay.
    EventScene* scene = &s;
    s.runAction(kit::seq({
        kit::call("135 picture black", [scene] { kit::runOnChild(scene, 17, kit::tintTo(0.3f, 0, 0, 0)); }),
        kit::delay(0.3f),
        kit::call("135 picture fade", [scene] { kit::runOnChild(scene, 17, kit::fadeOut(0.3f)); }),
        kit::delay(0.3f),
        kit::call("135 picture unload", [scene] {
            // Waits until 0.6 s because the picture still needs its image while it tints and
            // fades. As in dropPicture, the node goes before the sheet.
            removeChild(scene, 17);
            unloadChapterSheet("game_picture/game_picture9");
        }),
    }));
}

// Leaves the blackened picture on screen under tag 17, where tap135 goes on to fade and remove it.
// Steps 151, 153 and 173 share this handler.
void tintPicture(EventScene& s) { kit::runOnChild(&s, 17, kit::tintTo(0.3f, 0, 0, 0)); }

void tap177(EventScene& s) {
    // Each pass builds its own sequence, so both pictures fade side by side over the same 0.3 s.
    // Removal comes last in the sequence, as removing a picture earlier would cut its fade short.
    for (int tag : {17, 18}) kit::runOnChild(&s, tag, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()}));
}

// Row 241 of the table holds nullptr where row 41 names kit::kSoundTextSend, and this handler
// plays its own effect.
void tap241(EventScene& s) {
    kit::playSound("Sound/effect/hirameki.mp3", kit::Sound::Effect);
    // Tag 18 leaves the picture under 17 in place, so the two stand on screen together and can be
    // addressed separately.
    kit::addPicture(&s, "game_picture_eye.png", engine::Vec2(159, 323), s.dpiScale, 18);
}

void tap269(EventScene& s) {
    // Hidden, not removed: both nodes stay children of the scene and can still be found by tag in
    // later steps. A tag with no child is passed over.
    for (int tag : {17, 10})
        if (engine::Node* node = s.getChildByTag(tag)) node->setVisible(false);
}

}  // namespace

// Describes the route as data, with the handlers above plugged in by step number. Row 73, for
// example, names tap73, which changes the picture. Steps without a row, such as 25, 31 and 81, get
// no tap from this table. A new handler needs both a function taking the scene and its entry in
// the matching row.
const Segment& mainSegment() {
    // Built once, on the first call, and shared by later calls. Being const, it cannot hold
    // anything that belongs to one run of the scene; such state has to live in the scene passed to
    // the handlers.
    static const Segment segment{
        2,
        283,
        // Steps with their own work.
        {},
        // Labels.
        {},
        // Texts.
        {},
        // Taps.
        {
            {3, {5}, 0.4f},
            {5, {20, 21}, 0.3f},
            {7, {20, 21}, 0.3f, 0, tap7},
            {9, {5}, 0.0f},
            {11, {5}, 0.4f},
            {13, {5}, 0.4f},
            {15, {5}, 0.4f},
            {17, {5}, 0.4f},
            {19, {5}, 0.4f},
            {21, {5}, 0.0f, 0, tap21},
            {23, {}, 0.0f},
            {29, {}, 0.0f},
            {33, {5, 6}, 0.0f},
            {35, {5, 6}, 0.4f},
            {37, {5}, 0.0f},
            {39, {5, 6}, 0.0f},
            {41, {5, 6, 7}, 0.0f, 0, tap41, kit::kSoundTextSend, false, true},
            {43, {5, 7}, 0.0f},
            {45, {5, 6, 7}, 0.0f},
            {47, {5, 6, 7}, 0.0f},
            {49, {5, 6, 7}, 0.0f},
            {51, {5, 6}, 0.0f},
            {53, {}, 0.0f},
            {55, {5, 6}, 0.0f},
            {57, {5}, 0.0f},
            {59, {}, 0.1f, 0, tap59},
            {61, {5, 6}, 0.0f},
            {63, {5, 6}, 0.0f},
            {65, {}, 0.4f},
            {67, {5, 6, 7}, 0.4f},
            {69, {5}, 0.4f},
            {71, {5}, 0.4f},
            {73, {}, 0.4f, 0, tap73},
            {75, {5, 6}, 0.4f},
            {77, {20, 21}, 0.4f, 0, tap77},
            {79, {5}, 0.4f},
            {83, {5, 6}, 0.0f},
            {85, {5, 6, 7}, 0.0f, 90},
            {87, {5, 6}, 0.0f},
            {89, {5, 6, 7}, 0.0f},
            {91, {5, 6}, 0.0f},
            {93, {11}, 0.0f},
            {95, {11, 12, 13}, 0.4f, 0, tap95},
            {97, {5}, 0.0f},
            {99, {5}, 0.4f},
            {101, {}, 0.4f},
            {103, {5, 6}, 0.4f},
            {105, {5}, 0.4f, 0, tap105},
            {107, {5}, 0.4f},
            {109, {5}, 0.4f},
            {111, {11}, 0.0f},
            {113, {11, 12, 13, 14, 15}, 0.0f},
            {115, {11, 12, 13, 14}, 0.0f},
            {117, {11, 12}, 0.0f},
            {119, {11, 12}, 0.0f},
            {121, {11}, 0.0f},
            {123, {11}, 0.0f},
            {125, {11, 12, 13}, 0.4f, 0, tap125},
            {127, {11}, 0.4f},
            {129, {}, 0.4f},
            {131, {11, 12}, 0.4f},
            {133, {}, 0.4f},
            {135, {11, 12}, 1.4f, 0, tap135},
            {137, {11}, 0.4f},
            {141, {5, 6, 7}, 0.4f},
            {143, {11, 12}, 0.0f},
            {145, {11, 12, 13, 14}, 0.4f},
            {147, {5}, 0.4f},
            {149, {5}, 0.4f},
            {151, {5}, 0.4f, 0, tintPicture},
            {153, {5}, 0.4f, 0, tintPicture},
            {155, {5}, 0.4f, 162},
            {163, {5}, 0.4f},
            {165, {5}, 0.4f},
            {169, {}, 0.0f},
            {171, {5, 6}, 0.4f},
            {173, {}, 0.4f, 0, tintPicture},
            {175, {}, 0.4f},
            {177, {5, 6, 7}, 0.4f, 0, tap177},
            {179, {5}, 0.0f},
            {181, {11, 12, 13, 14, 15}, 0.0f},
            {183, {11, 12}, 0.0f},
            {185, {11, 12, 13, 14, 15}, 0.4f},
            {189, {5}, 0.0f},
            {191, {11, 12, 13}, 0.0f},
            {193, {11}, 0.4f},
            {197, {5}, 0.0f},
            {199, {5, 6, 7, 8, 9}, 0.0f},
            {201, {5, 6, 7}, 0.4f},
            {205, {5}, 0.0f},
            {207, {5, 6, 7}, 0.4f},
            {209, {11, 12, 13}, 0.0f},
            {211, {11, 12, 13, 14, 15}, 0.4f},
            {213, {11}, 0.4f},
            {217, {11}, 0.0f},
            {219, {}, 0.0f},
            {221, {11, 12, 13, 14}, 0.4f},
            {223, {5, 6, 7, 8}, 0.0f},
            {225, {}, 0.0f},
            {227, {5, 6}, 0.0f},
            {229, {5, 6, 7}, 0.0f},
            {231, {}, 0.4f},
            {233, {}, 0.6f},
            {235, {5, 6, 7}, 0.4f},
            {237, {5}, 0.4f},
            {239, {5}, 0.4f},
            {241, {5}, 1.5f, 0, tap241, nullptr},
            {245, {5}, 0.4f},
            {247, {5}, 0.4f},
            {249, {5, 6}, 0.4f},
            {251, {5}, 0.4f},
            {253, {5}, 0.4f},
            {255, {5}, 0.4f},
            {257, {5}, 0.4f},
            {259, {}, 0.4f},
            {261, {5, 6}, 0.4f},
            {263, {5}, 0.0f},
            {265, {11}, 0.4f},
            {267, {11, 12}, 0.0f},
            {269, {11}, 0.4f, 0, tap269},
            {271, {11}, 0.4f},
            {273, {11}, 0.0f},
            {275, {11}, 0.4f, 0, detachPicture},
            {277, {11}, 0.4f},
            {279, {11}, 0.4f},
        },
        // Closures that end labels.
        {},
    };
    // The reference stays valid after the return because the segment is static, so callers need no
    // copy.
    return segment;
}

}  // namespace lap0
