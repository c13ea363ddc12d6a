// The first lap's main route, steps 2 to 283: played through from the start
// on both answers of the first choice, the wrong answer of every later
// choice, a start at every checkpoint of the range, the music and effects
// of the opening drive, the music that a checkpoint start supplies, and the
// choreography of the steps whose timing the player sees.
#include <set>

#include "Animation/AnimationPlayer.h"
#include "Lap0TestSupport.h"

namespace lap0test {
namespace {

using testsupport::AudioWindow;
using testsupport::RouteAnswer;
using testsupport::SaveHistory;

class MainRouteTest : public Lap0Test {
protected:
    // Frames until the named call has run (a fresh count of its runs), or -1.
    int framesUntilCall(const std::string& name, int maxFrames = 2000) {
        auto runs = [&] {
            const auto calls = driver->callNames();
            return std::count(calls.begin(), calls.end(), name);
        };
        const long before = runs();
        return driver->stepUntil([&] { return runs() > before; }, maxFrames);
    }
    // The music, its ends and the effects other than the letter and
    // advance sounds, as "call file [loop]".
    static std::vector<std::string> storySounds(const AudioWindow& window) {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : window.calls()) {
            if (c.name() == "effect play" && c.file.rfind("Sound/text", 0) == 0) continue;
            if (c.name() != "effect play" && c.name() != "music play" && c.name() != "music stop" &&
                c.name() != "music end")
                continue;
            out.push_back(c.name() + (c.file.empty() ? "" : " " + c.file) +
                          (c.name() == "music play" && c.loop ? " loop" : ""));
        }
        return out;
    }
};

// The player drives the whole main route from the start, reading every
// text and giving the main route's answers (at the first choice either
// answer stays on it), and at the last choice trusts the voice: every text
// step of the way runs, every checkpoint of the way is saved in order, as
// the save file shows after each write, the music of each scene starts at
// its step, and the scene enters the final route.
TEST_F(MainRouteTest, TheMainRouteFromTheStartSavesItsCheckpointsInOrderAndEntersTheFinalRoute) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        testsupport::freshProgress();
        EventScene* s = start(2);
        SaveHistory saves(*driver);
        testsupport::MusicCueWatch<EventScene> music(*driver, s);
        std::set<int> seen;
        // When a step's mark shows, each of its labels has been begun in turn
        // and has finished (but the dream text, which the jolt fades away).
        std::set<int> checked;
        auto labelsFinished = [&] {
            const int text = s->sceneStep - 1;
            if (!s->IsTextend() || !checked.insert(text).second) return;
            const auto* rows = lap0::script().labels(text);
            if (!rows) return;
            for (const kit::LabelRow* row : *rows) {
                if (row->end == kit::End::None && text == 42) continue;
                auto* label = s->getChildByTag<RPGLabel>(row->tag);
                EXPECT_TRUE(label && label->IsFinish()) << "label " << row->tag << " of step " << text;
            }
        };
        const std::vector<RouteAnswer> answers = {{82, first}, {140, 1}, {168, 1}, {188, 1}, {196, 0},
                                                  {204, 0},     {216, 1}, {244, 1}, {282, 0}};
        const int frames = testsupport::runRoute(
            *driver, s, answers,
            [&] {
                saves.poll();
                music.poll();
                seen.insert(s->sceneStep);
                labelsFinished();
                return s->sceneStep == 491;
            },
            400000);
        ASSERT_GE(frames, 0) << "stuck at step " << s->sceneStep;
        std::vector<int> rows = {2, 3, 4, 5, first == 0 ? 6 : 7, 8, 10, 11, 13, 14, 16, 17, 18, 20, 21, 23, 25, 26, 28, 29, 30};
        EXPECT_EQ(saves.checkpoints(), rows);
        EXPECT_EQ(music.cues(), testsupport::cuesBetween(mainRouteMusic(first), 2, 491));
        EXPECT_EQ(s->endingId, 8);
        // Every text step of the route ran (it waits at the step after it);
        // the other answer's branch and the steps no one sets did not.
        const std::set<int> otherBranch = first == 0 ? std::set<int>{86, 88} : std::set<int>{82, 84};
        for (int step = 2; step <= 280; step += 2) {
            if (step >= 156 && step <= 160) {
                EXPECT_FALSE(seen.count(step + 1)) << step;
                continue;
            }
            EXPECT_EQ(seen.count(step + 1) == 1, otherBranch.count(step) == 0) << "step " << step;
        }
        EXPECT_FALSE(seen.count(283));
        EXPECT_GE(checked.size(), 120u);
        leave();
    }
}

