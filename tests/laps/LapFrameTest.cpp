// The frame every lap shares, played once per lap: the set-up at each of its
// starts, the checkpoint save of each checkpoint start, two touches in one
// event, the back key and the buttons at every step, the values without
// work, a missing sheet and a failed create. What is a lap's own (its tap
// table, its pictures, its choices) stays in the lap's suite.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "LapTraits.h"

namespace lapsuite {
namespace {

template <class L>
class LapFrame : public LapFixture<L> {};
TYPED_TEST_SUITE(LapFrame, AllLaps, LapName);

// The player starts the lap at each of its starts: the lap's number, the
// resume step, the road that fits the start, the hidden and held mark, the
// sheets in the order they are loaded; the first update only moves to the
// start step, the second runs it, saves its checkpoint row as current and
// reached, a route head sets its ending, and the scene waits at the next step.
TYPED_TEST(LapFrame, EveryStartSetsTheSceneUpAndRunsItsStep) {
    using L = TypeParam;
    for (int startStep : L::starts()) {
        SCOPED_TRACE(startStep);
        testsupport::freshProgress();
        const size_t sheetLogFrom = this->driver->sheetLog().size();
        typename L::Scene* s = this->start(startStep);
        ASSERT_NE(s, nullptr);
        const int step = L::entered(startStep);
        EXPECT_EQ(s->resumeStep, step);
        EXPECT_EQ(s->getLap(), L::kLap);
        EXPECT_EQ(s->getCheckPointKind(), 2);
        auto* road = s->template getChildByTag<ss::Player>(0);
        if (const char* pack = L::road(step)) {
            ASSERT_NE(road, nullptr);
            EXPECT_EQ(road->getPlayPackName(), pack);
            EXPECT_EQ(road->getPosition(), Vec2(160, 240));
        } else {
            EXPECT_EQ(road, nullptr);
        }
        Node* mark = s->getChildByTag(48);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_TRUE(mark->isPaused());
        EXPECT_EQ(mark->getPosition(), Vec2(300, 13));
        std::vector<std::string> added;
        for (size_t i = sheetLogFrom; i < this->driver->sheetLog().size(); ++i)
            if (this->driver->sheetLog()[i].op == "add") added.push_back(this->driver->sheetLog()[i].name);
        EXPECT_EQ(added, L::sheets());
        EXPECT_EQ(s->sceneStep, 0);
        this->driver->step();
        EXPECT_EQ(s->sceneStep, step);  // the first update only moves to the start
        this->driver->step();
        EXPECT_EQ(s->sceneStep, step + 1);
        const kit::CheckpointRow* cp = L::script().checkpoint(step);
        ASSERT_NE(cp, nullptr);
        DataPlayer file;
        ASSERT_TRUE(this->stored(file));
        EXPECT_EQ(file.currentCheckpoint, cp->row);
        EXPECT_EQ(file.checkpointReached[static_cast<size_t>(cp->row)], 1);
        EXPECT_EQ(file.currentLap, 0) << "the lap is the title's business";
        if (const kit::BadRouteRow* head = L::script().badRouteHead(step)) {
            EXPECT_EQ(s->endingId, head->ending);
        }
        // The mark stays hidden and still while nothing has been read.
        this->driver->step(10);
        EXPECT_FALSE(mark->isVisible());
        EXPECT_EQ(mark->getPosition(), Vec2(300, 13));
        this->leave();
    }
}

// The player starts the lap at each of its checkpoints (from the title, the
// gallery or the checkpoint menu): the lap runs from that step, which saves
// its row, and only that row, as the current one and as reached; where the
// start waits before its first text, the first letter shows 0.9 s later
// (and within the first letter's own interval).
TYPED_TEST(LapFrame, EveryCheckpointStartSavesItsRowAndWaitsBeforeItsFirstText) {
    using L = TypeParam;
    for (const kit::CheckpointRow& cp : L::script().checkpoints) {
        SCOPED_TRACE(cp.step);
        testsupport::freshProgress();
        typename L::Scene* s = this->start(cp.step);
        testsupport::SaveHistory saves(*this->driver);
        saves.step();
        ASSERT_EQ(s->sceneStep, cp.step);
        if (cp.delayedStart) {
            const int shown = laptest::framesToFirstLetter(*this->driver, s);
            EXPECT_GE(shown, laptest::framesOf(0.9)) << "first letter";
            EXPECT_LE(shown, laptest::framesOf(0.9 + 0.25)) << "first letter";
        } else {
            saves.step();
        }
        saves.poll();
        EXPECT_EQ(saves.checkpoints(), std::vector<int>{cp.row});
        DataPlayer file;
        ASSERT_TRUE(this->stored(file));
        EXPECT_EQ(file.checkpointReached[static_cast<size_t>(cp.row)], 1);
        this->leave();
    }
}

// A second touch in the same event finds the auto-wait and does nothing:
// one tap, one advance sound, one step 0.4 s later.
TYPED_TEST(LapFrame, TwoTouchesInOneEventAdvanceOnce) {
    using L = TypeParam;
    testsupport::expectTwoTouchesAdvanceOnce(*this->driver, this->started(), L::kTouchWait, L::kTouchWait + 1);
}

// At every step the list names, the text-end mark shown: the back key shows
// the exit advert once a press and other keys none; a touch on the skip
// button never reaches the step table; where the lap has a menu button its
// touch opens the pause menu and leaves the step alone too.
TYPED_TEST(LapFrame, TheBackKeyAndTheButtonsWorkAtEveryStep) {
    using L = TypeParam;
    for (int step : L::keySteps()) {
        SCOPED_TRACE(step);
        typename L::Scene* s = this->started();
        s->unschedule("update");
        s->sceneStep = step;
        s->stepTimer = 1.0f;
        s->createFuncAppearTextsend()->execute();
        const int ads = this->exitAds();
        for (int press = 1; press <= 2; ++press) {
            this->driver->key(6);
            this->driver->step();
            EXPECT_EQ(this->exitAds(), ads + press);
            this->driver->key(7);
            this->driver->key(66);
            this->driver->step();
            EXPECT_EQ(this->exitAds(), ads + press);
        }
        this->tap(testsupport::centreOf(s->getChildByTag(49)));
        EXPECT_EQ(s->sceneStep, step);
        EXPECT_EQ(s->stepTimer, 1.0f);
        EXPECT_TRUE(s->IsTextend());
        if (Node* menu = s->getChildByTag(4)) {
            this->tap(testsupport::centreOf(menu));
            EXPECT_NE(s->getChildByTag(53), nullptr) << "the pause menu";
            EXPECT_EQ(s->sceneStep, step);
            EXPECT_EQ(s->stepTimer, 1.0f);
        } else {
            EXPECT_FALSE(L::kMenuButton) << "the menu button";
        }
        this->leave();
    }
}

// The values no step sets, the auto-wait and the idle value do nothing even
// when forced: the step stays, the tree stays as it is, nothing sounds.
TYPED_TEST(LapFrame, ValuesWithoutWorkChangeNothing) {
    using L = TypeParam;
    typename L::Scene* s = this->started();
    std::vector<int> values = L::valuesWithoutWork();
    values.push_back(L::Scene::kStepAutoWait);
    values.push_back(L::Scene::kStepIdle);
    for (int value : values) {
        SCOPED_TRACE(value);
        s->stopAllActions();
        for (Node* child : s->getChildren()) child->stopAllActions();  // the autosave sign's slide
        for (int tag : {5, 11}) s->removeChildByTag(tag, true);  // the start's text, whose letters would sound
        if (auto* road = s->template getChildByTag<ss::Player>(0)) road->animePause();  // its frames would change the tree
        s->sceneStep = value;
        const std::string before = this->driver->dumpTree();
        testsupport::AudioWindow audio(*this->driver);
        this->driver->step(5);
        EXPECT_EQ(s->sceneStep, value);
        EXPECT_EQ(this->driver->dumpTree(), before);
        EXPECT_EQ(audio.calls().size(), 0u);
    }
}

// A missing sheet is the engine's to report; the scene is made all the same
// and runs its first step.
TYPED_TEST(LapFrame, AMissingSheetIsReportedAndTheSceneIsMadeAllTheSame) {
    using L = TypeParam;
    const std::string sheet = L::sheets().back();
    this->driver->makeAbsent(sheet);
    typename L::Scene* s = this->start(L::starts().front());
    ASSERT_NE(s, nullptr);
    this->driver->step(2);
    EXPECT_EQ(s->sceneStep, L::entered(L::starts().front()) + 1);
    const std::vector<ResourceReport> reports = this->driver->takeResourceReports();
    EXPECT_TRUE(std::any_of(reports.begin(), reports.end(), [&](const ResourceReport& r) {
        return sheet.find(r.name) != std::string::npos || r.name.find(sheet) != std::string::npos;
    })) << sheet;
}

// A scene that cannot be made leaves an empty engine scene and says so.
TYPED_TEST(LapFrame, AFailedCreateGivesAnEmptySceneAndALogLine) {
    using L = TypeParam;
    this->driver->failNextLayerColorInit();
    Scene* scene = L::Scene::scene(2);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    const auto logs = this->driver->logTexts(LogKind::Engine);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.find("event scene started at step 2 could not be made") != std::string::npos;
    }));
}

}  // namespace
}  // namespace lapsuite

