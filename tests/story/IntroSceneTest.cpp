// The intro: a whole run to the title, its records, its timings, the
// gallery replay and the close button in the middle of the walls.
#include <filesystem>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "engine/graphics/Label.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"
#include "scene/story/IntroScene.h"
#include "ui/RPGLabel.h"

namespace storytest {
namespace {

class IntroTest : public StoryTest {
protected:
    IntroScene* intro() const { return driver->findNode<IntroScene>(); }

};

// A first launch: the player watches the intro, taps at the two marks and
// presses back now and then. The intro ends at the title with the first
// launch over and the intro's checkpoint reached and cleared in the files.
TEST_F(IntroTest, HeadlessRunTapsThroughToTheTitle) {
    start<IntroScene>(IntroScene::scene());
    const std::vector<int> seen = playThrough(intro(), true);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 5, 7, 8, 9, 11, 13, 14, 15, 17, 41}));
    EXPECT_EQ(exitAds(), static_cast<int>(seen.size()) - 1);  // the last was seen after leaving
    EXPECT_EQ(effectCount("Sound/text_send.mp3"), 2);
    ASSERT_NE(settledOn<TitleScene>(), nullptr);
    DataSystem system;
    ASSERT_TRUE(savedSettings(system));
    EXPECT_EQ(system.firstLaunch, 0);
    DataPlayer player;
    ASSERT_TRUE(savedProgress(player));
    EXPECT_EQ(player.checkpointReached[0], 1);
    EXPECT_EQ(player.checkpointCleared[0], 1);
}

// The end's saves: the settings only while the first launch was still set,
// the progress every time; a progress file that cannot be written (a
// directory in its place) still leads to the title.
TEST_F(IntroTest, EndSavesAsFlagsSayAndLeavesEvenWhenTheSaveFails) {
    struct Case {
        const char* name;
        int firstLaunch;
        bool flagsSet;
        bool blocked;
    };
    for (const Case& c : {Case{"first launch", 1, false, false}, Case{"later launch, flags set", 0, true, false},
                          Case{"save fails", 1, false, true}}) {
        SCOPED_TRACE(c.name);
        restart();
        testsupport::settings().firstLaunch = c.firstLaunch;
        testsupport::progress().checkpointReached[0] = c.flagsSet;
        testsupport::progress().checkpointCleared[0] = c.flagsSet;
        if (c.blocked) std::filesystem::create_directory(testsupport::progressPath(*driver));
        IntroScene* s = start<IntroScene>(IntroScene::scene());
        s->sceneStep = 16;  // the flashes, then the end
        ASSERT_NE(settledOn<TitleScene>(30 * kFrame), nullptr);
        EXPECT_EQ(fileWritten("System"), c.firstLaunch == 1);
        DataPlayer player;
        if (c.blocked) {
            EXPECT_TRUE(std::filesystem::is_directory(testsupport::progressPath(*driver)));
        } else {
            ASSERT_TRUE(savedProgress(player));
            EXPECT_EQ(player.checkpointReached[0], 1);
            EXPECT_EQ(player.checkpointCleared[0], 1);
        }
    }
}

// After the second tap the three walls pour out; wall C has revealed its
// last letter about 11.6 s later, which stops the chatter at once and leads
// on. The walls themselves make no letter sound.
TEST_F(IntroTest, WallCEndsAbout11Point6SecondsAfterTheTapAndStopsTheChatter) {
    IntroScene* s = start<IntroScene>(IntroScene::scene());
    ASSERT_TRUE(advance(s));
    ASSERT_TRUE(advance(s));
    const long walls = frameAtStep(intro(), 11);
    const long dark = frameAtStep(intro(), 13);
    // 11.6 s, plus the frame in which the label's end call, started as its
    // last letter shows, first runs.
    EXPECT_NEAR(dark - walls, 11.6 * kFrame + 1, 1);
    long lastChatter = 0;
    int chatters = 0;
    for (const engine::AudioCall& c : driver->audioCalls())
        if (c.name() == "effect play" && c.file == "Sound/text_girl.wav" && c.frame > walls) {
            lastChatter = c.frame;
            ++chatters;
        }
    // One every 0.08 s from the step on (the letter-sound gap of the walls
    // would allow no more than that either way).
    EXPECT_NEAR(chatters, 11.6 / 0.08, 2);
    EXPECT_LE(lastChatter, dark);
    const int heard = effectCount("Sound/text_girl.wav");
    driver->step(120);
    EXPECT_EQ(effectCount("Sound/text_girl.wav"), heard);
}

