// The forced-choice sequence of the third lap, from a forced prompt with
// each of its six resume steps: the rewritten answers, the voices, the two
// tails, the timing, the dark layer, taps ignored, and the hand-back at the
// resume step with answer 0.
#include "Lap2TestSupport.h"

namespace lap2test {
namespace {

constexpr const char* kSelect1 = "Sound/bgm_select_1.mp3";

struct Way {
    int resume;
    const char* first;   // every answer after the first rewrite
    const char* second;  // after the tail's rewrite, or null
    const char* voice;   // with the acceptance
    int tail;            // 0, 572 or 574
};

const Way kWays[] = {
    {410, "絶対、飲む", nullptr, "Sound/voice/a_laugh_3.mp3", 0},
    {476, "止まれない", nullptr, "Sound/voice/a_laugh_3.mp3", 0},
    {480, "やはり、止まれない", nullptr, "Sound/voice/a_laugh_3.mp3", 0},
    {484, "絶対、止まれない", nullptr, "Sound/voice/a_laugh_3.mp3", 0},
    {522, "絶対、止まれない", "運命を変える", "Sound/voice/ghost_laugh_1.mp3", 572},
    {557, "絶対、諦めない", "真相", "Sound/effect/suzune.mp3", 574},
};

class Lap2ForcedTest : public Lap2Test {
protected:
    // The scene waiting at a step without work of its own (the lap's own
    // forced prompts would start a second prompt), a picture on screen, and
    // a forced prompt made as the lap's prompts make it.
    EventScene3* prompt(int resume) {
        EventScene3* s = start(578);
        driver->step(2);
        kit::addPicture(s, "man_b_2.png", Vec2(160, 280), 1.8f, 17);
        kit::Cleanup fade;
        fade.fadePicture = true;
        kit::ChoiceRow row{resume - 2, {"止まる", "止まらない"}, 10, kit::DarkLayer::New, kSelect1, true, resume, -1, 0,
                           fade};
        row.keepSelectLayer = resume == 410;
        kit::choiceStep(*s, row, EventScene3::kStepSelect, EventScene3::kStepForcedSelect);
        return s;
    }
};

// The player watches each forced choice: a pause, the laughing face, the
// answers rewritten to the one the story allows, answer 0 taken and
// confirmed; the scene goes back to the resume step with answer 0, the
// music halted, and the dark layer only kept after 410. Taps on the
// answers in between change nothing.
TEST_F(Lap2ForcedTest, EachForcedChoiceComesBackAtItsResumeStepWithAnswerZero) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.resume);
        testsupport::freshProgress();
        EventScene3* s = prompt(way.resume);
        testsupport::AudioWindow audio(*driver);
        StepWatch watch(*driver, s);
        ASSERT_TRUE(watch.until(561, 400));
        EXPECT_FALSE(watch.saw(560));  // the prompt's setter and 560 run in one frame
        EXPECT_EQ(s->selectCount, 2);
        for (const char* e : {"Sound/select_decide_1.mp3", "Sound/voice/a_laugh_1_3.mp3", "Sound/effect/suzune.mp3",
                              "Sound/voice/a_laugh_3.mp3"})
            EXPECT_TRUE(driver->audio().loadedEffects.count(e)) << e;
        ASSERT_TRUE(watch.until(563, 400));
        Node* face = s->getChildByTag(19);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(driver->snapshot(face).spriteFrameName, "man_b_22.png");
        EXPECT_EQ(face->getLocalZOrder(), 19);
        // Taps on the answer and on the screen do nothing.
        tap(testsupport::centreOf(s->getChildByTag(35)));
        tap(Vec2(160, 300));
        EXPECT_EQ(s->sceneStep, 563);
        EXPECT_EQ(s->baseStep, 0);
        ASSERT_TRUE(driver->stepUntil([&] { return s->sceneStep != 563; }, 600) >= 0);
        EXPECT_EQ(answerText(s, 0), way.first);
        EXPECT_EQ(answerText(s, 1), way.first);
        EXPECT_EQ(s->selectIndex, 0);
        // The pick's step runs in the frame it is set.
        EXPECT_EQ(s->sceneStep, (way.tail ? way.tail : EventScene3::kStepForcedConfirm) + 1);
        StepWatch rest(*driver, s);
        ASSERT_TRUE(rest.until(567, 2400));
        if (way.second) {
            EXPECT_EQ(answerText(s, 0), way.second);
            EXPECT_EQ(answerText(s, 1), way.second);
        }
        tap(testsupport::centreOf(s->getChildByTag(34)));
        ASSERT_TRUE(rest.until(571, 900));
        const int handBack = driver->stepUntil([&] { return s->sceneStep != 571; }, 400);
        EXPECT_NEAR(handBack, 227, 2);  // confirmYes' 1.2 s and 2.6 s from 570
        EXPECT_TRUE(has(driver->callNames(), "570 hand back"));
        // Back at the resume step; one with work of its own has already run
        // in the frame of the hand-back (and may start its own music).
        const bool works = lap2::script().hasCase(way.resume);
        if (works) {
            // 557 leaves the lap at once and waits at 558 for the fade.
            EXPECT_EQ(s->sceneStep, way.resume + 1);
        } else {
            EXPECT_EQ(s->sceneStep, way.resume);
            EXPECT_EQ(driver->audio().music, MusicState::Stopped);
        }
        EXPECT_EQ(s->selectIndex, 0);
        EXPECT_EQ(s->getChildByTag(32), nullptr);
        EXPECT_EQ(s->getChildByTag(34), nullptr);
        EXPECT_EQ(s->getChildByTag(35), nullptr);
        // The prompt's layer is kept only after 410; 476 and 480 lay a faint
        // one of their own.
        Node* dark = s->getChildByTag(10);
        EXPECT_EQ(dark != nullptr, way.resume == 410 || way.resume == 476 || way.resume == 480);
        if (dark && way.resume != 410) {
            EXPECT_EQ(dark->getOpacity(), 100);
        }
        EXPECT_FALSE(s->keepSelectLayer);
        // What sounded: the common way's pick, the acceptance and its voice.
        const std::vector<std::string> fx = audio.effects();
        EXPECT_EQ(std::count(fx.begin(), fx.end(), "Sound/voice/a_laugh_2.mp3"), way.tail ? 0 : 1);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), "Sound/select_decide_yes_1.mp3"), 1);
        EXPECT_TRUE(has(fx, way.voice));
        auto yes = std::find(fx.begin(), fx.end(), "Sound/select_decide_yes_1.mp3");
        ASSERT_NE(yes, fx.end());
        ASSERT_NE(yes + 1, fx.end());
        EXPECT_EQ(*(yes + 1), way.voice);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), "Sound/select_decide_1.mp3"), 1);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), kit::kSoundTextSend), 0);
        // Timing of the common stretch, in frames.
        EXPECT_NEAR(watch.at(562) - watch.at(561), 150, 2);  // the 2.5 s wait
        EXPECT_NEAR(rest.at(569) - rest.at(567), 62, 2);      // confirmSelect's 1.04 s
        EXPECT_FALSE(rest.saw(568));                          // 568 runs on into 569
        EXPECT_NEAR(rest.at(570) - rest.at(569), 102, 2);     // the 1.7 s wait
        EXPECT_NEAR(rest.at(571) - rest.at(570), 1, 0);
        leave();
    }
}

