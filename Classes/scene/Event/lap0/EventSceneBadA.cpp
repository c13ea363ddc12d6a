// Steps 284 to 385 of the first event scene: bad routes 0 to 3 (the back
// seat, ignoring the voice, pulling over, driving on), each to its ending.
// Every route ends by leaving its curtain layer (TagCover) on screen and
// handing StepBadEnd to the base.
//
// A step's work is one row (kit::Work): its sounds, pictures and layers and
// the sequences they run, in the order written; its labels come from the
// label table after it. The effects that are a step's own are the named
// functions beside the rows; the closures that end labels follow them.
#include "scene/Event/lap0/EventSceneBad.h"

#include "scene/SceneSupport.h"

namespace lap0::bad {
namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;
using kit::Time;

// Sounds of routes 0 to 3 beside those in the header. The constant that names a file in a row's
// preload is the one used where the file is played, often a step later or in a closure: kLaugh3 is
// preloaded by step 322 and played by step 324, kGatan is preloaded by the row of 328 and played
// by jolt328. When a sound moves to another step, its preload has to move ahead of it too.
constexpr const char* kLongLaugh = "Sound/voice/a_laugh_2_long.mp3";
constexpr const char* kLaugh3 = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kGatan = "Sound/effect/gatan.mp3";
constexpr const char* kThrill = "Sound/bgm_thrill_short.mp3";
constexpr const char* kBreath = "Sound/voice/man_breath.mp3";
constexpr const char* kFound = "Sound/voice/man_found.mp3";
constexpr const char* kZuburi = "Sound/effect/zuburi.mp3";
constexpr const char* kFright = "Sound/voice/a_suprise.mp3";
constexpr const char* kJibako = "Sound/effect/jibako.mp3";

// The ghosts of route 3's picture, beside it.
constexpr int kGhostLeft = 18;
// The two ghosts need tags that differ from each other and from TagPicture, because step 380
// removes the three by tag in one go.
constexpr int kGhostRight = 19;

// ---- Route 0: the back seat --------------------------------------------------------

// The face shows for what it is: it jumps out of the dark, the black goes
// opaque, the surprise plays and the music stops.
void faceReveal(EventScene& s) {
    // Scales passed to actions are absolute, so each one is multiplied by the scene's dpi scale,
    // as addPicture() does for the first size.
    const float d = s.dpiScale;
    // The picture is the one step 286 added hidden and step 290 hid again, hence the show() at the
    // head of the sequence. Without a picture the black, the sound and the end of the music still
    // take place.
    if (engine::Sprite* face = picture(s)) {
        // Overshoot and settle: 0.1 s up to 3.6 times the dpi scale, then 0.1 s down to 1.5, the
        // size that stays.
        face->runAction(kit::seq({kit::show(), kit::scaleTo(0.1f, d * 3.6f), kit::scaleTo(0.1f, d * 1.5f)}));
        face->setSpriteFrame("man_b_6.png");
    }
    // The black layer has been on the scene since step 286 and was faded back to 0 after the
    // second glance; here it goes to full opacity and stays there, so dropRoad in step 294 takes
    // the road away unseen.
    kit::runOnChild(&s, TagSelectLayer, kit::fadeTo(0.1f, 255));
    effect(kSuprise2);
    kit::endMusic();
}

// The flicker between the thing and its face, quicker towards the end.
std::vector<Act> faceFlicker() {
    // The picture still shows bad_1.png from step 302, so the first swap after 5 s is already a
    // change. These acts run beside the 22 s growth that row 304 gives the same picture, which is
    // why they touch the image and leave the scale alone.
    std::vector<Act> acts{Act::wait(5.0f), Act::swap("man_b_6.png")};
    for (int i = 0; i < 35; ++i) {
        // The first 21 turns last 0.5 s and the other 14 last 0.45 s: 5 + 10.5 + 6.3 = 21.8 s in
        // all, just short of the 22 s growth. Changing the count or the waits means checking that
        // sum again.
        acts.push_back(Act::wait(i < 21 ? 0.5f : 0.45f));
        // Even turns show bad_1.png and odd ones man_b_6.png, so turn 0 differs from the swap
        // before the loop, and the last turn, 34, leaves bad_1.png on screen.
        acts.push_back(Act::swap(i % 2 == 0 ? "bad_1.png" : "man_b_6.png"));
    }
    return acts;
}

// ---- Route 1: ignoring the voice -----------------------------------------------------

// The friend's scream: the picture swells with her cry and her face, and
// shrinks again as her line begins.
std::vector<Act> scream() {
    // Steps 328 and 330 both play this beside a screen shake. The cry, the new image and label 11
    // come at the moment of greatest size, after the first 0.1 s; label 11 does not start by
    // itself in either step and depends on this chain. The cry is played as music, and step 326
    // preloads it as music for that reason. The final size of 2.0 is the one jolt328 returns to.
    return {Act::scaleTo(0.1f, 4.0f), Act::sound(kCry, Sound::MusicOnce), Act::swap("man_b_7.png"), Act::chain(11),
            Act::scaleTo(0.1f, 2.0f)};
}

// The face that the crash brings: small, grey and transparent until then.
void crashFaceReady(EventScene& s) {
    // Runs as the work of step 332, while label 11 is already starting, so the screaming face is
    // gone before that line is read. crash332 brings the picture back by fading and scaling it up
    // from the zeros set here.
    if (engine::Sprite* p = picture(s)) {
        p->setOpacity(0);
        p->setScale(0.0f);
        p->setSpriteFrame("man_b_9.png");
        // The colour multiplies the image's own: 170 of 255 leaves about two thirds of its
        // brightness, until the impact in crash332 tints it red.
        p->setColor(Color3B(170, 170, 170));
    }
}

// ---- Route 2: pulling over -------------------------------------------------------------

// Out of the car into the dark: the road goes, the trunk's sheet comes.
void outOfTheCar(EventScene& s) {
    // Called by row 338 once the layer has been black for 2.5 s (0.5 s of fade, 1.0 s, the door,
    // 1.5 s), so neither the road's removal nor a pause for loading can be seen. The road must not
    // be needed after this: its animation data goes with it.
    dropRoad(s);
    // Has to come before label 11, whose end leads through doorOpen338 and label 12 to arrival338,
    // where bad_3_1.png is put on screen. Step 354 unloads the sheet again.
    kit::loadChapterSheet("bad/bad3");
    beginLabel(s, 11);
}

// The heartbeat: ever stronger beats, 0.3 s apart.
std::vector<Act> heartbeat() {
    // Runs on the picture from the start of step 356 and takes 10 x 0.3 s of swelling plus 9 x 0.3
    // s of rest, 5.7 s together. The row's slow growth of the same picture starts 16 s in (6 s,
    // then 10 s), so the two do not set the scale at the same time.
    std::vector<Act> beats;
    for (int i = 0; i < 10; ++i) {
        // Strength of the beat against the resting size: 1.2 for the first and 2.1 for the tenth,
        // so the scale jumps from 1.8 to 2.16 at first and to 3.78 at last.
        const float k = 1.2f + 0.1f * static_cast<float>(i);
        // No rest before the first beat, so it falls right at the start of the step.
        if (i > 0) beats.push_back(Act::wait(0.3f));
        // A duration of zero makes the size jump instead of glide; the wait after it holds the
        // swollen size before the jump back to 1.8.
        beats.push_back(Act::scaleTo(0.0f, 1.8f * k));
        beats.push_back(Act::wait(0.3f));
        beats.push_back(Act::scaleTo(0.0f, 1.8f));
    }
    return beats;
}

// ---- Route 3: driving on with the trunk shut -----------------------------------------

// The tired picture breathes in and out.
void breathe(EventScene& s) { runOnPicture(s, loop({kit::fadeTo(1.0f, 100), kit::fadeTo(1.0f, 200)})); }

// A ghost of the picture drifts down and up along one side, breathing.
void drift(EventScene& s, float x, float moveTime, float fadeTime, int tag) {
    // Starts at the upper end of the path, because the loop below ends each round there: a sprite
    // placed elsewhere would begin with a different first round.
    engine::Sprite* p = kit::addPicture(&s, "bad_4_0.png", Vec2(x, 580), s.dpiScale * 1.8f, tag);
    // Transparent at first, so the ghost comes up gradually in its first fade. Later rounds swing
    // between 150 and 60 and do not reach 0 again.
    p->setOpacity(0);
    // The ends are at the same x, 300 to the left or right of the picture's centre; the middle
    // point, at half the height between 580 and -20, bends the path towards the picture.
    const Vec2 top(x, 580), bottom(x, -20), centre(160, 280);
    // Movement and fading are two endless loops started side by side, since an endless action put
    // into a sequence would never let the next one begin. The second curve is the first one
    // reversed, so the round closes without a jump.
    p->runAction(loop({kit::bezier(moveTime, top, centre, bottom), kit::bezier(moveTime, bottom, centre, top)}));
    p->runAction(loop({kit::fadeTo(fadeTime, 150), kit::fadeTo(fadeTime, 60)}));
}
// The rows take a function of the scene alone, so these two fix the numbers. A full round of
// movement takes twice moveTime and of fading twice fadeTime: 4 s and 6 s on the left, 6 s and 10
// s on the right, so the ghosts do not move or glow in step with each other.
void driftLeft(EventScene& s) { drift(s, -140, 2.0f, 3.0f, kGhostLeft); }
void driftRight(EventScene& s) { drift(s, 460, 3.0f, 5.0f, kGhostRight); }

// The crash picture jumps in. It is added beside the old picture of the
// same tag: the removal that follows takes the older one, so this one stays.
void crashPicture(EventScene& s) {
    const float d = s.dpiScale;
    // A new sprite rather than a swap of image: the old one still carries the endless fade that
    // breathe() started in step 372, and that would go on under the crash picture. It is added at
    // scale 0 so that nothing shows before the jump.
    engine::Sprite* p = scenesupport::addFrameSprite(&s, "bad_4_1.png", kPictureAt, 0.0f, TagPicture);
    // Up to 5.0 in 0.1 s and back to 1.8, the usual size of this route's pictures. From here on
    // this is the picture that step 384 tints red and redFlash384 removes.
    p->runAction(kit::seq({kit::scaleTo(0.1f, d * 5.0f), kit::scaleTo(0.1f, d * 1.8f)}));
}

// ---- The rows ----------------------------------------------------------------------------

kit::Listed<StepRow> works() {
    // Routes 0 and 1, in step order. Steps 296, 310, 312 and 318 have no row because their labels
    // and closures do the work. Acts on one target run in sequence, while separate on() and
    // after() lists run side by side. In 302 the thing has grown and kSuprise2 plays at 1.4 s, the
    // whisper comes at 4.0 s, label 20 at 5.7 s and the bad end music at 8.3 s. Steps 290 and 330
    // move on by toStep without a tap. The road's slides of 200 and -200 cancel out, so both
    // glances begin from the same place.
    return {
        // Route 0.
        Work(284).loads("bad/bad1").plays(kCar),
        Work(286).showsHidden(placed("bad_0.png", 1.0f)).layer(TagSelectLayer, kClearBlack),
        // Two glances back: the road slides right while the screen goes
        // black, the face shows alone, the road slides back as the black fades.
        Work(288)
            .on(TagPicture,
                {Act::wait(0.2f), Act::show(), Act::wait(0.25f), Act::hide(), Act::wait(1.9f), Act::chain(7)})
            .on(TagSelectLayer, {Act::moveChildBy(TagRoad, 0.15f, Vec2(200, 0)), Act::fadeTo(0.2f, 255),
                                 Act::wait(0.25f), Act::moveChildBy(TagRoad, 0.15f, Vec2(-200, 0)),
                                 Act::fadeTo(0.2f, 0), Act::wait(1.4f)}),
        Work(290)
            .on(TagPicture, {Act::wait(0.2f), Act::show(), Act::wait(0.4f), Act::hide()})
            .on(TagSelectLayer, {Act::moveChildBy(TagRoad, 0.15f, Vec2(200, 0)), Act::fadeTo(0.2f, 255),
                                 Act::wait(0.4f), Act::moveChildBy(TagRoad, 0.15f, Vec2(-200, 0)),
                                 Act::fadeTo(0.2f, 0), Act::wait(1.5f), Act::toStep(292)}),
        Work(292).preloads({kSuprise2, kWhisperS})
            .onScene({Act::wait(Time::unlessSkipping(2.5f)), Act::call("face reveal", faceReveal)}),
        Work(294).preloadsMusic(kHorror3).sounds(kWhisperS).does(dropRoad)
            .after(1.0f, {Act::sound(kHorror3, Sound::MusicLoop), Act::chain(11)}),
        // The face is gone: the picture darkens aside and comes back as the
        // empty back seat.
        Work(298).endsMusic().on(TagPicture, {
            Act::together({Act::tintTo(0.05f, 0, 0, 0), Act::moveTo(0.05f, Vec2(260, 280))}),
            Act::swap("bg_bad_0.png", {1.0f, true, -100.0f}),
            Act::together({Act::tintTo(0.05f, 255, 255, 255), Act::moveTo(0.05f, kPictureAt)}), Act::wait(1.0f),
            Act::chain(11)}),
        Work(300).preloads({kWhisperS}),
        // It sits in the passenger seat: the picture swings away and the
        // thing grows out of nothing; the whisper, then the bad end music.
        Work(302).preloads({kSuprise2}).on(TagPicture, {
            Act::together({Act::tintTo(0.2f, 0, 0, 0), Act::moveTo(0.2f, Vec2(-140, 280))}),
            Act::swap("bad_1.png", {-1.0f, true, 160.0f}), Act::scaleTo(0.0f, 0.0f), Act::wait(1.0f),
            Act::together({Act::tintTo(0.1f, 255, 255, 255), Act::scaleTo(0.1f, 2.0f)}), Act::scaleTo(0.1f, 1.25f),
            Act::sound(kSuprise2), Act::wait(4.3f), Act::chain(20)})
            .after(4.0f, {Act::sound(kWhisperS), Act::wait(4.3f), Act::sound(kBadEndMusic, Sound::MusicOnce)}),
        Work(304).preloads({kMeCry, kLaugh}).on(TagPicture, {Act::scaleTo(22.0f, 7.0f)}).on(TagPicture, faceFlicker())
            .after(2.0f, {Act::chain(21)}),
        // Route 1.
        Work(306).loads("bad/bad1").plays(kCar),
        Work(308).preloads({kWhisperS}),
        Work(314).preloads({kWhisperS}),
        Work(316).preloads({kWhisperSlow}).sounds(kWhisperS).after(1.6f, {Act::chain(5)}),
        Work(320).preloadsMusic(kLongLaugh).preloads({kSuprise})
            .after(0.2f, {Act::sound(kLongLaugh, Sound::MusicOnce), Act::wait(5.6f), Act::chain(11)}),
        Work(322).preloads({kLaugh3})
            .showsHidden(placed("man_b_4.png", 1.8f),
                         {Act::wait(0.2f), Act::sound(kSuprise, Sound::Effect, true), Act::show()})
            .layer(TagSelectLayer, kClearBlack, {Act::fadeTo(0.2f, 255)})
            .after(2.7f, {Act::chain(12)}),
        Work(324).does(dropRoad).sounds(kLaugh3).after(3.0f, {Act::chain(13)}),
        Work(326).preloadsMusic(kCry),
        Work(328).preloads({kGatan}).shakes(kit::screenShake(34)).on(TagPicture, scream()),
        Work(330).preloads({kCrash})
            // The scream breaks off with the shake: the crash follows.
            .shakes(kit::screenShake(38), {Act::wait(0.2f), Act::remove(11), Act::toStep(332)})
            .on(TagPicture, scream()),
        Work(332).preloadsMusic(kCrash).preloads({kCrashBreak}).does(crashFaceReady),
    };
}

// Routes 2 and 3's rows, a segment of their own (the rows are the largest
// part of these routes' tables).
kit::Listed<StepRow> laterWorks() {
    // Routes 2 and 3; step 336 has no row and lives in its closures. In 344 the turn takes 0.4 +
    // 0.3 + 0.4 + 0.5 = 1.6 s before label 11; in 348 it takes 1.8 s with the wait in front, and
    // the thrill music follows 2.5 s later. Step 370 fades the picture out before 372 swaps its
    // image, so the change is not seen, and breathe() starts after the fade-in has ended, since
    // both work on the opacity. The ghosts of 374 and 376 stay until 380.
    return {
        // Route 2.
        Work(334).plays(kCar),
        // Out into the dark: the door, the black, the door shut behind.
        Work(338).sounds(kDoorOpen)
            .layer(TagSelectLayer, kClearBlack, {Act::fadeTo(0.5f, 255), Act::wait(1.0f), Act::sound(kDoorClose),
                                                 Act::wait(1.5f), Act::call("off road", outOfTheCar)})
            .movesBy(TagRoad, 0.5f, Vec2(-200, 0)),
        Work(340).preloadsMusic(kHorror3),
        Work(342).preloads({kTrunkOpen}),
        Work(344).sounds(kTrunkOpen).endsMusic().on(TagPicture, pictureTurn(0.0f, 0.4f, 380, "bad_3_0.png", 180)),
        Work(346).preloads({kTrunkClose}),
        Work(348).sounds(kTrunkClose)
            .on(TagPicture, pictureTurn(0.6f, 0.2f, 180, "bad_3_2.png", 380,
                                        {Act::wait(2.5f), Act::sound(kThrill, Sound::MusicLoop)})),
        Work(350).preloads({kWhisperS}),
        Work(352).endsMusic().sounds(kWhisperS)
            .on(TagPicture, {Act::wait(2.0f), Act::fadeOut(0.2f), Act::wait(0.3f), Act::swap("man_b_10.png"),
                             Act::fadeIn(0.2f), Act::wait(0.1f), Act::chain(20)}),
        // The picture on screen keeps its image.
        Work(354).preloadsMusic(kBreath).unloads({"bad/bad3"}),
        Work(356).preloads({kFound, kZuburi}).playsOnce(kBreath)
            .after(6.0f, {Act::sound(kBadEndMusic, Sound::MusicOnce), Act::chain(22), Act::wait(10.0f),
                          Act::on(TagPicture, {Act::scaleTo(20.0f, 6.0f)})})
            .on(TagPicture, heartbeat()),
        // Route 3.
        Work(364).plays(kCar),
        Work(366).preloads({kWhisper}),
        Work(368).preloads({kFright}).sounds(kWhisper).after(2.5f, {Act::chain(11)}),
        Work(370).endsMusic().preloadsMusic(kTired).on(TagPicture, {Act::fadeOut(0.3f)}).after(0.5f, {Act::chain(20)}),
        Work(372).swaps(TagPicture, "bad_4_0.png")
            .on(TagPicture, {Act::fadeIn(0.5f), Act::wait(0.2f), Act::sound(kTired, Sound::MusicLoop),
                             Act::call("pulse", breathe)})
            .after(2.0f, {Act::chain(21)}),
        Work(374).does(driftLeft),
        Work(376).does(driftRight),
        Work(378).preloads({kJibako}),
        Work(380).endsMusic().preloads({kCrash, kCrashBreak}).sounds(kJibako).does(crashPicture)
            .removes({TagPicture, kGhostLeft, kGhostRight}),
        Work(382).sounds(kCrashBreak).after(1.5f, {Act::chain(21)}),
        Work(384).preloads({kMeDamage}).preloadsMusic(kBadEndMusic).sounds(kCrash)
            .on(TagPicture, {Act::tintTo(0.1f, 255, 0, 0)})
            .after(1.7f, {Act::sound(kBadEndMusic, Sound::MusicOnce), Act::chain(22)}),
    };
}

// ---- Closures that end labels ----------------------------------------------------------

// A call that plays `file` once, then begins label `tag` `delay` s later
// (the whispers and the door of routes 1 and 2).
engine::CallFunc* soundThenLabel(EventScene& s, int step, const char* what, const char* file, float delay, int tag) {
    // The call runs long after this function has returned, when the label ends, so the lambda
    // copies the scene's address and the other values. The scene has to be alive by then, and
    // `file` has to point to text that lasts, as the sound constants do.
    EventScene* scene = &s;
    return kit::call(named(step, what), [scene, step, file, delay, tag] {
        effect(file);
        // The delay counts from the start of the sound, not from its end: a longer file needs a
        // longer delay if the line is not to appear over it. `tag` has to be a label of the same
        // step that waits to be begun.
        beginAfter(*scene, step, delay, tag);
    });
}

// Ends label 20 of step 302 by setting the next step directly. The tap table has no entry for 303,
// so the story runs on into 304 without the player.
engine::CallFunc* to304(EventScene& s) { return toStep(s, 302, 304); }

// It comes closer: the cry, and the black curtain flashes red once.
engine::CallFunc* blackout304(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("304 blackout", [scene] {
        // Preloaded by the row of step 304, well before label 21 comes to its end.
        effect(kMeCry);
        // The curtain is opaque after 0.8 s, turns red at 1.1 s, is black again at 1.3 s and hands
        // over at 2.3 s. The flash is a tint of the curtain itself and so must wait until the fade
        // has ended; on a transparent layer it would not be seen.
        curtain(*scene, Color3B::BLACK)
            ->runAction(kit::seq({kit::delay(0.2f), kit::fadeTo(0.6f, 255), kit::delay(0.3f), tintRed(0.1f),
                                  tintBlack(0.1f), kit::delay(1.0f), toBadEnd(*scene, 304)}));
    });
}

// Label 6 follows 2 s after the whisper starts; the row of step 308 has preloaded the file.
engine::CallFunc* whisper308(EventScene& s) { return soundThenLabel(s, 308, "whisper", kWhisperS, 2.0f, 6); }
// Step 318 has two whispers: this one leads from label 5 to label 6, which starts label 7 by
// itself, and the next one leads from label 7 to label 8. Step 318 has no row to preload them; the
// rows of 314 and 316 have named both files before.
engine::CallFunc* whisperA318(EventScene& s) { return soundThenLabel(s, 318, "whisper A", kWhisperS, 1.6f, 6); }
engine::CallFunc* whisperB318(EventScene& s) { return soundThenLabel(s, 318, "whisper B", kWhisperSlow, 1.6f, 8); }
// Label 14 is the driver's question and label 15 the reply, so the 2 s hold the whisper between
// them.
engine::CallFunc* whisper324(EventScene& s) { return soundThenLabel(s, 324, "whisper", kWhisperS, 2.0f, 15); }

// A jolt of the car: the scene and the screaming face start.
engine::CallFunc* jolt328(EventScene& s) {
    // Runs when label 13 of step 328 ends, with the picture that scream() left at size 2.0.
    EventScene* scene = &s;
    return kit::call("328 jolt", [scene] {
        effect(kGatan);
        // Label 14 is handed to the shake as its follow-up, so the line waits for the jolt to be
        // over; nothing else in the step begins it.
        kit::shakeNow(scene, kit::jolt(), {chainTo(*scene, 328, 14)});
        const float d = scene->dpiScale;
        // Swells to 3.0 and returns to 2.0, the size it had, so that the scream of step 330 starts
        // from the same picture.
        runOnPicture(*scene, kit::seq({kit::scaleTo(0.1f, d * 3.0f), kit::scaleTo(0.1f, d * 2.0f)}));
    });
}

// The crash: the face comes out of the grey, the break, then the impact
// that turns it red.
engine::CallFunc* crash332(EventScene& s) {
    // Three calls are built first and then strung on the scene, counted from the end of label 11:
    // the face at 0.25 s, the breaking sound at 0.8 s, the impact at 1.8 s. The calls themselves
    // take no time; the gaps are the delays between them.
    EventScene* scene = &s;
    return kit::call("332 crash", [scene] {
        const float d = scene->dpiScale;
        // Fade and growth are started as two actions so that they run together, from the zero
        // opacity and zero scale set by crashFaceReady().
        auto* appear = kit::call("332 face", [scene, d] {
            runOnPicture(*scene, kit::fadeIn(0.1f));
            runOnPicture(*scene, kit::scaleTo(0.1f, d * 1.5f));
        });
        auto* impact = kit::call("332 impact", [scene, d] {
            // Played as music, in keeping with the music preload in row 332; the breaking sound
            // before it is an effect.
            kit::playSound(kCrash, Sound::MusicOnce);
            // Begins label 12 and first loads the music that badEndMusic332 starts when that label
            // ends, so that loading does not fall on the moment it should be heard.
            auto* next = kit::call("332 chain 12", [scene] {
                preloadMusic(kBadEndMusic);
                beginLabel(*scene, 12);
            });
            // Jump to 4.0, back to 2.0, then red within 0.3 s and a second of stillness: label 12
            // starts 1.5 s after the impact, about 3.3 s after label 11 ended. The red stays on
            // the picture and is what darkening332 fades.
            runOnPicture(*scene, kit::seq({kit::scaleTo(0.1f, d * 4.0f), kit::scaleTo(0.1f, d * 2.0f), tintRed(0.3f),
                                           kit::delay(1.0f), next}));
            // Runs on the scene at the same time as the picture's jump and, unlike the one in
            // jolt328, has no follow-up: here the picture's sequence leads to the next label.
            kit::shakeNow(scene, kit::jolt());
        });
        scene->runAction(kit::seq({kit::delay(0.25f), appear, kit::delay(0.55f),
                                   kit::soundCue(kCrashBreak, Sound::Effect, "332 break"), kit::delay(1.0f), impact}));
    });
}

engine::CallFunc* badEndMusic332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 bad end music", [scene] {
        // Only schedules label 13; the music on the next line starts at once, so it is heard for a
        // second before the text.
        beginAfter(*scene, 332, 1.0f, 13);
        kit::playSound(kBadEndMusic, Sound::MusicOnce);
    });
}

