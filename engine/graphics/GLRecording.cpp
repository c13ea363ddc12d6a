/*
 * Keeps a GL context's bookkeeping in memory: calls update tables of shaders, programs and
 * textures and a few state fields, and a draw copies what it would use into a ring of records. The
 * text helpers feed compileShader and linkProgram, which turn source text into a compile result, a
 * uniform list and attribute locations. A program has to be linked and then made current before
 * uniform values can be stored in it. Refused calls return before changing anything and raise the
 * shared error flag. Vertex memory is read at the draw, not when its pointer is set.
 */
#include "engine/graphics/GLRecording.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>

#include "engine/core/Faults.h"
#include "engine/core/Instruments.h"
#include "engine/core/Trace.h"

namespace engine::gl {
namespace {

std::string stripComments(const std::string& src) {
    std::string out;
    out.reserve(src.size());
    for (size_t i = 0; i < src.size();) {
        // A slash that is the last character cannot open a comment; testing that here keeps the
        // look at src[i + 1] in range.
        const bool slash = src[i] == '/' && i + 1 < src.size();
        if (slash && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
        } else if (slash && src[i + 1] == '*') {
            const size_t end = src.find("*/", i + 2);
            i = end == std::string::npos ? src.size() : end + 2;
            out += ' ';
        } else {
            out += src[i++];
        }
    }
    return out;
}

// Identifiers and single punctuation characters, as views into `src`.
std::vector<std::string_view> tokens(const std::string& src) {
    // The views are valid only while src lives, so callers hold the stripped text in a local for
    // as long as they use the tokens.
    std::vector<std::string_view> out;
    const std::string_view text(src);
    for (size_t i = 0; i < text.size();) {
        // The character functions are undefined for negative values, which a plain char above 127
        // can be, hence the cast.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalnum(c) || c == '_') {
            // A run of letters, digits and underscores is one token, so "b[2]" gives b, [, 2 and
            // ], while "1.0" splits into three.
            size_t j = i;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            out.push_back(text.substr(i, j - i));
            i = j;
        } else {
            out.push_back(text.substr(i++, 1));
        }
    }
    return out;
}

bool isPrecision(std::string_view t) { return t == "lowp" || t == "mediump" || t == "highp"; }

// The variables a source declares with `keyword` (uniform, attribute), as
// (type, name) in order.
std::vector<std::pair<std::string, std::string>> declarations(const std::string& source, const char* keyword) {
    // An array counts as one variable and its size is dropped: "uniform mediump vec4 a, b[2];"
    // gives (vec4, a) and (vec4, b).
    std::vector<std::pair<std::string, std::string>> out;
    const std::string stripped = stripComments(source);
    const std::vector<std::string_view> t = tokens(stripped);
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != keyword) continue;
        size_t j = i + 1;
        while (j < t.size() && isPrecision(t[j])) ++j;
        // The source ended right after the keyword, so there is no type to read and nothing
        // further to find.
        if (j >= t.size()) break;
        const std::string type(t[j++]);
        // name [ '[' n ']' ] { ',' name ... } ';'
        while (j < t.size() && t[j] != ";") {
            // Separators, brackets and numeric array sizes are stepped over; what remains is taken
            // as a name. Tokens are never empty, so reading the first character is fine.
            if (t[j] == "," || t[j] == "[" || t[j] == "]" || std::isdigit(static_cast<unsigned char>(t[j][0]))) {
                ++j;
                continue;
            }
            out.emplace_back(type, std::string(t[j++]));
        }
        // i now rests on the semicolon, or past the end, and the loop's own increment moves on to
        // the next statement.
        i = j;
    }
    return out;
}

// What a source declares, worked out once a source: the game's few shader
// sources are compiled and linked again for every program made from them,
// and cutting each into tokens again was most of a scene entry's link.
using Declarations = std::vector<std::pair<std::string, std::string>>;
// The keyword is part of the key because linkProgram asks the same vertex source for both uniforms
// and attributes. The returned reference stays valid: map entries do not move when others are
// added, and nothing is removed here.
const Declarations& declared(const std::string& source, const char* keyword) {
    static std::map<std::pair<std::string, std::string>, Declarations> kept;
    auto key = std::make_pair(source, std::string(keyword));
    auto it = kept.find(key);
    // declarations works from the parameters, not from key, so key can be moved from in the same
    // call.
    if (it == kept.end()) it = kept.emplace(std::move(key), declarations(source, keyword)).first;
    return it->second;
}

