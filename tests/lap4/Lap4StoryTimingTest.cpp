// The timing of the true story's effects, each to within a frame, and
// what they leave behind: the crash flash, the ghost's second quake (its
// line faded to invisible, not removed), the white-outs, the picture swap,
// the red chant lines, the fade to black, the caption's hold, the red
// ground that a tap takes back, the picture darkened at 97 and back at 100,
// the gone sheet unloaded again at 162; every effect with its node gone
// first.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Lap4TestSupport.h"

namespace lap4test {
namespace {

class Lap4StoryTimingTest : public Lap4Test {
protected:
    // A picture from `sheet` ("folder/name") as the current one (tag 17).
    Sprite* picture(EventScene5* s, const char* sheet, const char* frame) {
        kit::loadChapterSheet(sheet);
        return kit::addPicture(s, frame, Vec2(160, 278), 1.0f, 17);
    }
    RPGLabel* label(EventScene5* s, int tag) {
        RPGLabel* l = s->CreateRPGLabel(EventScene5::LabelKind(4), tag, "テスト", 15);
        l->setPosition(8, 118);
        return l;
    }
    // Every letter of the label shows nothing.
    bool invisible(Node* n) {
        const engine::testing::NodeSnapshot snap = driver->snapshot(n);
        if (snap.letters.empty()) return false;
        for (const engine::testing::LetterSnapshot& l : snap.letters)
            if (l.present && l.displayedOpacity != 0) return false;
        return true;
    }
    // Frames until the scene layer, once it has moved, stands still at
    // `home` again with nothing running on it.
    int framesUntilHome(EventScene5* s, const Vec2& home, int maxFrames = 600) {
        bool moved = false;
        return driver->stepUntil([&] {
            moved |= s->getPosition() != home;
            return moved && s->getPosition() == home && s->getNumberOfRunningActions() == 0;
        }, maxFrames);
    }
};

// Step 118: the crash picture slides in; 1 s later the crash sounds, the
// scene shakes under a white flash; the picture and its sheet are gone at
// 0.6 s, the scene is home at 0.8 s, and the page begins at 1.6 s as the
// flash goes.
TEST_F(Lap4StoryTimingTest, TheCrashFlash) {
    EventScene5* s = started();
    const Vec2 home = s->getPosition();
    runStep(s, 118);
    ASSERT_EQ(s->sceneStep, 119);
    ASSERT_NE(s->getChildByTag(17), nullptr);
    EXPECT_EQ(s->getChildByTag(17)->getPositionX(), -160);
    expectNearFrames(1 + framesUntilCall("118 crash flash", 200), 1.0, "the flash");
    EXPECT_EQ(testsupport::effectsPlayed(*driver).back(), "Sound/effect/car_crash.mp3");
    ASSERT_NE(s->getChildByTag(25), nullptr);
    EXPECT_EQ(s->getChildByTag(25)->getLocalZOrder(), 25);
    const int gone = driver->stepUntil(
        [&] { return s->getChildByTag(17) == nullptr && !sheetLoaded("game_picture4_5@2x.plist"); }, 200);
    expectNearFrames(gone, 0.6, "the picture gone");
    EXPECT_FALSE(textureLoaded("game_picture4_5@2x.png"));
    const int homeAgain = gone + framesUntilHome(s, home);
    expectNearFrames(homeAgain, 0.8, "the shake");
    EXPECT_EQ(s->getPosition(), home);
    expectNearFrames(homeAgain + framesUntilCall("118 chain 11", 200), 1.6, "the page");
    driver->step();
    EXPECT_EQ(s->getChildByTag(25), nullptr);
    EXPECT_EQ(s->sceneStep, 119);
}

// Step 134: the resolve ends, and the ghost quakes the scene again: the
// line is invisible 1 s later but still there, the flash of insight sounds
// at 4.1 s, the scene is home at 5.85 s, and the thought begins at 6.6 s as
// the ghost goes; the tap after it takes both labels.
TEST_F(Lap4StoryTimingTest, TheStoryGhostQuakeFadesTheResolveAway) {
    EventScene5* s = started();
    const Vec2 home = s->getPosition();
    runStep(s, 134);
    ASSERT_EQ(s->sceneStep, 135);
    auto* resolve = s->getChildByTag<RPGLabel>(11);
    ASSERT_NE(resolve, nullptr);
    EXPECT_EQ(resolve->getString(), "絶対に諦めない");
    ASSERT_GE(framesUntilCall("134 ghost quake", 1000), 0);
    EXPECT_FALSE(invisible(resolve));
    testsupport::AudioWindow audio(*driver);
    ASSERT_NE(s->getChildByTag(19), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(19)).spriteFrameName, "game_picture_14.png");
    driver->step(framesOf(1.0));
    EXPECT_EQ(s->getChildByTag(11), resolve);
    EXPECT_TRUE(invisible(resolve));
    const int insight = driver->stepUntil(
        [&] { return audio.count("effect play", "Sound/effect/hirameki.mp3") == 1; }, 400);
    expectNearFrames(framesOf(1.0) + insight, 4.1, "the insight");
    EXPECT_EQ(s->getChildByTag(19)->getOpacity(), 255);
    const int homeAgain = framesOf(1.0) + insight + framesUntilHome(s, home);
    expectNearFrames(homeAgain, 5.85, "the quake");
    expectNearFrames(homeAgain + framesUntilCall("134 ghost chain 12", 200), 6.6, "the thought");
    driver->step();
    EXPECT_EQ(s->getChildByTag(19), nullptr);
    EXPECT_EQ(s->getChildByTag(11), resolve);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 1000), 0);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->getChildByTag(11), nullptr);
    EXPECT_EQ(s->getChildByTag(12), nullptr);
    EXPECT_EQ(stepUntilStep(s, 137, 60), framesOf(0.4));
}

