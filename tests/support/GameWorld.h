#pragma once
// The game's process-wide state put back to a fresh start for a test, and
// readers for what reached the save files. Make the test driver first: the
// records save into its writable directory.
#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationConfig.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "data/MessagepackUtil.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Trace.h"
#include "engine/testing/TestDriver.h"
#include "scene/Title/TitleScene.h"
#include "ui/RPGLabel.h"

namespace testsupport {

inline DataPlayer& progress() { return *DataPlayerManager::getInstance().getData(0); }
inline DataSystem& settings() { return *DataSystemManager::getInstance().getData(); }

// The progress record of a new player: the defaults, flag vectors at table size.
inline void freshProgress() {
    progress() = DataPlayer();
    DataPlayerManager::Normalize(progress());
}

// The typewriter label's play rate and skip mode as the launch leaves them.
inline void resetLabelRates() {
    RPGLabel::setPlayRate(1.0f);
    RPGLabel::setSkipRate(-0.1f);
}

// DPI scales of 1 as the launch sets them, the engine file layer behind the
// file dispatcher, fresh progress and settings records, the label rates
// reset and the title's entry and advert-page counters at 0.
inline void freshGame() {
    ApplicationConfig::getInstance().SetDpiScale(1.0f, 1.0f, 1.0f);
    if (!FileDispatcher::getInstance()->GetInterface()) FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
    freshProgress();
    settings() = DataSystem();
    resetLabelRates();
    TitleScene::title_count = 0;
    TitleScene::advert_count = 0;
}

inline std::string progressPath(const engine::testing::TestDriver& driver) {
    return driver.writableDir() + DataPlayerManager::FileName(0);
}
inline std::string settingsPath(const engine::testing::TestDriver& driver) {
    return driver.writableDir() + DataSystemManager::kFileName;
}

// The record the save file at `path` holds, as written (not normalised);
// false when there is no such file or it does not read.
template <class Record>
bool readSaved(const std::string& path, Record& out) {
    return std::filesystem::exists(path) && MessagepackUtil<Record>().Load(path.c_str(), out);
}

// The records as the game would load them now (defaults where the file is
// absent); the records in memory stay as they are.
inline DataPlayer loadedProgress() {
    const DataPlayer keep = progress();
    progress() = DataPlayer();
    DataPlayerManager::getInstance().load(0);
    DataPlayer disk = progress();
    progress() = keep;
    return disk;
}
inline DataSystem loadedSettings() {
    const DataSystem keep = settings();
    settings() = DataSystem();
    DataSystemManager::getInstance().load();
    DataSystem disk = settings();
    settings() = keep;
    return disk;
}

// Sound effects played so far, by file, in order.
inline std::vector<std::string> effectsPlayed(const engine::testing::TestDriver& driver) {
    std::vector<std::string> files;
    for (const engine::AudioCall& c : driver.audioCalls())
        if (c.name() == "effect play") files.push_back(c.file);
    return files;
}

// Times the audio call `call` was made so far.
inline int callsOf(const engine::testing::TestDriver& driver, const std::string& call) {
    int n = 0;
    for (const engine::AudioCall& c : driver.audioCalls()) n += c.name() == call;
    return n;
}

// Whether an engine log line so far contains `text`.
inline bool engineLogged(const engine::testing::TestDriver& driver, const std::string& text) {
    for (const std::string& line : driver.logTexts(engine::LogKind::Engine))
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Whether no fade runs and no scene change waits.
inline bool settled(const engine::testing::TestDriver& driver) {
    return !driver.isTransition() && engine::Director::getInstance()->getPendingScene() == nullptr;
}

// Steps until the running scene is settled with a node of type T in it;
// that node, or null when `maxFrames` ran out.
template <class T>
T* settledOn(engine::testing::TestDriver& driver, int maxFrames) {
    T* found = nullptr;
    driver.stepUntil(
        [&] {
            found = settled(driver) ? driver.findNode<T>() : nullptr;
            return found != nullptr;
        },
        maxFrames);
    return found;
}

// Taps a point and steps one frame, in which the touch arrives.
inline void tapAndStep(engine::testing::TestDriver& driver, const engine::Vec2& p) {
    driver.tap(p.x, p.y);
    driver.step();
}

// The message boxes shown so far, as "title: text", in order.
inline std::vector<std::string> messagesShown(const engine::testing::TestDriver& driver) {
    std::vector<std::string> out;
    for (const engine::TraceRecord& r : driver.traceOf("message")) out.push_back(r.str("title") + ": " + r.str("text"));
    return out;
}

}  // namespace testsupport
