// The quiz as the player meets it: every question answered right in the
// order they are asked, every wrong answer and the way out after it, the
// question picture that never shows, and fast-forward through the
// questions reached in an earlier run.
#include "Lap4TestSupport.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/GalleryScene.h"

namespace lap4test {
namespace {

// The player answers all twelve questions right and reads on to the first
// page of the true story: after each prompt the save file holds the
// question's number (the first right answer counts once more), 13 after the
// quiz; each question's answers stand at their heights and are handed to
// the player 0.5 s plus their growing time after the set-up; the question
// picture never shows.
TEST_F(Lap4Test, AnsweringEveryQuestionRightReachesTheStoryWithTheProgressSaved) {
    EventScene5* s = start(0);
    testsupport::SaveHistory saves(*driver);
    std::vector<std::pair<int, int>> writes;  // (step, quizProgress) of each write
    int frame = 0;
    int setUpFrame = -1;
    int asked = 0;  // questions whose answers were checked
    bool questionShown = false;
    std::vector<int> prompts;
    std::vector<int> handOver;
    auto watch = [&] {
        ++frame;
        const size_t before = saves.writes().size();
        saves.poll();
        if (saves.writes().size() > before) writes.push_back({s->sceneStep, saves.writes().back().quizProgress});
        if (Node* question = s->getChildByTag(32)) questionShown |= driver->snapshot(question).visible;
        const int step = s->sceneStep;
        if (step < 77 && step % 6 == 5 && step >= 5 && (prompts.empty() || prompts.back() != step - 1))
            prompts.push_back(step - 1);
        if (step < 77 && step % 6 == 1 && step >= 7 && setUpFrame < 0) setUpFrame = frame;
        if ((step == EventScene5::kStepSelect || step == EventScene5::kStepBaseControl) && setUpFrame >= 0) {
            handOver.push_back(frame - setUpFrame);
            setUpFrame = -1;
        }
        if (s->baseStep == 2 && asked == static_cast<int>(handOver.size()) - 1) {
            const Question& q = askedOrder()[static_cast<size_t>(asked)];
            ++asked;
            for (int i = 0; i < 4; ++i) {
                Node* button = s->getChildByTag(34 + i);
                EXPECT_EQ(button != nullptr, i < q.options) << "question " << asked << " answer " << i;
                if (button) {
                    EXPECT_FLOAT_EQ(button->getPositionY(), 240 + q.offset - 100 * i) << asked;
                }
            }
        }
        return s->sceneStep == 77 && s->IsTextend();
    };
    std::vector<testsupport::RouteAnswer> answers;
    for (const Question& q : askedOrder()) answers.push_back({q.prompt + 4, q.right});
    ASSERT_GE(testsupport::runRoute(*driver, s, answers, watch, 60000), 0);
    std::vector<int> order;
    for (const Question& q : askedOrder()) order.push_back(q.prompt);
    EXPECT_EQ(prompts, order);
    EXPECT_EQ(writes, (std::vector<std::pair<int, int>>{{3, -1},
                                                        {5, 0},
                                                        {9, 1},
                                                        {11, 2},
                                                        {17, 3},
                                                        {23, 4},
                                                        {29, 5},
                                                        {35, 6},
                                                        {53, 7},
                                                        {41, 8},
                                                        {47, 9},
                                                        {59, 10},
                                                        {65, 11},
                                                        {71, 12},
                                                        {77, 13}}));
    ASSERT_EQ(handOver.size(), 12u);
    for (size_t i = 0; i < handOver.size(); ++i) {
        const int n = askedOrder()[i].options;
        const double expected = 0.5 + 0.5 * (n - 1) + 1.1;
        EXPECT_LE(std::abs(handOver[i] - framesOf(expected)), 1) << "question " << i + 1 << ": " << handOver[i];
    }
    EXPECT_FALSE(questionShown);
    EXPECT_EQ(s->quizIndex, 13);
    // The story's first picture over the car's sound.
    Node* picture = s->getChildByTag(17);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(driver->snapshot(picture).spriteFrameName, "game_picture5_1.png");
    EXPECT_EQ(driver->audio().musicFile, "Sound/effect/car.mp3");
    EXPECT_TRUE(driver->audio().musicLoop);
    EXPECT_EQ(record().currentCheckpoint, 93);
}

// The player taps an answer, says no, and answers again: the question
// picture stays hidden throughout, the black ground stays, and the quiz
// goes on with the answer given the second time.
TEST_F(Lap4Test, TheQuestionPictureNeverShowsAlsoAfterANo) {
    EventScene5* s = start(0);
    auto hidden = [&] {
        Node* question = s->getChildByTag(32);
        return !question || !driver->snapshot(question).visible;
    };
    ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return s->baseStep == 2; }), 0);
    ASSERT_NE(s->getChildByTag(32), nullptr);
    EXPECT_TRUE(hidden());
    ASSERT_GE(driver->stepUntil([&] {
        Node* b = s->getChildByTag(35);
        return b && b->getNumberOfRunningActions() == 0;
    }, 300), 0);
    tap(testsupport::centreOf(s->getChildByTag(35)));
    ASSERT_GE(driver->stepUntil([&] { return s->baseStep == 6; }, 300), 0);
    EXPECT_TRUE(hidden());
    tap(testsupport::centreOf(s->getChildByTag(45)));
    for (int i = 0; i < 120; ++i) {
        driver->step();
        EXPECT_TRUE(hidden()) << "frame " << i << " after the no";
    }
    ASSERT_TRUE(testsupport::answer(*driver, s, 2));
    ASSERT_GE(driver->stepUntil([&] { return s->sceneStep == 9; }, 600), 0);
    EXPECT_TRUE(hidden());
    ASSERT_NE(s->getChildByTag(10), nullptr);
    EXPECT_EQ(s->getChildByTag(10)->getOpacity(), 255);
    EXPECT_EQ(s->quizIndex, 2);
}

