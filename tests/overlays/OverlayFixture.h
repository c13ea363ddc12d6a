#pragma once
// A small event-scene stand-in for the overlay tests: a running scene with
// one host layer, opened overlays placed the way the event-scene base
// places them, the recording platform services (with a rewarded video that
// plays for three polls and rewards), fresh save records and readers for
// what reached the save files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/platform/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Sprite.h"
#include "engine/testing/TestDriver.h"
#include "support/FakeServices.h"
#include "support/GameWorld.h"

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshGame();
        services = std::make_unique<FakeServices>();
        reward = services->reward;
        reward->loaded = true;
        reward->pollsBeforeClose = 3;
        reward->rewarded = true;

        scene = engine::Scene::create();
        host = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
        scene->addChild(host);
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }
    void TearDown() override {
        for (engine::Node* overlay : opened) overlay->release();
        services.reset();
    }

    DataSystem& settings() { return testsupport::settings(); }
    DataPlayer& progress() { return testsupport::progress(); }

    // What the save files hold now; false when the file was never written.
    bool savedSettings(DataSystem& out) const { return testsupport::readSaved(testsupport::settingsPath(driver), out); }
    bool savedProgress(DataPlayer& out) const { return testsupport::readSaved(testsupport::progressPath(driver), out); }

    // Adds the overlay as the event-scene base does: a sliding pause menu,
    // or one placed at once, with an end function that slides it out and
    // removes it, counting its runs.
    template <class T>
    T* open(T* overlay, bool slide, int tag = 53) {
        EXPECT_NE(overlay, nullptr);
        auto enable = engine::CallFunc::create([overlay] { overlay->touchEnabled = true; });
        if (slide) {
            overlay->setPosition(0.0f, 480.0f);
            overlay->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 0)), enable));
        } else {
            overlay->setPosition(0.0f, 0.0f);
            overlay->runAction(enable);
        }
        overlay->SetEndFunc(engine::CallFunc::create([this, tag] {
            ++endRuns;
            if (engine::Node* open = host->getChildByTag(tag))
                open->runAction(engine::Sequence::create(engine::Hide::create(), engine::RemoveSelf::create()));
        }));
        host->addChild(overlay, tag, tag);
        overlay->retain();  // kept for the test's checks after it has gone
        opened.push_back(overlay);
        return overlay;
    }

    // Sound effects played so far, in order.
    std::vector<std::string> effectsPlayed() const { return testsupport::effectsPlayed(driver); }
    // The audio calls from call number `from` on, as "call file" (a music
    // stop adds " release" when it releases the data).
    std::vector<std::string> audioCallsFrom(size_t from) const {
        std::vector<std::string> out;
        const auto& calls = driver.audioCalls();
        for (size_t i = from; i < calls.size(); ++i)
            out.push_back(calls[i].name() + " " + calls[i].file + (calls[i].release ? " release" : ""));
        return out;
    }
    std::vector<std::string> messages() const { return testsupport::messagesShown(driver); }
    std::string frameOf(engine::Node* node) const { return node ? driver.snapshot(node).spriteFrameName : "(missing)"; }
    std::string textOf(engine::Node* node) const { return node ? driver.snapshot(node).labelString : "(missing)"; }
    bool shown(engine::Node* node) const { return node && node->isVisible(); }

    // Taps a point and lets the touch arrive.
    void tapAt(float x, float y) { testsupport::tapAndStep(driver, engine::Vec2(x, y)); }
    void tap(const engine::Vec2& p) { testsupport::tapAndStep(driver, p); }

    engine::testing::TestDriver driver;
    engine::Scene* scene = nullptr;
    engine::LayerColor* host = nullptr;
    std::unique_ptr<FakeServices> services;
    FakeReward* reward = nullptr;
    int endRuns = 0;
    std::vector<engine::Node*> opened;
};

constexpr int kFrames = 600;