// Looks for the three tokens in a row, so a longer name such as "mainImage" or a main inside a
// comment does not count.
bool hasMain(const std::string& source) {
    const std::string stripped = stripComments(source);
    const std::vector<std::string_view> t = tokens(stripped);
    // Adding to i instead of subtracting from size() avoids unsigned wrap-around when there are
    // fewer than two tokens.
    for (size_t i = 0; i + 2 < t.size(); ++i)
        if (t[i] == "void" && t[i + 1] == "main" && t[i + 2] == "(") return true;
    return false;
}

// The answer depends on the text alone, so both true and false can be kept and a repeated compile
// skips the scan.
bool hasMainOnce(const std::string& source) {
    static std::map<std::string, bool> kept;
    auto it = kept.find(source);
    if (it == kept.end()) it = kept.emplace(source, hasMain(source)).first;
    return it->second;
}

// Samplers belong here because they are set to a texture unit number through the integer setter.
bool isIntType(const std::string& type) {
    return type == "int" || type == "bool" || type == "sampler2D" || type == "samplerCube";
}

// Worked out once at link time, so that setting a uniform compares no text.
uint8_t settersFor(const std::string& type) {
    // A type can accept several setters: bool gets SetInt | SetFloat, which is 3. A type with no
    // match, such as vec2, keeps 0, and uniformForSet then refuses every setter for it.
    uint8_t bits = 0;
    if (isIntType(type)) bits |= SetInt;
    if (type == "float" || type == "bool") bits |= SetFloat;
    if (type == "vec4" || type == "bvec4") bits |= SetVec4;
    if (type == "mat4") bits |= SetMat4;
    return bits;
}

// Converts one component as GL would feed it to a shader. Values are copied out with memcpy
// because a vertex layout may place them at addresses not aligned for their type.
float readComponent(const unsigned char* p, uint32_t type, bool normalized) {
    switch (type) {
        case FLOAT: {
            float f;
            std::memcpy(&f, p, sizeof f);
            return f;
        }
        case UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
        case BYTE: {
            const auto v = static_cast<signed char>(p[0]);
            // The signed range has one more negative value than positive: -128 / 127 is about
            // -1.008, so the result is held at -1. The short case does the same for -32768.
            return normalized ? std::max(-1.0f, v / 127.0f) : v;
        }
        case UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, sizeof v);
            return normalized ? v / 65535.0f : v;
        }
        case SHORT: {
            int16_t v;
            std::memcpy(&v, p, sizeof v);
            return normalized ? std::max(-1.0f, v / 32767.0f) : v;
        }
        default: return 0.0f;
    }
}

// Zero also means "not a vertex type": vertexAttribPointer refuses on it. A type added here needs
// a case in readComponent too, or its components read as 0.
int typeSize(uint32_t type) {
    switch (type) {
        case BYTE:
        case UNSIGNED_BYTE: return 1;
        case SHORT:
        case UNSIGNED_SHORT: return 2;
        case FLOAT: return 4;
        default: return 0;
    }
}

}  // namespace

// Gives a copy. A uniform that was never set is present with an empty vector, while one beyond the
// kMaxUniforms captured by drawArrays throws like an unknown name.
std::vector<float> DrawRecord::Uniforms::at(std::string_view name) const {
    for (size_t i = 0; i < n; ++i)
        if (items[i].name == name) return std::vector<float>(items[i].value, items[i].value + items[i].size);
    throw std::out_of_range("no uniform " + std::string(name) + " in the draw");
}

size_t DrawRecord::Uniforms::count(std::string_view name) const {
    for (size_t i = 0; i < n; ++i)
        if (items[i].name == name) return 1;
    return 0;
}

