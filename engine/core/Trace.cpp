#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>
#include <map>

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

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    out += buf;
}

template <typename V>
void appendScalar(std::string& out, const V& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                out += std::to_string(x);
            } else if constexpr (std::is_same_v<T, double>) {
                appendNumber(out, x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                appendJsonString(out, x);
            } else {
                out += '[';
                for (size_t i = 0; i < x.size(); ++i) {
                    if (i) out += ',';
                    appendScalar(out, x[i]);
                }
                out += ']';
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
    std::string out = "{\"frame\":" + std::to_string(r.frame) + ",\"t\":";
    appendNumber(out, r.time);
    out += ",\"ev\":";
    appendJsonString(out, r.ev);
    for (const auto& f : r.fields) {
        out += ',';
        appendJsonString(out, f.name);
        out += ':';
        appendScalar(out, f.value);
    }
    out += '}';
    return out;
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
