// The audio engine's state machine, its clocks and its call log.
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::AudioEngine;
using engine::MusicState;
using engine::testing::TestDriver;
using platformtest::ScriptedScene;

TestDriver::Options withLengths(std::map<std::string, double> lengths) {
    TestDriver::Options o;
    o.platform.soundLengths = std::move(lengths);
    return o;
}

TEST(Audio, MusicIsPlayingOnlyWhilePlaying) {
    TestDriver driver(withLengths({{"Sound/once.mp3", 0.5}}));
    ScriptedScene s(driver);
    AudioEngine* audio = AudioEngine::getInstance();
    s.at(2, [&] { audio->playBackgroundMusic("Sound/once.mp3", false); });
    s.runTo(2);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Paused: not playing, and its clock holds still.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    driver.step(60);
    EXPECT_EQ(driver.audio().musicPosition, 0.0);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A once-played music of 0.5 s ends by itself on its 30th frame, data kept.
    const long resumed = driver.frame();
    EXPECT_EQ(driver.stepUntil([&] { return !audio->isBackgroundMusicPlaying(); }, 100), 30);
    EXPECT_EQ(driver.audio().music, MusicState::Stopped);
    EXPECT_TRUE(audio->isMusicLoaded("Sound/once.mp3"));
    ASSERT_EQ(driver.audioCalls().back().name(), "music end");
    EXPECT_EQ(driver.audioCalls().back().frame, resumed + 30);
    auto music = driver.traceOf("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().str("op"), "end");
    EXPECT_EQ(music.back().frame, resumed + 30);

    // Stopped: not playing, and a looping music never ends.
    audio->playBackgroundMusic("Sound/loop.mp3", true);
    driver.step(400);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_LT(driver.audio().musicPosition, AudioEngine::kDefaultSoundLength);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST(Audio, ResumeAfterStopPlayOverPauseAndRelease) {
    TestDriver driver;
    AudioEngine* audio = AudioEngine::getInstance();

    // Resume after a stop does nothing.
    audio->playBackgroundMusic("Sound/a.mp3", true);
    audio->stopBackgroundMusic();
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(driver.audio().music, MusicState::Stopped);

    // Play while paused replaces the paused music and starts from 0.
    audio->playBackgroundMusic("Sound/a.mp3", true);
    driver.step(30);
    audio->pauseBackgroundMusic();
    audio->playBackgroundMusic("Sound/b.mp3", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(driver.audio().musicFile, "Sound/b.mp3");
    EXPECT_FALSE(driver.audio().musicLoop);
    EXPECT_EQ(driver.audio().musicPosition, 0.0);
    audio->resumeBackgroundMusic();  // nothing paused any more
    EXPECT_EQ(driver.audio().musicFile, "Sound/b.mp3");

    // stop() keeps the data, stop(true) releases it; preload loads it again.
    audio->stopBackgroundMusic();
    EXPECT_TRUE(audio->isMusicLoaded("Sound/b.mp3"));
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isMusicLoaded("Sound/b.mp3"));
    EXPECT_TRUE(audio->isMusicLoaded("Sound/a.mp3"));
    audio->preloadBackgroundMusic("Sound/b.mp3");
    EXPECT_TRUE(audio->isMusicLoaded("Sound/b.mp3"));

    const auto stops = driver.traceOf("music");
    ASSERT_GE(stops.size(), 2u);
    const auto& release = stops.back();
    EXPECT_EQ(release.str("op"), "stop");
    EXPECT_EQ(release.integer("release"), 1);
}

TEST(Audio, EffectsOverlapAndFollowPauseAndStop) {
    TestDriver driver(withLengths({{"Sound/tap.mp3", 0.1}}));
    ScriptedScene s(driver);
    AudioEngine* audio = AudioEngine::getInstance();
    unsigned first = 0, second = 0, loop = 0;
    // One sound twice in one frame, never preloaded, and a looping one.
    s.at(2, [&] {
        first = audio->playEffect("Sound/tap.mp3");
        second = audio->playEffect("Sound/tap.mp3", false, 1.5f, -0.5f, 0.8f);
        loop = audio->playEffect("Sound/car.mp3", true);
    });
    s.runTo(2);
    EXPECT_GT(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, loop);
    EXPECT_TRUE(audio->isEffectLoaded("Sound/tap.mp3"));
    ASSERT_EQ(driver.audio().effects.size(), 3u);
    const auto play = driver.traceOf("effect")[1];
    EXPECT_EQ(play.str("file"), "Sound/tap.mp3");
    EXPECT_EQ(play.integer("id"), second);
    EXPECT_EQ(std::get<double>(*play.field("pitch")), 1.5);
    EXPECT_EQ(play.frame, 2);

    // Paused instances hold, their clocks still; resumed, the 0.1 s ones end
    // on their sixth frame, the loop stays.
    driver.step(2);
    audio->pauseAllEffects();
    driver.step(30);
    ASSERT_EQ(driver.audio().effects.size(), 3u);
    for (const auto& e : driver.audio().effects) EXPECT_DOUBLE_EQ(e.position, 2.0 * engine::testing::kFrameDt) << e.id;
    audio->resumeAllEffects();
    EXPECT_EQ(driver.stepUntil([&] { return driver.audio().effects.size() == 1; }, 30), 4);
    ASSERT_EQ(driver.audio().effects.size(), 1u);
    EXPECT_EQ(driver.audio().effects[0].id, loop);
    audio->stopAllEffects();
    EXPECT_TRUE(driver.audio().effects.empty());
    EXPECT_EQ(driver.traceOf("effect").back().str("op"), "stopAll");
}

// Sounds started in frame N are first advanced in frame N+1 whoever starts
// them: a 0.05 s music or effect started from a touch ends 3 frames later,
// as one started from an action does.
TEST(Audio, SoundsStartedFromATouchOrAnActionEndAfterTheSameFrames) {
    TestDriver driver(withLengths({{"Sound/jingle.mp3", 0.05}, {"Sound/tap.mp3", 0.05}}));
    ScriptedScene s(driver);
    AudioEngine* audio = AudioEngine::getInstance();
    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<engine::Touch*>&, engine::Event*) {
        audio->playBackgroundMusic("Sound/jingle.mp3", false);
        audio->playEffect("Sound/tap.mp3");
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, s.scene());
    s.at(10, [&] {
        audio->playBackgroundMusic("Sound/jingle.mp3", false);
        audio->playEffect("Sound/tap.mp3");
    });
    driver.tap(160, 240);
    std::vector<size_t> effects;
    for (int i = 0; i < 14; ++i) {
        driver.step();
        effects.push_back(driver.audio().effects.size());
    }
    std::vector<long> ends;
    for (const auto& r : driver.traceOf("music"))
        if (r.str("op") == "end") ends.push_back(r.frame);
    EXPECT_EQ(ends, (std::vector<long>{5, 13}));
    // Frames 2 to 15: started in 2 and in 10, each gone in its third frame after.
    EXPECT_EQ(effects, (std::vector<size_t>{1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0}));
}

// A real player fills the audio seam: it gets every call in order,
// including a music's end, in the log's words; a reset puts the headless
// one back.
class Speaker : public engine::AudioPlatform {
public:
    explicit Speaker(std::vector<std::string>* heard) : _heard(heard) {}
    void perform(const engine::AudioCall& c) override { _heard->push_back(c.name() + " " + c.file); }

private:
    std::vector<std::string>* _heard;
};

TEST(Audio, ARealPlayerGetsEveryCall) {
    std::vector<std::string> heard;
    {
        TestDriver driver(withLengths({{"Sound/once.mp3", 0.05}}));
        AudioEngine::setPlatform(std::make_unique<Speaker>(&heard));
        AudioEngine* audio = AudioEngine::getInstance();
        audio->playBackgroundMusic("Sound/once.mp3");
        audio->playEffect("Sound/tap.mp3");
        audio->stopAllEffects();
        driver.step(4);
        EXPECT_EQ(heard, (std::vector<std::string>{"music play Sound/once.mp3", "effect play Sound/tap.mp3",
                                                   "effect stopAll ", "music end Sound/once.mp3"}));
    }
    TestDriver driver;
    AudioEngine::getInstance()->playEffect("Sound/tap.mp3");
    EXPECT_EQ(heard.size(), 4u);
}

TEST(Audio, EveryCallCarriesItsFrameAndTime) {
    TestDriver driver;
    ScriptedScene s(driver);
    AudioEngine* audio = AudioEngine::getInstance();
    s.at(3, [&] { audio->setEffectsVolume(1.7f); });
    s.at(5, [&] { audio->preloadEffect("Sound/decide.mp3"); });
    s.at(8, [&] { audio->playBackgroundMusic("Sound/bgm_title.mp3", true); });
    s.at(9, [&] { audio->pauseBackgroundMusic(); });
    s.runTo(10);
    const auto& calls = driver.audioCalls();
    ASSERT_EQ(calls.size(), 4u);
    const long frames[] = {3, 5, 8, 9};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].frame, frames[i]) << calls[i].name();
        EXPECT_NEAR(calls[i].time, frames[i] * static_cast<double>(engine::testing::kFrameDt), 1e-9);
    }
    EXPECT_EQ(calls[0].value, 1.7f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);  // clamped
    for (const auto& r : engine::trace::records()) EXPECT_GE(r.frame, 3) << r.ev;
}

