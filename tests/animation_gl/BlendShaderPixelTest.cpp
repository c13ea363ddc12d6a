// The part sprite's blend shader on real GLES2: a textured part is drawn for
// each colour blend selector and part blend type over a known background and
// the pixel under it is read back. Expected colours are worked out by hand
// from the shader's rules, in 8-bit units.
//
// The driver runs at content scale factor 1 here, so that a rectangle given
// in texture pixels (as the player gives a cell's) is also its size in
// points and its UVs cover exactly those pixels.
#include <gtest/gtest.h>

#include <array>

#include "Animation/AnimationPlayer.h"
#include "SsbpFixture.h"
#include "engine/core/Director.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLStateCache.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Texture2D.h"
#include "engine/testing/TestDriver.h"
#include "support/GLRequirement.h"

namespace {

namespace gl = engine::gl;
using engine::GLStateCache;
using RGB = std::array<int, 3>;

// The background: (0.2, 0.4, 0.6).
constexpr float kBackground[3] = {0.2f, 0.4f, 0.6f};

class BlendPixels : public ::testing::Test {
protected:
    static engine::testing::TestDriver::Options options() {
        engine::testing::TestDriver::Options o;
        o.frameSize = {320.0f, 480.0f};  // one pixel per design point
        o.contentScaleFactor = 1.0f;
        o.platform.glBackend = gl::BackendKind::EGL;
        return o;
    }

    void SetUp() override {
        NIGHTDRIVE_REQUIRE_GL(driver);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        driver.step();
    }

    // A texture of `w` x `h` RGBA pixels in GL, known to the engine by its name.
    engine::Texture2D* upload(const uint8_t* pixels, int w, int h, bool premultiplied,
                              engine::Texture2D* into = nullptr) {
        const uint32_t name = gl::genTexture();
        GLStateCache::bindTexture2D(name);
        gl::texImage2D(gl::TEXTURE_2D, 0, gl::RGBA, w, h, 0, gl::RGBA, gl::UNSIGNED_BYTE, pixels);
        for (uint32_t p : {gl::TEXTURE_MIN_FILTER, gl::TEXTURE_MAG_FILTER})
            gl::texParameteri(gl::TEXTURE_2D, p, int(gl::NEAREST));
        for (uint32_t p : {gl::TEXTURE_WRAP_S, gl::TEXTURE_WRAP_T})
            gl::texParameteri(gl::TEXTURE_2D, p, int(gl::CLAMP_TO_EDGE));
        engine::Texture2D* t = into ? into : engine::Texture2D::createSynthetic(w, h, "texel");
        t->setPremultipliedAlpha(premultiplied);
        t->setName(name);
        names.push_back(name);
        return t;
    }

    void clear() {
        gl::clearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
        gl::clear(gl::COLOR_BUFFER_BIT);
    }

    RGB pixel(int x, int y) {
        uint8_t px[4] = {};
        gl::readPixels(x, y, 1, 1, gl::RGBA, gl::UNSIGNED_BYTE, px);
        return {px[0], px[1], px[2]};
    }

    void TearDown() override {
        for (uint32_t n : names) GLStateCache::deleteTexture(n);
    }

    engine::testing::TestDriver driver{options()};
    engine::Scene* scene = nullptr;
    std::vector<uint32_t> names;
};

void expectNear(const RGB& got, const RGB& want) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[size_t(c)], want[size_t(c)], 2) << "channel " << c;
}

// Texel (0.8, 0.6, 0.4), vertex colour (1, 0, 0.4) at rate 0.2 unless a case
// says otherwise.
struct Case {
    const char* what;
    std::array<uint8_t, 4> texel;
    bool premultiplied;
    uint8_t opacity;
    int selector;
    int partBlend;
    uint8_t rate;
    RGB want;
};

const Case kCases[] = {
    {"mix", {204, 153, 102, 255}, false, 255, 0, 0, 51, {214, 122, 102}},
    {"multiply", {204, 153, 102, 255}, false, 255, 1, 0, 51, {204, 122, 90}},
    {"add", {204, 153, 102, 255}, false, 255, 2, 0, 51, {255, 153, 122}},
    {"subtract", {204, 153, 102, 255}, false, 255, 3, 0, 51, {153, 153, 82}},
    {"a selector above 3 adds", {204, 153, 102, 255}, false, 255, 7, 0, 51, {255, 153, 122}},
    {"mix, half opacity", {204, 153, 102, 255}, false, 128, 0, 0, 51, {133, 112, 127}},
    {"multiplying part", {204, 153, 102, 255}, false, 255, 0, 1, 51, {43, 49, 61}},
    {"adding part", {204, 153, 102, 255}, false, 255, 0, 2, 51, {255, 224, 255}},
    {"subtracting part", {204, 153, 102, 255}, false, 255, 0, 3, 51, {8, 53, 92}},
    {"subtracting part: premultiplied output", {204, 153, 102, 102}, false, 255, 0, 3, 0, {35, 78, 129}},
    {"premultiplied texel, undone", {82, 61, 41, 102}, true, 255, 0, 0, 51, {117, 110, 133}},
    {"straight texel with alpha, not divided", {204, 153, 102, 102}, false, 255, 0, 0, 0, {112, 122, 133}},
    {"transparent premultiplied texel leaves the background", {0, 0, 0, 0}, true, 255, 2, 0, 51, {51, 102, 153}},
};

