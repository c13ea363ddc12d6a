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
    static std::vector<Hook> h;
    return h;
}

unsigned long g_nextOrder = 0;

}  // namespace

void addResetHook(const std::string& name, int stage, std::function<void()> hook) {
    for (Hook& h : hooks())
        if (h.name == name) {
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

void reset() {
    Application::destroyInstance();
    Director::destroyInstance();
    autorelease_pool::drain();

    std::vector<Hook> ordered = hooks();
    std::stable_sort(ordered.begin(), ordered.end(), [](const Hook& a, const Hook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    for (Hook& h : ordered)
        if (h.run) h.run();
    autorelease_pool::drain();
    // A hook may have touched the director again.
    Director::destroyInstance();

    resetNodeCounters();
    faults::clear();
    GLView::resetPlatform();
    logcapture::clear();
    trace::clear();
    instruments::keep(instruments::resting());
    frameclock::set(0, 0.0);
}

}  // namespace engine::world
