#pragma once
// The small pieces the first event scene's main and bad routes both build
// their steps from: sounds by file, closure names, and label chains begun
// by the scene.
#include <string>

#include "engine/platform/AudioEngine.h"
#include "scene/Event/lap0/EventScene.h"
#include "scene/kit/ScriptKit.h"
#include "ui/RPGLabel.h"

namespace lap0::steps {

inline engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
inline void preloadMusic(const char* file) { audio()->preloadBackgroundMusic(file); }
inline void effect(const char* file) { kit::playSound(file, kit::Sound::Effect); }

// A closure's name: its step, then what it does.
inline std::string named(int step, const char* what) { return engine::format("%d %s", step, what); }
inline engine::CallFunc* chainTo(EventScene& s, int step, int tag) {
    return kit::labelChain(&s, tag, engine::format("%d chain %d", step, tag));
}
inline void beginLabel(EventScene& s, int tag) {
    if (auto* label = s.getChildByTag<RPGLabel>(tag)) label->Begin();
}
// The scene runs `delay` s, then begins label `tag`.
inline void beginAfter(EventScene& s, int step, float delay, int tag) {
    s.runAction(kit::seq({kit::delay(delay), chainTo(s, step, tag)}));
}

}  // namespace lap0::steps
