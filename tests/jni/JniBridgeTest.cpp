// The host bridge against a real JVM: every static call the game can make
// must reach the Java host with the exact name, signature and values, and a
// host that lacks a method must cost the game nothing but a false answer.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Instruments.h"
#include "engine/platform/JniHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "service/MovieRewardDispatcher.h"
#include "service/MovieRewardInterface_Android.h"
#include "service/NativeControllerJni.h"

namespace {

using Bridge = NativeControllerJni;
using engine::TraceScalar;

constexpr const char* kHostClass = "com.example.nightdrive.AppActivity";
constexpr const char* kPartialHost = "com/example/nightdrive/PartialHost";

// The share text as the option layer builds it: Japanese, a character outside
// the BMP, ASCII. One definition, two encodings made by the compiler.
#define SHARE_TEXT "夜の峠を走り続けた…止まったら終わり。🚗 達成率42% #ナイトドライブ https://example.com/store"
const char* const kShare = SHARE_TEXT;
const char16_t* const kShare16 = u"" SHARE_TEXT;
#define CHARACTER "運転手𠮷"
const char* const kCharacter = CHARACTER;
const char16_t* const kCharacter16 = u"" CHARACTER;

// What the JVM prints. With -Xcheck:jni it reports JNI misuse (a call made
// with an exception pending, a wrong reference) there, so the tests read it.
std::string& jvmOutput() {
    static std::string text;
    return text;
}

extern "C" jint captureJvmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    jvmOutput() += engine::vformat(format, copy);
    va_end(copy);
    return std::vfprintf(stream, format, args);
}

// One JVM per process: the invocation API cannot create a second one.
JavaVM* jvm() {
    static JavaVM* vm = []() -> JavaVM* {
        std::string classPath = std::string("-Djava.class.path=") + NIGHTDRIVE_JAVA_HOST_JAR;
        std::string checks = "-Xcheck:jni";
        std::string fewerSignals = "-Xrs";
        std::string heap = "-Xmx64m";
        std::string hook = "vfprintf";
        JavaVMOption options[5] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = checks.data();
        options[2].optionString = fewerSignals.data();
        options[3].optionString = heap.data();
        options[4].optionString = hook.data();
        options[4].extraInfo = reinterpret_cast<void*>(&captureJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 5;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
        return created;
    }();
    return vm;
}

// The test's own view of the recording host, through plain JNI.
class Recorder {
public:
    struct Call {
        std::string className, method, descriptor, args;
    };

    explicit Recorder(JNIEnv* env) : m_env(env), m_class(env->FindClass("com/example/nightdrive/HostRecorder")) {
        if (!m_class) m_env->ExceptionClear();
    }
    ~Recorder() {
        if (m_class) m_env->DeleteLocalRef(m_class);
    }
    bool loaded() const { return m_class != nullptr; }

    void reset() {
        m_env->CallStaticVoidMethod(m_class, method("reset", "()V"));
        check("reset");
    }
    void clearCalls() {
        m_env->CallStaticVoidMethod(m_class, method("clearCalls", "()V"));
        check("clearCalls");
    }

    std::vector<Call> calls() {
        std::vector<Call> out;
        const jint n = m_env->CallStaticIntMethod(m_class, method("count", "()I"));
        check("count");
        for (jint i = 0; i < n; ++i)
            out.push_back({text("className", i), text("method", i), text("descriptor", i), text("args", i)});
        return out;
    }

    void setAnswer(const char* name, bool value) {
        jstring s = m_env->NewStringUTF(name);
        m_env->CallStaticVoidMethod(m_class, method("setAnswer", "(Ljava/lang/String;Z)V"), s,
                                    value ? JNI_TRUE : JNI_FALSE);
        check("setAnswer");
        m_env->DeleteLocalRef(s);
    }

    // A null value makes the host's tamvoroUUID return null.
    void setUuid(const std::u16string* value) {
        std::vector<jchar> units;
        if (value) units.assign(value->begin(), value->end());
        const jchar none = 0;
        jstring s = value ? m_env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()))
                          : nullptr;
        m_env->CallStaticVoidMethod(m_class, method("setUuid", "(Ljava/lang/String;)V"), s);
        check("setUuid");
        if (s) m_env->DeleteLocalRef(s);
    }

