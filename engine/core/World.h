#pragma once
// The engine world: every piece of process-wide engine state. reset() puts
// all of it back to its first state, so that each test (and the host, on
// exit) starts and ends clean:
//   1. the running application is deleted;
//   2. the director ends its scenes, drains the pool and drops every
//      action, timer and listener;
//   3. modules' reset hooks run, by stage, then in the order added;
//   4. the pool is drained again; node counters, fault points, the view's
//      platform settings, the log and trace captures and the frame stamp
//      are cleared.
// Modules with state of their own (caches, audio, files, clock, random)
// add a hook once, for instance when their state is first created.
#include <functional>
#include <string>

namespace engine::world {

enum Stage : int {
    kStageResources = 100,  // caches of textures, frames, fonts, animation data
    kStageServices = 200,   // audio, files, clock, random, platform fakes
};

// Adding a name again replaces its hook (a module may add it on every
// first use after a reset).
void addResetHook(const std::string& name, int stage, std::function<void()> hook);
void removeResetHook(const std::string& name);
void reset();

// A module's process-wide state that every world reset puts back to a
// default-made T. The hook is added on first use, under `name`.
template <typename T>
T& state(const char* name, int stage = kStageServices) {
    static T s;
    static const bool hooked = (addResetHook(name, stage, [] { s = T(); }), true);
    (void)hooked;
    return s;
}

}  // namespace engine::world