engine::CallFunc* darkening332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 darkening", [scene] {
        // The label starts first and the tint runs beside it. The picture is pure red by now, so
        // over 10 s only the red sinks, to about half after 5 s, while labels 14 and 15 are read.
        beginLabel(*scene, 14);
        runOnPicture(*scene, tintBlack(10.0f));
    });
}

engine::CallFunc* final332(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("332 final", [scene] {
        // The same file as the scream of steps 328 and 330, played as music again.
        kit::playSound(kCry, Sound::MusicOnce);
        kit::shakeNow(scene, kit::screenShake(42));
        // Black after 0.8 s and 3 s more of darkness with the cry: the step changes 3.8 s after
        // the last label ends. The curtain covers the picture whether or not its 10 s tint has
        // finished.
        curtain(*scene, Color3B::BLACK)
            ->runAction(kit::seq({kit::delay(0.2f), kit::fadeTo(0.6f, 255), kit::delay(3.0f), toBadEnd(*scene, 332)}));
    });
}

// The car slows in four steps and halts, the engine sound ended.
engine::CallFunc* braking336(EventScene& s) {
    // Runs when label 6 of step 336 ends; the braking goes on under labels 7 and 8 and does not
    // hold them up.
    EventScene* scene = &s;
    return kit::call("336 braking", [scene] {
        beginLabel(*scene, 7);
        // The road is paused, not removed: it has to stay visible as the standing car until row
        // 338 slides it aside and outOfTheCar() drops it. Ending the music silences the car sound
        // that step 334 started.
        auto* halt = kit::call("336 halt", [scene] {
            haltRoad(*scene);
            kit::endMusic();
        });
        // Each number is the gap before its entry, not a time from the start: speeds 0.9, 0.6, 0.3
        // and 0.1 come at 0, 2.0, 3.6 and 5.2 s, and the halt at 6.8 s. The speed changes work on
        // the road animation, so it has to be on the scene throughout.
        scene->runAction(kit::program({{0.0f, kit::carSpeed(scene, 0.9f, "336 speed 0.9")},
                                       {2.0f, kit::carSpeed(scene, 0.6f, "336 speed 0.6")},
                                       {1.6f, kit::carSpeed(scene, 0.3f, "336 speed 0.3")},
                                       {1.6f, kit::carSpeed(scene, 0.1f, "336 speed 0.1")},
                                       {1.6f, halt}}));
    });
}

