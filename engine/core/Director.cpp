#include "engine/core/Director.h"

#include "engine/core/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Timeline.h"
#include "engine/core/Trace.h"
#include "engine/core/Transition.h"

namespace engine {
namespace {
Director* s_director = nullptr;
}

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

Director* Director::peekInstance() { return s_director; }

void Director::destroyInstance() {
    Director* d = s_director;
    if (!d) return;
    d->_eventDispatcher->setAcceptingInput(false);
    // A destructor may ask for yet another scene: end until nothing is left.
    while (d->_runningScene || d->_nextScene) {
        d->endAllScenes();
        autorelease_pool::drain();
    }
    d->setOpenGLView(nullptr);
    autorelease_pool::drain();
    d->_actionManager->clear();
    d->_scheduler->clear();
    d->_eventDispatcher->clear();
    autorelease_pool::drain();
    s_director = nullptr;
    delete d;
}

long currentFrame() { return s_director ? s_director->getFrameNumber() : 0; }

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _renderer(new Renderer()) {}

Director::~Director() {
    delete _renderer;
    delete _eventDispatcher;
    delete _actionManager;
    delete _scheduler;
}

void Director::endAllScenes() {
    if (_nextScene) {
        Scene* s = _nextScene;
        _nextScene = nullptr;
        s->release();
    }
    if (!_runningScene) return;
    Scene* running = _runningScene;
    if (auto* t = dynamic_cast<TransitionScene*>(running)) t->endScenes();
    running->onExit();
    running->cleanup();
    setRunning(nullptr);
    running->release();
}

// Asked several times a frame (the input phase, the scene change, the host):
// the cast is made once, when the running scene changes.
void Director::setRunning(Scene* scene) {
    _runningScene = scene;
    _runningTransition = dynamic_cast<TransitionScene*>(scene);
}

void Director::mainLoop(float dt) {
    if (!_animating) return;
    if (_inFrame) {
        assertLog("mainLoop called from inside a frame");
        return;
    }
    _inFrame = true;
    ++_frame;
    _deltaTime = dt;
    _time += static_cast<double>(dt);
    frameclock::set(_frame, _time);
    const double ddt = static_cast<double>(dt);

    // 1. Input.
    if (isTransitionRunning())
        _eventDispatcher->discardQueued();
    else
        _eventDispatcher->deliverQueued(_runningScene, _frame);

    // 2. Scheduler: services, actions, per-frame updates, timers.
    _scheduler->runFrameHooks(ddt);
    _actionManager->update(ddt, _frame);
    _scheduler->runUpdates(dt, _frame);
    _scheduler->runTimers(ddt, _frame);

    // 3. Scene change.
    applySceneChange(ddt);
    if (timeline::recording()) timeline::frameEnd();

    // 4. Draw.
    _renderer->beginFrame();
    if (_runningScene) _runningScene->visit(_renderer, Mat4(), 0);
    _renderer->endFrame();

    // 5. Autorelease pool.
    autorelease_pool::drain();
    _inFrame = false;
}

bool Director::isCurrentScene(Scene* scene) const {
    // The running scene, or the incoming scene of the running fade, which
    // becomes the running scene when the fade ends.
    if (!scene) return false;
    if (scene == _runningScene) return true;
    const TransitionScene* running = getRunningTransition();
    return running && scene == running->getInScene();
}

bool Director::replacesItself(Scene* scene) const {
    if (isCurrentScene(scene)) return true;
    auto* t = dynamic_cast<TransitionScene*>(scene);
    return t && isCurrentScene(t->getInScene());
}

void Director::requestScene(Scene* scene) {
    if (!scene) {
        assertLog("the scene should not be null");
        return;
    }
    // Replacing a scene with itself would exit and clean up the scene that
    // then goes on running, with no timer or action left.
    if (replacesItself(scene)) {
        assertLog("the scene is already running; the scene change is ignored");
        return;
    }
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    if (timeline::recording()) timeline::sceneAsked(scene);
}

void Director::runWithScene(Scene* scene) { requestScene(scene); }

void Director::replaceScene(Scene* scene) { requestScene(scene); }

void Director::applySceneChange(double dt) {
    // One step a frame: a transition applied in this phase advances from the
    // next frame on, and a change that waited behind it goes in the frame
    // after it ends.
    if (TransitionScene* t = getRunningTransition()) {
        if (t->advance(dt)) finishTransition(t);
        return;
    }
    if (_nextScene) setNextScene();
}

void Director::setNextScene() {
    Scene* next = _nextScene;  // its reference passes to the running slot
    _nextScene = nullptr;
    Scene* old = _runningScene;
    if (auto* t = dynamic_cast<TransitionScene*>(next)) {
        setRunning(t);
        t->start(old);  // the transition takes over the reference to old
        if (old) old->release();
        return;
    }
    if (old) {
        old->onExit();
        old->cleanup();
    }
    setRunning(next);
    if (old) old->release();
    if (timeline::recording()) timeline::sceneRunning(next);
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* t) {
    // The director's reference on t is handed to this function.
    Scene* in = t->getInScene();
    t->endOutScene();
    in->retain();
    setRunning(in);
    if (timeline::recording()) timeline::sceneRunning(in);
    t->onExit();
    t->cleanup();
    t->release();
    in->onEnterTransitionDidFinish();
}

void Director::startAnimation() {
    trace::record("director", {{"call", std::string("startAnimation")}});
    _animating = true;
    _eventDispatcher->setAcceptingInput(true);
}

void Director::stopAnimation() {
    trace::record("director", {{"call", std::string("stopAnimation")}});
    _animating = false;
    _eventDispatcher->setAcceptingInput(false);
}

void Director::setAnimationInterval(float interval) {
    trace::record("director", {{"call", std::string("setAnimationInterval")}, {"value", static_cast<double>(interval)}});
    _animationInterval = interval;
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const { return _view ? _view->getDesignResolutionSize() : Size::ZERO; }

Size Director::getVisibleSize() const { return _view ? _view->getVisibleSize() : Size::ZERO; }

Vec2 Director::getVisibleOrigin() const { return _view ? _view->getVisibleOrigin() : Vec2::ZERO; }

void Director::setContentScaleFactor(float factor) {
    trace::record("director", {{"call", std::string("setContentScaleFactor")}, {"value", static_cast<double>(factor)}});
    _contentScaleFactor = factor;
}

void Director::setDisplayStats(bool display) {
    trace::record("director", {{"call", std::string("setDisplayStats")}, {"value", display}});
    _displayStats = display;
}

}  // namespace engine
