#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "AppEntry.h"
#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "scene/front/LogoScene.h"
#include "service/BannerAdDispatcher.h"
#include "service/CommonDispatcher.h"
#include "service/ExitAdDispatcher.h"
#include "service/FirebaseDispatcher.h"
#include "service/GDPRDispatcher.h"
#include "service/InterstitialDispatcher.h"
#include "service/LineDispatcher.h"
#include "service/MovieRewardDispatcher.h"
#include "service/TwitterDispatcher.h"

namespace {

using engine::testing::TestDriver;

void gameEntry(void* env) { nightdrive_app_init(static_cast<JNIEnv*>(env)); }

TestDriver::Options phone(float width, float height, bool createView = false) {
    TestDriver::Options o;
    o.frameSize = engine::Size(width, height);
    o.createView = createView;
    return o;
}

// Platform calls and standard output as one ordered list: a trace record as
// its JSON without the frame stamp, standard output as `stdout <text>`.
class Timeline {
public:
    Timeline() {
        _trace = engine::trace::addSink([this](const engine::TraceRecord& r) {
            const std::string json = engine::trace::toJson(r);
            const size_t ev = json.find(",\"ev\":");
            _lines.push_back(json.substr(ev + 1, json.size() - ev - 2));
        });
        _log = engine::logcapture::addSink([this](const engine::LogEntry& e) {
            if (e.kind == engine::LogKind::Stdout) _lines.push_back("stdout " + e.text);
        });
    }
    ~Timeline() {
        engine::trace::removeSink(_trace);
        engine::logcapture::removeSink(_log);
    }
    std::vector<std::string> take() { return std::exchange(_lines, {}); }

private:
    int _trace = 0;
    int _log = 0;
    std::vector<std::string> _lines;
};

engine::Scene* pendingOrRunning() {
    engine::Director* d = engine::Director::getInstance();
    return d->getPendingScene() ? d->getPendingScene() : d->getRunningScene();
}

bool holdsLogo(engine::Scene* scene) {
    return scene && scene->getChildren().size() == 1 && dynamic_cast<LogoScene*>(scene->getChildren()[0]);
}

// The platform glue loads the library on a 720 x 1280 phone: the entry logs
// and makes the delegate, the GL attributes are handed over, and the launch
// runs its steps in order, ending with the logo scene as the first scene.
TEST(Launch, RunsTheStartUpStepsInOrder) {
    TestDriver driver(phone(720, 1280));
    Timeline timeline;

    driver.entry(gameEntry);
    ASSERT_NE(engine::Application::getInstance(), nullptr);
    ASSERT_NE(dynamic_cast<AppDelegate*>(engine::Application::getInstance()), nullptr);
    const auto android = driver.logTexts(engine::LogKind::Android);
    ASSERT_EQ(android.size(), 1u);
    EXPECT_NE(android[0].find("nightdrive_app_init"), std::string::npos);
    EXPECT_EQ(driver.logs().back().priority, engine::kLogDebug);
    EXPECT_EQ(driver.logs().back().tag, "main");
    EXPECT_EQ(timeline.take(), std::vector<std::string>{R"("ev":"view","call":"setGLContextAttrs","attrs":[8,8,8,8,24,8])"});

    ASSERT_TRUE(driver.launch());
    const std::vector<std::string> expected = {
        R"("ev":"device","op":"keepScreenOn","on":true)",
        R"("ev":"service","op":"install","service":"BannerAd")",
        R"("ev":"service","op":"install","service":"Interstitial")",
        R"("ev":"service","op":"install","service":"MovieReward")",
        R"("ev":"service","op":"install","service":"GDPR")",
        R"("ev":"view","call":"create","name":"gameview","width":720,"height":1280)",
        R"("ev":"director","call":"setDisplayStats","value":false)",
        R"("ev":"director","call":"setAnimationInterval","value":0.0166666675)",
        R"("ev":"view","call":"setDesignResolutionSize","width":320,"height":480,"policy":2,"extra":0)",
        R"("ev":"director","call":"setContentScaleFactor","value":2)",
        "stdout m_dpi_scale = 2.250000¥n",
        R"("ev":"music","op":"stop","file":"","loop":false,"release":false)",
        R"("ev":"service","op":"install","service":"File")",
        R"("ev":"service","op":"install","service":"Common")",
        R"("ev":"service","op":"install","service":"Firebase")",
        R"("ev":"service","op":"install","service":"Line")",
        R"("ev":"service","op":"install","service":"Twitter")",
        R"("ev":"service","op":"install","service":"ExitAd")",
        // the logo scene applies the stored volumes as it is made
        R"("ev":"audio","op":"effectsVolume","value":1)",
        R"("ev":"audio","op":"musicVolume","value":1)",
    };
    EXPECT_EQ(timeline.take(), expected);

    engine::Director* director = engine::Director::getInstance();
    EXPECT_TRUE(engine::Device::isKeepScreenOn());
    EXPECT_EQ(director->getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(director->getOpenGLView()->getResolutionPolicy(), engine::ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f);

    // Seeded from the clock and twenty values drawn: the game's next draw
    // is the 21st of that seed.
    const long next = lrand48();
    srand48(engine::testing::kDefaultClockTime);
    for (int i = 0; i < 20; ++i) lrand48();
    EXPECT_EQ(next, lrand48());

    const CommonGlobal& global = CommonGlobal::getInstance();
    EXPECT_EQ(global.titleAdCount, 1);
    EXPECT_EQ(global.sceneAdCount, 0);
    EXPECT_FALSE(global.galleryReplay);
    EXPECT_EQ(global.webView, nullptr);

    EXPECT_TRUE(holdsLogo(pendingOrRunning()));
    driver.step();
    EXPECT_TRUE(holdsLogo(driver.runningScene()));
}

// On the phone the glue makes the view before the launch: the launch uses
// it, with its frame size, and makes no other.
TEST(Launch, UsesTheViewTheGlueMade) {
    TestDriver::Options o = phone(1080, 1920, true);
    o.viewName = "glue view";
    o.designSize = engine::Size();
    TestDriver driver(o);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    engine::GLView::setPlatformFrameSize(engine::Size(640, 960));

    driver.entry(gameEntry);
    ASSERT_TRUE(driver.launch());
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView(), view);
    EXPECT_EQ(view->getViewName(), "glue view");
    for (const auto& r : driver.traceOf("view")) EXPECT_NE(r.str("call"), "create");
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(320, 480));
    EXPECT_EQ(ApplicationConfig::getInstance().GetScreenWidth(), 1080.0f);
    EXPECT_EQ(ApplicationConfig::getInstance().GetScreenHeight(), 1920.0f);
    EXPECT_EQ(driver.logTexts(engine::LogKind::Stdout), std::vector<std::string>{"m_dpi_scale = 3.375000¥n"});
}

