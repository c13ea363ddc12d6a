#pragma once
// Shader programs. A program is compiled from a vertex and a fragment
// source, gets the standard attributes bound (position 0, colour 1,
// texture coordinate 2) and is then linked, which may fail:
//
//   GLProgram* p = GLProgram::createWithByteArrays(vert, frag);  // autoreleased
//   if (!p->link()) { ... }            // the log says why
//   p->updateUniforms();               // MVP and sampler locations; u_texture = unit 0
//   int alpha = p->getUniformLocation("u_alpha");   // -1 when absent
//
// and drawn with:
//
//   renderer->flush();
//   p->use();
//   p->setUniformsForBuiltins(modelView);           // MVP = projection x model-view
//   GLStateCache::blendFunc(blend);
//   GLStateCache::bindTexture2D(textureName);       // or 0
//   p->setUniformLocationWith1f(alpha, 1.0f);
//   GLStateCache::enableVertexAttribs(GLStateCache::kVertexAttribFlagPosColorTex);
//   gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, gl::FLOAT, false, 24, base + 0);
//   gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, gl::UNSIGNED_BYTE, true, 24, base + 12);
//   gl::vertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, gl::FLOAT, false, 24, base + 16);
//   gl::drawArrays(gl::TRIANGLE_STRIP, 0, 4);
//   gl::checkError(__FILE__, "draw", __LINE__);
//   renderer->addDrawnBatches(1);
//
// The standard shaders use these names; a custom fragment shader that pairs
// with the standard vertex shader reads the varyings v_fragmentColor and
// v_texCoord and samples u_texture.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Mat4.h"
#include "engine/core/Ref.h"

namespace engine {

class GLProgram : public Ref {
public:
    enum VertexAttrib : uint32_t {
        VERTEX_ATTRIB_POSITION = 0,
        VERTEX_ATTRIB_COLOR = 1,
        VERTEX_ATTRIB_TEX_COORD = 2,
    };
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "u_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER = "u_texture";
    // The key of the standard textured program in the cache.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";

    // The standard vertex shader: position x MVP; colour and texture
    // coordinate passed on. The default fragment shader: colour x texel.
    static const char* const kPositionTextureColorVert;
    static const char* const kPositionTextureColorFrag;

    // Compiles both sources and binds the standard attributes; a compile
    // failure is logged with the compiler's message and makes link() fail.
    // Null only when a source is null.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // Links; false (logged with the linker's message) when it fails.
    bool link();
    bool isLinked() const { return _linked; }
    // Looks up the standard uniforms and points the sampler at unit 0.
    void updateUniforms();

    void use();
    // Sets MVP = projection x modelView (when the program has it).
    void setUniformsForBuiltins(const Mat4& modelView);
    void setUniformsForBuiltins() { setUniformsForBuiltins(Mat4()); }

    int getUniformLocation(const std::string& name) const;
    int getAttribLocation(const std::string& name) const;
    int getMVPLocation() const { return _mvpLocation; }
    // Setters act on the program in use; location -1 is ignored.
    void setUniformLocationWith1i(int location, int value);
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWithMatrix4fv(int location, const float* values, int count = 1);
    uint32_t getProgram() const { return _program; }

    // The projection of the built-in MVP. By default an orthographic
    // projection of the design area (0..w, 0..h of the director's window
    // size, z -1024..1024), identity without a view; a set one stays until
    // a world reset.
    static Mat4 getProjection();
    static void setProjection(const Mat4& projection);
    static void resetProjection();
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

protected:
    GLProgram() = default;
    ~GLProgram() override;

private:
    bool compile(uint32_t& shader, uint32_t type, const char* source);

    uint32_t _program = 0;
    uint32_t _vertexShader = 0;
    uint32_t _fragmentShader = 0;
    bool _linked = false;
    int _mvpLocation = -1;
    int _samplerLocation = -1;
};

// Programs shared by key. The standard textured program is built on its
// first request; others are added by whoever builds them. A world reset
// releases them all.
class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    // Null when the key is unknown (or the standard program fails to link).
    GLProgram* getGLProgram(const std::string& key);
    void addGLProgram(GLProgram* program, const std::string& key);
    void reset();

private:
    GLProgramCache() = default;
    std::map<std::string, GLProgram*> _programs;  // retained
};

}  // namespace engine
