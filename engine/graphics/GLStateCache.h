#pragma once
// The renderer's GL state cache: the blend function, the program in use,
// the texture bound on each unit and the enabled vertex attributes. A call
// that changes nothing is not passed to GL. The cache starts (and, after
// invalidate(), starts again) knowing nothing, so the first call of each
// kind always reaches GL.
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

class GLStateCache {
public:
    // The standard vertex attributes, as bits for enableVertexAttribs.
    static constexpr uint32_t kVertexAttribFlagPosition = 1u << 0;
    static constexpr uint32_t kVertexAttribFlagColor = 1u << 1;
    static constexpr uint32_t kVertexAttribFlagTexCoord = 1u << 2;
    static constexpr uint32_t kVertexAttribFlagPosColorTex =
        kVertexAttribFlagPosition | kVertexAttribFlagColor | kVertexAttribFlagTexCoord;

    // (ONE, ZERO) turns blending off; anything else turns it on with that
    // function.
    static void blendFunc(uint32_t src, uint32_t dst);
    static void blendFunc(const BlendFunc& f) { blendFunc(f.src, f.dst); }
    static void useProgram(uint32_t program);
    // Binds to TEXTURE_2D on unit 0 (or `unit`), switching the active unit
    // only when needed.
    static void bindTexture2D(uint32_t texture) { bindTexture2DN(0, texture); }
    static void bindTexture2DN(uint32_t unit, uint32_t texture);
    // Deletes through GL and forgets the name wherever the cache holds it.
    static void deleteTexture(uint32_t texture);
    // Enables the attributes whose bits are set and disables the others
    // among the first 16.
    static void enableVertexAttribs(uint32_t flags);
    // Forget everything (a new GL context or back end).
    static void invalidate();
};

}  // namespace engine
