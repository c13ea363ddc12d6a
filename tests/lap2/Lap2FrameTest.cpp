// The frame of the third lap: its set-up at every start, the back key, the
// hand-overs to the base, and the values that do nothing.
#include "Animation/AnimationPlayer.h"
#include "Lap2TestSupport.h"

namespace lap2test {
namespace {

// The player starts the lap at each of its starts (the beginning, step 2
// and every checkpoint row 60 to 91): the road that fits the start, the
// four sheets in order, the hidden still mark, the engine sound; the first
// update only moves to the start, the second runs it: the checkpoint is
// saved, a route head sets its ending, and the scene waits at the next step.
TEST_F(Lap2Test, EveryStartSetsTheSceneUpAndRunsItsStepAtTheSecondUpdate) {
    const std::vector<int> slow = {2, 12, 18, 22, 24, 30, 248, 260, 272};
    std::vector<int> starts = {0, 2};
    for (const kit::CheckpointRow& row : lap2::script().checkpoints) starts.push_back(row.step);
    ASSERT_EQ(starts.size(), 34u);
    for (int startStep : starts) {
        SCOPED_TRACE(startStep);
        testsupport::freshProgress();
        const size_t sheetLogFrom = driver->sheetLog().size();
        EventScene3* s = start(startStep);
        ASSERT_NE(s, nullptr);
        const int step = startStep == 0 ? 2 : startStep;
        EXPECT_EQ(s->resumeStep, step);
        EXPECT_EQ(s->getLap(), 2);
        EXPECT_EQ(s->getCheckPointKind(), 2);
        EXPECT_FALSE(s->keepSelectLayer);
        auto* road = s->getChildByTag<ss::Player>(0);
        ASSERT_NE(road, nullptr);
        const bool slowRoad = std::find(slow.begin(), slow.end(), step) != slow.end();
        EXPECT_EQ(road->getPlayPackName(), slowRoad ? "ss_game_scene_3_3time" : "ss_game_scen_1_3time");
        EXPECT_EQ(road->getPosition(), Vec2(160, 240));
        EXPECT_EQ(road->getLocalZOrder(), 0);
        Node* mark = s->getChildByTag(48);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_TRUE(mark->isPaused());
        EXPECT_EQ(mark->getPosition(), Vec2(300, 13));
        std::vector<std::string> added;
        for (size_t i = sheetLogFrom; i < driver->sheetLog().size(); ++i)
            if (driver->sheetLog()[i].op == "add") added.push_back(driver->sheetLog()[i].name);
        EXPECT_EQ(added, (std::vector<std::string>{"Image/common/common1@2x.plist", "Image/game/game2@2x.plist",
                                                   "Image/game/game3@2x.plist", "Image/game/gamecommon@2x.plist"}));
        EXPECT_TRUE(driver->audio().loadedMusic.count("Sound/effect/car.mp3"));
        EXPECT_EQ(s->sceneStep, 0);
        driver->step();
        EXPECT_EQ(s->sceneStep, step);  // the first update only moves to the start
        driver->step();
        EXPECT_EQ(s->sceneStep, step + 1);
        const kit::CheckpointRow* cp = lap2::script().checkpoint(step);
        ASSERT_NE(cp, nullptr);
        DataPlayer file;
        ASSERT_TRUE(stored(file));
        EXPECT_EQ(file.currentCheckpoint, cp->row);
        EXPECT_EQ(CheckPointData::m_info[cp->row].step, step);
        if (const kit::BadRouteRow* head = lap2::script().badRouteHead(step)) {
            EXPECT_EQ(s->endingId, head->ending);
        } else if (step == 166) {
            EXPECT_EQ(s->endingId, 29);  // the way to the lap's own ending
        } else {
            EXPECT_EQ(s->endingId, -1);
        }
        // The mark stays hidden and still while nothing has been read.
        driver->step(10);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_EQ(mark->getPosition(), Vec2(300, 13));
        // The back key shows the exit advert once.
        const int ads = exitAds();
        driver->key(static_cast<int>(KeyCode::BACK));
        driver->step();
        EXPECT_EQ(exitAds(), ads + 1);
        leave();
    }
}

// The back key shows the exit advert once per press, at any step; other
// keys do nothing.
TEST_F(Lap2Test, TheBackKeyShowsTheExitAdvertOncePerPress) {
    EventScene3* s = start(2);
    driver->step(3);
    for (int step : {3, EventScene3::kStepForcedSelect + 3, EventScene3::kStepAutoWait, EventScene3::kStepIdle}) {
        SCOPED_TRACE(step);
        s->sceneStep = step;
        const int before = exitAds();
        driver->key(static_cast<int>(KeyCode::BACK));
        driver->step();
        EXPECT_EQ(exitAds(), before + 1);
        driver->key(7);
        driver->step();
        EXPECT_EQ(exitAds(), before + 1);
    }
}

// Values without work, StepIdle and values above it leave the scene as it
// is: no step change, no new node, no sound.
TEST_F(Lap2Test, ValuesWithoutWorkChangeNothing) {
    EventScene3* s = start(9);  // no checkpoint: the autosave sign stays still
    driver->step(3);
    s->stopAllActions();
    s->getChildByTag<ss::Player>(0)->animePause();  // the road's own frames would change the tree
    for (int value : {1 + 2 * 20, 56, 156, 556, 558, 564, 565, 578, 579, EventScene3::kStepAutoWait,
                      EventScene3::kStepIdle, 583, 600, 9999}) {
        SCOPED_TRACE(value);
        s->sceneStep = value;
        const std::string before = driver->dumpTree();
        testsupport::AudioWindow audio(*driver);
        driver->step(5);
        EXPECT_EQ(s->sceneStep, value);
        EXPECT_EQ(driver->dumpTree(), before);
        EXPECT_EQ(audio.calls().size(), 0u);
    }
}

// A bad route's end hands the ending to the base, which shows its caption;
// a choice's StepSelect hands the question to the base.
TEST_F(Lap2Test, StepBadEndAndStepSelectHandOverToTheBase) {
    EventScene3* s = start(248);
    driver->step(2);
    EXPECT_EQ(s->endingId, 19);
    expectBadEndHandsTheEndingToTheBase(s, 19);
    leave();

    s = start(10);
    driver->step(2);
    s->resumeStep = 12;
    s->sceneStep = EventScene3::kStepSelect;
    driver->step();
    EXPECT_EQ(s->sceneStep, EventScene3::kStepBaseControl);
    EXPECT_EQ(s->baseStep, 1);
    EXPECT_EQ(s->resumeStep, 12);
}

// A missing sheet is the engine's to report; the scene is made all the same.
TEST_F(Lap2Test, AMissingSheetIsReportedAndTheSceneIsMadeAllTheSame) {
    driver->makeAbsent("Image/game/game3@2x.plist");
    EventScene3* s = start(2);
    ASSERT_NE(s, nullptr);
    driver->step(2);
    EXPECT_EQ(s->sceneStep, 3);
    const std::vector<ResourceReport> reports = driver->takeResourceReports();
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [](const ResourceReport& r) {
        return r.name.find("game3@2x") != std::string::npos;
    }));
}

// A scene that cannot be made leaves an empty engine scene and says so.
TEST_F(Lap2Test, AFailedCreateGivesAnEmptySceneAndALogLine) {
    driver->failNextLayerColorInit();
    Scene* scene = EventScene3::scene(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    const auto logs = driver->logTexts(LogKind::Engine);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("event scene started at step 2 could not be made") != std::string::npos;
    }));
}

}  // namespace
}  // namespace lap2test
