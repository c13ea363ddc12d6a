// The end of the second lap, step by step: the brake pumping of the final
// drive, the ghost girl's face and the pedal after each forced choice while
// the texts keep the player from tapping them away, the ends of the routes
// of endings 15 to 17, the forced-choice sequence, the light, the long
// scream and the caption of ending 18.
#include <algorithm>

#include "Lap1TestSupport.h"

namespace lap1test {
namespace {

constexpr const char* kBrake = "Sound/effect/break1.mp3";

class Lap1FinalDriveTest : public Lap1Test {
protected:
    // Started at `step`, which has just run.
    EventScene2* startAt(int step) {
        EventScene2* s = start(step);
        driver->step(2);
        EXPECT_EQ(s->sceneStep, step + 1);
        return s;
    }
    // Steps `frames` frames and returns the frame (1-based) of each play of
    // `effect`, one entry a play.
    std::vector<int> effectFrames(const std::string& effect, int frames) {
        testsupport::AudioWindow audio(*driver);
        std::vector<int> out;
        int seen = 0;
        for (int f = 1; f <= frames; ++f) {
            driver->step();
            const int now = audio.count("effect play", effect);
            for (; seen < now; ++seen) out.push_back(f);
        }
        return out;
    }
    std::string frameOf(EventScene2* s, int tag) {
        Node* n = s->getChildByTag(tag);
        return n ? driver->snapshot(n).spriteFrameName : "";
    }
    std::string answerText(EventScene2* s, int i) {
        Node* button = s->getChildByTag(34 + i);
        Node* label = button ? button->getChildByTag(0) : nullptr;
        return label ? driver->snapshot(label).labelString : "";
    }
};

void expectFramesNear(const std::vector<int>& got, const std::vector<double>& seconds) {
    ASSERT_EQ(got.size(), seconds.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], laptest::framesOf(seconds[i]), 1) << "press " << i;
}

// A start at a bad route's head (from the checkpoint menu or the gallery)
// finds the screen the choice would have left: 372 and 384 make the
// friend's face over an opaque layer. The ghost's laugh keeps pace with the
// head's text: 6 (360, 372) or 2 (384) letter-times after the step.
TEST_F(Lap1FinalDriveTest, ARouteHeadStartRebuildsItsPictureAndLaughsWithTheText) {
    struct Case {
        int step;
        const char* face;
        float rate;
        const char* laugh;
        double seconds;
    };
    for (const Case& c : std::vector<Case>{{360, nullptr, 1.0f, "Sound/voice/jibako_laugh_2.mp3", 6.0},
                                           {372, "man_b_2.png", 0.5f, "Sound/voice/jibako_laugh_1.mp3", 3.0},
                                           {384, "man_b_10.png", 1.0f, "Sound/voice/jibako_laugh_1.mp3", 2.0},
                                           {384, "man_b_10.png", 0.3f, "Sound/voice/jibako_laugh_1.mp3", 0.6}}) {
        SCOPED_TRACE(::testing::Message() << c.step << " rate " << c.rate);
        RPGLabel::setPlayRate(c.rate);
        EventScene2* s = startAt(c.step);
        EXPECT_FLOAT_EQ(s->firstTextDelay, 0.0f);
        if (c.face) {
            EXPECT_EQ(frameOf(s, 17), c.face);
            EXPECT_FLOAT_EQ(s->getChildByTag(17)->getScale(), 1.8f);
            ASSERT_NE(s->getChildByTag(10), nullptr);
            EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
        } else {
            EXPECT_EQ(s->getChildByTag(17), nullptr);
        }
        const std::vector<int> laughs = effectFrames(c.laugh, laptest::framesOf(c.seconds) + 10);
        ASSERT_EQ(laughs.size(), 1u);
        EXPECT_NEAR(laughs[0], laptest::framesOf(c.seconds), 1);
        leave();
    }
}

// The player reaches the final drive: the pedal is pressed six times 0.4 s
// apart from 0.2 s (a release between each), the line comes at 3.2 s; after
// the tap her friend laughs and the pedal is pressed seven times more, the
// last swap leaving it up.
TEST_F(Lap1FinalDriveTest, TheBrakeIsPressedSixTimesAt404AndSevenTimesAt406) {
    EventScene2* s = startAt(404);
    ASSERT_EQ(frameOf(s, 17), "brake_0.png");
    EXPECT_FLOAT_EQ(s->getChildByTag(17)->getScale(), 1.25f);
    ASSERT_NE(s->getChildByTag(10), nullptr);
    EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 200);
    expectFramesNear(effectFrames(kBrake, 180), {0.2, 0.6, 1.0, 1.4, 1.8, 2.2});
    EXPECT_EQ(frameOf(s, 17), "brake_1.png");
    EXPECT_FALSE(called("404 chain 11"));
    const int label = framesUntilCall("404 chain 11", 60);
    EXPECT_NEAR(180 + label, laptest::framesOf(3.2), 1);