TEST(Audio, NoTimePassesWhileTheLoopIsStopped) {
    TestDriver driver;
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("Sound/once.mp3");
    driver.step(60);
    engine::Director::getInstance()->stopAnimation();
    driver.step(600);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_NEAR(driver.audio().musicPosition, 1.0, 1e-6);
    engine::Director::getInstance()->startAnimation();
    EXPECT_EQ(driver.stepUntil([&] { return !audio->isBackgroundMusicPlaying(); }, 500), 120);
}

// A length set while sounds play is the one they end by: a music and an
// effect started with the default 3 s and given 1 s half a second in end on
// their 60th frame, whether the file's length or the default was set.
TEST(Audio, ALengthSetWhileASoundPlaysIsTheOneItEndsBy) {
    for (const bool byDefault : {false, true}) {
        SCOPED_TRACE(byDefault ? "the default" : "the file's length");
        TestDriver driver;
        AudioEngine* audio = AudioEngine::getInstance();
        audio->playBackgroundMusic("Sound/probe_song.mp3", false);
        audio->playEffect("Sound/probe_effect.mp3");
        driver.step(30);
        if (byDefault) {
            audio->setDefaultSoundLength(1.0);
        } else {
            audio->setSoundLength("Sound/probe_song.mp3", 1.0);
            audio->setSoundLength("Sound/probe_effect.mp3", 1.0);
        }
        driver.step(29);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(driver.audio().effects.size(), 1u);
        driver.step();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());
        EXPECT_TRUE(driver.audio().effects.empty());
    }
}

