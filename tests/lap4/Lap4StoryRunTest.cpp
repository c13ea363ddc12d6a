// The whole last chapter played through: the quiz answered right, every
// page of the true story read, ending 31 and the hop through the black
// joint scene to the ending scene; entered from the title once the true
// end is open, straight into the chapter, and as a gallery replay.
#include <map>
#include <set>

#include "Lap4TestSupport.h"
#include "support/MusicCues.h"
#include "data/GalleryData.h"
#include "scene/Title/TitleScene.h"

namespace lap4test {
namespace {

// The story's sheets and the last story step seen (outside the auto-wait)
// while each was still loaded: the step, tap or effect that unloads it
// comes right after.
const std::map<std::string, int>& sheetsGoneAfter() {
    static const std::map<std::string, int> table = {
        {"game_picture5_1@2x", 81},  {"game_picture5_2@2x", 107}, {"game_picture4_3@2x", 113},
        {"game_picture4_4@2x", 115}, {"game_picture4_5@2x", 119}, {"game_picture14@2x", 135},
        {"game_picture17@2x", 137},  {"game_picture6_1@2x", 157}, {"game_picture6_2@2x", 159},
        {"game_picture6_3@2x", 163}, {"game_picture6_4@2x", 165}, {"game_picture6_5@2x", 171},
        {"game_picture6_6@2x", 173},
    };
    return table;
}

// What the play of the chapter showed, frame by frame.
struct Play {
    std::vector<int> steps;                // each new sceneStep (not the auto-wait)
    std::vector<std::pair<int, std::string>> texts;  // each new (tag, text) of a story label
    std::map<std::string, int> lastLoaded;  // story sheet: the last step seen while loaded
    std::vector<std::string> sheetsAtCaption;  // the sheets when the caption holds
    std::vector<std::string> texturesAtCaption;
    size_t writesBeforeEnding = 0;         // saves written before step 200
    size_t writes = 0;                     // and in all
    std::vector<std::string> scenes;       // each new running scene after the chapter
    bool quietAtJoint = false;             // no music, all effects ended, on the joint scene
    bool blackJoint = false;
    int lastStep = -1;
    std::vector<std::string> pictures;     // each new frame of the picture (tag 17)
    std::vector<testsupport::MusicCue> music;  // each start of the music, by step
};

// The pictures of the story in turn, from the last one of the quiz.
const std::vector<std::string>& storyPictures() {
    static const std::vector<std::string> frames = {
        "game_picture5_1.png", "game_picture5_2.png", "game_picture4_3.png", "game_picture4_4.png",
        "game_picture4_5.png", "game_picture_17.png", "game_picture6_1.png", "game_picture6_2.png",
        "game_picture6_3.png", "game_picture6_4.png", "game_picture6_5.png", "game_picture6_6.png",
        "man_b_1.png",         "end_3_1.png",         "man_b_6.png"};
    return frames;
}

// The chapter's music by the step it waits at when the music starts: each
// question's select music once its panel has come (the first four the
// lighter one), the friend's long laugh at the last prompt, then the
// story's; the car, the blood and the ghost's calling are on the music
// channel too.
const std::vector<testsupport::MusicCue>& chapterMusic() {
    static const char* const kSelect0 = "Sound/bgm_select_0.mp3";
    static const char* const kSelect1 = "Sound/bgm_select_1.mp3";
    static const std::vector<testsupport::MusicCue> cues = {
        {7, kSelect0},
        {13, kSelect0},
        {19, kSelect0},
        {25, kSelect0},
        {31, kSelect1},
        {37, kSelect1},
        {55, kSelect1},
        {43, kSelect1},
        {49, kSelect1},
        {61, kSelect1},
        {67, kSelect1},
        {71, "Sound/voice/a_laugh_2_long.mp3 once"},
        {73, kSelect1},
        {77, "Sound/effect/car.mp3"},
        {91, "Sound/bgm_title.mp3"},
        {101, "Sound/effect/car.mp3"},
        {121, "Sound/effect/blood.mp3"},
        {123, "Sound/bgm_end.mp3 once"},
        {131, "Sound/bgm_crisis.mp3 once"},
        {137, "Sound/bgm_think.mp3"},
        {141, "Sound/bgm_continue.mp3"},
        {157, "Sound/bgm_end_1.mp3"},
        {165, "Sound/bgm_angry.mp3"},
        {167, "Sound/bgm_cry_jibako.mp3"},
        {167, "Sound/bgm_end_1.mp3"},
        {173, "Sound/effect/ghost_calling.mp3 once"},
        {177, "Sound/effect/ghost_calling.mp3 once"},
        {183, "Sound/bgm_story.mp3"},
        {193, "Sound/effect/ghost_calling.mp3 once"},
        {195, "Sound/bgm_thrill_short.mp3"},
    };
    return cues;
}

class Lap4StoryRunTest : public Lap4Test {
protected:
    // Plays the chapter in `s` to its end: the right answers, every text
    // read, the caption left to run out, then the hop to the ending scene.
    void playToTheEndingScene(EventScene5* s, Play& play) {
        testsupport::SaveHistory saves(*driver);
        testsupport::AudioWindow audio(*driver);
        testsupport::MusicCueWatch<EventScene5> music(*driver, s);
        auto watch = [&] {
            saves.poll();
            if (s->sceneStep < EventScene5::kStepIdle) music.poll();
            const int step = s->sceneStep;
            if (step != EventScene5::kStepAutoWait && (play.steps.empty() || play.steps.back() != step)) {
                play.steps.push_back(step);
                play.lastStep = step;
            }
            if (step < EventScene5::kStepEnding) play.writesBeforeEnding = saves.writes().size();
            if (step >= 78 && step < 200) {
                if (auto* p = s->getChildByTag<Sprite>(17)) {
                    const std::string frame = driver->snapshot(p).spriteFrameName;
                    if (play.pictures.empty() || play.pictures.back() != frame) play.pictures.push_back(frame);
                }
                for (int tag : {11, 12, 13, 20, 21}) {
                    auto* label = s->getChildByTag<RPGLabel>(tag);
                    if (!label) continue;
                    const std::pair<int, std::string> text{tag, label->getString()};
                    if (std::find(play.texts.begin(), play.texts.end(), text) == play.texts.end())
                        play.texts.push_back(text);
                }
                for (const auto& [sheet, after] : sheetsGoneAfter())
                    if (sheetLoaded(sheet + ".plist")) play.lastLoaded[sheet] = play.lastStep;
            }
            if (step == EventScene5::kStepCaptionHold && play.sheetsAtCaption.empty()) {
                play.sheetsAtCaption = driver->loadedSheets();
                play.texturesAtCaption = driver->textureKeys();
            }
            if (step == EventScene5::kStepCaptionHold) audio.mark();
            return step == EventScene5::kStepIdle;
        };
        std::vector<testsupport::RouteAnswer> answers;
        for (const Question& q : askedOrder()) answers.push_back({q.prompt + 4, q.right});
        ASSERT_GE(testsupport::runRoute(*driver, s, answers, watch, 200000), 0);
        EXPECT_TRUE(driver->isTransition());
        // The scene is gone soon: from here on only the driver is asked.
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          const std::string now = running();
                          if (!now.empty() && (play.scenes.empty() || play.scenes.back() != now)) {
                              play.scenes.push_back(now);
                              if (now == "JointScene") {
                                  play.quietAtJoint = !driver->isMusicPlaying() && audio.count("effect stopAll") == 1 &&
                                                      audio.count("music stop") == 1;
                                  const Node* joint = driver->runningScene()->getChildren().front();
                                  play.blackJoint = driver->snapshot(joint).displayedColor == Color3B(0, 0, 0);
                              }
                          }
                          return now == "EndingScene";
                      },
                      400),
                  0);
        saves.poll();
        play.writes = saves.writes().size();
        play.music = music.cues();
    }

    // Every story step ran in order: every wait of the story was met (133
    // never, nor 201), and each page's texts showed, one step after another.
    void expectTheWholeStory(const Play& play) {
        std::vector<int> waits;
        for (int step : play.steps)
            if (step >= 78 && step <= 195 && step % 2 == 1) waits.push_back(step);
        std::vector<int> expected;
        for (int step = 79; step <= 195; step += 2)
            if (step != 133) expected.push_back(step);
        EXPECT_EQ(waits, expected);
        const auto at = [&](int step) { return std::find(play.steps.begin(), play.steps.end(), step); };
        EXPECT_EQ(at(201), play.steps.end());
        ASSERT_NE(at(203), play.steps.end());
        EXPECT_LT(at(195), at(203));
        EXPECT_LT(at(203), at(205));
        EXPECT_EQ(play.steps.back(), EventScene5::kStepIdle);
        // Each story text showed once its step came, in the order of the steps.
        int last = 0;
        size_t shown = 0;
        for (const auto& [tag, text] : play.texts) {
            for (const kit::TextRow& row : lap4::script().texts.rows()) {
                if (row.step < 78 || row.tag != tag || text != row.text) continue;
                EXPECT_GE(row.step, last) << text;
                last = row.step;
                ++shown;
                break;
            }
        }
        size_t storyTexts = 0;
        for (const kit::TextRow& row : lap4::script().texts.rows()) storyTexts += row.step >= 78 && row.step < 196;
        EXPECT_EQ(shown, storyTexts);
        EXPECT_EQ(play.pictures, storyPictures());
        EXPECT_EQ(play.music, chapterMusic());
        EXPECT_EQ(play.scenes, (std::vector<std::string>{"JointScene", "EndingScene"}));
        EXPECT_TRUE(play.quietAtJoint);
        EXPECT_TRUE(play.blackJoint);
    }
};

