// Plays of the third lap's final route: the pedal pumped at 464 and 466;
// the father after each of the first two forced choices, with the pumping
// over before he comes and the next prompt's music never covered by his;
// the crash remembered at 488 whatever the taps; taps at 521 ignored; the
// car's halt at 524; ending 29 with its caption, the continue screen and
// the change to the fourth lap; the gallery replay.
#include "Animation/AnimationPlayer.h"
#include "Lap2TestSupport.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/front/JointScene.h"

namespace lap2test {
namespace {

constexpr const char* kBrake = "Sound/effect/break1.mp3";
constexpr const char* kSelect = "Sound/bgm_select_1.mp3";

class Lap2FinalTest : public Lap2Test {
protected:
    std::string frameOf(Node* n) const { return n ? driver->snapshot(n).spriteFrameName : ""; }
    // Frames since the audio window began at which `call` played `file`.
    static std::vector<long> playedAt(const testsupport::AudioWindow& audio, const std::string& call,
                                      const std::string& file, long from) {
        std::vector<long> out;
        for (const engine::AudioCall& c : audio.calls())
            if (c.name() == call && c.file == file) out.push_back(c.frame - from);
        return out;
    }
    // The scene at StepEnding with ending 29, under the black layer the
    // route leaves.
    EventScene3* atEnding() {
        EventScene3* s = start(EventScene3::kStepEnding);
        s->endingId = 29;
        kit::fullWindowLayer(s, Color4B(0, 0, 0, 255), 25);
        return s;
    }
};

// The brakes fail at 464: the pedal is pumped six times in 2.2 s, stays
// pressed, and her cry begins 3.2 s after the step; at 466 the friend
// laughs while the pedal is pumped seven more times in 3.8 s and left
// released.
TEST_F(Lap2FinalTest, ThePedalIsPumpedAtTheFirstTwoStepsAndTheCryFollowsTheFirst) {
    EventScene3* s = start(464);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(stepUntilStep(s, 465, 5), 0);
    const long from = driver->frame();
    EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 200);
    ASSERT_GE(framesUntilCall("464 chain 11", 400), 0);
    EXPECT_NEAR(driver->frame() - from, 192, 2);
    EXPECT_EQ(audio.count("effect play", kBrake), 6);
    EXPECT_EQ(frameOf(s->getChildByTag(17)), "brake_1.png");
    EXPECT_EQ(driver->snapshot(s->getChildByTag(11)).labelString, "ブレーキを何度も踏みつける！");
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 600), 0);
    audio.mark();
    tap(Vec2(160, 300));
    ASSERT_GE(stepUntilStep(s, 467, 5), 0);
    const long at466 = driver->frame();
    EXPECT_FALSE(s->skipAllowed);
    ASSERT_GE(framesUntilCall("466 pedal 14", 400), 0);
    EXPECT_NEAR(driver->frame() - at466, 228, 2);
    EXPECT_EQ(audio.count("effect play", kBrake), 7);
    EXPECT_EQ(audio.count("effect play", "Sound/voice/a_laugh_1.mp3"), 1);
    EXPECT_EQ(frameOf(s->getChildByTag(17)), "brake_0.png");
}

