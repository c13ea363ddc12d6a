/*
 * Builds shader programs from vertex and fragment sources, feeds them their matrix and sampler
 * uniforms, and keeps finished programs by key. A program goes through creation, link() and
 * updateUniforms() in that order, because attribute slots take effect at linking and uniform
 * locations exist only after it. The matrix sent to the shader combines the caller's model-view
 * with a projection shared by all programs, which is either set explicitly or derived from the
 * window size.
 */
#include "engine/graphics/GLProgram.h"

#include "engine/core/Director.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLStateCache.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// The flag tells a matrix given through setProjection from the default state, in which
// getProjection computes one from the window.
struct Projection {
    bool set = false;
    Mat4 matrix;
};

Projection& projection() { return world::state<Projection>("gl.projection"); }

}  // namespace

const char* const GLProgram::kPositionTextureColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// The vertex colour tints the texel: a colour of (1, 1, 1, 0.5) keeps its red, green and blue and
// halves its alpha. The varyings must match those of the vertex shader by name and type, or the
// pair does not link.
const char* const GLProgram::kPositionTextureColorFrag = R"(
precision lowp float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The result is autoreleased and not yet linked, so a caller who keeps it must retain it and call
// link() before use.
GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    auto* p = new GLProgram();
    if (!p->initWithByteArrays(vertexSource, fragmentSource)) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

GLProgram::~GLProgram() {
    if (_vertexShader) gl::deleteShader(_vertexShader);
    if (_fragmentShader) gl::deleteShader(_fragmentShader);
    if (_program) gl::deleteProgram(_program);
}

// The shader name is stored before the status is checked, so a shader that fails to compile is
// still deleted later by link() or the destructor.
bool GLProgram::compile(uint32_t& shader, uint32_t type, const char* source) {
    shader = gl::createShader(type);
    gl::shaderSource(shader, source);
    gl::compileShader(shader);
    if (gl::getShaderiv(shader, gl::COMPILE_STATUS)) return true;
    engine::log("engine: the %s shader does not compile: %s", type == gl::VERTEX_SHADER ? "vertex" : "fragment",
                gl::getShaderInfoLog(shader).c_str());
    return false;
}

// A source that does not compile is logged and attached all the same; the failure then shows as
// false from link(). The attribute slots are bound here because they only count at the next link.
bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource) {
    if (!vertexSource || !fragmentSource) {
        assertLog("GLProgram: a shader source is null");
        return false;
    }
    _program = gl::createProgram();
    compile(_vertexShader, gl::VERTEX_SHADER, vertexSource);
    compile(_fragmentShader, gl::FRAGMENT_SHADER, fragmentSource);
    gl::attachShader(_program, _vertexShader);
    gl::attachShader(_program, _fragmentShader);
    gl::bindAttribLocation(_program, VERTEX_ATTRIB_POSITION, ATTRIBUTE_NAME_POSITION);
    gl::bindAttribLocation(_program, VERTEX_ATTRIB_COLOR, ATTRIBUTE_NAME_COLOR);
    gl::bindAttribLocation(_program, VERTEX_ATTRIB_TEX_COORD, ATTRIBUTE_NAME_TEX_COORD);
    return true;
}

bool GLProgram::link() {
    if (!_program) return false;
    gl::linkProgram(_program);
    _linked = gl::getProgramiv(_program, gl::LINK_STATUS) != 0;
    if (!_linked) engine::log("engine: the shader program does not link: %s", gl::getProgramInfoLog(_program).c_str());
    // The shaders are no longer needed once linked; GL frees them with the program.
    for (uint32_t* s : {&_vertexShader, &_fragmentShader})
        if (*s) {
            // The name is zeroed afterwards so that the destructor does not delete the shader a
            // second time.
            gl::deleteShader(*s);
            *s = 0;
        }
    return _linked;
}

void GLProgram::updateUniforms() {
    if (!_linked) return;
    _mvpLocation = gl::getUniformLocation(_program, UNIFORM_NAME_MVP_MATRIX);
    _samplerLocation = gl::getUniformLocation(_program, UNIFORM_NAME_SAMPLER);
    // Setting a uniform acts on the program in use, so this has to come before the sampler is
    // pointed at texture unit 0.
    use();
    setUniformLocationWith1i(_samplerLocation, 0);
}

