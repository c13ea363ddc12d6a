#pragma once
// The stages of the whole game as a player plays them: each stage plays
// from the scene the one before it left running to the scene it hands on
// to, and adds the scenes it passes to the expected order.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/CheckPointData.h"
#include "data/EndingData.h"
#include "data/GalleryData.h"
#include "lap4/Lap4TestSupport.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/Event/lap1/EventScene2.h"
#include "scene/Event/lap2/EventScene3.h"
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap4/EventScene5.h"
#include "scene/Title/TitleScene.h"
#include "support/GameScriptRun.h"
#include "support/GameSession.h"

namespace gametest {

using testsupport::GameSession;

// The checkpoint rows that unlock the gallery's photos.
inline std::set<int> galleryCheckpoints() {
    std::set<int> rows;
    for (int row = 0; row < GalleryData::kCount; ++row) rows.insert(GalleryData::getInstance().GetInfo(row).checkpoint);
    return rows;
}

// A returning player's saves (see saveReturningPlayer), at the start of
// `lap`, with every gallery checkpoint but those in `left` cleared and the
// endings before `endings` reached.
inline void saveProgressedPlayer(int lap, const std::set<int>& left, int endings) {
    testsupport::saveReturningPlayer(lap, 4);
    DataPlayer& record = testsupport::progress();
    for (int row : galleryCheckpoints()) {
        if (left.count(row)) continue;
        record.checkpointReached[static_cast<size_t>(row)] = 1;
        record.checkpointCleared[static_cast<size_t>(row)] = 1;
    }
    for (int ending = 0; ending < endings; ++ending) record.endingReached[static_cast<size_t>(ending)] = 1;
    DataPlayerManager::getInstance().Save(0);
}

// The scenes a lap of `routes` passes after its first scene: a retry
// through the joint scene after each bad ending (the first one through the
// how-to pages instead for a player who has not seen them), then the joint
// scene into `next`.
inline std::vector<std::string> lapScenes(const testsupport::LapRoutes& routes, const std::string& name,
                                          const std::string& next, bool howtoSeen = true) {
    std::vector<std::string> out;
    for (size_t i = 0; i < routes.questions.size(); ++i) {
        out.push_back(i == 0 && !howtoSeen ? "HowtoScene" : "JointScene");
        out.push_back(name);
    }
    out.push_back("JointScene");
    out.push_back(next);
    return out;
}

inline void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The right answers of the final chapter's quiz.
inline std::vector<testsupport::RouteAnswer> quizAnswers() {
    std::vector<testsupport::RouteAnswer> out;
    for (const lap4test::Question& q : lap4test::askedOrder()) out.push_back({q.prompt + 4, q.right});
    return out;
}

// The title as the player finds it, once its set-up has run.
inline TitleScene* titleShown(GameSession& game) {
    if (game.playUntilScene("TitleScene", 600) < 0) return nullptr;
    return game.driver().findNode<TitleScene>();
}

// The completion percentage the title shows.
inline std::string percentShown(GameSession& game, TitleScene* title) {
    engine::Node* label = title->getChildByTag(TitleScene::TagPercent);
    return label ? game.driver().snapshot(label).labelString : "";
}

// The first start: the logo, the text-speed choice, the intro, the title,
// the how-to pages and the opening, into the first lap.
inline bool playFirstStart(GameSession& game, std::vector<std::string>& expected) {
    append(expected, {"LogoScene", "ConfigScene", "IntroScene", "TitleScene", "HowtoScene", "OpeningScene", "EventScene"});
    const bool reached = game.playUntilScene("EventScene", 60 * 60 * 10) >= 0;
    EXPECT_TRUE(reached) << "running: " << game.running();
    return reached;
}

// The first three laps through every route, each into the next lap; the
// first retry of the game shows the event how-to pages.
inline bool playLap0(GameSession& game, std::vector<std::string>& expected) {
    append(expected, lapScenes(testsupport::lap0Routes(), "EventScene", "EventScene2", false));
    return game.playLapAllRoutes<EventScene>(testsupport::lap0Routes(), "EventScene2");
}
inline bool playLap1(GameSession& game, std::vector<std::string>& expected) {
    append(expected, lapScenes(testsupport::lap1Routes(), "EventScene2", "EventScene3"));
    return game.playLapAllRoutes<EventScene2>(testsupport::lap1Routes(), "EventScene3");
}
inline bool playLap2(GameSession& game, std::vector<std::string>& expected) {
    append(expected, lapScenes(testsupport::lap2Routes(), "EventScene3", "EventScene4"));
    return game.playLapAllRoutes<EventScene3>(testsupport::lap2Routes(), "EventScene4");
}

// The father's story of the fourth lap, read to its end and back to the
// title, which is in its state 1 at 100 percent; the review question it
// asks at this second entry is answered no.
inline bool playLap3(GameSession& game, std::vector<std::string>& expected) {
    append(expected, {"TitleScene"});
    game.reviewYes = false;
    if (!game.playLap<EventScene4>({}, "TitleScene")) return false;
    TitleScene* title = game.driver().findNode<TitleScene>();
    EXPECT_EQ(title->getTitleState(), TitleScene::StateTrueEndOpen);
    EXPECT_EQ(percentShown(game, title), "100");
    return true;
}

// From the title in state 1 the final chapter starts at its beginning.
inline bool startFinalChapter(GameSession& game, std::vector<std::string>& expected) {
    append(expected, {"EventScene5"});
    game.titleChoice = testsupport::TitleChoice::Start;
    const bool reached = game.playUntilScene("EventScene5", 3600) >= 0;
    EXPECT_TRUE(reached) << "running: " << game.running();
    if (reached) {
        EXPECT_EQ(game.driver().findNode<EventScene5>()->resumeStep, 2);
    }
    return reached;
}

// The final chapter with the right answers to ending 31 and through the
// black joint scene into the ending scene; the save then holds the true end
// as its last checkpoint and the whole quiz.
inline bool playLap4(GameSession& game, std::vector<std::string>& expected) {
    append(expected, {"JointScene", "EndingScene"});
    if (!game.playLap<EventScene5>(quizAnswers(), "EndingScene")) return false;
    DataPlayer saved;
    EXPECT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    EXPECT_EQ(saved.endingReached[31], 1);
    EXPECT_EQ(saved.checkpointCleared[93], 1);
    EXPECT_EQ(saved.currentCheckpoint, 93);
    EXPECT_EQ(saved.currentLap, 4);
    EXPECT_EQ(saved.quizProgress, 13);
    return true;
}

// The ending scene through the roll, the monologue and the question it
// answers itself, to the title in its completed state, whose review
// question is answered yes.
inline bool playEnding(GameSession& game, std::vector<std::string>& expected) {
    append(expected, {"TitleScene"});
    game.reviewYes = true;
    game.titleChoice = testsupport::TitleChoice::Gallery;
    if (game.playUntilScene("TitleScene", 60 * 60 * 10) < 0) {
        ADD_FAILURE() << "no title after the ending; running: " << game.running();
        return false;
    }
    TitleScene* title = game.driver().findNode<TitleScene>();
    EXPECT_EQ(title->getTitleState(), TitleScene::StateCompleted);
    // The completion raised the unanswered review state to 1.
    EXPECT_EQ(testsupport::loadedSettings().reviewState, 1);
    // The review question opens at once and is answered yes, which the
    // settings file then holds.
    const bool answered = game.playUntil([&] { return title->getTitleStep() == TitleScene::StepMenu; }, 1200) >= 0;
    EXPECT_TRUE(answered) << "the review question did not close; title step " << title->getTitleStep();
    EXPECT_EQ(testsupport::loadedSettings().reviewState, 2);
    return answered;
}

// From the completed title into the gallery, the true end's photo tapped:
// the replay through the joint scene plays the final chapter again and its
// ending scene, which returns to the gallery.
inline bool replayTrueEnd(GameSession& game, std::vector<std::string>& expected) {
    append(expected, {"GalleryScene", "JointScene", "EventScene5"});
    game.galleryRow = GalleryData::kCount - 1;
    if (game.playUntilScene("EventScene5", 3600) < 0) {
        ADD_FAILURE() << "no replay of the true end; running: " << game.running();
        return false;
    }
    EXPECT_TRUE(CommonGlobal::getInstance().galleryReplay);
    append(expected, {"JointScene", "EndingScene", "GalleryScene"});
    const int writes = game.saves().fileWrites();
    if (!game.playLap<EventScene5>(quizAnswers(), "EndingScene")) return false;
    const bool back = game.playUntilScene("GalleryScene", 60 * 60 * 10) >= 0;
    EXPECT_TRUE(back) << "no gallery after the replay; running: " << game.running();
    // A replay saves no progress: the quiz's progress and the completion
    // are already in the record.
    EXPECT_EQ(game.saves().fileWrites(), writes);
    return back;
}

// The endings `record` has not reached, and the gallery rows whose
// checkpoint it has not cleared.
inline std::vector<int> endingsMissing(const DataPlayer& record) {
    std::vector<int> out;
    for (int e = 0; e < EndingData::kCount; ++e)
        if (static_cast<size_t>(e) >= record.endingReached.size() || record.endingReached[static_cast<size_t>(e)] != 1)
            out.push_back(e);
    return out;
}
inline std::vector<int> galleryRowsLocked(const DataPlayer& record) {
    std::vector<int> out;
    for (int row = 0; row < GalleryData::kCount; ++row) {
        const size_t cp = static_cast<size_t>(GalleryData::getInstance().GetInfo(row).checkpoint);
        if (cp >= record.checkpointCleared.size() || record.checkpointCleared[cp] != 1) out.push_back(row);
    }
    return out;
}

}  // namespace gametest
