// The frame of the fourth lap: its set-up on black, the checkpoint save,
// every row of the tap table, the steps that take no tap, the hint's tap.
// (The frame and tables every lap shares are checked in tests/laps.)
#include <set>

#include "Lap3TestSupport.h"
#include "support/TapTable.h"
#include "scene/Event/Layer/PauseLayer.h"

namespace lap3test {
namespace {

// The player enters the fourth lap for any start step (the title's start,
// step 2, a step in the middle): the chapter starts on black under the
// continue music, with its ending set, the background halves hidden and
// the menu button shown, and its first text placed at the top of the box.
TEST_F(Lap3Test, EveryEntryStartsOnBlackUnderTheContinueMusic) {
    for (int entry : {0, 2, 40}) {
        SCOPED_TRACE(entry);
        testsupport::freshProgress();
        EventScene4* s = start(entry);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->endingId, 30);
        EXPECT_FALSE(s->getChildByTag(2)->isVisible());
        EXPECT_FALSE(s->getChildByTag(3)->isVisible());
        ASSERT_NE(s->getChildByTag(4), nullptr);  // the menu button: this lap has one
        driver->step(2);
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_continue.mp3");
        EXPECT_TRUE(driver->audio().musicLoop);
        Node* dark = s->getChildByTag(10);
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(dark->getOpacity(), 255);
        EXPECT_EQ(dark->getLocalZOrder(), 10);
        // The first text waits 0.6 s before its first letter.
        auto* label = s->getChildByTag<RPGLabel>(11);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getPosition(), Vec2(8, 118));
        leave();
    }
}

// Entering again at the checkpoint already current writes nothing.
TEST_F(Lap3Test, Step2SavesOnlyWhenRow92IsNotCurrentAlready) {
    record().currentCheckpoint = 92;
    record().checkpointReached[92] = 1;
    start();
    driver->step(2);
    DataPlayer file;
    EXPECT_FALSE(stored(file));
}

// The chapter's tap table as its design gives it: every text tap waits
// 0.4 s; the labels it removes, the music it ends, where it leads.
testsupport::TapTable designedTaps() {
    testsupport::TapTable t(0.4);
    t.removes({11}, {3, 5, 7, 25, 35, 37, 45, 47, 49, 59})
        .removes({11, 12}, {11, 15, 23, 39, 51, 55})
        .removes({11, 12, 13}, {43})
        .removes({}, {9, 53, 13, 41, 21})
        .removes({11}, {17})
        .removes({20, 21}, {19})
        .removes({20}, {61, 65, 67, 69, 71, 73})
        .jumps(61, 64)
        .endsMusic({9, 53, 73});
    return t;
}

// The player taps every text wait of the chapter: a tap before the text
// has ended does nothing; once the mark shows, the tap removes the labels
// the design's table gives (a line left on screen stays for the next
// page), fades the picture away where it says (13, 17, 19, 41), ends the
// music where it says (9, 53, 73), plays the advance sound, and the next
// step comes 0.4 s later (64 after 61). The caption's hold and the hint
// have their own tests.
TEST_F(Lap3Test, EveryTapRowClearsItsLabelsDoesItsExtraAndMovesOnAfterItsDelay) {
    const testsupport::TapTable table = designedTaps();
    EXPECT_EQ(table.rows().size(), 30u);
    EventScene4* s = started();
    s->unschedule("update");  // only the taps move the step here
    const std::set<int> fades = {13, 17, 19, 41};
    testsupport::playTapTable(
        *driver, s, table, {10, 11, 12, 13, 17, 20, 21}, {},
        [&](int step) {
            // The faded picture has removed itself; any other is left alone.
            EXPECT_EQ(s->getChildByTag(17) == nullptr, fades.count(step) == 1);
        });
    std::set<int> tapSteps;
    for (const auto& [step, row] : lap3::script().tapIndex)
        if (!row->anyTime) tapSteps.insert(step);
    EXPECT_EQ(tapSteps, table.steps());
}

