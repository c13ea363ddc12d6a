// Each lap played through its main route from a returning player's title,
// as a player reads it: a finger tapping every half second, every answer
// tapped and confirmed once its buttons have grown in. Unlike the steady
// stretches this measures the frames in which the story works (pages,
// pictures, sheets loaded and dropped), names the heaviest ten seconds and
// counts the frames over the budget of a frame's CPU time.
//
// A checkpoint is on disk when the frame that saved it ends, so that frame
// also holds the kernel's work of syncing the file and its directory, which
// depends on the disk, not on the game: each figure of the heaviest frames is
// given for all frames and for the frames that saved nothing, and the saving
// frames are also given with their save's file system calls left out. With
// NIGHTDRIVE_BENCH_HEAVY_FRAMES set, every frame over the budget is listed
// on standard error (its number in the lap, its CPU and wall time, the
// running scene and whether it saved), to find what a frame spends.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Measure.h"
#include "Stretches.h"
#include "data/DataPlayerManager.h"
#include "data/SaveFile.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

struct LapPlay {
    const char* name;
    int lap;
    const char* scene;     // the lap's event scene
    const char* endScene;  // the scene after the lap
    // The main route's answers, by button tag (34 the upper, 35 and on
    // below), in the order they are asked.
    std::vector<int> answers;
    // Where the finger taps: clear of the answers where a lap's buttons
    // reach across the middle.
    int fingerX = 160;
    // How long after its buttons show an answer is tapped.
    int answerWait = 2;
};

const std::vector<LapPlay> kLapPlays = {
    {"Lap0", 0, "EventScene", "EventScene2", {34, 35, 35, 35, 34, 34, 35, 35, 34}},
    {"Lap1", 1, "EventScene2", "EventScene3", {34, 35, 35, 35, 34, 35, 34, 34, 35}},
    {"Lap2", 2, "EventScene3", "EventScene4", {35, 34, 35, 35, 34, 35, 35, 35, 35, 34}},
    {"Lap3", 3, "EventScene4", "TitleScene", {}},
    // The quiz's right answers, then the true story to the ending scene.
    {"Lap4", 4, "EventScene5", "EndingScene", {36, 37, 37, 34, 35, 34, 35, 35, 34, 35, 35, 34}, 10, 4},
};

std::string script(const LapPlay& p) {
    std::string play = "wait-scene TitleScene\nwait-tag 7\nwait 3\ntap-tag 7\nwait-scene " + std::string(p.scene) +
                       "\nautotap " + std::to_string(p.fingerX) + " 300 0.5\n";
    for (int tag : p.answers)
        play += "wait-tag 34 900\nwait " + std::to_string(p.answerWait) + "\ntap-tag " + std::to_string(tag) +
                "\nwait-tag 44\nwait 2\ntap-tag 44\nwait 4\n";
    return play + "wait-scene " + p.endScene + " 1800\n";
}

// The ten seconds of play a window holds.
constexpr int kWindowFrames = 600;
// A frame's CPU budget: the frames of the lap above it are counted.
constexpr double kFrameBudgetCpuUs = 250.0;

// The CPU time one read of the thread's CPU clock costs.
double cpuClockReadCost() {
    constexpr int kReads = 1000;
    const double first = threadCpuMicroseconds();
    for (int i = 0; i < kReads; ++i) threadCpuMicroseconds();
    return (threadCpuMicroseconds() - first) / (kReads + 1);
}

