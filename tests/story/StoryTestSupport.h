#pragma once
// Set-up of the story-scene tests: a driver, the recording platform
// services and a fresh game (see support/GameWorld.h), with helpers that
// play a story scene the way a player does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommonGlobal.h"
#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "scene/front/GalleryScene.h"
#include "scene/story/StoryScene.h"
#include "support/FakeServices.h"
#include "support/GameWorld.h"

namespace storytest {

constexpr int kFrame = 60;  // frames a second
const engine::Vec2 kAnywhere(160, 200);
const engine::Vec2 kCloseButton(284, 408);

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        driver = std::make_unique<engine::testing::TestDriver>();
        testsupport::freshGame();
        CommonGlobal::getInstance().galleryReplay = false;
        services = std::make_unique<FakeServices>();
    }
    void TearDown() override {
        services.reset();
        driver.reset();
    }
    void restart() {
        TearDown();
        SetUp();
    }

    // Runs the scene at once (no fade in), so its updates start with the
    // next frame; returns its layer.
    template <class T>
    T* start(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        driver->step();
        return driver->findNode<T>();
    }

    // The layer of type T made outside any scene's machine: its step is
    // parked on a value no table knows, so only what the test does runs.
    template <class T>
    T* parked() {
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        driver->step();
        T* layer = T::create();
        layer->sceneStep = 999;
        driver->runningScene()->addChild(layer);
        driver->step();
        return layer;
    }

    void tap(const engine::Vec2& p) { testsupport::tapAndStep(*driver, p); }

    // Steps until the scene's step is `step`; the frames stepped, or -1.
    int stepUntilStep(const StoryScene* scene, int step, int maxFrames = 6000) {
        return driver->stepUntil([&] { return scene->sceneStep == step; }, maxFrames);
    }
    // Waits for the text-end mark, then taps; false when it never showed.
    bool advance(const StoryScene* scene, int maxFrames = 3000) {
        if (driver->stepUntil([&] { return scene->IsTextend(); }, maxFrames) < 0) return false;
        tap(kAnywhere);
        return true;
    }

    // Plays the scene as a player does: taps whenever the mark shows and,
    // with `backKey`, presses the back key once at every step it sees.
    // Returns the steps seen, in order, until the scene has left.
    std::vector<int> playThrough(StoryScene* s, bool backKey, int maxFrames = 12000) {
        std::vector<int> seen;
        s->retain();
        for (int f = 0; f < maxFrames && !s->isLeaving(); ++f) {
            if (seen.empty() || seen.back() != s->sceneStep) {
                seen.push_back(s->sceneStep);
                if (backKey) driver->key(static_cast<int>(engine::KeyCode::BACK));
            }
            if (s->IsTextend())
                tap(kAnywhere);
            else
                driver->step();
        }
        if (seen.empty() || seen.back() != s->sceneStep) seen.push_back(s->sceneStep);
        s->release();
        return seen;
    }
    // Steps until the scene's step is `step`; the frame number then.
    long frameAtStep(const StoryScene* s, int step) {
        EXPECT_GE(stepUntilStep(s, step), 0) << "step " << step;
        return driver->frame();
    }

    // After a close-button tap: `frames` frames bring one fade, to the
    // gallery, and nothing of the scene plays any more (the gallery's own
    // music aside).
    void expectOneQuietFadeToTheGallery(int frames);

    bool settled() const { return testsupport::settled(*driver); }
    // The first node of type T in the running scene once no fade runs.
    template <class T>
    T* settledOn(int maxFrames = 600) {
        return testsupport::settledOn<T>(*driver, maxFrames);
    }

    std::vector<std::string> effectsPlayed() const { return testsupport::effectsPlayed(*driver); }
    int effectCount(const std::string& file) const {
        int n = 0;
        for (const std::string& f : effectsPlayed()) n += f == file;
        return n;
    }
    // The audio calls from index `from` on, as "call file".
    std::vector<std::string> audioFrom(size_t from) const {
        std::vector<std::string> out;
        const auto& calls = driver->audioCalls();
        for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].name() + " " + calls[i].file);
        return out;
    }
    int callsOf(const std::string& call) const { return testsupport::callsOf(*driver, call); }
    bool fileWritten(const std::string& name) const { return std::filesystem::exists(driver->writableDir() + name); }
    // The progress record as its file holds it; false when there is none.
    bool savedProgress(DataPlayer& out) const { return testsupport::readSaved(testsupport::progressPath(*driver), out); }
    bool savedSettings(DataSystem& out) const { return testsupport::readSaved(testsupport::settingsPath(*driver), out); }
    bool logged(const std::string& text) const { return testsupport::engineLogged(*driver, text); }
    int exitAds() const { return services->exitAd->count("Display"); }

    std::unique_ptr<engine::testing::TestDriver> driver;
    std::unique_ptr<FakeServices> services;
};

inline void StoryTest::expectOneQuietFadeToTheGallery(int frames) {
    const size_t halted = driver->audioCalls().size();
    int fades = 0;
    bool inFade = false;
    for (int f = 0; f < frames; ++f) {
        driver->step();
        if (driver->isTransition() && !inFade) ++fades;
        inFade = driver->isTransition();
    }
    EXPECT_EQ(fades, 1);
    EXPECT_TRUE(settled() && driver->findNode<GalleryScene>() != nullptr);
    for (const std::string& call : audioFrom(halted)) {
        if (call.find("bgm_story") != std::string::npos) continue;
        EXPECT_EQ(call.find("play"), std::string::npos) << call;
    }
}

}  // namespace storytest
