// Benchmarks of the game as it ships: the desktop host booted on the game,
// driven by host scripts to a scene, then stepped frame by frame. Each
// steady-frame benchmark reports the mean and the heaviest frame time and
// the heap allocations a frame as counters; boot and saves report their own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Stretches.h"
#include "data/DataPlayerManager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The CPU time this thread has used, in microseconds: a frame's wall time
// also counts the time the machine gave to other processes.
double threadCpuMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// A fresh directory under `base`, removed when it goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& base) {
        std::string pattern = base + "/nightdrive-bench-XXXXXX";
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    bool ok() const { return !_path.empty(); }
    // With a trailing slash, as the writable path wants it.
    std::string path() const { return _path + "/"; }

private:
    std::string _path;
};

// Saves on the machine's own disk: beside the benchmark binary (in the build
// tree), unless NIGHTDRIVE_BENCH_DISK_DIR names another directory.
std::string diskBase() {
    if (const char* dir = std::getenv("NIGHTDRIVE_BENCH_DISK_DIR")) return dir;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}
const char* const kTmpfsBase = "/dev/shm";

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

// From nothing to the first frame drawn: the platform set up, the entry, the
// launch and one frame. The world's teardown is not measured.
void bootToFirstFrame(benchmark::State& state) {
    ScratchDir dir(diskBase());
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    uint64_t allocated = 0;
    for (auto _ : state) {
        // Every boot is a first start: no save files.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        const uint64_t before = bench::allocations();
        const Clock::time_point start = Clock::now();
        {
            BootedGame game(dir.path());
            std::string error;
            if (!game.boot(error)) return state.SkipWithError(error.c_str());
            game.host.step();
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
            allocated += bench::allocations() - before;
        }
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocated), benchmark::Counter::kAvgIterations);
}

// One save of the progress record (cipher, temporary file, syncs, rename),
// or one load of the file the game wrote, on a directory under `base`.
enum class RecordIo { Save, Load };
void progressRecord(benchmark::State& state, const char* base, RecordIo io) {
    ScratchDir dir(base);
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    BootedGame game(dir.path());
    std::string error;
    if (!game.boot(error) || !bench::play(game.host, bench::kToTitle, error)) return state.SkipWithError(error.c_str());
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
        std::vector<std::string> args = {NIGHTDRIVE_HOST_BINARY, "--seed", "1", "--save-dir", saveDir,
                                         "--script", scriptPath};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) return state.SkipWithError("cannot start the host");
        int status = 0;
        struct rusage usage {};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("the lap script failed");
        peakMiB = std::max(peakMiB, static_cast<double>(usage.ru_maxrss) / 1024.0);  // ru_maxrss is in KiB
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
        ->Iterations(50)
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
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