// The player answers every question right and reads the whole true story:
// each page shows in turn, each story sheet leaves the caches right where
// its picture went, only the set-up sheets and the father's picture are
// left for the caption, and the chapter fades through the black joint
// scene into the ending scene with every sound ended.
TEST_F(Lap4StoryRunTest, TheTrueStoryPlaysThroughToTheEndingScene) {
    EventScene5* s = start(2);
    Play play;
    playToTheEndingScene(s, play);
    expectTheWholeStory(play);
    EXPECT_EQ(play.lastLoaded, sheetsGoneAfter());
    std::set<std::string> left;
    for (const std::string& sheet : play.sheetsAtCaption) left.insert(sheet.substr(sheet.rfind('/') + 1));
    EXPECT_EQ(left, (std::set<std::string>{"common1@2x.plist", "gamecommon@2x.plist", "end3_1@2x.plist"}));
    for (const auto& [sheet, after] : sheetsGoneAfter()) {
        for (const std::string& texture : play.texturesAtCaption)
            EXPECT_EQ(texture.find(sheet + ".png"), std::string::npos) << texture;
    }
    EXPECT_TRUE(testsupport::messagesShown(*driver).empty());
}

// The true end is open on the title (every gallery picture but the last
// cleared): the player taps start and plays the chapter to its end. The
// save file then holds ending 31 reached, the chapter's checkpoint
// cleared and current in lap 4, and the quiz's full progress.
TEST_F(Lap4StoryRunTest, FromTheTitleTheEndingIsSavedWithTheChapterKept) {
    settings().reviewState = 2;
    record().checkpointReached[0] = 1;
    record().checkpointReached[1] = 1;
    record().howtoSeen = 1;
    for (int i = 0; i < GalleryData::kCount; ++i) {
        const int cp = GalleryData::getInstance().GetInfo(i).checkpoint;
        if (cp != 93) record().checkpointCleared[cp] = 1;
    }
    DataPlayerManager::getInstance().Save(0);
    enter(TitleScene::scene());
    auto* title = driver->findNode<TitleScene>();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->getTitleState(), TitleScene::StateTrueEndOpen);
    tap(Vec2(160, 65));
    EventScene5* s = settledOn<EventScene5>(600);
    ASSERT_NE(s, nullptr);
    Play play;
    playToTheEndingScene(s, play);
    expectTheWholeStory(play);
    DataPlayer file;
    ASSERT_TRUE(stored(file));
    EXPECT_EQ(file.endingReached[31], 1);
    EXPECT_EQ(file.checkpointCleared[93], 1);
    EXPECT_EQ(file.currentCheckpoint, 93);
    EXPECT_EQ(file.currentLap, 4);
    EXPECT_EQ(file.quizProgress, 13);
    EXPECT_EQ(file.gameCompleted, 0);
}

// Replaying the chapter from the gallery: the quiz's progress is still
// written, but the ending writes nothing, and the chapter still goes on
// to the ending scene (which takes the replay back to the gallery itself).
TEST_F(Lap4StoryRunTest, AGalleryReplayWritesNoEndingAndStillHopsToTheEndingScene) {
    CommonGlobal::getInstance().galleryReplay = true;
    record().currentLap = 2;
    record().currentCheckpoint = 70;
    EventScene5* s = start(2);
    Play play;
    playToTheEndingScene(s, play);
    expectTheWholeStory(play);
    DataPlayer file;
    ASSERT_TRUE(stored(file));
    EXPECT_EQ(file.quizProgress, 13);
    EXPECT_EQ(file.endingReached[31], 0);
    EXPECT_EQ(file.checkpointCleared[93], 0);
    EXPECT_EQ(file.currentLap, 2);
    EXPECT_EQ(file.currentCheckpoint, 70);
    EXPECT_GT(play.writesBeforeEnding, 0u);
    EXPECT_EQ(play.writes, play.writesBeforeEnding);
}

}  // namespace
}  // namespace lap4test
