#pragma once
// A running engine world for the player tests: fixture data written with the
// writer, added to the resource manager, and players in a running scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/AnimationPlayer.h"
#include "SsbpFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"

namespace playerfx {

using engine::testing::TestDriver;
using fixture::entry;

// The stand-in image the fixtures cut their cells from: 512 x 512 pixels,
// premultiplied like every PNG the engine loads.
constexpr const char* kImageDir = "Animation/ss_game/";
constexpr const char* kImage = "ss_game_parts.png";
constexpr float kImageSide = 512.0f;

inline ss::PartEntry part(const char* name, int index, int parent, int type = ss::SsPartTypeNormal,
                          int blend = ss::SsBlendMix) {
    ss::PartEntry p;
    p.name = name;
    p.index = int16_t(index);
    p.parentIndex = int16_t(parent);
    p.type = int16_t(type);
    p.blendType = int16_t(blend);
    return p;
}

// One image and two cells: "a" 64 x 32 at the origin, "b" 32 x 32 at
// (64, 0) with a pivot of its own.
inline ssbp::Project baseProject() {
    ssbp::Project p;
    p.images = {{"parts", kImage, 0, ss::SsTexWrapClamp, ss::SsTexFilterLinear}};
    p.cells = {{"a", 0, 0, 0, 64, 32, 0.0f, 0.0f}, {"b", 0, 64, 0, 32, 32, 0.25f, -0.125f}};
    return p;
}

// An animation of `frames` frames in which every part keeps its defaults.
inline ssbp::Anime still(const char* name, size_t parts, int frames, int16_t fps = 30) {
    ssbp::Anime a;
    a.name = name;
    a.fps = fps;
    a.partDefaults.resize(parts);
    for (int f = 0; f < frames; ++f) {
        std::vector<ss::FramePartEntry> stream;
        for (size_t i = 0; i < parts; ++i) stream.push_back(entry(int(i)));
        a.frames.push_back(stream);
    }
    return a;
}

class PlayerTest : public ::testing::Test {
protected:
    explicit PlayerTest(TestDriver::Options options = {}) : driver(options) {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }

    // Writes the project and adds it under `key`, its images under kImageDir.
    std::string add(const ssbp::Project& project, const std::string& key = "fx") {
        const std::string path = driver.writableDir() + key + ".ssbp";
        EXPECT_TRUE(ssbp::writeFile(path, ssbp::write(project)));
        return ss::ResourceManager::getInstance()->addDataWithKey(key, path, kImageDir);
    }

    // A player in the scene at the centre of the screen, playing `anime`.
    ss::Player* player(const std::string& anime, int loop = 0, int startFrame = 0, const std::string& key = "fx") {
        ss::Player* p = ss::Player::create(nullptr);
        p->setData(key);
        p->play(anime, loop, startFrame);
        p->setPosition(160.0f, 240.0f);
        scene->addChild(p);
        return p;
    }

    std::vector<std::string> asserts() const { return driver.logTexts(engine::LogKind::Assert); }

    TestDriver driver;
    engine::Scene* scene = nullptr;
};

}  // namespace playerfx