// Indexes count from the first vertex drawn, not from the start of the buffer: after a draw with
// first = 4, index 0 is buffer vertex 4. Past the stored vertices the result is empty rather than
// an exception.
std::vector<float> DrawRecord::Vertices::operator[](size_t vertex) const {
    if (vertex >= n) return {};
    return std::vector<float>(values[vertex], values[vertex] + components);
}

const DrawRecord::Vertices& DrawRecord::Attributes::at(uint32_t index) const {
    // An array that was enabled but had a null pointer also ends here, since drawArrays skips it
    // before setting its bit.
    if (!count(index)) throw std::out_of_range("attribute array " + std::to_string(index) + " was not enabled");
    return arrays[index];
}

size_t DrawRecord::Attributes::count(uint32_t index) const {
    // The range test comes first because shifting by 32 or more would be undefined.
    return index < kMaxAttribs && (enabled & (1u << index)) ? 1 : 0;
}

// The pointer leads into the uniforms vector, so it must not be held across another link, which
// clears and refills that vector.
const UniformInfo* ProgramInfo::uniform(const std::string& uniformName) const {
    for (const UniformInfo& u : uniforms)
        if (u.name == uniformName) return &u;
    return nullptr;
}

void RecordingBackend::setError(uint32_t error) {
    // The first error wins: INVALID_ENUM followed by INVALID_VALUE is still read as INVALID_ENUM,
    // which points at the earliest wrong call.
    if (_error == NO_ERROR) _error = error;
}

uint32_t RecordingBackend::getError() {
    const uint32_t e = _error;
    _error = NO_ERROR;
    return e;
}

// ---- Shaders ------------------------------------------------------------------

uint32_t RecordingBackend::createShader(uint32_t type) {
    if (type != VERTEX_SHADER && type != FRAGMENT_SHADER) {
        setError(INVALID_ENUM);
        return 0;
    }
    // Shaders, programs and textures share this counter, so a shader's name passed as a program is
    // not found. Counting starts at 1, which leaves 0 free to mean none.
    const uint32_t name = _nextName++;
    _shaders[name].type = type;
    return name;
}

void RecordingBackend::shaderSource(uint32_t shader, const std::string& source) {
    auto it = _shaders.find(shader);
    if (it == _shaders.end()) return setError(INVALID_VALUE);
    it->second.source = source;
}

void RecordingBackend::compileShader(uint32_t shader) {
    auto it = _shaders.find(shader);
    if (it == _shaders.end()) return setError(INVALID_VALUE);
    Shader& s = it->second;
    // The fault point is asked before the source is looked at, so an injected failure hits valid
    // shaders as well.
    if (faults::shouldFail("gl.compile")) {
        s.compiled = false;
        s.infoLog = "ERROR: 0:1: compilation failed (injected)";
    } else if (!hasMainOnce(s.source)) {
        s.compiled = false;
        s.infoLog = "ERROR: 0:1: missing main function";
    } else {
        s.compiled = true;
        s.infoLog.clear();
    }
}

int RecordingBackend::getShaderiv(uint32_t shader, uint32_t pname) {
    auto it = _shaders.find(shader);
    if (it == _shaders.end()) {
        setError(INVALID_VALUE);
        return 0;
    }
    if (pname == COMPILE_STATUS) return it->second.compiled ? 1 : 0;
    setError(INVALID_ENUM);
    return 0;
}

std::string RecordingBackend::getShaderInfoLog(uint32_t shader) {
    auto it = _shaders.find(shader);
    if (it == _shaders.end()) {
        setError(INVALID_VALUE);
        return std::string();
    }
    return it->second.infoLog;
}

// Erases a shader only when its deletion was requested and no program lists it. With shader 1
// attached to programs 3 and 4, it goes when the second of them is deleted. linkProgram relies on
// this when it looks up attached shaders.
void RecordingBackend::releaseShader(uint32_t shader) {
    auto it = _shaders.find(shader);
    if (it == _shaders.end() || !it->second.deletePending) return;
    for (const auto& [name, p] : _programs)
        if (std::find(p.shaders.begin(), p.shaders.end(), shader) != p.shaders.end()) return;
    _shaders.erase(it);
}

