// Steps 92 to 191 of the second event scene: meditation, the voice and the
// possessed friend. The driver raises her spirit sense while her friend
// watches the road, hears a girl's voice, reasons it is a weak bound spirit,
// finds the friend speaking for the ghost child and refuses to look behind;
// the car will not slow down and the child screams through the friend.
// Choices 6 to 9.
//
// A step's work is its row (kit::Work), in the order written; the effects
// that are a step's own are the named functions beside the rows.
#include "scene/Event/lap1/EventScene2Script.h"

namespace lap1 {

namespace {

using engine::Vec2;
using kit::Time;

// Shown by step 94 and unloaded at tap 97, where the tunnel's sheet takes over.
constexpr const char* kSheet10 = "game_picture/game_picture10";
constexpr const char* kSheet5 = "game_picture/game_picture5";
// Loaded at tap 127 and unloaded by the early work of step 134, after tap 133 has blackened its
// picture away.
constexpr const char* kSheet8 = "game_picture/game_picture8";
// Loaded when label 11 of step 122 ends, and unloaded when step 124 begins.
constexpr const char* kSheet14 = "game_picture/game_picture14";
constexpr const char* kStoryMusic = "Sound/bgm_story.mp3";
// The same sound that eyeFlash plays by its path, so the preload in step 148 serves the eye in
// step 150.
constexpr const char* kInsight = "Sound/effect/hirameki.mp3";
constexpr const char* kGhostLaugh1 = "Sound/voice/jibako_laugh_1.mp3";
constexpr const char* kGhostLaugh2 = "Sound/voice/jibako_laugh_2.mp3";
constexpr const char* kPleased = "Sound/voice/a_laugh_3.mp3";
constexpr const char* kBell = "Sound/effect/suzune.mp3";
// Played on the music channel, so step 164 preloads it as music and not as an effect.
constexpr const char* kBehind = "Sound/voice/jibako_behind.mp3";
constexpr const char* kSurprise2 = "Sound/effect/horror_suprise2.mp3";
constexpr const char* kNotice = "Sound/effect/notice.mp3";
constexpr const char* kNotice2 = "Sound/effect/notice2.mp3";
constexpr const char* kNoise = "Sound/effect/noise1.mp3";
// Also played on the music channel; cry190 preloads it as music two labels before it is heard.
constexpr const char* kScream = "Sound/voice/a_cry_1_low.mp3";

const engine::Color4B kClear(0, 0, 0, 0);    // a black layer or picture, transparent at first
const engine::Color4B kBlack(0, 0, 0, 255);  // opaque black: a dark layer

// A picture of a sheet at the text box's picture place.
kit::Picture picture(const char* sheet, const char* frame) { return {sheet, frame}; }

// A black window under a face: fades in after `wait` (at once for 0).
void blackUnderFace(EventScene2* s, float wait) {
    // The wait is chosen so that the black is complete when suddenFace shows the face. With a lead
    // of 1.0 s the wait is 0.8 s, and 0.8 + 0.2 = 1.0; with a lead of 0.2 s the wait is 0. Change
    // the two together, or the face appears over a half-dark window.
    kit::fullWindowLayer(s, kClear, TagSelectLayer)->runAction(kit::seq({kit::delay(wait), kit::fadeTo(0.2f, 255)}));
}

// The picture's pulse with a laugh: six quick scales between 2.5 and 1.8 x dpi.
engine::CallFunc* laughPulse(EventScene2* s, const std::string& name) {
    return kit::call(name, [s] {
        kit::playSound(kLaughLong, Sound::Effect);
        const float dpi = s->dpiScale;
        std::vector<kit::Action*> pulse;
        // Three rounds of two scales at 0.09 s take 0.54 s, so the pulse is over before the
        // callers begin their next label at 1.0 s. The last scale is 1.8 x dpi, the size
        // facePicture uses, so the face ends at its usual size.
        for (int i = 0; i < 3; ++i) {
            pulse.push_back(kit::scaleTo(0.09f, 2.5f * dpi));
            pulse.push_back(kit::scaleTo(0.09f, 1.8f * dpi));
        }
        kit::runOnChild(s, TagPicture, kit::seq(pulse));
    });
}

// ---- The steps' own effects -----------------------------------------------------

void dropSheet8(EventScene2&) { kit::unloadChapterSheet(kSheet8); }

// What the choice left (the face, the black layer) darkens away first.
void darkenWhatTheChoiceLeft(EventScene2& s) {
    // Either node may be absent, for instance after a start at this checkpoint, so each is tested
    // by itself. Every node found gets a new action, since one action cannot run on two nodes.
    for (int tag : {TagPicture, TagSelectLayer})
        if (engine::Node* node = s.getChildByTag(tag)) node->runAction(kit::darkenAndRemove(0.3f));
}

// The text waits for the face to darken only when there was one.
void beginPastTheFace(EventScene2& s) {
    // This runs right after darkenWhatTheChoiceLeft in the same row. The face needs 0.3 s to
    // darken and is still a child here, so the test sees it, and the text comes 0.5 s after it has
    // gone. With no face the wait is 0 and the label begins without a pause.
    const float wait = s.getChildByTag(TagPicture) ? 0.8f : 0.0f;
    s.runAction(kit::seq({kit::delay(wait), kit::labelChain(&s, 5, "144 chain 5")}));
}

// Act::call is given a function that takes the scene by reference, while eyeFlash takes a pointer;
// this joins the two.
void flashEye(EventScene2& s) { eyeFlash(&s); }

// The ghost flickers over the face: it joins the face under the same tag
// and goes by itself, so the face stays the picture the taps address.
void ghostOverTheFace(EventScene2& s) {
    kit::playSound(kJibako, Sound::Effect);
    engine::Sprite* ghost = engine::Sprite::createWithSpriteFrameName("game_jibako_0.png");
    ghost->setPosition(160, 150);
    ghost->setScale(3.0f * s.dpiScale);
    // Opacity 0 from the start keeps the ghost from showing for a frame before its first fade.
    ghost->setOpacity(0);
    ghost->setColor(engine::Color3B(80, 80, 80));
    // The ghost shows twice, 0.1 s in, 0.1 s held and 0.1 s out, with 0.1 s between. After 0.7 s
    // of flicker and 0.5 s of rest, label 12 begins at 1.2 s. removeSelf must stay last, because
    // removing the node ends the sequence that runs on it.
    ghost->runAction(kit::seq({kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.1f),
                               kit::fadeTo(0.1f, 240), kit::delay(0.1f), kit::fadeTo(0.1f, 0), kit::delay(0.5f),
                               kit::labelChain(&s, 12, "184 chain 12"), kit::removeSelf()}));
    // The first TagPicture is the drawing order and the second is the tag. The actions given above
    // start once the ghost is in the running scene.
    s.addChild(ghost, TagPicture, TagPicture);
}

// ---- Steps -------------------------------------------------------------------

kit::Listed<StepRow> stepRows() {
    // The step rows are even and the tap rows odd: running step N leaves sceneStep at N + 1, where
    // the tap row waits. Sounds are mostly preloaded in the row of their own step or the step
    // before, as kJibako in 182 for the ghost of 184. Where the first label of a step is marked
    // kBy, something here must begin it: in 94, Act::chain(5) does so after 1.0 s. Step 126 plays
    // kCar again because laughingFace ended the music during 124.
    return {
        Work(92).plays(kCar),
        Work(94).shows({kSheet10, "game_picture_10.png", Vec2(160, 278), 1.0f, 0.3f}).switchesTo(kStoryMusic)
            .after(1.0f, {Act::chain(5)}),
        Work(102).switchesTo(kCar),
        Work(108).plays(kCar),
        Work(110).preloads({kSurprise}),
        Work(112).preloads({kGhostLaugh1}),
        Work(118).plays("Sound/bgm_tired.mp3"),
        Work(120).preloads({kStop}),
        Work(122).preloads({kInsight}).sounds(kStop).endsMusic().after(1.4f, {Act::chain(11)}),
        Work(124).unloads({kSheet14}).plays(kCar).preloads({kLaugh}),
        Work(126).plays(kCar),
        Work(128).plays("Sound/bgm_title.mp3").after(0.6f, {Act::chain(5)}),
        // The choice of 134 lets the sheet of its picture go first.
        Work(134).first(dropSheet8),
        Work(136).plays(kCar),
        Work(138).preloads({kSurprise}).playsIfSilent(kCar),
        Work(144).does(darkenWhatTheChoiceLeft).plays(kCar).does(beginPastTheFace),
        Work(146).showsDark(picture(kSheet13, "game_picture_13.png"),
                               {Act::fadeIn(0.3f), Act::tintTo(0.3f, 255, 255, 255), Act::wait(0.6f), Act::chain(6)}),
        Work(148).plays("Sound/bgm_think.mp3").preloads({kInsight}),
        Work(150).onScene({Act::call("eye", flashEye), Act::wait(1.5f), Act::chain(7)}),
        Work(156).unloads({kSheet13}).plays(kCar).preloads({kSurprise}),
        Work(158).preloads({kLaughLong}),
        Work(160).on(TagPicture, {Act::wait(1.7f), Act::fadeInTinting(0.3f)}),
        Work(162).preloads({kGhostLaugh1, kGhostLaugh2}),
        Work(164).preloads({kBell}).preloadsMusic(kBehind).preloads({kSurprise2}),
        Work(166).plays("Sound/bgm_horror_3.mp3"),
        // A start here rebuilds the friend's face over a black window.
        Work(170).showsUnlessThere(facePicture("man_b_10.png")).layerUnlessThere(TagSelectLayer, kBlack),
        Work(172).preloads({kGhostLaugh2}).plays(kCar),
        Work(174).preloads({kNotice, kNotice2, kPleased}),
        Work(180).plays("Sound/bgm_cry_jibako.mp3"),
        Work(182).preloads({kJibako}),
        Work(184).does(ghostOverTheFace),
        Work(186).endsMusic(),
        Work(188).playsOnce("Sound/bgm_crisis.mp3"),
        Work(190).preloads({kLaughLong, kNoise, "Sound/effect/noise1_s.mp3"})
            .after(2.0f, {Act::swapChild(TagPicture, "man_b_1_3.png", kNoise), Act::wait(0.5f),
                          Act::swapChild(TagPicture, "man_b_1_2.png")}),
    };
}

// ---- Closures that end labels ----------------------------------------------------

// The picture of the tunnel grows and drifts to the lower left for the rest
// of the page.
engine::CallFunc* slowZoom(EventScene2& s) {
    // The returned action runs after this function has returned, so its body holds the scene by
    // pointer. The closures below follow the same pattern.
    EventScene2* scene = &s;
    return kit::call("100 zoom", [scene] {
        // The chain runs on the scene and not on the picture, so label 21 begins at 2.3 s while
        // the zoom still has about 20 s to go.
        scene->runAction(kit::seq({kit::delay(2.3f), kit::labelChain(scene, 21, "100 chain 21")}));
        // Growth and drift share one length, 22.5 s, so they end together if the page stays open
        // that long. Tap 101 lists the picture as well, so a reader who taps earlier cuts the zoom
        // short.
        kit::runOnChild(scene, TagPicture,
                        kit::spawn({kit::scaleTo(22.5f, 5.0f * scene->dpiScale), kit::moveTo(22.5f, Vec2(-200, -180))}));
    });
}

// The friend's face on a black window, cutting in on the driver.
engine::CallFunc* faceCutsIn(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("110 face", [scene] {
        // The face, the sting and the full black all fall at 0.2 s, and label 14 begins right
        // after them. The friend thus breaks into the line of label 13, whose end runs this
        // closure.
        suddenFace(scene, "man_b_2.png", 0.2f, {kit::labelChain(scene, 14, "110 chain 14")});
        blackUnderFace(scene, 0.0f);
    });
}

// The friend's reassurance; the ghost laughs a little later (at once while
// fast-forwarding).
engine::CallFunc* delayedLaugh(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(
        &s, "112 laugh",
        [scene] {
            // Label 12 begins at once, through the last argument, and the laugh follows 4.5 s
            // later over the text. While fast-forwarding the wait is dropped, so the laugh does
            // not trail into a later page.
            return std::vector<kit::Cue>{{kit::pacedOrNow(4.5f, scene->skipState),
                                          kit::soundCue(kGhostLaugh1, Sound::Effect, "112 ghost laugh")}};
        },
        [scene] { startLabel(scene, 12); });
}

// In the silence the picture of insight rises from black.
engine::CallFunc* pictureFromBlack(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("122 rise", [scene] {
        // The sheet is loaded before the sprite is made, because the frame is looked up by name in
        // the loaded sheets.
        kit::loadChapterSheet(kSheet14);
        engine::Sprite* insight = scenePicture(*scene, "game_picture_14.png");
        // Black as a colour, not as opacity: the picture is a solid dark shape until the tint to
        // 255, 255, 255 gives it its own colours.
        insight->setColor(engine::Color3B(0, 0, 0));
        // Step 122 has already ended the music, so the first 0.5 s is silent. The sound comes at
        // 0.5 s, the picture is fully lit at 0.8 s and label 12 begins at 2.1 s.
        insight->runAction(kit::seq({kit::delay(0.5f),
                                     kit::soundCue(kInsight, Sound::Effect, "122 insight"),
                                     kit::tintTo(0.3f, 255, 255, 255), kit::delay(1.3f),
                                     kit::labelChain(scene, 12, "122 chain 12")}));
    });
}

// The friend laughs, her face jumping, over a dim window.
engine::CallFunc* laughingFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("124 laughing face", [scene] {
        // Step 124 started the engine noise again; it ends here so that the laugh is heard alone.
        kit::endMusic();
        const float dpi = scene->dpiScale;
        engine::Sprite* face = kit::addPicture(scene, "man_b_1.png", Vec2(160, 280), 1.8f * dpi, TagPicture);
        kit::playSound(kLaugh, Sound::Effect);
        std::vector<kit::Action*> jumps;
        // Six scales of 0.05 s take 0.3 s and end at 1.8 x dpi, the size the face was made with.
        // Label 14 begins at 1.0 s, 0.7 s after the face has come to rest.
        for (int i = 0; i < 3; ++i) {
            jumps.push_back(kit::scaleTo(0.05f, 2.5f * dpi));
            jumps.push_back(kit::scaleTo(0.05f, 1.8f * dpi));
        }
        face->runAction(kit::seq(jumps));
        // An alpha of 200 out of 255 dims the window without hiding it, unlike the opaque black
        // under the other faces.
        kit::fullWindowLayer(scene, engine::Color4B(0, 0, 0, 200), TagSelectLayer);
        scene->runAction(kit::seq({kit::delay(1.0f), kit::labelChain(scene, 14, "124 chain 14")}));
    });
}

