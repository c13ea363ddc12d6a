// The part sprite's blend-shader draw without a GL context: the recording GL
// back end captures what it asks of GL. The shader program, its failure
// handling, the drawing order against the engine's queue and the effect
// sprite manager.
#include <algorithm>

#include "PlayerFixture.h"
#include "engine/core/Faults.h"
#include "engine/graphics/GLProgram.h"
#include "engine/graphics/GLRecording.h"
#include "engine/graphics/Renderer.h"

namespace {

using namespace playerfx;
using ss::CustomSprite;
using ss::FramePartEntry;
namespace gl = engine::gl;

size_t callsNamed(const std::string& name) {
    const auto& calls = gl::calls();
    return size_t(std::count_if(calls.begin(), calls.end(), [&](const gl::Call& c) { return c.name == name; }));
}

class BlendShader : public PlayerTest {
protected:
    // Part 1 plain, part 2 with a subtracting colour blend at 0.75 on its
    // top-left corner; both cut cell a.
    ss::Player* road() {
        ssbp::Pack pack;
        pack.name = "b";
        pack.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("plain", 1, 0),
                      part("tinted", 2, 0, ss::SsPartTypeNormal, ss::SsBlendMul)};
        ssbp::Anime a = still("f", 3, 1);
        a.partDefaults[1].cellIndex = a.partDefaults[2].cellIndex = 0;
        FramePartEntry tinted = entry(2, ss::PART_FLAG_COLOR_BLEND | ss::PART_FLAG_OPACITY);
        tinted.values.opacity = 204;
        tinted.colorBlend.blendType = ss::SsBlendSub;
        tinted.colorBlend.targetMask = 0x1;
        tinted.colorBlend.corners[ss::CornerTopLeft] = {0.75f, ss::colorFromARGB(0xff336699)};
        a.frames = {{entry(0), entry(1), tinted}};
        pack.animes = {a};
        ssbp::Project p = baseProject();
        p.packs = {pack};
        EXPECT_EQ(add(p), "fx");
        return player("b/f");
    }
};

TEST_F(BlendShader, AColourBlendedPartIsDrawnAtOnceThroughTheBlendShader) {
    driver.keepGraphics();  // reads what the frames drew
    ss::Player* p = road();
    CustomSprite* tinted = p->getPart(2);
    ASSERT_TRUE(tinted->isCustomShaderProgramEnabled());
    engine::GLProgram* program = CustomSprite::getCustomShaderProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(CustomSprite::kShaderKey), program);
    EXPECT_EQ(tinted->getGLProgram(), program);
    EXPECT_EQ(p->getPart(1)->getGLProgram(), p->getPart(1)->getDefaultGLProgram());

    const size_t drawsBefore = gl::recording()->draws().size();
    driver.step();
    const auto& draws = gl::recording()->draws();
    ASSERT_EQ(draws.size(), drawsBefore + 1);
    const gl::DrawRecord& d = draws.back();
    EXPECT_EQ(d.program, program->getProgram());
    EXPECT_EQ(d.mode, gl::TRIANGLE_STRIP);
    EXPECT_EQ(d.count, 4);
    EXPECT_TRUE(d.blending);
    EXPECT_EQ(d.blend, (engine::BlendFunc{gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA}));
    EXPECT_EQ(d.uniforms.at("u_partblend"), std::vector<float>{1});
    EXPECT_EQ(d.uniforms.at("u_selector"), std::vector<float>{3});
    EXPECT_FLOAT_EQ(d.uniforms.at("u_alpha").at(0), 0.8f);
    EXPECT_EQ(d.uniforms.at("u_hasPremultipliedAlpha"), std::vector<float>{1});
    // The quad's corners as they are, top left first: colour, then texture coordinate.
    const engine::Quad& q = tinted->getQuad();
    const auto& colours = d.vertices.at(engine::GLProgram::VERTEX_ATTRIB_COLOR);
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_NEAR(colours[0][0], 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(colours[0][3], 191 / 255.0f, 1e-6f);  // the rate
    EXPECT_NEAR(colours[1][3], 204 / 255.0f, 1e-6f);  // the bottom left keeps the opacity
    const auto& uvs = d.vertices.at(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
    EXPECT_EQ(uvs[2], (std::vector<float>{q.tr.uv.u, q.tr.uv.v}));
    const auto& positions = d.vertices.at(engine::GLProgram::VERTEX_ATTRIB_POSITION);
    EXPECT_EQ(positions[3], (std::vector<float>{q.br.position.x, q.br.position.y, 0.0f}));

    // The plain part queued before it is drawn first.
    std::vector<std::string> kinds;
    for (const engine::DrawCommand& c : driver.renderer().executedCommands())
        if (c.node == p->getPart(1) || c.node == tinted) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"quad", "ss_blend"}));
    EXPECT_TRUE(driver.renderer().drew(tinted));

    // The blend function goes through the renderer's state cache: an
    // unchanged one is not set again.
    const size_t blendCalls = callsNamed("glBlendFunc");
    driver.step(2);
    EXPECT_EQ(callsNamed("glBlendFunc"), blendCalls);
    EXPECT_EQ(gl::recording()->draws().size(), drawsBefore + 3);
    for (const std::string& t : driver.logTexts(engine::LogKind::Engine))
        EXPECT_EQ(t.find("OpenGL error"), std::string::npos) << t;
}