void RecordingBackend::deleteShader(uint32_t shader) {
    if (shader == 0) return;
    auto it = _shaders.find(shader);
    if (it == _shaders.end()) return setError(INVALID_VALUE);
    // As in GL: an attached shader goes when its last program lets it go.
    it->second.deletePending = true;
    // Erases at once when no program holds the shader; otherwise deleteProgram tries again later.
    releaseShader(shader);
}

// ---- Programs -----------------------------------------------------------------

ProgramInfo* RecordingBackend::findProgram(uint32_t name) {
    // Raises no error itself, so that each caller can choose the error that fits.
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : &it->second;
}

const ProgramInfo* RecordingBackend::program(uint32_t name) const {
    auto it = _programs.find(name);
    return it == _programs.end() ? nullptr : &it->second;
}

uint32_t RecordingBackend::createProgram() {
    const uint32_t name = _nextName++;
    _programs[name].name = name;
    return name;
}

void RecordingBackend::attachShader(uint32_t program, uint32_t shader) {
    ProgramInfo* p = findProgram(program);
    if (!p || !_shaders.count(shader)) return setError(INVALID_VALUE);
    if (std::find(p->shaders.begin(), p->shaders.end(), shader) != p->shaders.end())
        return setError(INVALID_OPERATION);
    p->shaders.push_back(shader);
}

void RecordingBackend::bindAttribLocation(uint32_t program, uint32_t index, const std::string& name) {
    ProgramInfo* p = findProgram(program);
    if (!p || index >= kMaxVertexAttribs) return setError(INVALID_VALUE);
    if (name.compare(0, 3, "gl_") == 0) return setError(INVALID_OPERATION);
    // Takes effect at the next link. The name need not be declared by a shader, and binding it
    // again replaces the index.
    p->boundAttributes[name] = index;
}

void RecordingBackend::linkProgram(uint32_t program) {
    ProgramInfo* p = findProgram(program);
    if (!p) return setError(INVALID_VALUE);
    // Earlier results go before any check, so a failed link leaves no stale uniforms behind. A
    // successful one starts with unset values.
    p->linked = false;
    p->uniforms.clear();
    p->attributes.clear();
    const Shader* vertex = nullptr;
    const Shader* fragment = nullptr;
    for (uint32_t s : p->shaders) {
        const Shader& sh = _shaders.at(s);
        (sh.type == VERTEX_SHADER ? vertex : fragment) = &sh;
    }
    if (faults::shouldFail("gl.link")) {
        p->infoLog = "error: linking failed (injected)";
        return;
    }
    if (!vertex || !fragment) {
        p->infoLog = "error: a vertex and a fragment shader are needed";
        return;
    }
    if (!vertex->compiled || !fragment->compiled) {
        p->infoLog = "error: linking with an uncompiled shader";
        return;
    }
    // The vertex shader goes first and a name already present is skipped, so both stages share one
    // location. With u_MVPMatrix in the vertex and u_texture in the fragment shader, they get 0
    // and 1.
    for (const Shader* sh : {vertex, fragment})
        for (const auto& [type, name] : declared(sh->source, "uniform"))
            if (!p->uniform(name))
                p->uniforms.push_back(UniformInfo{name, type, static_cast<int>(p->uniforms.size()), {}, settersFor(type)});
    // All bound indexes are reserved first, so an unbound attribute cannot take one that a later
    // attribute is bound to. With 0, 1 and 2 bound, the first unbound attribute gets 3.
    std::set<uint32_t> used;
    for (const auto& [name, index] : p->boundAttributes) used.insert(index);
    uint32_t free = 0;
    for (const auto& [type, name] : declared(vertex->source, "attribute")) {
        auto bound = p->boundAttributes.find(name);
        if (bound != p->boundAttributes.end()) {
            p->attributes[name] = static_cast<int>(bound->second);
            continue;
        }
        while (used.count(free)) ++free;
        used.insert(free);
        p->attributes[name] = static_cast<int>(free);
    }
    p->infoLog.clear();
    p->linked = true;
}

int RecordingBackend::getProgramiv(uint32_t program, uint32_t pname) {
    ProgramInfo* p = findProgram(program);
    if (!p) {
        setError(INVALID_VALUE);
        return 0;
    }
    if (pname == LINK_STATUS) return p->linked ? 1 : 0;
    setError(INVALID_ENUM);
    return 0;
}

