// The typewriter label: when each letter appears and which letters sound,
// skip mode and Skip, delayed starts, pause and resume, and the end call.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "support/GameWorld.h"
#include "ui/RPGLabel.h"

namespace {

using namespace engine;
using engine::testing::kFrameDt;
using engine::testing::TestDriver;

constexpr const char* kVoice = "Sound/voice_test.mp3";
constexpr double kFrame = kFrameDt;

// What a reveal did, in frames counted from the Begin call (frame 1 is the
// first frame stepped after it).
struct Reveal {
    std::vector<long> appear;  // per code unit; -1: no letter, or never shown
    std::vector<long> sounds;  // frames of the letter sounds
    std::vector<long> ends;    // frames of the end calls
};

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::resetLabelRates();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        driver.step();
    }
    void TearDown() override { testsupport::resetLabelRates(); }

    RPGLabel* make(const std::string& text, bool say = false, const char* se = kVoice) {
        RPGLabel* label = RPGLabel::create(text, "Font/ipam.ttf", 15);
        label->SetSE(se);
        label->SetSayFlag(say);
        scene->addChild(label, 5, 5);
        return label;
    }
    // An end function that notes the frame it runs in.
    CallFunc* endNote(std::vector<long>& ends) {
        return CallFunc::create([this, &ends] { ends.push_back(driver.frame() - origin); });
    }
    // Calls begin() and steps until `done` (or `frames` frames), noting the
    // first frame in which each letter is fully shown and every sound.
    Reveal run(RPGLabel* label, const std::function<void()>& begin, int frames,
               const std::function<bool(const Reveal&)>& done = nullptr) {
        Reveal r;
        r.appear.assign(static_cast<size_t>(label->getStringLength()), -1);
        endFrames.clear();
        label->SetEndFunc(endNote(endFrames));
        origin = driver.frame();
        const size_t soundsBefore = driver.audioCalls().size();
        begin();
        for (int f = 0; f < frames && !(done && done(r)); ++f) {
            driver.step();
            r.ends = endFrames;
            for (int i = 0; i < label->getStringLength(); ++i)
                if (LabelLetter* l = label->getLetter(i); l && l->getOpacity() == 255 && r.appear[size_t(i)] < 0)
                    r.appear[size_t(i)] = driver.frame() - origin;
        }
        const auto& calls = driver.audioCalls();
        for (size_t i = soundsBefore; i < calls.size(); ++i)
            if (calls[i].name() == "effect play") r.sounds.push_back(calls[i].frame - origin);
        return r;
    }
    static bool ended(const Reveal& r) { return !r.ends.empty(); }

    // The first frame whose end time reaches `seconds` (the engine's rule).
    static long frameOf(double seconds) {
        long n = 0;
        double t = 0;
        while (t < seconds - 1e-6) {
            t += kFrame;
            ++n;
        }
        return n;
    }
    // Frames taken by an action of `seconds` started from a call: at least one.
    static long afterStart(double seconds) { return std::max(1L, frameOf(seconds)); }
    static std::vector<long> framesOf(const std::vector<double>& times) {
        std::vector<long> out;
        for (double t : times) out.push_back(t < 0 ? -1 : frameOf(t));
        return out;
    }

    // The end calls seen by the last run (the label may outlive it).
    std::vector<long> endFrames;
    TestDriver driver;
    Scene* scene = nullptr;
    long origin = 0;
};