// She says she will halt: the friend's face, flat, on black.
engine::CallFunc* flatFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("138 face", [scene] {
        // The sting and the face come at 1.0 s, just as the layer below turns fully black (0.8 +
        // 0.2), and label 12 begins at 2.0 s.
        suddenFace(scene, "man_b_2.png", 1.0f, {kit::delay(1.0f), kit::labelChain(scene, 12, "138 chain 12")});
        blackUnderFace(scene, 0.8f);
    });
}

// The eye goes, the music comes back and the page ends.
engine::CallFunc* eyeGone(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("150 eye gone", [scene] {
        // This undoes eyeFlash: 18 is the tag it gave the eye, and the music it paused goes on
        // from where it was.
        scene->removeChildByTag(18, true);
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
        // Label 7 ends in this closure and not in the usual way, so the closure has to end the
        // page itself. execute() makes the call at once, without running it as an action on a
        // node.
        scene->createFuncAppearTextsend()->execute();
    });
}

// The friend already knew: her grinning face on black, and her laugh.
engine::CallFunc* knowingFace(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("156 face", [scene] {
        // The row of step 156 preloads only the sting. Loading the laugh here leaves 2.6 s before
        // it is played.
        preloadEffect(kPleased);
        // The face shows at 1.0 s, the laugh sounds at 2.6 s and label 12 begins at 5.0 s, which
        // leaves the laugh 2.4 s before the friend speaks.
        suddenFace(scene, "man_b_4_2.png", 1.0f,
                   {kit::delay(1.6f), kit::soundCue(kPleased, Sound::Effect, "156 laugh"),
                    kit::delay(2.4f), kit::labelChain(scene, 12, "156 chain 12")});
        blackUnderFace(scene, 0.8f);
    });
}

