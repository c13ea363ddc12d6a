// The command line and the script language, case by case.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <utility>

#include "host/Options.h"
#include "host/Script.h"

namespace {

using host::Command;

// One row of the option table. The row's error decides which check runs: an empty one demands that
// parseOptions accept the arguments, any other must occur somewhere in the message it gives back.
struct OptionCase {
    std::vector<std::string> args;
    std::string error;  // a part of the message; empty when the line is good
};

TEST(HostOptions, AcceptsTheDocumentedFormsAndRefusesTheRest) {
    // The --frame rows mark out what counts as a size: two whole numbers joined by one x, without
    // a sign, neither zero nor very large. The --seed rows do the same for a whole number, where
    // twenty digits are already too many. An option given twice is refused even when both values
    // would be good alone.
    const OptionCase cases[] = {
        {{}, ""},
        {{"--assets", "a", "--save-dir", "s", "--frame", "720x1280", "--seed", "42", "--script", "-", "--trace", "t"}, ""},
        {{"--dump-save", "PlayLayer_0"}, ""},
        {{"--help"}, ""},
        {{"--version"}, ""},
        {{"--video", "watched", "--script", "-"}, ""},
        {{"--video", "declined"}, ""},
        {{"--video", "unavailable"}, ""},
        {{"--video", "yes"}, "--video wants watched, declined or unavailable, not \"yes\""},
        {{"--video"}, "--video needs a value"},
        {{"--video", "watched", "--video", "declined"}, "given twice"},
        {{"--frame", "640"}, "--frame wants WxH"},
        {{"--frame", "0x960"}, "--frame wants WxH"},
        {{"--frame", "+640x960"}, "--frame wants WxH"},
        {{"--frame", "640x960x2"}, "--frame wants WxH"},
        {{"--frame", "99999x960"}, "--frame wants WxH"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "1.5"}, "--seed wants a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed wants a whole number"},
        {{"--seed", "1", "--seed", "2"}, "given twice"},
        {{"--script"}, "--script needs a value"},
        {{"--trace", ""}, "non-empty"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"play"}, "unexpected argument \"play\""},
        {{"--dump-save", "f", "--seed", "1"}, "takes no other option"},
    };
    for (const OptionCase& c : cases) {
        // The arguments joined by spaces serve only to name the failing row in the output; the
        // parser gets the vector itself, so an empty argument stays an argument.
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        host::ParsedOptions p = host::parseOptions(c.args);
        // The good rows need their own branch. Searching for an empty string succeeds at position
        // 0 in any message, so the second check would pass even for a line that was refused.
        if (c.error.empty())
            EXPECT_TRUE(p.ok()) << line << "-> " << p.error;
        else
            EXPECT_NE(p.error.find(c.error), std::string::npos) << line << "-> \"" << p.error << "\"";
    }
}

TEST(HostOptions, KeepsTheValuesAndDefaults) {
    // An empty argument list shows the defaults: the frame size has real values, while the
    // optional settings stay unset, so a caller can tell "not given" from a given value.
    host::Options d = host::parseOptions({}).options;
    EXPECT_EQ(d.frameWidth, 640);
    EXPECT_EQ(d.frameHeight, 960);
    EXPECT_FALSE(d.seed || d.assets || d.saveDir || d.script || d.trace || d.dumpSave || d.video);
    EXPECT_FALSE(d.help || d.version);

    host::Options o =
        host::parseOptions({"--frame", "1080x2340", "--seed", "0", "--script", "-", "--trace", "out.jsonl"}).options;
    EXPECT_EQ(o.frameWidth, 1080);
    EXPECT_EQ(o.frameHeight, 2340);
    // This asks whether a seed was given, not whether it is nonzero: --seed 0 must count as a
    // seed. It is an ASSERT because the next line dereferences the optional, which is undefined
    // when it is empty.
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 0);
    // With value_or a missing script fails the comparison instead of dereferencing an empty
    // optional.
    EXPECT_EQ(o.script.value_or(""), "-");
    EXPECT_EQ(o.trace.value_or(""), "out.jsonl");

    // Class template deduction turns each literal into a const char*, so the three pairs share one
    // type although the words differ in length. The braced list needs that common type.
    for (auto [name, answer] : {std::pair{"watched", host::VideoAnswer::Watched},
                                std::pair{"declined", host::VideoAnswer::Declined},
                                std::pair{"unavailable", host::VideoAnswer::Unavailable}}) {
        host::Options v = host::parseOptions({"--video", name}).options;
        ASSERT_TRUE(v.video) << name;
        EXPECT_EQ(*v.video, answer) << name;
    }
    EXPECT_TRUE(host::parseOptions({"--version"}).options.version);
}

