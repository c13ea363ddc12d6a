// Questions handed to the base step machine: the answers, the yes/no
// confirmation and its way back, the dark layer kept or faded, the
// interstitial after a confirmed answer, and the mended faults (answer
// indexes outside 0 to 3, texts that do not outlive the call, missing
// nodes, an advert that never closes).
#include "EventTestSupport.h"
#include "scene/Event/AdvertTimeout.h"

namespace eventtest {
namespace {

class ChoiceTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        interstitial = services->interstitial;
        interstitial->pollsBeforeClose = 3;
    }

    static Vec2 answerAt(int i, float yOffset = 0) { return Vec2(160, 240 + yOffset - 100 * static_cast<float>(i)); }
    int waitForBase(FixtureScene* s, int value, int frames = 400) {
        return driver->stepUntil([&] { return s->baseStep == value; }, frames);
    }
    // The scene lays its question and hands it over; frames until the base
    // waits for an answer.
    int ask(FixtureScene* s) {
        s->sceneStep = 6;
        return waitForBase(s, 2);
    }
    // Picks answer `i` and says yes, not waiting for the hand-back.
    void pickAndConfirm(FixtureScene* s, int i) {
        ASSERT_GE(ask(s), 0);
        tap(answerAt(i, s->yOffset));
        ASSERT_GE(waitForBase(s, 6), 0);
        tap(kYes);
        ASSERT_EQ(s->baseStep, 8);
    }
    // A whole question answered with `i`; frames from the yes to the scene's
    // step 4.
    int answer(FixtureScene* s, int i) {
        pickAndConfirm(s, i);
        return driver->stepUntil([&] { return s->sceneStep == 4; }, 600);
    }
    // The text of a button's label, its only child.
    std::string textOn(Node* button) const {
        if (!button || button->getChildren().empty()) return "(missing)";
        return driver->snapshot(button->getChildren().front()).labelString;
    }
    std::vector<int> questionTagsLeft(FixtureScene* s) const {
        std::vector<int> left;
        for (int tag : {10, 32, 33, 34, 35, 36, 37, 39, 40, 41, 42, 44, 45})
            if (s->getChildByTag(tag)) left.push_back(tag);
        return left;
    }

    FakeInterstitial* interstitial = nullptr;
};

// The player taps between the answers (nothing), picks the second answer,
// taps yes before it has appeared (nothing), says no and gets both answers
// back where they stood; then touches both answers at once (the first one
// counts), says yes, and the scene goes on at its step with the answer,
// everything of the question gone and the music halted.
TEST_F(ChoiceTest, AnAnswerIsConfirmedOrTakenBack) {
    FixtureScene* s = fixture(5);
    AudioEngine::getInstance()->playBackgroundMusic("Sound/effect/car.mp3", true);
    EXPECT_NEAR(ask(s), 96, 2);  // the second answer has grown in after 1.6 s
    Node* first = s->getChildByTag(34);
    Node* second = s->getChildByTag(35);
    Node* glow = s->getChildByTag(40);
    ASSERT_TRUE(first && second && glow);
    EXPECT_EQ(first->getPositionY(), 240);
    EXPECT_EQ(second->getPositionY(), 140);
    EXPECT_FLOAT_EQ(first->getBoundingBox().getMidX(), 160);
    EXPECT_EQ(textOn(first), "右へ");
    EXPECT_EQ(driver->snapshot(first).color, Color3B::WHITE);
    EXPECT_FALSE(glow->isVisible());
    const Vec2 home = second->getPosition();

    tap(Vec2(160, 190));
    EXPECT_EQ(s->baseStep, 2);
    tap(answerAt(1));
    EXPECT_EQ(s->selectIndex, 1);
    EXPECT_EQ(s->baseStep, 4);
    EXPECT_EQ(effectsPlayed("Sound/select_decide_1.mp3"), 1);
    tap(kYes);
    EXPECT_EQ(s->baseStep, 4);
    EXPECT_NEAR(waitForBase(s, 6), 62, 2);  // 1.04 s

    EXPECT_EQ(second->getPosition(), Vec2(home.x, 250));
    EXPECT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->getPosition(), Vec2(home.x, 250));
    EXPECT_EQ(first->getOpacity(), 0);
    EXPECT_EQ(s->getChildByTag(32)->getOpacity(), 0);
    ASSERT_NE(s->getChildByTag(33), nullptr);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(33)).labelString, "本当にいいですか？");
    EXPECT_EQ(s->getChildByTag(33)->getPosition(), Vec2(160, 350));
    EXPECT_EQ(textOn(s->getChildByTag(44)), "はい");
    EXPECT_EQ(textOn(s->getChildByTag(45)), "いいえ");

    tap(kNo);
    EXPECT_EQ(effectsPlayed("Sound/select_decide_no_1.mp3"), 1);
    ASSERT_GE(waitForBase(s, 2), 0);
    EXPECT_EQ(s->selectIndex, -1);
    EXPECT_EQ(second->getPosition(), home);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(glow->getPosition(), home);
    EXPECT_EQ(s->getChildByTag(32)->getOpacity(), 255);
    EXPECT_EQ(s->getChildByTag(33), nullptr);
    EXPECT_EQ(s->getChildByTag(44), nullptr);

    driver->multiTap({answerAt(0), answerAt(1)});
    driver->step();
    EXPECT_EQ(s->selectIndex, 0);
    ASSERT_GE(waitForBase(s, 6), 0);
    tap(kYes);
    EXPECT_EQ(effectsPlayed("Sound/select_decide_yes_1.mp3"), 1);
    EXPECT_EQ(s->getChildByTag(32), nullptr);
    // 1.2 s of blinking, the dark layer's fade, 1 s, the advert check and 1 s of rest.
    EXPECT_NEAR(driver->stepUntil([&] { return s->sceneStep == 4; }, 600), 195, 3);
    EXPECT_EQ(s->selectIndex, 0);
    EXPECT_EQ(s->baseStep, 0);
    EXPECT_EQ(questionTagsLeft(s), std::vector<int>{});
    EXPECT_FALSE(driver->isMusicPlaying());
    EXPECT_FALSE(driver->audioCalls().back().release);
}

