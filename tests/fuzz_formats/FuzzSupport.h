#pragma once
// What the format fuzz targets share: a private scratch directory for the
// inputs they must hand over as files, and a clean engine world per input.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace fuzzsupport {

// A directory of its own, on a memory file system when there is one.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/nightdrive-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) abort();
        return pattern + "/";
    }();
    return dir;
}

// Writes the input to `name` in the scratch directory; its full path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);
    return path;
}

// Everything the engine made for one input goes before the next.
inline void endOfInput() {
    engine::autorelease_pool::drain();
    engine::world::reset();
    engine::logcapture::clear();
}

inline void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace fuzzsupport
