#pragma once
// Scripts: one command a line, `#` starts a comment, blank lines are skipped.
//
//   frames N                 step N frames of 1/60 s
//   wait SECONDS             step frames until SECONDS of game time have passed
//   tap X Y                  tap at design coordinates (320 x 480, origin bottom left)
//   tap-tag TAG              tap the centre of the first visible node with that tag
//   key back                 the back key
//   background | foreground  the app leaves or comes back to the foreground
//   wait-scene NAME [TIMEOUT]
//   wait-tag TAG [TIMEOUT]   until a visible node with that tag exists
//   autotap X Y EVERY        from now on, tap (X, Y) every EVERY seconds of game
//                            time (one frame or more) while frames, wait,
//                            wait-scene and wait-tag step
//   autotap off              stop that
//   dump                     print the running scene's node tree
//   screen [COLSxROWS]       print the player's screen as the terminal shows it
//                            (80x24 when left out)
//   quit                     end the script here
//
// TIMEOUT is in seconds of game time, 60 when left out.
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace host {

constexpr double kDefaultWaitTimeout = 60.0;
// The shortest autotap period: one frame (the frame length is a float, so
// this allows for its rounding).
constexpr double kShortestTapPeriod = 1.0 / 60.0 - 1e-6;
// A script longer than this is refused unread.
constexpr size_t kMaxScriptBytes = size_t{4} << 20;

struct Command {
    enum class Kind {
        Frames, Wait, Tap, TapTag, KeyBack, Background, Foreground, WaitScene, WaitTag, AutoTap, AutoTapOff, Dump, Screen,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;            // 1-based line of the script
    long long frames = 0;    // Frames
    double seconds = 0.0;    // Wait; the timeout of WaitScene and WaitTag; the period of AutoTap
    float x = 0.0f;          // Tap, AutoTap
    float y = 0.0f;
    int tag = 0;             // TapTag, WaitTag
    std::string name;        // WaitScene
    int columns = 80;        // Screen
    int rows = 24;
    std::string text;        // the command as written, for messages
};

struct ParsedScript {
    std::vector<Command> commands;
    std::string error;  // "line N: ...", empty when the whole script is good
    bool ok() const { return error.empty(); }
};

// Reads the whole script (at most kMaxScriptBytes); stops at the first bad line.
ParsedScript parseScript(std::istream& in);
// One line (comment and surrounding blanks allowed). Returns false with
// `error` set for a bad line; true with `isCommand` false for a blank one.
bool parseLine(const std::string& line, int lineNumber, Command& out, bool& isCommand, std::string& error);

}  // namespace host
