#pragma once
// The all-routes tables of the first three laps and the one routine that
// plays a lap through them: each question that leads to a bad route is
// answered wrongly once, its bad route plays to its ending, a watched
// rewarded video retries at the ending's checkpoint and the right answer
// goes on to the next question. The questions stand in the order they are
// asked, so every retry resumes before the next one.
//
// S is any event scene of the first three laps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "engine/testing/TestDriver.h"
#include "support/ScriptTestSupport.h"

namespace testsupport {

// One question with a bad route: the step it resumes at, the answer that
// stays on the main route and the one that leads to the bad route, the
// route's ending and the step the retry after that ending starts at.
struct RouteQuestion {
    int resume;
    int right;
    int wrong;
    int ending;
    int retryStep;
};

struct LapRoutes {
    int lap;
    // Questions whose answers both stay on the main route, with the one given.
    std::vector<RouteAnswer> plain;
    std::vector<RouteQuestion> questions;
    // The lap's own ending, at the end of its final route.
    int finalEnding;
};

inline const LapRoutes& lap0Routes() {
    static const LapRoutes routes{0,
                                  {{82, 0}},
                                  {{140, 1, 0, 0, 136},
                                   {168, 1, 0, 1, 164},
                                   {188, 1, 0, 2, 180},
                                   {196, 0, 1, 3, 190},
                                   {204, 0, 1, 4, 198},
                                   {216, 1, 0, 5, 210},
                                   {244, 1, 0, 6, 230},
                                   {282, 0, 1, 7, 272}},
                                  8};
    return routes;
}

inline const LapRoutes& lap1Routes() {
    static const LapRoutes routes{1,
                                  {},
                                  {{12, 0, 1, 9, 2},
                                   {56, 1, 0, 10, 52},
                                   {62, 1, 0, 11, 58},
                                   {70, 1, 0, 12, 66},
                                   {92, 0, 1, 13, 88},
                                   {108, 1, 0, 14, 102},
                                   {136, 0, 1, 15, 126},
                                   {144, 0, 1, 16, 138},
                                   {170, 1, 0, 17, 156}},
                                  18};
    return routes;
}

inline const LapRoutes& lap2Routes() {
    static const LapRoutes routes{2,
                                  {},
                                  {{12, 1, 0, 19, 2},
                                   {22, 0, 1, 20, 18},
                                   {30, 1, 0, 21, 24},
                                   {62, 1, 0, 22, 58},
                                   {68, 0, 1, 23, 64},
                                   {76, 1, 0, 24, 72},
                                   {88, 1, 0, 25, 84},
                                   {106, 1, 0, 26, 102},
                                   {148, 1, 0, 27, 144},
                                   {166, 0, 1, 28, 158}},
                                  29};
    return routes;
}

// Every label of the scripts played had its text and every named closure
// was found.
inline void expectNoScriptPieceMissing(const engine::testing::TestDriver& driver) {
    for (const std::string& line : driver.logTexts(engine::LogKind::Engine)) {
        EXPECT_EQ(line.find("no text for label"), std::string::npos) << line;
        EXPECT_EQ(line.find("no closure"), std::string::npos) << line;
    }
}

// Every question of the lap answered rightly but the one resuming at
// `wrongAt` (none when it is -1).
inline std::vector<RouteAnswer> answersOf(const LapRoutes& routes, int wrongAt = -1) {
    std::vector<RouteAnswer> out = routes.plain;
    for (const RouteQuestion& q : routes.questions) out.push_back({q.resume, q.resume == wrongAt ? q.wrong : q.right});
    return out;
}

// The base plays a bad ending the scene handed over (11 to 38: the ending's
// part of the base's sub-steps; 39 on come after a choice).
template <class S>
bool badEndingRunning(const S* s) {
    return s->sceneStep == S::kStepBaseControl && s->baseStep >= 11 && s->baseStep <= 38;
}

// Reads the base's texts on until it waits for the answer to the retry
// question with its buttons grown in, then taps `answer` and yes. False
// when a wait ran out.
template <class S>
bool answerRetry(engine::testing::TestDriver& driver, S* s, int answer) {
    auto ready = [&](int baseStep, int tag) {
        engine::Node* button = s->getChildByTag(tag);
        return s->baseStep == baseStep && button && button->isVisible() && button->getNumberOfRunningActions() == 0;
    };
    if (readUntil(driver, s, [&] { return ready(30, 34 + answer); }, 3000) < 0) return false;
    tapAndStep(driver, centreOf(s->getChildByTag(34 + answer)));
    if (driver.stepUntil([&] { return ready(34, 44); }, 600) < 0) return false;
    tapAndStep(driver, centreOf(s->getChildByTag(44)));
    return true;
}

// Steps through the black joint scene into the lap's new event scene S;
// for a player who has not seen them yet the how-to pages come instead of
// the joint scene, and are paged on with a tap every 20 frames. The new
// scene, or null when a wait ran out.
template <class S>
S* restartedAs(engine::testing::TestDriver& driver, SaveHistory& saves) {
    int sinceTap = 0;
    auto reach = [&](const std::function<bool(const std::string&)>& done) {
        return driver.stepUntil(
            [&] {
                saves.poll();
                const std::string layer = runningLayer(driver);
                if (layer == "HowtoScene" && ++sinceTap >= 20) {
                    driver.tap(160, 200);
                    sinceTap = 0;
                }
                return done(layer);
            },
            3600);
    };
    auto between = [](const std::string& layer) { return layer == "JointScene" || layer == "HowtoScene"; };
    if (reach(between) < 0 || reach([&](const std::string& layer) { return !layer.empty() && !between(layer); }) < 0)
        return nullptr;
    return driver.findNode<S>();
}

// Plays every bad route of `routes` from `s` (a scene of class S at or
// before the first question): each question is answered
// wrongly, its ending is checked in the save, the retry question is taken
// with a video and the retried scene is checked to start at the retry
// step. Returns the scene of the last retry (it resumes before the last
// question), or null after a failure.
template <class S>
S* playEveryBadRoute(engine::testing::TestDriver& driver, S* s, const LapRoutes& routes, SaveHistory& saves) {
    for (const RouteQuestion& q : routes.questions) {
        SCOPED_TRACE(::testing::Message() << "lap " << routes.lap << " ending " << q.ending);
        const int frames = runRoute(driver, s, answersOf(routes, q.resume), [&] {
            saves.poll();
            return badEndingRunning(s);
        });
        EXPECT_GE(frames, 0) << "stuck at step " << s->sceneStep;
        if (frames < 0) return nullptr;
        EXPECT_EQ(s->endingId, q.ending);
        saves.step(2);
        EXPECT_FALSE(saves.writes().empty());
        if (saves.writes().empty()) return nullptr;
        EXPECT_EQ(saves.writes().back().endingReached[static_cast<size_t>(q.ending)], 1);
        const bool retried = answerRetry(driver, s, 0);
        EXPECT_TRUE(retried) << "no retry question after ending " << q.ending;
        if (!retried) return nullptr;
        s = restartedAs<S>(driver, saves);
        EXPECT_NE(s, nullptr) << "no retried lap; running: " << runningLayer(driver);
        if (!s) return nullptr;
        EXPECT_EQ(s->resumeStep, q.retryStep);
    }
    return s;
}

}  // namespace testsupport
