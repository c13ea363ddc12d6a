/*
 * Keeps the list of resource problems, one for each kind and name, and fills cache logs when the
 * instruments ask for them. Reports live in a single ReportState reached through state(), whose
 * first use registers a world reset hook that empties it.
 */
#include "engine/graphics/ResourceReport.h"

#include <set>
#include <utility>

#include "engine/core/Instruments.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct ReportState {
    std::vector<ResourceReport> reports;
    std::set<std::pair<int, std::string>> seen;
};

ReportState& state() {
    static ReportState s;
    static bool hooked = false;
    // The flag stands outside ReportState, so the hook's reset does not clear it and the hook is
    // registered once.
    if (!hooked) {
        hooked = true;
        world::addResetHook("ResourceReport", world::kStageResources, [] { state() = ReportState(); });
    }
    return s;
}

}  // namespace

const char* toString(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Frame: return "frame";
        case ResourceKind::Sheet: return "sheet";
        case ResourceKind::Image: return "image";
        case ResourceKind::Font: return "font";
    }
    return "?";
}

namespace resources {

bool report(ResourceKind kind, const std::string& name, const std::string& text) {
    ReportState& s = state();
    // The text is not part of the key: a second report of the same kind and name is dropped even
    // if worded differently.
    if (!s.seen.insert({static_cast<int>(kind), name}).second) return false;
    log("%s", text.c_str());
    s.reports.push_back(ResourceReport{kind, name, text, frameclock::frame()});
    return true;
}

const std::vector<ResourceReport>& reports() { return state().reports; }

std::vector<ResourceReport> takeReports() {
    std::vector<ResourceReport> out;
    // `seen` is left as it is, so a report already taken does not return before a reset.
    out.swap(state().reports);
    return out;
}

}  // namespace resources

void noteCacheLog(Ring<CacheLogEntry>& log, const char* op, const std::string& name, const char* result) {
    if (!instruments::kept().cacheLogs) return;
    CacheLogEntry& e = log.push();
    e.frame = frameclock::frame();
    e.op = op;
    e.name = name;
    e.result = result;
}

}  // namespace engine
