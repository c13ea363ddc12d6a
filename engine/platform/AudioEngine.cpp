#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <sstream>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine {
namespace {

AudioEngine* s_audio = nullptr;

float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!s_audio) {
        s_audio = new AudioEngine();
        world::addResetHook("audio", world::kStageServices, [] { AudioEngine::destroyInstance(); });
    }
    return s_audio;
}

void AudioEngine::destroyInstance() {
    delete s_audio;
    s_audio = nullptr;
}

AudioEngine::AudioEngine() { ensureFrameHook(); }

AudioEngine::~AudioEngine() {
    if (Director* d = Director::peekInstance()) d->getScheduler()->removeFrameHook("audio");
}

// Re-added whenever a sound starts, so that the clocks follow whichever
// director runs the frames (the hook goes with a director that is replaced).
void AudioEngine::ensureFrameHook() {
    Director::getInstance()->getScheduler()->addFrameHook("audio", [](double dt) {
        if (s_audio) s_audio->advance(dt);
    });
}

// A sound started (or resumed) in frame N is first advanced in frame N+1,
// whether the call came before the frame hooks (a touch or key handler) or
// after them (an action, a timer).
bool AudioEngine::startedBefore(long since) { return since < frameclock::frame(); }

void AudioEngine::advance(double dt) {
    if (_state.music == MusicState::Playing && startedBefore(_musicSince)) {
        _state.musicPosition += dt;
        const double length = soundLength(_state.musicFile);
        if (_state.musicLoop) {
            if (length > 0.0 && _state.musicPosition >= length - kTimeEpsilon)
                _state.musicPosition = std::max(0.0, std::fmod(_state.musicPosition, length));
        } else if (_state.musicPosition >= length - kTimeEpsilon) {
            _state.musicPosition = length;
            _state.music = MusicState::Stopped;
            AudioCall& c = log("musicEnded", _state.musicFile);
            c.loop = false;
            recordMusic("end");
        }
    }
    auto& fx = _state.effects;
    auto running = [&](const EffectInstance& e) { return !e.paused && startedBefore(e.since); };
    for (EffectInstance& e : fx)
        if (running(e)) e.position += dt;
    fx.erase(std::remove_if(fx.begin(), fx.end(),
                            [&](const EffectInstance& e) {
                                return !e.loop && running(e) && e.position >= soundLength(e.file) - kTimeEpsilon;
                            }),
             fx.end());
}

AudioCall& AudioEngine::log(const std::string& call, const std::string& file) {
    AudioCall c;
    c.frame = frameclock::frame();
    c.time = frameclock::time();
    c.call = call;
    c.file = file;
    if (_calls.size() >= 2 * kCallLogLimit)
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(kCallLogLimit));
    _calls.push_back(c);
    return _calls.back();
}

void AudioEngine::recordMusic(const std::string& op) {
    trace::record("music", {{"op", op}, {"file", _state.musicFile}, {"loop", _state.musicLoop}});
}

void AudioEngine::recordEffectAll(const std::string& op) {
    trace::record("effect", {{"op", op}, {"file", nullptr}});
}

// ---- Music ------------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    log("preloadBackgroundMusic", file);
    _state.loadedMusic.insert(file);
    trace::record("audio", {{"op", std::string("preloadMusic")}, {"file", file}});
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    log("playBackgroundMusic", file).loop = loop;
    _state.loadedMusic.insert(file);
    _state.music = MusicState::Playing;
    _state.musicFile = file;
    _state.musicLoop = loop;
    _state.musicPosition = 0.0;
    _musicSince = frameclock::frame();
    ensureFrameHook();
    recordMusic("play");
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    log("stopBackgroundMusic", _state.musicFile).release = releaseData;
    _state.music = MusicState::Stopped;
    if (releaseData) _state.loadedMusic.erase(_state.musicFile);
    trace::record("music", {{"op", std::string("stop")},
                            {"file", _state.musicFile},
                            {"loop", _state.musicLoop},
                            {"release", releaseData}});
}