std::string RecordingBackend::getProgramInfoLog(uint32_t program) {
    ProgramInfo* p = findProgram(program);
    if (!p) {
        setError(INVALID_VALUE);
        return std::string();
    }
    return p->infoLog;
}

ProgramInfo* RecordingBackend::linkedProgram(uint32_t name) {
    ProgramInfo* p = findProgram(name);
    if (!p) {
        setError(INVALID_VALUE);
        return nullptr;
    }
    if (!p->linked) {
        setError(INVALID_OPERATION);
        return nullptr;
    }
    return p;
}

int RecordingBackend::getUniformLocation(uint32_t program, const std::string& name) {
    // Both failures give -1, but only a missing or unlinked program raises an error; an unknown
    // name in a linked program does not.
    const ProgramInfo* p = linkedProgram(program);
    const UniformInfo* u = p ? p->uniform(name) : nullptr;
    return u ? u->location : -1;
}

int RecordingBackend::getAttribLocation(uint32_t program, const std::string& name) {
    const ProgramInfo* p = linkedProgram(program);
    if (!p) return -1;
    auto it = p->attributes.find(name);
    return it == p->attributes.end() ? -1 : it->second;
}

void RecordingBackend::useProgram(uint32_t program) {
    if (program != 0) {
        ProgramInfo* p = findProgram(program);
        if (!p) return setError(INVALID_VALUE);
        if (!p->linked) return setError(INVALID_OPERATION);
    }
    const uint32_t old = _currentProgram;
    _currentProgram = program;
    // The switch has to come first, because deleteProgram only postpones again while the program
    // is still current. Using the same program once more does not delete it.
    if (old != program && _programsDeletePending.count(old)) deleteProgram(old);
}

void RecordingBackend::deleteProgram(uint32_t program) {
    if (program == 0) return;
    ProgramInfo* p = findProgram(program);
    if (!p) return setError(INVALID_VALUE);
    // As in GL: the current program lives on until another one is used.
    if (program == _currentProgram) {
        _programsDeletePending.insert(program);
        return;
    }
    _programsDeletePending.erase(program);
    // The list is copied because erasing the program destroys it, and the program must be gone
    // before releaseShader looks for remaining holders.
    const std::vector<uint32_t> shaders = p->shaders;
    _programs.erase(program);
    for (uint32_t s : shaders) releaseShader(s);
}

UniformInfo* RecordingBackend::uniformForSet(int location, UniformSetter kind) {
    // Tested before the current program, so -1 is ignored even when no program is in use.
    if (location == -1) return nullptr;
    ProgramInfo* p = findProgram(_currentProgram);
    if (!p) {
        setError(INVALID_OPERATION);
        return nullptr;
    }
    for (UniformInfo& u : p->uniforms) {
        if (u.location != location) continue;
        // The location exists but its type does not take this setter, for example uniform1f on a
        // mat4.
        if (!(u.setters & kind)) {
            setError(INVALID_OPERATION);
            return nullptr;
        }
        return &u;
    }
    setError(INVALID_OPERATION);
    return nullptr;
}

void RecordingBackend::uniform1i(int location, int v) {
    // assign(1, x) means one element of value x, so a repeated set replaces the old value instead
    // of growing the vector.
    if (UniformInfo* u = uniformForSet(location, SetInt)) u->value.assign(1, static_cast<float>(v));
}

void RecordingBackend::uniform1f(int location, float v) {
    if (UniformInfo* u = uniformForSet(location, SetFloat)) u->value.assign(1, v);
}

void RecordingBackend::uniform4f(int location, float x, float y, float z, float w) {
    if (UniformInfo* u = uniformForSet(location, SetVec4)) u->value = {x, y, z, w};
}

void RecordingBackend::uniformMatrix4fv(int location, int count, bool transpose, const float* values) {
    if (count < 0) return setError(INVALID_VALUE);
    if (transpose) return setError(INVALID_VALUE);  // GLES2 has no transposed upload
    UniformInfo* u = uniformForSet(location, SetMat4);
    // The pointer is checked last, so location and type errors are still raised for a null array.
    // A count of 0 keeps the old value.
    if (!u || count == 0 || !values) return;
    // Reads sixteen floats from the caller; with a count above 1 only the first matrix is stored.
    u->value.assign(values, values + 16);
}