// The common way: the relabel comes 1.54 s after the face (pulses of
// 0.09 s and its fade), the pick 2.5 s later; the relabel is the last
// answer's changeSelect time.
TEST_F(Lap2ForcedTest, TheCommonWayRewritesAfterTheFaceAndPicksTwoAndAHalfSecondsLater) {
    EventScene3* s = prompt(476);
    StepWatch watch(*driver, s);
    ASSERT_TRUE(watch.until(EventScene3::kStepForcedConfirm + 1, 1200));
    EXPECT_NEAR(watch.at(EventScene3::kStepForcedConfirm + 1) - watch.at(562), 243, 2);
    expectInOrder(driver->callNames(), {"474 prompt", "474 select", "562 relabel", "562 forced pick"});
}

// Resume step 522: the picture of fate fades in over a long shake with
// the ghost's laugh, then the second rewrite; its sheet is loaded for it
// and released after it; the scene is back where the shake began.
TEST_F(Lap2ForcedTest, TheFateTailShowsItsPictureWithAShakeAndRewritesAgain) {
    EventScene3* s = prompt(522);
    s->setPosition(3, -2);
    StepWatch watch(*driver, s);
    ASSERT_TRUE(watch.until(573, 1200));
    Node* pic = s->getChildByTag(19);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(driver->snapshot(pic).spriteFrameName, "game_picture_14.png");
    EXPECT_EQ(pic->getPosition(), Vec2(160, 278));
    EXPECT_EQ(pic->getOpacity(), 0);
    const auto sheets = driver->loadedSheets();
    EXPECT_TRUE(has(sheets, "Image/game_picture/game_picture14@2x.plist"));
    EXPECT_TRUE(driver->audio().loadedEffects.count("Sound/voice/ghost_laugh_1.mp3"));
    testsupport::AudioWindow audio(*driver);
    ASSERT_TRUE(watch.until(EventScene3::kStepForcedConfirm + 1, 600));
    EXPECT_NEAR(watch.at(EventScene3::kStepForcedConfirm + 1) - watch.at(573), 318, 2);  // 2.8 s and 2.5 s
    EXPECT_EQ(audio.effects(), (std::vector<std::string>{"Sound/effect/hirameki.mp3", "Sound/select_decide_1.mp3"}));
    driver->stepSeconds(1.0f);
    EXPECT_EQ(s->getPosition(), Vec2(3, -2));
    EXPECT_FALSE(has(driver->loadedSheets(), "Image/game_picture/game_picture14@2x.plist"));
    expectInOrder(driver->callNames(), {"572 shake", "572 sound", "572 rewrite", "572 pick"});
}