engine::CallFunc* pulse158(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "158 pulse", [scene] {
        // Each cue's time counts from the cue before it. The pulse starts at 0 and takes 0.54 s,
        // and label 12 follows at 1.0 s.
        return std::vector<kit::Cue>{{0.0f, laughPulse(scene, "158 laugh pulse")}, {1.0f, kit::labelChain(scene, 12, "158 chain 12")}};
    });
}

// A sound, then after `wait` the next line.
engine::CallFunc* soundThenLine(EventScene2& s, const char* name, const char* sound, float wait, int tag) {
    EventScene2* scene = &s;
    const std::string n = name;
    // The last argument plays the sound first, and the wait counts from there: for step 174, label
    // 7 begins 2.1 s after the laugh starts. `sound` is kept as a bare pointer, so callers must
    // pass text that outlives the action, as the constants of this file do.
    return kit::timedSequence(
        &s, n, [scene, n, wait, tag] { return std::vector<kit::Cue>{{wait, kit::labelChain(scene, tag, n + " chain")}}; },
        [sound] { kit::playSound(sound, Sound::Effect); });
}
engine::CallFunc* laugh162a(EventScene2& s) {
    // In this and the next four closures the tag is the label that follows in the same step, and
    // its row is marked kBy. If the tag and the row stop matching, nothing begins that label.
    return soundThenLine(s, "162 laugh 1", kGhostLaugh1, 0.8f, 12);
}
engine::CallFunc* laugh162b(EventScene2& s) {
    return soundThenLine(s, "162 laugh 2", kGhostLaugh2, 0.8f, 14);
}
engine::CallFunc* bell164(EventScene2& s) { return soundThenLine(s, "164 bell", kBell, 1.8f, 22); }
engine::CallFunc* laugh174(EventScene2& s) { return soundThenLine(s, "174 laugh", kPleased, 2.1f, 7); }
engine::CallFunc* notice176(EventScene2& s) { return soundThenLine(s, "176 notice", kNotice, 2.0f, 12); }

