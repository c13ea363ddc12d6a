#include "engine/graphics/GLStateCache.h"

#include <map>

#include "engine/graphics/GL.h"

namespace engine {
namespace {

constexpr uint32_t kUnknown = 0xFFFFFFFFu;
constexpr uint32_t kMaxCachedAttribs = 16;

struct Cache {
    int blending = -1;  // -1 unknown, 0 off, 1 on
    BlendFunc blend{kUnknown, kUnknown};
    uint32_t program = kUnknown;
    uint32_t activeUnit = kUnknown;
    std::map<uint32_t, uint32_t> textures;  // unit -> texture; absent = unknown
    uint32_t attribsKnown = 0;              // bits whose state the cache knows
    uint32_t attribs = 0;
};

Cache& cache() {
    static Cache c;
    return c;
}

}  // namespace

void GLStateCache::invalidate() { cache() = Cache(); }

void GLStateCache::blendFunc(uint32_t src, uint32_t dst) {
    Cache& c = cache();
    if (src == gl::ONE && dst == gl::ZERO) {
        if (c.blending != 0) {
            gl::disable(gl::BLEND);
            c.blending = 0;
        }
        return;
    }
    if (c.blending != 1) {
        gl::enable(gl::BLEND);
        c.blending = 1;
    }
    if (c.blend != BlendFunc{src, dst}) {
        gl::blendFunc(src, dst);
        c.blend = BlendFunc{src, dst};
    }
}

void GLStateCache::useProgram(uint32_t program) {
    Cache& c = cache();
    if (c.program == program) return;
    gl::useProgram(program);
    c.program = program;
}

void GLStateCache::bindTexture2DN(uint32_t unit, uint32_t texture) {
    Cache& c = cache();
    auto it = c.textures.find(unit);
    if (it != c.textures.end() && it->second == texture) return;
    if (c.activeUnit != unit) {
        gl::activeTexture(gl::TEXTURE0 + unit);
        c.activeUnit = unit;
    }
    gl::bindTexture(gl::TEXTURE_2D, texture);
    c.textures[unit] = texture;
}

void GLStateCache::deleteTexture(uint32_t texture) {
    for (auto& [unit, bound] : cache().textures)
        if (bound == texture) bound = 0;  // GL unbinds a deleted texture
    gl::deleteTexture(texture);
}

void GLStateCache::enableVertexAttribs(uint32_t flags) {
    Cache& c = cache();
    // Every draw asks, mostly for what is already so: nothing to do when
    // each attribute asked for is known on and each other one is not.
    static_assert(kMaxCachedAttribs < 32, "the attributes are bits of one word");
    constexpr uint32_t all = (1u << kMaxCachedAttribs) - 1u;
    const uint32_t on = c.attribsKnown & c.attribs;
    if ((((flags & ~on) | (~flags & on)) & all) == 0) return;
    for (uint32_t i = 0; i < kMaxCachedAttribs; ++i) {
        const uint32_t bit = 1u << i;
        const bool want = (flags & bit) != 0;
        const bool known = (c.attribsKnown & bit) != 0;
        // Attributes the cache has never touched are off in a new context;
        // only the ones asked for are enabled then.
        if (known && ((c.attribs & bit) != 0) == want) continue;
        if (!known && !want) continue;
        if (want)
            gl::enableVertexAttribArray(i);
        else
            gl::disableVertexAttribArray(i);
        c.attribsKnown |= bit;
        c.attribs = want ? (c.attribs | bit) : (c.attribs & ~bit);
    }
}

}  // namespace engine
