// Whole plays of the lap: read through to the title, read through a gallery
// replay to the gallery, and leave for the title when the last save fails.
#include <filesystem>

#include "Lap3TestSupport.h"
#include "support/MusicCues.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"

namespace lap3test {
namespace {

// The player starts the lap from the title and reads every page: the
// story's music comes at its steps, ending 30 is saved, the hint shows, and
// a tap after it goes back to the title in a 1.0 s fade: every effect and
// the lap's music end, and the title plays its own music; a new run starts
// at lap 0 from its beginning.
TEST_F(Lap3Test, ReadingThroughReachesTheTitleWithTheRunReset) {
    record().currentLap = 3;
    EventScene4* s = start(2);
    testsupport::SaveHistory saves(*driver);
    testsupport::AudioWindow audio(*driver);
    testsupport::MusicCueWatch<EventScene4> music(*driver, s);
    std::vector<std::string> pictures;
    std::vector<int> steps;
    ASSERT_GE(testsupport::readUntil(
                  *driver, s,
                  [&] {
                      saves.poll();
                      music.poll();
                      if (steps.empty() || steps.back() != s->sceneStep) steps.push_back(s->sceneStep);
                      if (auto* p = s->getChildByTag<Sprite>(17)) {
                          const std::string frame = driver->snapshot(p).spriteFrameName;
                          if (pictures.empty() || pictures.back() != frame) pictures.push_back(frame);
                      }
                      return s->sceneStep == EventScene4::kStepHintWait && s->IsTextend();
                  },
                  40000),
              0);
    // The chapter waited at these steps between frames; 62 and 63 never ran.
    for (int step : {3, 23, 33, 35, 59, 61, 65, 75, 80, 81, 83, 86, 87}) {
        EXPECT_NE(std::find(steps.begin(), steps.end(), step), steps.end()) << step;
    }
    for (int never : {62, 63, 76, 77, 79, 85}) {
        EXPECT_EQ(std::find(steps.begin(), steps.end(), never), steps.end()) << never;
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"game_picture4_2.png", "game_picture4_3.png", "game_picture4_4.png",
                                                  "game_picture4_5.png", "end_3_1.png", "game_picture4_11.png",
                                                  "game_picture4_12.png", "game_3_jibako.png"}));
    // The music of the story, by the step the chapter waits at when it starts.
    EXPECT_EQ(music.cues(), (std::vector<testsupport::MusicCue>{{3, "Sound/bgm_continue.mp3"},
                                                              {19, "Sound/voice/man_breath.mp3 once"},
                                                              {27, "Sound/bgm_end.mp3 once"},
                                                              {33, "Sound/voice/man_cry_1.mp3 once"},
                                                              {37, "Sound/bgm_story.mp3"},
                                                              {61, "Sound/bgm_end_1.mp3"},
                                                              {75, "Sound/bgm_horror_badend.mp3 once"}}));
    // Two voices play on the music channel, once each.
    for (const char* voice : {"Sound/voice/man_breath.mp3", "Sound/voice/man_cry_1.mp3"}) {
        const auto calls = audio.calls();
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [&](const AudioCall& c) { return c.name() == "music play" && c.file == voice && !c.loop; }),
                  1)
            << voice;
    }
    audio.mark();
    tap(Vec2(160, 300));
    EXPECT_EQ(s->sceneStep, EventScene4::kStepLeaving);
    EXPECT_FALSE(s->touchEnabled);
    EXPECT_TRUE(driver->isTransition());
    EXPECT_EQ(audio.count("effect stopAll"), 1);
    EXPECT_EQ(audio.count("music stop"), 1);
    // A 1.0 s fade: the title runs 60 frames later, its music playing.
    const int fade = driver->stepUntil([&] { return running() == "TitleScene"; }, 200);
    EXPECT_LE(std::abs(fade - 59), 1) << fade;
    EXPECT_EQ(testsupport::lastMusicCall(audio), "music play Sound/bgm_title.mp3");
    EXPECT_TRUE(driver->isMusicPlaying());
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_title.mp3");
    saves.poll();
    ASSERT_GE(saves.writes().size(), 3u);
    EXPECT_EQ(saves.writes().front().currentCheckpoint, 92);
    const DataPlayer& last = saves.writes().back();
    EXPECT_EQ(last.endingReached[30], 1);
    EXPECT_EQ(last.checkpointCleared[92], 1);
    EXPECT_EQ(last.currentCheckpoint, -1);
    EXPECT_EQ(last.currentLap, 0);
    // Only one picture sheet at a time, and none left behind by the lap.
    const auto sheets = driver->loadedSheets();
    for (const std::string& sheet : sheets) EXPECT_EQ(sheet.find("game_picture4"), std::string::npos) << sheet;
    EXPECT_TRUE(testsupport::messagesShown(*driver).empty());
}

// Replaying the lap from the gallery: nothing is written, the caption
// fades into the gallery at StepIdle and the hint never shows.
TEST_F(Lap3Test, AGalleryReplayWritesNothingAndReturnsToTheGallery) {
    CommonGlobal::getInstance().galleryReplay = true;
    record().currentLap = 2;
    record().currentCheckpoint = 70;
    EventScene4* s = start(2);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 83; }, 40000), 0);
    ASSERT_GE(stepUntilStep(s, EventScene4::kStepIdle, 60), 0);
    EXPECT_TRUE(driver->isTransition());
    EXPECT_EQ(s->getChildByTag(27), nullptr);
    ASSERT_GE(driver->stepUntil([&] { return running() == "GalleryScene"; }, 100), 0);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_EQ(record().currentLap, 2);
    EXPECT_EQ(record().currentCheckpoint, 70);
}

// The last save fails (a directory stands where the save file goes): the
// failure is logged and the chapter still leaves for the title.
TEST_F(Lap3Test, AFailedLastSaveStillLeavesForTheTitle) {
    EventScene4* s = started();
    std::filesystem::remove(savePath());
    std::filesystem::create_directory(savePath());
    runStep(s, 84);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 3000), 0);
    tap(Vec2(160, 300));
    ASSERT_GE(driver->stepUntil([&] { return running() == "TitleScene"; }, 200), 0);
    EXPECT_TRUE(std::filesystem::is_directory(savePath()));
    const std::vector<std::string> logs = driver->logTexts(LogKind::Engine);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) { return l.find("cannot save") == 0; }));
    EXPECT_EQ(record().currentLap, 0);
    EXPECT_EQ(record().currentCheckpoint, -1);
}

}  // namespace
}  // namespace lap3test