// The warning flashes one giant letter at a time at its set times, the
// closing sound follows, and the intro ends 8.3 s after the flashes began.
TEST_F(IntroTest, NineLettersFlashAtTheirTimesAndTheIntroEnds8Point3SecondsLater) {
    IntroScene* s = start<IntroScene>(IntroScene::scene());
    s->retain();
    s->sceneStep = 16;
    const long begin = frameAtStep(intro(), 17);
    struct Seen {
        std::string letter;
        long frame;
    };
    std::vector<Seen> letters;
    long ended = -1;
    for (int f = 0; f < 10 * kFrame && ended < 0; ++f) {
        driver->step();
        auto* label = s->getChildByTag<engine::Label>(2);
        if (label && (letters.empty() || letters.back().letter != label->getString()))
            letters.push_back({label->getString(), driver->frame()});
        if (s->isLeaving()) ended = driver->frame();
    }
    const char* expected[] = {"く", "る", "ま", "に", "き", "を", "つ", "け", "て"};
    const double times[] = {0.0, 0.8, 1.5, 2.0, 2.4, 2.8, 3.2, 3.6, 4.0};
    ASSERT_EQ(letters.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(expected[i]);
        EXPECT_EQ(letters[i].letter, expected[i]);
        EXPECT_NEAR(letters[i].frame - begin, times[i] * kFrame, 1);
    }
    EXPECT_NEAR(ended - begin, 8.3 * kFrame, 1);
    EXPECT_EQ(effectCount("Sound/effect/suzune.mp3"), 1);
    s->release();
}

// A replay of the intro from the gallery runs to its end and returns to
// the gallery; no file is written.
TEST_F(IntroTest, ReplayEndsInTheGalleryWithNoFileWritten) {
    CommonGlobal::getInstance().galleryReplay = true;
    start<IntroScene>(IntroScene::scene());
    playThrough(intro(), false);
    EXPECT_NE(settledOn<GalleryScene>(), nullptr);
    EXPECT_FALSE(fileWritten("PlayLayer_0"));
    EXPECT_FALSE(fileWritten("System"));
}

// In a replay the player closes the intro while the walls pour out: one
// fade to one gallery; the chatter, the walls' cues and the intro's end
// stay silent for good, and the scene keeps its leaving value.
TEST_F(IntroTest, CloseDuringTheWallsSilencesEveryLaterCallback) {
    CommonGlobal::getInstance().galleryReplay = true;
    IntroScene* s = start<IntroScene>(IntroScene::scene());
    s->retain();
    ASSERT_TRUE(advance(s));
    ASSERT_TRUE(advance(s));
    frameAtStep(intro(), 11);
    driver->step(2 * kFrame);
    tap(kCloseButton);
    expectOneQuietFadeToTheGallery(40 * kFrame);
    EXPECT_EQ(s->sceneStep, IntroScene::kStepLeaving);
    EXPECT_FALSE(fileWritten("PlayLayer_0"));
    s->release();
}

// Outside a replay there is no close button: a tap at its place is an
// ordinary tap, which does nothing before the text has ended and advances
// it once the mark shows.
TEST_F(IntroTest, WithoutAReplayTheCloseButtonsPlaceIsAnOrdinaryTap) {
    IntroScene* s = start<IntroScene>(IntroScene::scene());
    ASSERT_EQ(s->getChildByTag(IntroScene::kTagClose), nullptr);
    tap(kCloseButton);  // the text is not there yet: nothing
    EXPECT_EQ(s->sceneStep, 1);
    ASSERT_GE(stepUntilStep(s, 3), 0);
    driver->step(kFrame);
    tap(kCloseButton);  // the text is still being revealed: nothing
    EXPECT_EQ(s->sceneStep, 3);
    EXPECT_EQ(effectCount("Sound/text_send.mp3"), 0);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 30 * kFrame), 0);
    EXPECT_EQ(s->sceneStep, 3);
    tap(kCloseButton);
    EXPECT_EQ(s->sceneStep, 5);  // 4 acted at once in the next update
    EXPECT_EQ(effectCount("Sound/text_send.mp3"), 1);
}

}  // namespace
}  // namespace storytest
