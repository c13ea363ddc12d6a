/*
 * Works out the directories the host reads from and writes to, using the running binary's
 * location, build-time macros and the environment. The asset search returns the first candidate
 * that exists, while the save directory is only named; creating it is a separate call to
 * makeDirectories. Failures come back as an empty string or false.
 */
#include "host/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace host {
namespace {

std::string executableDir() {
    std::vector<char> buf(4096);
    // readlink adds no terminating zero, so the string below is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::string();
    std::string path(buf.data(), static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

bool isDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string defaultAssetsDir() {
    std::vector<std::string> candidates;
    std::string exe = executableDir();
    // With an empty directory the candidates would turn into "/resources" at the root of the file
    // system.
    if (!exe.empty()) {
        candidates.push_back(exe + "/resources");
        candidates.push_back(exe + "/../resources");
#ifdef NIGHTDRIVE_INSTALLED_ASSETS
        candidates.push_back(exe + "/" NIGHTDRIVE_INSTALLED_ASSETS);
#endif
    }
#ifdef NIGHTDRIVE_DEFAULT_ASSETS
    candidates.push_back(NIGHTDRIVE_DEFAULT_ASSETS);
#endif
    // The order of the candidates is their priority. The result is tidied as text:
    // "/opt/x/bin/../resources" becomes "/opt/x/resources".
    for (const std::string& c : candidates)
        if (isDirectory(c)) return std::filesystem::path(c).lexically_normal().string();
    return std::string();
}

std::string defaultSaveDir(std::string& error) {
    std::string xdg = environment("XDG_DATA_HOME");
    // Relative values are not valid for XDG_DATA_HOME and are ignored.
    if (!xdg.empty() && xdg[0] == '/') return xdg + "/nightdrive/";
    std::string home = environment("HOME");
    if (!home.empty() && home[0] == '/') return home + "/.local/share/nightdrive/";
    error = "neither XDG_DATA_HOME nor HOME is set to an absolute path; give --save-dir";
    return std::string();
}

bool makeDirectories(const std::string& dir, std::string& error) {
    if (dir.empty()) {
        error = "empty directory name";
        return false;
    }
    // Each prefix that ends before a '/' (and the whole path) is made in turn.
    for (size_t end = 1; end <= dir.size(); ++end) {
        // "/a/b" yields "/a", then "/a/b"; starting at 1 steps over the leading slash.
        if (end < dir.size() && dir[end] != '/') continue;
        std::string prefix = dir.substr(0, end);
        // Skips the repeats that a doubled or trailing slash produces.
        if (prefix.back() == '/') continue;
        if (mkdir(prefix.c_str(), 0700) == 0) continue;
        // Saved at once, because the stat inside isDirectory may overwrite errno.
        const int err = errno;
        // An existing directory may answer EACCES or EROFS rather than EEXIST.
        if (isDirectory(prefix)) continue;
        error = err == EEXIST ? prefix + " exists and is not a directory"
                              : "cannot create " + prefix + ": " + std::strerror(err);
        return false;
    }
    return true;
}

}  // namespace host