// The player gives the wrong answer at each choice after the first: the
// branch step saves nothing and jumps to the head of that answer's bad
// route, which saves the wrong answer's checkpoint and sets its ending.
TEST_F(MainRouteTest, EveryWrongAnswerLeadsToItsBadRoutesHead) {
    struct Case {
        int choice;
        int answer;
        int head;
        int row;
        int ending;
    };
    const Case cases[] = {{138, 0, 284, 9, 0},  {166, 0, 306, 12, 1}, {186, 0, 334, 15, 2}, {194, 1, 364, 19, 3},
                          {202, 1, 390, 22, 4}, {214, 0, 424, 24, 5}, {242, 0, 438, 27, 6}, {280, 1, 472, 31, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        testsupport::freshProgress();
        EventScene* s = start(c.choice);
        ASSERT_GE(driver->stepUntil([&] { return s->baseStep == 2; }, 600), 0);
        ASSERT_TRUE(testsupport::answer(*driver, s, c.answer));
        SaveHistory saves(*driver);
        std::set<int> seen;
        std::string musicAtJump;
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          saves.poll();
                          seen.insert(s->sceneStep);
                          if (s->sceneStep == c.head && driver->isMusicPlaying()) musicAtJump = driver->audio().musicFile;
                          return s->sceneStep == c.head + 1;
                      },
                      900),
                  0);
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{c.row});
        EXPECT_EQ(s->endingId, c.ending);
        EXPECT_FALSE(seen.count(c.choice + 3)) << "the main route went on";
        // Only the eighth choice's branch starts anything before it jumps: the
        // car noise, so that the window scene has it too.
        EXPECT_EQ(musicAtJump, c.choice == 242 ? "Sound/effect/car.mp3" : "");
        leave();
    }
}

// The player starts the lap at every checkpoint of the main route (title,
// gallery or checkpoint menu): the step sets up what the way there would
// have left, its text shows and a tap reads on. The first text waits the
// 0.9 s of a start (then its first letter's own interval), except at 230,
// whose picture begins it 1.2 s after the step, and 272, whose first speed
// change begins it at once.
TEST_F(MainRouteTest, EveryCheckpointOfTheMainRouteStartsAndReadsOn) {
    for (const Checkpoint& cp : checkpoints()) {
        if (cp.step > 283) continue;
        SCOPED_TRACE(cp.step);
        testsupport::freshProgress();
        EventScene* s = start(cp.step);
        driver->step();
        ASSERT_EQ(s->sceneStep, cp.step);
        const double begins = cp.delayedStart ? 0.9 : cp.step == 230 ? 1.2 : 0.0;
        const int shown = laptest::framesToFirstLetter(*driver, s);
        EXPECT_GE(shown, laptest::framesOf(begins)) << "first letter";
        EXPECT_LE(shown, laptest::framesOf(begins + 0.25)) << "first letter";
        const int read = testsupport::readUntil(
            *driver, s,
            [&] {
                const int step = s->sceneStep;
                return s->baseStep == 2 || (step >= cp.step + 2 && step < 600);
            },
            3000);
        EXPECT_GE(read, 0) << "stuck at " << s->sceneStep;
        leave();
    }
}

