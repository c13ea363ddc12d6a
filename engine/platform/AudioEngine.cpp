/*
 * Runs the state machine of one music channel and a list of overlapping effects, and hands each
 * call to a replaceable platform. A public call changes _state first, then has log() start a
 * record, fills in its fields and passes it to publish(), which serves the platform, the timeline
 * and the trace in that order. Between calls the frame hook drives advance(), which moves the
 * clocks and ends the sounds that reach their length. Lengths are looked up late and kept with the
 * playing sound, so changing one has to clear the kept values.
 */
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
#include "engine/core/Instruments.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Timeline.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/platform/Seam.h"

namespace engine {
namespace {

class HeadlessAudio : public AudioPlatform {
public:
    static constexpr const char* kSeamName = "audio.platform";
    void perform(const AudioCall&) override {}
};

using AudioSeam = Seam<AudioPlatform, HeadlessAudio>;

AudioEngine* s_audio = nullptr;

// NaN gives 0, 1.7 gives 1 and -0.2 gives 0.
float clampVolume(float v) { return std::isnan(v) ? 0.0f : std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!s_audio) {
        s_audio = new AudioEngine();
        world::addResetHook("audio", world::kStageServices, [] {
            delete s_audio;
            s_audio = nullptr;
        });
    }
    return s_audio;
}

AudioEngine::AudioEngine() { ensureFrameHook(); }

AudioEngine::~AudioEngine() {
    // Peeks, so that tearing the engine down does not make a director just to remove a hook from
    // it.
    if (Director* d = Director::peekInstance()) d->getScheduler()->removeFrameHook("audio");
}

// Re-added whenever a sound starts, so that the clocks follow whichever
// director runs the frames (the hook goes with a director that is replaced).
void AudioEngine::ensureFrameHook() {
    // The hook reads s_audio at each run and captures nothing: the constructor gets here before
    // s_audio is assigned, and a hook that outlived the engine would find null and do nothing.
    Director::getInstance()->getScheduler()->addFrameHook("audio", [](double dt) {
        if (s_audio) s_audio->advance(dt);
    });
}

// A sound started (or resumed) in frame N is first advanced in frame N+1,
// whether the call came before the frame hooks (a touch or key handler) or
// after them (an action, a timer).
bool AudioEngine::startedBefore(long since) { return since < frameclock::frame(); }

// Lengths are looked up by file name the first time a sound's clock is
// checked against them (the manifest is read then, as before), and kept.
void AudioEngine::advance(double dt) {
    if (_state.music == MusicState::Playing && startedBefore(_musicSince)) {
        _state.musicPosition += dt;
        // Below 0 means not looked up yet, so a length of 0 is a valid kept value.
        if (_musicLength < 0.0) _musicLength = soundLength(_state.musicFile);
        const double length = _musicLength;
        if (_state.musicLoop) {
            // With a length of 92.5, a clock at 93.0 wraps to 0.5. A length of 0 leaves nothing to
            // wrap by (fmod would give NaN), so that clock just runs on.
            if (length > 0.0 && _state.musicPosition >= length - kTimeEpsilon)
                _state.musicPosition = std::max(0.0, std::fmod(_state.musicPosition, length));
        } else if (_state.musicPosition >= length - kTimeEpsilon) {
            // Set to the length itself, so the last frame's overshoot does not show. The state is
            // already Stopped when "end" is published, and a platform that asks about it then sees
            // the music as over.
            _state.musicPosition = length;
            _state.music = MusicState::Stopped;
            publish(log("music", "end", _state.musicFile));
        }
    }
    // One pass: each running effect's clock moves on, and the ones that
    // reached their length are dropped, the others kept in order.
    auto& fx = _state.effects;
    const long now = frameclock::frame();
    // The pointer and the count are taken once for the whole pass, so nothing in the loop may grow
    // or shrink the vector.
    EffectInstance* const effects = fx.data();
    const size_t count = fx.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        EffectInstance& e = effects[i];
        if (!e.paused && e.since < now) {
            e.position += dt;
            if (!e.loop) {
                if (e.length < 0.0) e.length = soundLength(e.file.c_str());
                // Leaving without counting the effect in `kept` is what drops it. Unlike the
                // music's end, this publishes nothing.
                if (e.position >= e.length - kTimeEpsilon) continue;
            }
        }
        // Of four effects with the second finished, the third is copied to slot 1 and the fourth
        // to slot 2; `kept` ends at 3 and the resize cuts off the stale last slot. Until something
        // is dropped, no effect is copied.
        if (kept != i) effects[kept] = e;
        ++kept;
    }
    if (kept != count) fx.resize(kept);
}