void GLProgram::use() { GLStateCache::useProgram(_program); }

// Needs use() first, as it does not bind the program itself. The model-view stands on the right
// and so applies to the vertex first.
void GLProgram::setUniformsForBuiltins(const Mat4& modelView) {
    if (_mvpLocation == -1) return;
    const Mat4 mvp = getProjection() * modelView;
    setUniformLocationWithMatrix4fv(_mvpLocation, mvp.m);
}

int GLProgram::getUniformLocation(const std::string& name) const {
    return _linked ? gl::getUniformLocation(_program, name) : -1;
}

int GLProgram::getAttribLocation(const std::string& name) const {
    return _linked ? gl::getAttribLocation(_program, name) : -1;
}

void GLProgram::setUniformLocationWith1i(int location, int value) {
    if (location != -1) gl::uniform1i(location, value);
}

void GLProgram::setUniformLocationWith1f(int location, float value) {
    if (location != -1) gl::uniform1f(location, value);
}

void GLProgram::setUniformLocationWithMatrix4fv(int location, const float* values, int count) {
    if (location != -1) gl::uniformMatrix4fv(location, count, false, values);
}

// Maps the box onto GL's -1 to 1 cube. With left 0 and right 800 the scale is 0.0025 and the
// offset -1, so x = 0 lands on -1 and x = 800 on 1. Opposite bounds must differ, or the divisions
// have a zero divisor.
Mat4 GLProgram::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 m;
    m.at(0, 0) = 2.0f / (right - left);
    m.at(1, 1) = 2.0f / (top - bottom);
    m.at(2, 2) = -2.0f / (zFar - zNear);
    m.at(0, 3) = -(right + left) / (right - left);
    m.at(1, 3) = -(top + bottom) / (top - bottom);
    m.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Mat4 GLProgram::getProjection() {
    const Projection& p = projection();
    if (p.set) return p.matrix;
    const Size win = Director::getInstance()->getWinSize();
    // A window without an area would mean dividing by zero in orthographic().
    if (win.width <= 0.0f || win.height <= 0.0f) return Mat4();
    return orthographic(0.0f, win.width, 0.0f, win.height, -1024.0f, 1024.0f);
}

void GLProgram::setProjection(const Mat4& matrix) {
    Projection& p = projection();
    p.set = true;
    p.matrix = matrix;
}

void GLProgram::resetProjection() { projection() = Projection(); }

// ---- Cache ------------------------------------------------------------------------

GLProgramCache* GLProgramCache::getInstance() {
    static GLProgramCache s_cache;
    static const bool hooked = [] {
        // Registered once, on the first getInstance(). The lambda needs no capture because s_cache
        // is static.
        world::addResetHook("gl.programs", world::kStageResources, [] { s_cache.reset(); });
        return true;
    }();
    (void)hooked;
    return &s_cache;
}

// Only the built-in position-texture-colour program is made on demand; other keys give null unless
// added before. A failed build is not stored, so the next call tries again.
GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    auto it = _programs.find(key);
    if (it != _programs.end()) return it->second;
    if (key != GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR) return nullptr;
    GLProgram* p = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                                   GLProgram::kPositionTextureColorFrag);
    if (!p || !p->link()) return nullptr;
    p->updateUniforms();
    addGLProgram(p, key);
    return p;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    // Retaining before the old entry is released keeps a program alive when it is added again
    // under its own key.
    program->retain();
    auto it = _programs.find(key);
    if (it != _programs.end()) {
        it->second->release();
        it->second = program;
    } else {
        _programs[key] = program;
    }
}

void GLProgramCache::reset() {
    // The map is emptied before the releases, so the cache no longer holds these pointers while
    // programs are being destroyed.
    auto programs = std::move(_programs);
    _programs.clear();
    for (auto& [key, p] : programs) p->release();
}

}  // namespace engine
