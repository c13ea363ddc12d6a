#include "host/JavaHost.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/JniHelper.h"
#include "service/NativeControllerJni.h"

namespace host {

// What a method of the host class does here.
enum class Act {
    Nothing,        // a void method of a service the desktop lacks
    False,          // a query of such a service
    EmptyString,    // a string query
    VideoLoad,
    VideoIsLoaded,
    VideoIsLoading,
    VideoDisplay,
    VideoIsClose,
    VideoIsReward,
};

struct JavaHost::Method {
    const char* name;
    const char* signature;
    Act act;
};

namespace {

constexpr const char* kTag = "VideoStandIn";

// Every static method of the phone's host class, by name and JNI signature.
const JavaHost::Method kMethods[] = {
    {"openURL", "(Ljava/lang/String;)V", Act::Nothing},
    {"lineDo", "(Ljava/lang/String;)V", Act::Nothing},
    {"lineDoImage", "(Ljava/lang/String;)V", Act::Nothing},
    {"tweet", "(Ljava/lang/String;)V", Act::Nothing},
    {"tweet", "(Ljava/lang/String;Ljava/lang/String;)V", Act::Nothing},
    {"tamvoroUUID", "()Ljava/lang/String;", Act::EmptyString},
    {"firebaseEventContentSelect", "(Ljava/lang/String;Ljava/lang/String;)V", Act::Nothing},
    {"firebaseEventLevel", "(JLjava/lang/String;)V", Act::Nothing},
    {"firebaseEventTutorialBegin", "()V", Act::Nothing},
    {"firebaseEventTutorialComplete", "()V", Act::Nothing},
    {"firebaseEventSpendCurrency", "(Ljava/lang/String;Ljava/lang/String;J)V", Act::Nothing},
    {"bannerLoad", "()V", Act::Nothing},
    {"bannerSetVisible", "(I)V", Act::Nothing},
    {"interstitialLoad", "()V", Act::Nothing},
    {"interstitialIsLoaded", "()Z", Act::False},
    {"interstitialIsLoading", "()Z", Act::False},
    {"interstitialDisplay", "()V", Act::Nothing},
    {"interstitialIsClose", "()Z", Act::False},
    {"movieRewardLoad", "()V", Act::VideoLoad},
    {"movieRewardIsLoaded", "()Z", Act::VideoIsLoaded},
    {"movieRewardIsLoading", "()Z", Act::VideoIsLoading},
    {"movieRewardDisplay", "()V", Act::VideoDisplay},
    {"movieRewardIsClose", "()Z", Act::VideoIsClose},
    {"movieRewardIsReward", "()Z", Act::VideoIsReward},
    {"exitAdDisplay", "()V", Act::Nothing},
    {"showConsentForm", "()V", Act::Nothing},
    {"gdprIsEEArea", "()Z", Act::False},
};

// A Java string of this VM: its UTF-16 units.
struct StandInString : _jstring {
    std::vector<jchar> units;
};

// The environment and the VM carry the host they belong to, so the JNI
// functions (plain function pointers) find it.
struct StandInEnv : JNIEnv_ {
    JavaHost* host = nullptr;
};
struct StandInVm : JavaVM_ {
    StandInEnv* env = nullptr;
};

JavaHost& hostOf(JNIEnv* env) { return *static_cast<StandInEnv*>(env)->host; }
const JavaHost::Method& methodOf(jmethodID id) { return *reinterpret_cast<const JavaHost::Method*>(id); }

// ---- The invocation interface: one thread, always attached ----

jint vmGetEnv(JavaVM* vm, void** penv, jint /*version*/) {
    *penv = static_cast<JNIEnv*>(static_cast<StandInVm*>(vm)->env);
    return JNI_OK;
}
jint vmAttach(JavaVM* vm, void** penv, void* /*args*/) { return vmGetEnv(vm, penv, JNI_VERSION_1_6); }
jint vmDetach(JavaVM* /*vm*/) { return JNI_OK; }

// ---- The native interface: what the game's bridge and the engine's helper use ----
// Nothing here throws, so no exception is ever pending.

jint envGetVersion(JNIEnv* /*env*/) { return JNI_VERSION_1_6; }

// The one class there is: the host activity, by the name the game knows it.
jclass envFindClass(JNIEnv* env, const char* name) {
    return name && std::strcmp(name, NativeControllerJni::kDefaultHostClassName) == 0 ? hostOf(env).hostClass()
                                                                                       : nullptr;
}

jmethodID envGetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* sig) {
    if (cls != hostOf(env).hostClass()) return nullptr;
    return reinterpret_cast<jmethodID>(const_cast<JavaHost::Method*>(hostOf(env).findMethod(name, sig)));
}

jmethodID envGetMethodID(JNIEnv* /*env*/, jclass /*cls*/, const char* /*name*/, const char* /*sig*/) {
    return nullptr;
}

void envCallStaticVoidMethodA(JNIEnv* env, jclass /*cls*/, jmethodID id, const jvalue* /*args*/) {
    hostOf(env).callVoid(methodOf(id));
}
jboolean envCallStaticBooleanMethodA(JNIEnv* env, jclass /*cls*/, jmethodID id, const jvalue* /*args*/) {
    return hostOf(env).callBoolean(methodOf(id));
}
jobject envCallStaticObjectMethodA(JNIEnv* env, jclass /*cls*/, jmethodID id, const jvalue* /*args*/) {
    if (methodOf(id).act != Act::EmptyString) return nullptr;
    const jchar none = 0;
    return hostOf(env).newString(&none, 0);
}

jstring envNewString(JNIEnv* env, const jchar* units, jsize length) { return hostOf(env).newString(units, length); }
jsize envGetStringLength(JNIEnv* env, jstring str) {
    const std::vector<jchar>* units = hostOf(env).stringUnits(str);
    return units ? static_cast<jsize>(units->size()) : 0;
}
const jchar* envGetStringChars(JNIEnv* env, jstring str, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_FALSE;
    const std::vector<jchar>* units = hostOf(env).stringUnits(str);
    static const jchar none = 0;
    return units && !units->empty() ? units->data() : &none;
}
void envReleaseStringChars(JNIEnv* /*env*/, jstring /*str*/, const jchar* /*chars*/) {}

void envDeleteLocalRef(JNIEnv* env, jobject ref) { hostOf(env).deleteLocalRef(ref); }
jboolean envExceptionCheck(JNIEnv* /*env*/) { return JNI_FALSE; }
jthrowable envExceptionOccurred(JNIEnv* /*env*/) { return nullptr; }
void envExceptionClear(JNIEnv* /*env*/) {}

}  // namespace