private:
    jmethodID method(const char* name, const char* signature) {
        jmethodID id = m_env->GetStaticMethodID(m_class, name, signature);
        check(name);
        return id;
    }

    void check(const char* what) {
        if (!m_env->ExceptionCheck()) return;
        m_env->ExceptionDescribe();
        ADD_FAILURE() << "HostRecorder." << what << " threw";
    }

    std::string text(const char* accessor, jint i) {
        auto s = static_cast<jstring>(
            m_env->CallStaticObjectMethod(m_class, method(accessor, "(I)Ljava/lang/String;"), i));
        check(accessor);
        const char* chars = m_env->GetStringUTFChars(s, nullptr);
        std::string out = chars;  // ASCII: the recorder escapes everything else
        m_env->ReleaseStringUTFChars(s, chars);
        m_env->DeleteLocalRef(s);
        return out;
    }

    JNIEnv* m_env;
    jclass m_class;
};

// Argument descriptions as the recorder writes them.
std::string S(std::u16string_view s) {
    std::string out = "\"";
    for (char16_t c : s) {
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        }
    }
    return out + "\"";
}
std::string I(int v) { return "int:" + std::to_string(v); }
std::string J(long long v) { return "long:" + std::to_string(v); }

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
}

using Call = std::function<std::string()>;  // a void call gives "", a query "true"/"false"

template <typename F>
Call doing(F f) {
    return [f] {
        f();
        return std::string();
    };
}
Call asking(bool (*query)()) {
    return [query] { return std::string(query() ? "true" : "false"); };
}

struct HostCall {
    const char* method;
    const char* descriptor;
    Call call;
    std::vector<std::string> javaArgs;
    std::vector<TraceScalar> traceArgs;
};

TraceScalar str(const char* s) { return std::string(s); }

const std::vector<HostCall>& hostCalls() {
    static const std::vector<HostCall> table = {
        {"openURL", "(Ljava/lang/String;)V", doing([] { Bridge::openURL("https://example.com/apps?app_id=7"); }),
         {S(u"https://example.com/apps?app_id=7")}, {str("https://example.com/apps?app_id=7")}},
        {"lineDo", "(Ljava/lang/String;)V", doing([] { Bridge::lineDo(kShare); }), {S(kShare16)}, {str(kShare)}},
        {"lineDoImage", "(Ljava/lang/String;)V", doing([] { Bridge::lineDoImage("Image/share@2x.png"); }),
         {S(u"Image/share@2x.png")}, {str("Image/share@2x.png")}},
        {"tweet", "(Ljava/lang/String;)V", doing([] { Bridge::tweet(kShare); }), {S(kShare16)}, {str(kShare)}},
        {"tweet", "(Ljava/lang/String;Ljava/lang/String;)V", doing([] { Bridge::tweet(kShare, "shot.png"); }),
         {S(kShare16), S(u"shot.png")}, {str(kShare), str("shot.png")}},
        {"tamvoroUUID", "()Ljava/lang/String;", [] { return Bridge::tamvoroUUID(); }, {}, {}},
        {"firebaseEventContentSelect", "(Ljava/lang/String;Ljava/lang/String;)V",
         doing([] { Bridge::firebaseEventContentSelect("share", kCharacter); }), {S(u"share"), S(kCharacter16)},
         {str("share"), str(kCharacter)}},
        {"firebaseEventLevel", "(JLjava/lang/String;)V", doing([] { Bridge::firebaseEventLevel(-1L, kCharacter); }),
         {J(-1), S(kCharacter16)}, {int64_t{-1}, str(kCharacter)}},
        {"firebaseEventTutorialBegin", "()V", doing(&Bridge::firebaseEventTutorialBegin), {}, {}},
        {"firebaseEventTutorialComplete", "()V", doing(&Bridge::firebaseEventTutorialComplete), {}, {}},
        {"firebaseEventSpendCurrency", "(Ljava/lang/String;Ljava/lang/String;J)V",
         doing([] { Bridge::firebaseEventSpendCurrency("retry", "coin", 5000000000L); }),
         {S(u"retry"), S(u"coin"), J(5000000000LL)}, {str("retry"), str("coin"), int64_t{5000000000LL}}},
        {"bannerLoad", "()V", doing(&Bridge::bannerLoad), {}, {}},
        {"bannerSetVisible", "(I)V", doing([] { Bridge::bannerSetVisible(1); }), {I(1)}, {int64_t{1}}},
        {"bannerSetVisible", "(I)V", doing([] { Bridge::bannerSetVisible(0); }), {I(0)}, {int64_t{0}}},
        {"interstitialLoad", "()V", doing(&Bridge::interstitialLoad), {}, {}},
        {"interstitialIsLoaded", "()Z", asking(&Bridge::interstitialIsLoaded), {}, {}},
        {"interstitialIsLoading", "()Z", asking(&Bridge::interstitialIsLoading), {}, {}},
        {"interstitialDisplay", "()V", doing(&Bridge::interstitialDisplay), {}, {}},
        {"interstitialIsClose", "()Z", asking(&Bridge::interstitialIsClose), {}, {}},
        {"movieRewardLoad", "()V", doing(&Bridge::movieRewardLoad), {}, {}},
        {"movieRewardIsLoaded", "()Z", asking(&Bridge::movieRewardIsLoaded), {}, {}},
        {"movieRewardIsLoading", "()Z", asking(&Bridge::movieRewardIsLoading), {}, {}},
        {"movieRewardDisplay", "()V", doing(&Bridge::movieRewardDisplay), {}, {}},
        {"movieRewardIsClose", "()Z", asking(&Bridge::movieRewardIsClose), {}, {}},
        {"movieRewardIsReward", "()Z", asking(&Bridge::movieRewardIsReward), {}, {}},
        {"exitAdDisplay", "()V", doing(&Bridge::exitAdDisplay), {}, {}},
        {"showConsentForm", "()V", doing(&Bridge::showConsentForm), {}, {}},
        {"gdprIsEEArea", "()Z", asking(&Bridge::gdprIsEEArea), {}, {}},
    };
    return table;
}

