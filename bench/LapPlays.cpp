// Each lap played through its main route from a returning player's title,
// as a player reads it: a finger tapping every half second, every answer
// tapped and confirmed once its buttons have grown in. Unlike the steady
// stretches this measures the frames in which the story works (pages,
// pictures, sheets loaded and dropped), and names the heaviest ten seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Stretches.h"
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

void lapPlay(benchmark::State& state, const LapPlay& p) {
    const std::string dir = std::string("/dev/shm/nightdrive-bench-lap") + std::to_string(p.lap) + "/";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code e;
            std::filesystem::remove_all(dir, e);
        }
    } cleanup{dir};

    BootedGame game(dir);
    game.returningPlayer(p.lap);
    std::string error;
    if (!game.boot(error)) return state.SkipWithError(error.c_str());

    // Timed from one frame's hook to the next: a frame and the script's own
    // per-frame checks, which are small beside the game's work.
    double total = 0.0, heaviest = 0.0, window = 0.0, heaviestWindow = 0.0;
    int64_t frames = 0, heaviestWindowAt = 0;
    Clock::time_point last{};
    bool inLap = false;
    engine::Director::getInstance()->getScheduler()->addFrameHook("bench.lapPlay", [&](double) {
        const Clock::time_point now = Clock::now();
        if (!inLap) inLap = runningSceneName() == p.scene;
        if (inLap && last != Clock::time_point{}) {
            const double us = std::chrono::duration<double, std::micro>(now - last).count();
            total += us;
            window += us;
            heaviest = std::max(heaviest, us);
            if (++frames % kWindowFrames == 0) {
                if (window > heaviestWindow) {
                    heaviestWindow = window;
                    heaviestWindowAt = frames / kWindowFrames - 1;
                }
                window = 0.0;
            }
        }
        last = now;
    });
    const uint64_t allocationsBefore = allocations();
    for (auto _ : state)
        if (!play(game.host, script(p), error)) return state.SkipWithError(error.c_str());
    const uint64_t allocated = allocations() - allocationsBefore;
    engine::Director::getInstance()->getScheduler()->removeFrameHook("bench.lapPlay");
    if (frames < kWindowFrames) return state.SkipWithError("the lap ran less than ten seconds");
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["mean_us"] = total / static_cast<double>(frames);
    state.counters["max_us"] = heaviest;
    state.counters["heaviest_10s_mean_us"] = heaviestWindow / kWindowFrames;
    state.counters["heaviest_10s_from_s"] = static_cast<double>(heaviestWindowAt * 10);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

}  // namespace

void registerLapPlays() {
    for (const LapPlay& p : kLapPlays)
        benchmark::RegisterBenchmark((std::string("LapPlay/") + p.name).c_str(),
                                     [&p](benchmark::State& st) { lapPlay(st, p); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