// ---- RewardedVideo ----

void RewardedVideo::load() {
    if (_answer != VideoAnswer::Unavailable && !_playing) _loaded = true;
}

void RewardedVideo::display(double now) {
    if (!_loaded || _playing) {
        engine::androidLog(engine::kLogWarn, kTag, "a rewarded video was to be shown, but none is loaded");
        return;
    }
    _loaded = false;
    _playing = true;
    _rewarded = false;
    _ends = now + kVideoSeconds;
    engine::androidLog(engine::kLogInfo, kTag, "a rewarded video plays (%g s; it will be %s)", kVideoSeconds,
                       videoAnswerName(_answer));
}

bool RewardedVideo::update(double now) {
    // Within a microsecond counts as reached: game time is a sum of frames.
    if (!_playing || now < _ends - 1e-6) return false;
    _playing = false;
    _rewarded = _answer == VideoAnswer::Watched;
    engine::androidLog(engine::kLogInfo, kTag, "%s",
                       _rewarded ? "the rewarded video was watched to its end: rewarded"
                                 : "the rewarded video was closed before its end: no reward");
    return true;
}

double RewardedVideo::secondsLeft(double now) const { return _playing && _ends > now ? _ends - now : 0.0; }

// ---- JavaHost ----

struct JavaHost::Parts {
    JNINativeInterface_ functions{};
    JNIInvokeInterface_ invoke{};
    StandInEnv env;
    StandInVm vm;
    _jclass hostClass;
};

