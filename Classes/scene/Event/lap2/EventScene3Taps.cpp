// The taps of the third event scene: every text wait of the lap, one row a
// wait (the labels the tap removes, the wait before the next step, where it
// leads when that is not the next step, and what else it does), and the
// caption's hold, which a tap cuts short.
#include "scene/Event/lap2/EventScene3Steps.h"

namespace lap2 {

namespace {

using engine::Vec2;

// The sounds of the three kinds of gulp below. Each is preloaded by gulp() when its tap comes, and
// drinkJolts at the end of the file plays the third itself.
constexpr const char* kDrink1 = "Sound/effect/drink1.mp3";
constexpr const char* kDrink2 = "Sound/effect/drink2.mp3";
constexpr const char* kDrink3 = "Sound/effect/drink3.mp3";

// ---- What a tap does beyond its row ----------------------------------------------

engine::Sprite* picture(EventScene3& s) { return dynamic_cast<engine::Sprite*>(s.getChildByTag(TagPicture)); }
// Runs on the scene and not on the picture, so the delayed call still comes when there is no
// picture yet or the old one has gone. The call is built at the tap and only its running is put
// off.
void afterDelay(EventScene3& s, float d, engine::CallFunc* then) { s.runAction(kit::seq({kit::delay(d), then})); }

// does() is given functions that take the scene, so this and the three below wrap kit calls that
// have no use for it.
void endMusic(EventScene3&) { kit::endMusic(); }
void unloadEndSheet(EventScene3&) { kit::unloadChapterSheet(kEnd1Sheet); }
// Used by rows 127 and 179, which also list TagPicture and child 18, so the pictures leave with
// the same tap that lets the sheet go.
void unloadIdeaSheet(EventScene3&) { kit::unloadChapterSheet(kIdeaSheet); }
void unloadFateSheet(EventScene3&) { kit::unloadChapterSheet(kPicture14Sheet); }

// The picture fades out (or darkens) and goes; with the dark layer too.
void fadePicture(EventScene3& s) { kit::runOnChild(&s, TagPicture, kit::fadeAndRemove(0.3f)); }
// Row 261 waits 0.8 s, so the 0.6 s fade is over before the next step can put another child under
// TagPicture. Keep the row's wait longer than the fade when changing either.
void fadePictureSlowly(EventScene3& s) { kit::runOnChild(&s, TagPicture, kit::fadeAndRemove(0.6f)); }
// The picture and the layer are separate children, so each gets its own action. Both take 0.3 s
// and therefore vanish together. The rows that use this wait 0.5 s or 0.6 s.
void fadePictureAndCover(EventScene3& s) {
    fadePicture(s);
    kit::runOnChild(&s, TagSelectLayer, kit::fadeAndRemove(0.3f));
}
void fadeAllAndEndMusic(EventScene3& s) {
    fadePictureAndCover(s);
    kit::endMusic();
}
// The darkening forms below differ only in the time they pass here. Each time is shorter than the
// wait of the rows that use it: 0.2 s against 0.6 s at row 487, 0.4 s against 0.6 s at row 225. A
// longer time would leave the old picture under its tag when the next step starts.
void darkenPictureFor(EventScene3& s, float d) { kit::runOnChild(&s, TagPicture, kit::darkenAndRemove(d)); }
void darkenPicture(EventScene3& s) { darkenPictureFor(s, 0.3f); }
void darkenPictureQuickly(EventScene3& s) { darkenPictureFor(s, 0.2f); }
void endMusicDarkenPicture(EventScene3& s) {
    kit::endMusic();
    darkenPictureFor(s, 0.4f);
}
// One time for both children, so the layer does not open up before the picture on it is gone. The
// slow form's 0.4 s fits in the 0.5 s that row 183 waits, which leaves only 0.1 s to spare.
void darkenPictureAndCoverFor(EventScene3& s, float d) {
    darkenPictureFor(s, d);
    kit::runOnChild(&s, TagSelectLayer, kit::darkenAndRemove(d));
}
void darkenPictureAndCover(EventScene3& s) { darkenPictureAndCoverFor(s, 0.3f); }
void darkenPictureAndCoverSlowly(EventScene3& s) { darkenPictureAndCoverFor(s, 0.4f); }
void endMusicDarkenAll(EventScene3& s) {
    kit::endMusic();
    darkenPictureAndCoverFor(s, 0.3f);
}
// The picture darkens and stays.
void darkenPictureKept(EventScene3& s) { kit::runOnChild(&s, TagPicture, kit::darken(0.3f)); }
// Row 515 lists no labels because this takes 11 and 12 away itself, darkening them in step with
// both pictures (18 is the second one). The action is made anew for each tag, since one action
// cannot run on several nodes.
void darkenLabelsAndPicture(EventScene3& s) {
    for (int tag : {11, 12, 18, TagPicture}) kit::runOnChild(&s, tag, kit::darkenAndRemove(0.3f));
}
// Laid under TagCover and not TagSelectLayer, so the fades and darkenings above, which look for
// TagSelectLayer, leave this cover alone.
void blackCover(EventScene3& s) { kit::coverLayer(&s, TagCover, 0.3f); }
// Unlike blackCover this one uses TagSelectLayer, so a later row can take it away with the picture
// through the shared forms above.
void endMusicBlackCover(EventScene3& s) {
    kit::endMusic();
    kit::coverLayer(&s, TagSelectLayer, 0.3f);
}

// The bad dream comes out of the dark.
void dreamFadesIn(EventScene3& s) {
    kit::endMusic();
    // The sheet has to be loaded before the reveal below, which asks for one of its frames by
    // name.
    kit::loadChapterSheet(kBadSheet);
    kit::coverLayer(&s, TagSelectLayer, 0.3f);
    // Same frame, place and double scale as dreamPicture in EventScene3Steps.h, which makes the
    // picture for a scene started further on. Change both together, or the dream will look
    // different depending on where the scene was entered.
    kit::revealPicture(&s, "bad_4_0.png", Vec2(160, 290), s.dpiScale * 2.0f, TagPicture, kit::fadeTo(0.3f, 255));
}
// After the father's tale the road comes back and moves.
void roadBack(EventScene3& s) {
    // Row 41 lists TagPicture too, so the tale's picture goes with the tap that unloads this
    // sheet.
    kit::unloadChapterSheet("game_picture_3/game_picture3_2");
    // The road was kept as a child, so it is only resumed and shown again here, not rebuilt. When
    // it is missing these two calls are skipped, but the music below still ends.
    if (engine::Node* road = kit::childOrLog(&s, TagRoad, "41 road")) {
        road->resume();
        road->setVisible(true);
    }
    kit::endMusic();
}
// The face and the dark layer come in over the same 0.2 s, half of row 89's 0.4 s wait, so both
// stand complete when the next step begins.
void faceInTheDark(EventScene3& s) {
    kit::revealPicture(&s, "man_b_2.png", Vec2(160, 280), s.dpiScale * 1.8f, TagPicture, kit::fadeTo(0.2f, 255));
    kit::coverLayer(&s, TagSelectLayer, 0.2f);
}
// Row 99 waits 0.4 s: 0.2 s of stillness and 0.1 s of darkening leave 0.1 s over. The removal must
// come last, as the picture's actions end with it. Only the picture is touched, not the dark layer
// that faceInTheDark laid.
void faceDarkensAway(EventScene3& s) {
    kit::runOnChild(&s, TagPicture, kit::seq({kit::delay(0.2f), kit::darken(0.1f), kit::removeSelf()}));
}
// Her face changes while it is dark: the picture found by its tag then, or
// the one held at the tap.
void stareInADip(EventScene3& s) {
    // The swap sits between the two halves of the dip, so the frame changes when the picture is
    // darkest. The halves take 0.2 s and 0.3 s, within row 107's 0.8 s wait.
    kit::runOnChild(&s, TagPicture,
                    kit::dip(0.2f, kit::pictureSwapByTag(&s, TagPicture, "man_b_2.png", "107 swap"), 0.3f));
}
// The sprite is looked up here, at the tap, and not when the swap runs. The picture must therefore
// already be on screen at the tap and stay the same one until the middle of the dip. The step
// number only goes into the call's name.
engine::CallFunc* swapHeld(EventScene3& s, const char* frame, int step) {
    return kit::pictureSwap(picture(s), frame, engine::format("%d swap", step));
}
void frownInADip(EventScene3& s) {
    kit::runOnChild(&s, TagPicture, kit::dip(0.3f, swapHeld(s, "man_b_2_3.png", 189), 0.3f));
}
// The two halves add up to 1.0 s while row 297 waits 0.9 s, so the next step comes in over the
// last tenth of the dip.
void grinInADip(EventScene3& s) {
    kit::runOnChild(&s, TagPicture, kit::dip(0.5f, swapHeld(s, "man_b_4.png", 297), 0.5f));
}
// The frame changes at once, without a dip, just as the music ends. With no sprite under
// TagPicture only the music ends.
void grinAsMusicEnds(EventScene3& s) {
    kit::endMusic();
    if (engine::Sprite* pic = picture(s)) pic->setSpriteFrame("man_b_4.png");
}
// A man's face over a screen that turns black around it.
void manOverCover(EventScene3& s) {
    EventScene3* scene = &s;
    // The 0.4 s delay and the 0.5 s fade make 0.9 s, within row 185's 1.0 s wait. The music ends
    // inside the call, so it breaks off at the moment the sound and the face arrive and not at the
    // tap.
    afterDelay(s, 0.4f, kit::call("185 face over cover", [scene] {
                   kit::endMusic();
                   kit::playSound("Sound/effect/notice2.mp3", Sound::Effect);
                   // Fade and tint run side by side, and the tint stops at 150 of 255, so his face
                   // stays dim against the black.
                   kit::revealPicture(scene, "man_b_20.png", Vec2(160, 280), scene->dpiScale * 1.8f, TagPicture,
                                      kit::spawn({kit::fadeIn(0.5f), kit::tintTo(0.5f, 150, 150, 150)}));
                   kit::coverLayer(scene, TagSelectLayer, 0.5f);
               }));
}
// The fade and the tint follow one another here, 0.3 s each, and so fill row 227's 0.6 s wait
// exactly. Lengthening either means lengthening the row's wait.
void fatherOutOfTheDark(EventScene3& s) {
    kit::revealPicture(&s, "game_father_0.png", Vec2(160, 278), s.dpiScale * 3.0f, TagPicture,
                       kit::seq({kit::fadeIn(0.3f), kit::tintTo(0.3f, 155, 155, 155)}), true);
}
// The sheet is loaded first because the reveal names a frame from it. Fade and tint run together
// for 0.4 s, inside row 437's 0.7 s wait.
void pictureOutOfTheDark(EventScene3& s) {
    kit::loadChapterSheet("game_picture_3/game_picture3_3");
    kit::revealPicture(&s, "game_picture3_3.png", Vec2(160, 290), s.dpiScale, TagPicture,
                       kit::spawn({kit::fadeIn(0.4f), kit::tintTo(0.4f, 255, 255, 255)}), true);
}
// Works on the picture already there, brought in by row 437, and makes no new one. The tint ends
// at 200, so it stays a little darker than the full 255 it was revealed with.
void pictureLightensGrey(EventScene3& s) {
    kit::runOnChild(&s, TagPicture, kit::spawn({kit::fadeIn(0.4f), kit::tintTo(0.4f, 200, 200, 200)}));
}
// The picture folds away to a line.
void pictureFolds(EventScene3& s) {
    // The present x scale is passed back in so the width holds while the height goes to nothing.
    // Giving one scale for both would shrink the picture to a point instead of a line.
    if (engine::Node* pic = s.getChildByTag(TagPicture))
        pic->runAction(kit::seq({engine::ScaleTo::create(0.2f, pic->getScaleX(), 0.0f), kit::removeSelf()}));
}
// The engine plays as looping music and not as an effect, so it goes on beyond the 1.5 s that row
// 293 waits.
void engineAgain(EventScene3&) { kit::playSound(kCar, Sound::MusicLoop, true); }

// The drink: the picture trembles sideways by 2 while the sound plays.
kit::Shake drinkShake(int pairs, float lead) {
    // The count is in single moves, one right and one left to a pair, so 9 pairs give 18 moves and
    // 13 pairs give 26.
    kit::Shake shake{{Vec2(2, 0), Vec2(-2, 0)}, pairs * 2, 0.05f, 0.05f};
    shake.lead = lead;
    return shake;
}
// A gulp: its sound preloaded, then 0.2 s after the tap the sound with the
// picture's shake.
void gulp(EventScene3& s, const char* sound, engine::CallFunc* shake) {
    // Preloading at the tap gives the sound the 0.2 s before the shake to get ready, so that it
    // starts together with the picture's movement.
    preloadEffect(sound);
    afterDelay(s, 0.2f, shake);
}
// Row 273 waits 1.3 s. The 0.2 s delay in gulp and the 0.2 s lead leave 0.9 s, which is 18 moves
// of 0.05 s. More pairs or a longer lead need a longer wait in the row.
void firstGulp(EventScene3& s) {
    gulp(s, kDrink1, kit::shakeChildCall(&s, TagPicture, drinkShake(9, 0.2f), "273 drink", kDrink1));
}
// A longer gulp: 0.2 s of delay, 0.5 s of lead and 26 moves of 0.05 s come to 2.0 s, against the
// 2.4 s that row 275 waits.
void secondGulp(EventScene3& s) {
    gulp(s, kDrink2, kit::shakeChildCall(&s, TagPicture, drinkShake(13, 0.5f), "275 drink", kDrink2));
}
// Shared by rows 277, 305 and 365, so the step is read from the scene where the other gulps write
// theirs out. It only labels the call and its log line.
void lastGulp(EventScene3& s) { gulp(s, kDrink3, drinkJolts(&s, s.sceneStep)); }

// Moves the timer on and leaves sceneStep alone, so the hold still ends through its own step at
// the next update.
void cutCaptionShort(EventScene3& s) { s.stepTimer = 8.0f; }

// A row leads to the step after its own unless to() says otherwise. Row 55 jumps to 58, where row
// 57 arrives by itself, so two branches meet there; row 247 jumps to 464, past all the bad routes.
// Rows that list TagPicture have the tap remove it, so none of them also runs a fade on it. A new
// row's wait must cover whatever its does() function starts.
std::vector<TapRow> taps() {
    return {
        // The main route.
        TapRow(3, {5}, 0.8f).does(dreamFadesIn),
        TapRow(5, {20}, 0.4f),
        TapRow(7, {20}, 0.4f),
        TapRow(9, {20}, 0.4f),
        TapRow(13, {11}, 0.5f).does(fadePictureAndCover),
        TapRow(15, {11, 12}, 0.4f),
        TapRow(17, {11, 12, 13}, 0.0f),
        TapRow(19, {20, 21}, 0.4f).does(unloadEndSheet),
        TapRow(23, {11}, 0.5f).does(fadePictureAndCover),
        TapRow(25, {20, 21, 22}, 0.0f),
        TapRow(27, {20, 21}, 0.0f),
        TapRow(31, {11, 12, 13}, 0.5f).does(fadePictureAndCover),
        TapRow(33, {5}, 0.4f),
        TapRow(35, {5}, 0.4f),
        TapRow(37, {5}, 0.4f),
        TapRow(39, {5}, 0.4f),
        TapRow(41, {5, TagPicture}, 1.0f).does(roadBack),
        TapRow(43, {11}, 0.0f),
        TapRow(45, {}, 0.0f),
        TapRow(51, {}, 0.0f),
        TapRow(55, {5, 6, 7}, 0.4f).to(58),
        TapRow(57, {5, 6, 7}, 0.4f),
        TapRow(59, {5, 11}, 0.0f),
        TapRow(63, {5}, 0.4f),
        TapRow(65, {5}, 0.4f),
        TapRow(69, {5, 6, 7}, 0.7f),
        TapRow(71, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(73, {11}, 0.0f),
        TapRow(77, {11}, 0.4f),
        TapRow(79, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(81, {11}, 0.4f),
        TapRow(83, {11}, 0.4f).does(fadeAllAndEndMusic),
        TapRow(85, {5, 11}, 0.4f),
        TapRow(89, {5}, 0.4f).does(faceInTheDark),
        TapRow(91, {11}, 0.4f),
        TapRow(93, {11}, 0.4f),
        TapRow(95, {11}, 0.4f),
        TapRow(97, {11}, 0.4f),
        TapRow(99, {11}, 0.4f).does(faceDarkensAway),
        TapRow(101, {11}, 0.4f),
        TapRow(103, {11}, 0.4f),
        TapRow(107, {11}, 0.8f).does(stareInADip),
        TapRow(109, {11}, 0.4f),
        TapRow(111, {11}, 0.4f).does(grinAsMusicEnds),
        TapRow(113, {11}, 0.4f),
        TapRow(115, {11}, 0.4f),
        TapRow(117, {11, TagPicture}, 0.4f).does(endMusic),
        TapRow(119, {}, 0.4f),
        TapRow(121, {11, 12, 13}, 0.4f),
        TapRow(123, {11}, 0.4f),
        TapRow(125, {}, 0.4f),
        TapRow(127, {11, 12, 13, TagPicture, 18}, 0.4f).does(unloadIdeaSheet),
        TapRow(129, {11, 12, 13}, 0.4f),
        TapRow(131, {5}, 0.4f),
        TapRow(133, {5, 6, 7}, 0.4f),
        TapRow(135, {11, 12}, 0.4f),
        TapRow(137, {11, 12}, 0.6f).does(darkenPictureAndCover),
        TapRow(139, {5}, 0.4f),
        TapRow(141, {5}, 0.4f),
        TapRow(143, {5}, 0.4f),
        TapRow(145, {5}, 0.4f),
        TapRow(149, {5}, 0.1f),
        TapRow(151, {}, 0.0f),
        TapRow(153, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(155, {11, 12, 13, 14, TagPicture}, 0.0f).to(158),
        TapRow(159, {11}, 0.6f).does(darkenPicture),
        TapRow(161, {}, 0.4f),
        TapRow(163, {11, 12, 18}, 0.4f),
        TapRow(165, {5}, 0.4f),
        TapRow(167, {11}, 0.4f),
        TapRow(169, {}, 0.4f),
        TapRow(171, {11, 12, 18}, 0.4f),
        TapRow(173, {11}, 0.4f),
        TapRow(175, {11}, 0.4f),
        TapRow(177, {}, 0.4f),
        TapRow(179, {TagSelectLayer, 11, 12, TagPicture, 18}, 0.4f).does(unloadIdeaSheet),
        TapRow(181, {11, 12, 13, 14}, 0.4f),
        TapRow(183, {11, 12}, 0.5f).does(darkenPictureAndCoverSlowly),
        TapRow(185, {5, 6, 7, 8}, 1.0f).to(188).does(manOverCover),
        TapRow(189, {11, 12, 13}, 0.8f).does(frownInADip),
        TapRow(191, {}, 0.4f),
        TapRow(193, {11, 12}, 0.4f),
        TapRow(195, {11}, 0.4f),
        TapRow(197, {11}, 0.4f),
        TapRow(199, {11}, 0.4f),
        TapRow(201, {11}, 0.4f),
        TapRow(203, {11}, 0.4f),
        TapRow(205, {11}, 0.4f),
        TapRow(207, {11}, 0.4f),
        TapRow(209, {11}, 0.4f),
        TapRow(211, {11}, 0.4f),
        TapRow(213, {11}, 0.4f),
        TapRow(215, {11}, 0.4f),
        TapRow(217, {11}, 0.4f).does(endMusic),
        TapRow(219, {11, TagPicture}, 0.4f),
        TapRow(221, {11}, 0.4f),
        TapRow(223, {11}, 0.4f),
        TapRow(225, {}, 0.6f).does(endMusicDarkenPicture),
        TapRow(227, {}, 0.6f).does(fatherOutOfTheDark),
        TapRow(229, {}, 0.4f),
        TapRow(231, {TagSelectLayer, TagPicture}, 0.4f),
        TapRow(233, {20, 21, 22, 23}, 0.4f),
        TapRow(235, {}, 0.4f).does(darkenPictureAndCover),
        TapRow(237, {}, 0.4f),
        TapRow(239, {11, 12, 13, 14}, 0.0f),
        TapRow(241, {11, 12}, 0.0f),
        TapRow(243, {TagSelectLayer, TagPicture}, 0.4f),
        TapRow(245, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(247, {11}, 0.4f).to(464),
        TapRow(249, {11}, 0.6f).does(fadePictureAndCover),
        // The bad routes.
        TapRow(251, {11}, 0.4f),
        TapRow(253, {}, 0.15f),
        TapRow(255, {20, 21}, 0.4f),
        TapRow(257, {}, 0.4f).does(blackCover),
        TapRow(261, {}, 0.8f).does(fadePictureSlowly),
        TapRow(263, {}, 0.0f),
        TapRow(265, {11, 12, 13}, 0.4f),
        TapRow(267, {11}, 0.5f).does(fadePictureAndCover),
        TapRow(269, {11, 12, 13}, 0.5f),
        TapRow(273, {11, 12}, 1.3f).does(firstGulp),
        TapRow(275, {11, 12}, 2.4f).does(secondGulp),
        TapRow(277, {11}, 2.6f).does(lastGulp),
        TapRow(279, {}, 0.4f),
        TapRow(287, {5, 6, 7, 8}, 0.4f),
        TapRow(289, {5, 6}, 0.4f),
        TapRow(291, {5, 6}, 0.4f),
        TapRow(293, {5, 6}, 1.5f).does(engineAgain),
        TapRow(295, {}, 0.4f),
        TapRow(297, {11, 12, 13}, 0.9f).does(grinInADip),
        TapRow(299, {}, 0.4f),
        TapRow(301, {}, 0.4f),
        TapRow(303, {}, 0.4f),
        TapRow(305, {20, 21, 22, 23}, 2.6f).does(lastGulp),
        TapRow(313, {5}, 0.4f),
        TapRow(315, {5, 6}, 0.4f),
        TapRow(317, {}, 0.4f),
        TapRow(319, {}, 0.4f).to(322),
        TapRow(323, {}, 0.4f),
        TapRow(325, {5, 6, 7, 8}, 0.4f),
        TapRow(327, {5, 6}, 0.4f),
        TapRow(329, {}, 0.6f).does(fadePicture),
        TapRow(331, {}, 0.4f),
        TapRow(333, {20, 21, 22}, 0.4f),
        TapRow(343, {}, 0.4f),
        TapRow(349, {11}, 1.0f).does(pictureFolds),
        TapRow(351, {}, 0.4f),
        TapRow(353, {11, 12}, 0.4f),
        TapRow(355, {20, 21}, 0.4f),
        TapRow(357, {}, 0.4f).to(360),
        TapRow(361, {}, 0.4f),
        TapRow(363, {}, 0.4f),
        TapRow(365, {20, 21, 22, 23}, 2.6f).does(lastGulp).alsoSounds(kit::kSoundTextSend),
        TapRow(371, {5, 6, 7}, 0.4f),
        TapRow(373, {5, 6}, 0.4f),
        TapRow(375, {5, 6}, 0.4f),
        TapRow(377, {5, 6}, 0.4f).does(endMusic),
        TapRow(379, {}, 0.4f),
        TapRow(381, {11, 12, 13}, 0.4f),
        TapRow(389, {}, 0.6f).does(endMusicDarkenAll),
        TapRow(391, {11, 12, 13}, 0.4f),
        TapRow(393, {11, 12}, 0.4f),
        TapRow(395, {11, 12}, 0.4f),
        TapRow(397, {11, 12}, 0.4f),
        TapRow(399, {11, 12}, 0.4f),
        TapRow(401, {11, 12}, 0.4f),
        TapRow(403, {}, 0.6f).does(darkenPictureKept),
        TapRow(405, {11, 12}, 0.4f),
        TapRow(407, {20, 21}, 0.4f),
        TapRow(417, {5, 6, 7}, 0.4f),
        TapRow(419, {5, 6}, 0.4f),
        TapRow(421, {5, 6}, 0.4f),
        TapRow(423, {5, 6}, 0.0f),
        TapRow(425, {11, 12, 13, 14}, 0.4f),
        TapRow(427, {}, 0.4f),
        TapRow(431, {}, 0.6f).does(darkenPictureAndCover),
        TapRow(433, {11, 12, 13}, 0.4f),
        TapRow(435, {}, 0.6f).does(endMusicBlackCover),
        TapRow(437, {}, 0.7f).does(pictureOutOfTheDark),
        TapRow(439, {}, 0.7f).does(pictureLightensGrey),
        TapRow(441, {}, 0.4f).does(darkenPicture),
        TapRow(443, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(451, {11}, 0.6f).does(darkenPicture),
        TapRow(453, {11}, 0.6f),
        // The final route and the continue screen.
        TapRow(465, {}, 0.0f),
        TapRow(467, {11, 12, 13}, 0.4f),
        TapRow(469, {}, 0.4f),
        TapRow(471, {11, 12}, 0.4f),
        TapRow(473, {11}, 0.4f),
        TapRow(477, {11, 12}, 0.4f),
        TapRow(481, {11, 12}, 0.4f),
        TapRow(485, {11}, 0.4f),
        TapRow(487, {11, 12, 13, 14, 15}, 0.6f).does(darkenPictureQuickly),
        TapRow(489, {}, 0.4f),
        TapRow(491, {11}, 0.4f),
        TapRow(493, {11}, 0.4f),
        TapRow(495, {11}, 0.4f),
        TapRow(499, {20}, 0.6f).does(darkenPictureAndCover),
        TapRow(501, {}, 0.4f),
        TapRow(503, {11, 12}, 0.4f),
        TapRow(505, {11}, 0.4f),
        TapRow(507, {}, 0.4f),
        TapRow(509, {11, 12, 18}, 0.4f),
        TapRow(511, {11}, 0.4f),
        TapRow(513, {}, 0.4f),
        TapRow(515, {}, 0.6f).does(darkenLabelsAndPicture),
        TapRow(517, {11}, 0.0f),
        TapRow(519, {11}, 0.4f),
        TapRow(521, {22, 23, 24}, 0.0f),
        TapRow(523, {}, 0.4f),
        TapRow(525, {11, 12}, 0.4f).does(unloadFateSheet),
        TapRow(527, {11}, 0.4f),
        TapRow(529, {11, 12}, 0.4f),
        TapRow(531, {11, 12}, 0.4f),
        TapRow(533, {11, 12}, 0.4f),
        TapRow(535, {11, 12}, 0.4f),
        TapRow(537, {}, 0.4f),
        TapRow(539, {11, 12}, 0.0f),
        TapRow(554, {TagContinueText, TagContinueVoice, TagContinueNarration}, 0.0f),
        // The caption's hold.
        TapRow(550, {}, 0.0f).anyTimeDoes(cutCaptionShort),
    };
}

}  // namespace

// Three gulps: each jolts the picture right, left and back, half a second apart.
engine::CallFunc* drinkJolts(EventScene3* s, int step) {
    // Not in the anonymous namespace, so other files can use it too. The step is captured by
    // value, and the picture is looked up when the call runs, not when it is built, so it may be
    // replaced in between.
    return kit::call(engine::format("%d drink jolts", step), [s, step] {
        kit::playSound(kDrink3, Sound::Effect);
        engine::Node* pic = kit::childOrLog(s, TagPicture, engine::format("%d drink jolts", step).c_str());
        if (!pic) return;
        // Read once, before any jolt starts, and used for all three, so each one swings around the
        // same resting place and the picture does not drift.
        const Vec2 at = pic->getPosition();
        const kit::Shake jolt{{Vec2(8, 0), Vec2(-8, 0)}, 2, 0.05f, 0.05f};
        // The two pauses take 1.0 s, and with gulp's 0.2 s delay 1.2 s of the rows' 2.6 s wait is
        // used before counting the short jolts themselves.
        pic->runAction(kit::seq({kit::shakeSequence(at, jolt), kit::delay(0.5f), kit::shakeSequence(at, jolt),
                                 kit::delay(0.5f), kit::shakeSequence(at, jolt)}));
    });
}

// Only the fourth member, the taps, is filled; the steps these rows lead to come from the other
// segments. The table is built at the first call and kept, so the reference stays valid for the
// rest of the run.
const Segment& tapSegment() {
    static const Segment segment{{}, {}, {}, taps(), {}};
    return segment;
}

}  // namespace lap2