// Timed from one frame's hook to the next: a frame and the script's own
// per-frame checks, which are small beside the game's work. The CPU clock is
// read between the wall clock's spans, so that its own cost (a system call)
// stays out of the wall times; each frame's CPU time carries one read, which
// the lap's total leaves out again (`x_realtime_cpu`, the speed a machine
// that gave the game all of its time would play at).
//
// A returning player's saves on the lap are kept under `base`: the machine's
// disk, as a player's phone keeps them (the lap's checkpoints are saved there
// too), or a memory file system, where the same play shows what its saving
// frames cost without the disk's sync.
void lapPlay(benchmark::State& state, const LapPlay& p, const std::string& base) {
    ScratchDir dir(base);
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    BootedGame game(dir.path());
    game.returningPlayer(p.lap);
    std::string error;
    if (!game.boot(error)) return state.SkipWithError(error.c_str());

    const double readCost = cpuClockReadCost();
    double total = 0.0, totalCpu = 0.0, heaviest = 0.0, heaviestCpu = 0.0, window = 0.0, heaviestWindow = 0.0;
    double heaviestUnsavedCpu = 0.0, heaviestTitleCpu = 0.0;
    double heaviestSavingCpu = 0.0, heaviestSavingGameCpu = 0.0, heaviestSaveFileCpu = 0.0;
    int64_t frames = 0, heaviestWindowAt = 0, overBudget = 0, overBudgetUnsaved = 0, savingFrames = 0;
    Clock::time_point last{};
    double lastCpu = 0.0;
    uint64_t lastCommitted = savefile::AtomicFile::committed();
    double lastFileWork = savefile::AtomicFile::fileWorkCpuMicroseconds();
    const bool listHeavy = std::getenv("NIGHTDRIVE_BENCH_HEAVY_FRAMES") != nullptr;
    // Counted from the first frame after the title is left: the lap's
    // entry, and its first steps during the fade in, are frames of the lap.
    // The title's frames before it are measured apart (`title_max_cpu_us`).
    bool onTitle = false, inLap = false;
    int64_t bootFrames = 0;
    engine::Director::getInstance()->getScheduler()->addFrameHook("bench.lapPlay", [&](double) {
        const Clock::time_point now = Clock::now();
        ++bootFrames;
        const double cpu = threadCpuMicroseconds();
        if (!inLap) {
            const bool title = runningSceneName() == "TitleScene";
            inLap = onTitle && !title;
            onTitle = onTitle || title;
        }
        if (!inLap && last != Clock::time_point{}) {
            // The title's frames before the lap, where the game builds ahead.
            const double frameCpu = cpu - lastCpu;
            heaviestTitleCpu = std::max(heaviestTitleCpu, frameCpu);
            if (listHeavy && frameCpu > kFrameBudgetCpuUs)
                std::fprintf(stderr, "%s before the lap, frame %lld from the boot: %.0f us CPU, %s\n", p.name,
                             static_cast<long long>(bootFrames - 1), frameCpu,
                             runningSceneName().empty() ? "(a transition)" : runningSceneName().c_str());
        }
        if (inLap && last != Clock::time_point{}) {
            const double us = std::chrono::duration<double, std::micro>(now - last).count();
            total += us;
            window += us;
            heaviest = std::max(heaviest, us);
            const double frameCpu = cpu - lastCpu;
            const bool saved = savefile::AtomicFile::committed() != lastCommitted;
            totalCpu += frameCpu;
            heaviestCpu = std::max(heaviestCpu, frameCpu);
            // The CPU time of the frame's save file system calls: on a disk
            // mostly the kernel's sync of the file and its directory.
            const double fileCpu = savefile::AtomicFile::fileWorkCpuMicroseconds() - lastFileWork;
            if (saved) {
                ++savingFrames;
                heaviestSavingCpu = std::max(heaviestSavingCpu, frameCpu);
                heaviestSavingGameCpu = std::max(heaviestSavingGameCpu, frameCpu - fileCpu);
                heaviestSaveFileCpu = std::max(heaviestSaveFileCpu, fileCpu);
            } else {
                heaviestUnsavedCpu = std::max(heaviestUnsavedCpu, frameCpu);
            }
            if (frameCpu > kFrameBudgetCpuUs) {
                ++overBudget;
                if (!saved) ++overBudgetUnsaved;
                if (listHeavy) {
                    char savedText[64] = "";
                    if (saved) std::snprintf(savedText, sizeof savedText, ", saved (file calls %.0f us CPU)", fileCpu);
                    std::fprintf(stderr, "%s frame %lld (%.2f s): %.0f us CPU, %.0f us wall, %s%s\n", p.name,
                                 static_cast<long long>(frames + 1),
                                 static_cast<double>(frames + 1) * static_cast<double>(host::kFrameDt), frameCpu, us,
                                 runningSceneName().empty() ? "(a transition)" : runningSceneName().c_str(), savedText);
                }
            }
            if (++frames % kWindowFrames == 0) {
                if (window > heaviestWindow) {
                    heaviestWindow = window;
                    heaviestWindowAt = frames / kWindowFrames - 1;
                }
                window = 0.0;
            }
        }
        lastCpu = cpu;
        lastCommitted = savefile::AtomicFile::committed();
        lastFileWork = savefile::AtomicFile::fileWorkCpuMicroseconds();
        last = Clock::now();
    });
    const uint64_t allocationsBefore = allocations();
    for (auto _ : state)
        if (!play(game, script(p), error)) return state.SkipWithError(error.c_str());
    const uint64_t allocated = allocations() - allocationsBefore;
    engine::Director::getInstance()->getScheduler()->removeFrameHook("bench.lapPlay");
    if (frames < kWindowFrames) return state.SkipWithError("the lap ran less than ten seconds");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["mean_us"] = total / static_cast<double>(frames);
    state.counters["max_us"] = heaviest;
    state.counters["max_cpu_us"] = heaviestCpu;
    state.counters["frames_over_250us_cpu"] = static_cast<double>(overBudget);
    state.counters["saving_frames"] = static_cast<double>(savingFrames);
    state.counters["title_max_cpu_us"] = heaviestTitleCpu;
    state.counters["unsaved_max_cpu_us"] = heaviestUnsavedCpu;
    state.counters["unsaved_over_250us_cpu"] = static_cast<double>(overBudgetUnsaved);
    state.counters["saving_max_cpu_us"] = heaviestSavingCpu;
    state.counters["saving_game_max_cpu_us"] = heaviestSavingGameCpu;
    state.counters["save_file_max_cpu_us"] = heaviestSaveFileCpu;
    state.counters["heaviest_10s_mean_us"] = heaviestWindow / kWindowFrames;
    state.counters["heaviest_10s_from_s"] = static_cast<double>(heaviestWindowAt * 10);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    // The lap's game time over the wall (and CPU) time its frames took.
    const double gameSeconds = static_cast<double>(frames) * static_cast<double>(host::kFrameDt);
    state.counters["x_realtime"] = gameSeconds / (total / 1e6);
    state.counters["x_realtime_cpu"] = gameSeconds / ((totalCpu - readCost * static_cast<double>(frames)) / 1e6);
}