// The three white-outs: the white layer (z 46) covers the screen at 5.6 s,
// when the labels and the picture go; the follow-up runs at 7.6 s with the
// layer transparent, and the layer goes.
TEST_F(Lap4StoryTimingTest, TheWhiteOuts) {
    struct Case {
        int step;
        int label;
        const char* followUp;
        int next;  // the step the follow-up leads to, or 0
    };
    for (const Case& c : {Case{172, 11, "172 chain 12", 0}, Case{176, 11, "176 chain 12", 0},
                          Case{192, 20, "192 to 194", 194}}) {
        SCOPED_TRACE(c.step);
        EventScene5* s = started();
        picture(s, "game_picture_6/game_picture6_6", "game_picture6_6.png");
        label(s, c.label);
        testsupport::AudioWindow audio(*driver);
        runStep(s, c.step);
        EXPECT_EQ(audio.count("music play", "Sound/effect/ghost_calling.mp3"), 1);
        // Held: it removes itself right after the follow-up.
        const kit::Retained<Node> white(s->getChildByTag(46));
        ASSERT_TRUE(white);
        EXPECT_EQ(white->getLocalZOrder(), 46);
        const std::string clearing = std::to_string(c.step) + " white";
        const int cleared = 1 + framesUntilCall(clearing, 600);
        expectNearFrames(cleared, 5.6, "the clearing");
        EXPECT_EQ(white->getOpacity(), 255);
        EXPECT_EQ(s->getChildByTag(c.label), nullptr);
        EXPECT_EQ(s->getChildByTag(17), nullptr);
        EXPECT_EQ(sheetLoaded("game_picture6_6@2x.plist"), c.step != 172);
        expectNearFrames(cleared + framesUntilCall(c.followUp, 200), 7.6, "the follow-up");
        EXPECT_EQ(white->getOpacity(), 0);
        driver->step();
        EXPECT_EQ(s->getChildByTag(46), nullptr);
        if (c.next) {
            EXPECT_GE(stepUntilStep(s, c.next + 1, 3), 0);
        }
        leave();
    }
}

// Step 170: the picture darkens away, shows Suzune's farewell while black
// and invisible, comes back in 0.5 s, and her line begins at 1.0 s.
TEST_F(Lap4StoryTimingTest, ThePictureSwap) {
    EventScene5* s = started();
    Sprite* p = picture(s, "game_picture_6/game_picture6_5", "game_picture6_5.png");
    runStep(s, 170);
    EXPECT_TRUE(sheetLoaded("game_picture6_6@2x.plist"));
    const int swapped = 1 + framesUntilCall("170 picture swap", 200);
    expectNearFrames(swapped, 0.5, "the swap");
    EXPECT_EQ(driver->snapshot(p).spriteFrameName, "game_picture6_6.png");
    EXPECT_EQ(p->getOpacity(), 0);
    EXPECT_EQ(p->getDisplayedColor(), Color3B(0, 0, 0));
    expectNearFrames(swapped + framesUntilCall("170 chain 11", 200), 1.0, "the line");
    EXPECT_EQ(p->getOpacity(), 255);
    EXPECT_EQ(p->getDisplayedColor(), Color3B(255, 255, 255));
}