// Every wrong answer of every question, each from a new record: the next
// update goes to the mocking laugh; the tap after it leaves for the title
// with its interstitial due (in a replay for the gallery, the effects ended
// and the advert count untouched); the save file differs from the one step
// 2 wrote only in quizProgress; the next start asks question 1 again.
TEST_F(Lap4Test, EveryWrongAnswerEndsTheRunAndTheNextStartAsksQuestion1) {
    int index = 0;
    for (size_t k = 0; k < askedOrder().size(); ++k) {
        const Question& q = askedOrder()[k];
        for (int wrong = 0; wrong < q.options; ++wrong) {
            if (wrong == q.right) continue;
            const bool replay = index++ % 4 == 3;
            SCOPED_TRACE(::testing::Message() << "question " << k + 1 << " answer " << wrong << (replay ? " replay" : ""));
            restart();
            RPGLabel::setPlayRate(0.2f);  // quicker reading; the order is what counts here
            CommonGlobal::getInstance().galleryReplay = replay;
            CommonGlobal::getInstance().titleAdCount = 1;
            EventScene5* s = start(0);
            testsupport::SaveHistory saves(*driver);
            int before = -1;
            int previous = -1;
            auto atWrong = [&] {
                saves.poll();
                if (s->sceneStep != previous) {
                    before = previous;
                    previous = s->sceneStep;
                }
                return s->sceneStep == EventScene5::kStepWrong;
            };
            ASSERT_GE(testsupport::runRoute(*driver, s, answersUpTo(k, wrong), atWrong, 60000), 0);
            EXPECT_EQ(before, q.prompt + 4) << "the answer check goes straight to the laugh";
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] {
                saves.poll();
                return s->sceneStep == 197 && s->IsTextend();
            }), 0);
            auto* laugh = s->getChildByTag<RPGLabel>(11);
            ASSERT_NE(laugh, nullptr);
            EXPECT_EQ(driver->snapshot(laugh).labelString, "Ａ子「うふふ　残念」");
            testsupport::AudioWindow audio(*driver);
            const std::string next = replay ? "GalleryScene" : "TitleScene";
            ASSERT_GE(testsupport::readUntil(*driver, s, [&] { return running() == next; }, 600), 0);
            EXPECT_EQ(CommonGlobal::getInstance().titleAdCount, replay ? 1 : 10);
            EXPECT_EQ(audio.count("effect stopAll") > 0, replay);
            saves.poll();
            const std::vector<DataPlayer>& w = saves.writes();
            // The failed question's prompt saved its number (question 1's saved 0).
            const int reached = k == 0 ? 0 : static_cast<int>(k) + 1;
            if (replay) {
                ASSERT_FALSE(w.empty());
                EXPECT_EQ(w.back().quizProgress, reached);
                EXPECT_EQ(w.back().currentCheckpoint, -1) << "a replay saves no checkpoint";
            } else {
                ASSERT_GE(w.size(), 2u);
                EXPECT_EQ(w.front().currentCheckpoint, 93);
                EXPECT_EQ(w.back().quizProgress, reached);
                EXPECT_TRUE(sameButQuiz(w.back(), w.front()));
            }
            // The next start of the chapter asks question 1.
            CommonGlobal::getInstance().galleryReplay = false;
            EventScene5* again = start(2);
            ASSERT_GE(testsupport::readUntil(*driver, again, [&] { return again->sceneStep == 5; }), 0);
            auto* prompt = again->getChildByTag<RPGLabel>(11);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(driver->snapshot(prompt).labelString, lap4::script().texts.find(4, 11));
        }
    }
    EXPECT_EQ(index, 23);
}

// After a run that failed at question 6 (its prompt saved 6), fast-forward
// switched on at the start stays on through question 5's prompt and goes
// off at question 6's.
TEST_F(Lap4Test, FastForwardGoesOffAtTheFirstQuestionNotAnsweredBefore) {
    record().quizProgress = 6;
    record().currentCheckpoint = 93;
    record().checkpointReached[93] = 1;
    EventScene5* s = start(0);
    driver->step(2);
    ASSERT_EQ(s->sceneStep, 3);
    s->SkipOn();
    ASSERT_EQ(s->skipState, 1);
    std::vector<int> onAtPrompt;
    int offAt = -1;
    auto watch = [&] {
        const int step = s->sceneStep;
        if (step < 77 && step >= 5 && step % 6 == 5) {
            if (s->skipState == 1 && (onAtPrompt.empty() || onAtPrompt.back() != step - 1)) onAtPrompt.push_back(step - 1);
            if (s->skipState == 0 && offAt < 0) offAt = step - 1;
        }
        return offAt >= 0;
    };
    ASSERT_GE(testsupport::runRoute(*driver, s, answersUpTo(99, 0), watch, 40000), 0);
    EXPECT_EQ(onAtPrompt, (std::vector<int>{4, 10, 16, 22, 28}));
    EXPECT_EQ(offAt, 34);
}

}  // namespace
}  // namespace lap4test