// The 0.9 s wait belongs to the first text that takes it after a start: a
// start at 78 spends it, so 82 after the first answer begins at once; a
// start at 230 or 272, whose first texts begin in their own way, leaves it
// to the next checkpoint on the way (244 with the window kept shut, 490
// after halting at the last choice).
TEST_F(MainRouteTest, TheStartsWaitGoesToTheFirstCheckpointTextThatTakesIt) {
    struct Case {
        int start;
        RouteAnswer answer;
        double waits;
    };
    for (const Case& c : {Case{78, {82, 0}, 0.0}, Case{230, {244, 1}, 0.9}, Case{272, {282, 0}, 0.9}}) {
        SCOPED_TRACE(c.start);
        const int next = c.start == 272 ? 490 : c.answer.resumeStep;
        testsupport::freshProgress();
        EventScene* s = start(c.start);
        ASSERT_GE(testsupport::runRoute(*driver, s, {c.answer}, [&] { return s->sceneStep == next; }, 20000), 0);
        const int shown = laptest::framesToFirstLetter(*driver, s);
        EXPECT_GE(shown, laptest::framesOf(c.waits)) << "first letter";
        EXPECT_LE(shown, laptest::framesOf(c.waits + 0.25)) << "first letter";
        leave();
    }
}

// What a start at a checkpoint builds that the way there would have left:
// the picture at the abandoned road's entrance (28), the paused road (204),
// the trunk in the dark without the road (210, 216).
TEST_F(MainRouteTest, CheckpointStartsBuildTheSceneTheWayWouldHaveLeft) {
    {
        EventScene* s = start(28);
        driver->step(2);
        ASSERT_NE(s->getChildByTag(17), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "game_picture_3.png");
        leave();
    }
    {
        EventScene* s = start(204);
        driver->step(2);
        ASSERT_NE(s->getChildByTag<ss::Player>(0), nullptr);
        const float frame = s->getChildByTag<ss::Player>(0)->getPlayingFrame();
        driver->step(30);
        EXPECT_EQ(s->getChildByTag<ss::Player>(0)->getPlayingFrame(), frame) << "the halted car's road stands still";
        leave();
    }
    for (int step : {210, 216}) {
        SCOPED_TRACE(step);
        EventScene* s = start(step);
        driver->step(2);
        EXPECT_EQ(s->getChildByTag(0), nullptr);
        ASSERT_NE(s->getChildByTag(10), nullptr);
        EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
        ASSERT_NE(s->getChildByTag(17), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "bad_3_1.png");
        EXPECT_EQ(s->getChildByTag(17)->getPosition(), Vec2(160, 280));
        const auto sheets = driver->loadedSheets();
        EXPECT_TRUE(has(sheets, "Image/bad/bad3@2x.plist"));
        leave();
    }
}

// The player reads the opening drive: the engine noise, the coffee can,
// the title music over the old story, silence on the black screen with two
// passing cars, the indicator once, the warning notice and the engine noise
// again on the abandoned road.
TEST_F(MainRouteTest, TheOpeningDrivesMusicAndEffectsFollowTheStory) {
    engine::AudioEngine::getInstance()->setSoundLength("Sound/effect/car_blinker.mp3", 2.0);
    EventScene* s = start(2);
    AudioWindow window(*driver);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 33; }, 20000), 0);
    const std::vector<std::string> expected = {
        "music play Sound/effect/car.mp3 loop",
        "effect play Sound/effect/take.mp3",
        "music stop Sound/effect/car.mp3",
        "music play Sound/bgm_title.mp3 loop",
        "music stop Sound/bgm_title.mp3",
        "effect play Sound/effect/other_car.mp3",
        "effect play Sound/effect/other_car.mp3",
        "music play Sound/effect/car_blinker.mp3",
        "music end Sound/effect/car_blinker.mp3",
        "effect play Sound/effect/notice.mp3",
        "music stop Sound/effect/car_blinker.mp3",
        "music play Sound/effect/car.mp3 loop",
    };
    EXPECT_EQ(storySounds(window), expected);
    for (const engine::AudioCall& c : window.calls())
        if (c.name() == "music stop") {
            EXPECT_FALSE(c.release) << "the music ends without being released";
        }
}

