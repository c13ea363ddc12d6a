// Benchmarks of the game as it ships: the desktop host booted on the game,
// driven by host scripts to a scene, then stepped frame by frame. Each
// steady-frame benchmark reports the mean and the heaviest frame time and
// the heap allocations a frame as counters; boot and saves report their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Measure.h"
#include "Stretches.h"
#include "data/DataPlayerManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

using bench::diskBase;
using bench::kTmpfsBase;
using bench::ScratchDir;
using bench::threadCpuMicroseconds;
using bench::BootedGame;
using bench::Stretch;
using bench::kStretches;
using bench::runningSceneName;

// 1000 s of play a stretch, as long as the periodic work of the engine's
// instruments needs to show in the heaviest frame.
constexpr int64_t kSteadyFrames = 60000;

void steadyFrames(benchmark::State& state, const Stretch& stretch) {
    ScratchDir dir(diskBase());
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    BootedGame game(dir.path());
    std::string error;
    if (!bench::reach(game, stretch, error)) return state.SkipWithError(error.c_str());

    double total = 0.0, heaviest = 0.0, heaviestCpu = 0.0;
    int64_t frames = 0, heaviestAt = 0;
    const uint64_t allocationsBefore = bench::allocations();
    for (auto _ : state) {
        // The CPU clock is read outside the wall clock's span, so that its
        // own cost stays out of the frame times.
        const double cpuStart = threadCpuMicroseconds();
        const Clock::time_point start = Clock::now();
        game.host.step();
        const double us = microseconds(Clock::now() - start);
        heaviestCpu = std::max(heaviestCpu, threadCpuMicroseconds() - cpuStart);
        total += us;
        if (us > heaviest) {
            heaviest = us;
            heaviestAt = frames;
        }
        ++frames;
    }
    const uint64_t allocated = bench::allocations() - allocationsBefore;
    if (runningSceneName() != stretch.scene) return state.SkipWithError("the scene changed while it was measured");
    state.counters["mean_us"] = total / static_cast<double>(frames);
    state.counters["max_us"] = heaviest;
    state.counters["max_at_frame"] = static_cast<double>(heaviestAt);
    state.counters["max_cpu_us"] = heaviestCpu;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

// From nothing to the first frame drawn, in a fresh process as a player's
// start is: this binary started again with kBootChild, which sets the
// platform up, calls the entry and the launch, draws one frame and says
// how long that took and what it allocated. The world's teardown is not
// measured; `process_ms` is the child's whole life, start to exit.
constexpr const char* kBootChild = "--boot-child";

int bootChild(const char* saveDir) {
    const uint64_t before = bench::allocations();
    const Clock::time_point start = Clock::now();
    bench::BootedGame game(saveDir);
    std::string error;
    if (!game.boot(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    game.host.step();
    const double us = microseconds(Clock::now() - start);
    const uint64_t allocated = bench::allocations() - before;
    std::printf("%.3f %llu\n", us, static_cast<unsigned long long>(allocated));
    std::fflush(stdout);
    return 0;
}

void bootToFirstFrame(benchmark::State& state) {
    ScratchDir dir(diskBase());
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    const std::string self = bench::selfPath();
    double allocated = 0.0, processUs = 0.0;
    for (auto _ : state) {
        // Every boot is a first start: no save files.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        const bench::ChildRun run = bench::runChild({self, kBootChild, dir.path()}, true);
        double us = 0.0;
        unsigned long long allocs = 0;
        if (!run.exitedWell || std::sscanf(run.out.c_str(), "%lf %llu", &us, &allocs) != 2)
            return state.SkipWithError("the booting process failed");
        state.SetIterationTime(us / 1e6);
        allocated += static_cast<double>(allocs);
        processUs += run.wallMicroseconds;
    }
    state.counters["allocs"] = benchmark::Counter(allocated, benchmark::Counter::kAvgIterations);
    state.counters["process_ms"] = benchmark::Counter(processUs / 1000.0, benchmark::Counter::kAvgIterations);
}

// One save of the progress record (cipher, temporary file, syncs, rename),
// or one load of the file the game wrote, on a directory under `base`.
enum class RecordIo { Save, Load };
void progressRecord(benchmark::State& state, const char* base, RecordIo io) {
    ScratchDir dir(base);
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    BootedGame game(dir.path());
    std::string error;
    if (!game.boot(error) || !bench::play(game, bench::kToTitle, error)) return state.SkipWithError(error.c_str());
    DataPlayerManager& records = DataPlayerManager::getInstance();
    records.Save(0);
    if (!std::filesystem::exists(dir.path() + DataPlayerManager::FileName(0)))
        return state.SkipWithError("no save file was written");
    const uint64_t before = bench::allocations();
    for (auto _ : state) {
        if (io == RecordIo::Save) records.Save(0);
        else records.load(0);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Peak memory of the shipped host over a 10-minute scripted lap: a fresh
// `nightdrive` process plays a first start to the title, a new game, the
// how-to pages and then ten minutes of the lap with a tap at the centre of
// the screen every second (text goes on, answers are picked where the tap
// lands). Its peak resident set is read when it exits.
std::string lapScript() {
    std::string script = bench::kToTitle + bench::kToFirstEvent;
    for (int second = 0; second < 600; ++second) script += "wait 1\ntap 160 240\n";
    return script;
}

void scriptedLapPeakMemory(benchmark::State& state) {
    ScratchDir dir(diskBase());
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    const std::string scriptPath = dir.path() + "lap.txt";
    {
        std::FILE* f = std::fopen(scriptPath.c_str(), "w");
        if (!f) return state.SkipWithError("cannot write the lap script");
        const std::string script = lapScript();
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
    }
    const std::string saveDir = dir.path() + "saves";
    std::filesystem::create_directories(saveDir);
    double peakMiB = 0.0;
    for (auto _ : state) {
        const bench::ChildRun run = bench::runChild(
            {NIGHTDRIVE_HOST_BINARY, "--seed", "1", "--save-dir", saveDir, "--script", scriptPath}, false);
        if (!run.exitedWell) return state.SkipWithError("the lap script failed");
        peakMiB = std::max(peakMiB, static_cast<double>(run.usage.ru_maxrss) / 1024.0);  // ru_maxrss is in KiB
    }
    state.counters["peak_MiB"] = peakMiB;
}

int registerAll() {
    for (const Stretch& s : kStretches) {
        benchmark::RegisterBenchmark((std::string("SteadyFrame/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { steadyFrames(st, s); })
            ->Iterations(kSteadyFrames)
            ->Unit(benchmark::kMicrosecond);
    }
    bench::registerLapPlays();
    benchmark::RegisterBenchmark("ScriptedLap/PeakMemory", scriptedLapPeakMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BootToFirstFrame", bootToFirstFrame)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMillisecond);
    static const std::string diskDir = diskBase();
    benchmark::RegisterBenchmark("Save/disk", [](benchmark::State& st) { progressRecord(st, diskDir.c_str(), RecordIo::Save); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Save/tmpfs", [](benchmark::State& st) { progressRecord(st, kTmpfsBase, RecordIo::Save); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Load/tmpfs", [](benchmark::State& st) { progressRecord(st, kTmpfsBase, RecordIo::Load); })
        ->Unit(benchmark::kMicrosecond);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kBootChild) == 0) return bootChild(argv[2]);
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