// ---- State ----------------------------------------------------------------------

void RecordingBackend::enable(uint32_t cap) {
    if (cap != BLEND && cap != DEPTH_TEST && cap != SCISSOR_TEST) return setError(INVALID_ENUM);
    _caps.insert(cap);
}

void RecordingBackend::disable(uint32_t cap) {
    if (cap != BLEND && cap != DEPTH_TEST && cap != SCISSOR_TEST) return setError(INVALID_ENUM);
    _caps.erase(cap);
}

void RecordingBackend::blendFunc(uint32_t src, uint32_t dst) {
    // GL numbers the colour and alpha factors consecutively, so one range test covers them; ZERO
    // and ONE lie outside that range.
    auto valid = [](uint32_t f) { return f == ZERO || f == ONE || (f >= SRC_COLOR && f <= ONE_MINUS_DST_COLOR); };
    if (!valid(src) || !valid(dst)) return setError(INVALID_ENUM);
    _blend = BlendFunc{src, dst};
}

// ---- Textures ---------------------------------------------------------------------

uint32_t RecordingBackend::genTexture() {
    const uint32_t name = _nextName++;
    // The lookup alone creates the entry, with size 0 x 0, and that entry is what lets bindTexture
    // accept the name.
    _textures[name];
    return name;
}

void RecordingBackend::deleteTexture(uint32_t texture) {
    if (texture == 0 || !_textures.erase(texture)) return;  // GL ignores unknown names here
    // Each unit that held the texture falls back to 0; otherwise later draws would record a name
    // that no longer exists.
    for (auto& [unit, bound] : _boundTextures)
        if (bound == texture) bound = 0;
}

void RecordingBackend::activeTexture(uint32_t unit) {
    // Units are passed as TEXTURE0 + n, not as n, and eight of them are accepted.
    if (unit < TEXTURE0 || unit >= TEXTURE0 + 8) return setError(INVALID_ENUM);
    _activeUnit = unit;
}

void RecordingBackend::bindTexture(uint32_t target, uint32_t texture) {
    if (target != TEXTURE_2D) return setError(INVALID_ENUM);
    if (texture != 0 && !_textures.count(texture)) return setError(INVALID_OPERATION);
    _boundTextures[_activeUnit] = texture;
}

uint32_t RecordingBackend::boundTexture(uint32_t unit) const {
    auto it = _boundTextures.find(unit);
    return it == _boundTextures.end() ? 0 : it->second;
}

void RecordingBackend::texImage2D(uint32_t target, int level, uint32_t, int width, int height, int border, uint32_t,
                                  uint32_t, const void*) {
    if (target != TEXTURE_2D) return setError(INVALID_ENUM);
    if (level < 0 || width < 0 || height < 0 || border != 0) return setError(INVALID_VALUE);
    // With nothing bound the lookup is for 0, which is never a texture's name, so the call is
    // refused.
    auto it = _textures.find(boundTexture(_activeUnit));
    if (it == _textures.end()) return setError(INVALID_OPERATION);
    // Only the base level defines the texture's size; smaller mipmap levels must not overwrite it.
    if (level == 0) {
        it->second.width = width;
        it->second.height = height;
    }
}

void RecordingBackend::texParameteri(uint32_t target, uint32_t pname, int param) {
    if (target != TEXTURE_2D) return setError(INVALID_ENUM);
    auto it = _textures.find(boundTexture(_activeUnit));
    if (it == _textures.end()) return setError(INVALID_OPERATION);
    it->second.parameters[pname] = param;
}

// ---- Vertices and draws -------------------------------------------------------------

void RecordingBackend::enableVertexAttribArray(uint32_t index) {
    if (index >= kMaxVertexAttribs) return setError(INVALID_VALUE);
    _attribs[index].enabled = true;
}

void RecordingBackend::disableVertexAttribArray(uint32_t index) {
    if (index >= kMaxVertexAttribs) return setError(INVALID_VALUE);
    _attribs[index].enabled = false;
}

