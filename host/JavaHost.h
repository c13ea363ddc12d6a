#pragma once
// The desktop's stand-in for the phone's Java host activity: a Java VM of
// the host's own making, in this process, that answers the static calls the
// game makes to its host class through JNI. The game's bridge, its service
// implementations and the trace's "java" events stay what they are on the
// phone; only the answers come from here.
//
// It plays the part of one service, the rewarded video, in one of three
// ways the player picks (--video):
//
//   watched      a video is loaded once the game asks for one; shown, it
//                plays for kVideoSeconds of game time, then closes and counts
//                as rewarded
//   declined     the same, but closed without the reward
//   unavailable  no video ever loads (the host then installs no VM at all,
//                as before there was a stand-in)
//
// Every other method of the host class does nothing and answers false (or
// an empty string), as the desktop has none of those services.
#include <jni.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/VideoAnswer.h"

namespace host {

// How long a shown video plays before it closes, in seconds of game time.
constexpr double kVideoSeconds = 5.0;

// The rewarded video as the advert service on the phone keeps it: loaded by
// a load request, used up by being shown, closed when it has played.
class RewardedVideo {
public:
    explicit RewardedVideo(VideoAnswer answer) : _answer(answer) {}

    void load();
    bool isLoaded() const { return _loaded; }
    // Starts the loaded video at game time `now`; without one it does nothing.
    void display(double now);
    // Ends a video that has played its time by `now`; true when it ended here.
    bool update(double now);
    // Closed: no video is playing (before the first one, too).
    bool isClose() const { return !_playing; }
    // The last video closed with its reward.
    bool isReward() const { return _rewarded; }

    bool playing() const { return _playing; }
    double secondsLeft(double now) const;

private:
    VideoAnswer _answer;
    bool _loaded = false;
    bool _playing = false;
    bool _rewarded = false;
    double _ends = 0.0;
};

class JavaHost {
public:
    explicit JavaHost(VideoAnswer answer);
    // Takes the VM back from the engine if it still holds this one.
    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    // Hands the VM to the engine's JNI helper: from now on the game's static
    // Java calls are answered here.
    void install();

    // Game time passes (the host's frames, background ones included).
    void advance(double seconds);

    const RewardedVideo& video() const { return _video; }
    double now() const { return _now; }

    // The VM's environment (for the JNI functions and the tests).
    JNIEnv* env();
    JavaVM* vm();

    // Called by the JNI functions.
    struct Method;
    const Method* findMethod(const char* name, const char* signature) const;
    jclass hostClass();
    jboolean callBoolean(const Method& method);
    void callVoid(const Method& method);
    jstring newString(const jchar* units, jsize length);
    // Null for a reference that is not one of this VM's strings.
    const std::vector<jchar>* stringUnits(jobject ref) const;
    void deleteLocalRef(jobject ref);
    size_t liveStrings() const { return _strings.size(); }

private:
    struct Parts;
    std::unique_ptr<Parts> _parts;
    RewardedVideo _video;
    double _now = 0.0;
    std::set<jobject> _strings;
};

}  // namespace host