// At a question every touch of an event is offered to the menu button
// before the base gets the list, so the button acts wherever it lies in the
// list: after an answer the answer is taken and the menu opens too; before
// it the menu opens and the rest of the event is done, no answer taken.
TEST_F(ChoiceTest, EveryTouchAtAQuestionMeetsTheMenuButtonFirst) {
    const Vec2 menu(284, 408);
    struct Case {
        const char* what;
        std::vector<Vec2> fingers;
        int chosen;
    };
    const std::vector<Case> cases{
        {"the answer first", {answerAt(1), menu}, 1},
        {"the menu first", {menu, answerAt(1)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureScene* s = fixture();
        ASSERT_GE(ask(s), 0);
        driver->stepSeconds(2.0f);  // the answers have grown in
        const long decides = effectsPlayed("Sound/select_decide_1.mp3");
        driver->multiTap(c.fingers);
        driver->step();
        EXPECT_NE(s->getChildByTag(53), nullptr) << "the pause menu";
        EXPECT_EQ(s->selectIndex, c.chosen);
        EXPECT_EQ(effectsPlayed("Sound/select_decide_1.mp3") - decides, c.chosen >= 0 ? 1 : 0);
        EXPECT_EQ(s->baseStep == 2, c.chosen < 0);
        leave();
    }
}

// The final chapter's quiz asks with four answers raised by 110: they stand
// at y 350, 250, 150 and 50, each taken by a tap on its own place.
TEST_F(ChoiceTest, FourAnswersRaisedForTheQuizStandInTheirRows) {
    for (int pick = 0; pick < 4; ++pick) {
        SCOPED_TRACE(pick);
        FixtureScene* s = fixture(5);
        s->answers = 4;
        s->yOffset = 110;
        ASSERT_GE(ask(s), 0);
        for (int i = 0; i < 4; ++i) {
            Node* button = s->getChildByTag(34 + i);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getPositionY(), 350 - 100 * i);
            EXPECT_FLOAT_EQ(button->getBoundingBox().getMidX(), 160);
        }
        tap(Vec2(160, static_cast<float>(350 - 100 * pick)));
        EXPECT_EQ(s->selectIndex, pick);
        EXPECT_EQ(s->baseStep, 4);
        leave();
    }
}

// With keepSelectLayer the dark layer stays after the answer, for the next
// question, and the flag is cleared, so that next question fades it.
TEST_F(ChoiceTest, AKeptDarkLayerServesTheNextQuestion) {
    FixtureScene* s = fixture(5);
    s->keepSelectLayer = true;
    ASSERT_GE(answer(s, 1), 0);
    Node* dark = s->getChildByTag(10);
    ASSERT_NE(dark, nullptr);
    EXPECT_EQ(dark->getOpacity(), 160);
    EXPECT_FALSE(s->keepSelectLayer);

    s->darkLayer = false;  // the kept one is still there
    ASSERT_GE(answer(s, 0), 0);
    EXPECT_EQ(s->getChildByTag(10), nullptr);
}

// The interstitial after a confirmed answer: the counter rises with every
// answer outside the final chapter and an advert shows whenever one is
// loaded and the counter is above 0 (so one answer passes without an advert
// after a rewarded video); the base waits for the advert to close, asks for
// the next one and goes on. The final chapter neither counts nor shows.
TEST_F(ChoiceTest, InterstitialsFollowTheSceneCounter) {
    struct Case {
        const char* what;
        int lap;
        int countBefore;
        bool loaded;
        std::vector<bool> shown;  // per answer
        int countAfter;
    };
    const std::vector<Case> cases{
        {"after a rewarded video", 0, -1, true, {false, true, true}, 2},
        {"no advert loaded", 1, 0, false, {false, false}, 2},
        {"the final chapter", 4, 5, true, {false, false}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        interstitial->loaded = c.loaded;
        interstitial->calls.clear();
        CommonGlobal::getInstance().sceneAdCount = c.countBefore;
        FixtureScene* s = fixture(5);
        s->lap = c.lap;
        for (bool shown : c.shown) {
            const int displays = interstitial->count("Display"), loads = interstitial->count("Load");
            const long sends = effectsPlayed("Sound/text_send.mp3");
            interstitial->pollsBeforeClose = 3;
            ASSERT_GE(answer(s, 0), 0);
            EXPECT_EQ(interstitial->count("Display") - displays, shown ? 1 : 0);
            EXPECT_EQ(interstitial->count("Load") - loads, shown ? 1 : 0);  // the next one, once closed
            EXPECT_EQ(effectsPlayed("Sound/text_send.mp3") - sends, shown ? 1 : 0);
            if (shown) {
                EXPECT_EQ(interstitial->pollsBeforeClose, 0);
            }
        }
        EXPECT_EQ(CommonGlobal::getInstance().sceneAdCount, c.countAfter);
        if (c.lap == 4) {
            EXPECT_EQ(interstitial->count("IsLoaded"), 0);
        }
        leave();
    }
}

// Mended: an interstitial that never reports closing is waited for until
// the timeout and then counts as closed; the scene goes on.
TEST_F(ChoiceTest, AnInterstitialThatNeverClosesTimesOut) {
    interstitial->loaded = true;
    interstitial->pollsBeforeClose = -1;
    FixtureScene* s = fixture(5);
    pickAndConfirm(s, 0);
    ASSERT_GE(waitForBase(s, 42), 0);
    driver->stepSeconds(kAdvertCloseTimeout - 1.0, 0.5f);
    EXPECT_EQ(s->baseStep, 42);
    ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == 4; }, 20, 0.5f), 0);
    EXPECT_EQ(interstitial->count("Load"), 1);
    const std::vector<std::string> logs = driver->logTexts(LogKind::Engine);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "interstitial advert did not report closing within 120 s; treated as closed"),
              1);
}

