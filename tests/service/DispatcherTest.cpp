/*
 * Checks the game's service dispatchers, singletons that pass each call to an installed
 * implementation or answer a fixed default without one. A table of operations is run twice, once
 * with nothing installed and once through the Android implementations without a JVM, and each
 * answer is compared along with the Java calls found in the trace. The remaining tests cover
 * ownership: a dispatcher deletes what it held when given something else, but not when given the
 * same pointer again. Since the dispatchers, the trace and the log outlive a test, the fixture
 * empties them before each test and uninstalls the implementations again after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Instruments.h"
#include "engine/platform/JniHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "service/BannerAdDispatcher.h"
#include "service/BannerAdInterface_Android.h"
#include "service/CommonDispatcher.h"
#include "service/CommonInterface_Android.h"
#include "service/ExitAdDispatcher.h"
#include "service/ExitAdInterface_Android.h"
#include "service/FirebaseDispatcher.h"
#include "service/FirebaseInterface_Android.h"
#include "service/GDPRDispatcher.h"
#include "service/GDPRInterface_Android.h"
#include "service/InterstitialDispatcher.h"
#include "service/InterstitialInterface_Android.h"
#include "service/LineDispatcher.h"
#include "service/LineInterface_Android.h"
#include "service/MovieRewardDispatcher.h"
#include "service/MovieRewardInterface_Android.h"
#include "service/TwitterDispatcher.h"
#include "service/TwitterInterface_Android.h"

namespace {

// Passing null deletes the held implementation and brings the defaults back. A dispatcher left out
// here would carry its implementation over into the next test, so this list and the one in
// installAndroid have to name the same services.
void uninstallAll() {
    CommonDispatcher::getInstance()->SetInterface(nullptr);
    FirebaseDispatcher::getInstance()->SetInterface(nullptr);
    LineDispatcher::getInstance()->SetInterface(nullptr);
    TwitterDispatcher::getInstance()->SetInterface(nullptr);
    InterstitialDispatcher::getInstance()->SetInterface(nullptr);
    MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
    ExitAdDispatcher::getInstance()->SetInterface(nullptr);
    BannerAdDispatcher::getInstance()->SetInterface(nullptr);
    GDPRDispatcher::getInstance()->SetInterface(nullptr);
}

// Ownership of each new object passes to its dispatcher, so nothing is deleted here; uninstallAll
// in TearDown releases them.
void installAndroid() {
    CommonDispatcher::getInstance()->SetInterface(new CommonInterface_Android);
    FirebaseDispatcher::getInstance()->SetInterface(new FirebaseInterface_Android);
    LineDispatcher::getInstance()->SetInterface(new LineInterface_Android);
    TwitterDispatcher::getInstance()->SetInterface(new TwitterInterface_Android);
    InterstitialDispatcher::getInstance()->SetInterface(new InterstitialInterface_Android);
    MovieRewardDispatcher::getInstance()->SetInterface(new MovieRewardInterface_Android);
    ExitAdDispatcher::getInstance()->SetInterface(new ExitAdInterface_Android);
    BannerAdDispatcher::getInstance()->SetInterface(new BannerAdInterface_Android);
    GDPRDispatcher::getInstance()->SetInterface(new GDPRInterface_Android);
}

// The "java" trace records as `method args-json`, one a line.
std::string javaCalls() {
    // Stays empty when no Java call was recorded, which is what the tests compare with for
    // operations that make none.
    std::string out;
    for (const auto& r : engine::trace::recordsOf("java")) {
        const std::string json = engine::trace::toJson(r);
        // The search text "args": is 7 characters long, so adding 7 lands on the first character
        // of its value. The cut runs to the end of the record, which works only while args is the
        // last field: a record ending in "args":[0]} leaves [0]} and, after the pop below, [0].
        out += r.str("method") + " " + json.substr(json.find("\"args\":") + 7);
        out.pop_back();  // the record's closing brace
        out += "\n";
    }
    return out;
}

// Gives each test uninstalled dispatchers, an empty trace and an empty log, with both kinds of
// recording switched on.
class Dispatchers : public ::testing::Test {
protected:
    void SetUp() override {
        uninstallAll();
        engine::JniHelper::setJavaVM(nullptr);  // no JVM, and its one error line is due again
        engine::instruments::Set kept;  // the trace and the log are read
        kept.trace = kept.log = true;
        engine::instruments::keep(kept);
        // Cleared last, so that nothing recorded earlier, by another test or by the steps above,
        // is counted in this one.
        engine::trace::clear();
        engine::logcapture::clear();
    }
    void TearDown() override {
        uninstallAll();
        // The choice of instruments is global, so it is put back for the tests that follow.
        engine::instruments::keep(engine::instruments::resting());
    }
};

// One game-side operation: what it answers with nothing installed, what it
// answers through the Android implementation on a machine without a JVM, and
// the Java call it asks of the host ("" when it makes none).
struct Operation {
    // Used only to label a failure, since the rows are checked in a loop.
    const char* name;
    // Takes no arguments because the row's closure holds them, so a test can repeat the same call
    // as often as it likes.
    std::function<int()> call;  // a bool answer as 0/1; void operations give 0
    // Mostly 0, but 1 for the two IsClose queries, so that a game waiting for an advert to close
    // is not held up, and -1 for GetResult.
    int withoutInterface;
    int throughAndroid;
    // Written as javaCalls gives it, method, space, JSON array, but without the newline at the
    // end.
    std::string javaCall;
};

// Mixes Japanese text, a character outside the Basic Multilingual Plane, a percent sign and a URL,
// to show that shared text reaches the bridge unaltered. The expected calls paste it between
// quotes as it is, so it must not contain a quote or backslash, which JSON would escape.
const char* const kShare = "夜の峠を走り続けた。🚗 達成率 42% https://example.com/store";

// Wraps a callable of any return type that converts to int, or of none, so that the table can hold
// them side by side. The callable is copied into the closure and outlives the temporary it came
// from.
template <typename F>
std::function<int()> op(F f) {
    return [f] {
        // The choice has to be made at compile time: for a void callable the cast in the other
        // branch would not compile.
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            return 0;
        } else {
            // A bool true becomes 1 and false 0, while an int such as GetResult's -1 passes
            // unchanged.
            return static_cast<int>(f());
        }
    };
}

const std::vector<Operation>& operations() {
    // Built once, on first use. The closures look up the dispatcher when they are called, not when
    // the table is built, so the same rows serve whichever implementation is installed. Rows with
    // an empty last field expect no Java call even with Android installed. The 5000000000 in
    // EventSpendCurrency does not fit in 32 bits, so a narrowed amount would show in the trace.
    static const std::vector<Operation> table = {
        {"UrlOpen", op([] { CommonDispatcher::getInstance()->UrlOpen("https://example.com/apps?app_id=7"); }), 0, 0,
         R"(openURL ["https://example.com/apps?app_id=7"])"},
        {"EventContentSelect", op([] { FirebaseDispatcher::getInstance()->EventContentSelect("share", "line"); }), 0,
         0, R"(firebaseEventContentSelect ["share","line"])"},
        {"EventLevel", op([] { FirebaseDispatcher::getInstance()->EventLevel(-1L, "運転手"); }), 0, 0,
         R"(firebaseEventLevel [-1,"運転手"])"},
        {"EventTutorialBegin", op([] { FirebaseDispatcher::getInstance()->EventTutorialBegin(); }), 0, 0,
         "firebaseEventTutorialBegin []"},
        {"EventTutorialComplete", op([] { FirebaseDispatcher::getInstance()->EventTutorialComplete(); }), 0, 0,
         "firebaseEventTutorialComplete []"},
        {"EventSpendCurrency",
         op([] { FirebaseDispatcher::getInstance()->EventSpendCurrency("retry", "coin", 5000000000L); }), 0, 0,
         R"(firebaseEventSpendCurrency ["retry","coin",5000000000])"},
        {"Line Do", op([] { LineDispatcher::getInstance()->Do(kShare); }), 0, 0,
         std::string("lineDo [\"") + kShare + "\"]"},
        {"Line DoImage", op([] { LineDispatcher::getInstance()->DoImage("shot.png"); }), 0, 0,
         R"(lineDoImage ["shot.png"])"},
        {"Tweet", op([] { TwitterDispatcher::getInstance()->Tweet(kShare); }), 0, 0,
         std::string("tweet [\"") + kShare + "\"]"},
        {"Tweet with picture", op([] { TwitterDispatcher::getInstance()->Tweet("text", "shot.png"); }), 0, 0,
         R"(tweet ["text","shot.png"])"},
        {"Twitter GetResult", op([] { return TwitterDispatcher::getInstance()->GetResult(); }), -1, -1, ""},
        {"Interstitial Load", op([] { InterstitialDispatcher::getInstance()->Load(); }), 0, 0, "interstitialLoad []"},
        {"Interstitial IsLoading", op([] { return InterstitialDispatcher::getInstance()->IsLoading(); }), 0, 0,
         "interstitialIsLoading []"},
        {"Interstitial IsLoaded", op([] { return InterstitialDispatcher::getInstance()->IsLoaded(); }), 0, 0,
         "interstitialIsLoaded []"},
        {"Interstitial Display", op([] { InterstitialDispatcher::getInstance()->Display(); }), 0, 0,
         "interstitialDisplay []"},
        {"Interstitial IsClose", op([] { return InterstitialDispatcher::getInstance()->IsClose(); }), 1, 0,
         "interstitialIsClose []"},
        {"MovieReward Load", op([] { MovieRewardDispatcher::getInstance()->Load(); }), 0, 0, "movieRewardLoad []"},
        {"MovieReward IsLoading", op([] { return MovieRewardDispatcher::getInstance()->IsLoading(); }), 0, 0,
         "movieRewardIsLoading []"},
        {"MovieReward IsLoaded", op([] { return MovieRewardDispatcher::getInstance()->IsLoaded(); }), 0, 0,
         "movieRewardIsLoaded []"},
        {"MovieReward Display", op([] { MovieRewardDispatcher::getInstance()->Display(); }), 0, 0,
         "movieRewardDisplay []"},
        {"MovieReward IsClose", op([] { return MovieRewardDispatcher::getInstance()->IsClose(); }), 1, 0,
         "movieRewardIsClose []"},
        {"MovieReward IsReward", op([] { return MovieRewardDispatcher::getInstance()->IsReward(); }), 0, 0,
         "movieRewardIsReward []"},
        {"ExitAd Display", op([] { ExitAdDispatcher::getInstance()->Display(); }), 0, 0, "exitAdDisplay []"},
        {"Banner Load", op([] { BannerAdDispatcher::getInstance()->Load(); }), 0, 0, "bannerLoad []"},
        {"Banner show", op([] { BannerAdDispatcher::getInstance()->SetVisible(1); }), 0, 0, "bannerSetVisible [1]"},
        {"Banner hide", op([] { BannerAdDispatcher::getInstance()->SetVisible(0); }), 0, 0, "bannerSetVisible [0]"},
        {"GDPR initPersonalizedAdsSetting", op([] { GDPRDispatcher::getInstance()->initPersonalizedAdsSetting(); }),
         0, 0, ""},
        {"GDPR showConsentForm", op([] { GDPRDispatcher::getInstance()->showConsentForm(); }), 0, 0,
         "showConsentForm []"},
        {"GDPR isEEArea", op([] { return GDPRDispatcher::getInstance()->isEEArea(); }), 0, 0, "gdprIsEEArea []"},
    };
    return table;
}

// Before the launch installs anything, the game runs as on a platform without
// adverts or consent service: nothing loads, everything counts as closed, no
// video is rewarded, the player is outside the EEA, and no Java call is made.
TEST_F(Dispatchers, AnswerFixedDefaultsWithNothingInstalled) {
    // Rows run in table order with no reset between them, so Load and Display have already been
    // called when IsClose is asked, and it still has to answer 1.
    for (const Operation& o : operations()) {
        EXPECT_EQ(o.call(), o.withoutInterface) << o.name;
        // The second call shows that asking once does not change the default.
        EXPECT_EQ(o.call(), o.withoutInterface) << o.name << " (again)";
    }
    // Nothing clears the trace in the loop, so this covers both calls of each row.
    EXPECT_EQ(javaCalls(), "");
}

// With the Android implementations installed but no JVM (the desktop host),
// every operation reaches the bridge with its arguments unchanged, is traced,
// and takes the missing-method path: queries answer false. GetResult stays -1.
TEST_F(Dispatchers, AndroidImplementationsTraceEveryCallAndAnswerFalseWithoutJvm) {
    installAndroid();
    for (const Operation& o : operations()) {
        // Leaves only this row's call in the trace. The log is not cleared, because the errors are
        // counted over the whole run below.
        engine::trace::clear();
        EXPECT_EQ(o.call(), o.throughAndroid) << o.name;
        // The comparison is with the whole trace, so a second Java call would add a line and fail,
        // as would a changed argument.
        EXPECT_EQ(javaCalls(), o.javaCall.empty() ? "" : o.javaCall + "\n") << o.name;
    }
    // The missing JVM is reported once, not on every poll.
    int errors = 0;
    // Kind, priority and tag together pick out the bridge's own error among other log entries.
    // SetUp made that error due again, so the count is exactly one whichever test ran before.
    for (const auto& e : engine::logcapture::entries())
        if (e.kind == engine::LogKind::Android && e.priority == engine::kLogError && e.tag == "JniHelper") ++errors;
    EXPECT_EQ(errors, 1);
}

// A stand-alone implementation whose answers reveal who is speaking: IsClose is false and IsReward
// true, the opposite of the dispatcher's defaults, and loaded tells one instance from another.
struct CountingReward : MovieRewardInterface {
    // In each initialiser the name outside the brackets is the member and the one inside is the
    // parameter.
    CountingReward(int& deletions, bool loaded) : deletions(deletions), loaded(loaded) {}
    // Runs when the dispatcher deletes the object through its interface pointer.
    ~CountingReward() override { ++deletions; }
    void Load() override {}
    bool IsLoading() override { return false; }
    bool IsLoaded() override { return loaded; }
    void Display() override {}
    bool IsClose() override { return false; }
    bool IsReward() override { return true; }
    // A reference to the test's counter, because the count has to be readable after the object is
    // gone. The counter must therefore outlive the object.
    int& deletions;
    bool loaded;
};

// Replacing deletes the old implementation exactly once; handing over the one
// already held keeps it alive and in use; null deletes it and restores defaults.
TEST_F(Dispatchers, OwnTheirImplementation) {
    MovieRewardDispatcher* d = MovieRewardDispatcher::getInstance();
    // These locals end with the test body, before TearDown uninstalls anything, so the test itself
    // has to make the dispatcher let go of both objects, as the null at its end does.
    int firstDeleted = 0, secondDeleted = 0;
    auto* first = new CountingReward(firstDeleted, true);
    auto* second = new CountingReward(secondDeleted, false);

    d->SetInterface(first);
    EXPECT_TRUE(d->IsLoaded());
    d->SetInterface(second);
    // The old object is gone as soon as SetInterface returns, and the answer below already comes
    // from the new one.
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(secondDeleted, 0);
    EXPECT_FALSE(d->IsLoaded());

    d->SetInterface(second);
    d->SetInterface(second);
    EXPECT_EQ(secondDeleted, 0);
    EXPECT_FALSE(d->IsLoaded());
    // This is the telling check: IsLoaded is false both for the second object and by default, but
    // only a held implementation answers true here.
    EXPECT_TRUE(d->IsReward());

    d->SetInterface(nullptr);
    // Still 1: the first object was not deleted again by the later calls.
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(secondDeleted, 1);
    // Both answers flip to the defaults, which shows that the deleted object is no longer asked.
    EXPECT_TRUE(d->IsClose());
    EXPECT_FALSE(d->IsReward());
}

// Installs a new implementation, hands the same one over again, then calls through it.
template <typename Dispatcher, typename Impl, typename Call>
std::function<void()> reinstallThenCall(Call call) {
    // Each run creates a new object, and the dispatcher deletes whatever it held before.
    return [call] {
        Dispatcher* d = Dispatcher::getInstance();
        auto* impl = new Impl;
        d->SetInterface(impl);
        // If the dispatcher deleted its old pointer without comparing it with the new one, this
        // line would leave it holding a freed object, and the call below would go through it.
        d->SetInterface(impl);
        call(d);
    };
}

// Every dispatcher keeps the implementation it already holds when handed it
// again (under AddressSanitizer a deletion would show as use after free).
TEST_F(Dispatchers, ReinstallingTheHeldImplementationKeepsItForEveryService) {
    // Pairs the Java method expected in the trace with a run for one service. The lambdas take
    // auto* because each dispatcher is a different type with its own operations.
    const std::vector<std::pair<std::string, std::function<void()>>> services = {
        {"openURL", reinstallThenCall<CommonDispatcher, CommonInterface_Android>([](auto* d) { d->UrlOpen("u"); })},
        {"firebaseEventTutorialBegin", reinstallThenCall<FirebaseDispatcher, FirebaseInterface_Android>(
                                           [](auto* d) { d->EventTutorialBegin(); })},
        {"lineDo", reinstallThenCall<LineDispatcher, LineInterface_Android>([](auto* d) { d->Do("t"); })},
        {"tweet", reinstallThenCall<TwitterDispatcher, TwitterInterface_Android>([](auto* d) { d->Tweet("t"); })},
        {"interstitialLoad",
         reinstallThenCall<InterstitialDispatcher, InterstitialInterface_Android>([](auto* d) { d->Load(); })},
        {"movieRewardLoad",
         reinstallThenCall<MovieRewardDispatcher, MovieRewardInterface_Android>([](auto* d) { d->Load(); })},
        {"exitAdDisplay", reinstallThenCall<ExitAdDispatcher, ExitAdInterface_Android>([](auto* d) { d->Display(); })},
        {"bannerLoad", reinstallThenCall<BannerAdDispatcher, BannerAdInterface_Android>([](auto* d) { d->Load(); })},
        {"showConsentForm",
         reinstallThenCall<GDPRDispatcher, GDPRInterface_Android>([](auto* d) { d->showConsentForm(); })},
    };
    for (const auto& [method, run] : services) {
        engine::trace::clear();
        run();
        const auto calls = engine::trace::recordsOf("java");
        // Fatal, since the next line reads the first element. Exactly one record also means that
        // installing an implementation twice makes no Java call of its own.
        ASSERT_EQ(calls.size(), 1u) << method;
        EXPECT_EQ(calls[0].str("method"), method);
    }
}

}  // namespace
