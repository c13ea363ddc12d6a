// The final route of the first lap as the player meets it: from its
// checkpoint through the car that will not halt, the three forced choices
// and the crash to ending 8, the continue screen and the second lap; and
// the stretches whose timing or whose pictures a test must see.
#include <map>

#include "Animation/AnimationPlayer.h"
#include "Lap0TestSupport.h"
#include "scene/Event/lap1/EventScene2.h"

namespace lap0test {
namespace {

using testsupport::AudioWindow;
using testsupport::SaveHistory;

int countOf(const std::vector<std::string>& all, const std::string& x) {
    return static_cast<int>(std::count(all.begin(), all.end(), x));
}

class FinalRouteTest : public Lap0Test {
protected:
    // Steps frames until `done`, noting the frame (counted from now) at
    // which each named call first ran.
    std::map<std::string, int> callFrames(const std::function<bool()>& done, int maxFrames, bool read = false,
                                          EventScene* s = nullptr) {
        std::map<std::string, int> at;
        size_t seen = driver->callNames().size();
        for (int frame = 0; frame <= maxFrames && !done(); ++frame) {
            if (read && s->IsTextend()) driver->tap(160, 300);
            driver->step();
            const std::vector<std::string> names = driver->callNames();
            for (size_t i = seen; i < names.size(); ++i) at.emplace(names[i], frame + 1);
            seen = names.size();
        }
        return at;
    }
};

// The player resumes at the final route's checkpoint and reads on, never
// choosing: every forced choice answers itself, the car crashes, ending 8 is
// saved with its caption, the continue choice answers itself too, and the
// second lap starts at its beginning with the record moved on to lap 1.
TEST_F(FinalRouteTest, FromItsCheckpointTheRoutePlaysThroughEndingEightToTheSecondLap) {
    EventScene* s = start(490);
    SaveHistory saves(*driver);
    testsupport::MusicCueWatch<EventScene> music(*driver, s);
    AudioWindow audio(*driver);
    const int frames = testsupport::readUntil(
        *driver, s,
        [&] {
            saves.poll();
            music.poll();
            // The scene waits at 586 as it leaves for the joint scene (a
            // fade begun otherwise ends the reading too, while the scene lives).
            return driver->isTransition() || s->sceneStep == 586;
        },
        60000);
    ASSERT_GE(frames, 0) << "stuck at step " << s->sceneStep;
    ASSERT_EQ(s->sceneStep, 586);
    ASSERT_GE(saves.writes().size(), 3u);
    EXPECT_EQ(saves.writes().front().currentCheckpoint, 30);
    EXPECT_EQ(saves.writes()[saves.writes().size() - 2].endingReached[8], 1);
    EXPECT_EQ(saves.writes().back().currentCheckpoint, -1);
    EXPECT_EQ(saves.writes().back().currentLap, 1);
    EXPECT_EQ(s->endingId, 8);
    // The route's choreography, in the order the player saw it.
    expectInOrder(driver->callNames(),
                  {"490 whisper", "492 scream", "498 car sound", "502 laugh pulse", "504 surprise", "506 laugh",
                   "508 fate", "508 resume", "510 swap", "518 swap 11", "520 swap 18", "522 chain 11",
                   "524 picture 17", "524 think", "528 prompt", "528 unload", "590 relabel", "530 brake pedal",
                   "530 swap 28", "532 prompt", "534 brake pedal", "534 swap 28", "536 prompt", "544 figure",
                   "552 collision", "552 chain 21", "556 voice", "558 mark", "564 chain 20", "566 chain 21",
                   "568 end music", "568 to 570", "570 to 572", "572 closing fade", "572 to ending",
                   "579 ending exit", "583 prompt", "598 hand back"});
    // Each forced choice came back where it was asked.
    const std::vector<std::string> names = driver->callNames();
    EXPECT_EQ(countOf(names, "598 hand back"), 4);
    // The pedal: once at 510, 6 times at 518, 9 at 520 and 14 in each of
    // the two long patterns.
    EXPECT_EQ(countOf(audio.effects(), "Sound/effect/break1.mp3"), 1 + 6 + 9 + 14 + 14);
    // The music through the route, each at its step.
    EXPECT_EQ(music.cues(), testsupport::cuesBetween(mainRouteMusic(), 491, 586));
    // The road went at 544 and never came back.
    EXPECT_EQ(s->getChildByTag(0), nullptr);
    ASSERT_GE(driver->stepUntil([&] { return running() == "EventScene2"; }, 600), 0);
    EXPECT_EQ(driver->findNode<EventScene2>()->resumeStep, 2);
}

// The scream at 492: the screen shakes for 2 s and comes back exactly where
// it was, the mark shows as the shake ends, and the friend's scream makes
// no letter sound.
TEST_F(FinalRouteTest, TheScreamShakesTwoSecondsAndMakesNoLetterSound) {
    EventScene* s = start(492);
    driver->step(2);  // the start, then 492 runs
    ASSERT_EQ(s->sceneStep, 493);
    const Vec2 before = s->getPosition();
    AudioWindow audio(*driver);
    const int mark = driver->stepUntil([&] { return s->IsTextend(); }, 300);
    EXPECT_NEAR(mark, 120, 2);  // 38 moves of 0.05 s and 0.1 s back
    EXPECT_EQ(s->getPosition(), before);
    ASSERT_NE(s->getChildByTag(11), nullptr);
    for (const std::string& e : audio.effects()) EXPECT_EQ(e.find("text_"), std::string::npos) << e;
    EXPECT_EQ(audio.count("music play", "Sound/voice/a_cry_1.mp3"), 1);
    EXPECT_FALSE(driver->audio().musicLoop);
}

// The brakes at 498: the car slows 1.5, 1.4, 1.2, then the engine noise
// comes back at normal speed, and the text begins 3.4 s after the step.
TEST_F(FinalRouteTest, TheCarSlowsInStagesBeforeTheTextBegins) {
    EventScene* s = start(498);
    auto* road = s->getChildByTag<ss::Player>(0);
    ASSERT_NE(road, nullptr);
    std::vector<float> speeds;
    const auto at = callFrames(
        [&] {
            if (speeds.empty() || speeds.back() != road->getStep()) speeds.push_back(road->getStep());
            return s->IsTextend();
        },
        600);
    EXPECT_EQ(speeds, (std::vector<float>{1.0f, 1.5f, 1.4f, 1.2f, 1.0f}));
    ASSERT_TRUE(at.count("498 chain 6"));
    ASSERT_TRUE(at.count("498 speed 1.5"));
    EXPECT_NEAR(at.at("498 chain 6") - at.at("498 speed 1.5"), 204, 2);
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
}

// The fourth brake pattern (534): label 12 begins 3 s after label 11 ends;
// swap 25 comes in the same frame as swap 24 (its sound plays, its frame is
// never seen) and the pedal pumps on until 9.8 s, ending pressed.
TEST_F(FinalRouteTest, TheFourthBrakePatternKeepsItsTimesAndEndsPressed) {
    EventScene* s = start(534);
    AudioWindow audio(*driver);
    // Cues are numbered by their row in the pattern, the label's row too.
    const auto at = callFrames([&] { return countOf(driver->callNames(), "534 swap 28") > 0; }, 2000);
    ASSERT_TRUE(at.count("534 brake pedal"));
    const int t0 = at.at("534 brake pedal");
    auto after = [&](const std::string& n) {
        EXPECT_TRUE(at.count(n)) << n;
        return at.count(n) ? at.at(n) - t0 : -1;
    };
    EXPECT_NEAR(after("534 swap 1"), 24, 1);
    EXPECT_NEAR(after("534 chain 12"), 180, 1);
    EXPECT_NEAR(after("534 swap 12"), 288, 2);
    EXPECT_NEAR(after("534 swap 13"), 408, 2);
    EXPECT_EQ(after("534 swap 24"), after("534 swap 25"));
    EXPECT_NEAR(after("534 swap 28"), 588, 2);
    EXPECT_EQ(audio.count("effect play", "Sound/effect/break1.mp3"), 14);
    auto* pedal = dynamic_cast<Sprite*>(s->getChildByTag(17));
    ASSERT_NE(pedal, nullptr);
    EXPECT_EQ(driver->snapshot(pedal).spriteFrameName, "brake_1.png");
    EXPECT_FLOAT_EQ(pedal->getScale(), 1.25f * s->dpiScale);
}

// The slow motion at 544: the road disappears at once; the friend's face
// darkens and fades, and the figure grows in 6 s later, before the slow
// text has ended, so the taps of the next steps always find it.
TEST_F(FinalRouteTest, TheFigureIsThereBeforeTheSlowMotionTextEnds) {
    EventScene* s = start(540);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 545; }, 3000), 0);
    EXPECT_EQ(s->getChildByTag(0), nullptr);
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_end_1.mp3");
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 1200), 0);
    Node* figure = s->getChildByTag(18);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(driver->snapshot(figure).spriteFrameName, "end_0_0.png");
    EXPECT_EQ(s->getChildByTag(17), nullptr);  // the face went
}

