#pragma once
// The EGL back end of engine/GL.h (internal: choose it with gl::useBackend).
#include <memory>
#include <string>

#include "engine/graphics/GL.h"

namespace engine::gl {

// Real OpenGL ES 2.0 on Mesa's surfaceless EGL platform, loaded at run time
// (libEGL.so.1), drawing into an offscreen framebuffer of width x height
// RGBA pixels. Null, with the reason in `error`, when no EGL device or
// context can be had.
std::unique_ptr<Backend> createEGLBackend(int width, int height, std::string* error);

}  // namespace engine::gl
