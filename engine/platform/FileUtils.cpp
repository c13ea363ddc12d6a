#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/Seam.h"

namespace engine {
namespace {

std::string withSeparator(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

std::string workingDirectory() {
    std::vector<char> buf(4096);
    if (getcwd(buf.data(), buf.size())) return withSeparator(buf.data());
    return "./";
}

// The local disk.
class DiskFiles : public FileSource {
public:
    static constexpr const char* kSeamName = "files.source";
    long long size(const std::string& path) override {
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        return static_cast<long long>(st.st_size);
    }
    // A file's times are taken from the system's coarse clock and cut to
    // the file system's granularity (up to two seconds on some): a change
    // made after this stamp is taken gets a time no earlier than now less
    // a tick and that granularity. So a stamp whose last change lies more
    // than three seconds back is settled: any later change shows in it. A
    // file changed more recently may change again and keep its times; it
    // is read.
    static constexpr long long kSettledAfterNs = 3'000'000'000LL;
    FileStamp stamp(const std::string& path) override {
        const long long now = nowNs();
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return FileStamp();
        return stampOf(st, now);
    }
    std::vector<unsigned char> read(const std::string& path) override {
        FileStamp unused;
        return readStamped(path, unused);
    }
    // The stamp comes from the file opened, asked before its bytes are read.
    std::vector<unsigned char> readStamped(const std::string& path, FileStamp& stamp) override {
        stamp = FileStamp();
        std::vector<unsigned char> data;
        // Data files are read whole on scene entries, several a frame: the
        // fewest calls to the system, open, its size, one read asking for a
        // byte more than that, and close. A regular file reads short only at
        // its end, so a read that stops at the size found is the whole file;
        // one that fills the request found the file grown, and is read on to
        // its end.
        const long long now = nowNs();
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return data;
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return data;
        }
        size_t length = 0;
        data.resize(static_cast<size_t>(st.st_size) + 1);
        for (;;) {
            if (length == data.size()) data.resize(data.size() * 2);
            const ssize_t n = ::read(fd, data.data() + length, data.size() - length);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                data.clear();
                break;
            }
            if (n == 0) break;
            length += static_cast<size_t>(n);
            if (length == static_cast<size_t>(st.st_size) && length < data.size()) break;
        }
        ::close(fd);
        data.resize(std::min(length, data.size()));
        if (!data.empty()) stamp = stampOf(st, now);
        return data;
    }

private:
    // The system's real-time clock, the one file times are taken from.
    static long long nowNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    static FileStamp stampOf(const struct stat& st, long long now) {
        auto ns = [](const auto& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; };
        FileStamp s;
        s.known = true;
        s.device = static_cast<unsigned long long>(st.st_dev);
        s.inode = static_cast<unsigned long long>(st.st_ino);
        s.size = static_cast<long long>(st.st_size);
        s.modifiedNs = ns(st.st_mtim);
        s.changedNs = ns(st.st_ctim);
        s.settled = std::max(s.modifiedNs, s.changedNs) < now - kSettledAfterNs;
        return s;
    }
};

using FileSeam = Seam<FileSource, DiskFiles>;

}  // namespace

FileUtils* FileUtils::getInstance() { return &world::state<FileUtils>("files"); }

void FileUtils::setResourceRoot(const std::string& dir) { _resourceRoot = withSeparator(dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const std::string& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path) { _searchPaths.push_back(withSeparator(path)); }

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string FileUtils::directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileUtils::existsInSource(const std::string& fullPath) const {
    return !fullPath.empty() && FileSeam::get().size(fullPath) >= 0 &&
           std::find(_absent.begin(), _absent.end(), fullPath) == _absent.end();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty() || isAbsolutePath(filename)) return filename;
    for (const std::string& dir : _searchPaths) {
        std::string candidate = (isAbsolutePath(dir) ? dir : _resourceRoot + dir) + filename;
        if (existsInSource(candidate)) return candidate;
    }
    return _resourceRoot + filename;
}

long long FileUtils::getFileSize(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || isFileMadeAbsent(filename)) return -1;
    return FileSeam::get().size(path);
}

bool FileUtils::isFileExist(const std::string& filename) const { return getFileSize(filename) >= 0; }

void FileUtils::setFileAbsent(const std::string& filename) {
    if (!filename.empty() && !isFileMadeAbsent(filename)) _absent.push_back(filename);
}

// A relative name is absent wherever it would be found; an absolute entry
// hides that one file, however it is named.
bool FileUtils::isFileMadeAbsent(const std::string& filename) const {
    if (_absent.empty()) return false;
    const std::string path = fullPathForFilename(filename);
    for (const std::string& entry : _absent)
        if (entry == filename || entry == path || fullPathForFilename(entry) == path) return true;
    return false;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    // The source says itself when a file is missing or no regular file.
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || isFileMadeAbsent(filename)) return {};
    return FileSeam::get().read(path);
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename, FileStamp& stamp) const {
    stamp = FileStamp();
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || isFileMadeAbsent(filename)) return {};
    std::vector<unsigned char> bytes = FileSeam::get().readStamped(path, stamp);
    if (bytes.empty()) stamp = FileStamp();
    return bytes;
}

FileStamp FileUtils::getFileStamp(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty() || isFileMadeAbsent(filename)) return {};
    return FileSeam::get().stamp(path);
}

void FileUtils::setSource(std::unique_ptr<FileSource> source) { FileSeam::install(std::move(source)); }

std::string FileUtils::getWritablePath() const {
    return _writablePath.empty() ? workingDirectory() : _writablePath;
}

// A relative directory is taken from the working directory now: saves are
// written by path but read back through the asset lookup, which would look
// for a relative path under the resource root and miss the file.
void FileUtils::setWritablePath(const std::string& dir) {
    if (!dir.empty() && !isAbsolutePath(dir)) {
        _writablePath = workingDirectory() + withSeparator(dir);
    } else {
        _writablePath = withSeparator(dir);
    }
}

std::string FileUtils::getLegacyPath() const {
    if (_packageName.empty()) return std::string();
    if (!_legacyOverride.empty()) return _legacyOverride;
    return "/data/data/" + _packageName + "/";
}

void FileUtils::setLegacyPathOverride(const std::string& dir) { _legacyOverride = withSeparator(dir); }

}  // namespace engine
