// The clock, the random source and the platform call log: one seed and one
// clock value give one run, draw for draw and call for call.
#include <cmath>
#include <ctime>
#include <memory>

#include "Animation/SsEffectRender.h"
#include "PlatformTestSupport.h"

namespace {

using engine::testing::TestDriver;

// Results of one run, held by value so that two runs can be compared after their drivers are gone.
struct Session {
    std::vector<float> draws;
    std::vector<std::string> trace;
    // One seed from the start and one from the end of the session, each with the clock taken off.
    std::vector<uint32_t> effectSeeds;
};

// A short session of platform use steered by the random source: the title's
// ambience picks sounds and waits from random draws, a panel loads, the
// phone buzzes and a message box appears.
Session playSession(uint64_t seed, std::time_t clock) {
    Session run;
    TestDriver::Options o;
    o.platform.randomSeed = seed;
    o.platform.clockTime = clock;
    TestDriver driver(o);
    platformtest::ScriptedScene s(driver);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    auto view = std::make_unique<engine::WebViewPlugin>();
    run.effectSeeds.push_back(ss::getRandomSeed() - static_cast<uint32_t>(engine::Clock::time()));
    // Gaps are 1 to 8 frames: a draw of 0.5 gives 1 + 4 = 5. These draws are made before any
    // scripted call runs, so they are not in run.draws, but they move the generator on and so
    // decide what those calls draw later. Frame 1 is already spent by ScriptedScene.
    for (long f = 2; f < 60; f += 1 + static_cast<long>(engine::Random::uniform() * 8)) {
        s.at(f, [&run, audio] {
            const float r = engine::Random::uniform();
            run.draws.push_back(r);
            // A draw of 0.25 gives 2500 % 3 = 1, the music; 0.5 gives 5000 % 3 = 2, the vibration.
            const int choice = static_cast<int>(r * 10000) % 3;
            if (choice == 0) audio->playEffect("Sound/effect/wind.mp3", false, 1.0f, r - 0.5f);
            if (choice == 1) audio->playBackgroundMusic("Sound/bgm_title.mp3", r > 0.5f);
            if (choice == 2) engine::Device::vibrate(r);
        });
    }
    // at() keeps one call per frame, so this replaces a draw the loop may have set for frame 20.
    s.at(20, [&] {
        view->loadURL("https://example.invalid/?t=" + std::to_string(engine::Clock::time()));
        engine::messageBox("text", "title");
        engine::Device::setKeepScreenOn(true);
    });
    s.runTo(60);
    // Destroyed while the driver still lives and before the trace is copied.
    view.reset();
    run.effectSeeds.push_back(ss::getRandomSeed() - static_cast<uint32_t>(engine::Clock::time()));
    for (const auto& r : engine::trace::records()) run.trace.push_back(engine::trace::toJson(r));
    return run;
}

TEST(Determinism, OneSeedAndClockGiveOneRun) {
    const Session a = playSession(7, 1700000000);
    const Session b = playSession(7, 1700000000);
    // Gaps of at most 8 frames give at least 8 calls, and frame 20 can take away one, so 7 draws
    // are certain. Without this check two empty runs would compare equal.
    ASSERT_GT(a.draws.size(), 5u);
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_EQ(a.trace, b.trace);
    EXPECT_NE(a.trace.end(), std::find(a.trace.begin(), a.trace.end(),
                                       R"({"frame":20,"t":0.333333351,"ev":"message","title":"title","text":"text"})"));
    // The effects' seeds are the clock plus a process-wide count.
    EXPECT_EQ(a.effectSeeds[1], a.effectSeeds[0] + 1);
    // The count runs on across drivers, so a must be played before b, with no other seed taken
    // between them.
    EXPECT_EQ(b.effectSeeds[0], a.effectSeeds[1] + 1);

    const Session other = playSession(8, 1700000000);
    EXPECT_NE(a.draws, other.draws);
    const Session later = playSession(7, 1700000001);
    EXPECT_EQ(a.draws, later.draws);
    EXPECT_NE(a.trace, later.trace);  // the page address carries the clock
}

TEST(Determinism, RandomDrawsAreUniformInUnitRangeAndFixedBySeed) {
    TestDriver driver;
    engine::Random::seed(1);
    // The generator is ours: these hold on every machine.
    EXPECT_EQ(engine::Random::next(), 0x910A2DEC89025CC1ull);
    EXPECT_EQ(engine::Random::next(), 0xBEEB8DA1658EEC67ull);
    double sum = 0.0;
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 100000; ++i) {
        const float r = engine::Random::uniform();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        sum += r;
    }
    // The spread of such a mean is about 0.0009, so 0.01 is a wide margin, and the fixed seed
    // makes the outcome the same on each run.
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Determinism, TheClockIsFixedInTestsAndRealOtherwise) {
    {
        TestDriver driver;
        EXPECT_EQ(engine::Clock::time(), engine::testing::kDefaultClockTime);
        driver.step(600);
        EXPECT_EQ(engine::Clock::time(), engine::testing::kDefaultClockTime);
        EXPECT_EQ(engine::Random::seedValue(), engine::Random::kDefaultSeed);
    }
    TestDriver::Options o;
    o.platform.clockTime.reset();
    TestDriver driver(o);
    EXPECT_FALSE(engine::Clock::isFixed());
    // The second may turn over between the two reads, hence a difference of 1 is allowed.
    EXPECT_LE(std::llabs(static_cast<long long>(engine::Clock::time() - std::time(nullptr))), 1);
}

TEST(Device, KeepScreenOnAndVibrateAreRecorded) {
    TestDriver driver;
    EXPECT_FALSE(engine::Device::isKeepScreenOn());
    engine::Device::setKeepScreenOn(true);
    EXPECT_TRUE(engine::Device::isKeepScreenOn());
    engine::Device::vibrate(0.4f);
    const auto device = driver.traceOf("device");
    // Asking isKeepScreenOn() leaves no record; the two commands do.
    ASSERT_EQ(device.size(), 2u);
    EXPECT_EQ(engine::trace::toJson(device[0]), R"({"frame":0,"t":0,"ev":"device","op":"keepScreenOn","on":true})");
    EXPECT_EQ(engine::trace::toJson(device[1]), R"({"frame":0,"t":0,"ev":"device","op":"vibrate","seconds":0.400000006})");
}

}  // namespace