// Resume step 557: 1.6 s later the screen turns white over 6.6 s with the
// ghost calling, the girl's message shows in black, centred, with double
// spacing; after it the white and the message fade, the end music loops,
// and the picture of the truth comes with a shake and the bell.
TEST_F(Lap2ForcedTest, TheMessageTailShowsTheGirlsMessageOnWhiteThenTheTruth) {
    EventScene3* s = prompt(557);
    StepWatch watch(*driver, s);
    ASSERT_TRUE(watch.until(575, 1200));
    RPGLabel* message = s->getChildByTag<RPGLabel>(47);
    ASSERT_NE(message, nullptr);
    kit::Retained<RPGLabel> held(message);  // it leaves the scene before the end of the test
    EXPECT_EQ(driver->snapshot(message).labelString, lap2::script().texts.find(574, 47));
    EXPECT_EQ(kit::lineCount(lap2::script().texts.find(574, 47)), 7);
    EXPECT_EQ(message->getPosition(), Vec2(160, 210));
    EXPECT_EQ(message->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(message->getColor(), Color3B(0, 0, 0));
    driver->stepSeconds(1.5f);
    EXPECT_EQ(s->getChildByTag(46), nullptr);
    driver->stepSeconds(0.2f);
    Node* white = s->getChildByTag(46);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/ghost_calling.mp3");
    EXPECT_FALSE(driver->audio().musicLoop);
    driver->stepSeconds(6.6f);
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_FALSE(message->IsFinish());
    ASSERT_TRUE(watch.until(577, 2400));
    EXPECT_TRUE(message->IsFinish());
    EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_end_1.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
    Node* truth = s->getChildByTag(31);
    ASSERT_NE(truth, nullptr);
    EXPECT_EQ(driver->snapshot(truth).spriteFrameName, "game_3_jibako.png");
    watch.step(66);
    EXPECT_EQ(s->getChildByTag(46), nullptr);
    EXPECT_EQ(s->getChildByTag(47), nullptr);
    ASSERT_TRUE(watch.until(EventScene3::kStepForcedConfirm + 1, 600));
    EXPECT_NEAR(watch.at(EventScene3::kStepForcedConfirm + 1) - watch.at(577), 318, 2);
    // 557 runs in the frame of the hand-back: the lap is left, the scene
    // waiting at 558 with its timer cleared.
    ASSERT_TRUE(watch.until(558, 900));
    EXPECT_EQ(s->stepTimer, 0.0f);
    EXPECT_EQ(s->getPosition(), Vec2(0, 0));  // the shake ended where it began
    expectInOrder(driver->callNames(), {"562 relabel", "562 forced pick", "574 white screen", "574 begin message",
                                       "574 message end", "574 white out", "574 truth", "576 shake", "576 sound",
                                       "576 rewrite", "576 pick", "566 confirm", "570 hand back"});
}

// A forced sequence entered with a resume step outside the lap's rows, or
// with no answers, rewrites nothing and goes on at once, and says so; the
// later rewrites of the tails do the same.
TEST_F(Lap2ForcedTest, ARewriteWithNothingToRewriteGoesOnAtOnce) {
    struct Case {
        int resume;
        int answers;
        int step;  // where the rewrite runs
    };
    for (const Case& c : {Case{300, 2, 562}, Case{410, 0, 562}, Case{300, 2, 572}, Case{557, 0, 576}}) {
        SCOPED_TRACE(::testing::Message() << c.resume << " " << c.answers << " at " << c.step);
        EventScene3* s = start(9);
        driver->step(2);
        s->createSelect(0, "止まる", 10, 0, 1.0f);
        s->createSelect(1, "止まらない", 10, 0, 1.0f);
        kit::fullWindowLayer(s, Color4B(0, 0, 0, 200), 10);
        s->selectCount = c.answers;
        s->resumeStep = c.resume;
        s->sceneStep = c.step;
        const std::string rewrite = engine::format(c.step == 562 ? "%d relabel" : "%d rewrite", c.step);
        const std::string pick = engine::format(c.step == 562 ? "%d forced pick" : "%d pick", c.step);
        ASSERT_GE(driver->stepUntil([&] { return has(driver->callNames(), rewrite); }, 900), 0);
        const int frames = driver->stepUntil([&] { return has(driver->callNames(), pick); }, 300);
        EXPECT_LE(frames, 1);
        EXPECT_EQ(answerText(s, 0), "止まる");
        const auto logs = driver->logTexts(LogKind::Engine);
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.rfind(rewrite + ": no answer rewritten", 0) == 0;
        }));
        leave();
    }
}

}  // namespace
}  // namespace lap2test
