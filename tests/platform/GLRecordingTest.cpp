// GL without a context: programs, the custom draw path of a blended sprite,
// the state cache and error reports, as the recording back end sees them.
#include <algorithm>
#include <cstddef>

#include "PlatformTestSupport.h"
#include "engine/core/Faults.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLProgram.h"
#include "engine/graphics/GLRecording.h"
#include "engine/graphics/GLStateCache.h"

namespace {

namespace gl = engine::gl;
using engine::GLProgram;
using engine::GLStateCache;
using engine::Mat4;
using engine::testing::TestDriver;

// The fragment shader of a colour-blended part, in the shape the animation
// player uses: one uniform is declared only in a comment.
const char* kBlendFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int u_selector;
uniform int u_partblend;
uniform float u_alpha;
// uniform int u_hasPremultipliedAlpha;
void main()
{
    vec4 p = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(p.rgb + v_fragmentColor.rgb * v_fragmentColor.a, p.a * u_alpha);
}
)";

std::vector<std::string> names(size_t from = 0) {
    std::vector<std::string> out;
    for (size_t i = from; i < gl::calls().size(); ++i) out.push_back(gl::calls()[i].name);
    return out;
}

// A sprite that draws itself as the animation player's parts do: flush,
// program and MVP, blend through the cache, texture, uniforms, attribute
// pointers over its own quad, strip of 4, error check, batch.
class BlendedSprite : public engine::Sprite {
public:
    static BlendedSprite* create(engine::Texture2D* texture) {
        auto* s = new BlendedSprite();
        s->initWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
        s->autorelease();
        return s;
    }
    float alpha = 1.0f;

    void draw(engine::Renderer* renderer, const Mat4& transform, uint32_t) override {
        GLProgram* p = getGLProgram();
        renderer->flush();
        p->use();
        p->setUniformsForBuiltins(transform);
        GLStateCache::blendFunc(getBlendFunc());
        GLStateCache::bindTexture2D(getTexture()->getName());
        p->setUniformLocationWith1i(p->getUniformLocation("u_partblend"), 1);
        p->setUniformLocationWith1i(p->getUniformLocation("u_selector"), 2);
        p->setUniformLocationWith1f(p->getUniformLocation("u_alpha"), alpha);
        p->setUniformLocationWith1i(p->getUniformLocation("u_hasPremultipliedAlpha"), 1);
        GLStateCache::enableVertexAttribs(GLStateCache::kVertexAttribFlagPosColorTex);
        const auto* base = reinterpret_cast<const unsigned char*>(&getQuad());
        using V = engine::QuadVertex;
        gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, gl::FLOAT, false, 24, base + offsetof(V, position));
        gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, gl::UNSIGNED_BYTE, true, 24, base + offsetof(V, color));
        gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, gl::FLOAT, false, 24, base + offsetof(V, uv));
        gl::drawArrays(gl::TRIANGLE_STRIP, 0, 4);
        gl::checkError("/src/Classes/Animation/CustomSprite.cpp", "draw", 99);
        renderer->addDrawnBatches(1);
    }
};

TEST(GLRecording, TheStandardProgramIsBuiltOnceWithItsAttributesAndUniforms) {
    TestDriver driver;
    driver.keepGraphics();  // reads what the frames drew
    GLProgram* p = engine::GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isLinked());
    EXPECT_EQ(engine::GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR), p);
    EXPECT_EQ(names(), (std::vector<std::string>{
                           "glCreateProgram", "glCreateShader", "glShaderSource", "glCompileShader", "glGetShaderiv",
                           "glCreateShader", "glShaderSource", "glCompileShader", "glGetShaderiv", "glAttachShader",
                           "glAttachShader", "glBindAttribLocation", "glBindAttribLocation", "glBindAttribLocation",
                           "glLinkProgram", "glGetProgramiv", "glDeleteShader", "glDeleteShader",
                           "glGetUniformLocation", "glGetUniformLocation", "glUseProgram", "glUniform1i"}));
    EXPECT_EQ(gl::calls()[11].str(), "glBindAttribLocation(1, 0, \"a_position\")");
    EXPECT_EQ(gl::calls()[13].str(), "glBindAttribLocation(1, 2, \"a_texCoord\")");
    const gl::ProgramInfo* info = gl::recording()->program(p->getProgram());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->attributes.at("a_color"), 1);
    EXPECT_EQ(p->getMVPLocation(), 0);
    EXPECT_EQ(info->uniform("u_texture")->value, std::vector<float>{0.0f});
    EXPECT_EQ(p->getUniformLocation("u_missing"), -1);
    // The shaders were let go at the link and go with their program, which
    // the cache releases at a world reset.
    EXPECT_EQ(gl::recording()->liveShaders(), 2u);
    engine::GLProgramCache::getInstance()->reset();
    engine::autorelease_pool::drain();
    EXPECT_EQ(gl::recording()->livePrograms(), 1u);  // still in use
    gl::useProgram(0);
    EXPECT_EQ(gl::recording()->livePrograms(), 0u);
    EXPECT_EQ(gl::recording()->liveShaders(), 0u);
}

