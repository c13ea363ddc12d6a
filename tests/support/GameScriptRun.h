#pragma once
// Plays a script on the game's binary (the desktop host) against a save
// directory, as the lap suites' host tests do, and reads back the trace and
// the error output.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/GameWorld.h"

namespace testsupport {

inline std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The running scenes of a host trace, in order.
inline std::vector<std::string> traceScenes(const std::vector<std::string>& trace) {
    std::vector<std::string> out;
    const std::string key = R"("ev":"scene","name":")";
    for (const std::string& l : trace) {
        const size_t at = l.find(key);
        if (at == std::string::npos) continue;
        const size_t from = at + key.size();
        out.push_back(l.substr(from, l.find('"', from) - from));
    }
    return out;
}

struct GameRun {
    bool exited = false;
    int status = -1;  // the exit status when it exited
    std::vector<std::string> trace;
    std::vector<std::string> err;
    std::vector<std::string> out;
};

// A returning player's saves, written by the game's own managers: the first
// launch over, the intro and the opening seen, the how-to pages read, the
// text speed `speedIndex` chosen and the run at the start of `lap`.
inline void saveReturningPlayer(int lap, int speedIndex) {
    freshGame();
    settings().firstLaunch = 0;
    DataSystemManager::getInstance().Save();
    DataPlayer& record = progress();
    record.textSpeedIndex = speedIndex;
    record.checkpointReached[0] = 1;
    record.checkpointReached[1] = 1;
    record.howtoSeen = 1;
    record.currentLap = lap;
    DataPlayerManager::getInstance().Save(0);
}

// The index of the first line of a trace at or after `from` holding
// `needle`, or -1.
inline long findFrom(const std::vector<std::string>& lines, const std::string& needle, long from) {
    for (long i = std::max(0L, from); i < static_cast<long>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(needle) != std::string::npos) return i;
    return -1;
}

// Writes `script` to `dir`/`name`.txt and plays it on `binary` with seed 7,
// saves in `dir` and the trace in `dir`/trace.jsonl (`dir` ends in '/'),
// and `options` (each already quoted for the shell) added; standard
// output goes to `dir`/out.txt.
inline GameRun runGameScript(const std::string& binary, const std::string& dir, const std::string& name,
                             const std::string& script, const std::string& options = "") {
    const std::string file = dir + name + ".txt";
    std::ofstream(file) << script;
    const std::string trace = dir + "trace.jsonl";
    const std::string command = "'" + binary + "' --seed 7 --save-dir '" + dir + "' --script '" + file + "' --trace '" +
                                trace + "' " + options + " >'" + dir + "out.txt' 2>'" + dir + "err.txt'";
    const int status = std::system(command.c_str());
    GameRun run;
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : -1;
    run.trace = fileLines(trace);
    run.err = fileLines(dir + "err.txt");
    run.out = fileLines(dir + "out.txt");
    return run;
}

// The script of a play from the title: the saved run is continued, the
// lap's scene `lapScene` read on with a tapping finger, each answer tag of
// `answers` (34 the upper, 35 the lower) tapped and confirmed once the
// buttons have grown in, until `endScene` runs (within `endTimeout` s).
inline std::string playFromTitle(const std::string& lapScene, const std::vector<int>& answers,
                                 const std::string& endScene, int endTimeout) {
    std::string play = "wait-scene TitleScene\n"
                       "wait-tag 7\n"
                       "wait 3\n"
                       "tap-tag 7\n"
                       "wait-scene " +
                       lapScene +
                       "\n"
                       "autotap 160 300 0.5\n";
    for (int tag : answers)
        play += "wait-tag 34 900\n"
                "wait 2\n"
                "tap-tag " +
                std::to_string(tag) +
                "\n"
                "wait-tag 44\n"
                "wait 2\n"
                "tap-tag 44\n"
                "wait 4\n";
    return play + "wait-scene " + endScene + " " + std::to_string(endTimeout) + "\nframes 5\n";
}

}  // namespace testsupport
