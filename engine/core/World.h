#pragma once
// The engine world: every piece of process-wide engine state. reset() puts
// all of it back to its first state, so that each test (and the host, on
// exit) starts and ends clean.
//
// There is one way to reset: every module with process state registers one
// reset hook, under its own name, when that state is first made (or takes
// a `state<T>`, which does so for it). reset() runs the hooks stage by
// stage, in the order added within a stage, and drains the autorelease pool
// after each stage:
//   kStageScenes     the running application, then the director (its
//                    scenes end, every action, timer and listener goes);
//   kStageResources  caches of textures, frames, fonts, animation data;
//   kStageServices   audio, files, clock, random, platform fakes;
//   kStageWorld      what the engine keeps beside the tree: a director a
//                    hook made again, node counters, fault points, the
//                    view's platform settings, the log and trace captures,
//                    the kept instruments and the frame stamp.
#include <functional>
#include <string>

namespace engine::world {

enum Stage : int {
    kStageScenes = 0,
    kStageResources = 100,
    kStageServices = 200,
    kStageWorld = 300,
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