void AudioEngine::pauseBackgroundMusic() {
    log("pauseBackgroundMusic", _state.musicFile);
    if (_state.music == MusicState::Playing) _state.music = MusicState::Paused;
    recordMusic("pause");
}

void AudioEngine::resumeBackgroundMusic() {
    log("resumeBackgroundMusic", _state.musicFile);
    if (_state.music == MusicState::Paused) {
        _state.music = MusicState::Playing;
        _musicSince = frameclock::frame();
        ensureFrameHook();
    }
    recordMusic("resume");
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    log("setBackgroundMusicVolume").value = volume;
    _state.musicVolume = clampVolume(volume);
    trace::record("audio", {{"op", std::string("musicVolume")}, {"value", static_cast<double>(volume)}});
}

// ---- Effects ----------------------------------------------------------------

void AudioEngine::preloadEffect(const std::string& file) {
    log("preloadEffect", file);
    _state.loadedEffects.insert(file);
    trace::record("audio", {{"op", std::string("preloadEffect")}, {"file", file}});
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    EffectInstance e;
    e.id = _nextEffectId++;
    e.file = file;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    e.since = frameclock::frame();
    AudioCall& c = log("playEffect", file);
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    c.id = e.id;
    _state.loadedEffects.insert(file);
    _state.effects.push_back(e);
    ensureFrameHook();
    trace::record("effect", {{"op", std::string("play")},
                             {"file", file},
                             {"loop", loop},
                             {"pitch", static_cast<double>(pitch)},
                             {"pan", static_cast<double>(pan)},
                             {"gain", static_cast<double>(gain)},
                             {"id", static_cast<int64_t>(e.id)}});
    return e.id;
}

void AudioEngine::stopAllEffects() {
    log("stopAllEffects");
    _state.effects.clear();
    recordEffectAll("stopAll");
}

void AudioEngine::pauseAllEffects() {
    log("pauseAllEffects");
    for (EffectInstance& e : _state.effects) e.paused = true;
    recordEffectAll("pauseAll");
}

void AudioEngine::resumeAllEffects() {
    log("resumeAllEffects");
    for (EffectInstance& e : _state.effects) {
        if (e.paused) e.since = frameclock::frame();
        e.paused = false;
    }
    recordEffectAll("resumeAll");
}

void AudioEngine::setEffectsVolume(float volume) {
    log("setEffectsVolume").value = volume;
    _state.effectsVolume = clampVolume(volume);
    trace::record("audio", {{"op", std::string("effectsVolume")}, {"value", static_cast<double>(volume)}});
}

// ---- Lengths ------------------------------------------------------------------

void AudioEngine::setSoundLength(const std::string& file, double seconds) { _lengths[file] = seconds; }

void AudioEngine::setDefaultSoundLength(double seconds) { _defaultLength = seconds; }

double AudioEngine::soundLength(const std::string& file) {
    auto it = _lengths.find(file);
    if (it != _lengths.end()) return it->second;
    loadManifest();
    it = _manifest.find(file);
    return it != _manifest.end() ? it->second : _defaultLength;
}

void AudioEngine::loadManifest() {
    if (_manifestLoaded) return;
    _manifestLoaded = true;
    const std::vector<unsigned char> bytes = FileUtils::getInstance()->getDataFromFile(kLengthManifest);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string file, seconds, rest;
        if (!(fields >> file)) continue;
        char* end = nullptr;
        const double value = (fields >> seconds) ? std::strtod(seconds.c_str(), &end) : -1.0;
        if (!end || *end != '\0' || !std::isfinite(value) || value < 0.0 || (fields >> rest)) {
            engine::log("%s:%d: expected a file name and a length in seconds", kLengthManifest, number);
            continue;
        }
        _manifest[file] = value;
    }
}

}  // namespace engine
