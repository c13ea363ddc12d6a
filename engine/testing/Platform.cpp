/*
 * Points the engine's process-wide services at what a test asked for, and remembers just enough to
 * undo the directory part. setUp settles the writable directory first, then hands over the clock,
 * seed, sound lengths and GL back end, and leaves its results in fields that the driver queries
 * below read. tearDown deals with files alone and puts no service back.
 */
#include "engine/testing/Platform.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/testing/TestDriver.h"

namespace engine::testing {

void PlatformSetup::setUp(const PlatformOptions& options, int frameWidth, int frameHeight) {
    FileUtils& files = *FileUtils::getInstance();
    if (options.writableDir.empty()) {
        std::error_code ec;
        std::string base = std::filesystem::temp_directory_path(ec).string();
        if (ec || base.empty()) base = "/tmp";
        std::string pattern = base + "/nightdrive-test-XXXXXX";
        // mkdtemp writes the generated name over the X's in place, so it needs the string's own
        // buffer. Ownership is claimed only once the directory exists.
        if (mkdtemp(pattern.data())) {
            writableDir = pattern + "/";
            ownsWritableDir = true;
        } else {
            assertLog("TestDriver: cannot make a temporary writable directory under " + base);
        }
    } else {
        writableDir = options.writableDir;
    }
    files.setWritablePath(writableDir);
    // Read back so that later queries and the removal use the path as FileUtils reports it.
    writableDir = files.getWritablePath();
    files.setPackageName(options.packageName);

    if (options.clockTime)
        Clock::setFixedTime(*options.clockTime);
    else
        Clock::useRealClock();
    Random::seed(options.randomSeed);

    if (!options.soundLengths.empty() || options.defaultSoundLength != AudioEngine::kDefaultSoundLength) {
        AudioEngine* audio = AudioEngine::getInstance();
        audio->setDefaultSoundLength(options.defaultSoundLength);
        for (const auto& [file, seconds] : options.soundLengths) audio->setSoundLength(file, seconds);
    }

    // glReady takes an empty reason for ready, so an old one must go first.
    glUnavailable.clear();
    gl::useBackend(options.glBackend, frameWidth, frameHeight, &glUnavailable);
}

void PlatformSetup::tearDown() {
    // A directory named by the options stays on disk; only one made by setUp is removed.
    if (ownsWritableDir && !writableDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(writableDir, ec);
    }
    writableDir.clear();
    ownsWritableDir = false;
}

// ---- Driver queries -------------------------------------------------------------

const AudioState& TestDriver::audio() const { return AudioEngine::getInstance()->state(); }

const Ring<AudioCall>& TestDriver::audioCalls() const { return AudioEngine::getInstance()->calls(); }

bool TestDriver::isMusicPlaying() const { return AudioEngine::getInstance()->isBackgroundMusicPlaying(); }

const std::string& TestDriver::writableDir() const { return _platform.writableDir; }

bool TestDriver::glReady() const { return _platform.glUnavailable.empty(); }

const std::string& TestDriver::glUnavailableReason() const { return _platform.glUnavailable; }

}  // namespace engine::testing