engine::CallFunc* door336(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("336 door", [scene] {
        beginLabel(*scene, 9);
        // Step 336 has no row that could preload, so the closure does it while label 9 is read.
        // Row 338 plays both sounds for the driver's door, then doorOpen338 and arrival338 play
        // them again for the friend's.
        audio()->preloadEffect(kDoorOpen);
        audio()->preloadEffect(kDoorClose);
    });
}

engine::CallFunc* textEnd336(EventScene& s) {
    EventScene* scene = &s;
    // Label 9 is the last of its step, yet it ends with a closure instead of the plain mark that
    // closes most steps here. The action is made by the scene at the moment the label ends and not
    // when the closure is built.
    return kit::call("336 text end", [scene] { scene->runAction(scene->createFuncAppearTextsend()); });
}

// Label 12, which says that the friend has got out too, follows a second after her door is heard.
engine::CallFunc* doorOpen338(EventScene& s) { return soundThenLabel(s, 338, "door open", kDoorOpen, 1.0f, 12); }

// The friend comes round the car: her door, her picture from the left.
engine::CallFunc* arrival338(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("338 arrival", [scene] {
        effect(kDoorClose);
        // The first picture of route 2; steps 344 to 356 go on using it under the same tag and
        // change its image. Its frame needs the sheet that outOfTheCar() loaded earlier in this
        // step.
        engine::Sprite* p = kit::addPicture(scene, "bad_3_1.png", Vec2(-40, 280), scene->dpiScale * 1.25f, TagPicture);
        // Without this the picture would stand fully visible at the left edge before it moves, and
        // the fade-in would have nothing to fade.
        p->setOpacity(0);
        // 200 points to the right in 0.2 s while fading in, then 0.9 s of rest: label 13 begins
        // 1.1 s after the door shuts.
        p->runAction(kit::seq({kit::spawn({kit::moveTo(0.2f, kPictureAt), kit::fadeIn(0.2f)}), kit::delay(0.9f),
                               chainTo(*scene, 338, 13)}));
    });
}