// With the say flag and the usual call, 「あ、い。」う shows its letters at
// 0.12 s steps with two extra intervals after 、 and three after 。; the
// letters inside the quote sound (the brackets and う do not); the end call
// follows the last letter (its own delay action starts in the next frame).
TEST_F(LabelTest, TheQuotedExampleKeepsItsTimesSoundsAndEndCall) {
    RPGLabel* label = make("「あ、い。」う", true);
    label->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    const std::vector<double> times{0.12, 0.24, 0.36, 0.72, 0.84, 1.32, 1.44};
    Reveal r = run(label, [&] { label->Begin(); }, 200, ended);

    EXPECT_EQ(r.appear, framesOf(times));
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(r.appear[i] * kFrame, times[i], kFrame) << i;
    // あ 、 い 。 are letters 1 to 4.
    EXPECT_EQ(r.sounds, (std::vector<long>{r.appear[1], r.appear[2], r.appear[3], r.appear[4]}));
    ASSERT_EQ(r.ends, std::vector<long>{r.appear[6] + 1});
    EXPECT_NEAR(r.ends[0] * kFrame, 1.44, 2 * kFrame);
    EXPECT_TRUE(label->IsFinish());
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 1));
    for (const AudioCall& c : driver.audioCalls())
        if (c.name() == "effect play") {
            EXPECT_EQ(c.file, kVoice);
            EXPECT_FALSE(c.loop);
            EXPECT_EQ(c.pitch, 1.0f);
            EXPECT_EQ(c.pan, 0.0f);
            EXPECT_EQ(c.gain, 1.0f);
        }
}

