// The standard program on real GLES2: compiled, linked and drawn into the
// offscreen framebuffer, then read back pixel by pixel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLProgram.h"
#include "engine/graphics/GLStateCache.h"
#include "engine/testing/TestDriver.h"
#include "support/GLRequirement.h"

namespace {

namespace gl = engine::gl;
using engine::GLProgram;
using engine::GLStateCache;

// One vertex, 24 bytes with no padding: position at 0, colour bytes at 12, texture coordinates at
// 16. The attribute pointers below give that stride and those offsets as plain numbers, so a field
// added or moved here must be changed there too.
struct Corner {
    float x, y, z;
    uint8_t r, g, b, a;
    float u, v;
};

TEST(EGL, AColouredQuadIsDrawnIntoTheFramebufferAndReadBack) {
    engine::testing::TestDriver::Options o;
    o.frameSize = {64.0f, 96.0f};  // a fifth of the 320 x 480 design area
    o.platform.glBackend = gl::BackendKind::EGL;
    engine::testing::TestDriver driver(o);
    NIGHTDRIVE_REQUIRE_GL(driver);
    ASSERT_EQ(gl::backendKind(), gl::BackendKind::EGL);

    GLProgram* p = engine::GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    ASSERT_NE(p, nullptr) << ::testing::PrintToString(driver.logTexts(engine::LogKind::Engine));

    // A single white texel leaves the vertex colour as it is, so the pixels read back are the
    // quad's own orange.
    const uint32_t white = gl::genTexture();
    GLStateCache::bindTexture2D(white);
    const uint8_t texel[4] = {255, 255, 255, 255};
    gl::texImage2D(gl::TEXTURE_2D, 0, gl::RGBA, 1, 1, 0, gl::RGBA, gl::UNSIGNED_BYTE, texel);
    gl::texParameteri(gl::TEXTURE_2D, gl::TEXTURE_MIN_FILTER, static_cast<int>(gl::NEAREST));
    gl::texParameteri(gl::TEXTURE_2D, gl::TEXTURE_MAG_FILTER, static_cast<int>(gl::NEAREST));

    // Blue differs from the orange in red, green and blue, so a pixel shows plainly whether the
    // quad covered it.
    gl::clearColor(0.0f, 0.0f, 1.0f, 1.0f);
    gl::clear(gl::COLOR_BUFFER_BIT);

    // Design rect (80, 120)-(240, 360) in orange, corners tl, bl, tr, br.
    const Corner quad[4] = {{0, 240, 0, 255, 128, 0, 255, 0, 0},
                            {0, 0, 0, 255, 128, 0, 255, 0, 1},
                            {160, 240, 0, 255, 128, 0, 255, 1, 0},
                            {160, 0, 0, 255, 128, 0, 255, 1, 1}};
    // Uniforms go to the program in use, so this comes before they are set.
    p->use();
    p->setUniformsForBuiltins(engine::Mat4::translation(80, 120));
    GLStateCache::blendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    GLStateCache::enableVertexAttribs(GLStateCache::kVertexAttribFlagPosColorTex);
    // The pointers refer to `quad` itself, not to a buffer object, so it must stay alive until the
    // draw.
    const auto* base = reinterpret_cast<const unsigned char*>(quad);
    gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, gl::FLOAT, false, 24, base);
    // Normalized: bytes 0..255 reach the shader as 0..1, so 128 arrives as 128/255 and reads back
    // as 128.
    gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, gl::UNSIGNED_BYTE, true, 24, base + 12);
    gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, gl::FLOAT, false, 24, base + 16);
    gl::drawArrays(gl::TRIANGLE_STRIP, 0, 4);
    EXPECT_EQ(gl::checkError(__FILE__, "draw", __LINE__), gl::NO_ERROR);

    std::vector<uint8_t> pixels(64 * 96 * 4);
    gl::readPixels(0, 0, 64, 96, gl::RGBA, gl::UNSIGNED_BYTE, pixels.data());
    // Row 0 is the bottom one; (32, 48) starts at byte (48 * 64 + 32) * 4 = 12416.
    auto at = [&](int x, int y) {
        const uint8_t* px = &pixels[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4];
        return std::vector<int>{px[0], px[1], px[2], px[3]};
    };
    // The quad covers pixels 16..47 x 24..71 (origin bottom left).
    const std::vector<int> orange{255, 128, 0, 255}, blue{0, 0, 255, 255};
    EXPECT_EQ(at(32, 48), orange);
    // The extreme covered pixels: at a fifth of design size, x 80..240 becomes 16..48 and y
    // 120..360 becomes 24..72, upper ends excluded.
    EXPECT_EQ(at(16, 24), orange);
    EXPECT_EQ(at(47, 71), orange);
    // One pixel past the left edge, then one past the top, which catches a quad drawn too large or
    // shifted.
    EXPECT_EQ(at(15, 48), blue);
    EXPECT_EQ(at(32, 72), blue);
    EXPECT_EQ(at(0, 0), blue);

    // A fragment shader that does not compile is reported, and its program does not link.
    GLProgram* broken = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, "void main() { oops; }");
    EXPECT_FALSE(broken->link());
    EXPECT_FALSE(driver.logTexts(engine::LogKind::Engine).empty());
    GLStateCache::deleteTexture(white);
}

}  // namespace