TEST_F(BlendPixels, EachSelectorAndPartBlendDrawsItsColour) {
    const engine::BlendFunc partBlendFunc[4] = {{gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA},
                                                {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA},
                                                {gl::SRC_ALPHA, gl::ONE},
                                                {gl::ZERO, gl::ONE_MINUS_SRC_COLOR}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ss::CustomSprite* s = ss::CustomSprite::create();
        s->setTexture(upload(c.texel.data(), 1, 1, c.premultiplied));
        s->setTextureRect(engine::Rect(0, 0, 1, 1));
        s->setScale(16.0f);
        s->setPosition(100.0f, 200.0f);
        s->changeShaderProgram(true);
        ASSERT_TRUE(s->isCustomShaderProgramEnabled());
        s->setColorBlendFunc(c.selector);
        s->setPartsBlendFunc(c.partBlend);
        s->sethasPremultipliedAlpha(c.premultiplied ? 1 : 0);
        s->setBlendFunc(partBlendFunc[c.partBlend]);
        s->setOpacity(c.opacity);
        scene->addChild(s);
        // Last: adding the sprite rewrites its corner colours from its opacity.
        engine::Quad& q = s->getAttributeRef();
        for (engine::QuadVertex* v : {&q.tl, &q.bl, &q.tr, &q.br}) v->color = engine::Color4B(255, 0, 102, c.rate);

        clear();
        driver.step();
        expectNear(pixel(100, 200), c.want);
        expectNear(pixel(80, 200), {51, 102, 153});  // outside the part
        s->removeFromParent();
    }
    EXPECT_TRUE(driver.logTexts(engine::LogKind::Assert).empty());
    for (const std::string& t : driver.logTexts(engine::LogKind::Engine))
        EXPECT_EQ(t.find("OpenGL error"), std::string::npos) << t;
}

// A player's part with a whole-quad colour blend at rate 1 over an opaque
// image: the mix shows the blend colour itself.
TEST_F(BlendPixels, APlayersColourBlendedPartReachesTheFramebuffer) {
    ssbp::Project p;
    p.images = {{"parts", "ss_game_parts.png", 0, ss::SsTexWrapClamp, ss::SsTexFilterNearest}};
    p.cells = {{"a", 0, 0, 0, 64, 32, 0.0f, 0.0f}};
    ssbp::Pack pack;
    pack.name = "g";
    ss::PartEntry root, glow;
    root.name = "root";
    root.parentIndex = -1;
    root.type = ss::SsPartTypeNull;
    glow.name = "glow";
    glow.index = 1;
    glow.parentIndex = 0;
    ssbp::Anime a;
    a.name = "f";
    a.partDefaults.resize(2);
    a.partDefaults[1].cellIndex = 0;
    ss::FramePartEntry tint = fixture::entry(1, ss::PART_FLAG_COLOR_BLEND);
    tint.colorBlend.blendType = ss::SsBlendMix;
    tint.colorBlend.targetMask = ss::kColorTargetWholeQuad;
    tint.colorBlend.corners.fill({1.0f, ss::colorFromARGB(0xff20c040)});
    a.frames = {{fixture::entry(0), tint}};
    pack.parts = {root, glow};
    pack.animes = {a};
    p.packs = {pack};
    const std::string path = driver.writableDir() + "glow.ssbp";
    ASSERT_TRUE(ssbp::writeFile(path, ssbp::write(p)));
    ss::ResourceManager* rm = ss::ResourceManager::getInstance();
    ASSERT_EQ(rm->addDataWithKey("glow", path, "Animation/ss_game/"), "glow");
    engine::Texture2D* image = rm->getData("glow")->cellCache->getReference(0)->texture;
    ASSERT_NE(image, nullptr);
    upload(image->getPixelData().data(), image->getPixelsWide(), image->getPixelsHigh(), true, image);

    ss::Player* player = ss::Player::create(nullptr);
    player->setData("glow");
    player->play("g/f", 0, 0);
    player->setPosition(160.0f, 240.0f);
    scene->addChild(player);
    clear();
    driver.step();
    // Cell a, 64 x 32, is centred on the player.
    expectNear(pixel(160, 240), {0x20, 0xc0, 0x40});
    expectNear(pixel(190, 254), {0x20, 0xc0, 0x40});
    expectNear(pixel(194, 240), {51, 102, 153});
    EXPECT_TRUE(driver.logTexts(engine::LogKind::Assert).empty());
}

}  // namespace
