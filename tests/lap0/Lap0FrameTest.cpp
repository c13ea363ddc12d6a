// The frame of the first lap: its set-up at every start, the taps of every
// tap-table row, the choice hand-over and its branches, the bad-route heads.
#include "Animation/AnimationPlayer.h"
#include "Lap0TestSupport.h"

namespace lap0test {
namespace {

// The player starts the lap at each of its starts (the beginning, step 2
// and every checkpoint): the road that fits the start, the hidden mark, the
// sheets and the engine sound; two updates later the start step has run,
// saved its checkpoint and moved on to its wait step.
TEST_F(Lap0Test, EveryStartSetsTheSceneUpAndRunsItsStep) {
    std::vector<int> starts = {0, 2};
    for (const kit::CheckpointRow& row : lap0::script().checkpoints) starts.push_back(row.step);
    for (int startStep : starts) {
        SCOPED_TRACE(startStep);
        testsupport::freshProgress();
        EventScene* s = start(startStep);
        ASSERT_NE(s, nullptr);
        const int step = startStep == 0 ? 2 : startStep;
        EXPECT_EQ(s->resumeStep, step);
        EXPECT_EQ(s->getLap(), 0);
        EXPECT_EQ(s->getCheckPointKind(), 2);
        auto* road = s->getChildByTag<ss::Player>(0);
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(road->getPlayPackName(), step == 2 ? "ss_game_scene_3" : "ss_game_scene");
        EXPECT_EQ(road->getPosition(), Vec2(160, 240));
        Node* mark = s->getChildByTag(48);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_TRUE(mark->isPaused());
        EXPECT_EQ(mark->getPosition(), Vec2(300, 13));
        for (const char* sheet :
             {"Image/common/common1@2x.plist", "Image/game/game1@2x.plist", "Image/game/gamecommon@2x.plist"}) {
            const auto sheets = driver->loadedSheets();
            EXPECT_NE(std::find(sheets.begin(), sheets.end(), sheet), sheets.end()) << sheet;
        }
        EXPECT_TRUE(driver->audio().loadedMusic.count("Sound/effect/car.mp3"));
        EXPECT_EQ(s->sceneStep, 0);
        driver->step();
        EXPECT_EQ(s->sceneStep, step);  // the first update only moves to the start
        driver->step();
        EXPECT_EQ(s->sceneStep, step + 1);
        const kit::CheckpointRow* cp = lap0::script().checkpoint(step);
        ASSERT_NE(cp, nullptr);
        DataPlayer file;
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.currentCheckpoint, cp->row);
        if (const kit::BadRouteRow* head = lap0::script().badRouteHead(step)) {
            EXPECT_EQ(s->endingId, head->ending);
        }
        leave();
    }
}

// Every row of the tap table: a tap before the text has ended does
// nothing; once the mark shows, the tap removes the row's labels, plays the
// advance sound and the scene reaches the row's next step after its delay.
TEST_F(Lap0Test, EveryTapRowClearsItsLabelsSoundsAndMovesOnAfterItsDelay) {
    EventScene* s = start(2);
    driver->step(3);
    s->unschedule("update");  // only the taps move the step here
    kit::loadChapterSheet("game_picture/game_picture13");  // the eye of step 241 (loaded at 230)
    for (const auto& [step, row] : lap0::script().tapIndex) {
        SCOPED_TRACE(step);
        s->stopAllActions();
        s->HideTextend();
        s->sceneStep = step;
        for (int tag : row->labels) {
            while (s->getChildByTag(tag)) s->removeChildByTag(tag);  // the labels of the step before
            s->addChild(Node::create(), tag, tag);
        }
        // The pictures and layers a tap may act on.
        for (int tag : {10, 17, 18})
            if (!s->getChildByTag(tag)) kit::addPicture(s, "question.png", Vec2(160, 300), 1.0f, tag);
        testsupport::AudioWindow audio(*driver);
        if (row->anyTime) {
            s->stepTimer = 0.0f;
            tap(Vec2(160, 300));
            EXPECT_EQ(s->stepTimer, 8.0f);
            EXPECT_EQ(s->sceneStep, step);
            EXPECT_EQ(audio.effects(), std::vector<std::string>{});
            continue;
        }
        expectTapWaitsForTheTextEnd(s, step, audio);
        for (int tag : row->labels) EXPECT_EQ(s->getChildByTag(tag), nullptr) << "label " << tag;
        const std::vector<std::string> sounds = audio.effects();
        if (step == 241) {
            EXPECT_EQ(sounds, std::vector<std::string>{"Sound/effect/hirameki.mp3"});
        } else {
            EXPECT_EQ(sounds, std::vector<std::string>{"Sound/text_send.mp3"});
        }
        const int frames = stepUntilStep(s, row->nextStep(), 200);
        EXPECT_EQ(frames, std::max(1L, std::lround(row->delay * 60.0f))) << "delay " << row->delay;
    }
}

// A second touch in the same event finds the auto-wait and does nothing:
// one tap, one step.
TEST_F(Lap0Test, TwoTouchesInOneEventAdvanceOnce) {
    EventScene* s = start(2);
    driver->step(3);
    testsupport::expectTwoTouchesAdvanceOnce(*driver, s, 3, 4);
}

// The player reaches the first choice: the dark layer fades in, the prompt
// shows the question and the answers, and once they have grown in the base
// takes the question. Answer 1 jumps to step 86, which saves row 7; answer
// 0 goes on at 82, which saves row 6.
TEST_F(Lap0Test, TheFirstChoiceHandsOverAndBranchesOnTheAnswer) {
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        testsupport::freshProgress();
        EventScene* s = start(80);
        driver->step(2);
        EXPECT_EQ(s->sceneStep, 81);
        EXPECT_EQ(s->resumeStep, 82);
        Node* dark = s->getChildByTag(10);
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(dark->getPositionY(), -s->getPositionY());
        EXPECT_TRUE(driver->audio().loadedMusic.count("Sound/bgm_select_0.mp3"));
        // 0.6 s fade and 0.5 s pause, then 1.6 s of growing answers.
        ASSERT_GE(driver->stepUntil([&] { return s->getChildByTag(32) != nullptr; }, 200), 0);
        EXPECT_EQ(driver->snapshot(s->getChildByTag(34)->getChildByTag(0)).labelString, "止まる");
        EXPECT_EQ(driver->snapshot(s->getChildByTag(35)->getChildByTag(0)).labelString, "止まらない");
        EXPECT_EQ(driver->audio().musicFile, "Sound/bgm_select_0.mp3");
        const int handOver = driver->stepUntil([&] { return s->sceneStep == EventScene::kStepBaseControl; }, 200);
        EXPECT_GE(handOver, 96);
        ASSERT_TRUE(testsupport::answer(*driver, s, option));
        testsupport::SaveHistory saves(*driver);
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          saves.poll();
                          return s->sceneStep == (option == 1 ? 87 : 83);
                      },
                      600),
                  0);
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{option == 1 ? 7 : 6});
        const std::vector<std::string> calls = driver->callNames();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "80 prompt"), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "80 select"), calls.end());
        leave();
    }
}

