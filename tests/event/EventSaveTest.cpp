// Autosaves of an event scene: the checkpoint save with its sign, the
// ending save, the final chapter's quiz progress and the lap ends, each read
// back from the save file; nothing during a gallery replay.
#include "EventTestSupport.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneShared.h"
#include "scene/Event/EventSceneUtil.h"

namespace eventtest {
namespace {

class SaveTest : public EventTest {
protected:
    // The sign's place once it has slid in, or (0, 0) when it never shows.
    Vec2 signShown(Node* sign) {
        if (driver->stepUntil([&] { return sign->isVisible() && sign->getPositionX() == 260; }, 20) < 0) return Vec2();
        return sign->getPosition();
    }
};

// The drive reaches checkpoint steps of lap 0: a new row becomes current and
// reached, the row left behind cleared (never the intro row 0, nothing from
// a chapter start), one save, and the long sign at mid-height; a revisit
// shows the short sign at the bottom edge; the current row again, or a step
// without a row, saves nothing. A current checkpoint outside the flag lists
// (a damaged record) counts as none.
TEST_F(SaveTest, ACheckpointStepSavesTheRecordAndShowsTheSign) {
    struct Case {
        const char* what;
        int current;
        std::vector<int> reachedBefore;
        int step;
        bool saves;
        int currentAfter;
        std::vector<int> clearedAfter;
        float signY;  // 0: no sign
    };
    const std::vector<Case> cases{
        {"new row from row 4", 4, {4}, 78, true, 5, {4}, 130},
        {"same row again", 5, {4, 5}, 78, false, 5, {}, 0},
        {"revisit row 3 from row 7", 7, {3, 7}, 28, true, 3, {7}, 13},
        {"from a chapter start", -1, {}, 78, true, 5, {}, 130},
        {"from the intro row", 0, {0}, 78, true, 5, {}, 130},
        {"damaged current row", 500, {}, 78, true, 5, {}, 130},
        {"step without a row", 4, {4}, 79, false, 4, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::freshProgress();
        record().currentCheckpoint = c.current;
        for (int r : c.reachedBefore) record().checkpointReached[static_cast<size_t>(r)] = 1;
        removeSave();
        FixtureScene* scene = fixture(5);
        scene->sceneStep = c.step;
        scene->SaveCheckPoint();

        DataPlayer file;
        EXPECT_EQ(stored(file), c.saves);
        const DataPlayer& now = c.saves ? file : record();
        EXPECT_EQ(now.currentCheckpoint, c.currentAfter);
        if (c.saves) {
            EXPECT_EQ(now.checkpointReached[static_cast<size_t>(c.currentAfter)], 1);
        }
        std::vector<int> cleared;
        for (int i = 0; i < DataPlayerManager::kCheckpointCount; ++i)
            if (now.checkpointCleared[static_cast<size_t>(i)]) cleared.push_back(i);
        EXPECT_EQ(cleared, c.clearedAfter);
        EXPECT_EQ(signShown(scene->getChildByTag(50)).y, c.signY);
        leave();
    }
}

// The sign holds 1.5 s for a new row and slides out again, hidden.
TEST_F(SaveTest, TheSignSlidesInHoldsAndLeaves) {
    FixtureScene* scene = fixture(5);
    scene->sceneStep = 78;
    scene->SaveCheckPoint();
    Node* sign = scene->getChildByTag(50);
    const int in = driver->stepUntil([&] { return sign->isVisible() && sign->getPositionX() == 260; }, 30);
    EXPECT_EQ(in, 6);  // the slide starts next frame and takes 0.1 s
    driver->stepSeconds(1.5);
    EXPECT_TRUE(sign->isVisible());
    driver->step(8);
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(sign->getPosition(), Vec2(360, 130));
}

// An ending that plays marks itself seen and the current checkpoint
// cleared, and saves; an ending id outside the table changes nothing.
TEST_F(SaveTest, AnEndingIsRecordedAsSeen) {
    FixtureScene* scene = fixture(5);
    for (int id : {-1, 32}) {
        scene->endingId = id;
        scene->SaveEnding();
        DataPlayer file;
        EXPECT_FALSE(stored(file)) << id;
    }
    record().currentCheckpoint = 30;
    scene->endingId = 8;
    scene->SaveEnding();
    DataPlayer file;
    ASSERT_TRUE(stored(file));
    EXPECT_EQ(file.endingReached[8], 1);
    EXPECT_EQ(file.checkpointCleared[30], 1);
    EXPECT_EQ(file.currentCheckpoint, 30);
}

// A replay from the gallery never changes the player's progress.
TEST_F(SaveTest, NothingIsSavedDuringAGalleryReplay) {
    CommonGlobal::getInstance().galleryReplay = true;
    record().currentCheckpoint = 4;
    FixtureScene* scene = fixture(5);
    scene->sceneStep = 78;
    scene->SaveCheckPoint();
    scene->endingId = 8;
    scene->SaveEnding();
    DataPlayer file;
    EXPECT_FALSE(stored(file));
    EXPECT_EQ(record().currentCheckpoint, 4);
    EXPECT_EQ(record().endingReached[8], 0);
    driver->step(30);
    EXPECT_FALSE(scene->getChildByTag(50)->isVisible());
}

// The final chapter keeps the furthest quiz question reached.
TEST_F(SaveTest, TheQuizProgressOnlyGrows) {
    EventScene5* scene = run<EventScene5>(EventScene5::scene(2));
    scene->saveQuiz(3);
    DataPlayer file;
    ASSERT_TRUE(stored(file));
    EXPECT_EQ(file.quizProgress, 3);
    removeSave();
    scene->saveQuiz(2);
    EXPECT_FALSE(stored(file));
    EXPECT_EQ(record().quizProgress, 3);
    record().quizProgress = 5;
    scene->saveQuiz(3);
    EXPECT_FALSE(stored(file));
    EXPECT_EQ(record().quizProgress, 5);
    scene->saveQuiz(6);
    ASSERT_TRUE(stored(file));
    EXPECT_EQ(file.quizProgress, 6);
}

// The ends of the laps: the first three move the record to the start of the
// next lap, save it and hop through a black joint scene to that lap's scene
// at step 2 (built only after the old one is gone); the fourth goes back to
// lap 0 and the title; a wrong quiz answer goes to the title with its
// interstitial due. In a gallery replay each goes back to the gallery and
// saves nothing.
TEST_F(SaveTest, LapEndsSaveAndHandOver) {
    struct Case {
        int lap;
        bool replay;
        int lapAfter;          // -1: not saved
        const char* next;      // the scene reached
    };
    const std::vector<Case> cases{
        {0, false, 1, "EventScene2"}, {1, false, 2, "EventScene3"}, {2, false, 3, "EventScene4"},
        {3, false, 0, "TitleScene"},  {4, false, -1, "TitleScene"}, {0, true, -1, "GalleryScene"},
        {4, true, -1, "GalleryScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lap " << c.lap << " replay " << c.replay);
        record().currentCheckpoint = 20;
        record().currentLap = c.lap;
        CommonGlobal::getInstance().titleAdCount = 1;
        removeSave();
        CommonGlobal::getInstance().galleryReplay = c.replay;
        Director::getInstance()->runWithScene(EventSceneUtil::CreateEventScene(c.lap, 2));
        driver->step(3);
        // The final chapter's first step has saved its checkpoint; the
        // wrong answer's way out saves nothing more.
        if (c.lap == 4) removeSave();
        Node* layer = driver->runningScene()->getChildren()[0];
        if (auto* s = dynamic_cast<EventScene*>(layer)) s->endLap();
        if (auto* s = dynamic_cast<EventScene2*>(layer)) s->endLap();
        if (auto* s = dynamic_cast<EventScene3*>(layer)) s->endLap();
        if (auto* s = dynamic_cast<EventScene4*>(layer)) s->endLap();
        if (auto* s = dynamic_cast<EventScene5*>(layer)) {
            s->leaveAfterWrongAnswer();
            s->leaveAfterWrongAnswer();  // one-shot
        }
        DataPlayer file;
        EXPECT_EQ(stored(file), c.lapAfter >= 0);
        if (c.lapAfter >= 0) {
            EXPECT_EQ(file.currentLap, c.lapAfter);
            EXPECT_EQ(file.currentCheckpoint, -1);
        }
        EXPECT_EQ(CommonGlobal::getInstance().titleAdCount, c.lap == 4 && !c.replay ? 10 : 1);
        auto arrived = [&] {
            Scene* running = driver->runningScene();
            if (driver->isTransition() || !running || running->getChildren().empty()) return false;
            return engine::testing::kindOf(*running->getChildren()[0]) == c.next;
        };
        ASSERT_GT(driver->stepUntil(arrived, 200), 0);
        EXPECT_EQ(eventscene::liveScenes(), std::string(c.next).rfind("EventScene", 0) == 0 ? 1 : 0);
        if (auto* next = dynamic_cast<EventScene4*>(driver->runningScene()->getChildren()[0])) {
            EXPECT_EQ(next->resumeStep, 2);
        }
        leave();
    }
    EXPECT_TRUE(driver->logTexts(LogKind::Assert).empty());
}

}  // namespace
}  // namespace eventtest