// What a call answers when the host method did not run or answered nothing.
std::string nothing(const HostCall& c) { return std::string(c.descriptor).back() == 'Z' ? "false" : ""; }

std::string traceArgs(const engine::TraceRecord& r) {
    const std::string json = engine::trace::toJson(r);
    return json.substr(json.find("\"args\":"));
}

std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const auto& e : engine::logcapture::entries())
        if (e.kind == engine::LogKind::Android && e.priority == engine::kLogError) out.push_back(e.text);
    return out;
}

class JavaHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(jvm(), nullptr) << "could not start the JVM";
        engine::JniHelper::setJavaVM(jvm());
        Bridge::setHostClassName(Bridge::kDefaultHostClassName);
        env = engine::JniHelper::getEnv();
        ASSERT_NE(env, nullptr);
        recorder = std::make_unique<Recorder>(env);
        ASSERT_TRUE(recorder->loaded()) << "host classes not on the class path: " << NIGHTDRIVE_JAVA_HOST_JAR;
        recorder->reset();
        engine::instruments::Set kept;  // the trace and the log are read
        kept.trace = kept.log = true;
        engine::instruments::keep(kept);
        engine::trace::clear();
        engine::logcapture::clear();
        jvmOutput().clear();
    }
    void TearDown() override {
        engine::instruments::keep(engine::instruments::resting());
        EXPECT_EQ(jvmOutput().find("WARNING in native method"), std::string::npos) << jvmOutput();
        recorder.reset();
        Bridge::setHostClassName(Bridge::kDefaultHostClassName);
        MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
        engine::JniHelper::setJavaVM(jvm());
    }

    JNIEnv* env = nullptr;
    std::unique_ptr<Recorder> recorder;
};