// A start at a checkpoint whose step starts its music only "if none is
// playing": from silence (a fresh start, or after a once-played music has
// ended by itself) the step's music starts; over a music that still plays
// nothing is restarted.
TEST_F(MainRouteTest, MusicStartsAtACheckpointOnlyWhenNoneIsPlaying) {
    struct Case {
        int step;
        const char* music;
    };
    const Case cases[] = {{44, "Sound/effect/car.mp3"},  {136, "Sound/effect/car.mp3"},
                          {164, "Sound/bgm_thrill_short.mp3"}, {180, "Sound/effect/car.mp3"},
                          {198, "Sound/effect/car.mp3"}, {272, "Sound/effect/car.mp3"}};
    const char* other = "Sound/voice/a_cry_1.mp3";
    engine::AudioEngine::getInstance()->setSoundLength(other, 1.0);
    enum class Before { Silence, Playing, Ended };
    for (const Case& c : cases) {
        for (Before before : {Before::Silence, Before::Playing, Before::Ended}) {
            SCOPED_TRACE(::testing::Message() << c.step << " case " << static_cast<int>(before));
            testsupport::freshProgress();
            kit::endMusic();  // the case before left its music playing
            EventScene* s = start(c.step);
            s->sceneStep = EventScene::kStepIdle;  // hold the scene while the music runs
            if (before != Before::Silence) engine::AudioEngine::getInstance()->playBackgroundMusic(other, false);
            if (before == Before::Ended) {
                ASSERT_GE(driver->stepUntil([] { return !engine::AudioEngine::getInstance()->isBackgroundMusicPlaying(); },
                                           120),
                          0);
            }
            AudioWindow window(*driver);
            s->sceneStep = c.step;
            driver->step();
            ASSERT_EQ(s->sceneStep, c.step + 1);
            const int starts = window.count("music play", c.music);
            if (before == Before::Playing) {
                EXPECT_EQ(starts, 0);
                EXPECT_EQ(driver->audio().musicFile, other);
            } else {
                EXPECT_EQ(starts, 1);
                EXPECT_TRUE(driver->isMusicPlaying());
                EXPECT_EQ(driver->audio().musicFile, c.music);
            }
            leave();
        }
    }
}

// The sunset road: the tap at 7 plays one pass of the sunset stretch; once
// it has passed (or at 12 at the latest) the night road runs on, and 1.6 s
// into step 12 the road halts and hides for the pictures of the old story.
TEST_F(MainRouteTest, TheRoadChangesFromSunsetToNightAndHidesForTheOldStory) {
    EventScene* s = start(2);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 9; }, 8000), 0);
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->getPlayPackName(), "ss_game_scene_4");
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 13; }, 8000), 0);
    EXPECT_EQ(road->getPlayPackName(), "ss_game_scene_5");
    EXPECT_TRUE(road->isVisible());
    EXPECT_EQ(framesUntilCall("12 road hide"), 96);
    EXPECT_FALSE(road->isVisible());
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_title.mp3");
}

// On the black screen of step 22 the friend's line is drawn above the
// curtain; step 26 fades the curtain and the night texts and moves on by
// itself to the entrance.
TEST_F(MainRouteTest, TheFriendsLineShowsAboveTheCurtainAndTheEntranceFollowsByItself) {
    EventScene* s = start(22);
    driver->step(2);
    ASSERT_NE(s->getChildByTag(5), nullptr);
    EXPECT_EQ(s->getChildByTag(5)->getLocalZOrder(), 28);
    ASSERT_NE(s->getChildByTag(25), nullptr);
    EXPECT_EQ(s->getChildByTag(25)->getLocalZOrder(), 25);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 29; }, 6000), 0);
    EXPECT_EQ(s->getChildByTag(25), nullptr);
    for (int tag : {27, 28, 29, 30}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
    EXPECT_NE(s->getChildByTag<ss::Player>(0), nullptr);
    EXPECT_TRUE(s->getChildByTag(0)->isVisible());
}

