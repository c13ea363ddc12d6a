/*
 * Turns script text into a list of commands, or into one error message for the first wrong line.
 * parseScript reads the input up to a size limit and cuts it into lines; parseLine drops the
 * comment, splits the rest into words and picks the command by the first word, while small helpers
 * check each argument's form and range. Nothing is run here, so a mistake near the end of a script
 * shows before its first command has any effect.
 */
#include "host/Script.h"

#include <limits>
#include <sstream>

#include "host/Numbers.h"

namespace host {
namespace {

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The range is checked before narrowing: 3000000000 does not fit an int and is refused instead of
// wrapping to another tag. On failure `tag` keeps its value.
bool parseTag(const std::string& token, int& tag) {
    auto v = parseInteger(token);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return false;
    tag = static_cast<int>(*v);
    return true;
}

bool parseSeconds(const std::string& token, double& seconds) {
    auto v = parseDecimal(token);
    if (!v || *v < 0.0) return false;
    seconds = *v;
    return true;
}

bool parseCoordinate(const std::string& token, float& value) {
    auto v = parseDecimal(token);
    if (!v || *v < -1e6 || *v > 1e6) return false;
    value = static_cast<float>(*v);
    return true;
}

// A terminal size "COLSxROWS": room for the screen's fixed lines and one
// of the body, and not absurdly large.
bool parseTerminalSize(const std::string& token, int& columns, int& rows) {
    const size_t x = token.find('x');
    // Only digits and x get through, so a sign or a decimal point is refused before either half is
    // parsed; 80x24 splits into 80 and 24.
    if (x == std::string::npos || token.find_first_not_of("0123456789x") != std::string::npos) return false;
    auto c = parseInteger(token.substr(0, x));
    auto r = parseInteger(token.substr(x + 1));
    if (!c || !r || *c < 10 || *c > 1000 || *r < 5 || *r > 1000) return false;
    columns = static_cast<int>(*c);
    rows = static_cast<int>(*r);
    return true;
}

// Messages quote at most this many bytes of a line: a script may hold lines
// of any length, and the message must stay readable.
constexpr size_t kQuoteLimit = 80;

std::string excerpt(const std::string& text) {
    if (text.size() <= kQuoteLimit) return text;
    // The text is longer than the limit here, so text[cut] exists. If a three-byte letter starts
    // at byte 79, byte 80 is a continuation byte and the cut moves back to 79, dropping the letter
    // whole.
    size_t cut = kQuoteLimit;
    // Never in the middle of a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

bool parseLine(const std::string& rawLine, int lineNumber, Command& out, bool& isCommand, std::string& error) {
    // Without a # find returns npos and substr keeps the whole line. `tap 160 240 # start` leaves
    // three words, so args is 2 below.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::vector<std::string> w = words(line);
    isCommand = !w.empty();
    if (!isCommand) return true;

    out = Command();
    out.line = lineNumber;
    for (size_t i = 0; i < w.size(); ++i) out.text += (i ? " " : "") + w[i];
    out.text = excerpt(out.text);
    const std::string& name = w[0];
    const size_t args = w.size() - 1;
    auto bad = [&](const std::string& usage) {
        error = "line " + std::to_string(lineNumber) + ": \"" + out.text + "\": usage: " + usage;
        return false;
    };

    using K = Command::Kind;
    if (name == "frames") {
        out.kind = K::Frames;
        // The count is tested before w[1] is touched, since a missing argument has no word to
        // index; the other branches keep the same order.
        auto n = args == 1 ? parseInteger(w[1]) : std::nullopt;
        if (!n || *n < 0) return bad("frames N (a whole number of 0 or more)");
        out.frames = *n;
    } else if (name == "wait") {
        out.kind = K::Wait;
        if (args != 1 || !parseSeconds(w[1], out.seconds)) return bad("wait SECONDS (0 or more)");
    } else if (name == "tap") {
        out.kind = K::Tap;
        if (args != 2 || !parseCoordinate(w[1], out.x) || !parseCoordinate(w[2], out.y)) return bad("tap X Y");
    } else if (name == "tap-tag") {
        out.kind = K::TapTag;
        if (args != 1 || !parseTag(w[1], out.tag)) return bad("tap-tag TAG (a whole number)");
    } else if (name == "autotap") {
        // The limit lies a microsecond under 1/60, about 0.0166657, so 0.0167 passes and 0.016
        // gets the usage message.
        const char* usage = "autotap X Y EVERY (EVERY one frame, 0.0167 seconds, or more), or autotap off";
        if (args == 1 && w[1] == "off") {
            out.kind = K::AutoTapOff;
        } else {
            out.kind = K::AutoTap;
            // The finger taps at most once a frame: a shorter period would
            // only make the catch-up after each frame endless.
            if (args != 3 || !parseCoordinate(w[1], out.x) || !parseCoordinate(w[2], out.y) ||
                !parseSeconds(w[3], out.seconds) || out.seconds < kShortestTapPeriod)
                return bad(usage);
        }
    } else if (name == "key") {
        out.kind = K::KeyBack;
        if (args != 1 || w[1] != "back") return bad("key back");
    } else if (name == "background" || name == "foreground" || name == "dump" || name == "quit") {
        out.kind = name == "background"   ? K::Background
                   : name == "foreground" ? K::Foreground
                   : name == "dump"       ? K::Dump
                                          : K::Quit;
        if (args != 0) return bad(name);
    } else if (name == "screen") {
        out.kind = K::Screen;
        if (args > 1 || (args == 1 && !parseTerminalSize(w[1], out.columns, out.rows)))
            return bad("screen [COLSxROWS] (10x5 to 1000x1000; 80x24 when left out)");
    } else if (name == "wait-scene" || name == "wait-tag") {
        const bool scene = name == "wait-scene";
        out.kind = scene ? K::WaitScene : K::WaitTag;
        // Set first, so that a third word overwrites it: `wait-tag 7 5` waits up to 5 seconds,
        // `wait-tag 7` up to 60.
        out.seconds = kDefaultWaitTimeout;
        const char* usage = scene ? "wait-scene NAME [TIMEOUT]" : "wait-tag TAG [TIMEOUT]";
        if (args < 1 || args > 2) return bad(usage);
        if (scene)
            out.name = w[1];
        else if (!parseTag(w[1], out.tag))
            return bad(usage);
        if (args == 2 && !parseSeconds(w[2], out.seconds)) return bad(usage);
    } else {
        error = "line " + std::to_string(lineNumber) + ": unknown command \"" + excerpt(name) + "\"";
        return false;
    }
    return true;
}

ParsedScript parseScript(std::istream& in) {
    ParsedScript out;
    // Read a chunk at a time and stop once past the limit, so that a larger
    // input (a device that never ends, a file given by mistake) is refused
    // without being read on.
    std::string text;
    char chunk[1 << 16];
    // A short last read sets the fail state though it delivered bytes, so gcount decides, not the
    // stream. The size is tested before each read, so text passes the limit by at most one chunk
    // of 64 KiB.
    while (text.size() <= kMaxScriptBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    // Reaching the end sets only eof and fail; bad means that the reading itself failed.
    if (in.bad()) {
        out.error = "it could not be read";
        return out;
    }
    if (text.size() > kMaxScriptBytes) {
        out.error = "it is longer than " + std::to_string(kMaxScriptBytes >> 20) +
                    " MiB, more than any script needs (is it the right file?)";
        return out;
    }
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number in a message matches the line in the
    // script.
    for (int number = 1; std::getline(lines, line); ++number) {
        Command c;
        bool isCommand = false;
        if (!parseLine(line, number, c, isCommand, out.error)) {
            // The good commands before the bad line go as well, so a caller cannot run half a
            // script.
            out.commands.clear();
            return out;
        }
        if (isCommand) out.commands.push_back(c);
    }
    return out;
}

}  // namespace host
