// The command line and the script language, case by case.
#include <gtest/gtest.h>

#include <sstream>

#include "host/Options.h"
#include "host/Script.h"

namespace {

using host::Command;

struct OptionCase {
    std::vector<std::string> args;
    std::string error;  // a part of the message; empty when the line is good
};

TEST(HostOptions, AcceptsTheDocumentedFormsAndRefusesTheRest) {
    const OptionCase cases[] = {
        {{}, ""},
        {{"--assets", "a", "--save-dir", "s", "--frame", "720x1280", "--seed", "42", "--script", "-", "--trace", "t"}, ""},
        {{"--dump-save", "PlayLayer_0"}, ""},
        {{"--help"}, ""},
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
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        host::ParsedOptions p = host::parseOptions(c.args);
        if (c.error.empty())
            EXPECT_TRUE(p.ok()) << line << "-> " << p.error;
        else
            EXPECT_NE(p.error.find(c.error), std::string::npos) << line << "-> \"" << p.error << "\"";
    }
}

TEST(HostOptions, KeepsTheValuesAndDefaults) {
    host::Options d = host::parseOptions({}).options;
    EXPECT_EQ(d.frameWidth, 640);
    EXPECT_EQ(d.frameHeight, 960);
    EXPECT_FALSE(d.seed || d.assets || d.saveDir || d.script || d.trace || d.dumpSave);

    host::Options o =
        host::parseOptions({"--frame", "1080x2340", "--seed", "0", "--script", "-", "--trace", "out.jsonl"}).options;
    EXPECT_EQ(o.frameWidth, 1080);
    EXPECT_EQ(o.frameHeight, 2340);
    ASSERT_TRUE(o.seed);
    EXPECT_EQ(*o.seed, 0);
    EXPECT_EQ(o.script.value_or(""), "-");
    EXPECT_EQ(o.trace.value_or(""), "out.jsonl");
}

struct LineCase {
    std::string line;
    bool ok;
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
        default: break;
    }
    return s.str();
}

TEST(HostScript, ParsesEachCommandAndNamesBadLines) {
    using K = Command::Kind;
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
        {"autotap on", false, K::Quit, "usage: autotap X Y EVERY"},
        {"autotap off now", false, K::Quit, "usage: autotap X Y EVERY"},
    };
    for (const LineCase& c : cases) {
        Command cmd;
        bool isCommand = false;
        std::string error;
        bool ok = host::parseLine(c.line, 7, cmd, isCommand, error);
        ASSERT_EQ(ok, c.ok) << c.line << " -> " << error;
        if (c.ok) {
            EXPECT_TRUE(isCommand) << c.line;
            EXPECT_EQ(cmd.kind, c.kind) << c.line;
            EXPECT_EQ(fields(cmd), c.check) << c.line;
        } else {
            EXPECT_NE(error.find("line 7: "), std::string::npos) << error;
            EXPECT_NE(error.find(c.check), std::string::npos) << c.line << " -> " << error;
        }
    }
}

TEST(HostScript, SkipsCommentsAndBlanksAndStopsAtTheFirstBadLine) {
    std::istringstream good("# a play\n\nframes 2\n   \n# wait\nwait-scene TitleScene # comment\nquit\n");
    host::ParsedScript s = host::parseScript(good);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 3);
    EXPECT_EQ(s.commands[1].line, 6);
    EXPECT_EQ(s.commands[1].text, "wait-scene TitleScene");
    EXPECT_EQ(s.commands[2].kind, Command::Kind::Quit);

    std::istringstream bad("frames 1\n# fine so far\ntap 1 2\nfly away\nframes x\n");
    s = host::parseScript(bad);
    EXPECT_EQ(s.error, "line 4: unknown command \"fly\"");
    EXPECT_TRUE(s.commands.empty());
}

}  // namespace
