#pragma once
// A thin OpenGL ES 2.0 interface. Scene code never includes a GL header:
// the few calls a custom draw makes go through the functions below, which
// log each call (name, arguments, frame) when tests ask for it, and pass it
// to the active back end:
//
//   - the recording back end (the default): no context and no pixels; it
//     keeps GL's object and state rules (names, compile and link status,
//     uniform locations and types, errors, the bound program, blend and
//     texture state) and captures every draw with its decoded vertices.
//     See engine/GLRecording.h.
//   - the EGL back end: real OpenGL ES 2.0 on Mesa's surfaceless EGL
//     platform (llvmpipe on a machine without a GPU), drawing into an
//     offscreen framebuffer that readPixels reads back. Only chosen when
//     asked for; useBackend reports why when no EGL device is available.
//
// Values are GL's own, so a back end passes them through unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"  // the blend factors of engine::gl
#include "engine/core/FixedText.h"
#include "engine/core/Ring.h"

namespace engine::gl {

// Errors.
constexpr uint32_t NO_ERROR = 0;
constexpr uint32_t INVALID_ENUM = 0x0500;
constexpr uint32_t INVALID_VALUE = 0x0501;
constexpr uint32_t INVALID_OPERATION = 0x0502;
constexpr uint32_t OUT_OF_MEMORY = 0x0505;
constexpr uint32_t INVALID_FRAMEBUFFER_OPERATION = 0x0506;
// Primitives.
constexpr uint32_t POINTS = 0x0000;
constexpr uint32_t LINES = 0x0001;
constexpr uint32_t LINE_LOOP = 0x0002;
constexpr uint32_t LINE_STRIP = 0x0003;
constexpr uint32_t TRIANGLES = 0x0004;
constexpr uint32_t TRIANGLE_STRIP = 0x0005;
constexpr uint32_t TRIANGLE_FAN = 0x0006;
// Capabilities.
constexpr uint32_t BLEND = 0x0BE2;
constexpr uint32_t DEPTH_TEST = 0x0B71;
constexpr uint32_t SCISSOR_TEST = 0x0C11;
// Data types.
constexpr uint32_t BYTE = 0x1400;
constexpr uint32_t UNSIGNED_BYTE = 0x1401;
constexpr uint32_t SHORT = 0x1402;
constexpr uint32_t UNSIGNED_SHORT = 0x1403;
constexpr uint32_t FLOAT = 0x1406;
// Shaders and programs.
constexpr uint32_t FRAGMENT_SHADER = 0x8B30;
constexpr uint32_t VERTEX_SHADER = 0x8B31;
constexpr uint32_t COMPILE_STATUS = 0x8B81;
constexpr uint32_t LINK_STATUS = 0x8B82;
// Textures.
constexpr uint32_t TEXTURE_2D = 0x0DE1;
constexpr uint32_t TEXTURE0 = 0x84C0;
constexpr uint32_t RGBA = 0x1908;
constexpr uint32_t TEXTURE_MAG_FILTER = 0x2800;
constexpr uint32_t TEXTURE_MIN_FILTER = 0x2801;
constexpr uint32_t TEXTURE_WRAP_S = 0x2802;
constexpr uint32_t TEXTURE_WRAP_T = 0x2803;
constexpr uint32_t NEAREST = 0x2600;
constexpr uint32_t LINEAR = 0x2601;
constexpr uint32_t REPEAT = 0x2901;
constexpr uint32_t CLAMP_TO_EDGE = 0x812F;
constexpr uint32_t MIRRORED_REPEAT = 0x8370;
// Clearing.
constexpr uint32_t COLOR_BUFFER_BIT = 0x4000;

// What a back end implements: the calls, nothing more. Shader sources and
// names are strings; object names are unsigned ints (0 = none).
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;

    virtual uint32_t createShader(uint32_t type) = 0;
    virtual void shaderSource(uint32_t shader, const std::string& source) = 0;
    virtual void compileShader(uint32_t shader) = 0;
    virtual int getShaderiv(uint32_t shader, uint32_t pname) = 0;
    virtual std::string getShaderInfoLog(uint32_t shader) = 0;
    virtual void deleteShader(uint32_t shader) = 0;
    virtual uint32_t createProgram() = 0;
    virtual void attachShader(uint32_t program, uint32_t shader) = 0;
    virtual void bindAttribLocation(uint32_t program, uint32_t index, const std::string& name) = 0;
    virtual void linkProgram(uint32_t program) = 0;
    virtual int getProgramiv(uint32_t program, uint32_t pname) = 0;
    virtual std::string getProgramInfoLog(uint32_t program) = 0;
    virtual int getUniformLocation(uint32_t program, const std::string& name) = 0;
    virtual int getAttribLocation(uint32_t program, const std::string& name) = 0;
    virtual void useProgram(uint32_t program) = 0;
    virtual void deleteProgram(uint32_t program) = 0;
    virtual void uniform1i(int location, int v) = 0;
    virtual void uniform1f(int location, float v) = 0;
    virtual void uniform4f(int location, float x, float y, float z, float w) = 0;
    virtual void uniformMatrix4fv(int location, int count, bool transpose, const float* values) = 0;