// What a player hears: the music and the effects with their files (and
// what differs from a plain play), the volumes; preloads are left out.
void AudioEngine::recordOnTimeline(const AudioCall& c) {
    std::string line;
    if (c.ev == "music") {
        line = "bgm " + c.op.str();
        // A play names the file in place of the operation: "bgm a.mp3 loop", where a stop reads
        // "bgm stop".
        if (c.op == "play") line = "bgm " + c.file.str() + (c.loop ? " loop" : "");
    } else if (c.ev == "effect" && c.op == "play") {
        line = "se " + c.file.str();
        if (c.loop) line += " loop";
        if (c.pitch != 1.0f) line += " pitch" + timeline::num(c.pitch);
        if (c.pan != 0.0f) line += " pan" + timeline::num(c.pan);
        if (c.gain != 1.0f) line += " gain" + timeline::num(c.gain);
    } else if (c.ev == "effect") {
        line = "se " + c.op.str();
    } else if (c.op == "musicVolume" || c.op == "effectsVolume") {
        line = (c.op == "musicVolume" ? "vol bgm " : "vol se ") + timeline::num(c.value);
    } else {
        return;
    }
    timeline::note(line);
}

AudioCall& AudioEngine::log(const char* ev, const char* op, std::string_view file) {
    // A call that is not kept is built in one scratch record, reset first so that no id or volume
    // of the previous call shows in it. Either way the reference is to shared storage: fill and
    // publish it before the next log().
    AudioCall& c = instruments::kept().audioCalls ? _calls.push() : (_unkept = AudioCall());
    c.frame = frameclock::frame();
    c.time = frameclock::time();
    c.ev = ev;
    c.op = op;
    c.file = file;
    return c;
}

// The trace record of a logged call: the same event and operation names,
// with the fields that operation has.
void AudioEngine::publish(const AudioCall& c) {
    AudioSeam::get().perform(c);
    if (timeline::recording()) recordOnTimeline(c);
    // Tested only after the platform and the timeline, which get the call whether or not the trace
    // wants it. An unwanted event skips building the fields.
    if (!trace::wanted(c.ev.c_str())) return;
    std::vector<TraceField> fields{{"op", c.op.str()}};
    if (c.ev == "music") {
        fields.push_back({"file", c.file.str()});
        fields.push_back({"loop", c.loop});
        if (c.op == "stop") fields.push_back({"release", c.release});
    } else if (c.ev == "effect" && c.op == "play") {
        fields.push_back({"file", c.file.str()});
        fields.push_back({"loop", c.loop});
        fields.push_back({"pitch", static_cast<double>(c.pitch)});
        fields.push_back({"pan", static_cast<double>(c.pan)});
        fields.push_back({"gain", static_cast<double>(c.gain)});
        fields.push_back({"id", static_cast<int64_t>(c.id)});
    } else if (c.ev == "effect") {
        fields.push_back({"file", nullptr});
    } else if (c.op == "preloadMusic" || c.op == "preloadEffect") {
        fields.push_back({"file", c.file.str()});
    } else {
        // Only the two volume calls get this far. A new "audio" operation without a branch of its
        // own would be traced with a value and no file.
        fields.push_back({"value", static_cast<double>(c.value)});
    }
    trace::record(c.ev.str(), std::move(fields));
}

void AudioEngine::setPlatform(std::unique_ptr<AudioPlatform> platform) { AudioSeam::install(std::move(platform)); }

// ---- Music ------------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    // Marking a file twice changes nothing in the set, but each call is still published.
    _state.loadedMusic.insert(file);
    publish(log("audio", "preloadMusic", file));
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _state.loadedMusic.insert(file);
    _state.music = MusicState::Playing;
    _state.musicFile = file;
    _state.musicLoop = loop;
    _state.musicPosition = 0.0;
    // The kept length belongs to the music played before; left in place, it would end or wrap the
    // new one at the wrong time.
    _musicLength = -1.0;
    _musicSince = frameclock::frame();
    ensureFrameHook();
    AudioCall& c = log("music", "play", file);
    c.loop = loop;
    publish(c);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    _state.music = MusicState::Stopped;
    // The file name survives a stop, so a release may also follow an earlier plain stop. The clock
    // too keeps its last value, until the next play sets it to 0.
    if (releaseData) _state.loadedMusic.erase(_state.musicFile);
    AudioCall& c = log("music", "stop", _state.musicFile);
    c.loop = _state.musicLoop;
    c.release = releaseData;
    publish(c);
}

void AudioEngine::pauseBackgroundMusic() {
    // Only playing music can become paused; otherwise a pause after a stop would let a later
    // resume start it again. The call is logged in either case.
    if (_state.music == MusicState::Playing) _state.music = MusicState::Paused;
    AudioCall& c = log("music", "pause", _state.musicFile);
    c.loop = _state.musicLoop;
    publish(c);
}