// The taps that do more than clear their text (the music's end, the
// picture's fade) play the page sound first: when it is heard the music
// still plays and the picture has not begun to fade, and in the audio log
// the music's end follows the sound.
TEST_F(Lap3Test, ATapsOwnWorkFollowsThePageSound) {
    enum Work { EndsMusic, FadesPicture };
    struct Case {
        int step;
        std::vector<int> labels;
        Work work;
    };
    const Case cases[] = {
        {9, {}, EndsMusic},        {13, {}, FadesPicture}, {17, {11}, FadesPicture}, {19, {20, 21}, FadesPicture},
        {41, {}, FadesPicture},    {53, {}, EndsMusic},    {73, {20}, EndsMusic},
    };
    EventScene4* s = started();
    s->unschedule("update");  // only the taps move the step here
    bool heard = false, musicOn = false, pictureFading = false;
    struct PutBack {
        ~PutBack() { AudioEngine::setPlatform(nullptr); }
    } putBack;  // the ear goes before what it writes to
    AudioEngine::setPlatform(std::make_unique<testsupport::AudioEar>([&](const AudioCall& c) {
        if (c.name() != "effect play" || c.file != kit::kSoundTextSend) return;
        heard = true;
        musicOn = AudioEngine::getInstance()->isBackgroundMusicPlaying();
        Node* picture = s->getChildByTag(17);
        pictureFading = picture && picture->getNumberOfRunningActions() > 0;
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        s->stopAllActions();
        s->sceneStep = c.step;
        for (int tag : c.labels)
            if (!s->getChildByTag(tag)) s->addChild(Node::create(), tag, tag);
        s->removeChildByTag(17, true);
        kit::addPicture(s, "question.png", Vec2(160, 300), 1.0f, 17);
        kit::playSound("Sound/bgm_story.mp3", kit::Sound::MusicLoop);
        s->createFuncAppearTextsend()->execute();
        heard = false;
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        ASSERT_TRUE(heard);
        EXPECT_TRUE(musicOn);
        EXPECT_FALSE(pictureFading);
        const std::vector<std::string> lines = audio.lines();
        const auto sound = std::find(lines.begin(), lines.end(), "effect play Sound/text_send.mp3");
        const auto stop = std::find(lines.begin(), lines.end(), "music stop Sound/bgm_story.mp3");
        EXPECT_EQ(stop != lines.end(), c.work == EndsMusic);
        EXPECT_LT(sound, stop);
        EXPECT_EQ(s->getChildByTag(17)->getNumberOfRunningActions() > 0, c.work == FadesPicture);
        for (int tag : c.labels) EXPECT_EQ(s->getChildByTag(tag), nullptr) << "label " << tag;
        EXPECT_EQ(s->sceneStep, EventScene4::kStepAutoWait);
        driver->step(30);
    }
}

// Taps while the chapter moves on by itself (the red texts and the long
// shake, the stab, the last fade, the caption's fade-in and fade-out) do
// nothing, even with the mark shown.
TEST_F(Lap3Test, TapsAtTheSelfRunningStepsDoNothing) {
    EventScene4* s = started();
    s->unschedule("update");
    for (int step : {27, 28, 29, 30, 31, 32, 33, 57, 75, 80, 82, 83, 91}) {
        SCOPED_TRACE(step);
        s->stopAllActions();
        s->sceneStep = step;
        s->stepTimer = 1.0f;
        s->addChild(Node::create(), 11, 11);
        s->createFuncAppearTextsend()->execute();
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        EXPECT_EQ(s->sceneStep, step);
        EXPECT_EQ(s->stepTimer, 1.0f);
        EXPECT_TRUE(s->IsTextend());
        EXPECT_NE(s->getChildByTag(11), nullptr);
        EXPECT_EQ(audio.effects(), std::vector<std::string>{});
        s->removeChildByTag(11, true);
    }
}

// A tap during the caption's hold sets the timer past it, silently.
TEST_F(Lap3Test, ATapAtTheCaptionHoldSetsTheTimerPastIt) {
    EventScene4* s = started();
    s->unschedule("update");
    s->sceneStep = 81;
    s->stepTimer = 0.5f;
    testsupport::AudioWindow audio(*driver);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->stepTimer, 8.0f);
    EXPECT_EQ(s->sceneStep, 81);
    EXPECT_EQ(audio.effects(), std::vector<std::string>{});
}

// The hint: a tap while it is revealed is ignored; once it has ended the
// tap leaves at once, without a sound or a wait, the mark still shown.
TEST_F(Lap3Test, TheHintTapActsOnlyOnceTheHintHasEnded) {
    EventScene4* s = started();
    runStep(s, 84);
    EXPECT_EQ(s->sceneStep, 86);
    driver->step();
    EXPECT_EQ(s->sceneStep, 87);
    auto* hint = s->getChildByTag<RPGLabel>(27);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getPosition(), Vec2(8, 118));
    EXPECT_EQ(kit::lineCount(driver->snapshot(hint).labelString), 5);
    s->unschedule("update");
    testsupport::AudioWindow audio(*driver);
    driver->step(30);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 87);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 3000), 0);
    // Its letters sound in the thinking voice.
    EXPECT_GT(audio.count("effect play", "Sound/text_think.wav"), 0);
    EXPECT_EQ(audio.count("effect play", "Sound/text_girl2.wav"), 0);
    audio.mark();
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 90);
    EXPECT_TRUE(s->IsTextend());
    EXPECT_EQ(audio.effects(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lap3test

namespace lap3test {
namespace {

// A closure or a tap extra whose child has gone (a pause overlay's return,
// a faster player) does nothing: the shake without the red text and the
// face, the red flash without the dark layer, a picture fade without a
// picture, the laugh's chain without its label; the chapter goes on.
TEST_F(Lap3Test, ClosuresAndTapExtrasWithTheirChildGoneDoNothing) {
    EventScene4* s = started();
    for (int tag : {10, 11, 17}) s->removeChildByTag(tag, true);
    runStep(s, 32);
    EXPECT_GE(stepUntilStep(s, 35, 800), 0);
    for (int tag : {10, 11, 17}) s->removeChildByTag(tag, true);
    runStep(s, 40);
    s->removeChildByTag(11, true);
    ASSERT_GE(framesUntilCall("40 chain 11", 200), 0);
    s->unschedule("update");
    s->sceneStep = 13;
    s->createFuncAppearTextsend()->execute();
    tap(Vec2(160, 300));
    EXPECT_EQ(stepUntilStep(s, 14, 60), 24);
}

// Her face of step 42 grows under the texts: drawn at z 10, tag 17.
TEST_F(Lap3Test, TheGrowingFaceOfStep42LiesUnderTheTexts) {
    EventScene4* s = started();
    runStep(s, 42);
    Node* face = s->getChildByTag(17);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getLocalZOrder(), 10);
    EXPECT_EQ(driver->snapshot(face).spriteFrameName, "game_picture4_12.png");
    ASSERT_NE(s->getChildByTag(12), nullptr);
    EXPECT_EQ(s->getChildByTag(12)->getPosition(), Vec2(8, 95.5f));
    driver->step(framesOf(30.0));
    EXPECT_GT(face->getScale(), 1.5f);
    EXPECT_LT(face->getScale(), 2.5f);
}

}  // namespace
}  // namespace lap3test
