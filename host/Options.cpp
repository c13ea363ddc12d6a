#include "host/Options.h"

#include "host/Numbers.h"

namespace host {
namespace {

// Frames above this are surely a typing error (and would overflow sizes).
constexpr int kMaxFrameSide = 16384;

bool parseFrame(const std::string& value, int& width, int& height) {
    size_t x = value.find('x');
    if (x == std::string::npos) return false;
    auto w = parseInteger(value.substr(0, x));
    auto h = parseInteger(value.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxFrameSide || *h > kMaxFrameSide) return false;
    // "+640x960" would pass strtoll; a frame size is plain digits.
    for (char c : value)
        if (c != 'x' && (c < '0' || c > '9')) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

}  // namespace

const char* usageText() {
    return "usage: nightdrive [--assets DIR] [--save-dir DIR] [--frame WxH] [--seed N]\n"
           "                  [--script FILE|-] [--trace FILE|-]\n"
           "       nightdrive --dump-save FILE\n"
           "\n"
           "Without --script the game plays in the terminal (standard input must be one).\n"
           "  --assets DIR     resource root (default: the build's generated resources)\n"
           "  --save-dir DIR   where the save files go (default: $XDG_DATA_HOME/nightdrive/,\n"
           "                   else ~/.local/share/nightdrive/); created when missing\n"
           "  --frame WxH      frame size in pixels (default 640x960)\n"
           "  --seed N         seeds the random source and the clock (default: the real clock)\n"
           "  --script FILE    run the commands of FILE (- for standard input), then exit\n"
           "  --trace FILE     write the JSON trace to FILE (- for standard output)\n"
           "  --dump-save FILE print a save file as JSON and exit\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    auto fail = [&](const std::string& message) {
        out.error = message;
        return out;
    };
    bool frameGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            o.help = true;
            continue;
        }
        std::optional<std::string>* text = nullptr;
        if (a == "--assets") text = &o.assets;
        else if (a == "--save-dir") text = &o.saveDir;
        else if (a == "--script") text = &o.script;
        else if (a == "--trace") text = &o.trace;
        else if (a == "--dump-save") text = &o.dumpSave;
        else if (a != "--frame" && a != "--seed") {
            if (!a.empty() && a[0] == '-' && a != "-") return fail("unknown option " + a);
            return fail("unexpected argument \"" + a + "\"");
        }
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        const std::string& value = args[++i];
        if (text) {
            if (*text) return fail(a + " is given twice");
            if (value.empty()) return fail(a + " needs a non-empty value");
            *text = value;
        } else if (a == "--frame") {
            if (frameGiven) return fail(a + " is given twice");
            frameGiven = true;
            if (!parseFrame(value, o.frameWidth, o.frameHeight))
                return fail("--frame wants WxH in pixels, for example 640x960, not \"" + value + "\"");
        } else {
            if (o.seed) return fail(a + " is given twice");
            o.seed = parseInteger(value);
            if (!o.seed || *o.seed < 0) return fail("--seed wants a whole number of 0 or more, not \"" + value + "\"");
        }
    }
    if (o.dumpSave && (args.size() != 2))
        return fail("--dump-save FILE takes no other option");
    return out;
}

}  // namespace host