// Letter times and sounds for punctuation, blanks, the sound gap, the play
// rate, fades and a gap changed after Ready (which, as planned, changes
// nothing until the next Ready, and the next Ready puts back the default).
TEST_F(LabelTest, PlansTimesAndSoundsOfEachKindOfText) {
    struct Case {
        const char* name;
        const char* text;
        float interval, fade, newline, space, end;
        bool say = false;
        float playRate = 1.0f;
        float gapAfterReady = -1.0f;  // SetSEtime after Ready when >= 0
        std::vector<double> appear;   // seconds after Begin; -1: no letter
        std::set<int> sounding;       // code-unit indices that sound
        double endAt;
        bool readyAgain = false;  // Ready once more after the gap was set
    };
    const std::vector<Case> cases{
        {"first letter is silent", "あいう", 0.12f, 0, 0.5f, 0.5f, 0, false, 1, -1, {0.12, 0.24, 0.36}, {1, 2}, 0.36},
        {"every second letter at 0.03 s", "あいうえおか", 0.03f, 0, 0, 0, 0, false, 1, -1,
         {0.03, 0.06, 0.09, 0.12, 0.15, 0.18}, {2, 4}, 0.18},
        {"blanks delay silently, a space does nothing", "　あ\nい う", 0.12f, 0, 0.5f, 0.4f, 0, false, 1, -1,
         {-1, 0.52, -1, 1.14, -1, 1.26}, {1, 3, 5}, 1.26},
        {"a line feed cancels the pause after 。", "あ。\nい。", 0.12f, 0, 0.5f, 0.5f, 0.3f, false, 1, -1,
         {0.12, 0.24, -1, 0.86, 0.98}, {1, 3, 4}, 1.28},
        {"the play rate scales interval and waits", "あ、\nい", 0.1f, 0, 0.4f, 0, 0, false, 2, -1,
         {0.2, 0.4, -1, 1.4}, {1, 3}, 1.4},
        {"fade and end wait are not scaled", "あい", 0.1f, 0.2f, 0, 0, 0.25f, false, 0.5f, -1,
         {0.05, 0.10}, {1}, 0.55},
        {"a gap set after Ready is not used", "あいうえ", 0.05f, 0, 0, 0, 0, false, 1, 0.2f,
         {0.05, 0.10, 0.15, 0.20}, {1, 2, 3}, 0.20},
        {"the next Ready puts the gap back to 0.04", "あいうえ", 0.05f, 0, 0, 0, 0, false, 1, 0.2f,
         {0.05, 0.10, 0.15, 0.20}, {1, 2, 3}, 0.20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RPGLabel::setPlayRate(c.playRate);
        RPGLabel* label = make(c.text, c.say);
        label->Ready(c.interval, c.fade, c.newline, c.space, c.end, true);
        if (c.gapAfterReady >= 0) label->SetSEtime(c.gapAfterReady);
        if (c.readyAgain) label->Ready(c.interval, c.fade, c.newline, c.space, c.end, true);
        Reveal r = run(label, [&] { label->Begin(); }, 400, ended);
        // A fade starts in the frame after the letter's time; so does the end delay.
        std::vector<long> shown = framesOf(c.appear);
        for (long& f : shown)
            if (f >= 0 && c.fade > 0) f += afterStart(c.fade);
        EXPECT_EQ(r.appear, shown);
        std::vector<long> soundFrames;
        for (int i : c.sounding) soundFrames.push_back(frameOf(c.appear[size_t(i)]));
        EXPECT_EQ(r.sounds, soundFrames);
        ASSERT_EQ(r.ends.size(), 1u);
        EXPECT_EQ(r.ends[0], frameOf(c.endAt - c.end - c.fade) + afterStart(c.end + c.fade));
        label->removeFromParent();
        RPGLabel::setPlayRate(1.0f);
    }
}

// Skip mode while the text is planned: at rate 1 everything appears in the
// first frame; at 0.5 every wait is halved; silently in both, even though
// skip mode ended before Begin.
TEST_F(LabelTest, SkipModeShrinksEveryWaitAndSilencesTheLetters) {
    RPGLabel* label = make("「あ、い。」う", true);
    RPGLabel::setSkipRate(1.0f);
    label->Ready(0.12f, 0.3f, 0.5f, 0.5f, 1.0f, true);
    RPGLabel::setSkipRate(-0.1f);
    Reveal r = run(label, [&] { label->Begin(); }, 60, ended);
    EXPECT_EQ(r.appear, std::vector<long>(7, 1));
    EXPECT_TRUE(r.sounds.empty());
    EXPECT_EQ(r.ends, std::vector<long>{2});

    RPGLabel* half = make("「あ、い。」う", true);
    RPGLabel::setSkipRate(0.5f);
    half->Ready(0.12f, 0, 0.5f, 0.5f, 1.0f, true);
    RPGLabel::setSkipRate(-0.1f);
    r = run(half, [&] { half->Begin(); }, 200, ended);
    EXPECT_EQ(r.appear, framesOf({0.06, 0.12, 0.18, 0.36, 0.42, 0.66, 0.72}));
    EXPECT_TRUE(r.sounds.empty());
    EXPECT_EQ(r.ends, std::vector<long>{r.appear[6] + frameOf(0.5)});
}

// Skip before Begin re-plans with short waits but starts nothing; Skip while
// running re-reveals from hidden quickly; Skip after the end does nothing.
TEST_F(LabelTest, SkipReplansQuicklyAndIsIgnoredOnceFinished) {
    RPGLabel* label = make("あい。う");
    label->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    label->Skip();
    driver.step(60);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(label->getLetter(i)->getOpacity(), 0);
    EXPECT_FALSE(label->IsFinish());
    // 0.05 s a letter, 0.15 s more after 。.
    Reveal r = run(label, [&] { label->Begin(); }, 60, ended);
    EXPECT_EQ(r.appear, framesOf({0.05, 0.10, 0.15, 0.35}));
    EXPECT_EQ(r.ends, std::vector<long>{r.appear[3] + 1});

    RPGLabel* running = make("あいう");
    running->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    std::vector<long> ends;
    r = run(running, [&] { running->Begin(); }, 10);  // the first letter is shown
    EXPECT_EQ(running->getLetter(0)->getOpacity(), 255);
    running->SetEndFunc(endNote(ends));
    origin = driver.frame();
    running->Skip();
    EXPECT_EQ(running->getLetter(0)->getOpacity(), 0);
    driver.step(frameOf(0.15));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(running->getLetter(i)->getOpacity(), 255);
    driver.step(5);
    EXPECT_EQ(ends, std::vector<long>{frameOf(0.15) + 1});

    running->Skip();
    driver.step(30);
    EXPECT_EQ(ends.size(), 1u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(running->getLetter(i)->getOpacity(), 255);
    EXPECT_TRUE(running->IsFinish());
}

// Begin(delay) waits on the label node, so a pause of the label (before the
// reveal began, only the node is held) holds the delay as well.
TEST_F(LabelTest, ADelayedBeginIsHeldByALabelPause) {
    RPGLabel* label = make("あい");
    label->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    Reveal r = run(label, [&] {
        label->Begin(0.5f);
        label->pause();
    }, 60);
    EXPECT_EQ(r.appear, std::vector<long>(2, -1));
    r = run(label, [&] { label->resume(); }, 120, ended);
    // The delay's 30 frames, then Begin: letters eligible from the next frame.
    EXPECT_EQ(r.appear, (std::vector<long>{30 + frameOf(0.12), 30 + frameOf(0.24)}));
}

// Only the second of two end functions runs, and the first is released.
TEST_F(LabelTest, ASecondEndFunctionReplacesTheFirst) {
    RPGLabel* label = make("あ");
    label->Ready(0.05f, 0, 0, 0, 0, true);
    int first = 0, second = 0;
    CallFunc* f1 = CallFunc::create([&] { ++first; });
    f1->retain();
    label->SetEndFunc(f1);
    EXPECT_EQ(f1->getReferenceCount(), 3u);  // ours, the pool's, the label's
    label->SetEndFunc(CallFunc::create([&] { ++second; }));
    EXPECT_EQ(f1->getReferenceCount(), 2u);
    label->Begin();
    driver.step(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    f1->release();
}

// The player opens the pause menu in the middle of a line: the scene pauses
// its children as the menu does; for two seconds nothing appears or sounds,
// and after the menu closes the line goes on from the same letter.
TEST_F(LabelTest, APausedSceneHoldsARunningRevealWhereItWas) {
    auto* layer = Layer::create();
    scene->addChild(layer);
    RPGLabel* label = RPGLabel::create("「あ、い。」う", "Font/ipam.ttf", 15);
    label->SetSE(kVoice);
    label->SetSayFlag(true);
    layer->addChild(label, 5, 5);
    label->Ready(0.12f, 0, 0.5f, 0.5f, 0, true);
    const long pauseAt = 30, held = 120;
    Reveal r = run(label, [&] { label->Begin(); }, 400, [&](const Reveal& rv) {
        const long now = driver.frame() - origin;
        if (now == pauseAt)
            for (Node* c : layer->getChildren()) c->pause();
        if (now == pauseAt + held)
            for (Node* c : layer->getChildren()) c->resume();
        return ended(rv);
    });
    std::vector<long> expected = framesOf({0.12, 0.24, 0.36, 0.72, 0.84, 1.32, 1.44});
    for (long& f : expected)
        if (f > pauseAt) f += held;
    EXPECT_EQ(r.appear, expected);
    EXPECT_EQ(r.sounds, (std::vector<long>{expected[1], expected[2], expected[3], expected[4]}));
    EXPECT_EQ(r.ends, std::vector<long>{expected[6] + 1});
}

// In a frame where a letter sounds or the end call runs, that happens in the
// place the label's letters hold among the frame's other work: after the
// work of nodes that ran actions before the label's first Ready, before the
// work of nodes that started later, whatever the label node itself runs.
TEST_F(LabelTest, LetterSoundsAndTheEndCallKeepTheirPlaceInTheFrame) {
    RPGLabel* label = make("あいうえ");
    label->runAction(DelayTime::create(10));  // the label node's own work, older than the rest
    auto everyFrame = [this](const char* sound) {
        Node* n = Node::create();
        scene->addChild(n);
        n->runAction(RepeatForever::create(
            CallFunc::create([sound] { AudioEngine::getInstance()->playEffect(sound, false, 1, 0, 1); })));
    };
    everyFrame("Sound/before.mp3");
    label->Ready(0.05f, 0, 0, 0, 0, true);
    everyFrame("Sound/after.mp3");
    label->SetEndFunc(CallFunc::create([] { AudioEngine::getInstance()->playEffect("Sound/end.mp3", false, 1, 0, 1); }));
    const size_t from = driver.audioCalls().size();
    label->Begin();
    driver.step(30);
    ASSERT_TRUE(label->IsFinish());

    std::map<long, std::vector<std::string>> byFrame;
    const auto& calls = driver.audioCalls();
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].name() == "effect play") byFrame[calls[i].frame].push_back(std::string(calls[i].file));
    int voiced = 0, ended = 0;
    for (const auto& [frame, files] : byFrame) {
        SCOPED_TRACE(frame);
        ASSERT_EQ(files.front(), "Sound/before.mp3");
        ASSERT_EQ(files.back(), "Sound/after.mp3");
        for (size_t i = 1; i + 1 < files.size(); ++i) {
            EXPECT_TRUE(files[i] == kVoice || files[i] == "Sound/end.mp3") << files[i];
            voiced += files[i] == kVoice;
            ended += files[i] == "Sound/end.mp3";
        }
    }
    EXPECT_EQ(voiced, 3);  // all but あ, which comes too soon
    EXPECT_EQ(ended, 1);
}

// Mended: an end function may remove its own label (the label's last owner)
// or hand it a new end function and start it again; neither touches freed
// memory, and the new end function runs at the second end.
TEST_F(LabelTest, AnEndFunctionMayRemoveOrRestartItsLabel) {
    RPGLabel* doomed = make("あ");
    doomed->Ready(0.05f, 0, 0, 0, 0, true);
    doomed->SetEndFunc(CallFunc::create([doomed] { doomed->removeFromParent(); }));
    doomed->Begin();
    driver.step(10);
    EXPECT_EQ(scene->getChildByTag(5), nullptr);

    RPGLabel* label = make("あい");
    label->Ready(0.05f, 0, 0, 0, 0, true);
    std::vector<long> ends;
    label->SetEndFunc(CallFunc::create([&, label] {
        ends.push_back(driver.frame());
        label->SetEndFunc(CallFunc::create([&] { ends.push_back(-driver.frame()); }));
        label->Ready(0.05f, 0, 0, 0, 0, true);
        label->Begin();
    }));
    label->Begin();
    ASSERT_GT(driver.stepUntil([&] { return ends.size() == 1; }, 30), 0);
    EXPECT_FALSE(label->IsFinish());  // the restarted reveal runs
    driver.step(30);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_LT(ends[1], 0);
    EXPECT_TRUE(label->IsFinish());
}

// Mended: a text without any letter node still ends, after its blank waits
// and the end wait, once begun; a pause holds it like a letter.
TEST_F(LabelTest, ATextWithoutLettersStillEnds) {
    struct Case {
        const char* text;
        double endAt;  // seconds after Begin
    };
    for (const Case& c : {Case{"", 0.3}, Case{"　\n ", 0.3 + 0.5 + 0.4}}) {
        SCOPED_TRACE(c.text);
        RPGLabel* label = make(c.text);
        label->Ready(0.12f, 0, 0.4f, 0.5f, 0.3f, true);
        Reveal r = run(label, [] {}, 60);
        EXPECT_TRUE(r.ends.empty());
        EXPECT_FALSE(label->IsFinish());
        r = run(label, [&] { label->Begin(); }, 120, ended);
        EXPECT_EQ(r.ends, std::vector<long>{frameOf(c.endAt)});
        EXPECT_TRUE(label->IsFinish());
        label->removeFromParent();
    }
    RPGLabel* held = make("\n");
    held->Ready(0, 0, 0.2f, 0, 0, true);
    Reveal r = run(held, [&] {
        held->Begin();
        held->pause();
    }, 60);
    EXPECT_TRUE(r.ends.empty());
    r = run(held, [&] { held->resume(); }, 60, ended);
    EXPECT_EQ(r.ends, std::vector<long>{frameOf(0.2)});
}

}  // namespace
