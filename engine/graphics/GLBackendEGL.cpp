/*
 * Runs OpenGL ES 2.0 without a window: it finds the EGL and GL functions at run time, opens a
 * surfaceless display and draws into a texture. createEGLBackend makes the object and calls init,
 * which fills the function table and then sets up display, config, context and framebuffer, in
 * that order because the later steps need the earlier ones. After that the overrides forward
 * through the table to the context made current in init, so they have to run on the thread that
 * called it. A failed step leaves its reason in a string, and the destructor undoes what was done.
 */
#include "engine/graphics/GLBackendEGL.h"

// No X11 types from the EGL headers: the surfaceless platform needs none.
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine::gl {
namespace {

// The GL entry points, resolved at run time so that nothing links against
// libEGL or libGLESv2 and a machine without them still runs every other test.
#define ENGINE_GL_FUNCTIONS(X)                                                                              \
    X(GLuint, glCreateShader, (GLenum))                                                                    \
    X(void, glShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))                         \
    X(void, glCompileShader, (GLuint))                                                                     \
    X(void, glGetShaderiv, (GLuint, GLenum, GLint*))                                                       \
    X(void, glGetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                      \
    X(void, glDeleteShader, (GLuint))                                                                      \
    X(GLuint, glCreateProgram, (void))                                                                     \
    X(void, glAttachShader, (GLuint, GLuint))                                                              \
    X(void, glBindAttribLocation, (GLuint, GLuint, const GLchar*))                                         \
    X(void, glLinkProgram, (GLuint))                                                                       \
    X(void, glGetProgramiv, (GLuint, GLenum, GLint*))                                                      \
    X(void, glGetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                                     \
    X(GLint, glGetUniformLocation, (GLuint, const GLchar*))                                                \
    X(GLint, glGetAttribLocation, (GLuint, const GLchar*))                                                 \
    X(void, glUseProgram, (GLuint))                                                                        \
    X(void, glDeleteProgram, (GLuint))                                                                     \
    X(void, glUniform1i, (GLint, GLint))                                                                   \
    X(void, glUniform1f, (GLint, GLfloat))                                                                 \
    X(void, glUniform4f, (GLint, GLfloat, GLfloat, GLfloat, GLfloat))                                      \
    X(void, glUniformMatrix4fv, (GLint, GLsizei, GLboolean, const GLfloat*))                               \
    X(void, glEnable, (GLenum))                                                                            \
    X(void, glDisable, (GLenum))                                                                           \
    X(void, glBlendFunc, (GLenum, GLenum))                                                                 \
    X(void, glViewport, (GLint, GLint, GLsizei, GLsizei))                                                  \
    X(void, glClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                            \
    X(void, glClear, (GLbitfield))                                                                         \
    X(void, glGenTextures, (GLsizei, GLuint*))                                                             \
    X(void, glDeleteTextures, (GLsizei, const GLuint*))                                                    \
    X(void, glActiveTexture, (GLenum))                                                                     \
    X(void, glBindTexture, (GLenum, GLuint))                                                               \
    X(void, glTexImage2D, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))    \
    X(void, glTexParameteri, (GLenum, GLenum, GLint))                                                      \
    X(void, glEnableVertexAttribArray, (GLuint))                                                           \
    X(void, glDisableVertexAttribArray, (GLuint))                                                          \
    X(void, glVertexAttribPointer, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))               \
    X(void, glDrawArrays, (GLenum, GLint, GLsizei))                                                        \
    X(void, glReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                         \
    X(void, glFinish, (void))                                                                              \
    X(GLenum, glGetError, (void))                                                                          \
    X(void, glGenFramebuffers, (GLsizei, GLuint*))                                                         \
    X(void, glDeleteFramebuffers, (GLsizei, const GLuint*))                                                \
    X(void, glBindFramebuffer, (GLenum, GLuint))                                                           \
    X(void, glFramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                               \
    X(GLenum, glCheckFramebufferStatus, (GLenum))

// eglGetPlatformDisplayEXT belongs to an extension, so libEGL need not export it as a symbol; the
// eglGetProcAddress step in loadApi covers that case.
#define ENGINE_EGL_FUNCTIONS(X)                                                                             \
    X(EGLDisplay, eglGetPlatformDisplayEXT, (EGLenum, void*, const EGLint*))                                \
    X(EGLBoolean, eglInitialize, (EGLDisplay, EGLint*, EGLint*))                                            \
    X(EGLBoolean, eglTerminate, (EGLDisplay))                                                               \
    X(const char*, eglQueryString, (EGLDisplay, EGLint))                                                    \
    X(EGLBoolean, eglChooseConfig, (EGLDisplay, const EGLint*, EGLConfig*, EGLint, EGLint*))                \
    X(EGLBoolean, eglBindAPI, (EGLenum))                                                                    \
    X(EGLContext, eglCreateContext, (EGLDisplay, EGLConfig, EGLContext, const EGLint*))                     \
    X(EGLBoolean, eglDestroyContext, (EGLDisplay, EGLContext))                                              \
    X(EGLBoolean, eglMakeCurrent, (EGLDisplay, EGLSurface, EGLSurface, EGLContext))                         \
    X(EGLBoolean, eglReleaseThread, (void))                                                                 \
    X(EGLint, eglGetError, (void))

// Holds one function pointer per list entry, under the function's own name. The pointers start
// null, and loadApi returns true only when all of them are set; if it stops early the rest stay
// null, which the destructor of EGLBackend has to allow for.
struct Api {
// The entry X(GLuint, glCreateShader, (GLenum)) becomes a null pointer field named glCreateShader.
// Adding a function to a list thus declares it here and also makes loadApi require it.
#define ENGINE_DECLARE(ret, name, params) ret(*name) params = nullptr;
    ENGINE_GL_FUNCTIONS(ENGINE_DECLARE)
    ENGINE_EGL_FUNCTIONS(ENGINE_DECLARE)
#undef ENGINE_DECLARE
};

using GetProcAddress = void (*(*)(const char*))();

// Loads libEGL once per process (it is never unloaded: Mesa does not like
// being unloaded and loaded again).
void* eglLibrary() {
    // A null from a failed dlopen is kept as well, so the load is not tried again. RTLD_LOCAL
    // keeps the symbols out of the global scope, which is why they are looked up through this
    // handle.
    static void* handle = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
    return handle;
}

// Gives up at the first function it cannot find and names it in why. The table may then be partly
// filled: the EGL list is resolved first, so a missing GL function leaves the EGL pointers set.
bool loadApi(Api& api, std::string& why) {
    void* egl = eglLibrary();
    if (!egl) {
        why = std::string("libEGL.so.1 cannot be loaded: ") + dlerror();
        return false;
    }
    auto getProc = reinterpret_cast<GetProcAddress>(dlsym(egl, "eglGetProcAddress"));
    if (!getProc) {
        why = "libEGL.so.1 has no eglGetProcAddress";
        return false;
    }
    // A missing libGLESv2 is not a failure in itself: resolve skips the null handle, and the GL
    // functions may still come from libEGL or eglGetProcAddress.
    static void* gles = dlopen("libGLESv2.so.2", RTLD_NOW | RTLD_LOCAL);
    // Exported symbols come first and eglGetProcAddress last, because it may return a non-null
    // pointer even for a name the driver does not support, and before EGL 1.5 it need not return
    // core functions at all.
    auto resolve = [&](const char* name) -> void* {
        void* f = dlsym(egl, name);
        if (!f && gles) f = dlsym(gles, name);
        if (!f) f = reinterpret_cast<void*>(getProc(name));
        return f;
    };
// The return is part of the macro body, so it leaves loadApi itself. The stringized name serves
// both the lookup and the message, as in "the EGL/GLES2 libraries lack glFinish".
#define ENGINE_RESOLVE(ret, name, params)                                      \
    api.name = reinterpret_cast<ret(*) params>(resolve(#name));                \
    if (!api.name) {                                                           \
        why = "the EGL/GLES2 libraries lack " #name;                          \
        return false;                                                          \
    }
    ENGINE_EGL_FUNCTIONS(ENGINE_RESOLVE)
    ENGINE_GL_FUNCTIONS(ENGINE_RESOLVE)
#undef ENGINE_RESOLVE
    return true;
}

// eglGetError describes the thread's latest EGL call and resets the error, so this has to run
// directly after the call that failed. Code 0x3001 gives "eglBindAPI(OpenGL ES) failed (EGL error
// 0x3001)".
std::string eglErrorText(const Api& api, const char* what) { return format("%s failed (EGL error 0x%04X)", what, api.eglGetError()); }

// Owns the display connection, the context, the framebuffer and its texture. Their initial values
// stand for "not made", so an object whose init stopped halfway can still be destroyed. The
// overrides test no pointers and need an init that returned true.
class EGLBackend final : public Backend {
public:
    // Works backwards through init. The GL objects go first, while there is a context to delete
    // them in; the context is detached before it is destroyed, since EGL only marks a current
    // context for deletion.
    ~EGLBackend() override {
        if (_context != EGL_NO_CONTEXT) {
            // Both names are still 0 if eglMakeCurrent failed in init, so no GL function is called
            // without a current context.
            if (_framebuffer) _api.glDeleteFramebuffers(1, &_framebuffer);
            if (_colour) _api.glDeleteTextures(1, &_colour);
            _api.eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            _api.eglDestroyContext(_display, _context);
        }
        if (_display != EGL_NO_DISPLAY) _api.eglTerminate(_display);
        // The pointer is null when loadApi stopped before resolving it, for instance because
        // libEGL could not be loaded.
        if (_api.eglReleaseThread) _api.eglReleaseThread();
    }

    // Stops at the first step that fails and leaves whatever exists by then to the destructor. The
    // size is checked before the libraries are loaded, so 0 x 600 is refused even on a machine
    // without EGL.
    bool init(int width, int height, std::string& why) {
        if (width <= 0 || height <= 0) {
            why = format("a framebuffer of %d x %d pixels cannot be made", width, height);
            return false;
        }
        if (!loadApi(_api, why)) return false;
        _display = _api.eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (_display == EGL_NO_DISPLAY) {
            why = "no surfaceless EGL display (Mesa's EGL_MESA_platform_surfaceless is missing)";
            return false;
        }
        EGLint major = 0, minor = 0;
        if (!_api.eglInitialize(_display, &major, &minor)) {
            why = eglErrorText(_api, "eglInitialize on the surfaceless platform");
            // This display was not initialised, so the destructor must not terminate it.
            _display = EGL_NO_DISPLAY;
            return false;
        }
        // Nothing is drawn to an EGL surface, but the surfaceless platform
        // offers its configs as pbuffer ones; without any, a context with no
        // config will do where the display allows it.
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                        EGL_NONE};
        EGLConfig config = EGL_NO_CONFIG_KHR;
        EGLint configs = 0;
        // eglChooseConfig also succeeds when nothing matches and then reports 0 configs, so both
        // the result and the count are tested. The colour sizes are minimums, and the first match
        // is enough.
        if (!_api.eglChooseConfig(_display, configAttribs, &config, 1, &configs) || configs < 1) {
            const char* extensions = _api.eglQueryString(_display, EGL_EXTENSIONS);
            // The query can return null, which strstr must not be given. Without this extension
            // eglCreateContext may not take EGL_NO_CONFIG_KHR, so the missing config is reported
            // here.
            if (!extensions || !std::strstr(extensions, "EGL_KHR_no_config_context")) {
                why = "no EGL config for OpenGL ES 2.0 with RGBA8";
                return false;
            }
            config = EGL_NO_CONFIG_KHR;
        }
        // eglCreateContext makes a context for the API bound to this thread, so the binding has to
        // come first.
        if (!_api.eglBindAPI(EGL_OPENGL_ES_API)) {
            why = eglErrorText(_api, "eglBindAPI(OpenGL ES)");
            return false;
        }
        // Left out, the version would default to 1, which has no shaders.
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        _context = _api.eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttribs);
        if (_context == EGL_NO_CONTEXT) {
            why = eglErrorText(_api, "eglCreateContext(OpenGL ES 2.0)");
            return false;
        }
        // With no surface there is no default framebuffer to draw into, hence the texture below.
        // GL calls made on this thread now go to this context.
        if (!_api.eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
            why = eglErrorText(_api, "eglMakeCurrent without a surface");
            return false;
        }
        // The offscreen framebuffer: an RGBA8 texture as colour attachment.
        _api.glGenTextures(1, &_colour);
        _api.glBindTexture(GL_TEXTURE_2D, _colour);
        // Null pixels reserve the storage without filling it, so the content is undefined until
        // something is cleared or drawn.
        _api.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter needs mipmaps, and this texture has level 0 only.
        _api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        _api.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        _api.glBindTexture(GL_TEXTURE_2D, 0);
        _api.glGenFramebuffers(1, &_framebuffer);
        // It stays bound after init, as no override binds another, so clear, drawArrays and
        // readPixels all work on this texture.
        _api.glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        _api.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colour, 0);
        const GLenum status = _api.glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            why = format("the offscreen framebuffer is incomplete (0x%04X)", status);
            return false;
        }
        // No surface gives GL a size for the initial viewport, so it is set here to cover the
        // whole texture.
        _api.glViewport(0, 0, width, height);
        // GL may hold several error flags and each call clears one, so this loops until none is
        // left. The first getError of a caller then reports on the caller's own calls, not on the
        // setup.
        while (_api.glGetError() != GL_NO_ERROR) {
        }
        return true;
    }

    const char* name() const override { return "egl"; }

    // The type, like the enum arguments of the other overrides, goes to GL unchanged, so callers
    // pass GL's own numeric values.
    uint32_t createShader(uint32_t type) override { return _api.glCreateShader(type); }
    // The explicit length means GL does not search for a terminating NUL. The pointer into source
    // need only last for the call, because GL copies the text.
    void shaderSource(uint32_t shader, const std::string& source) override {
        const GLchar* text = source.c_str();
        const GLint length = static_cast<GLint>(source.size());
        _api.glShaderSource(shader, 1, &text, &length);
    }
    void compileShader(uint32_t shader) override { _api.glCompileShader(shader); }
    // GL leaves the output alone when the query fails, so the initial 0 is what an invalid shader
    // name gives; for the compile status that reads as "not compiled".
    int getShaderiv(uint32_t shader, uint32_t pname) override {
        GLint v = 0;
        _api.glGetShaderiv(shader, pname, &v);
        return v;
    }
    std::string getShaderInfoLog(uint32_t shader) override {
        return infoLog(shader, _api.glGetShaderiv, _api.glGetShaderInfoLog);
    }
    void deleteShader(uint32_t shader) override { _api.glDeleteShader(shader); }
    uint32_t createProgram() override { return _api.glCreateProgram(); }
    void attachShader(uint32_t program, uint32_t shader) override { _api.glAttachShader(program, shader); }
    void bindAttribLocation(uint32_t program, uint32_t index, const std::string& n) override {
        _api.glBindAttribLocation(program, index, n.c_str());
    }
    void linkProgram(uint32_t program) override { _api.glLinkProgram(program); }
    int getProgramiv(uint32_t program, uint32_t pname) override {
        GLint v = 0;
        _api.glGetProgramiv(program, pname, &v);
        return v;
    }
    std::string getProgramInfoLog(uint32_t program) override {
        return infoLog(program, _api.glGetProgramiv, _api.glGetProgramInfoLog);
    }
    int getUniformLocation(uint32_t program, const std::string& n) override {
        return _api.glGetUniformLocation(program, n.c_str());
    }
    int getAttribLocation(uint32_t program, const std::string& n) override {
        return _api.glGetAttribLocation(program, n.c_str());
    }
    void useProgram(uint32_t program) override { _api.glUseProgram(program); }
    void deleteProgram(uint32_t program) override { _api.glDeleteProgram(program); }
    void uniform1i(int location, int v) override { _api.glUniform1i(location, v); }
    void uniform1f(int location, float v) override { _api.glUniform1f(location, v); }
    void uniform4f(int location, float x, float y, float z, float w) override { _api.glUniform4f(location, x, y, z, w); }
    // The values hold count matrices of 16 floats each. ES 2.0 accepts only false for transpose
    // and raises GL_INVALID_VALUE otherwise, so they have to be column by column.
    void uniformMatrix4fv(int location, int count, bool transpose, const float* values) override {
        _api.glUniformMatrix4fv(location, count, transpose ? GL_TRUE : GL_FALSE, values);
    }
    void enable(uint32_t cap) override { _api.glEnable(cap); }
    void disable(uint32_t cap) override { _api.glDisable(cap); }
    void blendFunc(uint32_t src, uint32_t dst) override { _api.glBlendFunc(src, dst); }
    void viewport(int x, int y, int width, int height) override { _api.glViewport(x, y, width, height); }
    void clearColor(float r, float g, float b, float a) override { _api.glClearColor(r, g, b, a); }
    void clear(uint32_t mask) override { _api.glClear(mask); }
    uint32_t genTexture() override {
        GLuint t = 0;
        _api.glGenTextures(1, &t);
        return t;
    }
    // GL takes an array of names, and the address of the parameter serves as an array of one. The
    // name 0 is silently ignored.
    void deleteTexture(uint32_t texture) override { _api.glDeleteTextures(1, &texture); }
    void activeTexture(uint32_t unit) override { _api.glActiveTexture(unit); }
    void bindTexture(uint32_t target, uint32_t texture) override { _api.glBindTexture(target, texture); }
    void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                    uint32_t format, uint32_t type, const void* pixels) override {
        _api.glTexImage2D(target, level, static_cast<GLint>(internalFormat), width, height, border, format, type,
                          pixels);
    }
    void texParameteri(uint32_t target, uint32_t pname, int param) override {
        _api.glTexParameteri(target, pname, param);
    }
    void enableVertexAttribArray(uint32_t index) override { _api.glEnableVertexAttribArray(index); }
    void disableVertexAttribArray(uint32_t index) override { _api.glDisableVertexAttribArray(index); }
    // The table holds no buffer object functions, so the pointer is an address in the caller's own
    // memory. GL reads from it in drawArrays, not here, and the data must stay alive and in place
    // until then.
    void vertexAttribPointer(uint32_t index, int size, uint32_t type, bool normalized, int stride,
                             const void* pointer) override {
        _api.glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride, pointer);
    }
    void drawArrays(uint32_t mode, int first, int count) override { _api.glDrawArrays(mode, first, count); }
    // Rows come bottom first, with (0, 0) at the lower left. In RGBA with unsigned bytes, a region
    // of 4 x 2 needs 4 * 2 * 4 = 32 bytes in pixels.
    void readPixels(int x, int y, int width, int height, uint32_t format, uint32_t type, void* pixels) override {
        _api.glReadPixels(x, y, width, height, format, type, pixels);
    }
    void finish() override { _api.glFinish(); }
    uint32_t getError() override { return _api.glGetError(); }

private:
    // A shader's or a program's info log, by the getters of its kind.
    static std::string infoLog(GLuint object, void (*getiv)(GLuint, GLenum, GLint*),
                               void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
        GLint length = 0;
        getiv(object, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the terminating NUL and is 0 when there is no log. A length
        // of 57 gives a buffer of 57 bytes and a string of up to 56 characters; 0 gives a single
        // zero byte, so the result is an empty string.
        std::vector<GLchar> buf(static_cast<size_t>(length > 0 ? length : 1), '\0');
        getLog(object, static_cast<GLsizei>(buf.size()), nullptr, buf.data());
        return buf.data();
    }

    Api _api;
    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    GLuint _framebuffer = 0;
    GLuint _colour = 0;
};

}  // namespace

// When init fails, the half-built backend is destroyed on return. The error pointer may be null if
// the caller does not want the reason, and on success the string is left untouched.
std::unique_ptr<Backend> createEGLBackend(int width, int height, std::string* error) {
    auto backend = std::make_unique<EGLBackend>();
    std::string why;
    if (backend->init(width, height, why)) return backend;
    if (error) *error = why;
    return nullptr;
}

}  // namespace engine::gl