// The horror music starts with the thought after her line.
engine::CallFunc* horrorMusic340(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("340 horror music", [scene] {
        // Preloaded as music by row 340. It loops through steps 340 and 342 until row 344 ends it
        // as the trunk opens.
        kit::playSound(kHorror3, Sound::MusicLoop);
        beginLabel(*scene, 13);
    });
}

// The stab: a red curtain, black, the man's voice.
engine::CallFunc* stab356(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("356 stab", [scene] {
        effect(kZuburi);
        // The curtain is made red while still transparent, so the fade alone brings the colour,
        // within 0.1 s. It turns black from 0.6 to 0.7 s, the voice comes at 1.5 s and the
        // hand-over at 4.5 s. Both sounds are preloaded by row 356.
        curtain(*scene, Color3B::RED)
            ->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::delay(0.5f), tintBlack(0.1f), kit::delay(0.8f),
                                  kit::soundCue(kFound, Sound::Effect, "356 found"), kit::delay(3.0f),
                                  toBadEnd(*scene, 356)}));
    });
}

// The friend's fright: a face out of the black, and the way off the road.
engine::CallFunc* fright368(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("368 fright", [scene] {
        effect(kFright);
        // Built first because it closes the picture's sequence below. It runs 1.3 s in, when the
        // screen has been black for a second, so the road can go and the sheet can load unseen.
        // The sheet has to be there before step 372 asks for bad_4_0.png; label 12 starts last,
        // once the loading is done.
        auto* offRoad = kit::call("368 off road", [scene] {
            dropRoad(*scene);
            kit::loadChapterSheet("bad/bad4");
            beginLabel(*scene, 12);
        });
        // The face appears at 0.3 s, just when the black layer behind it is complete (0.1 s of
        // delay, 0.2 s of fade). If one of the two timings changes, the other has to follow, or
        // the face shows over the road.
        hiddenPicture(*scene, "man_b_2.png", 1.8f)
            ->runAction(kit::seq({kit::delay(0.3f), kit::show(), kit::delay(1.0f), offRoad}));
        blackLayer(*scene)->runAction(kit::seq({kit::delay(0.1f), kit::fadeTo(0.2f, 255)}));
    });
}

