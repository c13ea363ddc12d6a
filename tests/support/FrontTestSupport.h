#pragma once
// The one fixture of the front-end, event-scene and lap tests: a fresh
// engine world per test with crafted save records (the progress and settings
// records start from their defaults, flag vectors at table size; saves go to
// the driver's temporary writable directory; the DPI scales are 1 as the
// launch sets them; the label rates are reset and the title's entry and
// advert-page counters start at 0; see support/GameWorld.h), and the queries
// the tests share. FakeServicesTest adds the recording platform services
// (support/FakeServices.h); FrontTest is that with the interstitial left
// unloaded, as the event scenes expect it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommonGlobal.h"
#include "engine/Engine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/testing/TestDriver.h"
#include "support/FakeServices.h"
#include "support/GameWorld.h"

namespace fronttest {

class FrontSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<engine::testing::TestDriver>();
        testsupport::freshGame();
    }
    void TearDown() override { driver.reset(); }
    // A new world and fresh records, for the next case of a table.
    void restart() {
        TearDown();
        SetUp();
    }

    static DataPlayer& player() { return testsupport::progress(); }
    static DataPlayer& record() { return testsupport::progress(); }
    static DataSystem& settings() { return testsupport::settings(); }
    std::string savePath() const { return testsupport::progressPath(*driver); }

    // The records as the save files hold them (defaults when absent).
    static DataPlayer savedPlayer() { return testsupport::loadedProgress(); }
    static DataSystem savedSettings() { return testsupport::loadedSettings(); }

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

    // A plain scene to leave for; `runs` counts the scenes made.
    engine::CallFunc* leaveTo(engine::Scene** next, int* runs) {
        return engine::CallFunc::create([next, runs] {
            ++*runs;
            *next = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, *next));
        });
    }

    // Taps a point and lets the touch arrive.
    void tap(const engine::Vec2& p) { testsupport::tapAndStep(*driver, p); }

    // Whether no fade runs and no scene change waits.
    bool settled() const { return testsupport::settled(*driver); }
    // The first node of type T in the running scene, once settled there.
    template <class T>
    T* settledOn(int maxFrames = 600) {
        return testsupport::settledOn<T>(*driver, maxFrames);
    }

    // Sound effects played, by file, in order.
    std::vector<std::string> effectsPlayed() const { return testsupport::effectsPlayed(*driver); }
    // Audio calls as "call file", in order.
    std::vector<std::string> audioLog() const {
        std::vector<std::string> out;
        for (const engine::AudioCall& c : driver->audioCalls()) out.push_back(c.name() + " " + c.file);
        return out;
    }
    int callsOf(const std::string& call) const { return testsupport::callsOf(*driver, call); }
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
    bool logged(const std::string& text) const { return testsupport::engineLogged(*driver, text); }

    std::unique_ptr<engine::testing::TestDriver> driver;
};

// With the recording platform services installed, the interstitial loaded.
class FakeServicesTest : public FrontSceneTest {
protected:
    void SetUp() override {
        FrontSceneTest::SetUp();
        services = std::make_unique<FakeServices>();
        services->interstitial->loaded = true;
    }
    // The world goes first: scenes torn down with it may still call a service.
    void TearDown() override {
        FrontSceneTest::TearDown();
        services.reset();
    }
    // What the game asked of the services, as "Service.Call[ argument]".
    ServiceJournal& journal() { return services->journal; }
    // Times the exit advert was shown.
    int exitAds() const { return services->exitAd->count("Display"); }

    std::unique_ptr<FakeServices> services;
};

// The services as installed, the interstitial not loaded.
class FrontTest : public FakeServicesTest {
protected:
    void SetUp() override {
        FakeServicesTest::SetUp();
        services->interstitial->loaded = false;
    }
};

}  // namespace fronttest