// "Behind you": the whisper on the music channel, the picture darkens, the
// face jumps out and settles.
engine::CallFunc* whisper(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("164 whisper", [scene] {
        // The music channel holds one track, so the whisper replaces whatever was playing there;
        // nothing in this closure brings that music back.
        kit::playSound(kBehind, Sound::MusicOnce);
        auto* darken = kit::childAction(scene, TagPicture, "164 darken", [] { return kit::fadeToBlack(0.2f); });
        auto* jump = kit::call("164 face jumps", [scene] {
            kit::playSound(kSurprise2, Sound::Effect);
            // The old picture goes before the new face takes its tag, so that lookups of
            // TagPicture find the new face.
            scene->removeChildByTag(TagPicture, true);
            const float dpi = scene->dpiScale;
            engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("man_b_10.png");
            face->setPosition(160, 280);
            // Size, opacity and colour all start at zero, so the face grows out of the dark in
            // place.
            face->setScale(0.0f);
            face->setOpacity(0);
            face->setColor(engine::Color3B(0, 0, 0));
            // Two actions run side by side: the size overshoots to 3.0 and settles at 1.8 after
            // 0.3 s, while the fade and the tint finish at 0.2 s. The end state has the frame,
            // place and size that step 170 uses when it has to rebuild this face.
            face->runAction(kit::seq({kit::scaleTo(0.2f, 3.0f * dpi), kit::scaleTo(0.1f, 1.8f * dpi)}));
            face->runAction(kit::spawn({kit::fadeIn(0.2f), kit::tintTo(0.2f, 255, 255, 255)}));
            scene->addChild(face, TagPicture, TagPicture);
        });
        // Times count from the cue before. The picture darkens at 3.8 s and needs 0.2 s, the face
        // jumps out at 4.1 s when all is dark, and label 23 begins at 4.9 s, after the face has
        // settled.
        kit::runProgram(scene, {{3.8f, darken}, {0.3f, jump}, {0.8f, kit::labelChain(scene, 23, "164 chain 23")}});
    });
}

engine::CallFunc* laugh172(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("172 laugh", [scene] {
        // The friend's answer begins without a wait, so the ghost's laugh is heard under it and
        // not before it.
        startLabel(scene, 6);
        kit::playSound(kGhostLaugh2, Sound::Effect);
    });
}

// She brakes: the road slows in four stages and stays slow.
engine::CallFunc* carSlows(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "172 brakes", [scene] {
        // The waits add up: speed 0.9 at once, 0.7 at 1.6 s, 0.5 at 3.2 s, 0.4 at 4.8 s, and label
        // 8 at 6.4 s. The text about the falling speed thus comes after the road has visibly
        // slowed.
        return std::vector<kit::Cue>{{0.0f, kit::carSpeed(scene, 0.9f, "172 speed 0.9")},
                                     {1.6f, kit::carSpeed(scene, 0.7f, "172 speed 0.7")},
                                     {1.6f, kit::carSpeed(scene, 0.5f, "172 speed 0.5")},
                                     {1.6f, kit::carSpeed(scene, 0.4f, "172 speed 0.4")},
                                     {1.6f, kit::labelChain(scene, 8, "172 chain 8")}};
    });
}

// The plea turns red and goes; the face comes back, and the step moves on
// by itself.
engine::CallFunc* pleaEnds(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("188 plea ends", [scene] {
        auto* red = kit::call("188 red plea", [scene] {
            // The plea is red at 0.3 s, holds until 1.3 s, is black at 2.2 s and is then removed.
            kit::runOnChild(scene, 11, kit::seq({kit::tintTo(0.3f, 255, 0, 0), kit::delay(1.0f), kit::tintTo(0.9f, 0, 0, 0),
                                                 kit::removeSelf()}));
            kit::playSound(kAppear, Sound::MusicOnce);
        });
        // Tap 187 left the face black and larger. It returns here between 0.8 s and 1.1 s, while
        // the plea is still red. The red plea is the first member of the picture's sequence, so
        // both start together.
        kit::runOnChild(scene, TagPicture, kit::seq({red, kit::delay(0.8f), kit::spawn({kit::fadeIn(0.3f), kit::tintTo(0.3f, 255, 255, 255)})}));
        // No tap is needed to go on to 190. The 3.5 s must stay longer than the 2.2 s the plea
        // takes to vanish.
        scene->autoWaitStep(3.5f, 190);
    });
}

engine::CallFunc* cry190(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("190 cry", [scene] {
        startLabel(scene, 21);
        // The scream is loaded now, while labels 21 and 22 have yet to run, so it is ready when
        // scream190 starts it.
        preloadMusic(kScream);
    });
}

engine::CallFunc* pulse190(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::timedSequence(&s, "190 pulse", [scene] {
        // The pulse ends at 1.8 x dpi, so it also takes the face back from the 2.0 x dpi that tap
        // 187 gave it. Label 22 begins at 1.0 s, after the 0.54 s of the pulse.
        return std::vector<kit::Cue>{{0.0f, laughPulse(scene, "190 laugh pulse")}, {1.0f, kit::labelChain(scene, 22, "190 chain 22")}};
    });
}

// The child's scream through the friend shakes the screen for 5.85 s.
engine::CallFunc* scream190(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("190 scream", [scene] {
        startLabel(scene, 23);
        kit::playSound(kScream, Sound::MusicOnce);
        // Only the frame changes; the face keeps its place and size. With no face, the scream and
        // the shake still run.
        if (auto* face = scene->getChildByTag<engine::Sprite>(TagPicture)) face->setSpriteFrame("man_b_1_3.png");
        // The swap back to the other frame is handed to the shake as its ending, so the face
        // changes when the shaking stops, whatever length the shake is given.
        kit::shakeNow(scene, kit::screenShake(115), {kit::childSwap(scene, TagPicture, "man_b_1_2.png", "190 shake ends")});
    });
}

engine::CallFunc* on192(EventScene2& s) {
    EventScene2* scene = &s;
    return kit::call("190 on", [scene] {
        // Labels 20 to 22 go here; 23, the label whose end runs this closure, is not in the list.
        kit::removeChildren(scene, {20, 21, 22});
        // There is no tap row for 191, so this assignment is what leaves the step. 192 is the
        // first step of the runaway segment.
        scene->sceneStep = 192;
    });
}

// ---- Taps ----------------------------------------------------------------------------

