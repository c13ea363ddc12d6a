#include "Routes.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "CommonGlobal.h"
#include "data/CheckPointData.h"
#include "data/ConfigData.h"
#include "engine/core/Director.h"
#include "lap4/Lap4TestSupport.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Event/EventSceneUtil.h"
#include "scene/story/EndingScene.h"
#include "scene/story/IntroScene.h"
#include "scene/story/OpeningScene.h"
#include "support/GameWorld.h"
#include "support/LapRoutes.h"
#include "support/ScriptTestSupport.h"
#include "ui/RPGLabel.h"

namespace timelinetest {
namespace {

using namespace testsupport;

template <class S>
S* enter(Play& p, engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    p.driver.step();
    return p.driver.findNode<S>();
}

// The fastest text speed, chosen as a player does at the first start (the
// launch then sets the letters' rate from it).
void fastestLetters() {
    progress().textSpeedIndex = ConfigData::kCount - 1;
    RPGLabel::setPlayRate(ConfigData::getInstance().GetSpeedInfo(ConfigData::kCount - 1).rate);
}

// A player of the lap with the how-to pages seen and the fastest letters
// (the routes stay short); every rewarded video is there and watched to
// its reward.
void lapPlayer(Play& p) {
    freshProgress();
    fastestLetters();
    progress().howtoSeen = 1;
    p.services.reward->loaded = true;
    p.services.reward->rewarded = true;
    p.services.reward->pollsBeforeClose = 3;
}

bool runs(Play& p, const std::string& layer) { return runningLayer(p.driver) == layer; }

// ---- The first three laps -----------------------------------------------------

// The main route in two stages, each kept short: from the lap's start
// with the main route's answers until the checkpoint of the final route is
// saved; then from that checkpoint's start through the lap's end into
// `next`.
template <class S>
void lapMainToFinal(Play& p, const LapRoutes& lap, int finalRow) {
    lapPlayer(p);
    SaveHistory saves(p.driver);
    S* s = enter<S>(p, S::scene(2));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(runRoute(p.driver, s, answersOf(lap),
                       [&] {
                           saves.poll();
                           return !saves.writes().empty() && saves.writes().back().currentCheckpoint == finalRow;
                       },
                       200000),
              0)
        << "stuck at step " << s->sceneStep;
}

template <class S>
void lapMainFromFinal(Play& p, const LapRoutes& lap, int finalRow, const std::string& next) {
    lapPlayer(p);
    S* s = enter<S>(p, S::scene(CheckPointData::getInstance().GetInfo(finalRow).step));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(runRoute(p.driver, s, answersOf(lap), [&] { return p.driver.isTransition(); }, 200000), 0)
        << "stuck at step " << s->sceneStep;
    ASSERT_GE(p.driver.stepUntil([&] { return runs(p, next); }, 3600), 0) << "running: " << runningLayer(p.driver);
}

// From the question's checkpoint, the wrong answer, the bad route to its
// ending and the retry question answered with a watched video, into the
// lap started again at the checkpoint.
template <class S>
void lapBad(Play& p, const LapRoutes& lap, const RouteQuestion& q) {
    lapPlayer(p);
    SaveHistory saves(p.driver);
    S* s = enter<S>(p, S::scene(q.retryStep));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(runRoute(p.driver, s, answersOf(lap, q.resume), [&] { return badEndingRunning(s); }), 0)
        << "stuck at step " << s->sceneStep;
    ASSERT_EQ(s->endingId, q.ending);
    ASSERT_TRUE(answerRetry(p.driver, s, 0));
    S* again = restartedAs<S>(p.driver, saves);
    ASSERT_NE(again, nullptr) << "running: " << runningLayer(p.driver);
    EXPECT_EQ(again->resumeStep, q.retryStep);
}

// A checkpoint start: what it builds and plays, and the play on from it
// with the main route's answers until the next checkpoint is saved, a
// question is asked, a bad route hands its ending over or the lap ends, at
// most half a minute (what follows, the main and bad routes play).
constexpr int kCheckpointFrames = 1800;

template <class S>
void checkpointStart(Play& p, const std::vector<RouteAnswer>& answers, int row, engine::Scene* (*make)(int)) {
    lapPlayer(p);
    SaveHistory saves(p.driver);
    S* s = enter<S>(p, make(CheckPointData::getInstance().GetInfo(row).step));
    ASSERT_NE(s, nullptr);
    const long from = p.driver.frame();
    auto nextCheckpoint = [&] {
        saves.poll();
        for (const DataPlayer& w : saves.writes())
            if (w.currentCheckpoint >= 0 && w.currentCheckpoint != row) return true;
        return false;
    };
    ASSERT_GE(runRoute(p.driver, s, answers,
                       [&] {
                           return nextCheckpoint() || s->baseStep == 2 || badEndingRunning(s) ||
                                  p.driver.isTransition() || p.driver.frame() - from >= kCheckpointFrames;
                       }),
              0)
        << "stuck at step " << s->sceneStep;
}

template <class S>
engine::Scene* ownScene(int step) {
    return S::scene(step);
}

// `finalRow`: the checkpoint of the lap's final route.
template <class S>
void addLap(std::vector<Route>& out, const LapRoutes& lap, int finalRow, const std::string& next) {
    const std::string prefix = "lap" + std::to_string(lap.lap);
    out.push_back({prefix + "_main_to_final", [&lap, finalRow](Play& p) { lapMainToFinal<S>(p, lap, finalRow); }});
    out.push_back({prefix + "_main_final",
                   [&lap, finalRow, next](Play& p) { lapMainFromFinal<S>(p, lap, finalRow, next); }});
    for (const RouteQuestion& q : lap.questions)
        out.push_back({prefix + "_bad_ending" + std::to_string(q.ending), [&lap, q](Play& p) { lapBad<S>(p, lap, q); }});
    // One start a checkpoint step (rows of one step start alike); the
    // checkpoints a retry starts at begin their bad route's play.
    std::set<int> steps;
    for (const RouteQuestion& q : lap.questions) steps.insert(q.retryStep);
    for (int row = 0; row < CheckPointData::kCount; ++row) {
        const auto info = CheckPointData::getInstance().GetInfo(row);
        if (info.sceneKind != CheckPointData::SceneEvent || info.lap != lap.lap || row == finalRow ||
            !steps.insert(info.step).second)
            continue;
        out.push_back({prefix + "_checkpoint" + std::to_string(row),
                       [&lap, row](Play& p) { checkpointStart<S>(p, answersOf(lap), row, &ownScene<S>); }});
    }
}

// ---- The fourth and fifth laps --------------------------------------------------

// The father's story read from its start back to the title.
void lap3Main(Play& p) {
    freshProgress();
    fastestLetters();
    progress().currentLap = 3;
    auto* s = enter<EventScene4>(p, EventSceneUtil::CreateEventScene(3, 2));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(readUntil(p.driver, s, [&] { return p.driver.isTransition(); }, 60000), 0) << "stuck at step " << s->sceneStep;
    ASSERT_GE(p.driver.stepUntil([&] { return runs(p, "TitleScene"); }, 600), 0) << "running: " << runningLayer(p.driver);
}

// The quiz answered right and the true story read, into the ending scene.
void lap4Main(Play& p) {
    freshProgress();
    fastestLetters();
    auto* s = enter<EventScene5>(p, EventSceneUtil::CreateEventScene(4, 2));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(runRoute(p.driver, s, lap4test::answersUpTo(0, lap4test::askedOrder()[0].right),
                       [&] { return s->sceneStep == EventScene5::kStepIdle; }, 200000),
              0)
        << "stuck at step " << s->sceneStep;
    ASSERT_GE(p.driver.stepUntil([&] { return runs(p, "EndingScene"); }, 600), 0) << "running: " << runningLayer(p.driver);
}

// Question `k` (in the asked order) answered `wrong`, the others before it
// right: the friend's laugh and back to the title.
void lap4Wrong(Play& p, size_t k, int wrong) {
    freshProgress();
    fastestLetters();
    CommonGlobal::getInstance().titleAdCount = 1;
    auto* s = enter<EventScene5>(p, EventSceneUtil::CreateEventScene(4, 0));
    ASSERT_NE(s, nullptr);
    ASSERT_GE(runRoute(p.driver, s, lap4test::answersUpTo(k, wrong),
                       [&] { return s->sceneStep == EventScene5::kStepWrong; }, 60000),
              0)
        << "stuck at step " << s->sceneStep;
    ASSERT_GE(readUntil(p.driver, s, [&] { return runs(p, "TitleScene"); }, 3000), 0)
        << "running: " << runningLayer(p.driver);
}

// ---- The story scenes ------------------------------------------------------------

// Read on at every mark (and wherever `tapsToo` says), at most a tap every
// 20 frames, until the scene leaves and the next one runs; at the text
// speed a first start has before any choice.
template <class T>
void story(Play& p, engine::Scene* scene, const std::string& name, bool (*tapsToo)(const T*) = nullptr) {
    freshProgress();
    T* s = enter<T>(p, scene);
    ASSERT_NE(s, nullptr);
    s->retain();
    int sinceTap = 20;
    for (int f = 0; f < 40000 && !s->isLeaving(); ++f) {
        if (++sinceTap >= 20 && (s->IsTextend() || (tapsToo && tapsToo(s)))) {
            p.driver.tap(160, 200);
            sinceTap = 0;
        }
        p.driver.step();
    }
    const bool left = s->isLeaving();
    s->release();
    ASSERT_TRUE(left) << name << " never left";
    ASSERT_GE(p.driver.stepUntil(
                  [&] {
                      const std::string now = runningLayer(p.driver);
                      return !now.empty() && now != name;
                  },
                  600),
              0);
}

// The roll waits for a tap once the maker's logo has come to rest.
bool endingRollRests(const EndingScene* s) { return s->sceneStep == 7; }

std::vector<Route> makeRoutes() {
    std::vector<Route> out;
    out.push_back({"story_intro", [](Play& p) { story<IntroScene>(p, IntroScene::scene(), "IntroScene"); }});
    out.push_back({"story_opening", [](Play& p) { story<OpeningScene>(p, OpeningScene::scene(), "OpeningScene"); }});
    out.push_back({"story_ending", [](Play& p) {
                       story<EndingScene>(p, EndingScene::scene(), "EndingScene", &endingRollRests);
                   }});
    addLap<EventScene>(out, lap0Routes(), 30, "EventScene2");
    addLap<EventScene2>(out, lap1Routes(), 59, "EventScene3");
    addLap<EventScene3>(out, lap2Routes(), 90, "EventScene4");
    out.push_back({"lap3_main", &lap3Main});
    out.push_back({"lap4_main", &lap4Main});
    for (size_t k = 0; k < lap4test::askedOrder().size(); ++k) {
        const lap4test::Question& q = lap4test::askedOrder()[k];
        for (int wrong = 0; wrong < q.options; ++wrong) {
            if (wrong == q.right) continue;
            out.push_back({"lap4_question" + std::to_string(k + 1) + "_answer" + std::to_string(wrong),
                           [k, wrong](Play& p) { lap4Wrong(p, k, wrong); }});
        }
    }
    return out;
}

}  // namespace

const std::vector<Route>& routes() {
    static const std::vector<Route> table = makeRoutes();
    return table;
}

}  // namespace timelinetest
