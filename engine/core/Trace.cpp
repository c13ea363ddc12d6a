#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct TraceState {
    std::vector<TraceRecord> records;
    std::map<int, trace::Sink> sinks;
    int nextSink = 1;
};

TraceState& state() {
    static TraceState s;
    return s;
}

long g_frame = 0;
double g_time = 0.0;

// Numbers are written with nine significant digits, enough for a float
// (the frame dt, durations, volumes) to read back exactly; whole numbers
// are written without a fraction.
nlohmann::ordered_json jsonNumber(double d) {
    if (!std::isfinite(d)) return nullptr;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    const double rounded = std::strtod(buf, nullptr);
    if (std::nearbyint(rounded) == rounded && std::fabs(rounded) < 9.0e15)
        return static_cast<int64_t>(rounded);
    return rounded;
}

template <typename V>
nlohmann::ordered_json jsonValue(const V& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int64_t> ||
                                 std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<T, double>) {
                return jsonNumber(x);
            } else {
                auto list = nlohmann::ordered_json::array();
                for (const auto& item : x) list.push_back(jsonValue(item));
                return list;
            }
        },
        v);
}

}  // namespace

const TraceValue* TraceRecord::field(const std::string& name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

std::string TraceRecord::str(const std::string& name, const std::string& fallback) const {
    const TraceValue* v = field(name);
    if (v)
        if (const auto* s = std::get_if<std::string>(v)) return *s;
    return fallback;
}

int64_t TraceRecord::integer(const std::string& name, int64_t fallback) const {
    const TraceValue* v = field(name);
    if (v) {
        if (const auto* i = std::get_if<int64_t>(v)) return *i;
        if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    }
    return fallback;
}

namespace trace {

void record(std::string ev, std::vector<TraceField> fields) {
    TraceRecord r;
    r.frame = g_frame;
    r.time = g_time;
    r.ev = std::move(ev);
    r.fields = std::move(fields);
    TraceState& s = state();
    s.records.push_back(r);
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(r);
}

const std::vector<TraceRecord>& records() { return state().records; }

std::vector<TraceRecord> recordsOf(const std::string& ev) {
    std::vector<TraceRecord> out;
    for (const auto& r : state().records)
        if (r.ev == ev) out.push_back(r);
    return out;
}

void clear() { state().records.clear(); }

int addSink(Sink sink) {
    TraceState& s = state();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void removeSink(int id) { state().sinks.erase(id); }

std::string toJson(const TraceRecord& r) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["frame"] = r.frame;
    out["t"] = jsonNumber(r.time);
    out["ev"] = r.ev;
    for (const auto& f : r.fields) out[f.name] = jsonValue(f.value);
    // Texts come from files and the game's tables: a malformed byte is
    // written as U+FFFD so that every line stays valid JSON.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace trace

namespace frameclock {
long frame() { return g_frame; }
double time() { return g_time; }
void set(long frame, double time) {
    g_frame = frame;
    g_time = time;
}
}  // namespace frameclock

}  // namespace engine
