#pragma once
// The platform call log: one ordered list of every call the game makes to the
// platform (audio, device, message box, web view, Java host, ...), each stamped
// with the frame and engine time. The desktop host turns records into its JSON
// trace; tests read them back to check what was asked of the platform and in
// which order. Nothing is kept or built unless one of them asks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using TraceScalar = std::variant<std::nullptr_t, bool, int64_t, double, std::string>;
using TraceValue = std::variant<std::nullptr_t, bool, int64_t, double, std::string, std::vector<TraceScalar>>;

struct TraceField {
    std::string name;
    TraceValue value;
};

struct TraceRecord {
    long frame = 0;
    double time = 0.0;
    std::string ev;                  // event kind: "music", "effect", "java", "web", ...
    std::vector<TraceField> fields;  // in the order they are written out

    // The field of that name, or null.
    const TraceValue* field(const std::string& name) const;
    // Convenience readers; a missing or differently typed field gives the fallback.
    std::string str(const std::string& name, const std::string& fallback = "") const;
    int64_t integer(const std::string& name, int64_t fallback = 0) const;
};

namespace trace {
// Whether a record goes anywhere: tests keep the trace
// (engine/core/Instruments.h), or a sink (the host's trace file) takes it.
bool wanted();
// Whether a record of kind `ev` goes anywhere: kept, or a sink takes every
// kind or that one. Callers on a frame's path build no fields when it does
// not, so a sink that asks only for the kinds it reads spares the frames
// the others.
bool wanted(std::string_view ev);
// Kept, when asked for, in a ring of the last kTraceLimit records of fixed
// size: at most 10 fields, 12 list items and 1 536 bytes of text a record,
// the rest cut.
constexpr size_t kTraceLimit = 16384;
void record(std::string ev, std::vector<TraceField> fields);
const std::vector<TraceRecord>& records();
// Records of one event kind, in order.
std::vector<TraceRecord> recordsOf(const std::string& ev);
void clear();
using Sink = std::function<void(const TraceRecord&)>;
// A sink of every kind of record.
int addSink(Sink sink);
// A sink of the records of these kinds only.
int addSink(Sink sink, std::vector<std::string> kinds);
void removeSink(int id);
// One JSON object for a record: {"frame":..,"t":..,"ev":..,<fields>}.
std::string toJson(const TraceRecord& record);
}  // namespace trace

// Frame stamp shared by the log and the trace. The director advances it;
// frame 1 is the first frame of the loop.
namespace frameclock {
long frame();
double time();
void set(long frame, double time);
}  // namespace frameclock

}  // namespace engine