// One row of the script table. The meaning of check depends on ok: for a good line it is the exact
// text that fields() builds from the command, for a bad one a part of the error.
struct LineCase {
    std::string line;
    bool ok;
    // Compared for good lines only; the Quit in the refused rows is just a filler.
    Command::Kind kind = Command::Kind::Quit;
    std::string check;  // the fields that matter, as "frames=N", "seconds=S", ...; or the error part
};

std::string fields(const Command& c) {
    using K = Command::Kind;
    std::ostringstream s;
    switch (c.kind) {
        case K::Frames: s << "frames=" << c.frames; break;
        case K::Wait: s << "seconds=" << c.seconds; break;
        case K::Tap: s << "x=" << c.x << " y=" << c.y; break;
        case K::TapTag: s << "tag=" << c.tag; break;
        case K::WaitScene: s << "name=" << c.name << " timeout=" << c.seconds; break;
        case K::WaitTag: s << "tag=" << c.tag << " timeout=" << c.seconds; break;
        case K::AutoTap: s << "x=" << c.x << " y=" << c.y << " seconds=" << c.seconds; break;
        case K::Screen: s << c.columns << "x" << c.rows; break;
        // Kinds without operands give an empty string; for them the comparison of kind does the
        // work.
        default: break;
    }
    return s.str();
}

