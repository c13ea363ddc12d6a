/*
 * Stamps event records with the shared frame clock, keeps them in a fixed-size ring and hands them
 * to sinks. record() first drops an event nobody wants, then packs a cut copy into the ring when
 * the instruments ask for it, and passes the full record to the sinks that take its kind. Readers
 * unpack ring entries into ordinary records, and records() caches the result behind a version
 * counter. The clock must be set before recording, since a record takes whatever frame and time
 * are current.
 */
#include "engine/core/Trace.h"

#include "engine/core/FixedText.h"
#include "engine/core/Instruments.h"
#include "engine/core/Ring.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A record as the ring keeps it: everything in place. Strings (field
// texts, list items) share one text area; what does not fit is cut.
struct StoredRecord {
    // The uint8_t counters and uint16_t offsets below fit these limits; a field or item limit
    // above 255, or a text area above 65535 bytes, needs wider types.
    static constexpr size_t kMaxFields = 10;
    static constexpr size_t kMaxItems = 12;
    static constexpr size_t kTextBytes = 1536;
    enum Kind : uint8_t { Null, Bool, Int, Double, String, List };
    struct Scalar {
        Kind kind = Null;
        int64_t integer = 0;  // Bool, Int
        double number = 0.0;
        uint16_t textAt = 0;
        uint16_t textLength = 0;
    };
    struct Field {
        FixedText<24> name;
        Scalar value;
        uint8_t firstItem = 0;
        uint8_t itemCount = 0;  // List
    };

    long frame = 0;
    double time = 0.0;
    FixedText<16> ev;
    uint8_t fieldCount = 0;
    uint8_t itemCount = 0;
    uint16_t textUsed = 0;
    Field fields[kMaxFields];
    Scalar items[kMaxItems];
    char text[kTextBytes];
};

struct TraceState {
    Ring<StoredRecord> records{trace::kTraceLimit};
    // What records() hands out, rebuilt from the ring when it changed.
    std::vector<TraceRecord> view;
    // Goes up with each stored record and each clear; the view is stale while viewVersion differs
    // from it.
    unsigned long version = 0;
    unsigned long viewVersion = 0;
    struct Taker {
        trace::Sink sink;
        // Kept apart from `kinds`, so that a sink registered with an empty list takes nothing
        // rather than everything.
        bool everyKind = true;
        std::vector<std::string> kinds;
        bool takes(std::string_view ev) const {
            return everyKind || std::find(kinds.begin(), kinds.end(), ev) != kinds.end();
        }
    };
    // Keyed by rising ids, so sinks are called in the order they were added, and a removed id is
    // not handed out again.
    std::map<int, Taker> sinks;
    int nextSink = 1;
};

// Copies a string into the record's shared text and keeps its offset and length; other values sit
// in the scalar itself. Null matches no branch and stays Null.
template <typename V>
StoredRecord::Scalar storeScalar(StoredRecord& out, const V& v) {
    StoredRecord::Scalar s;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, bool>) {
                s.kind = StoredRecord::Bool;
                s.integer = x ? 1 : 0;
            } else if constexpr (std::is_same_v<T, int64_t>) {
                s.kind = StoredRecord::Int;
                s.integer = x;
            } else if constexpr (std::is_same_v<T, double>) {
                s.kind = StoredRecord::Double;
                s.number = x;
            } else if constexpr (std::is_same_v<T, std::string>) {
                s.kind = StoredRecord::String;
                // With 1530 bytes used, a 10-byte string keeps its first 6; once the area is full,
                // later strings are stored empty. The offset is taken before textUsed moves on.
                const size_t room = StoredRecord::kTextBytes - out.textUsed;
                const size_t n = std::min(room, x.size());
                std::memcpy(out.text + out.textUsed, x.data(), n);
                s.textAt = out.textUsed;
                s.textLength = static_cast<uint16_t>(n);
                out.textUsed = static_cast<uint16_t>(out.textUsed + n);
            }
        },
        v);
    return s;
}

// Appends to `out`, so its counters must start at zero.
void store(StoredRecord& out, const TraceRecord& r) {
    out.frame = r.frame;
    out.time = r.time;
    out.ev = r.ev;
    for (const TraceField& f : r.fields) {
        if (out.fieldCount == StoredRecord::kMaxFields) break;
        StoredRecord::Field& field = out.fields[out.fieldCount++];
        field.name = f.name;
        if (const auto* list = std::get_if<std::vector<TraceScalar>>(&f.value)) {
            field.value.kind = StoredRecord::List;
            // Lists share one item pool: after a list of 8, a list of 7 starts at index 8 and
            // keeps 4 items.
            field.firstItem = out.itemCount;
            for (const TraceScalar& item : *list) {
                if (out.itemCount == StoredRecord::kMaxItems) break;
                out.items[out.itemCount++] = storeScalar(out, item);
                ++field.itemCount;
            }
        } else {
            field.value = storeScalar(out, f.value);
        }
    }
}