JavaHost::JavaHost(VideoAnswer answer) : _parts(std::make_unique<Parts>()), _video(answer) {
    JNINativeInterface_& f = _parts->functions;
    // The slots the game's bridge and the engine's helper reach; the rest
    // stay null.
    f.GetVersion = envGetVersion;
    f.FindClass = envFindClass;
    f.GetStaticMethodID = envGetStaticMethodID;
    f.GetMethodID = envGetMethodID;
    f.CallStaticVoidMethodA = envCallStaticVoidMethodA;
    f.CallStaticBooleanMethodA = envCallStaticBooleanMethodA;
    f.CallStaticObjectMethodA = envCallStaticObjectMethodA;
    f.NewString = envNewString;
    f.GetStringLength = envGetStringLength;
    f.GetStringChars = envGetStringChars;
    f.ReleaseStringChars = envReleaseStringChars;
    f.DeleteLocalRef = envDeleteLocalRef;
    f.ExceptionCheck = envExceptionCheck;
    f.ExceptionOccurred = envExceptionOccurred;
    f.ExceptionClear = envExceptionClear;
    JNIInvokeInterface_& i = _parts->invoke;
    i.GetEnv = vmGetEnv;
    i.AttachCurrentThread = vmAttach;
    i.AttachCurrentThreadAsDaemon = vmAttach;
    i.DetachCurrentThread = vmDetach;

    _parts->env.functions = &_parts->functions;
    _parts->env.host = this;
    _parts->vm.functions = &_parts->invoke;
    _parts->vm.env = &_parts->env;
}

JavaHost::~JavaHost() {
    if (engine::JniHelper::getJavaVM() == vm()) engine::JniHelper::setJavaVM(nullptr);
    for (jobject s : _strings) delete static_cast<StandInString*>(s);
}

void JavaHost::install() { engine::JniHelper::setJavaVM(vm()); }

void JavaHost::advance(double seconds) {
    _now += seconds;
    _video.update(_now);
}

JNIEnv* JavaHost::env() { return &_parts->env; }
JavaVM* JavaHost::vm() { return &_parts->vm; }
jclass JavaHost::hostClass() { return &_parts->hostClass; }

const JavaHost::Method* JavaHost::findMethod(const char* name, const char* signature) const {
    if (!name || !signature) return nullptr;
    for (const Method& m : kMethods)
        if (std::strcmp(m.name, name) == 0 && std::strcmp(m.signature, signature) == 0) return &m;
    return nullptr;
}

void JavaHost::callVoid(const Method& method) {
    if (method.act == Act::VideoLoad) _video.load();
    else if (method.act == Act::VideoDisplay) _video.display(_now);
}

jboolean JavaHost::callBoolean(const Method& method) {
    bool answer = false;
    switch (method.act) {
        case Act::VideoIsLoaded: answer = _video.isLoaded(); break;
        case Act::VideoIsClose: answer = _video.isClose(); break;
        case Act::VideoIsReward: answer = _video.isReward(); break;
        default: break;  // loading is never reported: a video loads at once
    }
    return answer ? JNI_TRUE : JNI_FALSE;
}

jstring JavaHost::newString(const jchar* units, jsize length) {
    auto* s = new StandInString();
    if (units && length > 0) s->units.assign(units, units + length);
    _strings.insert(s);
    return s;
}

const std::vector<jchar>* JavaHost::stringUnits(jobject ref) const {
    auto found = _strings.find(ref);
    return found == _strings.end() ? nullptr : &static_cast<const StandInString*>(*found)->units;
}

void JavaHost::deleteLocalRef(jobject ref) {
    // The host class is a global object; only strings are made and freed.
    auto found = _strings.find(ref);
    if (found == _strings.end()) return;
    delete static_cast<StandInString*>(*found);
    _strings.erase(found);
}

}  // namespace host