TEST(HostScript, ParsesEachCommandAndNamesBadLines) {
    using K = Command::Kind;
    // Several rows sit on a boundary. Left-out operands get defaults: a timeout of 60 seconds and
    // a screen of 80x24. The smallest screen is 10x5, so 9x24 and 80x4 each miss by one. For
    // autotap 0.0166667 passes as one frame while 0.0166 is refused.
    const LineCase cases[] = {
        {"frames 30", true, K::Frames, "frames=30"},
        {"  frames 0   # nothing", true, K::Frames, "frames=0"},
        {"wait 1.5", true, K::Wait, "seconds=1.5"},
        {"tap 160 240", true, K::Tap, "x=160 y=240"},
        {"tap -3.5 1e2\r", true, K::Tap, "x=-3.5 y=100"},
        {"tap-tag 18", true, K::TapTag, "tag=18"},
        {"key back", true, K::KeyBack, ""},
        {"background", true, K::Background, ""},
        {"foreground", true, K::Foreground, ""},
        {"wait-scene TitleScene", true, K::WaitScene, "name=TitleScene timeout=60"},
        {"wait-scene TitleScene 5", true, K::WaitScene, "name=TitleScene timeout=5"},
        {"wait-tag 99999 0.5", true, K::WaitTag, "tag=99999 timeout=0.5"},
        {"autotap 160 40 0.5", true, K::AutoTap, "x=160 y=40 seconds=0.5"},
        // one frame, as the engine's float has it, and as a person writes it
        {"autotap 160 40 0.016666668", true, K::AutoTap, "x=160 y=40 seconds=0.0166667"},
        {"autotap 160 40 0.0166667", true, K::AutoTap, "x=160 y=40 seconds=0.0166667"},
        {"autotap off", true, K::AutoTapOff, ""},
        {"dump", true, K::Dump, ""},
        {"screen", true, K::Screen, "80x24"},
        {"screen 40x12", true, K::Screen, "40x12"},
        {"screen 10x5", true, K::Screen, "10x5"},
        {"quit", true, K::Quit, ""},
        {"jump 3", false, K::Quit, "line 7: unknown command \"jump\""},
        {"Frames 3", false, K::Quit, "unknown command \"Frames\""},
        {"frames", false, K::Quit, "usage: frames N"},
        {"frames -1", false, K::Quit, "usage: frames N"},
        {"frames 2.5", false, K::Quit, "usage: frames N"},
        {"wait -1", false, K::Quit, "usage: wait SECONDS"},
        {"wait nan", false, K::Quit, "usage: wait SECONDS"},
        {"wait 0x10", false, K::Quit, "usage: wait SECONDS"},
        {"tap 1", false, K::Quit, "usage: tap X Y"},
        {"tap 1 2 3", false, K::Quit, "usage: tap X Y"},
        {"tap-tag one", false, K::Quit, "usage: tap-tag TAG"},
        {"tap-tag 99999999999", false, K::Quit, "usage: tap-tag TAG"},
        {"key home", false, K::Quit, "usage: key back"},
        {"screen 9x24", false, K::Quit, "usage: screen [COLSxROWS]"},
        {"screen 80x4", false, K::Quit, "usage: screen [COLSxROWS]"},
        {"screen 80", false, K::Quit, "usage: screen [COLSxROWS]"},
        {"screen 80x24x2", false, K::Quit, "usage: screen [COLSxROWS]"},
        {"screen +80x24", false, K::Quit, "usage: screen [COLSxROWS]"},
        {"screen 80x24 1", false, K::Quit, "usage: screen [COLSxROWS]"},
        {"dump now", false, K::Quit, "usage: dump"},
        {"wait-scene", false, K::Quit, "usage: wait-scene NAME [TIMEOUT]"},
        {"wait-scene A 1 2", false, K::Quit, "usage: wait-scene NAME [TIMEOUT]"},
        {"wait-tag 3 soon", false, K::Quit, "usage: wait-tag TAG [TIMEOUT]"},
        {"autotap 160 40", false, K::Quit, "usage: autotap X Y EVERY"},
        {"autotap 160 40 0", false, K::Quit, "usage: autotap X Y EVERY"},
        {"autotap 160 40 -1", false, K::Quit, "usage: autotap X Y EVERY"},
        {"autotap 160 40 1e-12", false, K::Quit, "usage: autotap X Y EVERY (EVERY one frame"},
        {"autotap 160 40 0.0166", false, K::Quit, "usage: autotap X Y EVERY (EVERY one frame"},
        {"autotap on", false, K::Quit, "usage: autotap X Y EVERY"},
        {"autotap off now", false, K::Quit, "usage: autotap X Y EVERY"},
    };
    for (const LineCase& c : cases) {
        // A fresh command for each row keeps fields of an earlier line from satisfying a later
        // check.
        Command cmd;
        // Starts false so that the check on a good line proves parseLine set it.
        bool isCommand = false;
        std::string error;
        bool ok = host::parseLine(c.line, 7, cmd, isCommand, error);
        // Stops the test on a mismatch, because the branch below reads either the command or the
        // error on the strength of c.ok.
        ASSERT_EQ(ok, c.ok) << c.line << " -> " << error;
        if (c.ok) {
            EXPECT_TRUE(isCommand) << c.line;
            EXPECT_EQ(cmd.kind, c.kind) << c.line;
            EXPECT_EQ(fields(cmd), c.check) << c.line;
        } else {
            // Checked apart from the row's own text, since most refused rows leave the line number
            // out of what they expect.
            EXPECT_NE(error.find("line 7: "), std::string::npos) << error;
            EXPECT_NE(error.find(c.check), std::string::npos) << c.line << " -> " << error;
        }
    }
}

