#pragma once
// The host's command line:
//
//   nightdrive [--assets DIR] [--save-dir DIR] [--frame WxH] [--seed N]
//              [--script FILE|-] [--trace FILE|-]
//              [--video watched|declined|unavailable]
//   nightdrive --dump-save FILE
//   nightdrive --help | --version
//
// Parsing only checks the form of the arguments; whether directories and
// files exist is checked when they are used.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/VideoAnswer.h"

namespace host {

struct Options {
    std::optional<std::string> assets;   // resource root; default found at run time
    std::optional<std::string> saveDir;  // writable directory; default from XDG_DATA_HOME or HOME
    int frameWidth = 640;                // frame size in pixels
    int frameHeight = 960;
    std::optional<int64_t> seed;         // default: the real clock
    std::optional<std::string> script;   // "-" is standard input
    std::optional<std::string> trace;    // "-" is standard output
    std::optional<std::string> dumpSave; // print a save file as JSON and exit
    std::optional<VideoAnswer> video;    // default: watched in the terminal, unavailable with a script
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is well formed
    bool ok() const { return error.empty(); }
};

// `args` without the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The usage text, ending with a line feed: the options, the terminal's keys
// and the script commands.
const char* usageText();

}  // namespace host
