#pragma once
// Scene transitions. While a transition runs it is the director's running
// scene; it holds the outgoing and the incoming scene.
//
// Timeline of replaceScene(TransitionFade::create(t, B)) requested in frame N:
// - N, phase 3: the transition becomes the running scene; B is entered at
//   once (its actions and timers run from N+1); the outgoing scene A keeps
//   running; input is dropped from now on.
// - each later frame, phase 3: the clock advances by dt. When it reaches
//   t/2, B is drawn instead of A from that frame's draw on. When it reaches
//   t, A exits, is cleaned up and released (destroyed unless retained
//   elsewhere), B becomes the running scene and gets
//   onEnterTransitionDidFinish, and input flows again from the next frame.
// The scenes' own visible flags are left alone; isInSceneShown() tells
// which one is drawn.
#include "engine/core/Color.h"
#include "engine/core/Scene.h"

namespace engine {

class Director;

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;

    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return static_cast<float>(_duration); }
    double getElapsed() const { return _elapsed; }
    // Elapsed / duration, from 0 to 1.
    float getProgress() const;
    bool isInSceneShown() const { return _inShown; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionScene() = default;
    bool initWithDuration(float duration, Scene* scene);
    // Drawn over the shown scene (the fade's colour).
    virtual void drawOverlay(Renderer*) {}

private:
    friend class Director;
    // Phase 3 of the frame it is applied in: takes over `outgoing`, enters
    // itself and the incoming scene.
    void start(Scene* outgoing);
    // Advances the clock; true when the end is reached.
    bool advance(double dt);
    // The end: the outgoing scene exits, is cleaned up and released.
    void endOutScene();
    // Teardown of the whole engine world: both scenes exit.
    void endScenes();

    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    double _duration = 0.0;
    double _elapsed = 0.0;
    bool _inShown = false;
};

// Fades to a colour (black by default) over the first half, then from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    // The opacity of the fade colour now: 0 -> 255 -> 0.
    uint8_t getFadeOpacity() const;

protected:
    void drawOverlay(Renderer* renderer) override;

private:
    Color3B _fadeColor = Color3B::BLACK;
};

}  // namespace engine
