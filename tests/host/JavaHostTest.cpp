// The desktop's stand-in for the Java host, reached as the game reaches the
// phone's: through the game's bridge (every static call it can make) and
// the rewarded-video service it installs on the phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/JniHelper.h"
#include "engine/testing/TestDriver.h"
#include "host/JavaHost.h"
#include "service/MovieRewardInterface_Android.h"
#include "service/NativeControllerJni.h"

namespace {

using host::JavaHost;
using host::VideoAnswer;

// Game seconds in frames, as the host steps them.
void play(JavaHost& javaHost, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) javaHost.advance(1.0 / 60.0);
}

std::vector<std::string> logTexts() {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : engine::logcapture::entries()) out.push_back(e.text);
    return out;
}

TEST(HostJavaHost, TheRewardedVideoPlaysItsTimeThenClosesWithTheAnswerGiven) {
    struct Case {
        VideoAnswer answer;
        bool rewarded;
        const char* ending;  // the log line as it closes
    } cases[] = {
        {VideoAnswer::Watched, true, "the rewarded video was watched to its end: rewarded"},
        {VideoAnswer::Declined, false, "the rewarded video was closed before its end: no reward"},
    };
    engine::testing::TestDriver driver;  // keeps the log
    for (const Case& c : cases) {
        SCOPED_TRACE(host::videoAnswerName(c.answer));
        engine::logcapture::clear();
        JavaHost javaHost(c.answer);
        javaHost.install();
        MovieRewardInterface_Android video;  // what the launch installs on the phone

        // Nothing to show before the game asks for a video; the last video
        // counts as closed and unrewarded.
        EXPECT_FALSE(video.IsLoaded());
        EXPECT_TRUE(video.IsClose());
        EXPECT_FALSE(video.IsReward());
        video.Load();
        EXPECT_TRUE(video.IsLoaded());
        EXPECT_FALSE(video.IsLoading());

        video.Display();
        EXPECT_FALSE(video.IsLoaded()) << "a shown video is used up";
        ASSERT_TRUE(javaHost.video().playing());
        EXPECT_DOUBLE_EQ(javaHost.video().secondsLeft(javaHost.now()), host::kVideoSeconds);
        play(javaHost, host::kVideoSeconds - 0.1);
        EXPECT_FALSE(video.IsClose()) << "still playing";
        EXPECT_FALSE(video.IsReward());
        play(javaHost, 0.1);
        EXPECT_TRUE(video.IsClose());
        EXPECT_EQ(video.IsReward(), c.rewarded);
        EXPECT_FALSE(javaHost.video().playing());
        EXPECT_FALSE(video.IsLoaded()) << "the next video needs a load of its own";

        const std::vector<std::string> log = logTexts();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].rfind("a rewarded video plays (5 s", 0), 0u) << log[0];
        EXPECT_EQ(log[1], c.ending);

        // A display with nothing loaded shows nothing and leaves the answers.
        video.Display();
        EXPECT_FALSE(javaHost.video().playing());
        EXPECT_TRUE(video.IsClose());
        EXPECT_EQ(video.IsReward(), c.rewarded);
    }
    EXPECT_EQ(engine::JniHelper::getJavaVM(), nullptr) << "a stand-in gone takes its VM with it";
}

TEST(HostJavaHost, EveryOtherHostMethodIsAnsweredAsByAHostWithoutThoseServices) {
    using Bridge = NativeControllerJni;
    engine::testing::TestDriver driver;
    engine::logcapture::clear();
    JavaHost javaHost(VideoAnswer::Watched);
    javaHost.install();
    Bridge::openURL("https://example.com/privacy");
    Bridge::lineDo("夜の峠🚗");
    Bridge::lineDoImage("/tmp/shot.png");
    Bridge::tweet("text");
    Bridge::tweet("text", "/tmp/shot.png");
    Bridge::firebaseEventContentSelect("type", "item");
    Bridge::firebaseEventLevel(3L, "運転手");
    Bridge::firebaseEventTutorialBegin();
    Bridge::firebaseEventTutorialComplete();
    Bridge::firebaseEventSpendCurrency("item", "coin", 5L);
    Bridge::bannerLoad();
    Bridge::bannerSetVisible(1);
    Bridge::interstitialLoad();
    Bridge::interstitialDisplay();
    Bridge::exitAdDisplay();
    Bridge::showConsentForm();
    EXPECT_EQ(Bridge::tamvoroUUID(), "");
    EXPECT_FALSE(Bridge::interstitialIsLoaded());
    EXPECT_FALSE(Bridge::interstitialIsLoading());
    EXPECT_FALSE(Bridge::interstitialIsClose());
    EXPECT_FALSE(Bridge::gdprIsEEArea());
    // Every method was found (a missing one is an error line in the log)
    // and every string the calls made was let go.
    EXPECT_EQ(logTexts(), std::vector<std::string>{});
    EXPECT_EQ(javaHost.liveStrings(), 0u);

    // Another host class than the game names is not there.
    Bridge::setHostClassName("com/example/Other");
    Bridge::bannerLoad();
    Bridge::setHostClassName(Bridge::kDefaultHostClassName);
    ASSERT_EQ(logTexts().size(), 1u);
    EXPECT_NE(logTexts()[0].find("class not found: com/example/Other"), std::string::npos) << logTexts()[0];
}

}  // namespace
