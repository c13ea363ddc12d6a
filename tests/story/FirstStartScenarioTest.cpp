// A first start of the game, from the launch with an empty save directory
// to the first lap, played as a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/GameSession.h"
#include "ui/RPGLabel.h"

namespace {

// The player starts the game for the first time: the logo passes, they
// pick the next text speed and confirm it, watch the intro (tapping at its
// marks), tap start on the title, page through the how-to pages, read the
// opening and arrive in the first lap at its step 2, whose checkpoint is
// saved.
TEST(FirstStartScenario, LogoSpeedIntroTitleHowtoOpeningIntoTheFirstLap) {
    testsupport::GameSession game;  // a fresh, empty writable directory
    ASSERT_TRUE(game.launched());
    game.speedTaps = 1;
    ASSERT_GE(game.playUntilScene("EventScene", 60 * 60 * 4), 0) << "running: " << game.running();
    EXPECT_EQ(game.scenes(), (std::vector<std::string>{"LogoScene", "ConfigScene", "IntroScene", "TitleScene",
                                                       "HowtoScene", "OpeningScene", "EventScene"}));
    engine::testing::TestDriver& driver = game.driver();
    DataPlayer saved;
    ASSERT_GE(driver.stepUntil(
                  [&] {
                      return testsupport::readSaved(testsupport::progressPath(driver), saved) &&
                             saved.currentCheckpoint == 2;
                  },
                  600),
              0);
    EXPECT_EQ(saved.checkpointReached[0], 1);
    EXPECT_EQ(saved.checkpointCleared[0], 1);
    EXPECT_EQ(saved.checkpointReached[1], 1);
    EXPECT_EQ(saved.checkpointCleared[1], 1);
    EXPECT_EQ(saved.checkpointReached[2], 1);
    EXPECT_EQ(saved.textSpeedIndex, 1);
    DataSystem system;
    ASSERT_TRUE(testsupport::readSaved(testsupport::settingsPath(driver), system));
    EXPECT_EQ(system.firstLaunch, 0);
    EXPECT_NE(RPGLabel::m_play_rate, 1.0f);  // the speed picked on the first run
}

}  // namespace
