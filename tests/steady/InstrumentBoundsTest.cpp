// The instruments tests keep stay within their bounds however long a game
// runs: each is a ring that keeps the newest records and drops the oldest,
// and keeping them costs no allocation once they are full.
#include <gtest/gtest.h>

#include <cstddef>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/graphics/GLProgram.h"
#include "engine/graphics/GLRecording.h"
#include "engine/graphics/GLStateCache.h"
#include "engine/testing/TestDriver.h"

namespace {

namespace gl = engine::gl;
using engine::testing::TestDriver;

constexpr int kFrames = 100000;

// A sprite that draws itself through the GL layer, as the road's parts do.
class CustomDrawn : public engine::Sprite {
public:
    static CustomDrawn* create(engine::Texture2D* texture) {
        auto* s = new CustomDrawn();
        s->initWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
        s->autorelease();
        return s;
    }
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t) override {
        engine::GLProgram* p = engine::GLProgramCache::getInstance()->getGLProgram(
            engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
        renderer->flush();
        p->use();
        p->setUniformsForBuiltins(transform);
        const auto* base = reinterpret_cast<const unsigned char*>(&getQuad());
        using V = engine::QuadVertex;
        engine::GLStateCache::enableVertexAttribs(engine::GLStateCache::kVertexAttribFlagPosColorTex);
        gl::vertexAttribPointer(0, 3, gl::FLOAT, false, sizeof(V), base + offsetof(V, position));
        gl::vertexAttribPointer(1, 4, gl::UNSIGNED_BYTE, true, sizeof(V), base + offsetof(V, color));
        gl::vertexAttribPointer(2, 2, gl::FLOAT, false, sizeof(V), base + offsetof(V, uv));
        gl::drawArrays(gl::TRIANGLE_STRIP, 0, 4);
        gl::checkError(__FILE__, "draw", __LINE__);
        renderer->addDrawnCommand(engine::makeDrawCommand(*this, "custom", transform));
    }
};

// Every frame draws a plain and a custom sprite, asks the texture cache for
// an image it holds, plays a sound and logs a line: a hundred thousand
// frames later each kept instrument holds just its bound, ending with the
// last frame's records.
TEST(InstrumentBounds, AHundredThousandFramesKeepEveryRingWithinItsBound) {
    TestDriver::Options options;
    options.instruments = engine::instruments::Set::all();
    TestDriver driver(options);
    auto* scene = engine::Scene::create();
    engine::Texture2D* image = engine::Texture2D::createSynthetic(64, 64, "part");
    image->setName(gl::genTexture());
    scene->addChild(engine::Sprite::createWithTexture(image));
    scene->addChild(CustomDrawn::create(image));
    const std::string path = "Default@2x.png";
    engine::AudioEngine::getInstance()->setSoundLength("Sound/text_girl.wav", 0.05);  // a few play at once
    scene->schedule(
        [&](float) {
            engine::TextureCache::getInstance()->addImage(path);
            engine::AudioEngine::getInstance()->playEffect("Sound/text_girl.wav");
            engine::log("frame %ld", driver.frame());
        },
        0.0f, "every frame");
    engine::Director::getInstance()->runWithScene(scene);

    // Full rings take the newest record in the place of the oldest: two
    // thousand-frame spans cost the same allocations (the records' own
    // making), as nothing grows or is trimmed.
    auto allocationsOver = [&](int frames) {
        const uint64_t before = bench::allocations();
        driver.step(frames);
        return bench::allocations() - before;
    };
    driver.step(kFrames - 2000);
    const uint64_t first = allocationsOver(1000);
    EXPECT_EQ(allocationsOver(1000), first);

    const long last = driver.frame();
    ASSERT_EQ(last, kFrames);
    EXPECT_EQ(gl::calls().size(), gl::kCallLogLimit);
    EXPECT_EQ(gl::calls().back().frame, last);
    EXPECT_LT(gl::calls().front().frame, last);
    const auto& draws = gl::recording()->draws();
    EXPECT_EQ(draws.size(), gl::RecordingBackend::kDrawLimit);
    EXPECT_EQ(draws.back().frame, last);
    EXPECT_EQ(draws.front().frame, last - static_cast<long>(gl::RecordingBackend::kDrawLimit) + 1);  // one a frame
    EXPECT_EQ(driver.textureLog().size(), engine::kCacheLogLimit);
    EXPECT_EQ(driver.textureLog().back().frame, last);
    EXPECT_EQ(driver.textureLog().back().result, "already loaded");
    EXPECT_EQ(driver.audioCalls().size(), engine::AudioEngine::kCallLogLimit);
    EXPECT_EQ(driver.audioCalls().back().frame, last);
    EXPECT_EQ(driver.audioCalls().back().file, "Sound/text_girl.wav");
    const auto& trace = engine::trace::records();
    EXPECT_EQ(trace.size(), engine::trace::kTraceLimit);
    EXPECT_EQ(trace.back().frame, last);
    EXPECT_EQ(trace.back().str("file"), "Sound/text_girl.wav");
    EXPECT_EQ(driver.logs().size(), engine::logcapture::kLogLimit);
    EXPECT_EQ(driver.logs().back().text, "frame " + std::to_string(last));
    // What the last frame drew: the plain sprite, then the custom one.
    ASSERT_EQ(driver.renderer().executedCommands().size(), 2u);
    EXPECT_EQ(driver.renderer().executedCommands()[1].kind, "custom");
}

// A frame that draws more than the renderer keeps: the last commands stay.
TEST(InstrumentBounds, AFrameDrawingMoreThanTheLimitKeepsItsLastCommands) {
    TestDriver driver;
    driver.keepGraphics();
    auto* scene = engine::Scene::create();
    const int count = static_cast<int>(engine::Renderer::kExecutedLimit) + 10;
    for (int i = 0; i < count; ++i) {
        auto* s = engine::Sprite::create();
        s->setTag(i);
        scene->addChild(s);
    }
    engine::Director::getInstance()->runWithScene(scene);
    driver.step();
    const auto& drawn = driver.renderer().executedCommands();
    ASSERT_EQ(drawn.size(), engine::Renderer::kExecutedLimit);
    EXPECT_EQ(drawn.front().tag, 10);
    EXPECT_EQ(drawn.back().tag, count - 1);
    EXPECT_EQ(driver.renderer().getDrawnBatches(), count);
}

}  // namespace