    runStep(s, 406);
    ASSERT_EQ(s->sceneStep, 407);
    expectFramesNear(effectFrames(kBrake, 240), {0.4, 0.6, 1.7, 3.2, 3.4, 3.6, 3.7});
    EXPECT_EQ(frameOf(s, 17), "brake_0.png");
}

// After the forced choice at 418 the pedal is pumped faster: fourteen
// presses from 0.05 s to 4.5 s after the first line, one of them (at
// 4.35 s) released in the same moment, so its sound plays while the pedal
// stays up; the pumping ends with the pedal pressed.
TEST_F(Lap1FinalDriveTest, ThePumpingAt420PressesAndReleasesOnceInTheSameMoment) {
    EventScene2* s = startAt(420);
    ASSERT_GE(framesUntilCall("420 pumping", 600), 0);
    ASSERT_EQ(frameOf(s, 17), "brake_0.png");
    testsupport::AudioWindow audio(*driver);
    std::vector<int> presses;        // the frames (from the call) of each brake sound
    std::vector<int> pressesUnseen;  // those after which the pedal is still up
    int swaps = 0;                   // the frames whose pedal differs from the frame before
    std::string shown = frameOf(s, 17);
    int heard = 0;
    for (int f = 1; f <= laptest::framesOf(4.5) + 2; ++f) {
        driver->step();
        const std::string now = frameOf(s, 17);
        if (now != shown) ++swaps;
        shown = now;
        for (const int played = audio.count("effect play", kBrake); heard < played; ++heard) {
            presses.push_back(f);
            if (now == "brake_0.png") pressesUnseen.push_back(f);
        }
    }
    expectFramesNear(presses, {0.05, 0.15, 1.2, 1.4, 1.6, 1.8, 3.85, 3.95, 4.05, 4.15, 4.25, 4.35, 4.4, 4.5});
    expectFramesNear(pressesUnseen, {4.35});
    // 27 swaps; the press and release at 4.35 s fall in one frame and show
    // as none, so 25 frames change the pedal.
    EXPECT_EQ(swaps, 25);
    EXPECT_EQ(shown, "brake_1.png");
    EXPECT_TRUE(called("420 pumping chain 12"));
}

// The final drive's dark layers (200 at 404, 100 at 416 and 420) are new
// ones each time: a dark layer already there stays beside the new one.
TEST_F(Lap1FinalDriveTest, TheFinalDrivesDarkLayersAreAddedBesideOneAlreadyThere) {
    struct Case {
        int step;
        int opacity;
    };
    for (const Case& c : std::vector<Case>{{404, 200}, {416, 100}, {420, 100}}) {
        for (bool layerLeft : {false, true}) {
            SCOPED_TRACE(::testing::Message() << c.step << (layerLeft ? " over a dark layer" : ""));
            EventScene2* s = start(c.step);
            if (layerLeft) kit::fullWindowLayer(s, Color4B(0, 0, 0, 255), 10);
            driver->step(2);
            ASSERT_EQ(s->sceneStep, c.step + 1);
            const std::vector<int> expected =
                layerLeft ? std::vector<int>{c.opacity, 255} : std::vector<int>{c.opacity};
            EXPECT_EQ(darkLayerOpacities(s), expected);
            leave();
        }
    }
}

