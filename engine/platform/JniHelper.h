#pragma once
// The engine's seam to the Java host: static Java calls through JNI.
//
// The process has at most one JVM. On the phone the host activity owns it and
// hands it over with setJavaVM; the desktop host has none by default, and then
// every look-up fails (logged once) so that callers take their "method
// missing" path. Tests may start a JVM in-process and hand it over.
#include <jni.h>

#include <string>

namespace engine {

// What a static method look-up yields. The class is a local reference that
// the caller deletes once its call is done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // The JVM to call into; null (the default) means there is none.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's JNI environment. A thread that is not yet attached
    // is attached, and detached again when it ends. Null without a JVM or when
    // attaching fails.
    static JNIEnv* getEnv();

    // Looks up a static method by class name ("a/b/C"), method name and JNI
    // signature. On success fills info and returns true. On failure (no JVM,
    // class or method missing) writes an error line to the log, clears the
    // pending Java exception, leaves no local reference behind and returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // A new local Java string holding the UTF-8 text, built from its UTF-16
    // form so that characters outside the Basic Multilingual Plane survive
    // (the JNI UTF-8 constructor takes modified UTF-8 and would mangle them).
    // Invalid UTF-8 becomes U+FFFD. Null for a null text; null with an
    // exception pending when the JVM is out of memory.
    static jstring newString(JNIEnv* env, const char* utf8);

    // A Java string as standard UTF-8 (unpaired surrogates become U+FFFD);
    // empty for null.
    static std::string jstring2string(JNIEnv* env, jstring str);

    // When a Java exception is pending: logs it with the context, clears it
    // and returns true. JNI forbids most calls while one is pending.
    static bool clearException(JNIEnv* env, const char* context);
};

}  // namespace engine
