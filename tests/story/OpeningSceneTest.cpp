// The opening: a whole run into the first lap, the taps that do nothing,
// the flashes and the jolt at two text speeds, the ghost's vibration, the
// gallery replay and the close button during the whisper.
#include <filesystem>
#include <string>
#include <vector>

#include "StoryTestSupport.h"
#include "engine/core/Trace.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/front/GalleryScene.h"
#include "scene/story/OpeningScene.h"
#include "ui/RPGLabel.h"

namespace storytest {
namespace {

class OpeningTest : public StoryTest {
protected:
    OpeningScene* opening() const { return driver->findNode<OpeningScene>(); }

};

// The first line starts about 1.0 s after the scene begins updating.
TEST_F(OpeningTest, FirstLineComesAboutOneSecondAfterUpdatesStart) {
    OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
    const long first = driver->frame() + 1;  // its updates start with the next frame
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(8) != nullptr; }, 3 * kFrame), 0);
    EXPECT_NEAR(driver->frame() - first, 1.0 * kFrame, 1);
    EXPECT_EQ(s->sceneStep, 3);
}

// A first game: the player reads the opening, tapping at every mark and
// pressing back at every step. The tap at 11 jumps to the midnight voice;
// the last tap saves the opening's checkpoint reached and cleared and the
// first lap starts at its step 2 (its first checkpoint is saved).
TEST_F(OpeningTest, HeadlessRunSavesAndStartsTheFirstLapAtStepTwo) {
    start<OpeningScene>(OpeningScene::scene());
    const std::vector<int> seen = playThrough(opening(), true);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 5, 7, 9, 11, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39}));
    EXPECT_EQ(exitAds(), static_cast<int>(seen.size()) - 1);
    EXPECT_EQ(effectCount("Sound/text_send.mp3"), 13);
    DataPlayer player;
    ASSERT_TRUE(savedProgress(player));
    EXPECT_EQ(player.checkpointReached[1], 1);
    EXPECT_EQ(player.checkpointCleared[1], 1);
    EventScene* lap = settledOn<EventScene>();
    ASSERT_NE(lap, nullptr);
    ASSERT_GE(driver->stepUntil([&] { return savedProgress(player) && player.currentCheckpoint == 2; }, 5 * kFrame), 0);
}

// A crafted record that already holds the flags is saved again; a progress
// file that cannot be written still leads into the first lap.
TEST_F(OpeningTest, LastTapSavesEvenWhenSetAndLeavesWhenTheSaveFails) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "save fails" : "flags set");
        restart();
        testsupport::progress().checkpointReached[1] = 1;
        testsupport::progress().checkpointCleared[1] = 1;
        if (blocked) std::filesystem::create_directory(testsupport::progressPath(*driver));
        OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
        s->sceneStep = 36;
        ASSERT_TRUE(advance(s, 30 * kFrame));
        EXPECT_EQ(s->sceneStep, OpeningScene::kStepLeaving);
        DataPlayer player;
        EXPECT_EQ(savedProgress(player), !blocked);
        EXPECT_NE(settledOn<EventScene>(), nullptr);
    }
}

// While the whisper or the black thing runs (steps 19 and 25) a tap does
// nothing, even with the mark shown, and plays no advance sound.
TEST_F(OpeningTest, TapsAtTheWhisperStepsDoNothing) {
    for (int step : {18, 24}) {
        SCOPED_TRACE(step);
        restart();
        OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
        s->sceneStep = step;
        driver->step(kFrame);
        ASSERT_EQ(s->sceneStep, step + 1);
        engine::CallFunc* show = s->createFuncAppearTextsend();
        show->retain();
        show->execute();
        show->release();
        tap(kAnywhere);
        EXPECT_EQ(s->sceneStep, step + 1);
        EXPECT_EQ(effectCount("Sound/text_send.mp3"), 0);
    }
}

// The black thing's fall: the whisper goes and the phone vibrates 0.4 s.
TEST_F(OpeningTest, GhostFallVibratesFourTenthsOfASecond) {
    OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
    s->sceneStep = 24;
    ASSERT_GE(stepUntilStep(s, 27, 30 * kFrame), 0);  // 26 acts at once
    std::vector<std::string> vibrations;
    for (const engine::TraceRecord& r : driver->traceOf("device"))
        if (r.str("op") == "vibrate") vibrations.push_back(engine::trace::toJson(r));
    ASSERT_EQ(vibrations.size(), 1u);
    EXPECT_NE(vibrations[0].find("\"seconds\":0.4"), std::string::npos) << vibrations[0];
    EXPECT_EQ(effectCount("Sound/effect/jibako.mp3"), 1);
}

