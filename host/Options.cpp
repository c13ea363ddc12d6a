/*
 * Turns the argument list into an Options value in one pass from left to right and stops at the
 * first argument it cannot accept. Options that take text share one path through a pointer to
 * their field, while the frame size, the seed and the video answer convert their value first.
 * Defaults are left to the Options fields, so an unset optional tells the caller that the option
 * was not given. The usage text is kept here as well, apart from the parser, so a changed option
 * has to be changed in both.
 */
#include "host/Options.h"

#include "host/Numbers.h"

namespace host {
namespace {

// Frames above this are surely a typing error (and would overflow sizes).
constexpr int kMaxFrameSide = 16384;

// Splits at the first 'x', so "640x960" gives 640 and 960, while "640x960x2" leaves "960x2" as the
// height, which parseInteger refuses. `width` and `height` are written only on success.
bool parseFrame(const std::string& value, int& width, int& height) {
    size_t x = value.find('x');
    if (x == std::string::npos) return false;
    auto w = parseInteger(value.substr(0, x));
    auto h = parseInteger(value.substr(x + 1));
    // The limits are tested on the 64-bit values, before the casts to int below: 16384 passes,
    // 16385 does not.
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxFrameSide || *h > kMaxFrameSide) return false;
    // "+640x960" would pass strtoll; a frame size is plain digits.
    for (char c : value)
        if (c != 'x' && (c < '0' || c > '9')) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

// The pieces are joined into one string literal, so the pointer stays valid for the whole run and
// the caller must not free it.
const char* usageText() {
    return "usage: nightdrive [--assets DIR] [--save-dir DIR] [--frame WxH] [--seed N]\n"
           "                  [--script FILE|-] [--trace FILE|-]\n"
           "                  [--video watched|declined|unavailable]\n"
           "       nightdrive --dump-save FILE\n"
           "       nightdrive --help | --version\n"
           "\n"
           "Without --script the game plays in the terminal (standard input must be one).\n"
           "  --assets DIR     resource root (default: the resources installed or built\n"
           "                   beside the binary)\n"
           "  --save-dir DIR   where the save files go (default: $XDG_DATA_HOME/nightdrive/,\n"
           "                   else ~/.local/share/nightdrive/); created when missing\n"
           "  --frame WxH      frame size in pixels (default 640x960)\n"
           "  --seed N         seeds the random source and stops the clock at second N\n"
           "                   (default: the real clock)\n"
           "  --script FILE    run the commands of FILE (- for standard input), then exit\n"
           "  --trace FILE     write the JSON trace to FILE (- for standard output)\n"
           "  --video ANSWER   a rewarded video the game offers is watched to its end,\n"
           "                   declined (closed early, no reward) or unavailable (none\n"
           "                   loads); default: watched in the terminal, unavailable\n"
           "                   with --script\n"
           "  --dump-save FILE print a save file as JSON and exit\n"
           "  --help           print this text and exit\n"
           "  --version        print the version and the resources found, and exit\n"
           "\n"
           "Keys in the terminal:\n"
           "  N Enter          tap the thing numbered N on the screen\n"
           "  Enter            tap the centre of the screen (reads the story on)\n"
           "  Backspace, Esc   take back a digit, or the whole number typed\n"
           "  b                the phone's back key\n"
           "  ?                a line of help\n"
           "  q                quit\n"
           "\n"
           "Script commands (one a line; # starts a comment; times in game seconds;\n"
           "X Y in design points, 320 x 480, origin bottom left):\n"
           "  frames N                   step N frames of 1/60 s\n"
           "  wait SECONDS               step frames until SECONDS have passed\n"
           "  tap X Y                    tap there in the next frame\n"
           "  tap-tag TAG                tap the first visible node with that tag\n"
           "  key back                   the back key\n"
           "  background                 the app goes to the background\n"
           "  foreground                 the app comes back\n"
           "  wait-scene NAME [TIMEOUT]  step until the running scene is NAME (60 s)\n"
           "  wait-tag TAG [TIMEOUT]     step until a node with that tag is visible\n"
           "  autotap X Y EVERY          then tap (X, Y) every EVERY seconds (1/60 s or\n"
           "                             more) while later commands step\n"
           "  autotap off                stop that\n"
           "  dump                       print the running scene's node tree\n"
           "  screen [COLSxROWS]         print the player's screen (80x24)\n"
           "  quit                       end the script here\n"
           "\n"
           "Exit status: 0 done, 1 a script check or the trace failed, 2 bad usage.\n"
           "README.md (installed in share/doc/nightdrive) tells the rest: the trace, the\n"
           "save files, the video stand-in, the builds.\n";
}

// After an error the returned options hold what was read up to that point, so callers must look at
// ok() before they use them.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    // `out` is captured by reference, so the result is a copy of everything parsed so far with the
    // message added.
    auto fail = [&](const std::string& message) {
        out.error = message;
        return out;
    };
    // The frame sides are plain ints with defaults, so unlike the optionals they cannot show that
    // the option was already given.
    bool frameGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Parsing goes on after --help and --version, so a bad argument later in the line is still
        // an error. Neither takes a value, and both may be repeated.
        if (a == "-h" || a == "--help") {
            o.help = true;
            continue;
        }
        if (a == "--version") {
            o.version = true;
            continue;
        }
        // Stays null for --frame, --seed and --video, whose values need converting; the branches
        // further down rely on that.
        std::optional<std::string>* text = nullptr;
        if (a == "--assets") text = &o.assets;
        else if (a == "--save-dir") text = &o.saveDir;
        else if (a == "--script") text = &o.script;
        else if (a == "--trace") text = &o.trace;
        else if (a == "--dump-save") text = &o.dumpSave;
        else if (a != "--frame" && a != "--seed" && a != "--video") {
            if (!a.empty() && a[0] == '-' && a != "-") return fail("unknown option " + a);
            return fail("unexpected argument \"" + a + "\"");
        }
        // The next argument is taken as the value whatever it looks like. That lets "--script -"
        // name standard input, and it also makes "--script --trace" read "--trace" as a file name.
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& value = args[++i];
        if (text) {
            // Tests whether the optional holds a value, not whether the string is empty.
            if (*text) return fail(a + " is given twice");
            if (value.empty()) return fail(a + " needs a non-empty value");
            *text = value;
        } else if (a == "--frame") {
            if (frameGiven) return fail(a + " is given twice");
            frameGiven = true;
            if (!parseFrame(value, o.frameWidth, o.frameHeight))
                return fail("--frame wants WxH in pixels, for example 640x960, not \"" + value + "\"");
        } else if (a == "--video") {
            if (o.video) return fail(a + " is given twice");
            o.video = videoAnswerNamed(value);
            if (!o.video) return fail("--video wants watched, declined or unavailable, not \"" + value + "\"");
        } else {
            // A seed of 0 counts as given, since the test is on the optional and not on the
            // number.
            if (o.seed) return fail(a + " is given twice");
            o.seed = parseInteger(value);
            // parseInteger accepts a sign, so "-5" gets this far as a valid number and needs its
            // own test.
            if (!o.seed || *o.seed < 0) return fail("--seed wants a whole number of 0 or more, not \"" + value + "\"");
        }
    }
    // The two arguments are the option and its file. This runs after the loop, so a malformed
    // argument is reported before a forbidden combination.
    if (o.dumpSave && (args.size() != 2))
        return fail("--dump-save FILE takes no other option");
    return out;
}

}  // namespace host