// The crash: a red curtain, the driver's pain, black; the picture and its
// sheet go with the hand-over.
engine::CallFunc* redFlash384(EventScene& s) {
    EventScene* scene = &s;
    return kit::call("384 red flash", [scene] {
        // Takes the place of toBadEnd() because there is something to clear up first. The picture
        // goes before its sheet, since it draws from it, and the step is set last, so the base
        // takes over with both gone. This happens behind an opaque curtain.
        auto* end = kit::call("384 bad end", [scene] {
            kit::removeChild(scene, TagPicture);
            kit::unloadChapterSheet("bad/bad4");
            scene->sceneStep = EventScene::kStepBadEnd;
        });
        // The cry of pain comes at 0.1 s, when the red is full; black is reached at 0.7 s and
        // `end` runs at 1.7 s. The curtain itself is not removed and keeps the screen black
        // through the hand-over.
        curtain(*scene, Color3B::RED)
            ->runAction(kit::seq({kit::fadeTo(0.1f, 255), kit::soundCue(kMeDamage, Sound::Effect, "384 damage"),
                                  kit::delay(0.5f), tintBlack(0.1f), kit::delay(1.0f), end}));
    });
}

}  // namespace

// Carries rows alone. The labels, texts, taps and closures of routes 2 and 3 are in
// routesZeroToThree(), so neither segment is complete without the other in the script.
Segment routesTwoAndThreeRows() { return Segment{laterWorks(), {}, {}, {}, {}}; }