// After each forced choice of the final drive the player cannot tap the
// texts away before the ghost girl's face (9.4 s) and the pressed pedal
// (12.4 s) have come: the first line ends by 4.8 s (4.9 s), so the pumping
// it starts is over before the face, and the mark shows only after 12.5 s,
// at any text speed.
TEST_F(Lap1FinalDriveTest, TheTextsAfterAForcedChoiceOutlastTheFaceAndThePedal) {
    struct Case {
        int step;
        float rate;
        double lineBy;
    };
    for (const Case& c : std::vector<Case>{{416, 1.0f, 4.8}, {416, 0.1f, 4.8}, {420, 1.0f, 4.9}, {420, 0.1f, 4.9}}) {
        SCOPED_TRACE(::testing::Message() << c.step << " rate " << c.rate);
        RPGLabel::setPlayRate(c.rate);
        const std::string name = engine::format("%d pumping", c.step);
        auto pumped = [&] {
            const std::vector<std::string> calls = driver->callNames();
            return std::count(calls.begin(), calls.end(), name);
        };
        const auto before = pumped();  // the calls of the earlier cases
        EventScene2* s = startAt(c.step);
        const int pumping = driver->stepUntil([&] { return pumped() > before; }, 600);
        ASSERT_GE(pumping, 0);
        EXPECT_LE(pumping, laptest::framesOf(c.lineBy));
        driver->stepSeconds(9.5 - pumping / 60.0);
        EXPECT_FALSE(s->IsTextend());
        EXPECT_EQ(frameOf(s, 17), "man_b_16.png");
        EXPECT_FLOAT_EQ(s->getChildByTag(17)->getScale(), 1.8f);
        EXPECT_EQ(driver->audio().musicFile, "Sound/effect/jinako_appear.mp3");
        driver->stepSeconds(3.0);  // 12.5 s
        EXPECT_FALSE(s->IsTextend()) << "the mark showed before 12.5 s";
        EXPECT_EQ(frameOf(s, 17), "brake_1.png");
        EXPECT_FLOAT_EQ(s->getChildByTag(17)->getScale(), 1.25f);
        // The tap once the mark shows leads on to the next forced choice.
        ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == c.step + 3; }, 1200), 0);
        leave();
    }
}

// A picture taken away before the face and the pedal come (any way that
// could happen): the two swaps find nothing and leave the slot empty.
TEST_F(Lap1FinalDriveTest, TheFaceAndPedalSwapsFindNothingWhenThePictureHasGone) {
    EventScene2* s = startAt(416);
    driver->stepSeconds(8.0);
    ASSERT_NE(s->getChildByTag(17), nullptr);
    s->removeChildByTag(17, true);
    driver->stepSeconds(5.0);
    EXPECT_EQ(s->getChildByTag(17), nullptr);
    EXPECT_TRUE(called("416 girl"));
    EXPECT_TRUE(called("416 pressed"));
}

