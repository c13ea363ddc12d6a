#include "host/Host.h"

#include "host/SceneQuery.h"
#include "engine/core/Application.h"
#include "engine/platform/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace host {
namespace {

// With a seed, the clock the game seeds its generators from stands still at
// that second and the engine's random source starts from it, so a run
// repeats exactly; without one the clock is the real one and seeds the
// random source.
void seedPlatform(const std::optional<int64_t>& seed) {
    if (seed) {
        engine::Clock::setFixedTime(static_cast<std::time_t>(*seed));
        engine::Random::seed(static_cast<uint64_t>(*seed));
    } else {
        engine::Clock::useRealClock();
        engine::Random::seed(static_cast<uint64_t>(engine::Clock::time()));
    }
}

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

Host::Host(const Setup& setup) : _setup(setup) {
    if (setup.video != VideoAnswer::Unavailable) _javaHost = std::make_unique<JavaHost>(setup.video);
}

Host::~Host() { engine::world::reset(); }

bool Host::boot(const EntryFunction& entry, std::string& error) {
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    files.setResourceRoot(_setup.assetsDir);
    files.setWritablePath(_setup.saveDir);
    seedPlatform(_setup.seed);
    const engine::Size frame(static_cast<float>(_setup.frameWidth), static_cast<float>(_setup.frameHeight));
    engine::GLView::setPlatformFrameSize(frame);
    // On the phone the host activity's VM is there before the library loads.
    if (_javaHost) _javaHost->install();

    // As on the phone: the library's entry when it is loaded, the GL
    // attributes before the surface exists, then the view, then the launch.
    if (entry) entry(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        error = "the entry function made no application";
        return false;
    }
    app->initGLContextAttrs();
    engine::Director* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) director->setOpenGLView(engine::GLView::createWithFrameSize("gameview", frame));
    if (!app->applicationDidFinishLaunching()) {
        error = "the game's launch failed";
        return false;
    }
    return true;
}

void Host::step() {
    engine::Director::getInstance()->mainLoop(kFrameDt);
    _elapsed += static_cast<double>(kFrameDt);
    if (_javaHost) _javaHost->advance(static_cast<double>(kFrameDt));
    noteRunningScene();
}

std::optional<double> Host::videoPlaying() const {
    if (!_javaHost || !_javaHost->video().playing()) return std::nullopt;
    return _javaHost->video().secondsLeft(_javaHost->now());
}

// A scene that becomes running was made while the one before it still
// lived, so it never has the address of the last scene noted: comparing
// addresses after every frame sees every change.
void Host::noteRunningScene() {
    engine::Scene* scene = settledScene();
    if (!scene || scene == _lastScene) return;
    _lastScene = scene;
    if (engine::trace::wanted("scene")) engine::trace::record("scene", {{"name", sceneName(*scene)}});
}

void Host::tap(const engine::Vec2& p) {
    if (engine::trace::wanted("tap"))
        engine::trace::record("tap", {{"x", static_cast<double>(p.x)}, {"y", static_cast<double>(p.y)}});
    dispatcher()->queueTouches(engine::EventTouch::EventCode::BEGAN, {{0, p}});
    dispatcher()->queueTouches(engine::EventTouch::EventCode::ENDED, {{0, p}});
}

void Host::backKey() {
    dispatcher()->queueKey(engine::KeyCode::BACK, true);
    dispatcher()->queueKey(engine::KeyCode::BACK, false);
}

void Host::background() {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationDidEnterBackground();
}

void Host::foreground() {
    if (engine::Application* app = engine::Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace host