// The picture of the nail (sheet 10) gives way to the tunnel (sheet 5).
void nailGivesWayToTunnel(EventScene2& s) {
    // The old sheet is released before the new one is loaded, so the two need not be held at once.
    // The tunnel starts at the plain dpi scale, from which slowZoom enlarges it in step 100.
    kit::unloadChapterSheet(kSheet10);
    kit::loadChapterSheet(kSheet5);
    kit::addPicture(&s, "game_picture_5.png", engine::Vec2(160, 278), s.dpiScale, TagPicture);
}

// Pairs with the load at tap 97: the tunnel is on screen only from there to tap 101.
void dropTunnelSheet(EventScene2&) { kit::unloadChapterSheet(kSheet5); }

// The road, squeezed flat, takes its height back at once; the picture and
// the dark layer fade to black.
void roadFlatAndBlack(EventScene2& s) {
    // ScaleTo with a single factor sets both axes, so the height takes the width's scale; this
    // fits a road drawn with equal scales. The time of 0 makes it a jump, and the road stands at
    // full height before the dark layer goes 0.3 s later.
    if (engine::Node* road = s.getChildByTag(TagRoad)) road->runAction(engine::ScaleTo::create(0.0f, road->getScaleX()));
    blackenPictureAndLayer(s);
}

// The picture of the road's legend fades in.
void legendPictureIn(EventScene2& s) {
    kit::loadChapterSheet(kSheet8);
    engine::Sprite* picture = kit::addPicture(&s, "game_picture_8.png", engine::Vec2(160, 278), s.dpiScale, TagPicture);
    // The picture starts unseen and is fully there after 0.3 s, ahead of the 0.6 s that step 128
    // waits before its text.
    picture->setOpacity(0);
    picture->runAction(kit::fadeIn(0.3f));
}

void silenceAndBlacken(EventScene2& s) {
    // The thinking music ends with the picture. Step 156 then unloads the picture's sheet and
    // starts the engine noise again.
    kit::endMusic();
    blackenPicture(s);
}

void faceBlackensAndTurns(EventScene2& s) {
    // The frame changes once the face is black, at 0.4 s, within the 0.6 s of the tap's row.
    // Nothing here lights the face again: the row of step 160 does, after 1.7 s.
    kit::runOnChild(&s, TagPicture, kit::seq({kit::fadeToBlack(0.4f), kit::childSwap(&s, TagPicture, "man_b_1_2.png", "159 tap swap")}));
}

// The friend's face appears out of the dark, over a black window.
void knowingFaceOutOfTheDark(EventScene2& s) {
    EventScene2* scene = &s;
    // The first 0.4 s matches the fade of a plain tap row. Ending the music inside the delayed
    // call keeps it playing until the face appears.
    s.runAction(kit::seq({kit::delay(0.4f), kit::call("175 tap face", [scene] {
                              kit::endMusic();
                              kit::playSound(kNotice2, kit::Sound::Effect);
                              const float dpi = scene->dpiScale;
                              engine::Sprite* face =
                                  kit::addPicture(scene, "man_b_4_2.png", engine::Vec2(160, 280), 1.8f * dpi, TagPicture);
                              face->setOpacity(0);
                              // Face and black layer rise together over 0.5 s, so all is done at
                              // 0.9 s, just inside the 1.0 s of the row for 175.
                              face->runAction(kit::spawn({kit::fadeIn(0.5f), kit::tintTo(0.5f, 255, 255, 255)}));
                              kit::fullWindowLayer(scene, kClear, TagSelectLayer)
                                  ->runAction(kit::fadeTo(0.5f, 255));
                          })}));
}

// Black at 0.3 s and back at 0.6 s, inside the 0.8 s of the row for 177.
void faceBlinks(EventScene2& s) { blinkSwap(s, 0.3f, "man_b_2_3.png", "177 tap swap"); }

void faceBlackensNearer(EventScene2& s) {
    auto* picture = s.getChildByTag<engine::Sprite>(TagPicture);
    // The swap below works on this very sprite, so with no picture there is nothing to run.
    if (!picture) return;
    kit::SwapExtras bigger;
    // The new size is set together with the frame while the face is black, so the jump from 1.8 to
    // 2.0 is not seen. The face then stays dark until pleaEnds lights it in step 188.
    bigger.scale = 2.0f * s.dpiScale;
    picture->runAction(kit::seq({kit::fadeToBlack(0.3f), kit::pictureSwap(picture, "man_b_1_2.png", "187 tap swap", "", bigger)}));
}


// A row lists the tags that its page has built up. An empty list keeps the labels for the next
// step: 115 lists none, step 116 adds label 14 to 11, 12 and 13, and 117 lists all four. Steps
// that share a page must therefore use different tags. Rows whose work runs longer carry a longer
// time, as 1.0 at 175 for 0.9 s of work.
std::vector<TapRow> tapRows() {
    return {
        TapRow(93, {5}, 0.4f),
        TapRow(95, {5}, 0.4f),
        TapRow(97, {TagPicture}, 0.4f).does(nailGivesWayToTunnel),
        TapRow(99, {5, 6}, 0.4f),
        TapRow(101, {20, 21, TagPicture}, 0.4f).does(dropTunnelSheet),
        TapRow(103, {5}, 0.4f),
        TapRow(105, {5}, 0.4f),
        TapRow(107, {5}, 0.4f),
        TapRow(109, {5}, 0.4f),
        TapRow(111, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(113, {11, 12, TagPicture, TagSelectLayer}, 0.4f).does(restartEngine),
        TapRow(115, {}, 0.7f).does(squeezeRoad),
        TapRow(117, {11, 12, 13, 14}, 0.4f).does(stopMusic),
        TapRow(119, {11}, 0.4f),
        TapRow(121, {11}, 0.4f),
        TapRow(123, {}, 0.4f).does(blackenPictureAndLayer),
        TapRow(125, {11, 12, 13, 14}, 0.4f).does(roadFlatAndBlack),
        TapRow(127, {5, 6, 7, 8}, 0.4f).does(legendPictureIn),
        TapRow(129, {5}, 0.4f),
        TapRow(131, {5}, 0.4f),
        TapRow(133, {5}, 0.4f).does(blackenPicture),
        TapRow(137, {5}, 0.4f),
        TapRow(139, {11, 12, 13}, 0.0f),
        TapRow(141, {11}, 0.4f),
        TapRow(145, {}, 0.4f),
        TapRow(147, {5, 6}, 0.4f),
        TapRow(149, {}, 0.4f),
        TapRow(151, {5, 6, 7}, 0.0f),
        TapRow(153, {5}, 0.4f),
        TapRow(155, {5}, 0.4f).does(silenceAndBlacken),
        TapRow(157, {11, 12, 13}, 0.4f),
        TapRow(159, {11, 12, 13}, 0.6f).does(faceBlackensAndTurns),
        TapRow(161, {11, 12, 13, 14, 15}, 0.4f),
        TapRow(163, {11, 12, 13, 14}, 0.4f),
        TapRow(165, {20, 21, 22, 23}, 0.4f),
        TapRow(167, {11, 12, 13}, 0.4f),
        TapRow(171, {11}, 0.5f).does(blackenPictureAndLayerSlow),
        TapRow(173, {5, 6, 7, 8}, 0.5f),
        TapRow(175, {5, 6, 7, 8}, 1.0f).does(knowingFaceOutOfTheDark),
        TapRow(177, {11, 12, 13}, 0.8f).does(faceBlinks),
        TapRow(179, {}, 0.4f),
        TapRow(181, {11, 12}, 0.4f),
        TapRow(183, {}, 0.4f),
        TapRow(185, {}, 0.4f),
        TapRow(187, {11, 12, 13}, 0.4f).does(faceBlackensNearer),
        TapRow(189, {11}, 0.4f),
    };
}

}  // namespace