// Step 130: three chant lines; the first turns red at once, the second
// begins turning red at 3.2 s, the third at 5.9 s; the third's end leads
// to 132, which clears them and goes straight on to 134.
TEST_F(Lap4StoryTimingTest, TheRedChantLines) {
    EventScene5* s = started();
    runStep(s, 130);
    ASSERT_EQ(s->sceneStep, 131);
    struct Line {
        int tag;
        float size;
        Vec2 at;
        float rotation;
    };
    for (const Line& l : {Line{11, 40, Vec2(8, 450), 30}, Line{12, 40, Vec2(8, 250), -20}, Line{13, 50, Vec2(8, 440), 0}}) {
        auto* line = s->getChildByTag<RPGLabel>(l.tag);
        ASSERT_NE(line, nullptr) << l.tag;
        EXPECT_EQ(line->getPosition(), l.at);
        EXPECT_FLOAT_EQ(line->getRotation(), l.rotation);
        EXPECT_TRUE(driver->snapshot(line).cascadeColor);
    }
    const int second = 1 + framesUntilCall("130 red line 12", 400);
    expectNearFrames(second, 3.2, "the second line");
    expectNearFrames(second + framesUntilCall("130 red line 13", 400), 5.9, "the third line");
    driver->step(framesOf(2.0));
    EXPECT_GT(s->getChildByTag(13)->getColor().g, 0);
    EXPECT_LT(s->getChildByTag(13)->getColor().g, 255);
    ASSERT_GE(framesUntilCall("130 to 132", 3000), 0);
    std::vector<int> seen;
    driver->stepUntil([&] {
        seen.push_back(s->sceneStep);
        return s->sceneStep == 135;
    }, 10);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 133), 0);
    EXPECT_EQ(s->getChildByTag(13), nullptr);
    EXPECT_EQ(s->getChildByTag<RPGLabel>(11)->getString(), "絶対に諦めない");
    EXPECT_STREQ(s->getChildByTag<RPGLabel>(12)->getString().c_str(), lap4::script().texts.find(134, 12));
}

// Step 194: the friend's face bursts in; 0.4 s later her music begins the
// last thought; its end fades to black, and 2.0 s later ending 31 starts
// on the black layer, which stays.
TEST_F(Lap4StoryTimingTest, TheFadeToBlackLeadsToTheEnding) {
    EventScene5* s = started();
    testsupport::AudioWindow audio(*driver);
    runStep(s, 194);
    Node* face = s->getChildByTag(17);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(driver->snapshot(face).spriteFrameName, "man_b_6.png");
    EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sound/effect/horror_suprise2.mp3"});
    expectNearFrames(1 + framesUntilCall("194 music cue", 100), 0.4, "the music");
    EXPECT_EQ(audio.count("music play", "Sound/bgm_thrill_short.mp3"), 1);
    EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
    ASSERT_GE(framesUntilCall("194 fade to black", 3000), 0);
    Node* black = s->getChildByTag(25);
    ASSERT_NE(black, nullptr);
    expectNearFrames(framesUntilCall("194 to 200", 200), 2.0, "the ending");
    EXPECT_EQ(black->getOpacity(), 255);
    // Step 200 ran in the same frame, and ended at 202.
    EXPECT_EQ(s->sceneStep, 202);
    EXPECT_EQ(s->getChildByTag(25), black);
    ASSERT_NE(s->getChildByTag(26), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, "True End / 成仏");
}

