// The desktop host: stands in for the Android glue and the Java host activity.
// See README.md for the command line, the script commands and the trace.
#include <unistd.h>

#include <cstdio>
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
#include "host/ScriptRunner.h"
#include "host/Terminal.h"
#include "host/TraceOutput.h"
#include "data/SaveDump.h"
#include "engine/core/Log.h"

namespace {

constexpr int kExitUsage = 2;

int usageError(const std::string& message) {
    std::fprintf(stderr, "nightdrive: %s\n(nightdrive --help shows the usage)\n", message.c_str());
    return kExitUsage;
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
        std::fputs(host::usageText(), stdout);
        return 0;
    }
    if (o.dumpSave) {
        engine::logcapture::setEcho(true);  // a refused NIGHTDRIVE_SAVE_KEY is said on stderr
        return DumpSaveFile(*o.dumpSave, std::cout, std::cerr);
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
    if (!resolveDirectories(o, setup, error)) return usageError(error);

    std::FILE* traceFile = nullptr;
    if (o.trace) {
        traceFile = *o.trace == "-" ? stdout : std::fopen(o.trace->c_str(), "w");
        if (!traceFile) return usageError("cannot write the trace " + *o.trace);
        std::setvbuf(traceFile, nullptr, _IOLBF, 0);  // each line is out as soon as it is written
    }

    int status = 0;
    bool traceGood = true;
    {
        host::Host game(setup);
        std::unique_ptr<host::Terminal> terminal;
        if (!o.script) terminal = std::make_unique<host::Terminal>(game);
        // Only a trace file or the terminal's notices take the trace: a
        // script run without --trace has the engine build no record at all.
        std::function<void(const engine::TraceRecord&)> notices;
        if (terminal)
            notices = [&](const engine::TraceRecord& r) {
                std::string line = host::noticeFor(r);
                if (!line.empty()) terminal->notice(line);
            };
        host::TraceOutput trace(traceFile, std::move(notices));
        if (!game.boot(host::gameEntry(), error)) {
            std::fprintf(stderr, "nightdrive: %s\n", error.c_str());
            status = 1;
        } else if (terminal) {
            status = terminal->run();
        } else {
            status = host::runScript(game, script.commands, stdout, stderr);
        }
        traceGood = trace.close();
    }
    if (traceFile && traceFile != stdout && std::fclose(traceFile) != 0) traceGood = false;
    if (!traceGood) {
        std::fprintf(stderr, "nightdrive: writing the trace %s failed\n", o.trace->c_str());
        if (status == 0) status = 1;
    }
    return status;
}
