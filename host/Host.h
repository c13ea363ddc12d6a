#pragma once
// The desktop host: stands in for the Android glue and the Java host
// activity. It configures the platform, calls the entry function and the
// launch handler, steps frames of 1/60 s, injects taps and the back key,
// sends background and foreground events, and notes in the trace each scene
// that becomes the running scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "host/GameEntry.h"
#include "host/JavaHost.h"
#include "engine/core/Director.h"
#include "engine/core/Geometry.h"

namespace engine {
class Scene;
}

namespace host {

// The frame length, the engine's (1/60 s as a float).
using engine::kFrameDt;

struct Setup {
    std::string assetsDir;  // resource root; empty: the working directory
    std::string saveDir;    // writable directory, existing
    int frameWidth = 640;
    int frameHeight = 960;
    std::optional<int64_t> seed;
    // How the stand-in for the phone's Java host answers for the rewarded
    // video; with `Unavailable` there is no Java host at all.
    VideoAnswer video = VideoAnswer::Unavailable;
};

class Host {
public:
    explicit Host(const Setup& setup);
    // Tears the engine world down (the game's scenes and delegate included).
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Sets the platform up, calls `entry`, makes the view and launches.
    // False (with `error`) when no application was made or its launch failed.
    bool boot(const EntryFunction& entry, std::string& error);

    // One frame of kFrameDt. Frames are offered even while the game is in
    // the background (they do nothing then).
    void step();
    // Seconds of frames offered so far.
    double elapsed() const { return _elapsed; }

    // Design coordinates; delivered in the next frame.
    void tap(const engine::Vec2& point);
    void backKey();
    void background();
    void foreground();

    // The rewarded video while one plays: the seconds it has left.
    std::optional<double> videoPlaying() const;
    // The stand-in for the Java host; null with no video to offer.
    const JavaHost* javaHost() const { return _javaHost.get(); }

private:
    void noteRunningScene();

    Setup _setup;
    // Made before the game and gone after it: the game may call Java while
    // it is torn down.
    std::unique_ptr<JavaHost> _javaHost;
    double _elapsed = 0.0;
    const engine::Scene* _lastScene = nullptr;  // only compared, never used
};

}  // namespace host