// V is TraceScalar for a list item and TraceValue for a plain field; a kind without its own case
// comes back as null.
template <typename V>
V loadScalar(const StoredRecord& in, const StoredRecord::Scalar& s) {
    switch (s.kind) {
        case StoredRecord::Bool: return V(s.integer != 0);
        case StoredRecord::Int: return V(s.integer);
        case StoredRecord::Double: return V(s.number);
        case StoredRecord::String: return V(std::string(in.text + s.textAt, s.textLength));
        default: return V(nullptr);
    }
}

TraceRecord load(const StoredRecord& in) {
    TraceRecord r;
    r.frame = in.frame;
    r.time = in.time;
    r.ev = in.ev.str();
    for (size_t i = 0; i < in.fieldCount; ++i) {
        const StoredRecord::Field& f = in.fields[i];
        if (f.value.kind == StoredRecord::List) {
            std::vector<TraceScalar> list;
            for (size_t k = 0; k < f.itemCount; ++k) list.push_back(loadScalar<TraceScalar>(in, in.items[f.firstItem + k]));
            r.fields.push_back({f.name.str(), std::move(list)});
        } else {
            r.fields.push_back({f.name.str(), loadScalar<TraceValue>(in, f.value)});
        }
    }
    return r;
}

// Built on first use, so code that runs during static initialization can already record or add
// sinks.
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
    // JSON has no NaN or infinity, so they become null.
    if (!std::isfinite(d)) return nullptr;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    const double rounded = std::strtod(buf, nullptr);
    // The check looks at the rounded value: 2.9999999999 prints as 3 and is written as the integer
    // 3, while 0.1f comes out as 0.100000001. The 9.0e15 bound keeps the cast to int64_t in range;
    // larger values stay doubles.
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

// With repeated names the first field wins. The pointer leads into this record and dies with its
// fields.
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
        // A bool reads as 1 or 0; a double is not converted and gives the fallback.
        if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    }
    return fallback;
}

namespace trace {

bool wanted() {
    const TraceState& s = state();
    return instruments::kept().trace || !s.sinks.empty();
}

bool wanted(std::string_view ev) {
    const TraceState& s = state();
    if (instruments::kept().trace) return true;
    for (const auto& [id, taker] : s.sinks)
        if (taker.takes(ev)) return true;
    return false;
}

void record(std::string ev, std::vector<TraceField> fields) {
    if (!wanted(ev)) return;
    TraceState& s = state();
    TraceRecord r;
    r.frame = g_frame;
    r.time = g_time;
    r.ev = std::move(ev);
    r.fields = std::move(fields);
    if (instruments::kept().trace) {
        store(s.records.push(), r);
        ++s.version;
    }
    if (s.sinks.empty()) return;
    // The calls run over this copy: a sink added during delivery first sees the next record, and
    // one removed before its turn still gets this one.
    auto sinks = s.sinks;  // a sink may add or remove sinks
    for (auto& [id, taker] : sinks)
        if (taker.takes(r.ev)) taker.sink(r);
}

// The reference stays the same, but its contents are rebuilt on the next call after a store or
// clear, so element pointers and iterators must not be held across calls.
const std::vector<TraceRecord>& records() {
    TraceState& s = state();
    if (s.viewVersion != s.version) {
        s.view.clear();
        for (const StoredRecord& r : s.records) s.view.push_back(load(r));
        s.viewVersion = s.version;
    }
    return s.view;
}

std::vector<TraceRecord> recordsOf(const std::string& ev) {
    std::vector<TraceRecord> out;
    for (const StoredRecord& r : state().records)
        if (r.ev == ev) out.push_back(load(r));
    return out;
}

void clear() {
    TraceState& s = state();
    s.records.clear();
    // Without this, records() would go on returning the old view.
    ++s.version;
}

int addSink(Sink sink) {
    TraceState& s = state();
    int id = s.nextSink++;
    s.sinks[id] = TraceState::Taker{std::move(sink), true, {}};
    return id;
}

int addSink(Sink sink, std::vector<std::string> kinds) {
    TraceState& s = state();
    int id = s.nextSink++;
    s.sinks[id] = TraceState::Taker{std::move(sink), false, std::move(kinds)};
    return id;
}

void removeSink(int id) { state().sinks.erase(id); }

std::string toJson(const TraceRecord& r) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["frame"] = r.frame;
    out["t"] = jsonNumber(r.time);
    out["ev"] = r.ev;
    // Assigned by key: a field named like an earlier one, or like `frame`, `t` or `ev`, replaces
    // that value in its place.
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
