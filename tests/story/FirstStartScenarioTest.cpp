// A first start of the game, from the launch with an empty save directory
// to the first lap, played as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppEntry.h"
#include "CommonGlobal.h"
#include "data/FileDispatcher.h"
#include "data/FileInterface.h"
#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "scene/Event/EventScene.h"
#include "scene/Title/SpeedLayer.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/ConfigScene.h"
#include "scene/front/HowtoScene.h"
#include "scene/front/LogoScene.h"
#include "scene/story/IntroScene.h"
#include "scene/story/OpeningScene.h"
#include "support/GameWorld.h"

namespace {

void gameEntry(void* env) { nightdrive_app_init(static_cast<JNIEnv*>(env)); }

std::string sceneName(engine::Node* layer) {
    if (dynamic_cast<LogoScene*>(layer)) return "LogoScene";
    if (dynamic_cast<ConfigScene*>(layer)) return "ConfigScene";
    if (dynamic_cast<IntroScene*>(layer)) return "IntroScene";
    if (dynamic_cast<TitleScene*>(layer)) return "TitleScene";
    if (dynamic_cast<HowtoScene*>(layer)) return "HowtoScene";
    if (dynamic_cast<OpeningScene*>(layer)) return "OpeningScene";
    if (dynamic_cast<EventScene*>(layer)) return "EventScene";
    return "other";
}

// The design-space centre of a visible node, for a tap.
bool centreOf(engine::Node* node, engine::Vec2& out) {
    for (engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!node) return false;
    const engine::Size size = node->getContentSize();
    out = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return true;
}

// The player starts the game for the first time: the logo passes, they
// pick the next text speed and confirm it, watch the intro (tapping at its
// marks), tap start on the title, page through the how-to pages, read the
// opening and arrive in the first lap at its step 2, whose checkpoint is
// saved.
TEST(FirstStartScenario, LogoSpeedIntroTitleHowtoOpeningIntoTheFirstLap) {
    engine::testing::TestDriver driver;  // a fresh, empty writable directory
    testsupport::freshGame();
    CommonGlobal::getInstance().galleryReplay = false;
    // The launch installs its own file layer; the one of the shared set-up
    // is put aside (and freed) meanwhile.
    std::unique_ptr<FileInterface> setUpFiles(FileDispatcher::getInstance()->GetInterface());
    FileDispatcher::getInstance()->SetInterface(nullptr);
    driver.entry(gameEntry);
    ASSERT_TRUE(driver.launch());
    // The records as a new process reads them from the empty directory.
    DataPlayerManager::getInstance().load(0);
    DataSystemManager::getInstance().load();

    std::vector<std::string> scenes;
    bool speedPicked = false;
    int sinceTap = 0;
    auto tapAt = [&](const engine::Vec2& p) {
        driver.tap(p.x, p.y);
        sinceTap = 0;
    };
    const int limit = 60 * 60 * 4;
    for (int f = 0; f < limit; ++f) {
        driver.step();
        ++sinceTap;
        if (driver.isTransition()) continue;
        engine::Scene* running = driver.runningScene();
        engine::Node* layer = running && !running->getChildren().empty() ? running->getChildren()[0] : nullptr;
        const std::string name = sceneName(layer);
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
        if (name == "EventScene") break;
        if (sinceTap < 20) continue;
        engine::Vec2 at;
        if (name == "ConfigScene") {
            auto* speed = driver.findNode<SpeedLayer>();
            if (!speed) continue;
            if (!speedPicked && centreOf(speed->getChildByTag(SpeedLayer::TagRight), at)) {
                tapAt(at);
                speedPicked = true;
            } else if (speedPicked && centreOf(speed->getChildByTag(SpeedLayer::TagOk), at)) {
                tapAt(at);
            }
        } else if (name == "IntroScene" || name == "OpeningScene") {
            if (static_cast<StoryScene*>(layer)->IsTextend()) tapAt(engine::Vec2(160, 200));
        } else if (name == "TitleScene") {
            auto* title = static_cast<TitleScene*>(layer);
            if (title->getTitleStep() == TitleScene::StepMenu && centreOf(title->getChildByTag(TitleScene::TagStart), at))
                tapAt(at);
        } else if (name == "HowtoScene") {
            tapAt(engine::Vec2(160, 200));
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"LogoScene", "ConfigScene", "IntroScene", "TitleScene", "HowtoScene",
                                                "OpeningScene", "EventScene"}));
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
    DataSystem system;
    ASSERT_TRUE(testsupport::readSaved(testsupport::settingsPath(driver), system));
    EXPECT_EQ(system.firstLaunch, 0);
    EXPECT_NE(RPGLabel::m_play_rate, 1.0f);  // the speed picked on the first run
}

}  // namespace