TEST_F(BlendShader, ASpriteWithoutAProgramSkipsItsDraw) {
    driver.keepGraphics();  // reads what the frames drew
    CustomSprite* s = CustomSprite::create();
    scene->addChild(s);
    s->changeShaderProgram(true);
    s->changeShaderProgram(true);
    EXPECT_EQ(callsNamed("glCreateProgram"), 1u);  // built once
    s->setGLProgram(nullptr);
    const size_t draws = gl::recording()->draws().size();
    driver.step();
    EXPECT_EQ(gl::recording()->draws().size(), draws);
    const auto logs = driver.logTexts(engine::LogKind::Engine);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "No shader program set for this node"), logs.end());
    // Switched off, the sprite takes back its default program.
    s->changeShaderProgram(false);
    EXPECT_EQ(s->getGLProgram(), s->getDefaultGLProgram());
    EXPECT_FALSE(s->isCustomShaderProgramEnabled());
}

TEST(BlendShaderFailure, AProgramThatFailsIsGivenUpUntilTheWorldIsReset) {
    {
        TestDriver driver;
        driver.keepGraphics();  // reads what the frames drew
        engine::faults::failNext("gl.link");
        CustomSprite* s = CustomSprite::create();
        s->changeShaderProgram(true);
        EXPECT_FALSE(s->isCustomShaderProgramEnabled());
        EXPECT_EQ(s->getGLProgram(), s->getDefaultGLProgram());
        s->changeShaderProgram(true);
        EXPECT_EQ(callsNamed("glCreateProgram"), 1u);  // not tried again
        EXPECT_EQ(CustomSprite::getCustomShaderProgram(), nullptr);
    }
    TestDriver driver;
    EXPECT_NE(CustomSprite::getCustomShaderProgram(), nullptr);
    EXPECT_NE(CustomSprite::ssSelectorLocation, -1);
    EXPECT_NE(CustomSprite::sshasPremultipliedAlpha, -1);
}

TEST_F(BlendShader, TheEffectManagerKeepsOnlyItsUpdateFlag) {
    ss::SsManager* m = ss::SsManager::getInstance();
    EXPECT_EQ(m->getEffectBuffer(), nullptr);
    m->update();
    EXPECT_FALSE(m->getUpdateFlag());
    road();
    driver.step();  // the player lowers the flag, its parts raise it when drawn
    EXPECT_TRUE(m->getUpdateFlag());
    m->setUseOffscreenRendering(true);
    m->update();
    driver.step();
    EXPECT_FALSE(m->getUpdateFlag());
    EXPECT_EQ(m->poolSize(), 0u);
}

}  // namespace
