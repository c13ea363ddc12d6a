#pragma once
// The host's trace: one JSON object a line, each with "frame" and "t" (game
// seconds), for the events a scripted run is checked by:
//
//   {"ev":"scene","name":CLASS}                       a scene became the running scene
//   {"ev":"label","text":...}                         a text label got its string
//   {"ev":"music","op":...,"file":...,"loop":...}     play, stop, pause, resume
//   {"ev":"effect","op":...,"file":...}               play, stopAll, pauseAll, resumeAll
//   {"ev":"message","title":...,"text":...}           the platform message box
//   {"ev":"java","method":...,"args":[...]}           a static Java call
//   {"ev":"web","op":...,"url":...}                   the web view
//   {"ev":"tap","x":...,"y":...}                      a tap the host injected
//   {"ev":"log","text":...}                           a log line
//
// Records come from the engine's platform call log and its log capture, as
// they are made; other kinds of record are not written.
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Trace.h"

namespace host {

// The record as a trace line (without line feed), or empty when the host's
// trace leaves this kind of record out. Fields are written in the order
// above; fields a record lacks are left out.
std::string traceLine(const engine::TraceRecord& record);

// Writes `text` to `file` whole and flushes it; false, with the reason in
// `why` ("No space left on device"), when the stream did not take it all
// or is in error (a full disk may show only at the flush).
bool writeWhole(std::FILE* file, const std::string& text, std::string& why);

class TraceOutput {
public:
    // Every record the trace keeps goes to `listener` when there is one (the
    // terminal shows some of them); the lines go to `file` when it is not
    // null, and only then is a line built. With neither, nothing listens:
    // the engine then builds no trace record and formats no log line, so a
    // script run without a trace file pays nothing for the trace.
    TraceOutput(std::FILE* file, std::function<void(const engine::TraceRecord&)> listener);
    ~TraceOutput();
    TraceOutput(const TraceOutput&) = delete;
    TraceOutput& operator=(const TraceOutput&) = delete;

    // Stops listening and flushes; false when a write failed.
    bool close();
    // Why the first failed write failed ("No space left on device"); empty
    // while every line went out.
    const std::string& failure() const { return _failure; }

private:
    void write(const engine::TraceRecord& record);
    // The stream's error state after a write or a flush: a full disk or an
    // I/O error shows there even when fwrite counted every byte as taken.
    void checkStream(int errorNumber);

    std::FILE* _file;
    std::function<void(const engine::TraceRecord&)> _listener;
    int _traceSink = 0;
    int _logSink = 0;
    bool _good = true;
    std::string _failure;
};

}  // namespace host
