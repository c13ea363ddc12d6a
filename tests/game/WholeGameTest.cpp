// The whole game from an empty save directory to the true end, played as a
// chain of stages: each starts from the saves the stage before it left
// (StageSaves.h) and checks that it leaves the saves the next one starts
// from, so that together they play the whole game once, and each can run
// beside the others.
#include "GameStages.h"
#include "StageSaves.h"

namespace gametest {
namespace {

// The endings of `routes`' wrong answers and its own, reached in `saved`.
void expectLapEndings(const testsupport::LapRoutes& routes, const DataPlayer& saved) {
    for (const testsupport::RouteQuestion& q : routes.questions)
        EXPECT_EQ(saved.endingReached[static_cast<size_t>(q.ending)], 1) << q.ending;
    EXPECT_EQ(saved.endingReached[static_cast<size_t>(routes.finalEnding)], 1);
}

// The player starts the game for the first time: the logo passes, they pick
// the fastest text speed, watch the intro, start from the title, page
// through the how-to pages, read the opening, then try every way through
// the first lap (each wrong answer once, its bad ending, a retry after a
// watched video) into the second lap. The scenes come in that order and the
// save holds the lap's nine endings.
TEST(WholeGame, FirstStartAndEveryRouteOfTheFirstLap) {
    GameSession game;
    ASSERT_TRUE(game.launched());
    std::vector<std::string> expected;
    ASSERT_TRUE(playFirstStart(game, expected));
    ASSERT_TRUE(playLap0(game, expected));
    EXPECT_EQ(game.scenes(), expected);
    EXPECT_EQ(game.services().reward->count("Display"), 8);
    testsupport::expectNoScriptPieceMissing(game.driver());
    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    for (int ending = 0; ending <= 8; ++ending) EXPECT_EQ(saved.endingReached[static_cast<size_t>(ending)], 1) << ending;
    EXPECT_EQ(saved.currentLap, 1);
    EXPECT_EQ(saved.textSpeedIndex, 4);
    expectStageSaves(game.driver(), "lap1");
}

// The player comes back at the start of lap `routes.lap` (class `name`),
// starts it from the title and tries every route of it, each wrong answer
// retried after a watched video, into `next`; the save holds the lap's
// endings and is what the next stage starts from.
void expectEveryRouteFromTheTitle(const testsupport::LapRoutes& routes, const std::string& name,
                                  const std::string& next, bool (*play)(GameSession&, std::vector<std::string>&),
                                  const std::string& from, const std::string& to) {
    GameSession game([&] { EXPECT_TRUE(writeStageSaves(from)); });
    std::vector<std::string> expected{"LogoScene", "TitleScene", name};
    ASSERT_TRUE(game.playUntilScene(name) >= 0) << game.running();
    ASSERT_TRUE(play(game, expected));
    EXPECT_EQ(game.scenes(), expected);
    EXPECT_EQ(game.running(), next);
    EXPECT_EQ(game.services().reward->count("Display"), static_cast<int>(routes.questions.size()));
    testsupport::expectNoScriptPieceMissing(game.driver());
    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    expectLapEndings(routes, saved);
    EXPECT_EQ(saved.currentLap, routes.lap + 1);
    expectStageSaves(game.driver(), to);
}

TEST(WholeGame, EveryRouteOfTheSecondLapFromTheTitle) {
    expectEveryRouteFromTheTitle(testsupport::lap1Routes(), "EventScene2", "EventScene3", playLap1, "lap1", "lap2");
}
TEST(WholeGame, EveryRouteOfTheThirdLapFromTheTitle) {
    expectEveryRouteFromTheTitle(testsupport::lap2Routes(), "EventScene3", "EventScene4", playLap2, "lap2", "lap3");
}

// The player, every ending before the fourth lap reached, reads it from the
// title back to the title, now in state 1 at 100 percent; its review
// question, answered no, leaves the stored answer unasked.
TEST(WholeGame, FourthLapFromTheTitleBackToTheTitleInState1) {
    GameSession game([] { EXPECT_TRUE(writeStageSaves("lap3")); });
    std::vector<std::string> expected{"LogoScene", "TitleScene", "EventScene4"};
    TitleScene* title = titleShown(game);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTitleState(), TitleScene::StatePlaying);
    ASSERT_TRUE(game.playUntilScene("EventScene4") >= 0) << game.running();
    ASSERT_TRUE(playLap3(game, expected));
    EXPECT_EQ(game.scenes(), expected);
    title = game.driver().findNode<TitleScene>();
    ASSERT_GE(game.playUntil([&] { return title->getTitleStep() == TitleScene::StepMenu; }, 1200), 0);
    EXPECT_EQ(testsupport::loadedSettings().reviewState, 0);
    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    EXPECT_EQ(saved.endingReached[30], 1);
    EXPECT_EQ(galleryRowsLocked(saved), std::vector<int>{GalleryData::kCount - 1});
    expectStageSaves(game.driver(), "lap4");
}

// From the title in state 1 the player starts the final chapter and answers
// it right to ending 31 and the ending scene, whose save holds the true end.
TEST(WholeGame, FinalChapterFromTheTitleInState1ToTheEndingScene) {
    GameSession game([] { EXPECT_TRUE(writeStageSaves("lap4")); });
    std::vector<std::string> expected{"LogoScene", "TitleScene"};
    TitleScene* title = titleShown(game);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTitleState(), TitleScene::StateTrueEndOpen);
    ASSERT_TRUE(startFinalChapter(game, expected));
    ASSERT_TRUE(playLap4(game, expected));
    EXPECT_EQ(game.scenes(), expected);
    expectStageSaves(game.driver(), "ending");
}

// The player whose save holds the true end watches the ending scene: it
// runs to the title in its completed state, whose review question answered
// yes stores 2; the true end replayed from the gallery then plays the final
// chapter and its ending scene again, back to the gallery, and the review
// is due again (1). Over the whole game the saves now hold every ending,
// every gallery photo's checkpoint cleared and the completed game.
TEST(WholeGame, EndingSceneToTheCompletedTitleAndTheTrueEndsReplay) {
    GameSession game([] { EXPECT_TRUE(writeStageSaves("ending")); });
    std::vector<std::string> expected{"LogoScene", "TitleScene", "EndingScene"};
    game.titleChoice = testsupport::TitleChoice::Wait;
    ASSERT_NE(titleShown(game), nullptr);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, EndingScene::scene()));
    ASSERT_GE(game.playUntilScene("EndingScene", 600), 0);
    ASSERT_TRUE(playEnding(game, expected));
    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    EXPECT_EQ(saved.gameCompleted, 1);
    EXPECT_EQ(TitleScene::title_count, -10);  // the review question opened at once
    ASSERT_TRUE(replayTrueEnd(game, expected));
    EXPECT_EQ(game.scenes(), expected);

    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    EXPECT_EQ(endingsMissing(saved), std::vector<int>{});
    EXPECT_EQ(galleryRowsLocked(saved), std::vector<int>{});
    EXPECT_EQ(saved.gameCompleted, 1);
    DataSystem system;
    ASSERT_TRUE(testsupport::readSaved(testsupport::settingsPath(game.driver()), system));
    EXPECT_EQ(system.reviewState, 1);  // answered yes, then due again after the replay
    EXPECT_EQ(system.firstLaunch, 0);
}

}  // namespace
}  // namespace gametest
