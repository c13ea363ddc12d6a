#pragma once
// Runs a parsed script against a booted host, as fast as the machine
// allows. Exit statuses: 0 when the script ends (or quits), 1 when a wait
// timed out, tap-tag found no visible node or the output of dump or screen
// could not be written, with a message naming the line (the script stops
// there).
#include <cstdio>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Script.h"

namespace host {

class ScreenView;

// `dump` and `screen` output goes to `out` (standard output); failure
// messages to `err`.
// `screen` shows `view` when one is given (fed by the caller, from before
// the launch), else a view fed from the script's start.
int runScript(Host& host, const std::vector<Command>& commands, std::FILE* out, std::FILE* err,
              ScreenView* view = nullptr);

// The running scene's tree; while a fade runs, the transition and both of
// its scenes.
std::string dumpRunning();

}  // namespace host
