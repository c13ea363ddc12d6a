#pragma once
// Shared set-up of the front-end scene tests: a driver, DPI scales of 1, the
// recording platform services, the engine file layer and a fresh progress
// record that saves into the driver's writable directory.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ApplicationConfig.h"
#include "data/DataPlayerManager.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "support/FakeServices.h"

namespace fronttest {

class FrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationConfig::getInstance().SetDpiScale(1.0f, 1.0f, 1.0f);
        services = std::make_unique<FakeServices>();
        if (!FileDispatcher::getInstance()->GetInterface()) FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
        record() = DataPlayer();
        DataPlayerManager::Normalize(record());
    }
    void TearDown() override { services.reset(); }

    static DataPlayer& record() { return *DataPlayerManager::getInstance().getData(0); }
    std::string savePath() const { return driver.writableDir() + DataPlayerManager::FileName(0); }

    // A plain scene to leave for; `entered` counts the scenes made.
    engine::CallFunc* leaveTo(engine::Scene** next, int* runs) {
        return engine::CallFunc::create([next, runs] {
            ++*runs;
            *next = engine::Scene::create();
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, *next));
        });
    }

    // Times the exit advert was shown.
    int exitAds() const { return services->exitAd->count("Display"); }

    std::unique_ptr<FakeServices> services;
    engine::testing::TestDriver driver;
};

}  // namespace fronttest
