// The logo scene: its set-up (splash, volumes, play rate), its wait for the
// maker's page and its routing; and the launch that runs it first.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppEntry.h"
#include "support/FrontTestSupport.h"
#include "support/NotedDisk.h"
#include "WebSettings.h"
#include "data/ConfigData.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WebViewPlugin.h"
#include "scene/front/ConfigScene.h"
#include "scene/front/JointScene.h"
#include "scene/front/LogoScene.h"
#include "scene/story/IntroScene.h"
#include "ui/RPGLabel.h"

namespace {

using engine::WebViewPlugin;

class LogoSceneTest : public fronttest::FakeServicesTest {
protected:
    // Runs the logo; the frame it is entered in is frame 1.
    LogoScene* runLogo() {
        engine::Director::getInstance()->runWithScene(LogoScene::scene());
        driver->step();
        return driver->findNode<LogoScene>();
    }
    // The logo's own frames (from its first update) until it has routed,
    // or -1.
    int framesUntilRouted(LogoScene* logo) {
        const int n = driver->stepUntil([&] { return logo->getLogoStep() == 7; }, 600);
        return n;
    }
    static std::string sceneKind() {
        engine::Scene* next = engine::Director::getInstance()->getPendingScene();
        auto* fade = dynamic_cast<engine::TransitionScene*>(next ? next : engine::Director::getInstance()->getRunningScene());
        engine::Node* layer = fade && fade->getInScene() && !fade->getInScene()->getChildren().empty()
                                  ? fade->getInScene()->getChildren()[0]
                                  : nullptr;
        if (dynamic_cast<ConfigScene*>(layer)) return "ConfigScene";
        if (dynamic_cast<IntroScene*>(layer)) return "IntroScene";
        if (dynamic_cast<TitleScene*>(layer)) return "TitleScene";
        return "-";
    }

};

// The player starts the app in several states of a save and of the network:
// where the logo leads, how many of its frames it shows, whether it made the
// web view, and the play rate it put in force.
TEST_F(LogoSceneTest, RoutesByTheSavedStateAfterWaitingForThePage) {
    constexpr double kNever = 1e9;
    struct Case {
        const char* name;
        int firstLaunch;
        int speed;
        int introSeen;
        WebViewPlugin::Outcome page;
        int frames;  // the logo's frames until it routes
        const char* next;
    };
    const std::vector<Case> cases = {
        // No page on the first launch: routed in the third frame.
        {"fresh install", 1, -1, 0, {}, 3, "ConfigScene"},
        // Step 3 starts in the second frame; 1.5 s (91 frames) later the wait gives up.
        {"page never loads", 0, 2, 1, {kNever, true}, 94, "TitleScene"},
        {"page fails at once", 0, 2, 1, {0.0, false}, 94, "TitleScene"},
        // Loaded 0.2 s after the first frame: routed in the next frame.
        {"page loads in 0.2 s", 0, 2, 1, {0.2, true}, 14, "TitleScene"},
        {"intro left before its end", 0, 2, 0, {0.0, true}, 3, "IntroScene"},
        {"speed never chosen on a later launch", 0, -1, 1, {0.0, true}, 3, "ConfigScene"},
        {"first launch with the speed chosen", 1, 1, 1, {}, 3, "IntroScene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        settings().firstLaunch = c.firstLaunch;
        player().textSpeedIndex = c.speed;
        player().checkpointReached[0] = c.introSeen;
        WebViewPlugin::queueOutcome(c.page);
        LogoScene* logo = runLogo();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(framesUntilRouted(logo), c.frames);
        EXPECT_EQ(sceneKind(), c.next);
        EXPECT_EQ(RPGLabel::m_play_rate, ConfigData::getInstance().GetSpeedInfo(c.speed).rate);

        WebViewPlugin* view = CommonGlobal::getInstance().webView;
        if (c.firstLaunch) {
            EXPECT_EQ(view, nullptr);
        } else {
            // Hidden, loading the panel with its query; left for the title.
            ASSERT_NE(view, nullptr);
            EXPECT_FALSE(view->isVisible());
            EXPECT_EQ(view->getURLs(), std::vector<std::string>{settings::webPanelUrl()});
        }
        // A rewarded video is asked for once, as the logo leaves.
        EXPECT_EQ(journal().count("MovieReward.Load"), 1);
        driver->step(40);
        EXPECT_EQ(driver->findNode<LogoScene>(), nullptr);
        EXPECT_EQ(journal().count("MovieReward.Load"), 1);
    }
}

// A save holds a text speed beyond the table (row 7 of five): the player is
// not sent through the first-run speed choice again; the game goes on at the
// first row's rate.
TEST_F(LogoSceneTest, ASavedSpeedBeyondTheTableGoesOnAtTheFirstRow) {
    settings().firstLaunch = 0;
    player().checkpointReached[0] = 1;
    player().textSpeedIndex = 7;
    DataPlayerManager::getInstance().Save(0);
    player() = DataPlayer();
    DataPlayerManager::getInstance().load(0);
    WebViewPlugin::queueOutcome({0.0, true});
    LogoScene* logo = runLogo();
    ASSERT_NE(logo, nullptr);
    framesUntilRouted(logo);
    EXPECT_EQ(sceneKind(), "TitleScene");
    EXPECT_EQ(RPGLabel::m_play_rate, ConfigData::getInstance().GetSpeedInfo(0).rate);
    EXPECT_TRUE(logged("saved textSpeedIndex 7 is out of range; using 0"));
}

// The logo shows the splash in full colour, applies the stored volumes and
// says them in the log (effects first), and once it is gone its splash
// texture is gone too; later textures are 16-bit.
TEST_F(LogoSceneTest, SplashVolumesAndTextureFormat) {
    settings().seVolume = 0.3f;
    settings().bgmVolume = 0.6f;
    LogoScene* logo = runLogo();
    auto* splash = logo->getChildByTag<engine::Sprite>(LogoScene::kTagSplash);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getPosition(), engine::Vec2(160, 240));
    EXPECT_EQ(splash->getTexture()->getPixelFormat(), engine::Texture2D::PixelFormat::RGBA8888);
    EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), engine::Texture2D::PixelFormat::RGBA4444);
    EXPECT_FLOAT_EQ(driver->audio().effectsVolume, 0.3f);
    EXPECT_FLOAT_EQ(driver->audio().musicVolume, 0.6f);
    const std::vector<std::string> logs = driver->logTexts(engine::LogKind::Engine);
    const auto effect = std::find(logs.begin(), logs.end(), "effect volume = 0.300000");
    ASSERT_NE(effect, logs.end());
    EXPECT_NE(std::find(effect, logs.end(), "bgm volume = 0.600000"), logs.end());

    EXPECT_TRUE(textureLoaded("Default@2x.png"));
    ASSERT_NE(settledOn<ConfigScene>(), nullptr);
    EXPECT_FALSE(textureLoaded("Default@2x.png"));
}

