/*
 * Each logging call first asks wanted, then formats its text into a LogEntry and passes it to
 * emit. There the entry is stamped with the frame clock and goes to the echo streams, the capture
 * ring and the sinks, as far as each is in use. The ring holds fixed-size records;
 * logcapture::entries turns them back into LogEntry objects on request.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/FixedText.h"
#include "engine/core/Instruments.h"
#include "engine/core/Ring.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

// An entry as the ring keeps it: everything in place, a longer text cut.
struct StoredEntry {
    LogKind kind = LogKind::Engine;
    long frame = 0;
    double time = 0.0;
    int priority = 0;
    FixedText<32> tag;
    FixedText<1024> text;
};

struct LogState {
    Ring<StoredEntry> entries{logcapture::kLogLimit};
    // What entries() hands out, rebuilt from the ring when it changed.
    std::vector<LogEntry> view;
    // Raised at every change to the ring. The view is current while viewVersion equals it; both
    // start at 0, matching an empty ring and an empty view.
    unsigned long version = 0;
    unsigned long viewVersion = 0;
    std::map<int, logcapture::Sink> sinks;
    int nextSink = 1;
    bool echo = false;
};

LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

void emit(LogEntry entry) {
    entry.frame = frameclock::frame();
    entry.time = frameclock::time();
    LogState& s = state();
    if (s.echo) {
        if (entry.kind == LogKind::Stdout) {
            // Stdout text is written as it stands, so the caller supplies any line break; the two
            // stderr forms below add one.
            std::fputs(entry.text.c_str(), stdout);
            std::fflush(stdout);
        } else if (entry.kind == LogKind::Android) {
            std::fprintf(stderr, "[%s] %s\n", entry.tag.c_str(), entry.text.c_str());
        } else {
            std::fprintf(stderr, "%s\n", entry.text.c_str());
        }
    }
    if (instruments::kept().log) {
        StoredEntry& stored = s.entries.push();
        // Every field is written, so nothing the slot held before can show through.
        stored.kind = entry.kind;
        stored.frame = entry.frame;
        stored.time = entry.time;
        stored.priority = entry.priority;
        stored.tag = entry.tag;
        stored.text = entry.text;
        ++s.version;
    }
    if (s.sinks.empty()) return;
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed by an earlier one still gets this entry, and one added
    // now waits for the next.
    for (auto& [id, sink] : sinks) sink(entry);
}

// Whether an entry goes anywhere: kept for tests, echoed or taken by a sink.
// Nothing is formatted when it does not.
bool wanted() {
    const LogState& s = state();
    return instruments::kept().log || s.echo || !s.sinks.empty();
}

}  // namespace

std::string vformat(const char* fmt, va_list args) {
    // Most texts are short (frame names, call names, a log line): formatted
    // once on the stack; a longer one is formatted again at its length.
    char inPlace[256];
    va_list copy;
    // vsnprintf uses up the list it is given. The first pass works on a copy so that args is still
    // unread if a second pass is needed.
    va_copy(copy, args);
    const int n = std::vsnprintf(inPlace, sizeof inPlace, fmt, copy);
    va_end(copy);
    // Covers both an empty result and the negative value that reports a formatting error.
    if (n <= 0) return std::string();
    // n leaves out the terminator: 255 characters fit in the buffer, while 256 were cut and take
    // the second pass.
    if (static_cast<size_t>(n) < sizeof inPlace) return std::string(inPlace, static_cast<size_t>(n));
    // One byte more for the terminator vsnprintf writes; the resize below takes it off again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

void vlog(const char* fmt, va_list args) {
    if (!wanted()) return;
    LogEntry e;
    e.kind = LogKind::Engine;
    e.text = vformat(fmt, args);
    emit(std::move(e));
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    vlog(fmt, args);
    va_end(args);
}

void assertLog(const std::string& text) {
    if (!wanted()) return;
    LogEntry e;
    e.kind = LogKind::Assert;
    e.text = text;
    emit(std::move(e));
}

void androidLog(int priority, const char* tag, const char* fmt, ...) {
    if (!wanted()) return;
    va_list args;
    va_start(args, fmt);
    LogEntry e;
    e.kind = LogKind::Android;
    e.priority = priority;
    // A std::string must not be built from a null pointer, so a missing tag becomes empty.
    e.tag = tag ? tag : "";
    e.text = vformat(fmt, args);
    va_end(args);
    emit(std::move(e));
}

void printStdout(const char* fmt, ...) {
    if (!wanted()) return;
    va_list args;
    va_start(args, fmt);
    LogEntry e;
    e.kind = LogKind::Stdout;
    e.text = vformat(fmt, args);
    va_end(args);
    emit(std::move(e));
}

namespace logcapture {
// The reference is to one shared vector. Rebuilding it after a change invalidates pointers to its
// elements, so copy entries that must outlast further logging.
const std::vector<LogEntry>& entries() {
    LogState& s = state();
    if (s.viewVersion != s.version) {
        s.view.clear();
        for (const StoredEntry& stored : s.entries) {
            LogEntry e;
            e.kind = stored.kind;
            e.frame = stored.frame;
            e.time = stored.time;
            e.priority = stored.priority;
            e.tag = stored.tag.str();
            e.text = stored.text.str();
            s.view.push_back(std::move(e));
        }
        s.viewVersion = s.version;
    }
    return s.view;
}
void clear() {
    LogState& s = state();
    s.entries.clear();
    // Raised for clearing too; otherwise entries would go on returning the old view.
    ++s.version;
}
void setEcho(bool echo) { state().echo = echo; }
int addSink(Sink sink) {
    LogState& s = state();
    // Ids count up from 1 and are not handed out again after removal, so removing an outdated id
    // cannot hit a newer sink.
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}
void removeSink(int id) { state().sinks.erase(id); }
}  // namespace logcapture

}  // namespace engine