// The crash at 552: the figure snaps back in front of the car with its new
// frame and stays there (the approach of 546 is over), the red text begins
// 2.7 s after the impact, and the figure has gone by then; the shake ends
// where the screen was.
TEST_F(FinalRouteTest, TheCrashStopsTheFiguresApproachAndTheRedTextFollows) {
    EventScene* s = start(544);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 553; }, 6000), 0);
    auto* figure = dynamic_cast<Sprite*>(s->getChildByTag(18));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(driver->snapshot(figure).spriteFrameName, "end_0_1.png");
    const Vec2 layerAt = s->getPosition();
    const auto at = callFrames(
        [&] {
            if (Node* f = s->getChildByTag(18)) {
                EXPECT_EQ(f->getPosition(), Vec2(160, 280));
                EXPECT_FLOAT_EQ(f->getScale(), 1.25f * s->dpiScale);
            }
            return s->IsTextend();
        },
        2000);
    ASSERT_TRUE(at.count("552 collision"));
    ASSERT_TRUE(at.count("552 chain 21"));
    EXPECT_NEAR(at.at("552 chain 21") - at.at("552 collision"), 162, 2);
    EXPECT_EQ(s->getChildByTag(18), nullptr);
    EXPECT_EQ(s->getPosition(), layerAt);
    auto* red = dynamic_cast<RPGLabel*>(s->getChildByTag(21));
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getColor(), Color3B(255, 0, 0));
}

