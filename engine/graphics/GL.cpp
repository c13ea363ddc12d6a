/*
 * Forwards each GL call to one active back end, after writing it to the optional call log. The
 * back end, the log ring and the trace switch live in a single GLWorld, made on first use and put
 * back to its defaults by a world reset. Each wrapper passes its numbers to logCall, which does
 * nothing further unless logging is on, and then calls the back end. useBackend swaps the back
 * end, while checkError drains pending errors through the same logged path.
 */
#include "engine/graphics/GL.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/graphics/GLBackendEGL.h"
#include "engine/graphics/GLRecording.h"
#include "engine/graphics/GLStateCache.h"
#include "engine/core/Instruments.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace engine::gl {
namespace {

// `kind` must match what `backend` points to, because recording() casts on the strength of it. The
// two are set together wherever either changes.
struct GLWorld {
    std::unique_ptr<Backend> backend = std::make_unique<RecordingBackend>();
    BackendKind kind = BackendKind::Recording;
    Ring<Call> calls{kCallLogLimit};
    bool traceCalls = false;
};

// Registers the reset hook once, along with the only instance. The hook assigns into that instance
// rather than replacing it, so references to it stay valid.
GLWorld& makeWorld() {
    static GLWorld w;
    world::addResetHook("gl", world::kStageServices, [] {
        w.backend.reset();  // the old context goes before a new back end is made
        // This also empties the call log and turns tracing off.
        w = GLWorld();
        // What the cache holds describes the back end that has just gone.
        GLStateCache::invalidate();
    });
    return w;
}

// Asked by every call: one guard.
GLWorld& state() {
    static GLWorld& w = makeWorld();
    return w;
}

// Looks the back end up afresh for each call, since useBackend or a reset may have replaced it.
// The reference must not be kept across either.
Backend& b() { return *state().backend; }

// These overloads make every conversion explicit, because a braced list of doubles rejects integer
// variables as narrowing. Both 32-bit integer types fit a double exactly.
double n(uint32_t v) { return static_cast<double>(v); }
double n(int v) { return static_cast<double>(v); }
double n(float v) { return static_cast<double>(v); }
double n(bool v) { return v ? 1.0 : 0.0; }

// Whether a call is worth writing down: a test keeps the log, or the trace
// takes GL calls.
bool logged() { return instruments::kept().glCalls || state().traceCalls; }

// The two destinations are independent: a call may go to the trace, the ring, both or neither.
void writeCall(const Call& c) {
    GLWorld& w = state();
    if (w.traceCalls) {
        // Only the arguments in use are copied, not the whole fixed array.
        std::vector<TraceScalar> list(c.args, c.args + c.argCount);
        std::vector<TraceField> fields{{"call", std::string(c.name)}, {"args", list}};
        if (!c.text.empty()) fields.push_back({"text", c.text.str()});
        trace::record("gl", std::move(fields));
    }
    if (instruments::kept().glCalls) w.calls.push(c);
}

void writeLoggedCall(const char* name, std::initializer_list<double> args, std::string_view text) {
    Call c;
    c.frame = frameclock::frame();
    // Stores the pointer, not the characters, so the name must outlive the log. The wrappers pass
    // string literals.
    c.name = name;
    // Arguments past the array's size are dropped rather than written beyond it.
    for (double a : args)
        if (c.argCount < Call::kMaxArgs) c.args[c.argCount++] = a;
    c.text = text;
    writeCall(c);
}

// Inline, so that a call nobody logs builds no arguments.
inline void logCall(const char* name, std::initializer_list<double> args, std::string_view text = std::string_view()) {
    if (logged()) writeLoggedCall(name, args, text);
}

}  // namespace

std::string Call::str() const {
    std::string out = std::string(name) + "(";
    // "%g" keeps six significant digits, so 1234567 prints as 1.23457e+06, while the stored
    // argument stays exact.
    for (size_t i = 0; i < argCount; ++i) out += (i ? ", " : "") + format("%g", args[i]);
    // The text always comes after the numbers, and a comma precedes it only when there are some.
    if (!text.empty()) out += std::string(argCount == 0 ? "" : ", ") + "\"" + text.str() + "\"";
    return out + ")";
}

bool useBackend(BackendKind kind, int width, int height, std::string* error) {
    GLWorld& w = state();
    GLStateCache::invalidate();
    // From here until a new one is assigned there is no back end, so nothing in between may make a
    // GL call through these wrappers.
    w.backend.reset();
    if (kind == BackendKind::EGL) {
        std::string why;
        if (auto egl = createEGLBackend(width, height, &why)) {
            w.backend = std::move(egl);
            w.kind = BackendKind::EGL;
            return true;
        }
        // Written only when EGL fails; on success the caller's string is left as it was.
        if (error) *error = why;
    }
    w.backend = std::make_unique<RecordingBackend>();
    w.kind = BackendKind::Recording;
    // Reached for both kinds: true when recording was asked for, false when it is the fallback for
    // EGL.
    return kind == BackendKind::Recording;
}