// The fitted scale is the smaller frame-to-design ratio; it is printed and
// stored, while the scales scenes read are 1 on every device.
TEST(Launch, PrintsTheFittedScaleAndKeepsSceneScalesAtOne) {
    struct Row {
        float width, height;
        const char* printed;
        float x, y;
    };
    const Row rows[] = {
        {720, 1280, "m_dpi_scale = 2.250000¥n", 2.25f, 1280.0f / 480.0f},
        {640, 960, "m_dpi_scale = 2.000000¥n", 2.0f, 2.0f},
        {1536, 2048, "m_dpi_scale = 4.266667¥n", 4.8f, 2048.0f / 480.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.width)) + "x" + std::to_string(static_cast<int>(row.height)));
        TestDriver driver(phone(row.width, row.height));
        driver.entry(gameEntry);
        ASSERT_TRUE(driver.launch());
        EXPECT_EQ(driver.logTexts(engine::LogKind::Stdout), std::vector<std::string>{row.printed});
        const ApplicationConfig& config = ApplicationConfig::getInstance();
        EXPECT_EQ(config.GetScreenWidth(), row.width);
        EXPECT_EQ(config.GetScreenHeight(), row.height);
        EXPECT_EQ(config.GetDpiScale(), 1.0f);
        EXPECT_EQ(config.GetDpiScaleX(), 1.0f);
        EXPECT_EQ(config.GetDpiScaleY(), 1.0f);
        EXPECT_EQ(config.GetDpiScaleHardX(), row.x);
        EXPECT_EQ(config.GetDpiScaleHardY(), row.y);
        EXPECT_EQ(config.GetDpiScaleHard(), std::min(row.x, row.y));
    }
}