// Each of the 27 static methods is reached once, by its exact name and
// signature, with the values the game passed: Japanese and non-BMP text
// intact, the long -1 and values past 32 bits, int flags; and each call is
// in the trace with the same values.
TEST_F(JavaHost, EveryStaticCallArrivesWithExactNameSignatureAndArguments) {
    std::set<std::string> reached;
    for (const HostCall& c : hostCalls()) {
        const std::string what = std::string(c.method) + c.descriptor;
        recorder->reset();
        engine::trace::clear();
        EXPECT_EQ(c.call(), nothing(c)) << what;
        const auto calls = recorder->calls();
        ASSERT_EQ(calls.size(), 1u) << what;
        EXPECT_EQ(calls[0].className, kHostClass) << what;
        EXPECT_EQ(calls[0].method, c.method) << what;
        EXPECT_EQ(calls[0].descriptor, c.descriptor) << what;
        EXPECT_EQ(calls[0].args, joined(c.javaArgs)) << what;
        reached.insert(calls[0].method + calls[0].descriptor);

        const auto traced = engine::trace::recordsOf("java");
        ASSERT_EQ(traced.size(), 1u) << what;
        EXPECT_EQ(traced[0].str("method"), c.method);
        const engine::TraceValue* args = traced[0].field("args");
        ASSERT_NE(args, nullptr) << what;
        EXPECT_TRUE(*args == engine::TraceValue(c.traceArgs)) << what << ": " << traceArgs(traced[0]);
    }
    EXPECT_EQ(reached.size(), 27u);
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

// Polled states are true exactly when the Java method returned true.
TEST_F(JavaHost, QueriesAreTrueOnlyForJavaTrue) {
    for (const HostCall& c : hostCalls()) {
        if (std::string(c.descriptor) != "()Z") continue;
        EXPECT_EQ(c.call(), "false") << c.method << " unanswered";
        recorder->setAnswer(c.method, true);
        EXPECT_EQ(c.call(), "true") << c.method;
        EXPECT_EQ(c.call(), "true") << c.method << " again";
        recorder->setAnswer(c.method, false);
        EXPECT_EQ(c.call(), "false") << c.method;
    }
}

TEST_F(JavaHost, ReturnedStringComesBackAsUtf8) {
    const std::u16string id = u"端末-🚗-0042";
    recorder->setUuid(&id);
    EXPECT_EQ(Bridge::tamvoroUUID(), "端末-🚗-0042");
    const std::u16string broken = std::u16string(u"id") + char16_t(0xD800);
    recorder->setUuid(&broken);
    EXPECT_EQ(Bridge::tamvoroUUID(), "id\xEF\xBF\xBD");
    recorder->setUuid(nullptr);
    EXPECT_EQ(Bridge::tamvoroUUID(), "");
}

// Text handed to Java is never unsafe for the JVM: a null pointer arrives as
// null, malformed UTF-8 as replacement characters.
TEST_F(JavaHost, MalformedOrMissingTextReachesJavaSafely) {
    const std::u16string bad = u"\uFFFD";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {nullptr, "null"},
        {"", S(u"")},
        {"a\xFFz", S(u"a" + bad + u"z")},
        {"\xE3\x81", S(bad)},
        {"\xED\xA0\xBD\xED\xBA\x97", S(bad + bad + bad + bad + bad + bad)},
        {"\xC0\x80", S(bad + bad)},
    };
    for (const auto& [text, expected] : cases) {
        recorder->reset();
        Bridge::lineDo(text);
        const auto calls = recorder->calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args, expected);
    }
    EXPECT_EQ(errorLines(), std::vector<std::string>{});
}

// A host lacking a method (or having it with another signature) makes that
// call a no-op and its query false, every time; a method that throws answers
// false too, and the next call works because the exception was cleared.
TEST_F(JavaHost, HostLackingMethodsCostsOnlyFalseAnswers) {
    Bridge::setHostClassName(kPartialHost);
    recorder->setAnswer("movieRewardIsLoaded", true);
    recorder->setAnswer("gdprIsEEArea", true);
    recorder->setAnswer("movieRewardIsClose", true);
    struct Step {
        const char* what;
        Call call;
        std::string answer;
        std::string javaArgs;  // "-" when the host method must not run
        std::string logged;    // part of the error line, "" for none
    };
    const std::vector<Step> script = {
        {"tweet with picture", doing([] { Bridge::tweet(kShare, "shot.png"); }), "", "-",
         "static method not found: com/example/nightdrive/PartialHost.tweet(Ljava/lang/String;Ljava/lang/String;)V"},
        {"interstitialIsLoaded", asking(&Bridge::interstitialIsLoaded), "false", "-", "interstitialIsLoaded()Z"},
        {"interstitialIsLoaded again", asking(&Bridge::interstitialIsLoaded), "false", "-", "interstitialIsLoaded()Z"},
        {"lineDo", doing([] { Bridge::lineDo(kShare); }), "", "-", "lineDo(Ljava/lang/String;)V"},
        {"bannerSetVisible(boolean) only", doing([] { Bridge::bannerSetVisible(1); }), "", "-", "bannerSetVisible(I)V"},
        {"interstitialIsClose returning int", asking(&Bridge::interstitialIsClose), "false", "-",
         "interstitialIsClose()Z"},
        {"movieRewardIsLoaded throws", asking(&Bridge::movieRewardIsLoaded), "false", "",
         "movieRewardIsLoaded threw java.lang.IllegalStateException: advert service gone"},
        {"tamvoroUUID throws", [] { return Bridge::tamvoroUUID(); }, "", "", "tamvoroUUID threw"},
        {"tweet", doing([] { Bridge::tweet(kShare); }), "", S(kShare16), ""},
        {"gdprIsEEArea", asking(&Bridge::gdprIsEEArea), "true", "", ""},
        {"movieRewardIsClose", asking(&Bridge::movieRewardIsClose), "true", "", ""},
        {"openURL", doing([] { Bridge::openURL("https://example.com/privacy"); }), "",
         S(u"https://example.com/privacy"), ""},
    };
    for (const Step& step : script) {
        recorder->clearCalls();
        engine::logcapture::clear();
        EXPECT_EQ(step.call(), step.answer) << step.what;
        const auto calls = recorder->calls();
        if (step.javaArgs == "-") {
            EXPECT_TRUE(calls.empty()) << step.what;
        } else {
            ASSERT_EQ(calls.size(), 1u) << step.what;
            EXPECT_EQ(calls[0].className, "com.example.nightdrive.PartialHost");
            EXPECT_EQ(calls[0].args, step.javaArgs) << step.what;
        }
        const auto errors = errorLines();
        if (step.logged.empty()) {
            EXPECT_TRUE(errors.empty()) << step.what << ": " << (errors.empty() ? "" : errors[0]);
        } else {
            ASSERT_EQ(errors.size(), 1u) << step.what;
            EXPECT_NE(errors[0].find(step.logged), std::string::npos) << errors[0];
        }
    }
    // Missing or not, the game's every request is in the trace.
    EXPECT_EQ(engine::trace::recordsOf("java").size(), script.size());
}