// The tables are tied together by keys. A label and its text share step and tag. A label that ends
// with kClosure names an entry of the closure table by step and name; the step counts, since
// "whisper" exists for both 308 and 324. A label marked kNow starts with its step, while one
// marked kBy has to be begun by something else: the kNext of the label before it, a chain in the
// row, or a closure. In 338 label 11 is begun by outOfTheCar(), 12 by doorOpen338 and 13 by
// arrival338.
Segment routesZeroToThree() {
    // The slot is the text line a label starts on, so it follows from the lines above it: in 296
    // label 11 has four lines in slot 0 and label 12 stands in slot 4. Changing the number of
    // lines in a text means moving the slots after it. Taps sit on the odd steps and list the
    // labels they clear. An empty list keeps the lines standing, as in 371 to 377, so that 379
    // clears labels 20 to 24 together; labels that share the screen this way need different tags
    // and slots across their steps.
    return Segment{
        works(),
        // Labels: step, tag, speaker, slot, lines, reveal, begin, end (closure).
        {
            // Route 0.
            {284, 5, LabelGirl2, 0},
            {286, 5, LabelGirl2, 0, kCommonHold, kNow, kNext},
            {286, 6, LabelGirl2, 1, kCounting, kBy, kMark},
            {288, 7, LabelGirl2, 2, kCommonHold, kBy, kNext},
            {288, 8, LabelGirl2, 4, kFixed, kBy, kMark},
            {292, 11, LabelGirl2, 0, kFixed, kNow, kMark},
            {294, 11, LabelGirl2, 0, rv(0.12f, 0.5f, 0.8f, 0.0f), kBy, kMark},
            {296, 11, LabelGirl2, 0, rv(0.12f, 0.8f, 0.5f, 0.5f), kNow, kNext},
            {296, 12, LabelGirl2, 4, rv(0.12f, 0.8f, 0.5f, 0.0f, false), kBy, kMark},
            {298, 11, LabelGirl2, 0, rv(0.1f, 0.8f, 0.5f, 0.0f), kBy, kMark},
            {300, 11, LabelGirl2, 0, rv(0.1f, 0.8f, 0.5f, 0.0f), kNow, kMark},
            {302, 20, LabelGirl2, 0, rv(0.12f, 0.92f, 0.5f, 0.5f, false), kBy, kClosure, "to 304"},
            {304, 21, LabelGirl2, 3, rv(0.3f, 0.8f, 0.5f, 4.0f, false), kBy, kClosure, "blackout"},
            // Route 1.
            {306, 5, LabelGirl2, 0},
            {308, 5, LabelGirl2, 0, kCommonHold, kNow, kClosure, "whisper"},
            {308, 6, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {310, 5, LabelBoySay, 0, rv(0.12f, 1.0f, 0.5f, 1.0f), kNow, kNext},
            {310, 6, LabelGirlSay, 1, byTextSpeed(0.5f, 0.5f, 1.0f), kBy, kNext},
            {310, 7, LabelGirl2, 3, kit::kCommonReveal, kBy, kMark},
            {312, 5, LabelBoySay, 0, kCommonLongHold, kNow, kNext},
            {312, 6, LabelGirlSay, 2, byTextSpeed(0.5f, 0.5f, 1.0f), kBy, kNext},
            {312, 7, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {314, 5, LabelBoySay, 0, kCommonLongHold, kNow, kNext},
            {314, 6, LabelGirlSay, 2, byTextSpeed(0.5f, 0.5f, 1.0f), kBy, kNext},
            {314, 7, LabelBoySay, 4, kit::kCommonReveal, kBy, kMark},
            {316, 5, LabelBoySay, 0, kCommonLongHold, kBy, kNext},
            {316, 6, LabelGirl2, 1, kCommonLongHold, kBy, kNext},
            {316, 7, LabelGirlSay, 2, byTextSpeed(0.5f, 0.5f, 1.0f), kBy, kNext},
            {316, 8, LabelGirl2, 3, kit::kCommonReveal, kBy, kMark},
            {318, 5, LabelBoySay, 0, rv(0.12f, 1.0f, 0.5f, 1.0f), kNow, kClosure, "whisper A"},
            {318, 6, LabelBoySay, 1, rv(0.12f, 1.0f, 0.5f, 1.0f), kBy, kNext},
            {318, 7, LabelGirl2, 2, kCommonLongHold, kBy, kClosure, "whisper B"},
            {318, 8, LabelBoySay, 3, rv(0.12f, 1.0f, 0.5f, 1.0f), kBy, kNext},
            {318, 9, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {320, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {322, 12, LabelGirl2, 1, kSlowLetters, kBy, kMark},
            {324, 13, LabelGirl2, 2, kCommonHold, kBy, kNext},
            {324, 14, LabelGirlSay, 3, kPacedHold, kBy, kClosure, "whisper"},
            {324, 15, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {326, 11, LabelBoySay, 0, rv(0.12f, 1.0f, 0.5f, 0.0f), kNow, kMark},
            silent({328, 11, LabelBoySay, 0, rv(0.08f, 1.0f, 0.5f, 0.7f, false), kBy, kNext}),
            {328, 12, LabelGirl2, 1, kBriskEndWait, kBy, kNext},
            {328, 13, LabelGirlSay, 3, rv(0.1f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "jolt"},
            {328, 14, LabelGirl2, 4, kQuick, kBy, kMark},
            silent({330, 11, LabelBoySay, 0, kAllAtOnce, kBy, kNone}),
            {332, 11, LabelGirl2, 0, kRushedOwnPace, kNow, kClosure, "crash"},
            {332, 12, LabelGirl2, 1, rv(0.25f, 0.75f, 0.5f, 0.5f, false), kBy, kClosure, "bad end music"},
            {332, 13, LabelGirl2, 2, kPained, kBy, kClosure, "darkening"},
            {332, 14, LabelGirl2, 3, kPained, kBy, kNext},
            {332, 15, LabelGirl2, 4, rv(0.38f, 0.85f, 0.85f, 0.3f, false), kBy, kClosure, "final"},
            // Route 2.
            {334, 5, LabelGirl2, 0},
            {336, 5, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {336, 6, LabelBoySay, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "braking"},
            {336, 7, LabelGirl2, 2, kFixedHold, kBy, kNext},
            {336, 8, LabelGirl2, 3, rv(0.18f, 0.5f, 0.5f, 2.0f, false), kBy, kClosure, "door"},
            {336, 9, LabelGirl2, 4, kit::kCommonReveal, kBy, kClosure, "text end"},
            {338, 11, LabelGirl2, 0, kCommonLongHold, kBy, kClosure, "door open"},
            {338, 12, LabelGirl2, 3, kCommonHold, kBy, kClosure, "arrival"},
            {338, 13, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {340, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {340, 12, LabelBoySay, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kClosure, "horror music"},
            {340, 13, LabelGirl2, 2, kCommonHold, kBy, kNext},
            {340, 14, LabelGirl2, 3, kCommonHold, kBy, kNext},
            {340, 15, LabelGirl2, 4, kit::kCommonReveal, kBy, kMark},
            {342, 11, LabelGirl2, 0},
            {344, 11, LabelGirl2, 0, kit::kCommonReveal, kBy, kMark},
            {346, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {346, 12, LabelBoySay, 1, rv(0.12f, 1.0f, 0.5f, 0.5f), kBy, kNext},
            {346, 13, LabelGirl2, 2, kit::kCommonReveal, kBy, kMark},
            {348, 11, LabelGirl2, 0, kFixed, kBy, kMark},
            {350, 11, LabelGirl2, 0},
            {352, 20, LabelGirl2, 0, rv(0.2f, 0.5f, 0.5f, 0.0f, false), kBy, kMark},
            {354, 21, LabelGirl2, 1, rv(0.2f, 0.5f, 0.5f, 0.0f, false), kNow, kMark},
            {356, 22, LabelGirl2, 2, rv(0.35f, 0.85f, 0.85f, 0.5f, false), kBy, kClosure, "stab"},
            // Route 3.
            {364, 5, LabelGirl2, 0},
            {366, 5, LabelGirl2, 0},
            {368, 11, LabelGirl2, 0, kCommonHold, kBy, kClosure, "fright"},
            {368, 12, LabelGirl2, 2, kit::kCommonReveal, kBy, kMark},
            {370, 20, LabelGirl2, 0, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {372, 21, LabelGirl2, 1, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kMark},
            {374, 22, LabelGirl2, 2, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {376, 23, LabelGirl2, 3, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {378, 24, LabelGirl2, 4, rv(0.3f, 0.5f, 0.5f, 0.0f), kNow, kMark},
            {380, 20, LabelGirl2, 0},
            {382, 21, LabelGirl2, 1, kQuick, kBy, kMark},
            {384, 22, LabelGirl2, 2, rv(0.35f, 2.35f, 0.5f, 0.5f, false), kBy, kClosure, "red flash"},
        },
        // Texts.
        {
            // Route 0: the back seat.
            {284, 5,
             "Ａ子はすっかり怯えきっている。\nこんな状態のＡ子に\n後ろを確認させるなんて、できない。\n"
             "私が確認するしかない。\n運転しながら、一瞬だけ振り返ろう。"},
            {286, 5, "タイミングを計って……"},
            {286, 6, "いち、にの、さん！"},
            {288, 7, "……今、後部座席に\n何か変なものがいたような……。"},
            {288, 8, "もう一度。いち、にの、さん！"},
            {292, 11, "……いる。\n間違いない。\n後部座席に、何かがいる。"},
            {294, 11,
             "ずっと聞こえていた、あの声。\nその声の主は、\n後部座席に座っている、こいつだったのだ。\n"
             "いつから乗っていたのだろう。\n全身から、冷たい汗が噴き出した。"},
            {296, 11,
             "おかしい。\nルームミラーには何も映っていない。\nもう一度、ゆっくりと\n振り返って確かめるしかない。"},
            {296, 12, "いち……にの……さん……"},
            {298, 11,
             "……いない。\nさっきまで確かにいたはずの何かが、\n後部座席から消えている。\n"
             "見間違いだったのだろうか。\nそれとも、どこかへ消えたのだろうか。"},
            {300, 11,
             "よかった。\nとにかく、もういないのだ。\nほっと胸をなで下ろす。\n"
             "Ａ子にも教えてあげなくては。\n私は助手席の方を振り向いた。"},
            {302, 20, "助手席に、それが座っていた。\nさっきまでＡ子がいたはずの場所に。\nＡ子の姿は、どこにもない。"},
            {304, 21, "それが、ゆっくりと近づいてくる。\nそれが、私の見た最後の光景だった。"},
            // Route 1: ignoring the voice.
            {306, 5,
             "無視しよう。\n下手に反応すれば、\n霊を刺激してしまうかもしれない。\n"
             "聞こえないふりをするのが一番だ。\n私はそう決めた。"},
            {308, 5,
             "見ない、聞かない、答えない。\nそれが、こういう時の鉄則だ。\n何があっても、\n反応してはいけない。"},
            {308, 6, "残念でした、私には何も聞こえません。"},
            {310, 5, "「ねえ、また聞こえたよ……」"},
            {310, 6, "「え？　何のこと？\n　私には何も聞こえないけど」"},
            {310, 7, "Ａ子も無視して。\n反応すると、あいつはつけあがる。"},
            {312, 5, "「さっき、聞こえたって\n　言ってたじゃない……」"},
            {312, 6, "「あれ？　あれは冗談だよ、冗談。\n　本気にしないでよ」"},
            {312, 7, "お願い、Ａ子も無視して。"},
            {314, 5, "「私にしか、\n　聞こえてないの……？」"},
            {314, 6, "「きっと聞き間違いだよ。\n　風の音か何かでしょ」"},
            {314, 7, "「……」"},
            {316, 5, "「やっぱり、聞こえる……」"},
            {316, 6, "本当は、私にも聞こえている。"},
            {316, 7, "「Ａ子の気のせいだって」"},
            {316, 8, "お願いだから、\n私に話を合わせて……。"},
            {318, 5, "「なんで、私にだけ聞こえるの？」"},
            {318, 6, "「ほら、声がしゃべってる」"},
            {318, 7, "私にも、聞こえている。"},
            {318, 8, "「声が……変わった……」"},
            {318, 9, "声の調子を、巧みに変えてきている。"},
            {320, 11, "突然、不気味な笑い声が響いた。"},
            {322, 12, "これは……Ａ子が笑っているの……？"},
            {324, 13, "間違いない、笑っているのはＡ子だ。"},
            {324, 14, "「Ａ子、大丈夫……？」"},
            {324, 15, "「静かにしろ」と、鋭い声が返ってきた。"},
            {326, 11, "「くすくす……くすくす……」"},
            {328, 11, "「きゃあああああ！」"},
            {328, 12, "Ａ子が髪を掻きむしりながら、\n狂ったように叫び続けている。"},
            {328, 13, "「Ａ子、しっかりして！」"},
            {328, 14, "このままでは、二人とも危ない。"},
            {330, 11,
             "「あああああああああああああああ\nあああああああああああああああ\nあああああああああああああああ\n"
             "あああああああああああああああ\nああああああああああああああああ」"},
            {332, 11, "……えっ？"},
            {332, 12, "痛い。体が動かない。"},
            {332, 13, "Ａ子は無事だろうか。"},
            {332, 14, "もう、何も見えない。"},
            {332, 15, "遠のく意識の中、Ａ子の叫び声が聞こえた。"},
            // Route 2: pulling over.
            {334, 5,
             "やっぱり、車を止めよう。\nトランクに何かいるのなら、\n今のうちに確かめた方がいい。\n"
             "このまま走り続ける方が、\nずっと怖い。"},
            {336, 5, "「車、止めるね」"},
            {336, 6, "「うふふ……うん、いいよ」"},
            {336, 7, "大丈夫、きっと何もない。"},
            {336, 8, "車は、ゆっくりと止まった。"},
            {336, 9, "私は深呼吸をして、ドアを開けた。"},
            {338, 11, "外は真っ暗だ。\n手探りで車体を伝いながら、\n少しずつトランクの方へ進む。"},
            {338, 12, "Ａ子も、車から降りてきたようだ。"},
            {338, 13, "やっぱり、Ａ子も気になるのだろう。"},
            {340, 11, "「トランク、開けるよ」"},
            {340, 12, "「気をつけてね」"},
            {340, 13, "気をつけるって、何に？"},
            {340, 14, "答えは、もう分かっている。"},
            {340, 15, "得体の知れない、何かに。"},
            {342, 11,
             "最悪の事態を覚悟して、\n震える手をトランクにかける。\n中に何がいても、\n"
             "取り乱してはいけない。\n私は、思い切ってトランクを開けた。"},
            {344, 11,
             "……何もない。\nトランクの中は、空っぽだった。\n奥の方まで覗き込んでみたけれど、\n"
             "やっぱり、何も入っていない。\nあの声は、一体何だったのだろう。"},
            {346, 11, "「何もないよ」"},
            {346, 12, "「……」"},
            {346, 13, "それなら、あの声は\nどこから聞こえていたのだろう。\n首をかしげながら、トランクを閉めた。"},
            {348, 11,
             "……あれ？\nＡ子がいない。\nさっきまで、すぐ後ろに\n"
             "いたはずなのに。\nどこへ行ってしまったのだろう。"},
            {350, 11,
             "車のドアは、全部閉まっている。\n車の中にも、周りにも、\nＡ子の姿はない。\n"
             "Ａ子は、消えてしまった。\nそして――"},
            {352, 20, "後ろに、いる。"},
            {354, 21, "誰かが、そこにいる。"},
            {356, 22, "どうして、私の後ろにいるの？\nＡ子は、どこへ行ったの？\nそこで、私の意識は途切れた。"},
            // Route 3: driving on.
            {364, 5,
             "トランクに、何かいるかもしれない。\nだからこそ、確かめてはいけない。\n見なければ、\n"
             "いないのと同じことだ。\n私は、止まらずに走り続けた。"},
            {366, 5,
             "それから十分ほど、\n何事もなく静かな時間が過ぎた。\nこのまま、何も起きないかもしれない。\n"
             "そんな淡い希望が、胸に湧いた。\nでも、違った。"},
            {368, 11, "まるで、私の希望をあざ笑うかのように、\nまた、あの声が聞こえてきた。"},
            {368, 12, "Ａ子が、声にならない悲鳴を上げた。\nやっぱり、トランクだ。\nトランクに、何かいる。"},
            {370, 20, "もう、疲れた。"},
            {372, 21, "トランクを気にすればするほど、"},
            {374, 22, "神経がすり減っていく。"},
            {376, 23, "あの時、止まればよかったのかな。"},
            {378, 24, "限界だった。目の前が暗くなる。"},
            {380, 20, "「きゃっ！」"},
            {382, 21, "気づいた時には、もう遅かった。"},
            {384, 22, "すべてが、ゆっくりと流れていく。\nそうか、あの声の狙いは\n最初から、これだったんだ。"},
        },
        // Taps.
        {
            {285, {5}, 0.4f},
            {287, {}, 0.0f},
            {289, {5, 6, 7, 8}, 0.0f},
            {293, {11}, 0.0f},
            {295, {11}, 0.4f},
            {297, {11, 12}, 0.0f},
            {299, {11}, 0.0f},
            {301, {11}, 0.0f},
            {307, {5}, 0.0f},
            {309, {5, 6}, 0.0f},
            {311, {5, 6, 7}, 0.0f},
            {313, {5, 6, 7}, 0.0f},
            {315, {5, 6, 7, 8}, 0.0f},
            {317, {5, 6, 7, 8, 9}, 0.0f},
            {319, {5, 6, 7, 8, 9}, 0.4f},
            {321, {}, 0.4f},
            {323, {}, 0.4f},
            {325, {11, 12, 13, 14, 15}, 0.0f},
            {327, {11}, 0.0f},
            {329, {11, 12, 13, 14}, 0.0f},
            {335, {5}, 0.0f},
            {337, {5, 6, 7, 8, 9}, 0.4f},
            {339, {11, 12, 13}, 0.0f},
            {341, {11, 12, 13, 14, 15}, 0.4f},
            {343, {11}, 0.4f},
            {345, {11}, 0.4f},
            {347, {11, 12, 13}, 0.4f},
            {349, {11}, 0.4f},
            {351, {11}, 0.4f},
            {353, {}, 0.4f},
            {355, {}, 0.4f},
            {365, {5}, 0.0f},
            {367, {5}, 0.0f},
            {369, {11, 12}, 0.0f},
            {371, {}, 0.0f},
            {373, {}, 0.0f},
            {375, {}, 0.0f},
            {377, {}, 0.0f},
            {379, {20, 21, 22, 23, 24}, 0.0f},
            {381, {}, 0.0f},
            {383, {}, 0.0f},
        },
        // Closures that end labels.
        {
            {302, "to 304", to304},
            {304, "blackout", blackout304},
            {308, "whisper", whisper308},
            {318, "whisper A", whisperA318},
            {318, "whisper B", whisperB318},
            {324, "whisper", whisper324},
            {328, "jolt", jolt328},
            {332, "crash", crash332},
            {332, "bad end music", badEndMusic332},
            {332, "darkening", darkening332},
            {332, "final", final332},
            {336, "braking", braking336},
            {336, "door", door336},
            {336, "text end", textEnd336},
            {338, "door open", doorOpen338},
            {338, "arrival", arrival338},
            {340, "horror music", horrorMusic340},
            {356, "stab", stab356},
            {368, "fright", fright368},
            {384, "red flash", redFlash384},
        },
    };
}

}  // namespace lap0::bad
