// Benchmarks of the game as it ships: the desktop host booted on the game,
// driven by host scripts to a scene, then stepped frame by frame. Each
// steady-frame benchmark reports the mean and the heaviest frame time and
// the heap allocations a frame as counters; boot and saves report their own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "scene/Title/TitleScene.h"
#include "ui/RPGLabel.h"
#include "host/GameEntry.h"
#include "host/Host.h"
#include "host/Paths.h"
#include "host/SceneQuery.h"
#include "host/Script.h"
#include "host/ScriptRunner.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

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

// The game's own process-wide state (records, label rates, the title's
// counters) outlives the engine world: put it back to a first start, as a
// fresh process would have it.
void freshGame() {
    DataPlayerManager::getInstance().getData(0)[0] = DataPlayer();
    DataPlayerManager::Normalize(*DataPlayerManager::getInstance().getData(0));
    *DataSystemManager::getInstance().getData() = DataSystem();
    RPGLabel::setPlayRate(1.0f);
    RPGLabel::setSkipRate(-0.1f);
    TitleScene::title_count = 0;
    TitleScene::advert_count = 0;
}

// A host booted on the game, as at a first start, with its saves in
// `saveDir` and a fixed seed, so that every run plays the same frames.
struct BootedGame {
    explicit BootedGame(const std::string& saveDir) : host(setup(saveDir)) { freshGame(); }
    static host::Setup setup(const std::string& saveDir) {
        host::Setup s;
        s.assetsDir = host::defaultAssetsDir();
        s.saveDir = saveDir;
        s.seed = 1;
        return s;
    }
    bool boot(std::string& error) { return host.boot(host::gameEntry(), error); }
    host::Host host;
};

// Plays a host script; false with `error` when it does not parse or fails.
bool play(host::Host& h, const std::string& script, std::string& error) {
    std::istringstream in(script);
    host::ParsedScript parsed = host::parseScript(in);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    if (host::runScript(h, parsed.commands, stdout, stderr) != 0) {
        error = "the script failed (see above)";
        return false;
    }
    return true;
}

// The name of the running scene, empty during a fade.
std::string runningSceneName() {
    engine::Scene* s = host::settledScene();
    return s ? host::sceneName(*s) : std::string();
}

// A stretch of play to measure: the script brings a fresh game (first start,
// seed 1) there, then `frames` frames are stepped and measured. The scene
// must still be `scene` at the end. A lap's heaviest stretch is one more
// row: the script that reaches it and the scene it plays in.
struct Stretch {
    const char* name;
    const char* scene;
    const char* script;
};

// The first start up to the title: the text-speed choice confirmed, the
// intro played to its end.
#define TO_TITLE                                      \
    "wait-scene ConfigScene\n"                        \
    "wait-tag 10\n"                                   \
    "tap-tag 10\n"                                    \
    "wait-scene TitleScene 120\n"                     \
    "frames 120\n"

const Stretch kStretches[] = {
    {"Title", "TitleScene", TO_TITLE},
    {"TextSpeedChoice", "ConfigScene", "wait-scene ConfigScene\nwait-tag 10\nframes 60\n"},
    {"Gallery", "GalleryScene", TO_TITLE "tap-tag 12\nwait-scene GalleryScene\nframes 60\n"},
    // New game: the how-to pages tapped through, the opening, then the
    // first event scene with the road running while its text waits.
    {"EventSceneRoad", "EventScene",
     TO_TITLE
     "tap-tag 7\n"
     "wait-scene HowtoScene\n"
     "frames 30\ntap 160 240\nframes 30\ntap 160 240\nframes 30\ntap 160 240\n"
     "frames 30\ntap 160 240\nframes 30\ntap 160 240\n"
     "wait-scene EventScene\n"
     "wait 10\n"},
};

// 1000 s of play a stretch, as long as the periodic work of the engine's
// instruments needs to show in the heaviest frame.
constexpr int64_t kSteadyFrames = 60000;

void steadyFrames(benchmark::State& state, const Stretch& stretch) {
    ScratchDir dir(diskBase());
    if (!dir.ok()) return state.SkipWithError("no scratch directory");
    BootedGame game(dir.path());
    std::string error;
    if (!game.boot(error) || !play(game.host, stretch.script, error)) return state.SkipWithError(error.c_str());
    if (runningSceneName() != stretch.scene) return state.SkipWithError("the script did not reach the scene");

    double total = 0.0, heaviest = 0.0;
    int64_t frames = 0;
    const uint64_t allocationsBefore = bench::allocations();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        game.host.step();
        const double us = microseconds(Clock::now() - start);
        total += us;
        heaviest = std::max(heaviest, us);
        ++frames;
    }
    const uint64_t allocated = bench::allocations() - allocationsBefore;
    if (runningSceneName() != stretch.scene) return state.SkipWithError("the scene changed while it was measured");
    state.counters["mean_us"] = total / static_cast<double>(frames);
    state.counters["max_us"] = heaviest;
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
    if (!game.boot(error) || !play(game.host, TO_TITLE, error)) return state.SkipWithError(error.c_str());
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

int registerAll() {
    for (const Stretch& s : kStretches)
        benchmark::RegisterBenchmark((std::string("SteadyFrame/") + s.name).c_str(),
                                     [&s](benchmark::State& st) { steadyFrames(st, s); })
            ->Iterations(kSteadyFrames)
            ->Unit(benchmark::kMicrosecond);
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