// The back key on the logo shows the exit advert; taps do nothing.
TEST_F(LogoSceneTest, BackKeyShowsTheExitAdvert) {
    settings().firstLaunch = 0;
    WebViewPlugin::queueOutcome({1e9, true});
    LogoScene* logo = runLogo();
    driver->key(static_cast<int>(engine::KeyCode::BACK));
    driver->tap(160, 240);
    driver->step(2);
    EXPECT_EQ(services->exitAd->count("Display"), 1);
    EXPECT_EQ(logo->getLogoStep(), 3);
}

// The launch makes the logo the first scene and wires the joint scene's
// fallback: a joint scene handed no action goes on to the title.
TEST_F(LogoSceneTest, LaunchRunsTheLogoAndJointScenesFallBackToTheTitle) {
    // The launch installs its own file layer (and takes it back at the
    // world's reset); the file dispatcher does not delete the one it replaces.
    delete FileDispatcher::getInstance()->GetInterface();
    FileDispatcher::getInstance()->SetInterface(nullptr);
    driver->entry([](void* env) { nightdrive_app_init(static_cast<JNIEnv*>(env)); });
    ASSERT_TRUE(driver->launch());
    driver->step();
    EXPECT_NE(driver->findNode<LogoScene>(), nullptr);

    engine::Director::getInstance()->replaceScene(JointScene::scene(nullptr, engine::Color3B::BLACK));
    EXPECT_NE(settledOn<TitleScene>(), nullptr);
    EXPECT_TRUE(logged("JointScene: no action to run; going to the title"));
    JointScene::setFallbackScene(nullptr);
}

