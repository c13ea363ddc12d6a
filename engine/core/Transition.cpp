/*
 * Runs a timed hand-over between two retained scenes and draws one of them at a time under an
 * overlay. initWithDuration takes the incoming scene, start takes the outgoing one and enters the
 * new one, and repeated advance calls move the clock that decides which scene visit draws.
 * TransitionFade works out its overlay opacity from the same clock.
 */
#include "engine/core/Transition.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (_outScene) _outScene->release();
    if (_inScene) _inScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        assertLog("Argument scene must be non-nil");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = std::max(0.0, static_cast<double>(duration));
    _inScene = scene;
    _inScene->retain();
    return true;
}

float TransitionScene::getProgress() const {
    // A zero duration counts as finished, which also avoids dividing by zero.
    if (_duration <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
}

void TransitionScene::start(Scene* outgoing) {
    if (outgoing) outgoing->retain();
    _outScene = outgoing;
    onEnter();
    _inScene->onEnter();
}

bool TransitionScene::advance(double dt) {
    _elapsed += dt;
    // The tolerance lets summed frame steps that land a hair short of the midpoint still switch
    // scenes on that frame.
    if (_elapsed >= _duration * 0.5 - kTimeEpsilon) _inShown = true;
    return _elapsed >= _duration - kTimeEpsilon;
}

void TransitionScene::endOutScene() {
    Scene* out = _outScene;
    if (!out) return;
    out->onExit();
    out->cleanup();
    // Cleared before the release, so code run by the scene's destruction finds no outgoing scene
    // here, and a second call returns early.
    _outScene = nullptr;
    out->release();
}

void TransitionScene::endScenes() {
    endOutScene();
    if (_inScene) {
        _inScene->onExit();
        _inScene->cleanup();
    }
}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    Scene* shown = _inShown ? _inScene : _outScene;
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    drawOverlay(renderer);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, scene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    _fadeColor = color;
    return TransitionScene::initWithDuration(duration, scene);
}

uint8_t TransitionFade::getFadeOpacity() const {
    double half = getDuration() * 0.5;
    if (half <= 0.0) return 0;
    double e = getElapsed();
    // With a duration of 2 s, half is 1: at 0.5 s and again at 1.5 s the value is 0.5, which
    // truncates to opacity 127.
    double a = e < half ? e / half : 1.0 - (e - half) / half;
    return static_cast<uint8_t>(255.0 * std::clamp(a, 0.0, 1.0));
}

void TransitionFade::drawOverlay(Renderer* renderer) {
    DrawCommand c;
    c.kind = "fade";
    c.node = this;
    c.size = getContentSize();
    c.color = Color4B(_fadeColor, getFadeOpacity());
    renderer->addCommand(c);
}

}  // namespace engine