// The daydream of step 42: at play rate 1 the dream music starts 2.5 s
// after the step and the friend's call 9.5 s after it, whether or not the
// dream text has ended; with fast-forward on the music starts at once and
// the call comes at 4 s.
TEST_F(MainRouteTest, TheDaydreamKeepsItsTimesAndFastForwardShortensThem) {
    for (int skip : {0, 1}) {
        SCOPED_TRACE(skip);
        EventScene* s = start(42);
        driver->step();
        s->skipState = skip;
        driver->step();  // step 42 runs
        ASSERT_EQ(s->sceneStep, 43);
        const int music = framesUntilCall("42 sound");
        const int call = framesUntilCall("42 chain 5");
        EXPECT_EQ(music, skip ? 1 : 150);
        EXPECT_EQ(music + call, skip ? 240 : 150 + 420);  // 4 s or 9.5 s after the step
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_horror_1.mp3");
        // The jolt wakes her: the dream text fades on its own opacity only,
        // so its letters stay lit until it is removed, and the engine noise
        // is back.
        ASSERT_GE(framesUntilCall("42 wake", 3000), 0);
        driver->step(15);
        auto* dream = s->getChildByTag<RPGLabel>(11);
        ASSERT_NE(dream, nullptr);
        EXPECT_LT(dream->getOpacity(), 255);
        EXPECT_EQ(dream->getLetter(0)->getDisplayedOpacity(), 255);
        driver->step(16);
        EXPECT_EQ(s->getChildByTag(11), nullptr);
        EXPECT_EQ(s->getChildByTag(10), nullptr);
        EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car.mp3");
        ASSERT_GE(framesUntilCall("42 answer"), 0);
        ASSERT_NE(s->getChildByTag(7), nullptr);
        leave();
    }
}

// Step 62: the friend's answer follows her line after the play rate times
// 1.7 s times the play rate again (0.425 s at rate 0.5); at once with
// fast-forward on.
TEST_F(MainRouteTest, TheDelayedAnswerCountsThePlayRateTwice) {
    struct Case {
        float rate;
        int skip;
        int frames;
    };
    for (const Case& c : {Case{1.0f, 0, 102}, Case{0.5f, 0, 26}, Case{0.5f, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.rate << " " << c.skip);
        RPGLabel::setPlayRate(c.rate);
        EventScene* s = start(62);
        driver->step();
        s->skipState = c.skip;
        ASSERT_GE(framesUntilCall("62 delayed answer", 3000), 0);
        EXPECT_EQ(framesUntilCall("62 chain 6"), c.frames);
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_horror_2.mp3");
        leave();
    }
}

// Back in the car (222): fast-forward is forbidden until 224; the new road
// slides in from x -40 to 160 a second after the step, stands paused until
// the engine has started, then the car speeds up in five stages to 1.0.
TEST_F(MainRouteTest, TheDriveStartsAgainOnANewRoad) {
    EventScene* s = start(216);
    ASSERT_GE(testsupport::runRoute(*driver, s, {}, [&] { return s->sceneStep == 223; }, 8000), 0);
    EXPECT_FALSE(s->skipAllowed);
    EXPECT_EQ(s->getChildByTag(0), nullptr);
    ASSERT_GE(framesUntilCall("222 road return"), 0);
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->getPlayPackName(), "ss_game_scene");
    driver->step(13);
    EXPECT_EQ(road->getPosition(), Vec2(160, 240));
    EXPECT_EQ(s->getChildByTag(10), nullptr);
    const float frame = road->getPlayingFrame();
    driver->step(20);
    EXPECT_EQ(road->getPlayingFrame(), frame) << "paused until the drive-off";
    ASSERT_GE(framesUntilCall("222 drive off", 3000), 0);
    driver->step();
    EXPECT_EQ(road->getStep(), 0.1f);
    EXPECT_NEAR(framesUntilCall("222 speed 1.0"), 83, 1);
    EXPECT_EQ(road->getStep(), 1.0f);
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car.mp3");
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 225; }, 3000), 0);
    EXPECT_TRUE(s->skipAllowed);
}