void RecordingBackend::vertexAttribPointer(uint32_t index, int size, uint32_t type, bool normalized, int stride,
                                           const void* pointer) {
    if (index >= kMaxVertexAttribs || size < 1 || size > 4 || stride < 0) return setError(INVALID_VALUE);
    if (typeSize(type) == 0) return setError(INVALID_ENUM);
    // The enabled flag is carried over because setting a pointer does not switch an array on or
    // off. Only the address is stored, so the vertices must stay alive until the draw.
    _attribs[index] = AttribArray{_attribs[index].enabled, size, type, normalized, stride, pointer};
}

void RecordingBackend::drawArrays(uint32_t mode, int first, int count) {
    if (mode > TRIANGLE_FAN) return setError(INVALID_ENUM);
    if (first < 0 || count < 0) return setError(INVALID_VALUE);
    // Comes after the argument checks, so wrong calls raise errors whether or not draws are being
    // kept.
    if (!instruments::kept().draws) return;
    // The code below adds to the uniform and vertex counts without zeroing them, so it relies on
    // push giving a cleared record.
    DrawRecord& d = _draws.push();
    d.frame = frameclock::frame();
    d.mode = mode;
    d.first = first;
    d.count = count;
    d.program = _currentProgram;
    d.blending = isEnabled(BLEND);
    d.blend = _blend;
    d.texture = boundTexture(_activeUnit);
    if (const ProgramInfo* p = program(_currentProgram))
        for (const UniformInfo& u : p->uniforms) {
            // The record has fixed room, so uniforms beyond the eighth, in location order, are
            // left out.
            if (d.uniforms.n == DrawRecord::kMaxUniforms) break;
            DrawRecord::Uniform& out = d.uniforms.items[d.uniforms.n++];
            out.name = u.name;
            // A uniform not yet set has no values and gets size 0; the cap of 16 matches the fixed
            // value array.
            out.size = static_cast<uint8_t>(std::min<size_t>(u.value.size(), 16));
            std::copy(u.value.begin(), u.value.begin() + out.size, out.value);
        }
    for (uint32_t i = 0; i < kMaxVertexAttribs && i < DrawRecord::kMaxAttribs; ++i) {
        const AttribArray& a = _attribs[i];
        if (!a.enabled || !a.pointer) continue;
        const int component = typeSize(a.type);
        // A stride of 0 means tightly packed: three floats give 3 * 4 = 12 bytes from one vertex
        // to the next.
        const int stride = a.stride ? a.stride : a.size * component;
        d.vertices.enabled = static_cast<uint8_t>(d.vertices.enabled | (1u << i));
        DrawRecord::Vertices& out = d.vertices.arrays[i];
        out.components = static_cast<uint8_t>(a.size);
        // d.count keeps the full number asked for, but only the leading vertices are copied: first
        // = 4 and count = 100 store vertices 4 to 11 in slots 0 to 7.
        for (int v = first; v < first + count && out.n < DrawRecord::kMaxVertices; ++v) {
            // The stride runs from the attribute's own pointer: with stride 24 and a colour
            // pointer at byte 12, vertex 2 is read at byte 60. The product is made in ptrdiff_t so
            // that large indexes do not overflow an int on 64-bit platforms.
            const auto* base = static_cast<const unsigned char*>(a.pointer) + static_cast<std::ptrdiff_t>(v) * stride;
            for (int c = 0; c < a.size; ++c)
                out.values[out.n][c] = readComponent(base + c * component, a.type, a.normalized);
            ++out.n;
        }
    }
}

void RecordingBackend::readPixels(int, int, int width, int height, uint32_t format, uint32_t type, void* pixels) {
    if (width < 0 || height < 0) return setError(INVALID_VALUE);
    if (format != RGBA || type != UNSIGNED_BYTE) return setError(INVALID_OPERATION);
    // The caller's buffer must hold four bytes a pixel: 64 x 32 clears 8192 bytes. Widening before
    // multiplying keeps large sizes from overflowing an int.
    if (pixels) std::memset(pixels, 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
}

}  // namespace engine::gl