// After each of the first two forced choices a player taps as fast as the
// game lets them: the pedal is pumped to its end (pressed) before the
// father takes the picture, his picture turns back into the pressed pedal,
// black and transparent; the text's mark shows only after the father has
// gone, so the next prompt's music plays last and stays.
TEST_F(Lap2FinalTest, TheFatherComesAfterThePumpingAndNeverOverTheNextPrompt) {
    RPGLabel::setPlayRate(0.1f);  // the fastest letters a player can choose
    struct Case {
        int step;
        double fatherAt, againAt, markNotBefore;
    };
    for (const Case& c : {Case{476, 7.3, 11.9, 11.5}, Case{480, 8.3, 12.9, 12.5}}) {
        SCOPED_TRACE(c.step);
        testsupport::freshProgress();
        // The father's sheet, as 476 loads it for both.
        kit::loadChapterSheet("end3/end3_1");
        EventScene3* s = start(c.step);
        testsupport::AudioWindow audio(*driver);
        ASSERT_GE(stepUntilStep(s, c.step + 1, 5), 0);
        const long from = driver->frame();
        // Read from the picture itself: the father's closure turns it into
        // his picture, the next one back into the pedal.
        std::string pedalBefore;
        long fatherFrame = -1, markAt = -1, againFrame = -1;
        Color3B againColour;
        float againScale = 0;
        for (int i = 0; i < 1500 && s->sceneStep != EventScene3::kStepForcedSelect + 1; ++i) {
            const std::string before = frameOf(s->getChildByTag(17));
            tap(Vec2(160, 300));  // a tap and a frame
            Node* p = s->getChildByTag(17);
            const std::string now = frameOf(p);
            if (fatherFrame < 0 && now == "game_father_0.png") {
                fatherFrame = driver->frame();
                pedalBefore = before;
            }
            if (fatherFrame > 0 && againFrame < 0 && now == "brake_1.png") {
                againFrame = driver->frame();
                againColour = p->getColor();
                againScale = p->getScale();
            }
            if (againFrame > 0 && driver->frame() == againFrame + 26) {
                // The father's last sinking went on over the pedal.
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->getOpacity(), 0);
                EXPECT_EQ(p->getColor(), Color3B(0, 0, 0));
            }
            if (markAt < 0 && s->IsTextend()) markAt = driver->frame() - from;
        }
        ASSERT_EQ(s->sceneStep, EventScene3::kStepForcedSelect + 1);
        EXPECT_NEAR(fatherFrame - from, c.fatherAt * 60, 2);
        EXPECT_EQ(pedalBefore, "brake_1.png");  // the pumping's last press
        // Every press of the pumping came before the father.
        const std::vector<long> presses = playedAt(audio, "effect play", kBrake, 0);
        ASSERT_EQ(presses.size(), 14u);
        EXPECT_LT(presses.back(), fatherFrame);
        EXPECT_NEAR(againFrame - from, c.againAt * 60, 2);
        // Set white, but the father's last sinking tints it on in the same frame.
        EXPECT_LT(againColour.r, 255);
        EXPECT_FLOAT_EQ(againScale, 1.25f);
        EXPECT_GE(markAt, static_cast<long>(c.markNotBefore * 60));
        // Music along the step: the car, the father's breath, the car again,
        // then the prompt's, which nothing covers.
        std::vector<std::string> music;
        for (const engine::AudioCall& a : audio.calls())
            if (a.name() == "music play") music.push_back(a.file.c_str());
        EXPECT_EQ(music, (std::vector<std::string>{"Sound/effect/car_q.mp3", "Sound/voice/man_breath.mp3",
                                                   "Sound/effect/car_q.mp3", kSelect}));
        EXPECT_EQ(driver->audio().musicFile, kSelect);
        EXPECT_EQ(audio.count("effect play", "Sound/voice/man_laugh_4.mp3"), 1);
        leave();
    }
}

// Should the picture be gone when the father comes (a faster player than
// the story allows), his two closures leave it alone and the car goes on.
TEST_F(Lap2FinalTest, TheFathersClosuresSkipAMissingPicture) {
    EventScene3* s = start(476);
    ASSERT_GE(framesUntilCall("476 pumping", 400), 0);
    s->removeChildByTag(17, true);
    ASSERT_GE(framesUntilCall("476 pedal again", 900), 0);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car_q.mp3");
    const std::vector<std::string> log = driver->logTexts(LogKind::Engine);
    EXPECT_TRUE(has(log, "476 father: no picture"));
    EXPECT_TRUE(has(log, "476 pedal again: no picture"));
}

