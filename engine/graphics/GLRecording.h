#pragma once
// The recording GL back end: GL without a context. It follows GL's rules
// for what it can know without running shaders, so that a wrong call sequence
// fails here as it would on a phone:
//   - names come from counters; a deleted or unknown name is an error;
//   - a shader "compiles" when its source has a main function, a program
//     links when a compiled vertex and fragment shader are attached; the
//     fault points "gl.compile" and "gl.link" (engine/Faults.h) make the
//     next compile or link fail;
//   - the uniforms of a linked program are the ones its sources declare
//     (comments stripped), with locations 0, 1, ... in order of declaration;
//     every declared uniform counts as active;
//   - setting a uniform needs a current program, a location of that
//     program and a setter of the uniform's type (else INVALID_OPERATION;
//     location -1 is silently ignored);
//   - errors wait in one flag until getError reads and clears it.
// When asked for, every glDrawArrays is captured with the state it drew
// with and its vertices, read through the attribute pointers as GL would
// read them.
// readPixels gives zeros: there are no pixels.
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FixedText.h"
#include "engine/core/Ring.h"
#include "engine/graphics/GL.h"

namespace engine::gl {

// The glUniform* families a uniform's type accepts, as bits of a mask.
enum UniformSetter : uint8_t { SetInt = 1, SetFloat = 2, SetVec4 = 4, SetMat4 = 8 };

struct UniformInfo {
    std::string name;
    std::string type;  // "float", "int", "mat4", "sampler2D", ...
    int location = -1;
    std::vector<float> value;  // last value set (ints as floats)
    uint8_t setters = 0;       // UniformSetter bits, from the type at link time
};

struct ProgramInfo {
    uint32_t name = 0;
    std::vector<uint32_t> shaders;
    std::map<std::string, uint32_t> boundAttributes;  // bindAttribLocation
    std::map<std::string, int> attributes;            // after link
    std::vector<UniformInfo> uniforms;                // after link
    bool linked = false;
    std::string infoLog;
    const UniformInfo* uniform(const std::string& uniformName) const;
};

struct AttribArray {
    bool enabled = false;
    int size = 4;
    uint32_t type = FLOAT;
    bool normalized = false;
    int stride = 0;
    const void* pointer = nullptr;
};

// A draw record holds everything in place (no heap member), so that a ring
// of them never allocates: at most kMaxUniforms uniform values of at most 16
// floats, and at most kMaxVertices vertices of each enabled attribute array.
struct DrawRecord {
    static constexpr size_t kMaxUniforms = 8;
    static constexpr size_t kMaxVertices = 8;
    static constexpr size_t kMaxAttribs = 8;

    struct Uniform {
        FixedText<32> name;
        uint8_t size = 0;
        float value[16] = {};
    };
    // The program's uniform values, read by name as a map would be.
    struct Uniforms {
        uint8_t n = 0;
        Uniform items[kMaxUniforms];
        // The value of the uniform named so; throws std::out_of_range when
        // the program has none.
        std::vector<float> at(std::string_view name) const;
        size_t count(std::string_view name) const;
        size_t size() const { return n; }
    };
    // One attribute array's vertices, components as floats (normalised types
    // divided by their maximum).
    struct Vertices {
        uint8_t components = 0;
        uint8_t n = 0;
        float values[kMaxVertices][4] = {};
        std::vector<float> operator[](size_t vertex) const;
        size_t size() const { return n; }
    };
    // Every enabled attribute array's vertices, by attribute index.
    struct Attributes {
        uint8_t enabled = 0;  // one bit per index
        Vertices arrays[kMaxAttribs];
        // Throws std::out_of_range when the array was not enabled.
        const Vertices& at(uint32_t index) const;
        size_t count(uint32_t index) const;
    };

    long frame = 0;
    uint32_t mode = 0;
    int first = 0;
    int count = 0;
    uint32_t program = 0;
    bool blending = false;
    BlendFunc blend;
    uint32_t texture = 0;  // bound to TEXTURE_2D on the active unit
    Uniforms uniforms;
    Attributes vertices;
};

class RecordingBackend final : public Backend {
public:
    const char* name() const override { return "recording"; }

