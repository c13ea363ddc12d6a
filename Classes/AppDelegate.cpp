#include "AppDelegate.h"

#include <cstdlib>
#include <string>

#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "scene/Title/TitleScene.h"
#include "scene/front/JointScene.h"
#include "scene/front/LogoScene.h"
#include "service/BannerAdDispatcher.h"
#include "service/BannerAdInterface_Android.h"
#include "service/CommonDispatcher.h"
#include "service/CommonInterface_Android.h"
#include "service/ExitAdDispatcher.h"
#include "service/ExitAdInterface_Android.h"
#include "service/FirebaseDispatcher.h"
#include "service/FirebaseInterface_Android.h"
#include "service/GDPRDispatcher.h"
#include "service/GDPRInterface_Android.h"
#include "service/InterstitialDispatcher.h"
#include "service/InterstitialInterface_Android.h"
#include "service/LineDispatcher.h"
#include "service/LineInterface_Android.h"
#include "service/MovieRewardDispatcher.h"
#include "service/MovieRewardInterface_Android.h"
#include "service/TwitterDispatcher.h"
#include "service/TwitterInterface_Android.h"

bool g_b_backgroundmusic_suspend = false;

namespace {

// Every scene is laid out in this design space.
const engine::Size s_designSize(320.0f, 480.0f);

// The file interface the launch installed (the file dispatcher does not
// delete the one it replaces, so a fresh engine world takes it back here).
FileInterface* s_launchFileInterface = nullptr;

void recordInstall(const char* service) {
    engine::trace::record("service", {{"op", std::string("install")}, {"service", std::string(service)}});
}

template <typename Dispatcher, typename Implementation>
void install(const char* service) {
    Dispatcher::getInstance()->SetInterface(new Implementation());
    recordInstall(service);
}

// A fresh engine world (tests, the host's exit) starts as a new process
// would: without the services the launch installed, music not held.
void resetLaunchState() {
    g_b_backgroundmusic_suspend = false;
    BannerAdDispatcher::getInstance()->SetInterface(nullptr);
    InterstitialDispatcher::getInstance()->SetInterface(nullptr);
    MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
    GDPRDispatcher::getInstance()->SetInterface(nullptr);
    CommonDispatcher::getInstance()->SetInterface(nullptr);
    FirebaseDispatcher::getInstance()->SetInterface(nullptr);
    LineDispatcher::getInstance()->SetInterface(nullptr);
    TwitterDispatcher::getInstance()->SetInterface(nullptr);
    ExitAdDispatcher::getInstance()->SetInterface(nullptr);
    FileDispatcher* files = FileDispatcher::getInstance();
    if (s_launchFileInterface && files->GetInterface() == s_launchFileInterface) {
        files->SetInterface(nullptr);
        delete s_launchFileInterface;
    }
    s_launchFileInterface = nullptr;
}

}  // namespace

AppDelegate::~AppDelegate() {}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::world::addResetHook("AppDelegate launch", engine::world::kStageServices, resetLaunchState);

    engine::Device::setKeepScreenOn(true);

    install<BannerAdDispatcher, BannerAdInterface_Android>("BannerAd");
    install<InterstitialDispatcher, InterstitialInterface_Android>("Interstitial");
    install<MovieRewardDispatcher, MovieRewardInterface_Android>("MovieReward");
    install<GDPRDispatcher, GDPRInterface_Android>("GDPR");

    // Seeded three times, reading the clock each time, then warmed up.
    srand48(engine::Clock::time());
    srand48(engine::Clock::time());
    srand48(engine::Clock::time());
    for (int i = 0; i < 10; ++i) lrand48();
    for (int i = 0; i < 10; ++i) lrand48();

    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("gameview");
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0f / 60.0f);
    view->setDesignResolutionSize(s_designSize.width, s_designSize.height, engine::ResolutionPolicy::SHOW_ALL, 0.0f);

    const engine::Size frame = view->getFrameSize();
    ApplicationConfig& config = ApplicationConfig::getInstance();
    config.SetScreenHeight(frame.height);
    config.SetScreenWidth(frame.width);

    director->setContentScaleFactor(2.0f);

    const float x = frame.width / s_designSize.width;
    const float y = frame.height / s_designSize.height;
    const float m = x >= y ? y : x;
    engine::printStdout("m_dpi_scale = %f¥n", static_cast<double>(m));
    // Scenes size their sprites by these; the fitted scales are only kept.
    config.SetDpiScale(1.0f, 1.0f, 1.0f);
    config.SetDpiScaleHard(m, x, y);

    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);

    CommonGlobal::getInstance();

    s_launchFileInterface = new FileInterfaceEngine();
    FileDispatcher::getInstance()->SetInterface(s_launchFileInterface);
    recordInstall("File");

    install<CommonDispatcher, CommonInterface_Android>("Common");
    install<FirebaseDispatcher, FirebaseInterface_Android>("Firebase");
    install<LineDispatcher, LineInterface_Android>("Line");
    install<TwitterDispatcher, TwitterInterface_Android>("Twitter");
    install<ExitAdDispatcher, ExitAdInterface_Android>("ExitAd");

    // A joint scene handed no action goes to the title instead of staying.
    JointScene::setFallbackScene(&TitleScene::scene);

    director->runWithScene(LogoScene::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Device::setKeepScreenOn(false);
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // A second background event before the return finds the music paused by
    // the first: it still stands paused by this handler, so the flag stays
    // and the return resumes it.
    if (!g_b_backgroundmusic_suspend && audio->isBackgroundMusicPlaying()) {
        audio->pauseBackgroundMusic();
        g_b_backgroundmusic_suspend = true;
    }
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Device::setKeepScreenOn(true);
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (g_b_backgroundmusic_suspend) {
        g_b_backgroundmusic_suspend = false;
        audio->resumeBackgroundMusic();
    }
    audio->resumeAllEffects();
}

void AppDelegate::initGLContextAttrs() {
    // Red, green, blue, alpha, depth, stencil bits.
    const engine::GLContextAttrs attrs{8, 8, 8, 8, 24, 8};
    engine::GLView::setGLContextAttrs(attrs);
}
