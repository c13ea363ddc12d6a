// The frame of the fifth lap: its set-up on black, every row of the tap
// table, the steps that take no tap, the caption's tap.
// (The frame and tables every lap shares are checked in tests/laps.)
#include <cmath>

#include "Lap4TestSupport.h"

namespace lap4test {
namespace {

// The player enters the last chapter for any start step: it is set up on
// black without a menu button, the quiz at its first question and no quiz
// progress saved; the friend laughs 1.1 s after step 2, then her welcome
// begins.
TEST_F(Lap4Test, EveryEntryStartsOnBlackWithTheFriendsLaugh) {
    for (int entry : {0, 150}) {
        SCOPED_TRACE(entry);
        testsupport::freshProgress();
        removeSave();
        EventScene5* s = start(entry);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->endingId, 31);
        EXPECT_EQ(s->quizIndex, 0);
        EXPECT_FALSE(s->getChildByTag(2)->isVisible());
        EXPECT_FALSE(s->getChildByTag(3)->isVisible());
        EXPECT_EQ(s->getChildByTag(4), nullptr);  // no menu button in this chapter
        Node* dark = s->getChildByTag(10);
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(dark->getOpacity(), 255);
        EXPECT_EQ(dark->getLocalZOrder(), 10);
        driver->step(2);
        ASSERT_EQ(s->sceneStep, 3);
        DataPlayer file;
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.quizProgress, -1);
        EXPECT_EQ(s->getChildByTag(17), nullptr);
        const int laugh = driver->stepUntil([&] { return s->getChildByTag(17) != nullptr; }, 200);
        EXPECT_LE(std::abs(laugh + 1 - 66), 1) << laugh;
        Node* friendFace = s->getChildByTag(17);
        ASSERT_NE(friendFace, nullptr);
        EXPECT_EQ(driver->snapshot(friendFace).spriteFrameName, "man_b_1.png");
        EXPECT_EQ(friendFace->getPosition(), Vec2(160, 280));
        EXPECT_FLOAT_EQ(friendFace->getScale(), 1.8f);
        auto* welcome = s->getChildByTag<RPGLabel>(11);
        ASSERT_NE(welcome, nullptr);
        EXPECT_EQ(welcome->getPosition(), Vec2(8, 118));
        leave();
    }
}

enum class Extra { None, Fade, FadeKept, EndMusic, EndMusicFade, Ground, DropPicture };

struct TapCase {
    std::vector<int> steps;
    std::vector<int> labels;
    Extra extra;
    int next;  // 0: the next step
    double delay;
};

// The tap table as the chapter's design gives it, story rows included.
const std::vector<TapCase>& tapCases() {
    static const std::vector<TapCase> cases = {
        {{3,  5,   11,  17,  23,  29,  35,  41,  47,  53,  59,  65,  71,  77,  79,  83,
          85, 87,  101, 109, 117, 119, 129, 139, 141, 143, 145, 147, 149, 153, 155, 197},
         {11}, Extra::None, 0, 0.4},
        {{9, 15, 21, 27, 33, 45, 63, 69, 89, 91, 93, 95, 103, 105, 135, 161, 167}, {11, 12}, Extra::None, 0, 0.4},
        {{39}, {11, 12}, Extra::None, 52, 0.4},
        {{57}, {11, 12}, Extra::None, 40, 0.4},
        {{51}, {11, 12}, Extra::Fade, 58, 0.4},
        {{75, 113}, {11, 12}, Extra::Fade, 0, 0.4},
        {{81, 107, 157, 159, 163}, {11}, Extra::Fade, 0, 0.4},
        {{165}, {11}, Extra::EndMusicFade, 166, 0.4},
        {{115}, {20}, Extra::Fade, 116, 0.4},
        {{97}, {11}, Extra::FadeKept, 98, 0.5},
        {{121}, {11}, Extra::Ground, 122, 0.4},
        {{137}, {11}, Extra::DropPicture, 138, 0.4},
        {{151}, {11}, Extra::EndMusic, 152, 0.4},
        {{169}, {11}, Extra::None, 170, 0.0},
        {{111, 171, 175, 181, 191}, {}, Extra::None, 0, 0.4},
        {{173, 177}, {12}, Extra::None, 0, 0.4},
        {{179, 185, 187, 189}, {20}, Extra::None, 0, 0.4},
        {{183}, {20, 21}, Extra::None, 184, 0.4},
    };
    return cases;
}

