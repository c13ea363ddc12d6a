#pragma once
// The stretches of play whose steady frames are measured: shared by the
// benchmark (their time and allocations) and by the test that expects them
// to allocate nothing. Each boots the desktop host on the game as at a first
// start (seed 1) and plays a host script to its scene.
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/ScreenView.h"
#include "host/TraceOutput.h"

namespace bench {

// A stretch of play: the script brings a fresh game there; the scene must
// still be `scene` after it is measured. A lap's heaviest stretch is one
// more row of kStretches: its name, its scene and the script reaching it.
struct Stretch {
    const char* name;
    const char* scene;
    std::string script;
    // At or above 0, the game starts as a returning player's on that lap
    // (the text speed chosen, the intro, the opening and the how-to pages
    // seen) at the title, instead of as a first start.
    int returningLap = -1;
};
extern const std::vector<Stretch> kStretches;

// The first start up to the title, played by a script: the text-speed
// choice confirmed, the intro's pages tapped through.
extern const std::string kToTitle;
// From the title: a new game, the how-to pages and the opening dialogue
// tapped through, up to the first event scene.
extern const std::string kToFirstEvent;

// A host booted on the game, as at a first start, with its saves in
// `saveDir` and a fixed seed, so that every run plays the same frames. It
// holds what the shipped host holds on a script that prints no screen and
// writes no trace file (host/main.cpp): the player's screen, fed by
// nothing, and a trace with neither file nor listener.
struct BootedGame {
    explicit BootedGame(const std::string& saveDir);
    bool boot(std::string& error);
    // Writes a returning player's saves on `lap` with the game's own save
    // managers, for the boot (or the shipped host) to read.
    void returningPlayer(int lap);
    std::string saveDir;
    host::Host host;
    host::ScreenView screen;
    host::ScreenFeed screenFeed{screen, false};
    host::TraceOutput trace{nullptr, nullptr};
};

// Plays a host script on the game, with its screen as the shipped host
// hands it over; false with `error` when it does not parse or fails.
bool play(BootedGame& game, const std::string& script, std::string& error);

// Boots `game` and plays the stretch's script; false with `error` when the
// game does not reach the stretch's scene.
bool reach(BootedGame& game, const Stretch& stretch, std::string& error);

// The name of the running scene, empty during a fade.
std::string runningSceneName();

// Registers the benchmarks that play each lap's main route.
void registerLapPlays();

}  // namespace bench
