// Steps 2 to 91 of the second event scene: the drive starts again, the
// friend's foul drink, the early sunset and the old tale of the abandoned
// children, the turn onto the closed road, the itching foot and the voice
// only the friend hears; choices 1 to 5.
//
// A step's work is its row (kit::Work): what it plays, shows, removes and
// begins, in the order written. The few effects that are the step's own
// are the named functions beside the rows.
#include "Animation/AnimationPlayer.h"
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;
using kit::Time;

// The old tale's picture, shown in step 28, uses this sheet. It stays loaded through steps 30 to
// 36 and is released by dropTaleSheet on tap 37, which also clears the picture.
constexpr const char* kSheet22 = "game_picture_2/game_picture2_2";
// Named in step 42 and again in step 44, where showsUnlessThere covers a start at 44 without
// adding a second notice to the one 42 has put up. Step 48 unloads it.
constexpr const char* kSheet23 = "game_picture_2/game_picture2_3";
// Preloaded by step 6 and played by the drink closure at the end of that step's label 21, so the
// sound is ready before the text gets there.
constexpr const char* kTake = "Sound/effect/take.mp3";
// This one, kTired and kThink go through preloadsMusic and play as Sound::MusicLoop. The other
// sounds named in this block go through preloads and play as effects. Moving a sound from one kind
// to the other means changing both its preload and its play.
constexpr const char* kStoryMusic = "Sound/bgm_story.mp3";
constexpr const char* kPleased = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kCry = "Sound/voice/jibako_cry_0.mp3";
constexpr const char* kNotice = "Sound/effect/notice.mp3";
// In step 52 the dark layer fades for 0.6 s and waits 0.5 s, so label 11 and this music begin
// together 1.1 s in. Label 5 follows after a further rated 7.5 s, while the long monologue may
// still be running.
constexpr const char* kTired = "Sound/bgm_tired.mp3";
// Step 56 preloads it; faceJolt plays it once and faceFlicker three times.
constexpr const char* kGatan = "Sound/effect/gatan.mp3";
// Preloaded in step 62, two steps ahead. Step 64 plays it 1.1 s after the face is swapped and
// begins label 11 another 1.3 s later, so the sound is heard before the text speaks of it.
constexpr const char* kUneasy = "Sound/effect/horror_uneasy_1.mp3";
// Starts late in step 80: 0.3 + 0.2 + 0.3 + 1.1 = 1.9 s bring in the picture and then label 6, and
// the music follows 0.6 s after that, at 2.5 s. Step 86 ends it just before the eye appears.
constexpr const char* kThink = "Sound/effect/think.wav";
// Given to showPicture in step 86 so that it sounds with the eye. The music is ended 0.2 s
// earlier, which leaves a short silence before it.
constexpr const char* kInsight = "Sound/effect/hirameki.mp3";

// Tint of the ghost in steps 4, 24 and 76. The flash in step 36 passes its own dark red instead.
const engine::Color3B kGrey(80, 80, 80);
const engine::Color3B kRed(255, 0, 0);
// Meant to be followed by a fadeTo, as in steps 38 and 52, drink and faceJolt. Without the fade
// the layer stays invisible.
const engine::Color4B kClear(0, 0, 0, 0);   // a black layer or picture, transparent at first
const engine::Color4B kBlack(0, 0, 0, 255);  // opaque black: a dark layer, a picture shown black

// A picture of a sheet at the text box's picture place.
kit::Picture picture(const char* sheet, const char* frame) { return {sheet, frame}; }

// ---- The steps' own effects -----------------------------------------------------

// A start here finds no drink: the sheet, the dark layer and the picture,
// all three only when the picture is missing.
void drinkAgain(EventScene2& s) {
    // On the normal way through, the drink closure of step 6 has already put up the cup and its
    // layer. Without this return a second pair would be stacked under the same tags, and lookups
    // by tag would no longer be sure to reach the right one.
    if (s.getChildByTag(TagPicture)) return;
    // The sheet has to be loaded before addPicture, which names one of its frames.
    kit::loadChapterSheet(kSheet21);
    // Alpha 200 here and (160, 274) below are the values at which drink's fade and slide end, so a
    // start at step 12 looks the same as playing up to it. Change them in both places.
    kit::fullWindowLayer(&s, engine::Color4B(0, 0, 0, 200), TagSelectLayer);
    kit::addPicture(&s, "game_picture2_1.png", Vec2(160, 274), s.dpiScale, TagPicture);
}

