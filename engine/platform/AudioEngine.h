#pragma once
// The audio engine: one background-music channel and overlapping sound
// effects. Nothing is decoded and files need not exist; what the engine
// keeps is the real state machine, the sounds' clocks and a log of every
// call, stamped with the frame and engine time.
//
// Music channel:
//   preloadBackgroundMusic(f)     marks f loaded
//   playBackgroundMusic(f, loop)  plays f from 0, whatever played or stood
//                                 paused before (f is loaded on demand)
//   stopBackgroundMusic(release)  playing or paused -> stopped; the data is
//                                 kept, or released when `release` is true
//   pauseBackgroundMusic()        playing -> paused, else nothing
//   resumeBackgroundMusic()       paused -> playing, else nothing (so a
//                                 resume after a stop does nothing)
//   isBackgroundMusicPlaying()    true only while playing
// Sound clocks advance by dt in the frame hook at the start of phase 2 of
// every frame, and never while the frame loop is stopped. A sound started
// or resumed in frame N, by any caller, is first advanced in frame N+1. A music played
// once becomes stopped (data kept) when its clock reaches its length; a
// looping one wraps. Effects end the same way after their length; looping
// ones go on until stopAllEffects; paused ones hold still.
//
// Lengths come from a per-file table: entries set by tests (or the host),
// else the stand-in manifest "music_lengths.txt" under the resource root
// when it exists (lines "Sound/bgm_title.mp3 92.5"; '#' starts a comment),
// else the default length, 3.0 s.
//
// Every call is logged (calls(), when kept) and recorded in the platform call log
// under the same event and operation names:
//   {"ev":"music","op":"play|stop|pause|resume|end","file":...,"loop":...}
//     (stop adds "release")
//   {"ev":"effect","op":"play","file":...,"loop":...,"pitch":...,"pan":...,"gain":...,"id":...}
//   {"ev":"effect","op":"stopAll|pauseAll|resumeAll","file":null}
//   {"ev":"audio","op":"preloadMusic|preloadEffect","file":...}
//   {"ev":"audio","op":"musicVolume|effectsVolume","value":...}
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FixedText.h"
#include "engine/core/Ring.h"

namespace engine {

enum class MusicState { Stopped, Playing, Paused };

struct AudioCall;

// What plays the sounds. The engine keeps the state machine, the clocks and
// the log itself; every call (the game's, and a music's end) is handed on
// to the platform as well. The default, headless one plays nothing.
class AudioPlatform {
public:
    virtual ~AudioPlatform() = default;
    virtual void perform(const AudioCall& call) = 0;
};

struct AudioCall {
    long frame = 0;
    double time = 0.0;
    // The trace's words: event "music", "effect" or "audio" and its "op".
    FixedText<8> ev;
    FixedText<16> op;
    // "music play", "effect stopAll", ...
    std::string name() const { return ev + " " + op; }
    FixedText<160> file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    unsigned int id = 0;  // the effect id returned, 0 for other calls
    float value = 0.0f;   // the volume asked for
    bool release = false;  // stopBackgroundMusic(true)
};

struct EffectInstance {
    unsigned int id = 0;
    FixedText<160> file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    bool paused = false;
    double position = 0.0;  // seconds played
    long since = 0;         // the frame it was started or resumed in
    // Its length, looked up the first time its clock is checked against it
    // and kept; below 0 until then (and again when a length is set).
    double length = -1.0;
};

struct AudioState {
    MusicState music = MusicState::Stopped;
    std::string musicFile;  // the last music played (kept when it stops)
    bool musicLoop = false;
    double musicPosition = 0.0;  // seconds into the music
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    std::set<std::string> loadedMusic;
    // Looked up by any text (std::less<>): playing a loaded sound copies no name.
    std::set<std::string, std::less<>> loadedEffects;
    std::vector<EffectInstance> effects;  // playing or paused, in the order started
};

class AudioEngine {
public:
    // Made on first use; a world reset drops it with all its state.
    static AudioEngine* getInstance();

    // ---- Music ----------------------------------------------------------
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return _state.music == MusicState::Playing; }
    // Volumes are clamped to [0, 1].
    float getBackgroundMusicVolume() const { return _state.musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // ---- Effects --------------------------------------------------------
    void preloadEffect(const std::string& file);
    // Returns the new instance's id (> 0, counting up from 1). Loads the
    // file on demand; instances of one file overlap.
    unsigned int playEffect(std::string_view file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const { return _state.effectsVolume; }
    void setEffectsVolume(float volume);

    // ---- Stand-in controls and queries ------------------------------------
    // The implementation that plays the calls; null puts the headless one
    // back (a world reset does too).
    static void setPlatform(std::unique_ptr<AudioPlatform> platform);
    void setSoundLength(const std::string& file, double seconds);
    void setDefaultSoundLength(double seconds);
    // The length used for `file` (table, manifest, default).
    double soundLength(std::string_view file);
    bool isMusicLoaded(const std::string& file) const { return _state.loadedMusic.count(file) != 0; }
    bool isEffectLoaded(const std::string& file) const { return _state.loadedEffects.count(file) != 0; }
    const AudioState& state() const { return _state; }
    // The last kCallLogLimit calls, kept only when asked for
    // (engine/core/Instruments.h).
    const Ring<AudioCall>& calls() const { return _calls; }

    static constexpr double kDefaultSoundLength = 3.0;
    static constexpr size_t kCallLogLimit = 16384;
    // Sounds playing at once that fit without a new allocation.
    static constexpr size_t kEffectsReserved = 32;
    static constexpr const char* kLengthManifest = "music_lengths.txt";

private:
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void ensureFrameHook();
    static bool startedBefore(long since);
    void advance(double dt);
    void loadManifest();
    // The lengths kept by playing sounds are looked up again at their next use.
    void forgetKeptLengths();
    AudioCall& log(const char* ev, const char* op, std::string_view file = std::string_view());
    void publish(const AudioCall& call);
    static void recordOnTimeline(const AudioCall& call);

    AudioState _state;
    Ring<AudioCall> _calls{kCallLogLimit};
    AudioCall _unkept;  // what a call not kept is built in
    unsigned int _nextEffectId = 1;
    long _musicSince = 0;  // the frame the music was started or resumed in
    double _musicLength = -1.0;  // the music's length, kept as an effect's is
    std::map<std::string, double, std::less<>> _lengths;  // set by tests or the host
    std::map<std::string, double, std::less<>> _manifest;
    bool _manifestLoaded = false;
    double _defaultLength = kDefaultSoundLength;
};

}  // namespace engine