// The music cues, the music breaks and the friend's laughing face, from
// the step or from the end of the label that starts them: each cue runs
// after its delay, and the next one (the label it begins) follows.
TEST_F(Lap4StoryTimingTest, TheMusicCuesAndTheLaughingFace) {
    struct Case {
        int step;
        bool fromLabelEnd;  // the cue is label 11's end closure
        const char* first;
        double firstAt;
        const char* then;
        double thenAt;
        const char* music;  // what the music channel plays by then, or null
    };
    for (const Case& c : {Case{136, false, "136 music cue", 0.9, nullptr, 0, "Sound/bgm_think.mp3"},
                          Case{160, true, "160 music break", 0, "160 chain 12", 0.5, nullptr},
                          Case{166, true, "166 picture lift", 0, "166 music cue", 0.5, "Sound/bgm_end_1.mp3"},
                          Case{174, false, "174 laughing face", 1.1, "174 laughing face chain 11", 1.4, nullptr}}) {
        SCOPED_TRACE(c.step);
        EventScene5* s = started();
        testsupport::AudioWindow audio(*driver);
        runStep(s, c.step);
        int at = 0;
        if (c.fromLabelEnd) {
            for (const kit::LabelRow* row : *lap4::script().labels(c.step))
                if (row->tag == 11) lap4::script().closure(*s, *row)->execute();
            EXPECT_TRUE(called(c.first));
            EXPECT_EQ(audio.count("music stop"), 1);
        } else {
            at = 1 + framesUntilCall(c.first, 200);
            expectNearFrames(at, c.firstAt, c.first);
        }
        if (c.then) expectNearFrames(at + framesUntilCall(c.then, 200), c.thenAt, c.then);
        if (c.music) {
            EXPECT_EQ(audio.count("music play", c.music), 1);
        }
        if (c.step == 174) {
            Node* face = s->getChildByTag(17);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(driver->snapshot(face).spriteFrameName, "man_b_1.png");
            EXPECT_FLOAT_EQ(face->getScale(), 1.8f);
            EXPECT_EQ(audio.count("effect play", "Sound/voice/a_laugh_1.mp3"), 1);
        }
        restart();
    }
}

// The caption holds until the step timer has passed 7.0 s, or to the call
// after a tap; then it fades out over 0.5 s, its timer cleared, and hands
// over to the ending scene (StepIdle at once, every sound ended).
TEST_F(Lap4StoryTimingTest, TheCaptionHoldsSevenSecondsOrUntilATap) {
    for (bool tapped : {false, true}) {
        SCOPED_TRACE(tapped);
        EventScene5* s = started();
        runStep(s, 200);
        ASSERT_EQ(s->sceneStep, 202);
        driver->step();
        ASSERT_EQ(s->sceneStep, EventScene5::kStepCaptionHold);
        if (tapped) {
            driver->step(30);
            tap(Vec2(160, 300));
            EXPECT_LE(stepUntilStep(s, 205, 5), 2);
        } else {
            expectNearFrames(1 + stepUntilStep(s, 204, 600), 7.0, "the hold");
            ASSERT_EQ(stepUntilStep(s, 205, 5), 1);
        }
        testsupport::AudioWindow audio(*driver);
        expectNearFrames(1 + framesUntilCall("204 ending hand-over", 100), 0.5, "the fade");
        EXPECT_EQ(s->sceneStep, EventScene5::kStepIdle);
        // The fade cleared the timer, and the wait for the hand-over only waits.
        EXPECT_EQ(s->stepTimer, 0.0f);
        EXPECT_EQ(audio.count("effect stopAll"), 1);
        EXPECT_EQ(audio.count("music stop"), 1);
        EXPECT_TRUE(driver->isTransition());
        ASSERT_GE(driver->stepUntil([&] { return running() == "EndingScene"; }, 200), 0);
        restart();
    }
}

// The friend finishes his story at 96; the player's tap darkens the
// picture away but leaves it, the accusing voice speaks over the dark, and
// at 100 the same picture fades in again within 0.3 s.
TEST_F(Lap4StoryTimingTest, ThePictureDarkenedAt97ComesBackAt100) {
    EventScene5* s = started();
    picture(s, "game_picture_5/game_picture5_2", "game_picture5_2.png");
    runStep(s, 96);
    ASSERT_EQ(s->sceneStep, 97);
    s->createFuncAppearTextsend()->execute();
    tap(Vec2(160, 300));
    ASSERT_GE(stepUntilStep(s, 99, 60), 0);
    ASSERT_NE(s->getChildByTag(17), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "game_picture5_2.png");
    EXPECT_EQ(s->getChildByTag(17)->getOpacity(), 0);
    ASSERT_NE(s->getChildByTag<RPGLabel>(11), nullptr);
    EXPECT_EQ(s->getChildByTag<RPGLabel>(11)->getString(), "おまえだ");
    ASSERT_GE(stepUntilStep(s, 101, 1200), 0);
    driver->step(framesOf(0.3) + 1);
    ASSERT_NE(s->getChildByTag(17), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "game_picture5_2.png");
    EXPECT_EQ(s->getChildByTag(17)->getOpacity(), 255);
    EXPECT_TRUE(sheetLoaded("game_picture5_2@2x.plist"));
}