// The drink's picture turns into her pleased face, and the drink's sheet goes.
void pleasedFace(EventScene2& s) {
    // Step 18 calls this 0.1 s after starting a 0.1 s tint to black, so the frame is changed while
    // the picture is dark. The tint to white then brings out the new face, and label 20 begins 0.7
    // s after the call.
    if (auto* sprite = s.getChildByTag<engine::Sprite>(TagPicture)) {
        sprite->setSpriteFrame("man_b_4.png");
        sprite->runAction(kit::tintTo(0.1f, 255, 255, 255));
        sprite->setPosition(160, 280);
        // The cup was added at plain dpiScale; the face needs 1.8 times that. faceJolt and
        // faceFlicker rest at the same 1.8, so a change here should be made there too.
        sprite->setScale(1.8f * s.dpiScale);
    }
    // Comes after the frame change, when the sprite no longer shows a frame of this sheet. It
    // stands outside the test, so the sheet is released even when no picture was found.
    kit::unloadChapterSheet(kSheet21);
}

// The road stops and goes dark under the old tale.
void roadStops(EventScene2& s) {
    // The player is hidden but not removed: roadAgain looks it up under the same tag in step 46,
    // and removing it here would leave nothing to bring back.
    if (auto* road = s.getChildByTag<ss::Player>(TagRoad)) {
        road->stop();
        road->setVisible(false);
    }
}

// Into the closed road: the road plays again and shows.
void roadAgain(EventScene2& s) {
    if (auto* road = s.getChildByTag<ss::Player>(TagRoad)) {
        // The two zeros are the loop count and the start frame; in the SpriteStudio player a loop
        // count of 0 repeats without end.
        road->play("ss_game_scen_1_2time/normal", 0, 0);
        // Undoes the hiding by roadStops in step 28 as well as the hides(TagRoad) of step 44, so
        // it is needed whichever step the scene was started at.
        road->setVisible(true);
    }
}

// Wraps the member call in a function taking the scene, the form that first() is given in steps 56
// and 62.
void allowSkip(EventScene2& s) { s.SkipOK(); }

// ---- Steps -------------------------------------------------------------------