// The crash comes back at 488 while the player taps all along: the ghost's
// face at 9.2 s, the crash with its shake at 11.7 s, the ghost at 14.8 s,
// and 490 exactly 21.8 s after the step; no tap is taken.
TEST_F(Lap2FinalTest, TheCrashTakesItsTimeWhateverThePlayerTaps) {
    EventScene3* s = start(488);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(stepUntilStep(s, 489, 5), 0);
    const long from = driver->frame();
    int frames = 0;
    while (s->sceneStep == 489 && frames < 1500) {
        tap(Vec2(160, 300));  // a tap and a frame
        ++frames;
    }
    EXPECT_NEAR(frames, 1308, 2);
    EXPECT_EQ(s->sceneStep, 491);  // 490 runs in the frame it is set
    EXPECT_EQ(audio.count("effect play", kit::kSoundTextSend), 0);
    EXPECT_EQ(playedAt(audio, "music play", "Sound/bgm_crisis.mp3", from).size(), 1u);
    auto near = [](const std::vector<long>& at, double seconds) {
        return at.size() == 1 && std::abs(at[0] - seconds * 60) <= 2;
    };
    EXPECT_TRUE(near(playedAt(audio, "effect play", "Sound/effect/jibako.mp3", from), 9.2));
    EXPECT_TRUE(near(playedAt(audio, "effect play", "Sound/effect/car_crash_2.mp3", from), 11.7));
    EXPECT_TRUE(near(playedAt(audio, "music play", "Sound/effect/jinako_appear.mp3", from), 14.8));
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));  // the shake ended where it began
    EXPECT_EQ(audio.count("effect play", "Sound/effect/horror_suprise2.mp3"), 1);
    EXPECT_EQ(frameOf(s->getChildByTag(17)), "man_b_6.png");
}

// The curse at 496: the girl's lines follow one another, her last word is
// cut off with the long shake, and the drawn-out syllable (no letter
// sound) ends the step while the shake goes on into 498, whose hundred
// silent letters follow; the shake ends where it began and leaves her
// face on its last frame.
TEST_F(Lap2FinalTest, TheCurseShakesOnIntoTheNextStepAndItsSyllablesMakeNoSound) {
    EventScene3* s = start(496);
    ASSERT_GE(stepUntilStep(s, 497, 5), 0);
    EXPECT_FALSE(s->skipAllowed);
    ASSERT_GE(framesUntilCall("496 curse shake", 3000), 0);
    const long shakeFrom = driver->frame();
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(stepUntilStep(s, 499, 600), 0);
    // The syllable's six blanks pause 0.5 s each before its 17 letters of
    // 0.048 s: 498 comes 3.816 s after her cut-off word, inside the shake.
    EXPECT_NEAR(driver->frame() - shakeFrom, laptest::framesOf(3.816), 2);
    EXPECT_GT(s->getNumberOfRunningActions(), 0u);  // still shaking
    for (int tag : {21, 22, 23}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
    EXPECT_EQ(frameOf(s->getChildByTag(17)), "man_b_1_3.png");
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 600), 0);
    EXPECT_EQ(audio.count("effect play", "Sound/text_girl2.wav"), 0);
    driver->stepUntil([&] { return driver->frame() - shakeFrom >= laptest::framesOf(5.85) + 2; }, 600);
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));
    EXPECT_EQ(frameOf(s->getChildByTag(17)), "man_b_1_2.png");
    EXPECT_EQ(driver->audio().musicFile, "Sound/voice/a_cry_1_low.mp3");
}

// A player reading at the fastest text speed meets the driver's cry at
// 468 at her own pace: it begins 1.7 s after the step, and its 26 letters
// of 0.1 s, the pause after its comma and its line break take 3.3 s
// before the mark shows.
TEST_F(Lap2FinalTest, TheCryAt468KeepsItsOwnPaceAtTheFastestTextSpeed) {
    RPGLabel::setPlayRate(0.1f);
    EventScene3* s = start(468);
    ASSERT_GE(stepUntilStep(s, 469, 5), 0);
    const long from = driver->frame();
    ASSERT_GE(framesUntilCall("468 chain 11", 200), 0);
    EXPECT_NEAR(driver->frame() - from, laptest::framesOf(1.7), 2);
    const long begun = driver->frame();
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 600), 0);
    EXPECT_NEAR(driver->frame() - begun, laptest::framesOf(3.3), 2);
}

// At 521 the prompt is coming: taps do nothing, and the forced choice
// comes 2.7 s after the step over a new dark layer.
TEST_F(Lap2FinalTest, TapsWhileTheLastRoutePromptComesDoNothing) {
    EventScene3* s = start(520);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(stepUntilStep(s, 521, 5), 0);
    int frames = 0;
    while (s->sceneStep == 521 && frames < 400) {
        tap(Vec2(160, 300));  // a tap and a frame
        ++frames;
    }
    EXPECT_NEAR(frames, 162, 2);
    EXPECT_EQ(s->sceneStep, EventScene3::kStepForcedSelect + 1);
    EXPECT_EQ(s->resumeStep, 522);
    EXPECT_EQ(audio.count("effect play", kit::kSoundTextSend), 0);
    EXPECT_EQ(driver->audio().musicFile, kSelect);
}