// The draw is driven by the frame: the sprite's world transform, quad,
// blend function, texture and program are what reaches GL.
TEST(GLRecording, ACustomDrawGoesThroughTheInterfaceInOrder) {
    TestDriver driver;
    driver.keepGraphics();  // reads what the frames drew
    GLProgram* p = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, kBlendFrag);
    ASSERT_TRUE(p->link());
    p->retain();  // sprites do not hold their program; its owner does
    p->updateUniforms();
    EXPECT_EQ(p->getUniformLocation("u_hasPremultipliedAlpha"), -1);
    // A 60 x 80 pixel image is 30 x 40 points; the sprite stands at (100, 200).
    engine::Texture2D* image = engine::Texture2D::createSynthetic(60, 80, "part");
    image->setName(gl::genTexture());
    auto* sprite = BlendedSprite::create(image);
    sprite->setGLProgram(p);
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(100, 200);
    sprite->setColor(engine::Color3B(255, 0, 0));
    sprite->setOpacity(128);
    sprite->alpha = 0.5f;
    auto* scene = engine::Scene::create();
    scene->addChild(sprite);
    engine::Director::getInstance()->runWithScene(scene);
    // updateUniforms left the program in use: the cache does not use it again.
    const size_t before = gl::calls().size();
    driver.step();

    EXPECT_EQ(names(before),
              (std::vector<std::string>{"glUniformMatrix4fv", "glEnable", "glBlendFunc",
                                        "glActiveTexture", "glBindTexture", "glGetUniformLocation", "glUniform1i",
                                        "glGetUniformLocation", "glUniform1i", "glGetUniformLocation", "glUniform1f",
                                        "glGetUniformLocation", "glEnableVertexAttribArray",
                                        "glEnableVertexAttribArray", "glEnableVertexAttribArray",
                                        "glVertexAttribPointer", "glVertexAttribPointer", "glVertexAttribPointer",
                                        "glDrawArrays", "glGetError"}));
    const auto& draws = gl::recording()->draws();
    ASSERT_EQ(draws.size(), 1u);
    const gl::DrawRecord& d = draws[0];
    EXPECT_EQ(d.mode, gl::TRIANGLE_STRIP);
    EXPECT_EQ(d.count, 4);
    EXPECT_EQ(d.program, p->getProgram());
    EXPECT_TRUE(d.blending);
    EXPECT_EQ(d.blend, (engine::BlendFunc{gl::SRC_ALPHA, gl::ONE}));
    EXPECT_EQ(d.texture, image->getName());
    EXPECT_EQ(d.uniforms.at("u_selector"), std::vector<float>{2.0f});
    EXPECT_EQ(d.uniforms.at("u_alpha"), std::vector<float>{0.5f});
    const Mat4 mvp = GLProgram::getProjection() * Mat4::translation(100, 200);
    EXPECT_EQ(d.uniforms.at("u_MVPMatrix"), std::vector<float>(mvp.m, mvp.m + 16));
    // The vertices as GL reads them from the sprite's quad: stride 24,
    // colour at +12, UV at +16.
    const auto& pos = d.vertices.at(0);
    const auto& col = d.vertices.at(1);
    const auto& uv = d.vertices.at(2);
    ASSERT_EQ(pos.size(), 4u);
    EXPECT_EQ(pos[0], (std::vector<float>{0, 40, 0}));
    EXPECT_EQ(pos[2], (std::vector<float>{30, 40, 0}));
    // The stand-in texture is premultiplied: so is the corners' colour.
    EXPECT_EQ(col[0], (std::vector<float>{128 / 255.0f, 0.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(uv[3], (std::vector<float>{1.0f, 1.0f}));
    // The sprite's top-left corner lands in clip space at design (100, 240).
    const engine::Vec3 clip = mvp.transformPoint(engine::Vec3(pos[0][0], pos[0][1], 0));
    EXPECT_NEAR(clip.x, -0.375f, 1e-6);
    EXPECT_NEAR(clip.y, 0.0f, 1e-6);
    EXPECT_EQ(driver.renderer().getDrawnBatches(), 1);
    EXPECT_TRUE(driver.logTexts(engine::LogKind::Engine).empty());

    // Drawn again with the same state, the cache passes only what changed.
    const size_t second = gl::calls().size();
    sprite->alpha = 0.25f;
    driver.step();
    const auto again = names(second);
    EXPECT_EQ(std::count(again.begin(), again.end(), "glDrawArrays"), 1);
    for (const char* skipped : {"glUseProgram", "glEnable", "glBlendFunc", "glBindTexture", "glEnableVertexAttribArray"})
        EXPECT_EQ(std::count(again.begin(), again.end(), skipped), 0) << skipped;
    // (ONE, ZERO) switches blending off instead.
    GLStateCache::blendFunc(engine::BlendFunc::DISABLE);
    EXPECT_EQ(gl::calls().back().str(), "glDisable(3042)");
    p->release();
}

TEST(GLRecording, ErrorsAndFailuresAreReported) {
    TestDriver driver;
    driver.keepGraphics();  // reads what the frames drew
    GLProgram* p = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, kBlendFrag);
    ASSERT_TRUE(p->link());
    p->use();
    // A float into an int uniform, then a draw: GL's error, logged as the game expects.
    gl::uniform1f(p->getUniformLocation("u_selector"), 1.0f);
    EXPECT_EQ(gl::checkError("/src/Classes/Animation/CustomSprite.cpp", "draw", 99), gl::INVALID_OPERATION);
    EXPECT_EQ(driver.logTexts(engine::LogKind::Engine),
              std::vector<std::string>{"OpenGL error 0x0502 in CustomSprite.cpp draw 99\n"});
    EXPECT_EQ(gl::getError(), gl::NO_ERROR);

    // A link that fails is said, and leaves no uniforms.
    engine::faults::failNext("gl.link");
    GLProgram* broken = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, kBlendFrag);
    EXPECT_FALSE(broken->link());
    EXPECT_EQ(broken->getUniformLocation("u_alpha"), -1);
    // So does a shader that does not compile.
    GLProgram* uncompiled = GLProgram::createWithByteArrays("attribute vec4 a_position;", kBlendFrag);
    EXPECT_FALSE(uncompiled->link());
    const auto logs = driver.logTexts(engine::LogKind::Engine);
    ASSERT_EQ(logs.size(), 4u);
    EXPECT_EQ(logs[1], "engine: the shader program does not link: error: linking failed (injected)");
    EXPECT_EQ(logs[2], "engine: the vertex shader does not compile: ERROR: 0:1: missing main function");

    // A back end that cannot be had leaves the recording one in place, and says why.
    std::string why;
    EXPECT_FALSE(gl::useBackend(gl::BackendKind::EGL, 0, 0, &why));
    EXPECT_EQ(why, "a framebuffer of 0 x 0 pixels cannot be made");
    ASSERT_NE(gl::recording(), nullptr);

    // With call tracing on, GL calls join the platform call log.
    gl::setTraceCalls(true);
    gl::clearCalls();
    GLStateCache::bindTexture2D(0);
    const auto traced = driver.traceOf("gl");
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(engine::trace::toJson(traced[1]), R"({"frame":0,"t":0,"ev":"gl","call":"glBindTexture","args":[3553,0]})");
    EXPECT_EQ(gl::calls().size(), 2u);
}

}  // namespace