// Suzune's second picture goes with its sheet at 160; step 162 unloads
// that sheet once more, which leaves both caches as they were but for the
// third picture's sheet, and the story goes on to her next page.
TEST_F(Lap4StoryTimingTest, Step162UnloadsTheGoneSheetAgainAndNothingChanges) {
    EventScene5* s = started();
    runStep(s, 158);
    driver->step(framesOf(1.0));
    ASSERT_TRUE(sheetLoaded("game_picture6_2@2x.plist"));
    s->removeChildByTag(17, true);
    runStep(s, 160);
    ASSERT_FALSE(sheetLoaded("game_picture6_2@2x.plist"));
    ASSERT_FALSE(textureLoaded("game_picture6_2@2x.png"));
    std::vector<std::string> sheets = driver->loadedSheets();
    std::vector<std::string> textures = driver->textureKeys();
    runStep(s, 162);
    EXPECT_EQ(s->sceneStep, 163);
    std::vector<std::string> sheetsNow = driver->loadedSheets();
    std::vector<std::string> texturesNow = driver->textureKeys();
    for (std::vector<std::string>* v : {&sheets, &textures, &sheetsNow, &texturesNow}) std::sort(v->begin(), v->end());
    std::vector<std::string> newSheets, newTextures, lostSheets, lostTextures;
    std::set_difference(sheetsNow.begin(), sheetsNow.end(), sheets.begin(), sheets.end(), std::back_inserter(newSheets));
    std::set_difference(sheets.begin(), sheets.end(), sheetsNow.begin(), sheetsNow.end(), std::back_inserter(lostSheets));
    std::set_difference(texturesNow.begin(), texturesNow.end(), textures.begin(), textures.end(),
                        std::back_inserter(newTextures));
    std::set_difference(textures.begin(), textures.end(), texturesNow.begin(), texturesNow.end(),
                        std::back_inserter(lostTextures));
    EXPECT_EQ(lostSheets, std::vector<std::string>{});
    EXPECT_EQ(lostTextures, std::vector<std::string>{});
    ASSERT_EQ(newSheets.size(), 1u);
    EXPECT_NE(newSheets[0].find("game_picture6_3@2x.plist"), std::string::npos) << newSheets[0];
    ASSERT_EQ(newTextures.size(), 1u);
    EXPECT_NE(newTextures[0].find("game_picture6_3@2x.png"), std::string::npos) << newTextures[0];
    ASSERT_NE(s->getChildByTag(17), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "game_picture6_3.png");
    auto* page = s->getChildByTag<RPGLabel>(11);
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->getString().c_str(), lap4::script().texts.find(162, 11));
    s->createFuncAppearTextsend()->execute();
    tap(Vec2(160, 300));
    EXPECT_GE(stepUntilStep(s, 165, 60), 0);
}

// The ground turns red over 10 s at step 120; the tap at 121 stops it
// wherever it got to and takes it back to black in 0.3 s, for good.
TEST_F(Lap4StoryTimingTest, TheTapAt121StopsTheRedGround) {
    EventScene5* s = started();
    runStep(s, 120);
    Node* ground = s->getChildByTag(10);
    driver->step(framesOf(3.0));
    const uint8_t red = ground->getColor().r;
    EXPECT_GT(red, 50);
    EXPECT_LT(red, 120);
    s->createFuncAppearTextsend()->execute();
    tap(Vec2(160, 300));
    driver->step(framesOf(0.3));
    EXPECT_EQ(ground->getColor(), Color3B(0, 0, 0));
    driver->step(framesOf(8.0));
    EXPECT_EQ(ground->getColor(), Color3B(0, 0, 0));
}