// The car halts at last: the pedal is pressed, the screen shakes 4.75 s,
// the road winds down from 6 to 1 and stands still, and her relief follows
// the girl's picture.
TEST_F(Lap2FinalTest, TheCarHaltsWithAShakeAndTheRoadWindsDown) {
    EventScene3* s = start(524);
    testsupport::AudioWindow audio(*driver);
    ASSERT_GE(stepUntilStep(s, 525, 5), 0);
    EXPECT_TRUE(s->skipAllowed);
    ASSERT_GE(framesUntilCall("524 halt", 100), 0);
    EXPECT_EQ(s->getChildByTag(10), nullptr);  // the car's halt takes the dark layer
    EXPECT_EQ(audio.count("effect play", kBrake), 1);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/car_crash_break.mp3"), 1);
    driver->stepSeconds(5.0);
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    EXPECT_FLOAT_EQ(road->getStep(), 1.0f);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 1200), 0);
    expectInOrder(driver->callNames(), {"524 swap 17", "524 halt", "524 speed 6", "524 speed 1", "524 road stops",
                                        "524 chain 12"});
    EXPECT_EQ(s->getChildByTag(19), nullptr);
}

// The still of 470 and 516 stays up after 474 and 520 let its sheet go: the
// player reads the last line and taps; the sheet is gone at once while the
// picture goes on showing the still, until the prompt fades it out.
TEST_F(Lap2FinalTest, TheStillOutlivesItsSheetUntilThePromptFadesIt) {
    struct Case {
        int start, choice;
    };
    auto sheetLoaded = [&] {
        for (const std::string& sheet : driver->loadedSheets())
            if (sheet.find("game_picture17") != std::string::npos) return true;
        return false;
    };
    for (const Case& c : {Case{472, 474}, Case{518, 520}}) {
        SCOPED_TRACE(c.start);
        testsupport::freshProgress();
        EventScene3* s = start(c.start);
        // The still and its dark layer, as the steps before left them.
        kit::loadChapterSheet("game_picture/game_picture17");
        kit::fullWindowLayer(s, Color4B(0, 0, 0, 200), 10);
        kit::addPicture(s, "game_picture_17.png", Vec2(160, 278), s->dpiScale, 17);
        ASSERT_TRUE(sheetLoaded());
        const std::string prompt = std::to_string(c.choice) + " prompt";
        long unloadedAt = -1, promptAt = -1;
        std::vector<std::string> shownAfter;
        int opacityAtUnload = -1, opacityAtPrompt = -1;
        const int frames = testsupport::readUntil(
            *driver, s,
            [&] {
                Node* pic = s->getChildByTag(17);
                if (unloadedAt < 0 && !sheetLoaded()) {
                    unloadedAt = driver->frame();
                    opacityAtUnload = pic ? pic->getOpacity() : -1;
                }
                if (unloadedAt < 0) return false;
                if (!pic) return true;
                if (shownAfter.empty() || shownAfter.back() != frameOf(pic)) shownAfter.push_back(frameOf(pic));
                if (promptAt < 0 && called(prompt)) {
                    promptAt = driver->frame();
                    opacityAtPrompt = pic->getOpacity();
                }
                return false;
            },
            3000);
        ASSERT_GE(frames, 0);
        EXPECT_EQ(s->sceneStep, c.choice + 1);
        EXPECT_EQ(opacityAtUnload, 255);
        EXPECT_EQ(shownAfter, (std::vector<std::string>{"game_picture_17.png"}));
        ASSERT_GT(promptAt, unloadedAt);
        EXPECT_EQ(opacityAtPrompt, 255);
        EXPECT_NEAR(driver->frame() - promptAt, laptest::framesOf(0.3), 1);  // the prompt's fade
        leave();
    }
}

