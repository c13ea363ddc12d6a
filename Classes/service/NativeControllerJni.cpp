/*
 * Turns each bridge function into one static Java call. The short functions at the end pair a
 * method name with a JNI signature and go through callVoid or callBool, or straight to callHost,
 * which traces the call, finds the method, converts the arguments, calls and cleans up. The host
 * class name is the only state kept here between calls; it is read anew for each call, so it must
 * be set before the first call meant for that class. A failed call ends in a default answer, not
 * an error.
 */
#include "service/NativeControllerJni.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/platform/JniHelper.h"
#include "engine/core/Trace.h"

namespace {

// One argument of a host call: a UTF-8 string, a Java int or a Java long.
struct JavaArg {
    enum class Kind { String, Int, Long };
    Kind kind;
    const char* text = nullptr;
    int64_t number = 0;

    // The constructors are implicit so that a braced list such as {level, character} can mix
    // types. The C++ type alone picks the kind, so it must agree with the signature: an int for I,
    // a long for J.
    JavaArg(const char* s) : kind(Kind::String), text(s) {}
    JavaArg(int v) : kind(Kind::Int), number(v) {}
    // A C long is 32 bits on some phones; the Java long gets its sign-extended value.
    JavaArg(long v) : kind(Kind::Long), number(static_cast<int64_t>(v)) {}
};

// Picks the JNI call function, so it must match the return type at the end of the signature: V, Z
// or a Java string.
enum class JavaResult { Void, Boolean, String };

// Left as constructed, it is the answer of every call that fails.
struct HostAnswer {
    bool flag = false;  // true only when the Java method returned true
    std::string text;
};

// A local static is built on first use, so the name is ready even for a call made during static
// initialisation.
std::string& hostClass() {
    static std::string name = NativeControllerJni::kDefaultHostClassName;
    return name;
}

void traceCall(const char* method, std::initializer_list<JavaArg> args) {
    if (!engine::trace::wanted("java")) return;
    std::vector<engine::TraceScalar> values;
    for (const JavaArg& a : args) {
        // Int and long arguments are both traced as plain 64-bit numbers, and a null string as
        // null, which keeps it distinct from an empty one.
        if (a.kind != JavaArg::Kind::String)
            values.emplace_back(a.number);
        else if (a.text)
            values.emplace_back(std::string(a.text));
        else
            values.emplace_back(nullptr);
    }
    engine::trace::record("java", {{"method", std::string(method)}, {"args", std::move(values)}});
}

// One static call: look up, convert the arguments, call by result kind, then
// release every local reference the call made.
HostAnswer callHost(const char* method, const char* signature, JavaResult result,
                    std::initializer_list<JavaArg> args) {
    traceCall(method, args);
    HostAnswer answer;
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, hostClass().c_str(), method, signature)) return answer;
    JNIEnv* env = info.env;

    std::vector<jvalue> values;
    std::vector<jstring> strings;
    bool converted = true;
    for (const JavaArg& a : args) {
        jvalue v{};
        // A jvalue is a union and the JVM reads the member the signature names, so the matching
        // one must be filled. For firebaseEventLevel(12, "a") with (JLjava/lang/String;)V, the
        // first value sets j to 12 and the second sets l.
        switch (a.kind) {
            case JavaArg::Kind::String:
                v.l = engine::JniHelper::newString(env, a.text);
                // A null text is no failure. A text that yields no jstring cancels the call, but
                // the loop runs on and the strings already made are still released below.
                if (a.text && !v.l) converted = false;
                strings.push_back(static_cast<jstring>(v.l));
                break;
            case JavaArg::Kind::Int: v.i = static_cast<jint>(a.number); break;
            case JavaArg::Kind::Long: v.j = static_cast<jlong>(a.number); break;
        }
        values.push_back(v);
    }

    if (converted) {
        const jvalue* argv = values.empty() ? nullptr : values.data();
        switch (result) {
            case JavaResult::Void: env->CallStaticVoidMethodA(info.classID, info.methodID, argv); break;
            case JavaResult::Boolean:
                answer.flag = env->CallStaticBooleanMethodA(info.classID, info.methodID, argv) == JNI_TRUE;
                break;
            case JavaResult::String: {
                auto str = static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, argv));
                // With an exception pending the returned string must not be read, as most JNI
                // functions are forbidden then. DeleteLocalRef is one of the few still allowed.
                if (str && !env->ExceptionCheck()) answer.text = engine::JniHelper::jstring2string(env, str);
                if (str) env->DeleteLocalRef(str);
                break;
            }
        }
    }
    // A host method that throws (or a string the JVM had no room for) leaves
    // an exception pending; the game must not carry it into its next JNI call.
    if (engine::JniHelper::clearException(env, method)) answer = HostAnswer{};

    // Local references otherwise last until native code returns to Java, so a long-running native
    // loop could fill the JVM's table. This also runs when the call was cancelled or threw.
    for (jstring s : strings)
        if (s) env->DeleteLocalRef(s);
    env->DeleteLocalRef(info.classID);
    return answer;
}

constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";

// The defaults suit a method without arguments; a caller that passes some must give the signature
// too, with the types in the same order.
void callVoid(const char* method, const char* signature = kVoid, std::initializer_list<JavaArg> args = {}) {
    callHost(method, signature, JavaResult::Void, args);
}

// False can mean that Java said no or that the call failed; the caller cannot tell which.
bool callBool(const char* method) { return callHost(method, kBool, JavaResult::Boolean, {}).flag; }

}  // namespace

// The name is copied and takes effect at the next call. A reference obtained earlier from
// hostClassName shows the new name too.
void NativeControllerJni::setHostClassName(const std::string& className) { hostClass() = className; }
const std::string& NativeControllerJni::hostClassName() { return hostClass(); }

void NativeControllerJni::openURL(const char* url) { callVoid("openURL", kString, {url}); }
void NativeControllerJni::lineDo(const char* text) { callVoid("lineDo", kString, {text}); }
void NativeControllerJni::lineDoImage(const char* imagePath) { callVoid("lineDoImage", kString, {imagePath}); }
void NativeControllerJni::tweet(const char* text) { callVoid("tweet", kString, {text}); }
// Both overloads use the Java name tweet; the signature with two strings is what selects this one.
void NativeControllerJni::tweet(const char* text, const char* imagePath) {
    callVoid("tweet", kTwoStrings, {text, imagePath});
}

std::string NativeControllerJni::tamvoroUUID() {
    return callHost("tamvoroUUID", "()Ljava/lang/String;", JavaResult::String, {}).text;
}

void NativeControllerJni::firebaseEventContentSelect(const char* contentType, const char* itemId) {
    callVoid("firebaseEventContentSelect", kTwoStrings, {contentType, itemId});
}
void NativeControllerJni::firebaseEventLevel(long level, const char* character) {
    callVoid("firebaseEventLevel", "(JLjava/lang/String;)V", {level, character});
}
void NativeControllerJni::firebaseEventTutorialBegin() { callVoid("firebaseEventTutorialBegin"); }
void NativeControllerJni::firebaseEventTutorialComplete() { callVoid("firebaseEventTutorialComplete"); }
void NativeControllerJni::firebaseEventSpendCurrency(const char* itemName, const char* currencyName, long value) {
    callVoid("firebaseEventSpendCurrency", "(Ljava/lang/String;Ljava/lang/String;J)V", {itemName, currencyName, value});
}

void NativeControllerJni::bannerLoad() { callVoid("bannerLoad"); }
// The int reaches Java unchanged, not reduced to 0 or 1.
void NativeControllerJni::bannerSetVisible(int visible) { callVoid("bannerSetVisible", "(I)V", {visible}); }

void NativeControllerJni::interstitialLoad() { callVoid("interstitialLoad"); }
bool NativeControllerJni::interstitialIsLoaded() { return callBool("interstitialIsLoaded"); }
bool NativeControllerJni::interstitialIsLoading() { return callBool("interstitialIsLoading"); }
void NativeControllerJni::interstitialDisplay() { callVoid("interstitialDisplay"); }
bool NativeControllerJni::interstitialIsClose() { return callBool("interstitialIsClose"); }

void NativeControllerJni::movieRewardLoad() { callVoid("movieRewardLoad"); }
bool NativeControllerJni::movieRewardIsLoaded() { return callBool("movieRewardIsLoaded"); }
bool NativeControllerJni::movieRewardIsLoading() { return callBool("movieRewardIsLoading"); }
void NativeControllerJni::movieRewardDisplay() { callVoid("movieRewardDisplay"); }
bool NativeControllerJni::movieRewardIsClose() { return callBool("movieRewardIsClose"); }
bool NativeControllerJni::movieRewardIsReward() { return callBool("movieRewardIsReward"); }

void NativeControllerJni::exitAdDisplay() { callVoid("exitAdDisplay"); }
void NativeControllerJni::showConsentForm() { callVoid("showConsentForm"); }
bool NativeControllerJni::gdprIsEEArea() { return callBool("gdprIsEEArea"); }