    virtual void enable(uint32_t cap) = 0;
    virtual void disable(uint32_t cap) = 0;
    virtual void blendFunc(uint32_t src, uint32_t dst) = 0;
    virtual void viewport(int x, int y, int width, int height) = 0;
    virtual void clearColor(float r, float g, float b, float a) = 0;
    virtual void clear(uint32_t mask) = 0;

    virtual uint32_t genTexture() = 0;
    virtual void deleteTexture(uint32_t texture) = 0;
    virtual void activeTexture(uint32_t unit) = 0;
    virtual void bindTexture(uint32_t target, uint32_t texture) = 0;
    virtual void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                            uint32_t format, uint32_t type, const void* pixels) = 0;
    virtual void texParameteri(uint32_t target, uint32_t pname, int param) = 0;

    virtual void enableVertexAttribArray(uint32_t index) = 0;
    virtual void disableVertexAttribArray(uint32_t index) = 0;
    virtual void vertexAttribPointer(uint32_t index, int size, uint32_t type, bool normalized, int stride,
                                     const void* pointer) = 0;
    virtual void drawArrays(uint32_t mode, int first, int count) = 0;
    virtual void readPixels(int x, int y, int width, int height, uint32_t format, uint32_t type, void* pixels) = 0;
    virtual void finish() = 0;
    virtual uint32_t getError() = 0;
};

// ---- Back ends ----------------------------------------------------------------

enum class BackendKind { Recording, EGL };

// Makes `kind` the active back end (a fresh one: objects of the previous
// back end are gone). EGL draws into an offscreen framebuffer of width x
// height pixels, bound and set as the viewport. Returns false and leaves
// the recording back end active when EGL is not available; `error` then
// says why. The renderer state cache is invalidated either way.
bool useBackend(BackendKind kind, int width = 640, int height = 960, std::string* error = nullptr);
BackendKind backendKind();
Backend& backend();
// The active back end when it is the recording one, else null.
class RecordingBackend* recording();

// ---- The call log -----------------------------------------------------------------

// Kept only when asked for (engine/core/Instruments.h): a ring of the last
// kCallLogLimit calls, each a fixed-size record.
struct Call {
    // glUniformMatrix4fv: location, count, transpose and one matrix.
    static constexpr size_t kMaxArgs = 19;
    long frame = 0;
    const char* name = "";       // "glDrawArrays", ...
    uint8_t argCount = 0;
    double args[kMaxArgs] = {};  // numbers in call order (enums, names, values)
    FixedText<48> text;          // a string argument (uniform or attribute name); not shader sources
    std::string str() const;     // "glBlendFunc(770, 1)", "glGetUniformLocation(3, \"u_alpha\")"
};
constexpr size_t kCallLogLimit = 20000;
const Ring<Call>& calls();
void clearCalls();
// Also write every call into the platform call log as {"ev":"gl","call":...,"args":[...]}.
// Off by default: a custom draw makes a dozen calls a sprite a frame.
void setTraceCalls(bool on);

// ---- Calls ------------------------------------------------------------------------

uint32_t createShader(uint32_t type);
void shaderSource(uint32_t shader, const std::string& source);
void compileShader(uint32_t shader);
int getShaderiv(uint32_t shader, uint32_t pname);
std::string getShaderInfoLog(uint32_t shader);
void deleteShader(uint32_t shader);
uint32_t createProgram();
void attachShader(uint32_t program, uint32_t shader);
void bindAttribLocation(uint32_t program, uint32_t index, const std::string& name);
void linkProgram(uint32_t program);
int getProgramiv(uint32_t program, uint32_t pname);
std::string getProgramInfoLog(uint32_t program);
int getUniformLocation(uint32_t program, const std::string& name);
int getAttribLocation(uint32_t program, const std::string& name);
void useProgram(uint32_t program);
void deleteProgram(uint32_t program);
void uniform1i(int location, int v);
void uniform1f(int location, float v);
void uniform4f(int location, float x, float y, float z, float w);
void uniformMatrix4fv(int location, int count, bool transpose, const float* values);
void enable(uint32_t cap);
void disable(uint32_t cap);
void blendFunc(uint32_t src, uint32_t dst);
void viewport(int x, int y, int width, int height);
void clearColor(float r, float g, float b, float a);
void clear(uint32_t mask);
uint32_t genTexture();
void deleteTexture(uint32_t texture);
void activeTexture(uint32_t unit);
void bindTexture(uint32_t target, uint32_t texture);
void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border, uint32_t format,
                uint32_t type, const void* pixels);
void texParameteri(uint32_t target, uint32_t pname, int param);
void enableVertexAttribArray(uint32_t index);
void disableVertexAttribArray(uint32_t index);
void vertexAttribPointer(uint32_t index, int size, uint32_t type, bool normalized, int stride, const void* pointer);
void drawArrays(uint32_t mode, int first, int count);
void readPixels(int x, int y, int width, int height, uint32_t format, uint32_t type, void* pixels);
void finish();
uint32_t getError();

// Reads every pending GL error and logs each as
// "OpenGL error 0x%04X in %s %s %d\n" with the code, the base name of
// `file`, `function` and `line`. Returns the last error read, or NO_ERROR.
uint32_t checkError(const char* file, const char* function, int line);

}  // namespace engine::gl