// From the car's halt the player reads on to the lap's end: the halt takes
// 524's dark layer, 528 brings one dark layer up to 200, and that one layer
// stays (never a second) under the death, the caption, the continue screen
// and the last forced choice, whose sequence fades it away before it hands
// back to 557 and the lap changes.
TEST_F(Lap2FinalTest, FromTheHaltOnOneDarkLayerServesUntilTheLastForcedChoiceTakesIt) {
    RPGLabel::setPlayRate(0.1f);  // the fastest letters a player can choose
    EventScene3* s = start(524);
    auto layers = [&] {
        std::vector<Node*> out;
        for (Node* child : s->getChildren())
            if (child->getTag() == 10) out.push_back(child);
        return out;
    };
    size_t most = 0;
    int framesWithout = 0, framesOff200 = 0;
    int after528 = -1, opacityAfter528 = -1, atLastPrompt = -1, atHandBack = -1;
    ASSERT_GE(testsupport::readUntil(
                  *driver, s,
                  [&] {
                      const std::vector<Node*> now = layers();
                      most = std::max(most, now.size());
                      if (after528 < 0 && s->sceneStep == 531) {  // 528's text read, 530 run
                          after528 = static_cast<int>(now.size());
                          opacityAfter528 = now.empty() ? -1 : now[0]->getOpacity();
                      }
                      // From then to the forced sequence's release of the layer.
                      if (after528 >= 0 && !called("570 release layer")) {
                          if (now.empty()) ++framesWithout;
                          else if (now[0]->getOpacity() != 200) ++framesOff200;
                      }
                      if (atLastPrompt < 0 && s->sceneStep == EventScene3::kStepForcedSelect + 1 &&
                          s->resumeStep == 557)
                          atLastPrompt = static_cast<int>(now.size());
                      if (s->sceneStep == 558) {  // 557 has left the lap
                          atHandBack = static_cast<int>(now.size());
                          return true;
                      }
                      return false;
                  },
                  20000),
              0);
    EXPECT_EQ(after528, 1);
    EXPECT_EQ(opacityAfter528, 200);
    EXPECT_EQ(most, 1u);
    EXPECT_EQ(framesWithout, 0);
    EXPECT_EQ(framesOff200, 0);
    EXPECT_EQ(atLastPrompt, 1);
    EXPECT_EQ(atHandBack, 0);
    EXPECT_TRUE(called("570 hand back"));
}

// Ending 29 is reached with checkpoint row 90 current: the ending is saved
// and the row cleared; its title shows; a tap during the hold ends it at
// the next frame, and the continue screen follows.
TEST_F(Lap2FinalTest, EndingTwentyNineIsSavedCaptionedAndATapCutsItsHold) {
    record().currentCheckpoint = 90;
    record().checkpointReached[90] = 1;
    EventScene3* s = atEnding();
    testsupport::SaveHistory saves(*driver);
    saves.step(2);
    // The update that saves the ending also passes 548.
    EXPECT_EQ(s->sceneStep, 549);
    ASSERT_EQ(saves.writes().size(), 1u);
    EXPECT_EQ(saves.writes()[0].endingReached[29], 1);
    EXPECT_EQ(saves.writes()[0].checkpointCleared[90], 1);
    // The next one passes 549 and the hold counts from that same update.
    saves.step();
    EXPECT_EQ(s->sceneStep, 550);
    EXPECT_GT(s->stepTimer, 0.0f);
    Node* caption = s->getChildByTag(26);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(driver->snapshot(caption).labelString, EndingData::getInstance().GetInfo(29).title);
    EXPECT_EQ(caption->getPosition(), Vec2(160, 250));
    driver->step(30);
    EXPECT_EQ(s->sceneStep, 550);
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, 551);  // the hold ended at the update of the tap's frame
    // The next update starts the caption's 0.5 s fade-out and passes 552;
    // the fade's end sets 553, which runs in that same frame.
    int fading = 0;
    while (s->getChildByTag(26) && fading < 60) {
        driver->step();
        ++fading;
        if (s->getChildByTag(26)) {
            EXPECT_EQ(s->sceneStep, 552) << fading;
        }
    }
    EXPECT_EQ(fading, 31);
    EXPECT_EQ(s->sceneStep, 554);
    // The continue screen's wait counts its time from the update after 553.
    EXPECT_EQ(s->stepTimer, 0.0f);
    driver->step(30);
    EXPECT_NEAR(s->stepTimer, 0.5f, 1e-4f);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_continue.mp3");
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 3000), 0);
    expectInOrder(driver->callNames(), {"551 ending exit", "553 laugh", "553 chain 28"});
    EXPECT_EQ(driver->snapshot(s->getChildByTag(29)).labelString, "どこからか、Ａ子の声が聞こえた……");
    EXPECT_EQ(saves.writes().size(), 1u);
}

