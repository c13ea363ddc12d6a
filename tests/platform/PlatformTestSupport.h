#pragma once
// A driver with a running scene whose per-frame script calls the platform
// from inside given frames, as game code does.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"

namespace platformtest {

class ScriptedScene {
public:
    explicit ScriptedScene(engine::testing::TestDriver& driver) : _driver(driver) {
        _scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(_scene);
        driver.step();  // frame 1: the scene is entered
        _scene->schedule(
            [this](float) {
                auto it = _script.find(engine::currentFrame());
                if (it != _script.end()) it->second();
            },
            0.0f, "script");
    }
    // Runs `what` in phase 2 of frame `frame` (2 or later).
    void at(long frame, std::function<void()> what) { _script[frame] = std::move(what); }
    // Steps until frame `frame` has run.
    void runTo(long frame) { _driver.step(static_cast<int>(frame - _driver.frame())); }
    engine::Scene* scene() const { return _scene; }

private:
    engine::testing::TestDriver& _driver;
    engine::Scene* _scene = nullptr;
    std::map<long, std::function<void()>> _script;
};

}  // namespace platformtest