// The three bad routes end by themselves, whatever the player does: the
// bad ending is handed to the base 3.8 s (3.8 s, 6.7 s) after the route's
// last line has ended, over the black flash layer, with the route's
// pictures and texts gone. The ghost's face of route 16 sounds though no
// step of the route loaded its sound.
TEST_F(Lap1FinalDriveTest, TheRoutesOfEndingsFifteenToSeventeenEndAfterTheirLastLines) {
    struct Case {
        int step;
        const char* end;
        double seconds;
        int ending;
        bool ghostSound;      // the ghost's face comes with its sound
        bool ghostPreloaded;  // which the route loaded before
    };
    for (const Case& c : std::vector<Case>{{370, "370 ghost end", 3.8, 15, true, true},
                                           {382, "382 ghost end", 3.8, 16, true, false},
                                           {398, "398 doll end", 6.7, 17, false, false}}) {
        SCOPED_TRACE(c.step);
        testsupport::AudioWindow audio(*driver);
        EventScene2* s = start(c.step);
        s->endingId = c.ending;
        driver->step(2);
        if (c.step == 398) {
            kit::loadChapterSheet("bad2/bad2_4");
            kit::addPicture(s, "bad2_4_0.png", Vec2(160, 280), 1.0f, 17);
        }
        ASSERT_GE(framesUntilCall(c.end, 3000), 0);
        for (int i = 0; i < 5; ++i) tap(Vec2(160, 300));
        const int frames = driver->stepUntil([&] { return handedOver(s); }, 900);
        EXPECT_NEAR(frames + 5, laptest::framesOf(c.seconds), 2);
        auto* layer = dynamic_cast<LayerColor*>(s->getChildByTag(25));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getOpacity(), 255);
        EXPECT_EQ(layer->getColor(), Color3B(0, 0, 0));
        // The doll's end takes only the doll; the ghost's ends take the texts too.
        for (int tag : c.step == 398 ? std::vector<int>{17} : std::vector<int>{17, 18, 20, 21})
            EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
        if (c.step == 398) {
            const auto sheets = driver->loadedSheets();
            EXPECT_EQ(std::count(sheets.begin(), sheets.end(), "Image/bad2/bad2_4@2x.plist"), 0);
        }
        // The ghost's sound plays whether or not it was loaded first (it
        // loads when it plays).
        EXPECT_EQ(audio.count("effect play", "Sound/effect/jibako.mp3"), c.ghostSound ? 1 : 0);
        EXPECT_EQ(audio.count("audio preloadEffect", "Sound/effect/jibako.mp3") > 0, c.ghostPreloaded);
        leave();
    }
}

// Each forced choice runs by itself for about 13.1 s: a pause, the friend's
// laughing face, every answer rewritten to the one the story allows, answer
// 0 confirmed, the dark layer gone and the scene back at the resume step.
// Taps all along change nothing.
TEST_F(Lap1FinalDriveTest, EachForcedChoiceTakesAboutThirteenSecondsAndIgnoresTaps) {
    struct Case {
        int prompt;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{414, "止まれない"},
                                           {418, "やはり、止まれない"},
                                           {422, "絶対、止まれない"},
                                           {473, "絶対、諦めない"}}) {
        SCOPED_TRACE(c.prompt);
        EventScene2* s = start(c.prompt);
        kit::addPicture(s, "brake_1.png", Vec2(160, 280), 1.25f, 17);
        ASSERT_GE(stepUntilStep(s, 479, 300), 0);
        EXPECT_EQ(s->resumeStep, c.prompt + 2);
        EXPECT_EQ(s->selectCount, 2);
        testsupport::AudioWindow audio(*driver);
        int frames = 0;
        bool faceSeen = false;
        float biggest = 0.0f;
        std::string relabelled[2];
        auto back = [&] { return s->sceneStep == c.prompt + 2 || s->sceneStep == c.prompt + 3; };
        while (!back() && frames < 1200) {
            if (frames % 20 == 0) {
                driver->tap(160, 300);
                if (s->getChildByTag(34)) {
                    const Vec2 at = testsupport::centreOf(s->getChildByTag(34));
                    driver->tap(at.x, at.y);
                }
            }
            driver->step();
            ++frames;
            EXPECT_NE(s->sceneStep, EventScene2::kStepAutoWait);
            EXPECT_NE(s->sceneStep, EventScene2::kStepBaseControl);
            if (s->sceneStep >= 480 && s->sceneStep <= 481 && frameOf(s, 17) == "man_b_1_2.png") {
                faceSeen = true;
                biggest = std::max(biggest, s->getChildByTag(17)->getScale());
            }
            if (s->sceneStep == 484 || s->sceneStep == 485) {
                relabelled[0] = answerText(s, 0);
                relabelled[1] = answerText(s, 1);
            }
        }
        EXPECT_NEAR(frames, laptest::framesOf(13.1), 12);
        if (c.prompt == 473) {
            // 475 runs in the frame of the hand-back and leaves the lap; the
            // scene waits at 476, its timer as the last wait left it.
            EXPECT_EQ(s->sceneStep, 476);
            EXPECT_GT(s->stepTimer, 1.7f);
        }
        EXPECT_TRUE(faceSeen);
        EXPECT_FLOAT_EQ(biggest, 2.5f);
        EXPECT_EQ(relabelled[0], c.text);
        EXPECT_EQ(relabelled[1], c.text);
        EXPECT_EQ(s->selectIndex, 0);
        // The choice's dark layer has gone (416 and 420 make a lighter one).
        for (Node* child : s->getChildren()) {
            if (child->getTag() == 10) {
                EXPECT_EQ(child->getOpacity(), 100);
            }
        }
        EXPECT_EQ(s->getChildByTag(32), nullptr);
        const std::vector<std::string> fx = audio.effects();
        EXPECT_EQ(std::count(fx.begin(), fx.end(), kit::kSoundTextSend), 0);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), "Sound/voice/a_laugh_1_2.mp3"), 1);
        EXPECT_EQ(std::count(fx.begin(), fx.end(), "Sound/select_decide_yes_1.mp3"), 1);
        leave();
    }
}