// The friend's screams (264, 268, 274): the screen shakes and the mark
// shows when the shake ends (1.8 s, 1.8 s, 2.0 s), not when the fast scream
// text ends; the scream label has no letter sound. After a start at 272 the
// third scream builds its face and dark layer itself.
TEST_F(MainRouteTest, TheScreamsShakeTheScreenAndShowTheMarkWhenTheShakeEnds) {
    struct Case {
        int step;
        int frames;
    };
    for (const Case& c : {Case{264, 108}, Case{268, 108}, Case{274, 120}}) {
        SCOPED_TRACE(c.step);
        EventScene* s = start(c.step);
        if (c.step == 268) {  // what the first scream left
            kit::addPicture(s, "man_b_7.png", Vec2(160, 280), 2.0f, 17);
            kit::fullWindowLayer(s, Color4B(0, 0, 0, 200), 10);
        }
        driver->step(2);
        ASSERT_EQ(s->sceneStep, c.step + 1);
        const Vec2 home = s->getPosition();
        ASSERT_NE(s->getChildByTag(17), nullptr);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(17)).spriteFrameName, "man_b_7.png");
        ASSERT_NE(s->getChildByTag(10), nullptr);
        const int frames = driver->stepUntil([&] { return s->IsTextend(); }, 400);
        EXPECT_NEAR(frames, c.frames, 1);
        EXPECT_EQ(s->getPosition(), home);
        EXPECT_EQ(s->getChildByTag(17)->getScale(), 2.0f);
        EXPECT_EQ(driver->audio().musicFile, "Sound/voice/a_cry_1.mp3");
        EXPECT_FALSE(driver->audio().musicLoop);
        const std::vector<std::string> effects = testsupport::effectsPlayed(*driver);
        EXPECT_FALSE(has(effects, "Sound/text_girl.wav")) << "the scream makes no letter sound";
        leave();
    }
}

// The driver's spoken lines reveal at the scene's own letter speed
// (textSpeed): a slower one makes her line of step 60 take longer.
TEST_F(MainRouteTest, TheDriversLinesKeepTheScenesLetterSpeed) {
    std::vector<int> frames;
    for (float speed : {0.1f, 0.2f}) {
        SCOPED_TRACE(speed);
        EventScene* s = start(60);
        s->textSpeed = speed;
        driver->step(2);
        ASSERT_EQ(s->sceneStep, 61);
        frames.push_back(driver->stepUntil([&] { return s->IsTextend(); }, 2000));
        leave();
    }
    ASSERT_GE(frames[0], 0);
    // Some fifteen letters, each 0.1 s slower.
    EXPECT_GT(frames[1], frames[0] + 80);
}

// The car speeds up on its own at 272 (1.4, then 1.7 with the straining
// engine, then 2.0), and the last choice's step sets 1.6.
TEST_F(MainRouteTest, TheCarSpeedsUpByItselfBeforeTheLastChoice) {
    EventScene* s = start(272);
    driver->step(2);
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    EXPECT_FALSE(s->skipAllowed);
    driver->step();
    EXPECT_EQ(road->getStep(), 1.4f);
    EXPECT_EQ(framesUntilCall("272 speed 1.7"), 35);
    EXPECT_EQ(road->getStep(), 1.7f);
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car_q.mp3");
    EXPECT_EQ(framesUntilCall("272 speed 2.0"), 78);
    EXPECT_EQ(road->getStep(), 2.0f);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 281; }, 8000), 0);
    EXPECT_EQ(road->getStep(), 1.6f);
    EXPECT_TRUE(s->skipAllowed);
}

}  // namespace
}  // namespace lap0test
