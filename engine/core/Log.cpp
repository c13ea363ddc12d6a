#include "engine/core/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/Trace.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogEntry> entries;
    std::map<int, logcapture::Sink> sinks;
    int nextSink = 1;
    bool echo = false;
};

LogState& state() {
    static LogState s;
    return s;
}

void emit(LogEntry entry) {
    entry.frame = frameclock::frame();
    entry.time = frameclock::time();
    LogState& s = state();
    if (s.echo) {
        if (entry.kind == LogKind::Stdout) {
            std::fputs(entry.text.c_str(), stdout);
            std::fflush(stdout);
        } else if (entry.kind == LogKind::Android) {
            std::fprintf(stderr, "[%s] %s\n", entry.tag.c_str(), entry.text.c_str());
        } else {
            std::fprintf(stderr, "%s\n", entry.text.c_str());
        }
    }
    s.entries.push_back(entry);
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(entry);
}

}  // namespace

std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return std::string();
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
    LogEntry e;
    e.kind = LogKind::Assert;
    e.text = text;
    emit(std::move(e));
}

void androidLog(int priority, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogEntry e;
    e.kind = LogKind::Android;
    e.priority = priority;
    e.tag = tag ? tag : "";
    e.text = vformat(fmt, args);
    va_end(args);
    emit(std::move(e));
}

void printStdout(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    LogEntry e;
    e.kind = LogKind::Stdout;
    e.text = vformat(fmt, args);
    va_end(args);
    emit(std::move(e));
}

namespace logcapture {
const std::vector<LogEntry>& entries() { return state().entries; }
void clear() { state().entries.clear(); }
void setEcho(bool echo) { state().echo = echo; }
int addSink(Sink sink) {
    LogState& s = state();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}
void removeSink(int id) { state().sinks.erase(id); }
}  // namespace logcapture

}  // namespace engine