// The continue screen's forced choice leads on: before the fade begins the
// save file already holds lap 3 with no checkpoint; a video is asked for,
// the sounds end, and the fourth event scene starts at step 2 behind a
// black joint scene.
TEST_F(Lap2FinalTest, TheContinueChoiceSavesLapThreeBeforeTheFadeAndStartsTheFourthLap) {
    record().currentCheckpoint = 90;
    EventScene3* s = start(554);
    driver->step();
    markShownAt(s, 554);
    tap(Vec2(160, 300));
    ASSERT_GE(stepUntilStep(s, EventScene3::kStepForcedSelect + 1, 400), 0);
    EXPECT_EQ(s->resumeStep, 557);
    EXPECT_EQ(answerText(s, 0), "諦める");
    EXPECT_EQ(answerText(s, 1), "諦めない");
    const int rewardLoads = services->reward->count("Load");
    testsupport::AudioWindow audio(*driver);
    DataPlayer file;
    bool savedBeforeFade = false;
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      if (!driver->isTransition()) return false;
                      savedBeforeFade = stored(file);
                      return true;
                  },
                  6000),
              0);
    ASSERT_TRUE(savedBeforeFade);
    EXPECT_EQ(file.currentCheckpoint, -1);
    EXPECT_EQ(file.currentLap, 3);
    EXPECT_GT(services->reward->count("Load"), rewardLoads);
    EXPECT_GE(audio.count("effect stopAll"), 1);
    EXPECT_EQ(driver->audio().music, MusicState::Stopped);
    for (int tag : {34, 35}) EXPECT_EQ(s->getChildByTag(tag), nullptr);
    ASSERT_GE(driver->stepUntil([&] { return running() == "JointScene"; }, 200), 0);
    EXPECT_EQ(driver->findNode<JointScene>()->getColor(), Color3B(0, 0, 0));
    ASSERT_GE(driver->stepUntil([&] { return running() == "EventScene4"; }, 400), 0);
    EXPECT_EQ(driver->findNode<EventScene4>()->resumeStep, 2);
}

// Replaying ending 29 from the gallery: the caption shows, nothing is saved
// and the gallery comes back instead of the continue screen.
TEST_F(Lap2FinalTest, AGalleryReplayOfEndingTwentyNineReturnsToTheGallery) {
    CommonGlobal::getInstance().galleryReplay = true;
    EventScene3* s = atEnding();
    testsupport::SaveHistory saves(*driver);
    saves.step(2);
    EXPECT_NE(s->getChildByTag(26), nullptr);
    ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == EventScene3::kStepIdle; }, 900), 0);
    ASSERT_GE(driver->stepUntil(
                  [&] {
                      saves.poll();
                      return running() == "GalleryScene";
                  },
                  200),
              0);
    EXPECT_TRUE(saves.writes().empty());
}

// The final route's own lines as the story has them, its friend written
// with the full-width letter, and its five forced choices resuming where
// the story goes on.
TEST(Lap2FinalTexts, TheRoutesOwnLinesAndItsForcedChoices) {
    const lap2::Script& script = lap2::script();
    EXPECT_STREQ(script.texts.find(464, 11), "ブレーキを何度も踏みつける！");
    EXPECT_STREQ(script.texts.find(502, 12), "ちゃんと考えてみよう。");
    for (const kit::TextRow& t : lap2::finalSegment().texts) {
        EXPECT_EQ(std::string(t.text).find("A子"), std::string::npos) << t.step;
    }
    std::vector<int> resumes;
    for (const kit::ChoiceRow& c : lap2::finalChoices()) {
        EXPECT_TRUE(c.forced);
        EXPECT_EQ(c.resume, c.step + 2);
        EXPECT_NE(lap2::forced().row(c.resume), nullptr) << c.resume;
        resumes.push_back(c.resume);
    }
    EXPECT_EQ(resumes, (std::vector<int>{476, 480, 484, 522, 557}));
}

}  // namespace
}  // namespace lap2test
