#pragma once
// Logging seams of the engine. When tests ask for it (engine/core/Instruments.h)
// everything written here is captured in one ordered list, stamped with the
// frame, so tests can read it back: a ring of the last logcapture::kLogLimit
// entries, texts cut at 1 023 bytes. Sinks (the host's terminal and trace) see each entry
// whole as it is made. With neither, and no echo, nothing is formatted.
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogKind {
    Engine,   // the engine's printf-style log
    Assert,   // an engine assertion: logged, and the program carries on
    Android,  // the platform log: priority, tag, text
    Stdout,   // bytes written to standard output
};

// Android log priorities, as the platform numbers them.
enum LogPriority { kLogVerbose = 2, kLogDebug = 3, kLogInfo = 4, kLogWarn = 5, kLogError = 6 };

struct LogEntry {
    LogKind kind = LogKind::Engine;
    long frame = 0;
    double time = 0.0;
    int priority = 0;
    std::string tag;
    std::string text;
};

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void vlog(const char* format, va_list args);
void assertLog(const std::string& text);
void androidLog(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Writes exactly the formatted bytes to standard output (no line feed added).
void printStdout(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf into a std::string, never into a fixed buffer.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* format, va_list args);

namespace logcapture {
constexpr size_t kLogLimit = 8192;
const std::vector<LogEntry>& entries();
void clear();
// When false (the default in tests), entries are kept but not echoed to stderr/stdout.
void setEcho(bool echo);
using Sink = std::function<void(const LogEntry&)>;
int addSink(Sink sink);
void removeSink(int id);
}  // namespace logcapture

}  // namespace engine
