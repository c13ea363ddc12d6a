#pragma once
// The test driver's set-up of the platform stand-ins: files, clock, random
// source, audio lengths and the GL back end. Every test gets the same clock
// and seed unless it asks otherwise, and a writable directory of its own.
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "engine/graphics/GL.h"
#include "engine/core/Random.h"
#include "engine/platform/AudioEngine.h"

namespace engine::testing {

// 2023-11-14 22:13:20 UTC: what the clock answers in tests by default.
constexpr std::time_t kDefaultClockTime = 1700000000;

struct PlatformOptions {
    // The writable directory. Empty: a fresh temporary directory, removed
    // with everything in it when the driver goes.
    std::string writableDir;
    // The application package name (empty: no legacy data directory).
    std::string packageName;
    // The clock's fixed value in seconds; nullopt: the real clock.
    std::optional<std::time_t> clockTime = kDefaultClockTime;
    uint64_t randomSeed = Random::kDefaultSeed;
    // Sound lengths in seconds by file, and the length of all others.
    std::map<std::string, double> soundLengths;
    double defaultSoundLength = AudioEngine::kDefaultSoundLength;
    // EGL draws into an offscreen framebuffer of the frame size; when no EGL
    // device is available the recording back end stays and
    // TestDriver::glUnavailableReason() says why.
    gl::BackendKind glBackend = gl::BackendKind::Recording;
};

// What the driver keeps of the set-up until it goes.
struct PlatformSetup {
    std::string writableDir;
    bool ownsWritableDir = false;
    std::string glUnavailable;

    void setUp(const PlatformOptions& options, int frameWidth, int frameHeight);
    // After the world reset of the teardown.
    void tearDown();
};

}  // namespace engine::testing
