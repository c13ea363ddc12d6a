#pragma once
// Helpers for the suites that play scripted laps and story scenes: a reading
// finger that taps once the text-end mark shows (the in-process autotap),
// answering a question, a history of the progress record as the save file
// held it after each write, a window on the audio log, and a route runner
// that reads on and answers the questions of a table in turn.
//
// S is any event scene (sceneStep, baseStep, IsTextend and the answer and
// yes buttons of the base).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/testing/TestDriver.h"
#include "support/GameWorld.h"

namespace testsupport {

// Where a reading finger taps: clear of the skip and menu buttons and of
// the answers.
inline const engine::Vec2 kReadingPoint(160, 300);

// The centre of a node in design space.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    engine::Vec2 at(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    if (const engine::Node* parent = node->getParent()) at = parent->convertToWorldSpace(at);
    return at;
}

// Reads on: steps frames, tapping kReadingPoint whenever the text-end mark
// of `scene` shows, until `done` holds. Frames stepped, or -1.
template <class S>
int readUntil(engine::testing::TestDriver& driver, S* scene, const std::function<bool()>& done, int maxFrames = 6000) {
    for (int frame = 0; frame <= maxFrames; ++frame) {
        if (done()) return frame;
        if (scene->IsTextend()) driver.tap(kReadingPoint.x, kReadingPoint.y);
        driver.step();
    }
    return -1;
}

// Answers the question the base is asking with answer `i` and confirms it:
// waits until the base waits for an answer, taps the button once it has
// grown in, waits for the yes button and taps it. False when a wait ran out.
template <class S>
bool answer(engine::testing::TestDriver& driver, S* scene, int i, int maxFrames = 1200) {
    const int tag = 34 + i;
    auto ready = [&](int baseStep, int buttonTag) {
        engine::Node* button = scene->getChildByTag(buttonTag);
        return scene->baseStep == baseStep && button && button->isVisible() && button->getNumberOfRunningActions() == 0;
    };
    if (driver.stepUntil([&] { return ready(2, tag); }, maxFrames) < 0) return false;
    const engine::Vec2 at = centreOf(scene->getChildByTag(tag));
    driver.tap(at.x, at.y);
    driver.step();
    if (driver.stepUntil([&] { return scene->baseStep == 6 && scene->getChildByTag(44); }, maxFrames) < 0) return false;
    const engine::Vec2 yes = centreOf(scene->getChildByTag(44));
    driver.tap(yes.x, yes.y);
    driver.step();
    return true;
}

// The progress record as the save file held it after each write from now
// on: poll() (call it every frame, or use step()) reads the file when its
// bytes have changed and keeps the decoded record.
class SaveHistory {
public:
    explicit SaveHistory(engine::testing::TestDriver& driver) : driver_(driver), path_(progressPath(driver)) {
        last_ = bytes();
        std::error_code error;
        lastStamp_ = std::filesystem::last_write_time(path_, error);
    }

    void poll() {
        std::error_code error;
        const auto stamp = std::filesystem::last_write_time(path_, error);
        if (!error && stamp != lastStamp_) {
            lastStamp_ = stamp;
            ++fileWrites_;
        }
        const std::string now = bytes();
        if (now.empty() || now == last_) return;
        last_ = now;
        DataPlayer record;
        if (readSaved(path_, record)) writes_.push_back(record);
    }
    // Steps `n` frames, polling after each.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            driver_.step();
            poll();
        }
    }
    const std::vector<DataPlayer>& writes() const { return writes_; }
    // Times the file was written since the history began, the same bytes
    // again included (at most once a poll).
    int fileWrites() const { return fileWrites_; }
    // The currentCheckpoint of each write, in order.
    std::vector<int> checkpoints() const {
        std::vector<int> out;
        for (const DataPlayer& r : writes_) out.push_back(r.currentCheckpoint);
        return out;
    }

private:
    // Read in one call: this runs every frame of every scenario, and a
    // character-by-character stream read there was a fifth of a lap test's
    // time in the unoptimised test build.
    std::string bytes() const {
        std::string out;
        std::FILE* in = std::fopen(path_.c_str(), "rb");
        if (!in) return out;
        char chunk[4096];
        size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.append(chunk, n);
        std::fclose(in);
        return out;
    }

    engine::testing::TestDriver& driver_;
    std::string path_;
    std::string last_;
    std::vector<DataPlayer> writes_;
    std::filesystem::file_time_type lastStamp_{};
    int fileWrites_ = 0;
};

