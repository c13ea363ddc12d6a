/*
 * Keeps one process-wide list of named reset hooks and runs it in rising stages. Modules add hooks
 * through addResetHook at any time, and the core's own are added by the first reset. Each stage is
 * picked from the live list, copied, run in order of first registration and followed by a pool
 * drain.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Faults.h"
#include "engine/platform/GLView.h"
#include "engine/core/Instruments.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Trace.h"

namespace engine::world {
namespace {

struct Hook {
    std::string name;
    int stage = 0;
    unsigned long order = 0;
    std::function<void()> run;
};

std::vector<Hook>& hooks() {
    // Built on first use, so a module may register during static initialisation, whatever order
    // the source files are initialised in.
    static std::vector<Hook> h;
    return h;
}

unsigned long g_nextOrder = 0;

}  // namespace

void addResetHook(const std::string& name, int stage, std::function<void()> hook) {
    for (Hook& h : hooks())
        if (h.name == name) {
            // The order number is kept, so a replaced hook keeps its place among the hooks of its
            // stage.
            h.stage = stage;
            h.run = std::move(hook);
            return;
        }
    hooks().push_back(Hook{name, stage, ++g_nextOrder, std::move(hook)});
}

void removeResetHook(const std::string& name) {
    auto& h = hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [&](const Hook& x) { return x.name == name; }), h.end());
}

namespace {

// The engine core's own state, registered with the world like any module's.
void addCoreHooks() {
    // Runs once per process. Core hooks get their order numbers at the first reset, so they follow
    // module hooks registered earlier in the same stage.
    static const bool added = [] {
        addResetHook("Application", kStageScenes, [] { Application::destroyInstance(); });
        addResetHook("Director", kStageScenes, [] { Director::destroyInstance(); });
        // A hook of a later stage may have touched the director again.
        addResetHook("Director.again", kStageWorld, [] { Director::destroyInstance(); });
        addResetHook("Node.counters", kStageWorld, [] { resetNodeCounters(); });
        addResetHook("faults", kStageWorld, [] { faults::clear(); });
        addResetHook("GLView.platform", kStageWorld, [] { GLView::resetPlatform(); });
        addResetHook("logcapture", kStageWorld, [] { logcapture::clear(); });
        addResetHook("trace", kStageWorld, [] { trace::clear(); });
        addResetHook("instruments", kStageWorld, [] { instruments::keep(instruments::resting()); });
        addResetHook("frameclock", kStageWorld, [] { frameclock::set(0, 0.0); });
        return true;
    }();
    (void)added;
}

}  // namespace

void reset() {
    addCoreHooks();
    // Each stage reads the hooks as the earlier stages left them: deleting
    // the application may remove the hooks of the objects it owned.
    bool first = true;
    int done = 0;
    for (;;) {
        // One pass finds the lowest stage above `done`: with stages 300, 0, 0 the first pick is
        // dropped when the 0 turns up. Copies let a running hook add or remove hooks without
        // upsetting the loop, but one removed during its own stage still runs.
        std::vector<Hook> stage;
        for (const Hook& h : hooks())
            if (first || h.stage > done) {
                if (!stage.empty() && h.stage > stage.front().stage) continue;
                if (!stage.empty() && h.stage < stage.front().stage) stage.clear();
                stage.push_back(h);
            }
        if (stage.empty()) break;
        std::stable_sort(stage.begin(), stage.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
        for (Hook& h : stage)
            if (h.run) h.run();
        autorelease_pool::drain();
        done = stage.front().stage;
        first = false;
    }
}

}  // namespace engine::world
