#pragma once
// A fresh engine world per test with crafted save records: the progress and
// settings records start from their defaults (flag vectors at table size),
// saves go to the driver's temporary writable directory, the DPI scales are
// 1 as the launch sets them, and the title's entry and advert-page counters
// start at 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ApplicationConfig.h"
#include "CommonGlobal.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "engine/testing/TestDriver.h"
#include "scene/Title/TitleScene.h"

class FrontSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<engine::testing::TestDriver>();
        if (!FileDispatcher::getInstance()->GetInterface()) FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
        ApplicationConfig::getInstance().SetDpiScale(1.0f, 1.0f, 1.0f);
        player() = DataPlayer();
        DataPlayerManager::Normalize(player());
        settings() = DataSystem();
        TitleScene::title_count = 0;
        TitleScene::advert_count = 0;
    }
    void TearDown() override { driver.reset(); }
    // A new world and fresh records, for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    static DataPlayer& player() { return *DataPlayerManager::getInstance().getData(0); }
    static DataSystem& settings() { return *DataSystemManager::getInstance().getData(); }

    // The progress record as the save file holds it (defaults when absent).
    static DataPlayer savedPlayer() {
        DataPlayerManager& m = DataPlayerManager::getInstance();
        const DataPlayer keep = player();
        player() = DataPlayer();
        m.load(0);
        DataPlayer disk = player();
        player() = keep;
        return disk;
    }
    static DataSystem savedSettings() {
        DataSystemManager& m = DataSystemManager::getInstance();
        const DataSystem keep = settings();
        settings() = DataSystem();
        m.load();
        DataSystem disk = settings();
        settings() = keep;
        return disk;
    }

    // Runs a blank scene, then fades into `scene` as any caller does, and
    // steps until the fade has ended.
    void enter(engine::Scene* scene) {
        scene->retain();  // across the frame that drains the autorelease pool
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        driver->step();
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, scene));
        scene->release();
        driver->step();
        ASSERT_GE(driver->stepUntil([&] { return !driver->isTransition(); }, 60), 0);
    }

    // Whether no fade runs and no scene change waits.
    bool settled() const {
        return !driver->isTransition() && engine::Director::getInstance()->getPendingScene() == nullptr;
    }
    // The first node of type T in the running scene, once settled there.
    template <typename T>
    T* settledOn(int maxFrames = 600) {
        T* found = nullptr;
        driver->stepUntil(
            [&] {
                found = settled() ? driver->findNode<T>() : nullptr;
                return found != nullptr;
            },
            maxFrames);
        return found;
    }

    // Sound effects played, by file, in order.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& c : driver->audioCalls())
            if (c.call == "playEffect") files.push_back(c.file);
        return files;
    }
    // Audio calls as "call file", in order.
    std::vector<std::string> audioLog() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : driver->audioCalls()) out.push_back(c.call + " " + c.file);
        return out;
    }
    int callsOf(const std::string& call) const {
        int n = 0;
        for (const engine::AudioCall& c : driver->audioCalls()) n += c.call == call;
        return n;
    }
    // Whether a loaded sheet's path contains `part`.
    bool sheetLoaded(const std::string& part) const {
        for (const std::string& sheet : driver->loadedSheets())
            if (sheet.find(part) != std::string::npos) return true;
        return false;
    }
    // Whether a cached texture's key contains `part`.
    bool textureLoaded(const std::string& part) const {
        for (const std::string& key : driver->textureKeys())
            if (key.find(part) != std::string::npos) return true;
        return false;
    }
    bool logged(const std::string& text) const {
        for (const std::string& line : driver->logTexts(engine::LogKind::Engine))
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<engine::testing::TestDriver> driver;
};
