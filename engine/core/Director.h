#pragma once
// The director: the frame loop, the running scene and scene changes, and the
// services every node uses (scheduler, action manager, event dispatcher,
// renderer, view).
//
// One frame, mainLoop(dt):
//   1. queued input is delivered, in injection order (dropped while a
//      transition runs);
//   2. frame hooks, then (a) actions, (b) per-frame updates, (c) timers;
//   3. a pending scene change is applied, or the running transition's clock
//      advances (a change that waited behind a transition is applied in the
//      frame after it ends);
//   4. the running scene is drawn into the recording renderer;
//   5. the autorelease pool is drained.
// The frame counter starts at 1; engine time is the double sum of the dts.
// While the loop is stopped, mainLoop does nothing and input is discarded.
#include "engine/core/Geometry.h"

namespace engine {

// The frame the host and the test driver step, and the default animation
// interval: 1/60 s as a float (0.016666668).
constexpr float kFrameDt = 1.0f / 60.0f;

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TransitionScene;

class Director {
public:
    static Director* getInstance();
    // The director if one exists; never creates it.
    static Director* peekInstance();
    // Ends the running and pending scenes, drains the pool and drops every
    // action, timer and listener: the next getInstance() starts afresh.
    static void destroyInstance();

    void mainLoop(float dt);

    // ---- Scenes ---------------------------------------------------------
    // Both record the scene as pending; it is applied in phase 3 of the
    // current (or, from outside a frame, the next) frame. The latest request
    // wins. A plain scene replaces the old one at once (old: onExit,
    // clean-up, release; new: onEnter, onEnterTransitionDidFinish). A
    // transition runs as described in TransitionScene. Asking for the scene
    // that runs (or will run when the running fade ends), plain or as the
    // incoming scene of a fade, is logged and ignored.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The transition itself while one runs.
    Scene* getRunningScene() const { return _runningScene; }
    bool isTransitionRunning() const { return getRunningTransition() != nullptr; }
    TransitionScene* getRunningTransition() const { return _runningTransition; }
    Scene* getPendingScene() const { return _nextScene; }

    // ---- Frame loop -----------------------------------------------------
    void startAnimation();
    void stopAnimation();
    bool isAnimationRunning() const { return _animating; }
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return _animationInterval; }
    long getFrameNumber() const { return _frame; }
    double getEngineTime() const { return _time; }

    // ---- View -----------------------------------------------------------
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    // The design size (zero without a view).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setDisplayStats(bool display);

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    // The process-wide texture cache (engine/TextureCache.h).
    TextureCache* getTextureCache() const;

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void requestScene(Scene* scene);
    bool isCurrentScene(Scene* scene) const;
    bool replacesItself(Scene* scene) const;
    void applySceneChange(double dt);
    void setNextScene();
    void finishTransition(TransitionScene* transition);
    void endAllScenes();
    void setRunning(Scene* scene);

    Scene* _runningScene = nullptr;  // retained
    TransitionScene* _runningTransition = nullptr;  // the running scene, when it is a transition
    Scene* _nextScene = nullptr;     // retained
    bool _animating = true;
    bool _inFrame = false;
    float _animationInterval = kFrameDt;
    long _frame = 0;
    double _time = 0.0;
    float _deltaTime = 0.0f;
    float _contentScaleFactor = 1.0f;
    bool _displayStats = false;

    GLView* _view = nullptr;  // retained
    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
};

// The number of the frame being run, or of the last one between frames
// (0 before the first). Items added now become eligible in the next frame.
long currentFrame();

}  // namespace engine
