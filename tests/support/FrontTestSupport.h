#pragma once
// Shared set-up of the front-end and event-scene tests: a driver, the
// recording platform services and a fresh game (DPI scales of 1, the engine file
// layer, fresh records that save into the driver's writable directory; see
// support/GameWorld.h).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "support/FakeServices.h"
#include "support/GameWorld.h"

namespace fronttest {

class FrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshGame();
        services = std::make_unique<FakeServices>();
    }
    void TearDown() override { services.reset(); }

    static DataPlayer& record() { return testsupport::progress(); }
    std::string savePath() const { return testsupport::progressPath(driver); }

    // A plain scene to leave for; `entered` counts the scenes made.
    engine::CallFunc* leaveTo(engine::Scene** next, int* runs) {
        return engine::CallFunc::create([next, runs] {
            ++*runs;
            *next = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, *next));
        });
    }

    // Taps a point and lets the touch arrive.
    void tap(const engine::Vec2& p) { testsupport::tapAndStep(driver, p); }

    // Times the exit advert was shown.
    int exitAds() const { return services->exitAd->count("Display"); }

    std::unique_ptr<FakeServices> services;
    engine::testing::TestDriver driver;
};

}  // namespace fronttest
