/*
 * Bridges native code to static Java methods: it finds the calling thread's JNIEnv, looks up
 * classes and methods, converts strings and clears Java exceptions. setJavaVM has to come first,
 * since getEnv starts from the stored VM and the method lookup starts from getEnv. A thread the VM
 * does not know is attached on demand and detached when it ends. Failures are reported through
 * return values, and no exception from a failed lookup is left pending.
 */
#include "engine/platform/JniHelper.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Utf16.h"

namespace engine {
namespace {

constexpr const char* kTag = "JniHelper";
constexpr jint kJniVersion = JNI_VERSION_1_6;

struct JniState {
    JavaVM* vm = nullptr;
    // Without a JVM every call would fail the same way; say so once.
    bool reportedNoVm = false;
};

JniState& state() {
    static JniState s;
    return s;
}

// Detaches a thread that getEnv attached when that thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    // The pointer is set only on threads getEnv attached itself. Threads that were already
    // attached, such as Java's own, keep it null and are left alone.
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// The text of a Java exception object (its toString), or a placeholder.
std::string describe(JNIEnv* env, jthrowable error) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    if (objectClass) {
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto str = static_cast<jstring>(env->CallObjectMethod(error, toString));
            // toString is Java code and may throw itself; its result is used only when it did not,
            // and the placeholder stands otherwise.
            if (!env->ExceptionCheck() && str) text = JniHelper::jstring2string(env, str);
            if (str) env->DeleteLocalRef(str);
        }
        env->DeleteLocalRef(objectClass);
    }
    env->ExceptionClear();
    return text;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    JniState& s = state();
    s.vm = vm;
    // A changed VM arms the one-time report again.
    s.reportedNoVm = false;
}

JavaVM* JniHelper::getJavaVM() { return state().vm; }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = state().vm;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; any other result, such as an unsupported
    // version, is final.
    if (rc != JNI_EDETACHED) {
        androidLog(kLogError, kTag, "GetEnv failed with %d", static_cast<int>(rc));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env) {
        androidLog(kLogError, kTag, "could not attach the thread to the Java VM");
        return nullptr;
    }
    t_attachment.vm = vm;
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Emptied first, so a failed lookup never leaves the caller with an earlier call's class or
    // method.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) {
        JniState& s = state();
        if (!s.reportedNoVm) {
            s.reportedNoVm = true;
            androidLog(kLogError, kTag, "no Java VM: static Java calls are skipped (first: %s.%s%s)", className,
                       methodName, signature);
        }
        return false;
    }
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        androidLog(kLogError, kTag, "class not found: %s (calling %s%s)", className, methodName, signature);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        androidLog(kLogError, kTag, "static method not found: %s.%s%s", className, methodName, signature);
        return false;
    }
    info.env = env;
    // The class is a local reference that passes to the caller on success; the failure path above
    // deletes it here.
    info.classID = cls;
    info.methodID = method;
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const char* utf8) {
    if (!env || !utf8) return nullptr;
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes characters
    // beyond U+FFFF differently from standard UTF-8.
    const std::u16string text = utf8ToUtf16(utf8);
    const std::vector<jchar> units(text.begin(), text.end());
    const jchar none = 0;  // some JNI checkers reject a null buffer even for ""
    return env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
}

std::string JniHelper::jstring2string(JNIEnv* env, jstring str) {
    if (!env || !str) return std::string();
    const jsize length = env->GetStringLength(str);
    const jchar* chars = env->GetStringChars(str, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return std::string();
    }
    // Copied by length, since GetStringChars does not promise a terminating zero and the text may
    // contain zeros.
    const std::u16string units(chars, chars + length);
    std::string out = utf16ToUtf8(units);
    env->ReleaseStringChars(str, chars);
    return out;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before describe, which makes JNI calls of its own; the local reference in error
    // keeps the exception object alive meanwhile.
    env->ExceptionClear();
    const std::string text = error ? describe(env, error) : std::string("(unknown)");
    if (error) env->DeleteLocalRef(error);
    androidLog(kLogError, kTag, "%s threw %s", context ? context : "Java call", text.c_str());
    return true;
}

}  // namespace engine