// The audio calls made since the window was opened (or last moved on).
class AudioWindow {
public:
    explicit AudioWindow(const engine::testing::TestDriver& driver) : driver_(driver) { mark(); }
    void mark() { from_ = driver_.audioCalls().size(); }
    std::vector<engine::AudioCall> calls() const {
        const auto& all = driver_.audioCalls();
        return std::vector<engine::AudioCall>(all.begin() + static_cast<long>(std::min(from_, all.size())), all.end());
    }
    // "call file" of each call in the window, in order.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : calls()) out.push_back(c.file.empty() ? c.name() : c.name() + " " + c.file);
        return out;
    }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : calls())
            if (c.name() == "effect play") out.push_back(c.file);
        return out;
    }
    int count(const std::string& call, const std::string& file = "") const {
        int n = 0;
        for (const engine::AudioCall& c : calls())
            if (c.name() == call && (file.empty() || c.file == file)) ++n;
        return n;
    }

private:
    const engine::testing::TestDriver& driver_;
    size_t from_ = 0;
};

// The last music call of `audio` ("music play FILE", "music stop FILE", ...),
// or "" when it has none: after a scene change, the next scene's music.
inline std::string lastMusicCall(const AudioWindow& audio) {
    std::string last;
    for (const engine::AudioCall& c : audio.calls())
        if (c.ev == "music") last = c.name() + " " + c.file;
    return last;
}

// A platform for the audio engine that hears each call as it is made, so a
// test can look at the scene at that moment.
class AudioEar : public engine::AudioPlatform {
public:
    explicit AudioEar(std::function<void(const engine::AudioCall&)> heard) : heard_(std::move(heard)) {}
    void perform(const engine::AudioCall& call) override { heard_(call); }

private:
    std::function<void(const engine::AudioCall&)> heard_;
};

// One question of a route: the step at which the base hands back (the
// choice's branch step) and the answer to give.
struct RouteAnswer {
    int resumeStep;
    int answer;
};

// Plays a route: reads on, and each time the base asks a question answers
// it from `answers` (by the resume step the scene handed over), until
// `done` holds. A question not in the table fails the test. Frames, or -1.
template <class S>
int runRoute(engine::testing::TestDriver& driver, S* scene, const std::vector<RouteAnswer>& answers,
             const std::function<bool()>& done, int maxFrames = 60000) {
    int frames = 0;
    while (frames <= maxFrames) {
        const int read = readUntil(driver, scene, [&] { return done() || scene->baseStep == 2; }, maxFrames - frames);
        if (read < 0) return -1;
        frames += read;
        if (done()) return frames;
        const auto it = std::find_if(answers.begin(), answers.end(),
                                     [&](const RouteAnswer& a) { return a.resumeStep == scene->resumeStep; });
        if (it == answers.end()) {
            ADD_FAILURE() << "no answer for the question that resumes at " << scene->resumeStep;
            return -1;
        }
        if (!answer(driver, scene, it->answer)) return -1;
    }
    return -1;
}

// ---- Shared checks of a lap's script and scene ------------------------------

// The running scene's layer class, or "" during a fade.
inline std::string runningLayer(const engine::testing::TestDriver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (!scene || driver.isTransition() || scene->getChildren().empty()) return "";
    return engine::testing::kindOf(*scene->getChildren().front());
}

// Replaces the running scene by an empty one and lets the old one go.
inline void leaveScene(engine::testing::TestDriver& driver) {
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    driver.step(2);
}

// Two touches in one event at text wait step `wait` (the mark shown, the
// scene's update stopped): the first starts the 0.4 s wait, the second
// meets the auto-wait: one advance sound, and `next` 24 frames later.
template <class S>
void expectTwoTouchesAdvanceOnce(engine::testing::TestDriver& driver, S* scene, int wait, int next) {
    scene->unschedule("update");
    scene->sceneStep = wait;
    scene->createFuncAppearTextsend()->execute();
    AudioWindow audio(driver);
    driver.multiTap({engine::Vec2(160, 300), engine::Vec2(100, 200)});
    driver.step();
    EXPECT_EQ(audio.count("effect play", "Sound/text_send.mp3"), 1);
    EXPECT_EQ(driver.stepUntil([&] { return scene->sceneStep == next; }, 60), 24);
}

}  // namespace testsupport
