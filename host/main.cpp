// The desktop host: stands in for the Android glue and the Java host activity.
// See README.md for the command line, the script commands and the trace.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/Options.h"
#include "host/Paths.h"
#include "host/Script.h"
#include "host/ScreenView.h"
#include "host/ScriptRunner.h"
#include "host/Terminal.h"
#include "host/TraceOutput.h"
#include "host/Version.h"
#include "data/SaveDump.h"
#include "engine/core/Log.h"

namespace {

constexpr int kExitUsage = 2;

int usageError(const std::string& message) {
    std::fprintf(stderr, "nightdrive: %s\n(nightdrive --help lists the options, the keys and the script commands)\n",
                 message.c_str());
    return kExitUsage;
}

// `status`, or 1 when standard output failed, said on stderr: what was
// printed must have reached its reader (a full disk shows only when the
// buffer goes out, here at the latest).
int withStdoutChecked(int status) {
    std::cout.flush();
    std::string why;
    const bool written = host::writeWhole(stdout, std::string(), why);
    if (written && std::cout.good()) return status;
    if (written) why = "the stream reported an error";
    std::fprintf(stderr, "nightdrive: writing standard output failed (%s)\n", why.c_str());
    return status == 0 ? 1 : status;
}

// Prints `text` on standard output: the exit status, 0, or 1 when it did
// not go out whole.
int printed(const std::string& text) {
    std::string why;
    if (host::writeWhole(stdout, text, why)) return 0;
    std::fprintf(stderr, "nightdrive: writing standard output failed (%s)\n", why.c_str());
    return 1;
}

bool loadScript(const std::string& name, host::ParsedScript& script, std::string& error) {
    if (name == "-") {
        script = host::parseScript(std::cin);
    } else {
        // A directory opens as a stream but holds no lines: it is no script.
        std::ifstream in(name);
        if (host::isDirectory(name) || !in) {
            error = "cannot read the script " + name;
            return false;
        }
        script = host::parseScript(in);
    }
    if (!script.ok()) error = "script " + (name == "-" ? std::string("(standard input)") : name) + ", " + script.error;
    return script.ok();
}

// Fills the directories of `setup` from the options, creating the save directory.
bool resolveDirectories(const host::Options& o, host::Setup& setup, std::string& error) {
    if (o.assets) {
        if (!host::isDirectory(*o.assets)) {
            error = "--assets " + *o.assets + " is not a directory";
            return false;
        }
        // Made absolute: the resource root is joined to relative asset names,
        // and a relative root would be joined twice.
        setup.assetsDir = std::filesystem::absolute(*o.assets).lexically_normal().string();
    } else {
        setup.assetsDir = host::defaultAssetsDir();
        if (setup.assetsDir.empty())
            std::fprintf(stderr, "nightdrive: no generated resources found; give --assets DIR\n");
    }
    setup.saveDir = o.saveDir ? *o.saveDir : host::defaultSaveDir(error);
    if (setup.saveDir.empty()) return false;
    std::string why;
    if (!host::makeDirectories(setup.saveDir, why)) {
        error = "save directory: " + why;
        return false;
    }
    if (access(setup.saveDir.c_str(), W_OK | X_OK) != 0) {
        error = "save directory " + setup.saveDir + " is not writable";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    host::ParsedOptions parsed = host::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok()) return usageError(parsed.error);
    const host::Options& o = parsed.options;
    if (o.help) {
        return printed(host::usageText());
    }
    if (o.version) {
        // Where the game's files come from is the first thing to know when
        // something looks wrong.
        const std::string assets = host::defaultAssetsDir();
        return printed(std::string("nightdrive ") + host::version() + "\nresources: " +
                       (assets.empty() ? "none found (give --assets DIR)" : assets) + "\n");
    }
    if (o.dumpSave) {
        engine::logcapture::setEcho(true);  // a refused NIGHTDRIVE_SAVE_KEY is said on stderr
        return withStdoutChecked(DumpSaveFile(*o.dumpSave, std::cout, std::cerr));
    }
    if (!o.script && !isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "nightdrive: standard input is not a terminal; give --script FILE to play a script\n\n%s",
                     host::usageText());
        return kExitUsage;
    }

    host::ParsedScript script;
    std::string error;
    if (o.script && !loadScript(*o.script, script, error)) return usageError(error);

    host::Setup setup;
    setup.frameWidth = o.frameWidth;
    setup.frameHeight = o.frameHeight;
    setup.seed = o.seed;
    // A script plays the paths it was written for: no video unless it asks.
    setup.video = o.video.value_or(o.script ? host::VideoAnswer::Unavailable : host::VideoAnswer::Watched);
    if (!resolveDirectories(o, setup, error)) return usageError(error);

    std::FILE* traceFile = nullptr;
    if (o.trace) {
        traceFile = *o.trace == "-" ? stdout : std::fopen(o.trace->c_str(), "w");
        if (!traceFile) return usageError("cannot write the trace " + *o.trace);
        std::setvbuf(traceFile, nullptr, _IOLBF, 0);  // each line is out as soon as it is written
    }

    int status = 0;
    bool traceGood = true;
    std::string traceFailure;
    {
        host::Host game(setup);
        // The player's screen hears the log and the message boxes from
        // before the launch, when someone reads it: a script run that prints
        // no screen and writes no trace has the engine format no log line
        // and build no trace record at all. The benchmark's booted game
        // (bench/Stretches.h) holds the same as such a run.
        host::ScreenView screen;
        bool screenShown = !o.script;
        for (const host::Command& c : script.commands) screenShown = screenShown || c.kind == host::Command::Kind::Screen;
        host::ScreenFeed screenFeed(screen, screenShown);
        std::unique_ptr<host::Terminal> terminal;
        if (!o.script) terminal = std::make_unique<host::Terminal>(game, screen);
        host::TraceOutput trace(traceFile, nullptr);
        if (!game.boot(host::gameEntry(), error)) {
            std::fprintf(stderr, "nightdrive: %s\n", error.c_str());
            status = 1;
        } else if (terminal) {
            status = terminal->run();
        } else {
            status = host::runScript(game, script.commands, stdout, stderr, &screen);
        }
        traceGood = trace.close();
        traceFailure = trace.failure();
    }
    if (traceFile && traceFile != stdout && std::fclose(traceFile) != 0 && traceGood) {
        traceGood = false;
        traceFailure = std::strerror(errno);
    }
    if (!traceGood) {
        std::fprintf(stderr, "nightdrive: writing the trace %s failed (%s): the trace is cut short\n",
                     o.trace->c_str(), traceFailure.c_str());
        if (status == 0) status = 1;
        // A trace on standard output has said why it failed.
        if (traceFile == stdout) return status;
    }
    return withStdoutChecked(status);
}
