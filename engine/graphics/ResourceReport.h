#pragma once
// Reports of missing resources, and the load and unload logs of the caches.
//
// A missing sprite frame, sheet, image or font never stops the game: the
// engine logs it once, carries on with a stand-in, and records a report. The
// test driver's strict mode fails any test that leaves a report behind, so a
// scene that names a frame the stand-in assets lack is caught at once.
#include <string>
#include <vector>

#include "engine/core/FixedText.h"
#include "engine/core/Ring.h"

namespace engine {

enum class ResourceKind { Frame, Sheet, Image, Font };

struct ResourceReport {
    ResourceKind kind = ResourceKind::Frame;
    std::string name;  // the frame name or the path as the caller gave it
    std::string text;  // the logged line
    long frame = 0;
};

// One add or remove of a cache, in call order.
// Kept only when asked for (engine/core/Instruments.h), the last
// kCacheLogLimit of each cache.
struct CacheLogEntry {
    long frame = 0;
    FixedText<8> op;       // "add" or "remove"
    FixedText<240> name;   // sheet or texture path, as the caller gave it
    FixedText<16> result;  // "loaded", "already loaded", "stand-in", "removed", "not loaded", "missing"
};
constexpr size_t kCacheLogLimit = 4096;
// Writes one add or remove into a cache's log, when cache logs are kept.
void noteCacheLog(Ring<CacheLogEntry>& log, const char* op, const std::string& name, const char* result);

const char* toString(ResourceKind kind);

namespace resources {

// Logs `text` to the engine log and records a report, once per kind and
// name: later reports of the same name are dropped. Returns whether this one
// was new.
bool report(ResourceKind kind, const std::string& name, const std::string& text);
const std::vector<ResourceReport>& reports();
// Hands back the reports so far and forgets them (but still remembers the
// names, so they are not reported again).
std::vector<ResourceReport> takeReports();

}  // namespace resources
}  // namespace engine