kit::Listed<StepRow> stepRows() {
    // Even numbers are the steps themselves; the odd ones between them belong to tapRows. A step
    // whose whole work is text, such as 8, 26, 30 or 50, has no row here. Steps 40, 42 and 46 have
    // neither labels nor a tap row, so they move on through their own toStep, and dropping it
    // would leave the scene standing. In 38 and 44, setsZ and setsColour follow labels() because
    // they touch labels of the same step. The UnlessThere calls rebuild a picture or layer for a
    // start at that step and leave alone one already on the scene.
    return {
        Work(2).plays(kCar).preloads({kJibako}),
        Work(4).flashesGhost(kGhost, kGrey, TagPicture, 6),
        Work(6).preloads({kTake}).loads(kSheet21),
        Work(12).does(drinkAgain),
        Work(14).preloadsMusic(kStoryMusic).after(Time::rated(1.0f), {Act::sound(kStoryMusic, Sound::MusicLoop)}),
        Work(16).preloads({kPleased}),
        // She laughs; the drink's picture darkens and turns into her pleased
        // face.
        Work(18).sounds(kPleased).after(1.0f, {Act::tintChild(TagPicture, 0.1f, 0, 0, 0), Act::wait(0.1f),
                                               Act::call("face", pleasedFace), Act::wait(0.7f), Act::chain(20)}),
        Work(22).switchesTo(kCar).preloads({kJibako}),
        Work(24).flashesGhost(kGhost, kGrey, TagPicture, 6),
        // The old tale: its picture fades in, the road stops and goes dark.
        Work(28).switchesTo("Sound/bgm_title.mp3").shows({kSheet22, "game_picture2_2.png", Vec2(160, 278), 1.0f, 1.0f})
            .after(1.6f, {Act::call("road stops", roadStops), Act::chain(5)}),
        // The tale darkens with the text; the child's cry comes with its line.
        Work(34).preloads({kCry}).on(TagPicture, {Act::tintTo(Time::rated(18.0f), 0, 0, 0)})
            .after(Time::paced(12.8f), {Act::sound(kCry)}),
        Work(36).endsMusic().preloads({kJibako})
            .after(Time::paced(7.0f), {Act::ghostFlash(kGhost, engine::Color3B(100, 20, 20), 18)}),
        // Off the highway: the screen goes black under the monologue, the
        // friend's line stands above the black.
        Work(38).endsMusic().labels().setsZ(5, 28)
            .layer(TagCover, kClear, {Act::fadeTo(0.6f, 255), Act::wait(0.5f), Act::chain(27)}),
        Work(40).playsOnce("Sound/effect/car_blinker.mp3").after(5.1f, {Act::toStep(42)}),
        // The black lifts on the notice at the road's entrance.
        Work(42).on(TagCover, {Act::fadeTo(0.6f, 0), Act::removeSelf()}).onLabels({27}, {Act::fadeTo(0.6f, 0), Act::removeSelf()})
            .shows(picture(kSheet23, "game_picture2_3.png"))
            .onLabels({5}, {Act::fadeTo(0.6f, 0), Act::wait(0.07f), Act::wait(1.0f), Act::toStep(44),
                            Act::removeSelf()}),
        Work(44).preloads({kNotice}).hides(TagRoad).showsUnlessThere(picture(kSheet23, "game_picture2_3.png")).labels()
            .setsColour(6, kRed),
        Work(46).does(roadAgain).onScene({Act::wait(0.0f), Act::fadeAndRemove(TagPicture, 0.2f), Act::remove(5),
                                          Act::remove(6), Act::remove(7), Act::sound(kCar, Sound::MusicLoop, true),
                                          Act::toStep(48)}),
        Work(48).unloads({kSheet23}),
        // The foot itches: a dark layer, the monologue, then the friend's demand.
        Work(52).endsMusic().preloadsMusic(kTired)
            .layer(TagSelectLayer, kClear, {Act::fadeTo(0.6f, 160), Act::wait(0.5f), Act::chain(11),
                                                Act::sound(kTired, Sound::MusicLoop), Act::wait(Time::rated(7.5f)),
                                                Act::chain(5)}),
        Work(56).first(allowSkip).plays(kCar).preloads({kGatan}),
        Work(58).playsIfSilent(kCar).showsUnlessThere(facePicture("man_b_3.png")).layerUnlessThere(TagSelectLayer, kBlack),
        Work(62).first(allowSkip).preloads({kUneasy}).plays(kCar).showsUnlessThere(facePicture("man_b_3.png"))
            .layerUnlessThere(TagSelectLayer, kBlack),
        // Her face changes: she hears something.
        Work(64).swaps(TagPicture, "man_b_2.png").on(TagPicture, {Act::fadeInTinting(0.2f)})
            .after(1.1f, {Act::sound(kUneasy), Act::wait(1.3f), Act::chain(11)}),
        Work(66).showsUnlessThere(facePicture("man_b_2.png")).layerUnlessThere(TagSelectLayer, kBlack),
        Work(70).showsUnlessThere(facePicture("man_b_2.png")).layerUnlessThere(TagSelectLayer, kBlack).plays(kCar),
        Work(76).preloads({kJibako}),
        Work(80).endsMusic().preloadsMusic(kThink)
            .showsDark(picture(kSheet7, "game_picture_7.png"),
                          {Act::fadeIn(0.3f), Act::wait(0.2f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(1.1f),
                           Act::chain(6), Act::wait(0.6f), Act::sound(kThink, Sound::MusicLoop)}),
        // The answer dawns: the eye over the picture.
        Work(86).preloads({kInsight}).removes({TagPicture}).unloads({kSheet7})
            .shows(picture(kSheet13, "game_picture_13.png"),
                          {Act::tintTo(0.3f, 255, 255, 255), Act::wait(1.3f), Act::endMusic(), Act::wait(0.2f),
                           Act::showPicture("game_picture_eye.png", Vec2(159, 323), 1.0f, 18, kInsight),
                           Act::wait(0.8f), Act::chain(7)},
                          kBlack),
        Work(88).unloads({kSheet13}).playsIfSilent(kCar),
    };
}

// ---- Closures that end labels ----------------------------------------------------

// The drink is handed over: it slides up into view over a dark layer.
engine::CallFunc* drink(EventScene2& s) {
    EventScene2* scene = &s;
    // Nothing happens when this is built. The action is the ending of label 21 in step 6, so the
    // body runs once that line has been revealed.
    return kit::call("6 drink", [scene] {
        // Label 22 is marked kBy, so it waits to be started; without this chain its text would not
        // appear. The 0.8 s let the cup arrive first.
        scene->runAction(kit::seq({kit::delay(0.8f), kit::labelChain(scene, 22, "6 chain 22")}));
        kit::playSound(kTake, Sound::Effect);
        kit::fullWindowLayer(scene, kClear, TagSelectLayer)->runAction(kit::fadeTo(0.2f, 200));
        // Starts at y -110, below the window's lower edge, and the move takes it up 384 points to
        // y 274 in 0.1 s. The frame comes from kSheet21, loaded by step 6.
        engine::Sprite* cup = kit::addPicture(scene, "game_picture2_1.png", Vec2(160, -110), scene->dpiScale, TagPicture);
        cup->runAction(kit::moveTo(0.1f, Vec2(160, 274)));
    });
}

// In step 38 the monologue, label 27, comes first and the friend's line, label 5, second. That
// runs against the order of tags and rows, so kNext would not lead from 27 to 5 and a closure has
// to.
engine::CallFunc* chainFriendLine(EventScene2& s) { return kit::labelChain(&s, 5, "38 chain 5"); }

// The notice's red line ends: a chime, and the driver's answer follows.
engine::CallFunc* notice(EventScene2& s) {
    EventScene2* scene = &s;
    // The cues are handed over as a function, so the labelChain action is not created on this line
    // but when the list is asked for. Label 7 is due at 1.8 s, leaving the chime room before the
    // driver speaks.
    return kit::timedSequence(
        &s, "44 notice", [scene] { return std::vector<kit::Cue>{{1.8f, kit::labelChain(scene, 7, "44 chain 7")}}; },
        [] { kit::playSound(kNotice, Sound::Effect); });
}

// The friend's face jolts into view out of the dark.
engine::CallFunc* faceJolt(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("56 face", [scene] {
        const float dpi = scene->dpiScale;
        engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("man_b_3.png");
        face->setPosition(160, 280);
        face->setScale(1.8f * dpi);
        // Transparent and black at first, so that the fade and the tint, run side by side for 0.1
        // s, bring the face out of the dark.
        face->setOpacity(0);
        face->setColor(engine::Color3B(0, 0, 0));
        // The face appears in 0.1 s, the thud sounds, then it grows to 1.8 * 1.2 = 2.16 times dpi
        // and falls back to 1.8, each in 0.1 s: 0.3 s in all. The last scale must match the one
        // set above, or the face would end at another size.
        face->runAction(kit::seq({kit::spawn({kit::fadeIn(0.1f), kit::tintTo(0.1f, 255, 255, 255)}),
                                  kit::soundCue(kGatan, Sound::Effect, "56 gatan"),
                                  kit::scaleTo(0.1f, 1.8f * 1.2f * dpi), kit::scaleTo(0.1f, 1.8f * dpi)}));
        // An earlier picture goes before the new one takes its tag. With two children under
        // TagPicture, later steps that swap or tint by tag could reach the old one. The true also
        // stops the actions of the removed node.
        scene->removeChildByTag(TagPicture, true);
        // The tag serves as the z order too: the second argument is the order, the third the tag.
        scene->addChild(face, TagPicture, TagPicture);
        kit::fullWindowLayer(scene, kClear, TagSelectLayer)->runAction(kit::fadeTo(0.1f, 200));
        // Begins in the same moment as the jolt rather than after it. Label 11 ended with this
        // closure instead of kNext, so nothing else starts label 12.
        startLabel(scene, 12);
    });
}

// Her face flickers between two looks, three jolts with a thud each.
engine::CallFunc* faceFlicker(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("58 flicker", [scene] {
        // Label 12 is started at once, before the 1.3 s delay below, so the friend is already
        // speaking when her face begins to flicker.
        startLabel(scene, 12);
        const float dpi = scene->dpiScale;
        // The actions are gathered in a list because the jolts are added by a loop. The first look
        // is swapped in at 1.3 s and stays through all three jolts.
        std::vector<kit::Action*> steps{kit::delay(1.3f), kit::childSwap(scene, TagPicture, "man_b_1_2.png", "58 swap 1")};
        // A jolt is 0.05 s up and 0.05 s down, so three take 0.3 s and the flicker is over at
        // about 1.6 s. Each pass ends at 1.8 times dpi, the scale the next one starts from.
        for (int i = 0; i < 3; ++i) {
            steps.push_back(kit::soundCue(kGatan, Sound::Effect, "58 gatan"));
            steps.push_back(kit::scaleTo(0.05f, 1.8f * 1.2f * dpi));
            steps.push_back(kit::scaleTo(0.05f, 1.8f * dpi));
        }
        // Returns to man_b_3.png, the same face that steps 58 and 62 put up when started directly,
        // so what follows finds the same picture either way.
        steps.push_back(kit::childSwap(scene, TagPicture, "man_b_3.png", "58 swap 2"));
        // The whole sequence runs on the picture and not on the scene, since scaleTo changes the
        // node that runs it.
        kit::runOnChild(scene, TagPicture, kit::seq(steps));
    });
}

// The grey ghost flashes; the chill's line follows it.
engine::CallFunc* chillGhost(EventScene2& s) {
    EventScene2* scene = &s;
    // Ends label 8 of step 76. Steps 4 and 24 flash the ghost from their rows and name the label
    // to follow there; here the flash must wait for a line to end, so the closure itself brings in
    // label 9, which is marked kBy.
    return kit::ghostFlashCall(&s, kGhost, s.dpiScale, kGrey, TagPicture, "76 ghost",
                               [scene] { return kit::labelChain(scene, 9, "76 chain 9"); });
}

// ---- Taps ----------------------------------------------------------------------------

// A sip: the drink shakes in her hand.
void sip(EventScene2& s) {
    // Preloaded at the tap, 0.2 s before it is played.
    preloadEffect("Sound/effect/drink1.mp3");
    EventScene2* scene = &s;
    s.runAction(kit::seq({kit::delay(0.2f), kit::call("13 tap sip", [scene] {
                              kit::playSound("Sound/effect/drink1.mp3", Sound::Effect);
                              // Looked up when the delay is over, not at the tap, because the
                              // picture may have gone by then. The sound plays even without a cup;
                              // the shake needs one.
                              engine::Node* cup = scene->getChildByTag(TagPicture);
                              if (!cup) return;
                              const kit::Shake shake{{Vec2(2, 0), Vec2(-2, 0)}, 18, 0.05f, 0.05f};
                              // The shake is built around the position the cup has at this moment,
                              // so at (160, 274) the offsets of 2 reach x 162 and 158. It starts
                              // 0.4 s after the tap, 0.2 s after the sound.
                              cup->runAction(kit::seq({kit::delay(0.2f), kit::shakeSequence(cup->getPosition(), shake)}));
                          })}));
}

// The road speeds up past the sunset.
void roadFaster(EventScene2& s) {
    // Changes the animation of the player already on the scene, keeping its place and visibility.
    // Called by tap 19, so the faster road is running when step 22 tells of the dark.
    if (auto* road = s.getChildByTag<ss::Player>(TagRoad)) road->play("ss_game_scene_5_2time/normal", 0, 0);
}

// The scene is not used, but the parameter stays so that the function fits does() like the other
// tap effects.
void dropTaleSheet(EventScene2&) { kit::unloadChapterSheet(kSheet22); }

void faceDarkens(EventScene2& s) {
    kit::endMusic();
    // Prepares step 64, which swaps the frame to man_b_2.png and brings the picture back with
    // fadeInTinting: the old face is darkened first, so the change of look is not seen as a jump.
    kit::runOnChild(&s, TagPicture, kit::fadeToBlack(0.2f));
}

void pictureAndEyeGo(EventScene2& s) {
    // 18 is the number under which step 86 shows the eye, so the two must be changed together. The
    // sequence is built anew for each tag because an action runs on one node. removeSelf stands
    // last, as it ends the node that carries the sequence.
    for (int tag : {TagPicture, 18}) kit::runOnChild(&s, tag, kit::seq({kit::fadeOut(0.3f), kit::removeSelf()}));
}

std::vector<TapRow> tapRows() {
    // Row n answers the tap that ends step n - 1, and its list names what that tap clears. An
    // empty list keeps text that the next step adds to: label 5 of step 82 and label 6 of step 84
    // stay until tap 87 clears 5, 6 and 7 together. Rows 39 and 45 are empty because steps 42 and
    // 46 remove the labels themselves. Row 19 skips ahead to 22 and, with the text, takes away the
    // dark layer and the face. Row 83 blackens the picture so that step 86 can exchange it for
    // another that starts black.
    return {
        TapRow(3, {}, 0.4f),
        TapRow(5, {5, 6}, 0.4f),
        TapRow(7, {20, 21, 22}, 0.0f),
        TapRow(9, {20, 21}, 0.0f),
        TapRow(13, {20, 21}, 1.3f).does(sip),
        TapRow(15, {20}, 0.4f),
        TapRow(17, {20}, 0.4f),
        TapRow(19, {20, 21, 22, 23, TagSelectLayer, TagPicture}, 0.3f).to(22).does(roadFaster),
        TapRow(23, {}, 0.4f),
        TapRow(25, {5, 6}, 0.0f),
        TapRow(27, {5}, 0.0f),
        TapRow(29, {5}, 0.0f),
        TapRow(31, {5}, 0.0f),
        TapRow(33, {5}, 0.0f),
        TapRow(35, {5}, 0.0f),
        TapRow(37, {5, TagPicture}, 0.0f).does(dropTaleSheet),
        TapRow(39, {}, 0.0f),
        TapRow(45, {}, 0.0f),
        TapRow(49, {5, 6, 7}, 0.0f),
        TapRow(51, {5, 6, 7}, 0.4f),
        TapRow(53, {5, 11}, 0.0f),
        // No label of step 54 shows the mark: its prompt ends the wait.
        TapRow(55, {5, 6}, 0.0f),
        TapRow(57, {11, 12, 13}, 0.4f),
        TapRow(59, {11, 12, 13}, 0.4f),
        TapRow(63, {11, 12}, 0.3f).does(faceDarkens),
        TapRow(65, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(67, {11, 12}, 0.0f),
        TapRow(71, {11}, 0.4f),
        TapRow(73, {11, 12, 13, 14, 15}, 0.4f).does(fadePictureAndLayer),
        TapRow(75, {5, 6, 7, 8, 9}, 0.4f),
        TapRow(77, {5, 6, 7, 8, 9}, 0.4f),
        TapRow(79, {}, 0.4f),
        TapRow(81, {5, 6}, 0.4f),
        TapRow(83, {}, 0.4f).does(tintPictureBlack),
        TapRow(85, {}, 0.4f),
        TapRow(87, {5, 6, 7}, 0.4f).does(pictureAndEyeGo),
        TapRow(89, {5}, 0.0f),
        // Left by its prompt, like 55.
        TapRow(91, {5, 6, 7}, 0.0f),
    };
}

}  // namespace

// The tables are joined by keys: a text belongs to the label with the same step and tag, and a
// closure to the label naming it within the same step. In step 6, label 20 begins at once, kNext
// brings 21, its end runs "drink", and that starts 22. Slots count text lines: in step 18 label 21
// sits at slot 1 with two lines, so 22 is at 3 and 23 at 4. Adding a line to a text means moving
// the slots below it, also in later steps that keep it: step 4 uses slot 4 under step 2's four
// lines.
const Segment& openingSegment() {
    // Built on the first call and kept for the rest of the program. No scene is stored in it:
    // effects and closures receive the scene when called, so one table can serve a scene that is
    // opened again. The members are filled by position, so the five groups must keep this order:
    // steps, labels, texts, taps, closures.
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {2, 5, LabelGirl2, 0},
            {4, 6, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {6, 20, LabelGirl2, 0, kCommonHold, kNow, kNext},
            {6, 21, LabelBoySay, 1, rv(0.12f, 0.5f, 0.5f, 0.7f), kBy, kClosure, "drink"},
            {6, 22, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {8, 20, LabelGirl2, 0, kCommonHold, kNow, kNext},
            {8, 21, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {12, 20, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {12, 21, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {14, 20, LabelGirl2, 0},
            {16, 20, LabelGirl2, 0},
            {18, 20, LabelBoySay, 0, kCommonHold, kBy, kNext},
            {18, 21, LabelGirl2, 1, kCommonHold, kBy, kNext},
            {18, 22, LabelGirlSay, 3, kPacedHold, kBy, kNext},
            {18, 23, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {22, 5, LabelGirl2, 0},
            {24, 6, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {26, 5, LabelGirl2, 0},
            {28, 5, LabelGirl2, 0, kSlowLetters, kBy},
            {30, 5, LabelGirl2, 0, kSlowLetters},
            {32, 5, LabelGirl2, 0, kSlowLetters},
            {34, 5, LabelGirl2, 0, kSlowLetters},
            {36, 5, LabelGirl2, 0, rv(0.12f, 0.12f, 0.5f, 0.0f)},
            {38, 5, LabelBoySay, 0, kSpaced, kBy},
            {38, 27, LabelGirl2, -1, kCommonLongHold, kBy, kClosure, "friend line",
             kit::kTextX, 400.0f},
            {44, 5, LabelGirl2, 0, kit::kCommonReveal, kNow, kNext},
            {44, 6, LabelGirl2, 1, rv(0.15f, 0.5f, 0.5f, 0.0f, true, 0.5f), kBy, kClosure, "notice"},
            {44, 7, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {48, 5, LabelBoySay, 0, kCommonHold, kNow, kNext},
            {48, 6, LabelGirlSay, 2, byTextSpeed(0.1f, 0.5f, 0.5f), kBy, kNext},
            {48, 7, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {50, 5, LabelBoySay, 0, kCommonHold, kNow, kNext},
            {50, 6, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {50, 7, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {52, 11, LabelGirl2, -1, kQuick, kBy, kMark, nullptr, kit::kTextX,
             400.0f},
            // The friend's demand ends with nothing: the tap waits for the monologue.
            {52, 5, LabelBoySay, 0, kCommonHold, kBy, kNext},
            {56, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "face jolt"},
            {56, 12, LabelBoySay, 1, kFixedHold, kBy, kNext},
            {56, 13, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {58, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "flicker"},
            {58, 12, LabelBoySay, 1, rv(0.12f, 0.5f, 1.5f, 0.5f, false), kBy, kNext},
            {58, 13, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {62, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {62, 12, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {64, 11, LabelGirl2, 0, kPacedHold, kBy, kNext},
            {64, 12, LabelBoySay, 1, kFaltering, kBy, kNext},
            {64, 13, LabelGirlSay, 2, byTextSpeed(0.5f, 1.2f, 0.5f), kBy, kNext},
            {64, 14, LabelBoySay, 3, kFadingSlow, kBy, kNext},
            {64, 15, LabelGirl2, 4, kSpaced, kBy},
            {66, 11, LabelBoySay, 0, kFaltering, kNow, kNext},
            {66, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {70, 11, LabelGirl2, 0},
            {72, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {72, 12, LabelBoySay, 1, kFaltering, kBy, kNext},
            {72, 13, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {72, 14, LabelBoySay, 3, kFadingSlow, kBy, kNext},
            {72, 15, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {74, 5, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {74, 6, LabelBoySay, 1, kFaltering, kBy, kNext},
            {74, 7, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {74, 8, LabelBoySay, 3, kFadingSlow, kBy, kNext},
            {74, 9, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {76, 5, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {76, 6, LabelBoySay, 1, kFaltering, kBy, kNext},
            {76, 7, LabelGirlSay, 2, kPacedHold, kBy, kNext},
            {76, 8, LabelBoySay, 3, kFadingSlow, kBy, kClosure, "ghost"},
            {76, 9, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {78, 5, LabelGirl2, 0},
            {80, 6, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {82, 5, LabelGirl2, 0},
            {84, 6, LabelGirl2, 3},
            {86, 7, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {88, 5, LabelGirl2, 0},
        },
        // Texts.
        {
            {2, 5, "ふと我に返り、カーナビを確認する。\n目的地は、この先の廃道。\n私たちは、またあの道へ向かっている。\nなぜだろう、胸がざわつく。"},
            {4, 6, "一瞬、背筋に寒気が走った。"},
            {6, 20, "妙に落ち着かない。"},
            {6, 21, "「ねえ、眠くなってない？\n　目が覚める、いいものがあるよ。\n　飲むと一発で目が覚めるの」"},
            {6, 22, "Ａ子が、何かを差し出してきた。"},
            {8, 20, "「え、これを？」"},
            {8, 21, "別に眠くもないし、喉も渇いていない。\nでも、せっかくの好意だ。\n無下に断るのも悪い気がする。\nどうしよう？"},
            {12, 20, "「ありがとう、飲んでみるよ」"},
            {12, 21, "断るより、受け取ったほうがいい。\nそれに、どんな味なのか少し気になる。\n私は受け取った飲み物を、\n一口だけ飲んでみた。"},
            {14, 20, "……まずい。\nとんでもなくまずい。\n腐ったミント入りのおかゆのような味。\n舌の上に、いつまでも残る。\n思わず顔をしかめた。"},
            {16, 20, "目と鼻の奥がツンとする。\n胃の底から吐き気がこみ上げてくる。\nなんて飲み物だ。\nでも確かに、目は覚めた。\n嫌というほどに。"},
            {18, 20, "「どう？　効いた？」"},
            {18, 21, "Ａ子は、やけに嬉しそうに\nこちらを見ている。"},
            {18, 22, "「あ、ありがとう……」"},
            {18, 23, "一応、お礼は言っておいた。"},
            {22, 5, "気がつくと、辺りは真っ暗だった。\nさっきまで夕方だったはずなのに。\n日が沈むのが、あまりにも早すぎる。\nこんなことが、あるのだろうか。"},
            {24, 6, "また、寒気がした。"},
            {26, 5, "日が沈むと、何かが終わる気がする。\n子どもの頃から、ずっとそうだった。\nそういえば、この山には\n古い言い伝えがあったはずだ。\n昔、祖母から聞いた話を思い出す。"},
            {28, 5, "むかしむかし、まだ街灯もない頃。\nこの辺りの村は、\nひどい飢饉に苦しんでいた。\n食べるものは何もなく、\n人々は日に日に痩せていった。"},
            {30, 5, "作物の採れない年には、\n口減らしのために、\n弱い者や年寄りが選ばれた。\n選ばれた者は、村に\n二度と戻ることはなかった。"},
            {32, 5, "選ばれた者たちは、その夜、\n家族の手で山の奥へと\n連れて行かれた。\n暗い山道を、\n灯りも持たずに。"},
            {34, 5, "置いていかれた子どもは、\n親の名を呼び続けたという。\nやがて自分が捨てられたと悟り、\n親を恨みながら、\nひとりで死んでいった。"},
            {36, 5, "恨むのも、当然だろう。\n考えただけで、身震いがする。\nこんな夜に思い出す話じゃない。\nもう、考えるのはよそう。\n運転に集中しなければ。"},
            {38, 5, "「次を右ね。\n　そこが、あの道の入り口だから」"},
            {38, 27, "車は国道を外れ、\n廃道へと向かっていく。\n\nさっきの飲み物のせいか、\nまだ目と鼻がむずむずする。\n\nあんなもの、飲まなければよかった。\n\n胸のざわつきが、\n止まらない。\n"},
            {44, 5, "入り口に、看板が立っていた。"},
            {44, 6, "関係者以外立入禁止"},
            {44, 7, "「関係者になればいいんだろ」\n私は冗談めかしてそう言うと、\nアクセルを踏み込んだ。"},
            {48, 5, "「ねえ、ちょっと\n　考えてほしいことがあるの」"},
            {48, 6, "「何を？」"},
            {48, 7, "廃道に入ったばかりだというのに、\nＡ子は急に真剣な顔になった。"},
            {50, 5, "「止まるか、進むか。\n　そのとき、あなたはどうする？」"},
            {50, 6, "「どういう意味だよ？」"},
            {50, 7, "問い返そうとしたそのとき、\n足の先がむずむずし始めた。"},
            {52, 11, "かゆい。\n足がかゆい。\nかゆくて、たまらない。\n靴の中で、何かが\n這い回っているようだ。\nこの道で車を止めるのは怖い。\n絶対に止まるなと、\nあれほど言われたのだから。\nでも、このかゆさは\n普通じゃない。\n足を確かめなければ。\n片手で運転しながらでも。\nいや、それとも……\nどうする？\nどうすればいい？"},
            {52, 5, "「もし、あれが出てきて、\n　止まれって言われたら、\n　あなたは止まるの？\n　ねえ、答えて。\n　止まるの？」"},
            {56, 11, "「なあ、ちょっと足を見てくれないか？」"},
            {56, 12, "「私の話を聞いてよ！\n　ちゃんと聞いて！」"},
            {56, 13, "Ａ子が、ものすごい剣幕で怒っている。\nなぜ、こんなに張り詰めているんだ？"},
            {58, 11, "「でも、足がかゆくてたまらないんだ」"},
            {58, 12, "「お願い、私の話を聞いて」"},
            {58, 13, "こっちだって緊急事態だ。\nどっちを先にすればいい？\nどうしよう？"},
            {62, 11, "「ごめん、悪かった。\n　それで、話って何？」"},
            {62, 12, "Ａ子があんなに必死なのは、\n初めて見た。\n足のかゆみは、後回しにしよう。"},
            {64, 11, "Ａ子の様子が、何かおかしい。"},
            {64, 12, "「……聞こえる」"},
            {64, 13, "「え？　何が？」"},
            {64, 14, "「止まれって、言ってる」"},
            {64, 15, "この子は、大丈夫なのだろうか。"},
            {66, 11, "「あなたにも、聞こえるでしょ？」"},
            {66, 12, "耳を澄ましても、何も聞こえない。\n今日のＡ子は、どこかおかしい。\nいつもの彼女じゃないみたいだ。\nどうしよう？"},
            {70, 11, "ここで話を合わせるのはやめておこう。\n本当に聞こえているのか、\nそれとも、ただの冗談なのか。\n確かめてみるしかない。\n私は、慎重に言葉を選んだ。"},
            {72, 11, "「少し休もうか？」"},
            {72, 12, "「聞こえるの」"},
            {72, 13, "「本当に？」"},
            {72, 14, "「うん」"},
            {72, 15, "冗談を言っている顔ではない。"},
            {74, 5, "「俺には、何も聞こえないよ」"},
            {74, 6, "「……そう」"},
            {74, 7, "「どんな声なの？」"},
            {74, 8, "「小さな、女の子の声」"},
            {74, 9, "作り話で言えることじゃない。"},
            {76, 5, "「今も、聞こえてるの？」"},
            {76, 6, "「ずっと、聞こえてる」"},
            {76, 7, "「その子は、何て言ってるの？」"},
            {76, 8, "「止まれって、言ってる」"},
            {76, 9, "背筋が、ぞっとした。"},
            {78, 5, "その後もいくつか質問してみたが、\n嘘をついている様子はない。\nＡ子には、本当に聞こえているのだ。"},
            {80, 6, "なぜ、私には\n聞こえないのだろう？"},
            {82, 5, "耳を澄ましてみても、何も聞こえない。\nそれはそうだ、当たり前だ。\nなのに、Ａ子には聞こえている。"},
            {84, 6, "その理由は……"},
            {86, 7, "Ａ子は、霊感が強いからだ。"},
            {88, 5, "あの声が、気になる。\nしばらくの間、霊感を研ぎ澄ませれば、\n私にも、あの女の子の声が\n聞こえるかもしれない。\nどうしよう？"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {6, "drink", drink},
            {38, "friend line", chainFriendLine},
            {44, "notice", notice},
            {56, "face jolt", faceJolt},
            {58, "flicker", faceFlicker},
            {76, "ghost", chillGhost},
        },
    };
    return segment;
}

}  // namespace lap1