    // ---- State ------------------------------------------------------------------
    const ProgramInfo* program(uint32_t name) const;
    uint32_t currentProgram() const { return _currentProgram; }
    bool isEnabled(uint32_t cap) const { return _caps.count(cap) != 0; }
    BlendFunc blendFunction() const { return _blend; }
    uint32_t activeTextureUnit() const { return _activeUnit; }
    uint32_t boundTexture(uint32_t unit = TEXTURE0) const;
    const AttribArray& attribArray(uint32_t index) const { return _attribs.at(index); }
    // The last kDrawLimit draws, kept only when asked for
    // (engine/core/Instruments.h).
    const Ring<DrawRecord>& draws() const { return _draws; }
    size_t liveShaders() const { return _shaders.size(); }
    size_t livePrograms() const { return _programs.size(); }
    size_t liveTextures() const { return _textures.size(); }

    // ---- Backend ------------------------------------------------------------------
    uint32_t createShader(uint32_t type) override;
    void shaderSource(uint32_t shader, const std::string& source) override;
    void compileShader(uint32_t shader) override;
    int getShaderiv(uint32_t shader, uint32_t pname) override;
    std::string getShaderInfoLog(uint32_t shader) override;
    void deleteShader(uint32_t shader) override;
    uint32_t createProgram() override;
    void attachShader(uint32_t program, uint32_t shader) override;
    void bindAttribLocation(uint32_t program, uint32_t index, const std::string& name) override;
    void linkProgram(uint32_t program) override;
    int getProgramiv(uint32_t program, uint32_t pname) override;
    std::string getProgramInfoLog(uint32_t program) override;
    int getUniformLocation(uint32_t program, const std::string& name) override;
    int getAttribLocation(uint32_t program, const std::string& name) override;
    void useProgram(uint32_t program) override;
    void deleteProgram(uint32_t program) override;
    void uniform1i(int location, int v) override;
    void uniform1f(int location, float v) override;
    void uniform4f(int location, float x, float y, float z, float w) override;
    void uniformMatrix4fv(int location, int count, bool transpose, const float* values) override;
    void enable(uint32_t cap) override;
    void disable(uint32_t cap) override;
    void blendFunc(uint32_t src, uint32_t dst) override;
    void viewport(int, int, int, int) override {}
    void clearColor(float, float, float, float) override {}
    void clear(uint32_t) override {}
    uint32_t genTexture() override;
    void deleteTexture(uint32_t texture) override;
    void activeTexture(uint32_t unit) override;
    void bindTexture(uint32_t target, uint32_t texture) override;
    void texImage2D(uint32_t target, int level, uint32_t internalFormat, int width, int height, int border,
                    uint32_t format, uint32_t type, const void* pixels) override;
    void texParameteri(uint32_t target, uint32_t pname, int param) override;
    void enableVertexAttribArray(uint32_t index) override;
    void disableVertexAttribArray(uint32_t index) override;
    void vertexAttribPointer(uint32_t index, int size, uint32_t type, bool normalized, int stride,
                             const void* pointer) override;
    void drawArrays(uint32_t mode, int first, int count) override;
    void readPixels(int x, int y, int width, int height, uint32_t format, uint32_t type, void* pixels) override;
    void finish() override {}
    uint32_t getError() override;

    static constexpr uint32_t kMaxVertexAttribs = 8;
    static constexpr size_t kDrawLimit = 4096;

private:
    struct Shader {
        uint32_t type = 0;
        std::string source;
        bool compiled = false;
        std::string infoLog;
        bool deletePending = false;
    };
    struct Texture {
        int width = 0;
        int height = 0;
        std::map<uint32_t, int> parameters;
    };

    void setError(uint32_t error);
    ProgramInfo* findProgram(uint32_t name);
    // The program when it exists and is linked, else null with GL's error.
    ProgramInfo* linkedProgram(uint32_t name);
    UniformInfo* uniformForSet(int location, UniformSetter kind);
    void releaseShader(uint32_t shader);

    uint32_t _nextName = 1;
    std::map<uint32_t, Shader> _shaders;
    std::map<uint32_t, ProgramInfo> _programs;
    std::set<uint32_t> _programsDeletePending;
    std::map<uint32_t, Texture> _textures;
    uint32_t _currentProgram = 0;
    std::set<uint32_t> _caps;
    BlendFunc _blend{ONE, ZERO};
    uint32_t _activeUnit = TEXTURE0;
    std::map<uint32_t, uint32_t> _boundTextures;  // unit -> texture
    std::array<AttribArray, kMaxVertexAttribs> _attribs{};
    Ring<DrawRecord> _draws{kDrawLimit};
    uint32_t _error = NO_ERROR;
};

}  // namespace engine::gl
