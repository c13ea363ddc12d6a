/*
 * Turns resource paths into data keys, base directories and image load paths. splitPath is the
 * shared step: the data key comes from its file name and the fallback image directory from its
 * directory part. That part keeps its trailing separator, so imageLoadPath can append to it
 * directly.
 */
#include "Animation/ResourcePaths.h"

namespace ss {

SplitPath splitPath(const std::string& path) {
    size_t pos = path.find_last_of('/');
    // A backslash counts only when the path has no "/" at all: "a/b\c.png" splits into "a/" and
    // "b\c.png".
    if (pos == std::string::npos) pos = path.find_last_of('\\');
    if (pos == std::string::npos) return {std::string(), path};
    return {path.substr(0, pos + 1), path.substr(pos + 1)};
}

std::string dataKeyFromPath(const std::string& path) {
    std::string name = splitPath(path).fileName;
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string imageBaseDirFor(const std::string& requested, const std::string& fromData, const std::string& dataPath) {
    if (!requested.empty()) return requested;
    if (!fromData.empty()) return fromData;
    return splitPath(dataPath).directory;
}

bool isSafeDataPath(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return false;
    if (path.size() >= 2 && path[1] == ':') return false;  // a drive letter
    int depth = 0;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        std::string component = path.substr(start, end - start);
        if (component == "..") {
            // The running depth catches a climb midway: "a/../b" goes 1, 0, 1 and passes,
            // "a/../../b" reaches -1 at the second "..".
            if (--depth < 0) return false;
        } else if (!component.empty() && component != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return true;
}

std::string imageLoadPath(const std::string& baseDir, const std::string& imagePath) {
    if (!isSafeDataPath(imagePath)) return std::string();
    std::string out = baseDir;
    if (!out.empty() && out.back() != '/' && out.back() != '\\') out += '/';
    return out + imagePath;
}

}  // namespace ss