// After the launch every dispatcher forwards to its Android service (no JVM
// here, so each call is a traced Java call that answers false), and the file
// dispatcher holds the engine's file interface; a fresh world has none.
TEST(Launch, InstallsEveryServiceUntilTheWorldIsReset) {
    const std::vector<std::pair<std::function<void()>, std::string>> calls = {
        {[] { BannerAdDispatcher::getInstance()->Load(); }, "bannerLoad"},
        {[] { InterstitialDispatcher::getInstance()->Load(); }, "interstitialLoad"},
        {[] { MovieRewardDispatcher::getInstance()->Load(); }, "movieRewardLoad"},
        {[] { GDPRDispatcher::getInstance()->showConsentForm(); }, "showConsentForm"},
        {[] { CommonDispatcher::getInstance()->UrlOpen("https://example.com/"); }, "openURL"},
        {[] { FirebaseDispatcher::getInstance()->EventTutorialBegin(); }, "firebaseEventTutorialBegin"},
        {[] { LineDispatcher::getInstance()->Do("text"); }, "lineDo"},
        {[] { TwitterDispatcher::getInstance()->Tweet("text"); }, "tweet"},
        {[] { ExitAdDispatcher::getInstance()->Display(); }, "exitAdDisplay"},
    };
    auto javaMethods = [](const TestDriver& driver) {
        std::vector<std::string> out;
        for (const auto& r : driver.traceOf("java")) out.push_back(r.str("method"));
        return out;
    };
    std::vector<std::string> expected;
    for (const auto& c : calls) expected.push_back(c.second);
    {
        TestDriver driver(phone(640, 960));
        driver.entry(gameEntry);
        ASSERT_TRUE(driver.launch());
        for (const auto& c : calls) c.first();
        EXPECT_EQ(javaMethods(driver), expected);
        EXPECT_FALSE(MovieRewardDispatcher::getInstance()->IsClose());
        EXPECT_NE(dynamic_cast<FileInterfaceEngine*>(FileDispatcher::getInstance()->GetInterface()), nullptr);
    }
    TestDriver driver(phone(640, 960));
    for (const auto& c : calls) c.first();
    EXPECT_TRUE(javaMethods(driver).empty());
    EXPECT_TRUE(MovieRewardDispatcher::getInstance()->IsClose());
    EXPECT_EQ(FileDispatcher::getInstance()->GetInterface(), nullptr);
}

// ---- Background and foreground ------------------------------------------------

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        driver.entry(gameEntry);
        ASSERT_TRUE(driver.launch());
        driver.step();
        timeline.take();
    }
    engine::AudioEngine& audio() { return *engine::AudioEngine::getInstance(); }
    size_t callsOf(const std::string& name) {
        size_t n = 0;
        for (const auto& c : driver.audioCalls()) n += c.name() == name;
        return n;
    }

    TestDriver driver{phone(640, 960)};
    Timeline timeline;
};