void AudioEngine::resumeBackgroundMusic() {
    if (_state.music == MusicState::Paused) {
        _state.music = MusicState::Playing;
        // The position is left alone, so the music goes on from where it was paused.
        _musicSince = frameclock::frame();
        ensureFrameHook();
    }
    AudioCall& c = log("music", "resume", _state.musicFile);
    c.loop = _state.musicLoop;
    publish(c);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    _state.musicVolume = clampVolume(volume);
    AudioCall& c = log("audio", "musicVolume");
    // The record carries the volume asked for, not the one kept: asking for 1.5 stores 1.0 and
    // logs 1.5.
    c.value = volume;
    publish(c);
}

// ---- Effects ----------------------------------------------------------------

void AudioEngine::preloadEffect(const std::string& file) {
    _state.loadedEffects.insert(file);
    publish(log("audio", "preloadEffect", file));
}

unsigned int AudioEngine::playEffect(std::string_view file, bool loop, float pitch, float pan, float gain) {
    EffectInstance e;
    e.id = _nextEffectId++;
    e.file = file;
    e.loop = loop;
    e.pitch = pitch;
    e.pan = pan;
    e.gain = gain;
    e.since = frameclock::frame();
    // Looked up first because emplace may build a std::string before it finds the name already
    // there.
    if (_state.loadedEffects.find(file) == _state.loadedEffects.end()) _state.loadedEffects.emplace(file);
    // Room for the sounds that overlap in play, made once: a steady scene
    // that plays a sound now and then allocates nothing.
    if (_state.effects.capacity() < kEffectsReserved) _state.effects.reserve(kEffectsReserved);
    _state.effects.push_back(e);
    ensureFrameHook();
    AudioCall& c = log("effect", "play", file);
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    c.id = e.id;
    publish(c);
    return e.id;
}

void AudioEngine::stopAllEffects() {
    // Clearing keeps the vector's capacity, so the reserved room serves the next effects. The
    // files stay marked as loaded.
    _state.effects.clear();
    publish(log("effect", "stopAll"));
}

void AudioEngine::pauseAllEffects() {
    // Marks only the effects present now; one started later runs even while these are held.
    for (EffectInstance& e : _state.effects) e.paused = true;
    publish(log("effect", "pauseAll"));
}

void AudioEngine::resumeAllEffects() {
    for (EffectInstance& e : _state.effects) {
        // Only paused effects get a new start frame. Stamping a running one as well would make it
        // miss this frame's advance when the call comes before the frame hook.
        if (e.paused) e.since = frameclock::frame();
        e.paused = false;
    }
    publish(log("effect", "resumeAll"));
}

void AudioEngine::setEffectsVolume(float volume) {
    _state.effectsVolume = clampVolume(volume);
    AudioCall& c = log("audio", "effectsVolume");
    c.value = volume;
    publish(c);
}

// ---- Lengths ------------------------------------------------------------------

void AudioEngine::setSoundLength(const std::string& file, double seconds) {
    _lengths[file] = seconds;
    forgetKeptLengths();
}

void AudioEngine::setDefaultSoundLength(double seconds) {
    _defaultLength = seconds;
    forgetKeptLengths();
}

void AudioEngine::forgetKeptLengths() {
    // Positions are not touched, so a shorter length can end a sound at its next advance: a
    // one-shot effect 2.0 s in stops when its length is set to 1.5.
    _musicLength = -1.0;
    for (EffectInstance& e : _state.effects) e.length = -1.0;
}

double AudioEngine::soundLength(std::string_view file) {
    auto it = _lengths.find(file);
    if (it != _lengths.end()) return it->second;
    // Reached only when no set length names the file, so set lengths win over the manifest and can
    // spare reading it.
    loadManifest();
    it = _manifest.find(file);
    return it != _manifest.end() ? it->second : _defaultLength;
}

void AudioEngine::loadManifest() {
    if (_manifestLoaded) return;
    // Set before the read, so a manifest that gives nothing is not tried again at every lookup.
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
        // Blank lines and lines holding only a comment are passed over in silence, but they have
        // been counted, so the number in the message below matches the file.
        if (!(fields >> file)) continue;
        char* end = nullptr;
        // Read as text first, so that strtod shows where the number stopped. `end` stays null when
        // there is no second field.
        const double value = (fields >> seconds) ? std::strtod(seconds.c_str(), &end) : -1.0;
        // This refuses a missing length (null `end`), "3.0s" (stops at the s), "inf", "-2" and a
        // third word on the line. A refused line is logged and the rest are still read.
        if (!end || *end != '\0' || !std::isfinite(value) || value < 0.0 || (fields >> rest)) {
            engine::log("%s:%d: expected a file name and a length in seconds", kLengthManifest, number);
            continue;
        }
        // A later line for the same file replaces the earlier one.
        _manifest[file] = value;
    }
}

}  // namespace engine