// The five flashes of step 26 and the jolt of step 28 follow the text
// speed: at play rate 0.5 they come twice as fast as at 1.0.
TEST_F(OpeningTest, FlashesAndJoltScaleWithThePlayRate) {
    for (float rate : {1.0f, 0.5f}) {
        SCOPED_TRACE(rate);
        restart();
        RPGLabel::setPlayRate(rate);
        OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
        s->sceneStep = 26;
        const long flashes = frameAtStep(opening(), 27);
        std::vector<long> peaks;
        bool dark = false;
        for (int f = 0; f < 15 * kFrame; ++f) {
            driver->step();
            engine::Node* layer = s->getChildByTag(OpeningScene::kTagFlash);
            const bool now = layer && layer->getOpacity() == 255;
            if (now && !dark) peaks.push_back(driver->frame() - flashes);
            dark = now;
        }
        const std::vector<float> delays = OpeningScene::flashDelays(rate);
        ASSERT_EQ(peaks.size(), 5u);
        double t = 0.0;
        for (size_t i = 0; i < 5; ++i) {
            t += delays[i] + 0.1;
            EXPECT_NEAR(peaks[i], t * kFrame, 1) << "flash " << i;
            t += 0.1;
        }
        EXPECT_NEAR(delays[0], 4.3 * rate, 1e-5);
        EXPECT_EQ(s->getChildByTag(OpeningScene::kTagFlash), nullptr);

        s->sceneStep = 28;
        const long jolt = frameAtStep(opening(), 29);
        ASSERT_GE(driver->stepUntil([&] { return s->getPosition() != engine::Vec2(0, 0); }, 5 * kFrame), 0);
        EXPECT_NEAR(driver->frame() - jolt, 0.6 * rate * kFrame, 1);
        EXPECT_EQ(effectCount("Sound/effect/gatan.mp3"), 1);
    }
}

// Step 26's lines are written so that, at play rate 1, the friend's
// laughter (tag 8) begins before the first flash (4.3 s) and is still
// being revealed at the last (12.3 s).
TEST_F(OpeningTest, LaughterIsRevealedWhileTheFlashesFall) {
    const kit::LabelRow* fear = nullptr;
    const kit::LabelRow* laugh = nullptr;
    for (const kit::LabelRow& row : OpeningScene::labelRows())
        if (row.step == 26) (row.tag == 9 ? fear : laugh) = &row;
    ASSERT_TRUE(fear && laugh);
    auto seconds = [](const kit::LabelRow& row) {
        const char* text = OpeningScene::texts().find(row.step, row.tag);
        EXPECT_NE(text, nullptr);
        return kit::revealSeconds(text ? text : "", row.reveal.interval, row.reveal.newline, row.reveal.space);
    };
    const float laughStarts = seconds(*fear) + fear->reveal.endWait;
    const float laughEnds = laughStarts + seconds(*laugh);
    EXPECT_LT(laughStarts, 4.3f);
    EXPECT_GT(laughEnds, 12.3f);

    // And so it goes on screen: the laughter has begun and is unfinished
    // when the last flash has faded.
    OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
    s->sceneStep = 26;
    frameAtStep(opening(), 27);
    driver->step(static_cast<int>(4.3 * kFrame));
    ASSERT_NE(s->getChildByTag(OpeningScene::kTagFlash), nullptr);
    EXPECT_FALSE(s->IsTextend());
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(OpeningScene::kTagFlash) == nullptr; }, 10 * kFrame), 0);
    EXPECT_FALSE(s->IsTextend());
    EXPECT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 5 * kFrame), 1);
}

// A replay of the opening ends in the gallery and writes no file.
TEST_F(OpeningTest, ReplayEndsInTheGalleryWithNoFileWritten) {
    CommonGlobal::getInstance().galleryReplay = true;
    start<OpeningScene>(OpeningScene::scene());
    playThrough(opening(), false);
    EXPECT_NE(settledOn<GalleryScene>(), nullptr);
    EXPECT_FALSE(fileWritten("PlayLayer_0"));
}

// In a replay the player closes the opening just before the wind of the
// midnight voice would start: one gallery; no wind loop starts during the
// fade, and the scene keeps its leaving value.
TEST_F(OpeningTest, CloseDuringTheBlackStartsNoWindLoop) {
    CommonGlobal::getInstance().galleryReplay = true;
    OpeningScene* s = start<OpeningScene>(OpeningScene::scene());
    s->retain();
    s->sceneStep = 18;
    ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(OpeningScene::kTagBlack) != nullptr; }, 20 * kFrame), 0);
    // 0.8 s into the black: the wind would start 0.3 s later, within the fade.
    driver->step(48);
    tap(kCloseButton);
    expectOneQuietFadeToTheGallery(20 * kFrame);
    EXPECT_EQ(s->sceneStep, OpeningScene::kStepLeaving);
    s->release();
}

}  // namespace
}  // namespace storytest