// Every row of the tap table: a tap before the text has ended does
// nothing; once the mark shows, the tap removes the row's labels, plays the
// advance sound, does its extra (the picture fades and goes or stays dark,
// the music ends, the red ground turns black, the last picture goes with
// its sheet) and the scene reaches the row's next step after its delay.
TEST_F(Lap4Test, EveryTapRowClearsItsLabelsDoesItsExtraAndMovesOnAfterItsDelay) {
    EventScene5* s = started();
    s->unschedule("update");  // only the taps move the step here
    size_t rows = 0;
    for (const TapCase& c : tapCases()) {
        for (int step : c.steps) {
            SCOPED_TRACE(step);
            ++rows;
            s->stopAllActions();
            s->HideTextend();
            s->sceneStep = step;
            for (int tag : {11, 12, 20, 21})
                if (!s->getChildByTag(tag)) s->addChild(Node::create(), tag, tag);
            Sprite* picture = face(s);
            picture->setOpacity(255);
            Node* ground = s->getChildByTag(10);
            ground->stopAllActions();
            ground->setColor(Color3B(0, 0, 0));
            ground->runAction(kit::tintTo(10.0f, 255, 0, 0));
            driver->step(6);  // the ground has started to redden
            kit::playSound("Sound/bgm_story.mp3", kit::Sound::MusicLoop);
            testsupport::AudioWindow audio(*driver);
            const size_t sheetOps = driver->sheetLog().size();
            tap(Vec2(160, 300));
            EXPECT_EQ(s->sceneStep, step) << "a tap before the text ended";
            EXPECT_EQ(audio.effects(), std::vector<std::string>{});
            s->createFuncAppearTextsend()->execute();
            testsupport::tapAndStep(*driver, Vec2(160, 300));
            EXPECT_FALSE(s->IsTextend());
            if (c.delay > 0) {
                EXPECT_EQ(s->sceneStep, EventScene5::kStepAutoWait);
            }
            for (int tag : {11, 12, 20, 21}) {
                const bool listed = std::find(c.labels.begin(), c.labels.end(), tag) != c.labels.end();
                EXPECT_EQ(s->getChildByTag(tag) == nullptr, listed) << "label " << tag;
            }
            EXPECT_EQ(audio.effects(), std::vector<std::string>{"Sound/text_send.mp3"});
            const bool endsMusic = c.extra == Extra::EndMusic || c.extra == Extra::EndMusicFade ||
                                   c.extra == Extra::Ground || c.extra == Extra::DropPicture;
            EXPECT_EQ(audio.count("music stop") > 0, endsMusic);
            if (endsMusic) {
                EXPECT_EQ(audio.lines().front(), "effect play Sound/text_send.mp3") << "the sound first";
            }
            const bool fades = c.extra == Extra::Fade || c.extra == Extra::EndMusicFade || c.extra == Extra::FadeKept;
            if (c.extra == Extra::DropPicture) {
                EXPECT_EQ(s->getChildByTag(17), nullptr);
                bool unloaded = false;
                for (size_t i = sheetOps; i < driver->sheetLog().size(); ++i)
                    unloaded |= driver->sheetLog()[i].op == "remove" &&
                                driver->sheetLog()[i].name == "Image/game_picture/game_picture17@2x.plist";
                EXPECT_TRUE(unloaded);
            } else {
                EXPECT_EQ(picture->getNumberOfRunningActions() > 0, fades);
            }
            const int frames = stepUntilStep(s, c.next ? c.next : step + 1, 200);
            EXPECT_LE(std::abs(frames - framesOf(c.delay)), 1) << frames << " frames";
            driver->step();
            if (c.extra == Extra::Fade || c.extra == Extra::EndMusicFade) {
                EXPECT_EQ(s->getChildByTag(17), nullptr) << "the faded picture has removed itself";
            }
            if (c.extra == Extra::FadeKept) {
                ASSERT_NE(s->getChildByTag(17), nullptr);
                EXPECT_EQ(s->getChildByTag(17)->getOpacity(), 0);
            }
            if (c.extra == Extra::Ground) {
                driver->step(30);
                EXPECT_EQ(ground->getColor(), Color3B(0, 0, 0)) << "the red is cut short";
                EXPECT_EQ(ground->getNumberOfRunningActions(), 0);
            } else {
                EXPECT_GT(ground->getNumberOfRunningActions(), 0) << "the ground is left alone";
            }
        }
    }
    // The table holds every text wait of the chapter and the caption's hold.
    EXPECT_EQ(lap4::script().tapIndex.size(), rows + 1);
}

// The caption's hold: a tap sets the timer past it, silently, even with
// the mark hidden; at the caption's other steps a tap does nothing.
TEST_F(Lap4Test, ATapAtTheCaptionHoldSetsTheTimerPastIt) {
    EventScene5* s = started();
    s->unschedule("update");
    for (int step : {201, 203, 204, 205}) {
        SCOPED_TRACE(step);
        s->sceneStep = step;
        s->stepTimer = 0.5f;
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        EXPECT_EQ(s->stepTimer, step == 203 ? 8.0f : 0.5f);
        EXPECT_EQ(s->sceneStep, step);
        EXPECT_EQ(audio.effects(), std::vector<std::string>{});
    }
}

// The waits that a question panel or a closure ends take no tap, even with
// the mark shown.
TEST_F(Lap4Test, TapsAtTheWaitsOfThePanelsDoNothing) {
    EventScene5* s = started();
    s->unschedule("update");
    for (int step : {7, 13, 19, 25, 31, 37, 43, 49, 55, 61, 67, 73, 199}) {
        SCOPED_TRACE(step);
        s->sceneStep = step;
        s->addChild(Node::create(), 11, 11);
        s->createFuncAppearTextsend()->execute();
        testsupport::AudioWindow audio(*driver);
        tap(Vec2(160, 300));
        EXPECT_EQ(s->sceneStep, step);
        EXPECT_TRUE(s->IsTextend());
        EXPECT_NE(s->getChildByTag(11), nullptr);
        EXPECT_EQ(audio.effects(), std::vector<std::string>{});
        s->removeChildByTag(11, true);
    }
}

}  // namespace
}  // namespace lap4test