// The same play by the shipped binary in a process of its own, trace off,
// saves on disk: `x_realtime` is the whole script's game time (the title
// included) over the process's life (its boot and teardown included), the
// speed a player's host plays it at; `x_realtime_cpu` over the CPU time the
// process used. The script's game time is counted once in this process,
// untimed, from the same saves: the game plays the same frames.
void shippedLap(benchmark::State& state, const LapPlay& p) {
    ScratchDir dir(diskBase());
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    const std::string saves = dir.path() + "saves/", counted = dir.path() + "counted/";
    std::filesystem::create_directories(saves);
    std::filesystem::create_directories(counted);
    const std::string scriptPath = dir.path() + "lap.txt";
    {
        std::ofstream out(scriptPath);
        out << script(p);
        if (!out) return state.SkipWithError("cannot write the lap script");
    }
    double gameSeconds = 0.0;
    {
        BootedGame game(counted);
        game.returningPlayer(p.lap);
        std::filesystem::copy(counted, saves);
        if (!std::filesystem::exists(saves + DataPlayerManager::FileName(0)))
            return state.SkipWithError("no save file was written");
        std::string error;
        if (!game.boot(error) || !play(game, script(p), error)) return state.SkipWithError(error.c_str());
        gameSeconds = game.host.elapsed();
    }
    double wall = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const ChildRun run = runChild(
            {NIGHTDRIVE_HOST_BINARY, "--seed", "1", "--save-dir", saves, "--script", scriptPath}, false);
        if (!run.exitedWell) return state.SkipWithError("the shipped host failed the lap script");
        wall = run.wallMicroseconds / 1e6;
        cpu = static_cast<double>(run.usage.ru_utime.tv_sec + run.usage.ru_stime.tv_sec) +
              static_cast<double>(run.usage.ru_utime.tv_usec + run.usage.ru_stime.tv_usec) / 1e6;
        state.SetIterationTime(wall);
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["x_realtime"] = gameSeconds / wall;
    state.counters["x_realtime_cpu"] = gameSeconds / cpu;
}

}  // namespace

void registerLapPlays() {
    for (const LapPlay& p : kLapPlays)
        benchmark::RegisterBenchmark((std::string("LapPlay/") + p.name).c_str(),
                                     [&p](benchmark::State& st) { lapPlay(st, p, diskBase()); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (const LapPlay& p : kLapPlays)
        benchmark::RegisterBenchmark((std::string("LapPlay/") + p.name + "/saves_in_memory").c_str(),
                                     [&p](benchmark::State& st) { lapPlay(st, p, kTmpfsBase); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    for (const LapPlay& p : kLapPlays)
        benchmark::RegisterBenchmark((std::string("ShippedLap/") + p.name).c_str(),
                                     [&p](benchmark::State& st) { shippedLap(st, p); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