TEST(Audio, LengthsComeFromTheTableThenTheManifestThenTheDefault) {
    TestDriver::Options o = withLengths({{"Sound/set.mp3", 9.0}});
    o.platform.defaultSoundLength = 2.0;
    TestDriver driver(o);
    const std::string root = driver.writableDir() + "assets";
    std::filesystem::create_directories(root);
    std::ofstream(root + "/music_lengths.txt") << "# stand-in lengths\n"
                                                  "Sound/bgm_title.mp3 92.5\n"
                                                  "Sound/set.mp3 1.0   # the table wins\n"
                                                  "Sound/bad.mp3 long\n";
    engine::FileUtils::getInstance()->setResourceRoot(root);
    AudioEngine* audio = AudioEngine::getInstance();
    EXPECT_EQ(audio->soundLength("Sound/bgm_title.mp3"), 92.5);
    EXPECT_EQ(audio->soundLength("Sound/set.mp3"), 9.0);
    EXPECT_EQ(audio->soundLength("Sound/bad.mp3"), 2.0);
    EXPECT_EQ(audio->soundLength("Sound/other.mp3"), 2.0);
    const auto logs = driver.logTexts(engine::LogKind::Engine);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "music_lengths.txt:4: expected a file name and a length in seconds");
}

}  // namespace