namespace lapsuite {
namespace {

template <class L>
class RoutedLapFrame : public LapFixture<L> {};
TYPED_TEST_SUITE(RoutedLapFrame, RoutedLaps, LapName);

// The first bad route's end hands its ending to the base, which shows the
// ending's title.
TYPED_TEST(RoutedLapFrame, StepBadEndHandsTheEndingToTheBase) {
    using L = TypeParam;
    const kit::BadRouteRow& route = L::script().badRoutes.front();
    typename L::Scene* s = this->start(route.head);
    this->driver->step(2);
    EXPECT_EQ(s->endingId, route.ending);
    this->expectBadEndHandsTheEndingToTheBase(s, route.ending);
}

// A choice's StepSelect hands the question to the base, which keeps the
// resume step.
TYPED_TEST(RoutedLapFrame, StepSelectHandsTheQuestionToTheBase) {
    using L = TypeParam;
    const kit::ChoiceRow& choice = L::script().choices.front();
    typename L::Scene* s = this->started();
    s->resumeStep = choice.resume;
    s->sceneStep = L::Scene::kStepSelect;
    this->driver->step();
    EXPECT_EQ(s->sceneStep, L::Scene::kStepBaseControl);
    EXPECT_EQ(s->baseStep, 1);
    EXPECT_EQ(s->resumeStep, choice.resume);
}

}  // namespace
}  // namespace lapsuite