// Each effect whose node the flow has taken away first does nothing to it
// and still goes on: no crash, the sound it makes is still heard, the next
// label begins where it can, the story reaches the step after. A label's
// end closure is made while its label stands, then run once the node is
// gone; a row without a call goes on by the tap that ends its text.
TEST_F(Lap4StoryTimingTest, EffectsWithTheirNodeGoneDoNothing) {
    struct Case {
        int step;
        std::vector<int> gone;
        const char* call;  // the call that still runs, or null: a tap goes on
        int endOf;         // the label whose end closure runs at once, or -1
        int then = 0;      // the step reached after it (0: the wait after the step)
        const char* heard = nullptr;  // an audio call it still makes, and its file
        const char* file = "";
    };
    const char* laugh = "Sound/voice/a_laugh_1.mp3";
    for (const Case& c : {Case{100, {17}, "100 chain 11", -1, 0, "music play", "Sound/effect/car.mp3"},
                          Case{118, {17}, "118 chain 11", -1}, Case{120, {10}, nullptr, -1, 123, "music stop"},
                          Case{130, {12, 13}, "130 red line 13", -1},
                          Case{134, {11}, "134 ghost chain 12", 11},
                          Case{136, {11}, "136 music cue", -1, 0, "music play", "Sound/bgm_think.mp3"},
                          Case{160, {11, 12}, "160 chain 12", 11, 0, "music stop"},
                          Case{166, {17}, "166 music cue", 11, 0, "music play", "Sound/bgm_end_1.mp3"},
                          Case{172, {11, 17}, "172 chain 12", -1},
                          Case{174, {11}, "174 laughing face chain 11", -1, 0, "effect play", laugh},
                          Case{176, {11, 17}, "176 chain 12", -1}, Case{192, {20, 17}, "192 to 194", -1, 195},
                          Case{194, {20}, "194 music cue", -1, 0, "music play", "Sound/bgm_thrill_short.mp3"},
                          Case{200, {26}, "204 ending hand-over", -1, EventScene5::kStepIdle, "music stop"}}) {
        SCOPED_TRACE(c.step);
        EventScene5* s = started();
        testsupport::AudioWindow audio(*driver);
        // Gone before the step runs, and again once it has made its own.
        for (int tag : c.gone) s->removeChildByTag(tag, true);
        runStep(s, c.step);
        engine::CallFunc* end = nullptr;
        if (c.endOf >= 0) {
            for (const kit::LabelRow* row : *lap4::script().labels(c.step))
                if (row->tag == c.endOf) end = lap4::script().closure(*s, *row);
        }
        for (int tag : c.gone) s->removeChildByTag(tag, true);
        if (end) end->execute();
        if (c.call) {
            ASSERT_GE(framesUntilCall(c.call, 3000), 0);
        } else {
            driver->step(framesOf(2.0));
            s->createFuncAppearTextsend()->execute();
            tap(Vec2(160, 300));
        }
        if (c.then) {
            EXPECT_GE(stepUntilStep(s, c.then, 60), 0);
        } else {
            // Still at the step: nothing made the nodes again.
            for (int tag : c.gone) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
            EXPECT_EQ(s->sceneStep, c.step + 1);
        }
        if (c.heard) {
            EXPECT_EQ(audio.count(c.heard, c.file), 1) << c.heard << " " << c.file;
        }
        if (c.then == EventScene5::kStepIdle) {
            EXPECT_GE(driver->stepUntil([&] { return running() == "EndingScene"; }, 200), 0);
        }
        leave();
    }
    // The effect finds nothing to act on: nothing begins, the story waits
    // at the step after (the swap's picture, the friend's faded story).
    struct Idle {
        int step;
        int gone;
        const char* never;
    };
    for (const Idle& c : {Idle{170, 17, "170 picture swap"}, Idle{128, 20, "128 chain 11"}}) {
        SCOPED_TRACE(c.step);
        EventScene5* s = started();
        s->removeChildByTag(c.gone, true);
        runStep(s, c.step);
        driver->step(framesOf(2.0));
        EXPECT_FALSE(called(c.never));
        EXPECT_EQ(s->sceneStep, c.step + 1);
        leave();
    }
}

}  // namespace
}  // namespace lap4test
