// The whole game played in one session from an empty save directory, and
// its stages each from the save a player who got that far has.
#include "GameStages.h"

namespace gametest {
namespace {

// The player starts the game for the first time and plays it to its end:
// the logo passes, they pick the fastest text speed, watch the intro, start
// from the title, page through the how-to pages, read the opening, then try
// every way through the first three laps (each wrong answer once, its bad
// ending, a retry after a watched video), read the fourth lap back to the
// title (state 1, 100 percent), answer the final chapter right, watch the
// ending to the completed title, say yes to its review question, and replay
// the true end from the gallery, which returns there. The scenes come in
// that order; the save files hold every ending, every gallery photo's
// checkpoint cleared, the completed game and the review due again after
// the replay.
TEST(WholeGame, FromAnEmptySaveDirectoryToTheTrueEndAndItsReplayFromTheGallery) {
    GameSession game;
    ASSERT_TRUE(game.launched());
    std::vector<std::string> expected;
    ASSERT_TRUE(playFirstStart(game, expected));
    ASSERT_TRUE(playLap0(game, expected));
    ASSERT_TRUE(playLap1(game, expected));
    ASSERT_TRUE(playLap2(game, expected));
    ASSERT_TRUE(playLap3(game, expected));
    ASSERT_TRUE(startFinalChapter(game, expected));
    ASSERT_TRUE(playLap4(game, expected));
    ASSERT_TRUE(playEnding(game, expected));
    ASSERT_TRUE(replayTrueEnd(game, expected));
    EXPECT_EQ(game.scenes(), expected);
    // Every retry came after a watched video.
    const size_t retries = testsupport::lap0Routes().questions.size() + testsupport::lap1Routes().questions.size() +
                           testsupport::lap2Routes().questions.size();
    EXPECT_EQ(game.services().reward->count("Display"), static_cast<int>(retries));
    testsupport::expectNoScriptPieceMissing(game.driver());

    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    EXPECT_EQ(endingsMissing(saved), std::vector<int>{});
    EXPECT_EQ(galleryRowsLocked(saved), std::vector<int>{});
    EXPECT_EQ(saved.gameCompleted, 1);
    DataSystem system;
    ASSERT_TRUE(testsupport::readSaved(testsupport::settingsPath(game.driver()), system));
    EXPECT_EQ(system.reviewState, 1);  // answered yes, then due again after the replay
    EXPECT_EQ(system.firstLaunch, 0);
}

// A first start, then every route of the first lap: the scenes come in
// order and the save holds its nine endings.
TEST(WholeGameStages, FirstStartAndEveryRouteOfTheFirstLap) {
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
}

// A returning player at the start of lap `routes.lap` (class `name`)
// starts it from the title and tries every route of it into `next`; the
// save holds the lap's endings.
void expectEveryRouteFromTheTitle(const testsupport::LapRoutes& routes, const std::string& name,
                                  const std::string& next, bool (*play)(GameSession&, std::vector<std::string>&)) {
    GameSession game([&] { testsupport::saveReturningPlayer(routes.lap, 4); });
    std::vector<std::string> expected{"LogoScene", "TitleScene", name};
    ASSERT_TRUE(game.playUntilScene(name) >= 0) << game.running();
    ASSERT_TRUE(play(game, expected));
    EXPECT_EQ(game.scenes(), expected);
    EXPECT_EQ(game.running(), next);
    testsupport::expectNoScriptPieceMissing(game.driver());
    DataPlayer saved;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(game.driver()), saved));
    for (const testsupport::RouteQuestion& q : routes.questions)
        EXPECT_EQ(saved.endingReached[static_cast<size_t>(q.ending)], 1) << q.ending;
    EXPECT_EQ(saved.endingReached[static_cast<size_t>(routes.finalEnding)], 1);
}

TEST(WholeGameStages, EveryRouteOfTheSecondLapFromTheTitle) {
    expectEveryRouteFromTheTitle(testsupport::lap1Routes(), "EventScene2", "EventScene3", playLap1);
}
TEST(WholeGameStages, EveryRouteOfTheThirdLapFromTheTitle) {
    expectEveryRouteFromTheTitle(testsupport::lap2Routes(), "EventScene3", "EventScene4", playLap2);
}

// A player who has cleared everything before the fourth lap reads it from
// the title back to the title, now in state 1 at 100 percent; its review
// question, answered no, leaves the stored answer unasked.
TEST(WholeGameStages, FourthLapFromTheTitleBackToTheTitleInState1) {
    GameSession game([] { saveProgressedPlayer(3, {92, 93}, 30); });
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
}

// A player who has cleared everything but the true end starts the final
// chapter from the title in state 1 and answers it right to ending 31 and
// the ending scene, whose save holds the true end.
TEST(WholeGameStages, FinalChapterFromTheTitleInState1ToTheEndingScene) {
    GameSession game([] { saveProgressedPlayer(0, {93}, 31); });
    std::vector<std::string> expected{"LogoScene", "TitleScene"};
    TitleScene* title = titleShown(game);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTitleState(), TitleScene::StateTrueEndOpen);
    ASSERT_TRUE(startFinalChapter(game, expected));
    ASSERT_TRUE(playLap4(game, expected));
    EXPECT_EQ(game.scenes(), expected);
}

// A player whose save holds the true end watches the ending scene: it runs
// to the title in its completed state, whose review question answered yes
// stores 2; the true end replayed from the gallery then plays the final
// chapter and its ending scene again, back to the gallery, and the review
// is due again (1).
TEST(WholeGameStages, EndingSceneToTheCompletedTitleAndTheTrueEndsReplay) {
    GameSession game([] { saveTrueEndPlayer(); });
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
    EXPECT_EQ(testsupport::loadedSettings().reviewState, 1);
}

}  // namespace
}  // namespace gametest