// Without the host class, or without a JVM at all (the desktop host), every
// call takes the missing-method path: nothing runs, queries answer false, the
// id is empty, and the trace still shows each request with its values.
TEST_F(JavaHost, WithoutHostClassOrJvmEveryCallIsTracedAndAnswersDefaults) {
    const std::vector<std::pair<const char*, std::function<void()>>> setups = {
        {"no host class", [] { Bridge::setHostClassName("com/example/nightdrive/NoSuchHost"); }},
        {"no JVM", [] { engine::JniHelper::setJavaVM(nullptr); }},
    };
    for (const auto& [what, setup] : setups) {
        setup();
        engine::logcapture::clear();
        for (const HostCall& c : hostCalls()) {
            engine::trace::clear();
            EXPECT_EQ(c.call(), nothing(c)) << what << ": " << c.method;
            const auto traced = engine::trace::recordsOf("java");
            ASSERT_EQ(traced.size(), 1u);
            EXPECT_EQ(traced[0].str("method"), c.method);
            EXPECT_TRUE(*traced[0].field("args") == engine::TraceValue(c.traceArgs)) << traceArgs(traced[0]);
        }
        const size_t expectedErrors = std::string(what) == "no JVM" ? 1u : hostCalls().size();
        EXPECT_EQ(errorLines().size(), expectedErrors) << what;
        engine::JniHelper::setJavaVM(jvm());
        Bridge::setHostClassName(Bridge::kDefaultHostClassName);
        EXPECT_TRUE(recorder->calls().empty()) << what;
    }
}

// The game installs the Android implementation; the rewarded-video state the
// host reports is what the game sees through the dispatcher.
TEST_F(JavaHost, DispatcherReachesTheHostThroughTheAndroidImplementation) {
    MovieRewardDispatcher* rewards = MovieRewardDispatcher::getInstance();
    rewards->SetInterface(new MovieRewardInterface_Android);
    recorder->setAnswer("movieRewardIsLoaded", true);
    rewards->Load();
    EXPECT_TRUE(rewards->IsLoaded());
    rewards->Display();
    EXPECT_FALSE(rewards->IsClose());
    std::vector<std::string> methods;
    for (const auto& c : recorder->calls()) methods.push_back(c.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"movieRewardLoad", "movieRewardIsLoaded", "movieRewardDisplay",
                                                  "movieRewardIsClose"}));
}

// A thread that is not yet attached to the JVM is attached for its call.
TEST_F(JavaHost, CallFromAnUnattachedThreadArrives) {
    std::thread worker([] { Bridge::tweet("別スレッド"); });
    worker.join();
    const auto calls = recorder->calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, S(u"別スレッド"));
}

}  // namespace