// At the last choice both answers jump without a save at 282: option 0 to
// the final route (row 30, ending 8), option 1 to bad route 7 (row 31,
// ending 7), which also forbids fast-forward.
TEST_F(Lap0Test, TheLastChoiceLeadsToTheFinalRouteOrBadRouteSeven) {
    struct Case {
        int option;
        int head;
        int row;
        int ending;
        bool skipAllowed;
    };
    for (const Case& c : {Case{0, 490, 30, 8, true}, Case{1, 472, 31, 7, false}}) {
        SCOPED_TRACE(c.option);
        testsupport::freshProgress();
        EventScene* s = start(280);
        ASSERT_GE(driver->stepUntil([&] { return s->baseStep == 2; }, 600), 0);
        ASSERT_TRUE(testsupport::answer(*driver, s, c.option));
        testsupport::SaveHistory saves(*driver);
        ASSERT_GE(driver->stepUntil(
                      [&] {
                          saves.poll();
                          return s->sceneStep == c.head + 1;
                      },
                      600),
                  0);
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{c.row});
        EXPECT_EQ(s->endingId, c.ending);
        EXPECT_EQ(s->skipAllowed, c.skipAllowed);
        leave();
    }
}

// The three forms of a choice's dark layer: a new one fades in over 0.6 s
// and rests 0.5 s before the prompt; a kept one rests 0.5 s, or fades to
// 200 over 0.4 s; without a kept layer the reuse forms make a new one.
TEST_F(Lap0Test, AChoicePromptsAfterItsDarkLayerForm) {
    struct Case {
        int step;
        bool layerThere;
        int framesToPrompt;
    };
    const Case cases[] = {{80, false, 66}, {186, true, 30}, {186, false, 66}, {528, true, 24}, {528, false, 66}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.step << (c.layerThere ? " with a layer" : " without"));
        EventScene* s = start(c.step);
        if (c.layerThere) kit::fullWindowLayer(s, Color4B(0, 0, 0, 100), 10);
        driver->step(2);  // the choice step runs in the second update
        ASSERT_EQ(s->sceneStep, c.step + 1);
        const std::string prompt = std::to_string(c.step) + " prompt";
        auto prompts = [&] {
            const auto calls = driver->callNames();
            return std::count(calls.begin(), calls.end(), prompt);
        };
        const long before = prompts();
        const int frames = driver->stepUntil([&] { return prompts() > before; }, 200);
        EXPECT_EQ(frames, c.framesToPrompt);
        ASSERT_NE(s->getChildByTag(10), nullptr);
        EXPECT_EQ(s->getChildByTag(10)->getOpacity(), c.step == 186 && c.layerThere ? 100 : 200);
        leave();
    }
}

// Fast-forward is forbidden and allowed again at the steps of the skip
// table.
TEST_F(Lap0Test, SkipMarksForbidAndAllowFastForward) {
    EventScene* s = start(198);
    driver->step(2);
    EXPECT_FALSE(s->skipAllowed);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(49)).spriteFrameName, "btn_skip_2.png");
    s->sceneStep = 200;
    driver->step();
    EXPECT_TRUE(s->skipAllowed);
    EXPECT_EQ(driver->snapshot(s->getChildByTag(49)).spriteFrameName, "btn_skip_0.png");
}

// A bad route's end hands the ending to the base.
TEST_F(Lap0Test, StepBadEndHandsTheEndingToTheBase) {
    EventScene* s = start(284);
    driver->step(2);
    EXPECT_EQ(s->endingId, 0);
    expectBadEndHandsTheEndingToTheBase(s, 0);
}

}  // namespace
}  // namespace lap0test