BackendKind backendKind() { return state().kind; }

Backend& backend() { return b(); }

RecordingBackend* recording() {
    GLWorld& w = state();
    return w.kind == BackendKind::Recording ? static_cast<RecordingBackend*>(w.backend.get()) : nullptr;
}

// Returns the live ring, not a snapshot: later calls, clearCalls and a world reset all show
// through the reference.
const Ring<Call>& calls() { return state().calls; }

void clearCalls() { state().calls.clear(); }

void setTraceCalls(bool on) { state().traceCalls = on; }

// ---- Calls --------------------------------------------------------------------

uint32_t createShader(uint32_t type) {
    // Logging comes before the back end runs, so the entry holds the request and not the name
    // returned. The other wrappers keep this order.
    logCall("glCreateShader", {n(type)});
    return b().createShader(type);
}
void shaderSource(uint32_t shader, const std::string& source) {
    // Logs the length of the source in place of its text.
    logCall("glShaderSource", {n(shader), static_cast<double>(source.size())});
    b().shaderSource(shader, source);
}
void compileShader(uint32_t shader) {
    logCall("glCompileShader", {n(shader)});
    b().compileShader(shader);
}
int getShaderiv(uint32_t shader, uint32_t pname) {
    // The log shows which value was asked for, not the answer.
    logCall("glGetShaderiv", {n(shader), n(pname)});
    return b().getShaderiv(shader, pname);
}
std::string getShaderInfoLog(uint32_t shader) {
    logCall("glGetShaderInfoLog", {n(shader)});
    return b().getShaderInfoLog(shader);
}
void deleteShader(uint32_t shader) {
    logCall("glDeleteShader", {n(shader)});
    b().deleteShader(shader);
}
uint32_t createProgram() {
    logCall("glCreateProgram", {});
    return b().createProgram();
}
void attachShader(uint32_t program, uint32_t shader) {
    logCall("glAttachShader", {n(program), n(shader)});
    b().attachShader(program, shader);
}
void bindAttribLocation(uint32_t program, uint32_t index, const std::string& name) {
    // The name travels as text, after the numbers, so the printed order matches the real argument
    // order. GL applies the binding at the next linkProgram, so this has to come before it.
    logCall("glBindAttribLocation", {n(program), n(index)}, name);
    b().bindAttribLocation(program, index, name);
}
void linkProgram(uint32_t program) {
    logCall("glLinkProgram", {n(program)});
    b().linkProgram(program);
}
int getProgramiv(uint32_t program, uint32_t pname) {
    logCall("glGetProgramiv", {n(program), n(pname)});
    return b().getProgramiv(program, pname);
}
std::string getProgramInfoLog(uint32_t program) {
    logCall("glGetProgramInfoLog", {n(program)});
    return b().getProgramInfoLog(program);
}
int getUniformLocation(uint32_t program, const std::string& name) {
    // A name with no active uniform gives -1 in GL, and the uniform calls ignore that location.
    logCall("glGetUniformLocation", {n(program)}, name);
    return b().getUniformLocation(program, name);
}
int getAttribLocation(uint32_t program, const std::string& name) {
    logCall("glGetAttribLocation", {n(program)}, name);
    return b().getAttribLocation(program, name);
}
void useProgram(uint32_t program) {
    logCall("glUseProgram", {n(program)});
    b().useProgram(program);
}
void deleteProgram(uint32_t program) {
    logCall("glDeleteProgram", {n(program)});
    b().deleteProgram(program);
}
void uniform1i(int location, int v) {
    // GL sets uniforms on the program in use, so useProgram must come first. For a sampler the
    // value is the plain unit index, such as 1.
    logCall("glUniform1i", {n(location), n(v)});
    b().uniform1i(location, v);
}
void uniform1f(int location, float v) {
    logCall("glUniform1f", {n(location), n(v)});
    b().uniform1f(location, v);
}
void uniform4f(int location, float x, float y, float z, float w) {
    logCall("glUniform4f", {n(location), n(x), n(y), n(z), n(w)});
    b().uniform4f(location, x, y, z, w);
}
void uniformMatrix4fv(int location, int count, bool transpose, const float* values) {
    // The record is filled by hand because the values come through a pointer. Three numbers and 16
    // matrix values make 19, exactly Call::kMaxArgs, so another logged argument would need a
    // larger array.
    if (logged()) {
        // The first matrix: the renderer uploads one at a time.
        Call c;
        c.frame = frameclock::frame();
        c.name = "glUniformMatrix4fv";
        c.args[0] = n(location);
        c.args[1] = n(count);
        c.args[2] = n(transpose);
        c.argCount = 3;
        // With null values or a count of 0 the entry keeps just its three leading numbers.
        for (int i = 0; values && count > 0 && i < 16; ++i) c.args[c.argCount++] = n(values[i]);
        writeCall(c);
    }
    // The back end gets the full count, even though the log shows one matrix.
    b().uniformMatrix4fv(location, count, transpose, values);
}
void enable(uint32_t cap) {
    logCall("glEnable", {n(cap)});
    b().enable(cap);
}
void disable(uint32_t cap) {
    logCall("glDisable", {n(cap)});
    b().disable(cap);
}
void blendFunc(uint32_t src, uint32_t dst) {
    logCall("glBlendFunc", {n(src), n(dst)});
    b().blendFunc(src, dst);
}
void viewport(int x, int y, int width, int height) {
    logCall("glViewport", {n(x), n(y), n(width), n(height)});
    b().viewport(x, y, width, height);
}
// Blue is called `bl` because a parameter named `b` would hide the function b() used below.
void clearColor(float r, float g, float bl, float a) {
    logCall("glClearColor", {n(r), n(g), n(bl), n(a)});
    b().clearColor(r, g, bl, a);
}
void clear(uint32_t mask) {
    logCall("glClear", {n(mask)});
    b().clear(mask);
}
uint32_t genTexture() {
    // The 1 is the count that glGenTextures takes; this wrapper makes one texture at a time.
    logCall("glGenTextures", {1.0});
    return b().genTexture();
}
void deleteTexture(uint32_t texture) {
    logCall("glDeleteTextures", {1.0, n(texture)});
    b().deleteTexture(texture);
}
void activeTexture(uint32_t unit) {
    // Takes the enum, not the index: the second unit is TEXTURE0 + 1.
    logCall("glActiveTexture", {n(unit)});
    b().activeTexture(unit);
}
void bindTexture(uint32_t target, uint32_t texture) {
    logCall("glBindTexture", {n(target), n(texture)});
    b().bindTexture(target, texture);
}
void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                uint32_t format, uint32_t type, const void* pixels) {
    // The pixel pointer is left out of the log, so uploads of equal size and format read the same
    // there.
    logCall("glTexImage2D",
            {n(target), n(level), n(internalFormat), n(width), n(height), n(border), n(format), n(type)});
    b().texImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
void texParameteri(uint32_t target, uint32_t pname, int param) {
    logCall("glTexParameteri", {n(target), n(pname), n(param)});
    b().texParameteri(target, pname, param);
}
void enableVertexAttribArray(uint32_t index) {
    logCall("glEnableVertexAttribArray", {n(index)});
    b().enableVertexAttribArray(index);
}
void disableVertexAttribArray(uint32_t index) {
    logCall("glDisableVertexAttribArray", {n(index)});
    b().disableVertexAttribArray(index);
}
void vertexAttribPointer(uint32_t index, int size, uint32_t type, bool normalized, int stride, const void* pointer) {
    // The pointer itself is left out: addresses differ from run to run.
    logCall("glVertexAttribPointer", {n(index), n(size), n(type), n(normalized), n(stride)});
    // GL reads client-side vertex data at the draw, so memory passed here must stay valid until
    // drawArrays has run.
    b().vertexAttribPointer(index, size, type, normalized, stride, pointer);
}
void drawArrays(uint32_t mode, int first, int count) {
    // Logs the range drawn, not the vertices.
    logCall("glDrawArrays", {n(mode), n(first), n(count)});
    b().drawArrays(mode, first, count);
}
void readPixels(int x, int y, int width, int height, uint32_t format, uint32_t type, void* pixels) {
    logCall("glReadPixels", {n(x), n(y), n(width), n(height), n(format), n(type)});
    // The caller's buffer must hold the whole rectangle: 2 x 2 pixels of RGBA unsigned bytes take
    // 16 bytes.
    b().readPixels(x, y, width, height, format, type, pixels);
}
void finish() {
    logCall("glFinish", {});
    b().finish();
}
uint32_t getError() {
    // Reading an error clears it in GL, so a direct call here hides that error from a later
    // checkError.
    logCall("glGetError", {});
    return b().getError();
}

uint32_t checkError(const char* file, const char* function, int line) {
    // Called after every draw: nothing is built unless there is an error.
    uint32_t last = NO_ERROR;
    // GL keeps one flag per kind of error; a context that is lost keeps
    // answering, so the loop is bounded.
    for (int i = 0; i < 16; ++i) {
        // Goes through the logged wrapper, so a single pending error leaves two glGetError
        // entries: one for the code and one for the NO_ERROR that ends the loop.
        const uint32_t e = getError();
        if (e == NO_ERROR) break;
        // If INVALID_ENUM is read and then INVALID_OPERATION, both are logged and 0x0502 is
        // returned.
        last = e;
        // "engine/core/A.cpp" becomes "A.cpp". A path without a slash is used whole, and a null
        // file prints as nothing.
        const char* slash = file ? std::strrchr(file, '/') : nullptr;
        const char* base = slash ? slash + 1 : (file ? file : "");
        engine::log("OpenGL error 0x%04X in %s %s %d\n", e, base, function ? function : "", line);
    }
    return last;
}

}  // namespace engine::gl