// The crash comes while the figure is still drawing near (its approach of
// 546 takes 28 s, its flicker 29 s): the figure snaps back in front of the
// car and stays there; nothing of the approach goes on moving or tinting it.
TEST_F(FinalRouteTest, TheCrashEndsTheFiguresApproachEvenWhileItRuns) {
    EventScene* s = start(544);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 547; }, 3000), 0);
    driver->stepSeconds(2.0f);
    Node* figure = s->getChildByTag(18);
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(figure->getPosition(), Vec2(160, 280));  // on its way
    s->removeChildByTag(20, true);
    s->sceneStep = 552;
    driver->step();
    ASSERT_EQ(s->sceneStep, 553);
    driver->stepSeconds(3.0f);  // before the crash sound takes it away
    ASSERT_EQ(s->getChildByTag(18), figure);
    EXPECT_EQ(figure->getPosition(), Vec2(160, 280));
    EXPECT_FLOAT_EQ(figure->getScale(), 1.25f * s->dpiScale);
    EXPECT_EQ(figure->getColor(), Color3B(255, 255, 255));
}

// Steps 546 to 552 with the figure gone (a stretch entered without it):
// nothing fails, and every text still begins, so the player reads on.
TEST_F(FinalRouteTest, WithoutTheFigureTheCrashStepsStillReadOn) {
    kit::loadChapterSheet("end/end1");
    EventScene* s = start(546);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 555; }, 6000), 0)
        << "stuck at step " << s->sceneStep;
}

// From 568 on no tap is needed: the three closing texts follow each other
// and the screen fades to black before the ending; taps in between change
// nothing.
TEST_F(FinalRouteTest, TheClosingTextsAndTheFadeRunWithoutATap) {
    EventScene* s = start(566);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 569; }, 3000), 0);
    AudioWindow audio(*driver);
    const auto at = callFrames(
        [&] {
            if (s->sceneStep == 571 && s->getChildByTag(20)) driver->tap(160, 300);
            return s->sceneStep >= EventScene::kStepEnding;
        },
        6000);
    ASSERT_TRUE(at.count("572 to ending"));
    EXPECT_EQ(audio.count("effect play", "Sound/text_send.mp3"), 0);
    EXPECT_NEAR(at.at("568 end music"), 402, 2);  // 6.7 s into 568
    EXPECT_EQ(audio.count("music play", "Sound/bgm_end.mp3"), 1);
    EXPECT_NEAR(at.at("572 to ending") - at.at("572 closing fade"), 180, 2);
    Node* curtain = s->getChildByTag(25);
    ASSERT_NE(curtain, nullptr);
    EXPECT_EQ(curtain->getOpacity(), 255);
    auto* last = dynamic_cast<Sprite*>(s->getChildByTag(19));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(driver->snapshot(last).spriteFrameName, "end_0_4.png");
}

}  // namespace
}  // namespace lap0test