// The help names every option the command line takes and every command a
// script may use, each at the start of one of its lines.
TEST(HostOptions, TheHelpListsEveryOptionAndScriptCommand) {
    // The added newline lets the searches below anchor on a line start even for the first line of
    // the help.
    const std::string help = std::string("\n") + host::usageText();
    for (const char* option : {"--assets", "--save-dir", "--frame", "--seed", "--script", "--trace", "--video",
                               "--dump-save", "--help", "--version"}) {
        // The extra "x" is a value for some options and a stray word for others, so other errors
        // are expected and allowed, such as a bad frame size. Only "unknown option" would mean the
        // parser does not know the name.
        EXPECT_TRUE(host::parseOptions({option, "x"}).error.find("unknown option") == std::string::npos) << option;
        EXPECT_NE(help.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    for (const char* line : {"frames 1", "wait 1", "tap 1 2", "tap-tag 1", "key back", "background", "foreground",
                             "wait-scene A", "wait-tag 1", "autotap 1 2 3", "autotap off", "dump", "screen",
                             "quit"}) {
        Command cmd;
        bool isCommand = false;
        std::string error;
        EXPECT_TRUE(host::parseLine(line, 1, cmd, isCommand, error)) << error;
        // Takes the command word: "wait-scene A" gives "wait-scene". For "dump" find returns npos,
        // and substr then keeps the whole string.
        const std::string word = std::string(line).substr(0, std::string(line).find(' '));
        // The space after the word matters: without it the line for tap-tag would satisfy the
        // search for tap.
        EXPECT_NE(help.find("\n  " + word + " "), std::string::npos) << word;
    }
    EXPECT_NE(help.find("\nKeys in the terminal:\n"), std::string::npos);
}

TEST(HostScript, SkipsCommentsAndBlanksAndStopsAtTheFirstBadLine) {
    std::istringstream good("# a play\n\nframes 2\n   \n# wait\nwait-scene TitleScene # comment\nquit\n");
    host::ParsedScript s = host::parseScript(good);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 6);
    // The stored text ends before the comment, without the space that preceded it.
    EXPECT_EQ(s.commands[1].text, "wait-scene TitleScene");
    EXPECT_EQ(s.commands[2].kind, Command::Kind::Quit);

    std::istringstream bad("frames 1\n# fine so far\ntap 1 2\nfly away\nframes x\n");
    s = host::parseScript(bad);
    EXPECT_EQ(s.error, "line 4: unknown command \"fly\"");
    EXPECT_TRUE(s.commands.empty());
}

// A source of zero bytes that runs far past any script (64 MiB, so that a
// reader without a bound still ends), counting what was taken from it.
class ZeroSource : public std::streambuf {
public:
    // Counts whole chunks as they are offered, so it can run ahead of what the reader has consumed
    // by less than 4096 bytes.
    size_t taken = 0;

protected:
    // The stream calls this when the current chunk is used up. Pointing the get area at the same
    // array again is enough, since its bytes stay zero.
    int_type underflow() override {
        if (taken >= (size_t{64} << 20)) return traits_type::eof();
        taken += sizeof _chunk;
        setg(_chunk, _chunk, _chunk + sizeof _chunk);
        // The result is the next character, here the byte 0, which is distinct from the
        // end-of-file value.
        return 0;
    }

private:
    char _chunk[4096] = {};
};

TEST(HostScript, RefusesAnInputLongerThanAnyScriptWithoutReadingItAll) {
    // The stream keeps only a pointer to this buffer, so the buffer is declared first and outlives
    // it.
    ZeroSource zeros;
    std::istream in(&zeros);
    host::ParsedScript s = host::parseScript(in);
    EXPECT_EQ(s.error, "it is longer than 4 MiB, more than any script needs (is it the right file?)");
    EXPECT_TRUE(s.commands.empty());
    // The zeros contain no newline, so a limit tested only between lines would come too late,
    // after the whole 64 MiB. The spare 1 MiB leaves room for a reader that takes its input in
    // blocks.
    EXPECT_LT(zeros.taken, host::kMaxScriptBytes + (size_t{1} << 20)) << "read on past the limit";
}

}  // namespace