// A label's slot is the text line it starts on, so it depends on the lines above it: in step 114,
// label 11 has one line and label 12 two, so label 13 sits in slot 3. Adding a line to a text
// means moving the slots below it. Labels and texts are matched by step and tag. A kClosure name
// is looked up with its step, which is why "face" can stand for different functions in 110, 138
// and 156.
const Segment& voiceSegment() {
    static const Segment segment{
        stepRows(),
        // Labels: step, tag, kind, slot, lines, reveal, begin, end, closure.
        {
            {92, 5, LabelGirl2, 0},
            {94, 5, LabelGirl2, 0, kSlower, kBy},
            {96, 5, LabelGirl2, 0, kSlower},
            {98, 6, LabelGirl2, 3, kSlower},
            {100, 20, LabelGirl2, 0, rv(0.16f, 0.5f, 0.5f, 0.5f), kNow, kClosure, "zoom"},
            {100, 21, LabelGirl2, 3, rv(0.17f, 0.5f, 1.5f, 0.0f, false), kBy},
            {102, 5, LabelGirl2, 0},
            {104, 5, LabelGirl2, 0},
            {108, 5, LabelGirl2, 0},
            {110, 11, LabelGirlSay, 0, kPacedHold, kNow, kNext},
            {110, 12, LabelBoySay, 1, kFixedHold, kBy, kNext},
            {110, 13, LabelGirlSay, 2, byTextSpeed(0.5f, 1.0f, 0.0f), kBy, kClosure, "face"},
            {110, 14, LabelBoySay, 3, kFixedHold, kBy, kNext},
            {110, 15, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {112, 11, LabelBoySay, 0, kCommonHold, kNow, kClosure, "laugh"},
            {112, 12, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {114, 11, LabelGirlSay, 0, kCommonHold, kNow, kNext},
            {114, 12, LabelBoySay, 1, kCommonHold, kBy, kNext},
            {114, 13, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {116, 14, LabelGirl2, 4},
            {118, 11, LabelGirl2, 0, kSlowLetters},
            {120, 11, LabelGirl2, 0, kSlowLetters},
            {122, 11, LabelGirl2, 0, rv(0.2f, 0.5f, 0.5f, 0.0f), kBy, kClosure, "rise"},
            {122, 12, LabelGirl2, 1, rv(0.12f, 2.5f, 0.5f, 0.0f, false), kBy},
            {124, 13, LabelGirl2, 2, rv(0.12f, 2.5f, 0.5f, 0.5f), kNow, kClosure, "laughing face"},
            {124, 14, LabelBoySay, 3, kit::kCommonReveal, kBy},
            {126, 5, LabelBoySay, 0, kCommonHold, kNow, kNext},
            {126, 6, LabelGirl2, 2, kCommonHold, kBy, kNext},
            {126, 7, LabelBoySay, 3, rv(0.12f, 0.5f, 0.5f, 0.8f), kBy, kNext},
            {126, 8, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {128, 5, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {130, 5, LabelGirl2, 0},
            {132, 5, LabelGirl2, 0},
            {136, 5, LabelGirl2, 0},
            {138, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "face"},
            {138, 12, LabelBoySay, 1, kFixedSlowHold, kBy, kNext},
            {138, 13, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {140, 11, LabelGirl2, 0},
            {144, 5, LabelGirl2, 0, kit::kCommonReveal, kBy},
            {146, 6, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {148, 5, LabelGirl2, 0},
            {150, 7, LabelGirl2, 4, rv(0.12f, 0.5f, 0.5f, 1.4f), kBy, kClosure, "eye gone"},
            {152, 5, LabelGirl2, 0},
            {154, 5, LabelGirl2, 0},
            {156, 11, LabelGirlSay, 0, kPaced, kNow, kClosure, "face"},
            {156, 12, LabelBoySay, 1, kFixedHold, kBy, kNext},
            {156, 13, LabelGirl2, 2, kit::kCommonReveal, kBy},
            {158, 11, LabelGirlSay, 0, kCommonHold, kNow, kClosure, "pulse"},
            {158, 12, LabelBoySay, 2, kFixedHold, kBy, kNext},
            {158, 13, LabelGirl2, 3, kit::kCommonReveal, kBy},
            {160, 11, LabelBoySay, 0, rv(0.12f, 1.5f, 0.5f, 1.1f), kNow, kNext},
            {160, 12, LabelGirl2, 2, kCommonHold, kBy, kNext},
            {160, 13, LabelBoySay, 3, kCommonHold, kBy, kNext},
            {160, 14, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {162, 11, LabelBoySay, 0, kCommonHold, kNow, kClosure, "laugh 1"},
            {162, 12, LabelGirl2, 1, kCommonHold, kBy, kNext},
            {162, 13, LabelBoySay, 2, kCommonHold, kBy, kClosure, "laugh 2"},
            {162, 14, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {164, 20, LabelGirlSay, 0, kCommonHold, kNow, kNext},
            {164, 21, LabelBoySay, 1, rv(0.12f, 0.5f, 0.5f, 0.3f, false), kBy, kClosure, "bell"},
            {164, 22, LabelGirl2, 2, kCommonLongHold, kBy, kClosure, "whisper"},
            {164, 23, LabelGirl2, 3, kFixed, kBy},
            {166, 12, LabelGirl2, 0},
            {170, 11, LabelGirl2, 0},
            {172, 5, LabelGirlSay, 0, kCommonHold, kNow, kClosure, "laugh"},
            {172, 6, LabelBoySay, 1, kFixedHold, kBy, kNext},
            {172, 7, LabelGirl2, 2, kCommonHold, kBy, kClosure, "brakes"},
            {172, 8, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {174, 5, LabelGirl2, 0, rv(0.23f, 0.5f, 0.5f, 1.0f), kNow, kNext},
            {174, 6, LabelGirl2, 1, kCommonHold, kBy, kClosure, "laugh"},
            {174, 7, LabelBoySay, 3, rv(0.12f, 1.0f, 0.5f, 0.5f, false), kBy, kNext},
            {174, 8, LabelGirl2, 4, kit::kCommonReveal, kBy},
            {176, 11, LabelBoySay, 0, kLongEndOwnPace, kNow, kClosure, "notice"},
            {176, 12, LabelGirl2, 1, kCommonHold, kBy, kNext},
            {176, 13, LabelBoySay, 2, kit::kCommonReveal, kBy},
            {178, 11, LabelGirl2, 0, rv(0.3f, 0.5f, 0.5f, 0.0f)},
            {180, 12, LabelBoySay, 1, kSlowLetters},
            {182, 11, LabelGirl2, 0},
            {184, 12, LabelGirl2, 1, kit::kCommonReveal, kBy},
            {186, 13, LabelBoySay, 2, kSlowLetters},
            {188, 11, LabelBoySay, 0, rv(0.12f, 0.0f, 0.0f, 0.4f, false), kNow, kClosure, "plea ends"},
            {190, 20, LabelBoySay, 0, rv(0.3f, 0.5f, 0.5f, 1.0f, false), kNow, kClosure, "cry"},
            {190, 21, LabelGirl2, 1, kCommonLongHold, kBy, kClosure, "pulse"},
            {190, 22, LabelBoySay, 2, rv(0.3f, 0.5f, 0.5f, 0.8f, false), kBy, kClosure, "scream"},
            silent({190, 23, LabelGirl2, 4, rv(0.048f, 0.5f, 0.5f, 0.0f, false), kBy, kClosure, "on"}),
        },
        // Texts.
        {
            {92, 5, "Ａ子にだけ聞こえて、私には聞こえない。\nなんだか、ずるい気がする。\nそういえば、霊感を高める方法を\n前にどこかで聞いたことがある。\n試してみる価値は、あるかもしれない。"},
            {94, 5, "以前、私は軽い気持ちで\n「幽霊なんていない」と書き込んだ。\nそれがきっかけで、ネットは大炎上。\n知らない人たちから、\n山のような言葉が届いた。"},
            {96, 5, "その中に、こんな言葉があった。\n霊感が弱いから見えないだけ。\n霊感は、鍛えれば高められる、と。"},
            {98, 6, "実際に、力が強くなったという人も\n何人もいたらしい。"},
            {100, 20, "方法は、二段階。\nまずは、五感を研ぎ澄ますこと。\n次に、瞑想をすること。"},
            {100, 21, "真面目な人たちが、そう言っていた。\n試してみる価値は、ある。"},
            {102, 5, "一段階目は、問題ない。\nこんな心霊スポットにいれば、\n嫌でも五感は研ぎ澄まされる。\n耳も、肌も、\nさっきからずっと張り詰めている。"},
            {104, 5, "問題は、二段階目だ。\n瞑想には、目を閉じる必要がある。\nでも、車を止めるわけにはいかない。\n運転しながら目を閉じるなんて……\nどうしよう？"},
            {108, 5, "五感が鋭くなっているのを感じる。\n今なら、できる気がする。\nでも、目を閉じて運転はできない。\nここは、Ａ子の力を借りよう。\n前を見ていてもらうのだ。"},
            {110, 11, "「Ａ子、少しの間、前を見ててくれる？」"},
            {110, 12, "「……」"},
            {110, 13, "「実はね、霊感を高めるために――」"},
            {110, 14, "「いいよ、見ててあげる」"},
            {110, 15, "Ａ子が、私の言葉をさえぎった。"},
            {112, 11, "「私のことは気にしないで。\n　ちゃんと前を見てるから。\n　安心して、目を閉じていいよ」"},
            {112, 12, "信頼できる相手がいると、\n不思議と感覚が冴えてくる。"},
            {114, 11, "「じゃあ、目を閉じるね」"},
            {114, 12, "「うん、ずっと見てる。\n　ずっと、見てるから」"},
            {114, 13, "私は、そっと目を閉じた。"},
            {116, 14, "時間はない。すぐに始めよう。"},
            {118, 11, "ゆっくりと、息を吸う。\nゆっくりと、息を吐く。\n呼吸の音だけに、耳を傾ける。\n考えるのではなく、\nただ、自分を見つめる。"},
            {120, 11, "心の中で、言葉を繰り返す。\n見えないものを、見る。\n聞こえないものを、聞く。\n体の感覚を、ひとつずつ手放していく。\n深く、深く、沈んでいく。"},
            {122, 11, "……静かだ。"},
            {122, 12, "――聞こえた。"},
            {124, 13, "女の子の声が、はっきりと。"},
            {124, 14, "「すごい！　聞こえたんだね！\n　おめでとう！」"},
            {126, 5, "「止まるの？\n　止まらないの？」"},
            {126, 6, "私は、思わず言葉に詰まった。"},
            {126, 7, "「よく考えて決めてね」"},
            {126, 8, "Ａ子の話を、思い出してみよう。"},
            {128, 5, "この廃道には、言い伝えがある。\n夜にこの道を走っていると、\nどこからか声が聞こえてくる。\n「止まって」と、\n運転する者に呼びかけるのだという。"},
            {130, 5, "声の主は、黒い何か。\nそれは車のあとを、どこまでも\n追いかけてくるらしい。\n何度も、何度も、\n止まってと呼びかけながら。"},
            {132, 5, "決して、その声に従ってはいけない。\n決して、車を止めてはいけない。\nＡ子は、確かにそう言っていた。\nでも、あの声は……\nどうしよう？"},
            {136, 5, "やはり、止まろう。\nあの声は、助けを求めていた。\nそれを無視して走り続けるのは、\nどうしても間違っている気がする。\n私は、ブレーキに足をかけた。"},
            {138, 11, "「Ａ子、車を止めるね」"},
            {138, 12, "「……そう」"},
            {138, 13, "Ａ子は、どこか\nがっかりしたような顔をしている。\nなぜ、そんな顔をするのだろう。"},
            {140, 11, "Ａ子の反応は、どこかおかしい。\n止まるなと言っていたのは彼女なのに、\n怒るでもなく、ただ黙っている。\nもう一度、考え直したほうが\nいいのかもしれない。"},
            {144, 5, "それでも、やはり止まろう。\n助けを求める声を、\n無視するわけにはいかない。\n私は、そう決めた。"},
            {146, 6, "私にも、私なりの考えがある。"},
            {148, 5, "悪い霊の声なら、誰にでも聞こえるはずだ。\nでも、この声は違った。\n瞑想をして、霊感を高めて、\nやっと聞こえた小さな声だ。"},
            {150, 7, "つまり、あれは地縛霊だ。"},
            {152, 5, "突然の事故で亡くなった人は、\n自分が死んだことに気づかず、\n弱い地縛霊となってさまようという。\nあの女の子も、きっとそうだ。\n誰かに、助けてほしいのだ。"},
            {154, 5, "たとえば、交通事故。\n親とはぐれた小さな子どもが、\nこの道で命を落とした。\nその子は今も親を探して、\n通りかかる車に呼びかけている。"},
            {156, 11, "「Ａ子、あれは地縛霊だよ」"},
            {156, 12, "「やっと気づいたんだね」"},
            {156, 13, "Ａ子は、最初から\nすべて知っていたかのように\n笑っていた。"},
            {158, 11, "「あの子を、助けてあげないと。\n　きっと、困ってるんだよ」"},
            {158, 12, "「ふふっ」"},
            {158, 13, "Ａ子が、気味の悪い笑みを\n浮かべている。"},
            {160, 11, "「あなたに気づいてもらうのは、\n　本当に大変だったんだから」"},
            {160, 12, "何を言っているのだろう？"},
            {160, 13, "「効き目が、遅かったね」"},
            {160, 14, "効き目……？"},
            {162, 11, "「あんなに頑張ってたのに」"},
            {162, 12, "頑張ってた……？"},
            {162, 13, "「やっと気づいてくれた。\n　よかったね」"},
            {162, 14, "Ａ子は、ひとりでしゃべっている。"},
            {164, 20, "「Ａ子、誰と話してるの？」"},
            {164, 21, "「え？　あの子だよ」"},
            {164, 22, "あの声の主……？"},
            {164, 23, "耳元で、ささやく声がした。\n「うしろにいるよ」と、はっきり。"},
            {166, 12, "怖い。\n振り向くのが、たまらなく怖い。\nでも、確かめたい気持ちもある。\nうしろに、いったい何がいるのか。\nどうしよう？"},
            {170, 11, "私は、うしろを見ない。\n見てしまえば、きっと終わりだ。\n振り向くより先に、\nまずは車を止めなければ。\nそれが、今やるべきことだ。"},
            {172, 5, "「車、止めてもいいよね？」"},
            {172, 6, "「うん、いいよ」"},
            {172, 7, "私は、ゆっくりと\nブレーキを踏み込んだ。"},
            {172, 8, "スピードが、落ちていく。"},
            {174, 5, "……"},
            {174, 6, "なのに、ある速さから先、\nスピードがまったく落ちない。"},
            {174, 7, "「この車は、止まらないよ」"},
            {174, 8, "車内に、笑い声が響いた。"},
            {176, 11, "「止まらないんだよ」"},
            {176, 12, "何を言っているの……？"},
            {176, 13, "「大丈夫だよ。\n　お姉ちゃんは、ずっと一緒だから。\n　ね、もう寂しくないよね」"},
            {178, 11, "Ａ子の様子が、変わった。"},
            {180, 12, "「ここは、どこ？\n　お父さん、お母さん、どこ？\n　お腹がすいたよ。\n　寒いよ、寒いよ」"},
            {182, 11, "小さな子どもが、泣いている。"},
            {184, 12, "ぞくり、と寒気がした。"},
            {186, 13, "「誰か、いるの？\n　行かないで。\n　置いていかないで」"},
            {188, 11, "「たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて\n　たすけて　たすけて　たすけて」"},
            {190, 20, "「本当に、覚えてないの？」"},
            {190, 21, "何を、言っているの……？"},
            {190, 22, "「絶対に、許さないから。\n　ねえ、お姉ちゃん」"},
            {190, 23, "ぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁぁ"},
        },
        tapRows(),
        // Closures that end labels.
        {
            {100, "zoom", slowZoom},
            {110, "face", faceCutsIn},
            {112, "laugh", delayedLaugh},
            {122, "rise", pictureFromBlack},
            {124, "laughing face", laughingFace},
            {138, "face", flatFace},
            {150, "eye gone", eyeGone},
            {156, "face", knowingFace},
            {158, "pulse", pulse158},
            {162, "laugh 1", laugh162a},
            {162, "laugh 2", laugh162b},
            {164, "bell", bell164},
            {164, "whisper", whisper},
            {172, "laugh", laugh172},
            {172, "brakes", carSlows},
            {174, "laugh", laugh174},
            {176, "notice", notice176},
            {188, "plea ends", pleaEnds},
            {190, "cry", cry190},
            {190, "pulse", pulse190},
            {190, "scream", scream190},
            {190, "on", on192},
        },
    };
    // The static is built on the first call and shared afterwards, so the rows must not depend on
    // any one scene; the builders receive the scene when they are called.
    return segment;
}

}  // namespace lap1