// The light: a tap does nothing while the screen turns white; 8.6 s after
// the step the diary follows, the line of the light having ended by then.
TEST_F(Lap1FinalDriveTest, TheLightEndsItsStepAfterEightPointSixSecondsWithItsLineEnded) {
    EventScene2* s = start(426);
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->sceneStep == 431; }, 900), 0);
    kit::Retained<RPGLabel> line;
    line = kit::Retained<RPGLabel>(s->getChildByTag<RPGLabel>(13));
    ASSERT_TRUE(line);
    for (int i = 0; i < 10; ++i) {
        tap(Vec2(160, 300));
        driver->step(29);
    }
    EXPECT_EQ(s->sceneStep, 431);
    const int frames = stepUntilStep(s, 433, 300);
    EXPECT_GE(frames, 0);
    EXPECT_NEAR(300 + frames, laptest::framesOf(8.6), 2);
    EXPECT_TRUE(line->IsFinish());
    EXPECT_EQ(s->getChildByTag(0), nullptr) << "the road is gone for good";
}

// The long scream: three silent lines of "あ"; the first two hide when the
// next begins and stay in the scene until the tap, which takes all three.
TEST_F(Lap1FinalDriveTest, TheScreamsLinesAreSilentAndHiddenUntilTheTap) {
    EventScene2* s = start(450);
    driver->step(2);
    kit::addPicture(s, "man_b_5.png", Vec2(160, 280), 1.8f, 17);
    testsupport::AudioWindow audio(*driver);
    runStep(s, 452);
    ASSERT_GE(driver->stepUntil([&] { return s->IsTextend(); }, 900), 0);
    for (int tag : {22, 23}) {
        ASSERT_NE(s->getChildByTag(tag), nullptr) << tag;
        EXPECT_FALSE(s->getChildByTag(tag)->isVisible()) << tag;
    }
    EXPECT_TRUE(s->getChildByTag(24)->isVisible());
    for (const std::string& fx : audio.effects()) EXPECT_EQ(fx.find("Sound/text_"), std::string::npos) << fx;
    tap(Vec2(160, 300));
    for (int tag : {22, 23, 24}) EXPECT_EQ(s->getChildByTag(tag), nullptr) << tag;
}

// Ending 18's caption holds 7 s; a tap cuts it short, silently, and the
// caption's fade and the continue screen leave the timer as the tap set it.
TEST_F(Lap1FinalDriveTest, ATapEndsTheCaptionsHoldSilently) {
    EventScene2* s = start(462);
    driver->step(2);
    s->endingId = 18;
    runStep(s, EventScene2::kStepEnding);
    driver->step();
    ASSERT_NE(s->getChildByTag(26), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(26)).labelString, "End / No.2 鈴音");
    ASSERT_EQ(s->sceneStep, 468);
    s->removeChildByTag(20, true);  // the text 462 left
    driver->step(30);
    testsupport::AudioWindow audio(*driver);
    tap(Vec2(160, 300));
    driver->step();
    EXPECT_EQ(s->sceneStep, 470);
    EXPECT_EQ(audio.effects(), std::vector<std::string>{});
    ASSERT_GE(stepUntilStep(s, 472, 60), 0);
    EXPECT_NEAR(s->stepTimer, 8.0f + 1 / 60.0f, 1e-4f);  // the tap's 8 s and the hold's last frame
}

}  // namespace
}  // namespace lap1test