// The player leaves the game with music and an effect playing, and comes back:
// the screen may sleep and the loop halts meanwhile, and both sounds go on.
TEST_F(Lifecycle, PausesAndResumesPlayingMusicAndEffects) {
    audio().playBackgroundMusic("Sound/bgm.mp3", true);
    audio().playEffect("Sound/se.mp3");
    timeline.take();

    driver.background();
    EXPECT_EQ(timeline.take(), (std::vector<std::string>{
                                   R"("ev":"device","op":"keepScreenOn","on":false)",
                                   R"("ev":"director","call":"stopAnimation")",
                                   R"("ev":"music","op":"pause","file":"Sound/bgm.mp3","loop":true)",
                                   R"("ev":"effect","op":"pauseAll","file":null)",
                               }));
    EXPECT_TRUE(g_b_backgroundmusic_suspend);
    const long frame = driver.frame();
    driver.step(5);
    EXPECT_EQ(driver.frame(), frame);

    driver.foreground();
    EXPECT_EQ(timeline.take(), (std::vector<std::string>{
                                   R"("ev":"device","op":"keepScreenOn","on":true)",
                                   R"("ev":"director","call":"startAnimation")",
                                   R"("ev":"music","op":"resume","file":"Sound/bgm.mp3","loop":true)",
                                   R"("ev":"effect","op":"resumeAll","file":null)",
                               }));
    EXPECT_FALSE(g_b_backgroundmusic_suspend);
    EXPECT_TRUE(driver.isMusicPlaying());
    ASSERT_EQ(driver.audio().effects.size(), 1u);
    EXPECT_FALSE(driver.audio().effects[0].paused);
    driver.step();
    EXPECT_EQ(driver.frame(), frame + 1);
}

// Without music, or with music the game itself had paused, leaving and coming
// back starts nothing; effects are still paused and resumed.
TEST_F(Lifecycle, LeavesSilentOrPausedMusicAlone) {
    for (bool pausedByGame : {false, true}) {
        SCOPED_TRACE(pausedByGame ? "paused by the game" : "no music");
        if (pausedByGame) {
            audio().playBackgroundMusic("Sound/bgm.mp3", true);
            audio().pauseBackgroundMusic();
        }
        const size_t pauses = callsOf("music pause");
        driver.background();
        EXPECT_FALSE(g_b_backgroundmusic_suspend);
        EXPECT_EQ(callsOf("music pause"), pauses);
        driver.foreground();
        EXPECT_EQ(callsOf("music resume"), 0u);
        EXPECT_EQ(driver.audio().music, pausedByGame ? engine::MusicState::Paused : engine::MusicState::Stopped);
        EXPECT_EQ(callsOf("effect pauseAll"), pausedByGame ? 2u : 1u);
        EXPECT_EQ(callsOf("effect resumeAll"), pausedByGame ? 2u : 1u);
    }
}

// Two background events before the return (the system may send both): the
// music paused by the first comes back with the return, once; silent music
// stays silent.
TEST_F(Lifecycle, TwoBackgroundsInARowStillResumeTheMusic) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        audio().stopBackgroundMusic();
        if (playing) audio().playBackgroundMusic("Sound/bgm.mp3", true);
        const size_t resumed = callsOf("music resume");
        driver.background();
        driver.background();
        EXPECT_FALSE(driver.isMusicPlaying());
        driver.foreground();
        EXPECT_EQ(driver.isMusicPlaying(), playing);
        EXPECT_EQ(callsOf("music resume") - resumed, playing ? 1u : 0u);
        EXPECT_FALSE(g_b_backgroundmusic_suspend);
    }
}

// A second foreground event with no background between: the music, paused
// by the game after the first return, is not resumed again.
TEST_F(Lifecycle, ResumesTheMusicAtMostOncePerBackground) {
    audio().playBackgroundMusic("Sound/bgm.mp3", true);
    driver.background();
    driver.foreground();
    EXPECT_TRUE(driver.isMusicPlaying());
    audio().pauseBackgroundMusic();
    driver.foreground();
    EXPECT_EQ(callsOf("music resume"), 1u);
    EXPECT_EQ(driver.audio().music, engine::MusicState::Paused);
}

}  // namespace