// A returning player starts the app and the logo waits for the maker's
// page: meanwhile the title's sheets with their images and its font with
// its page are read, one sheet or font a frame, so that the frame that
// makes the title reads no table. Files whose stamps stand are not read
// again there; a source that cannot tell reads what the title checks (its
// sheets, its font and their images) once more.
TEST_F(LogoSceneTest, WhileItWaitsTheTitlesFilesAreReadAhead) {
    const std::vector<std::string> checked = {"Image/common/common1@2x.plist", "Image/common/common1@2x.png",
                                              "Image/title/title1@2x.plist",   "Image/title/title1@2x.png",
                                              "Image/title/title2@2x.plist",   "Image/title/title2@2x.png",
                                              "Image/font/title_font.fnt",     "Image/font/title_font.png"};
    for (const bool vouches : {false, true}) {
        SCOPED_TRACE(vouches ? "stamps that stand" : "no stamps");
        if (vouches) restart();
        settings().firstLaunch = 0;
        player().textSpeedIndex = 2;
        player().checkpointReached[0] = 1;
        WebViewPlugin::queueOutcome({1e9, true});
        std::vector<std::pair<long, std::string>> reads;
        engine::FileUtils::setSource(std::make_unique<testsupport::NotedDisk>(reads, vouches));
        LogoScene* logo = runLogo();
        ASSERT_GE(framesUntilRouted(logo), 0);
        const long titleMade = driver->frame();
        std::vector<std::string> ahead, atTitle;
        std::set<long> aheadFrames;
        for (const auto& [frame, path] : reads) {
            if (frame < titleMade && path.find("Image/") == 0) {
                ahead.push_back(path);
                aheadFrames.insert(frame);
            }
            if (frame == titleMade) atTitle.push_back(path);
        }
        EXPECT_EQ(ahead, (std::vector<std::string>{
                             "Image/common/common1@2x.plist", "Image/common/common1@2x.plist.frames",
                             "Image/common/common1@2x.png", "Image/title/title1@2x.plist",
                             "Image/title/title1@2x.plist.frames", "Image/title/title1@2x.png",
                             "Image/title/title2@2x.plist", "Image/title/title2@2x.plist.frames",
                             "Image/title/title2@2x.png", "Image/font/title_font.fnt", "Image/font/title_font.png"}));
        EXPECT_EQ(aheadFrames.size(), 4u);  // one sheet or font a frame
        EXPECT_EQ(atTitle, vouches ? std::vector<std::string>{} : checked);
        EXPECT_EQ(sceneKind(), "TitleScene");
    }
}

// On a first launch the text-speed choice waits for the player: meanwhile
// the title's sheets and fonts that the choice has not loaded itself are
// read ahead with their images, one sheet or font a frame.
TEST_F(LogoSceneTest, TheSpeedChoiceReadsTheTitlesFilesAheadWhileItWaits) {
    std::vector<std::pair<long, std::string>> reads;
    engine::FileUtils::setSource(std::make_unique<testsupport::NotedDisk>(reads));
    enter(ConfigScene::scene());
    reads.clear();
    driver->step(60);
    std::vector<std::string> ahead;
    std::set<long> frames;
    for (const auto& [frame, path] : reads) {
        if (path.find("Image/") != 0) continue;
        ahead.push_back(path);
        frames.insert(frame);
    }
    EXPECT_EQ(ahead, (std::vector<std::string>{"Image/title/title2@2x.plist", "Image/title/title2@2x.plist.frames",
                                               "Image/title/title2@2x.png", "Image/font/title_font.fnt",
                                               "Image/font/title_font.png"}));
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_TRUE(sheetLoaded("title1@2x.plist"));
    EXPECT_FALSE(sheetLoaded("title2@2x.plist"));
}

}  // namespace
