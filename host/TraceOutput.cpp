/*
 * Filters engine trace records and captured log lines, passes them to a listener and writes them
 * to a stream as JSON lines. Both sinks feed write(), which drops kinds missing from the table in
 * kinds() and formats the rest with traceLine(). checkStream() remembers the first failure, and
 * close() ends the listening and returns the verdict.
 */
#include "host/TraceOutput.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include "engine/core/Log.h"

namespace host {
namespace {

using Kinds = std::map<std::string, std::vector<std::string>, std::less<>>;

// The kinds the trace keeps and their fields, in the order written.
const Kinds& kinds() {
    static const Kinds k = {
        {"scene", {"name"}},
        {"label", {"text"}},
        {"music", {"op", "file", "loop"}},
        {"effect", {"op", "file"}},
        {"message", {"title", "text"}},
        {"java", {"method", "args"}},
        {"web", {"op", "url"}},
        {"tap", {"x", "y"}},
        {"log", {"text"}},
    };
    return k;
}

}  // namespace

std::string traceLine(const engine::TraceRecord& record) {
    auto kind = kinds().find(record.ev);
    if (kind == kinds().end()) return std::string();
    engine::TraceRecord out;
    out.frame = record.frame;
    out.time = record.time;
    out.ev = record.ev;
    // Walks the table's fields and not the record's, so the order is fixed and fields the table
    // does not name are dropped: a music record holding file and op comes out as op, file.
    for (const std::string& name : kind->second)
        if (const engine::TraceValue* v = record.field(name)) out.fields.push_back({name, *v});
    return engine::trace::toJson(out);
}

bool writeWhole(std::FILE* file, const std::string& text, std::string& why) {
    errno = 0;
    // An empty text counts as whole (0 of 0 bytes), so such a call only flushes and checks the
    // stream.
    const bool whole = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int writeError = errno;
    errno = 0;
    const bool flushed = std::fflush(file) == 0;
    const int error = flushed ? writeError : errno;
    if (whole && flushed && !std::ferror(file)) return true;
    why = error ? std::strerror(error) : "the stream reported an error";
    return false;
}

TraceOutput::TraceOutput(std::FILE* file, std::function<void(const engine::TraceRecord&)> listener)
    : _file(file), _listener(std::move(listener)) {
    if (!_file && !_listener) return;
    // Both sinks capture this, so they must be removed before the object goes; the destructor does
    // that through close().
    _traceSink = engine::trace::addSink([this](const engine::TraceRecord& r) { write(r); });
    _logSink = engine::logcapture::addSink([this](const engine::LogEntry& e) {
        engine::TraceRecord r;
        r.frame = e.frame;
        r.time = e.time;
        r.ev = "log";
        r.fields.push_back({"text", e.text});
        write(r);
    });
}

TraceOutput::~TraceOutput() { close(); }

bool TraceOutput::close() {
    if (_traceSink) engine::trace::removeSink(_traceSink);
    if (_logSink) engine::logcapture::removeSink(_logSink);
    // With the ids at 0 and the file null, a second close(), such as the destructor's, only
    // returns the verdict again.
    _traceSink = _logSink = 0;
    if (_file) {
        errno = 0;
        const bool flushed = std::fflush(_file) == 0;
        checkStream(flushed ? 0 : errno);
    }
    _file = nullptr;
    _listener = nullptr;
    return _good;
}

void TraceOutput::checkStream(int errorNumber) {
    if (!std::ferror(_file) && errorNumber == 0) return;
    if (_good) _failure = errorNumber ? std::strerror(errorNumber) : "the stream reported an error";
    _good = false;
}

void TraceOutput::write(const engine::TraceRecord& record) {
    if (kinds().find(record.ev) == kinds().end()) return;
    // Comes before the file check, so the listener still hears records after a write has failed.
    if (_listener) _listener(record);
    // After a failure the trace is cut short: later lines are not tried.
    if (!_file || !_good) return;
    std::string line = traceLine(record);
    line += '\n';
    errno = 0;
    // The stream is line buffered: this write is also its flush.
    const bool whole = std::fwrite(line.data(), 1, line.size(), _file) == line.size();
    // A short write that left errno at 0 is passed on as EIO, since 0 would mean no error.
    checkStream(whole ? 0 : (errno ? errno : EIO));
}

}  // namespace host