// Mended: an answer index outside 0 to 3 builds and relabels nothing (its
// tags would be the glows, yes and no); a text handed to changeSelect is
// copied, so the caller's buffer may go at once, and the new text shows on
// the answer and later on its glow.
TEST_F(ChoiceTest, BadIndexesAreRefusedAndNewTextsAreCopied) {
    FixtureScene* s = fixture(5);
    ASSERT_GE(ask(s), 0);
    Node* firstGlow = s->getChildByTag(39);
    const size_t children = s->getChildrenCount();
    for (int index : {-1, 4, 5, 10}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(s->createSelect(index, "壊す", 15, 0, 1.0f), 0.0f);
        EXPECT_EQ(s->changeSelect(index, "壊す", 15), 0.0f);
    }
    EXPECT_EQ(s->getChildByTag(39), firstGlow);
    EXPECT_EQ(s->getChildrenCount(), children);

    float wait = 0;
    {
        std::string text = "引き返す";
        wait = s->changeSelect(1, text.c_str(), 99);
        text.assign(64, 'x');
    }
    EXPECT_EQ(wait, 2.5f);
    driver->stepSeconds(2.1);
    EXPECT_EQ(textOn(s->getChildByTag(35)), "引き返す");
    tap(answerAt(1));
    ASSERT_GE(waitForBase(s, 6), 0);
    EXPECT_TRUE(s->getChildByTag(40)->isVisible());
    EXPECT_EQ(textOn(s->getChildByTag(40)), "引き返す");
}

// Mended: a question whose dark layer, picture, glow or confirmation text
// is missing still runs to its end; the confirmation text then stands where
// the question picture would.
TEST_F(ChoiceTest, MissingNodesAreSkipped) {
    struct Case {
        const char* what;
        bool darkLayer;
        bool picture;
        int removeBeforeConfirm;  // -1: none
        int removeBeforeYes;
    };
    const std::vector<Case> cases{
        {"no dark layer", false, true, -1, -1},
        {"no question picture", true, false, -1, -1},
        {"no glow", true, true, 39, -1},
        {"confirmation text gone", true, true, -1, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureScene* s = fixture(5);
        s->darkLayer = c.darkLayer;
        s->picture = c.picture;
        auto drop = [s](int tag) {
            if (tag >= 0) s->removeChildByTag(tag, true);
        };
        ASSERT_GE(ask(s), 0);
        drop(c.removeBeforeConfirm);
        tap(answerAt(0));
        ASSERT_GE(waitForBase(s, 6), 0);
        ASSERT_NE(s->getChildByTag(33), nullptr);
        EXPECT_EQ(s->getChildByTag(33)->getPosition(), Vec2(160, 350));
        drop(c.removeBeforeYes);
        tap(kNo);
        ASSERT_GE(waitForBase(s, 2), 0);
        tap(answerAt(0));
        ASSERT_GE(waitForBase(s, 6), 0);
        drop(c.removeBeforeYes);
        tap(kYes);
        ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == 4; }, 600), 0);
        EXPECT_EQ(questionTagsLeft(s), std::vector<int>{});
        leave();
    }
}

}  // namespace
}  // namespace eventtest
