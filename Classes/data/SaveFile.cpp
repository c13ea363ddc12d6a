#include "data/SaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "data/CBlowFish.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Faults.h"
#include "engine/core/Log.h"

namespace savefile {
namespace {

// The key schedule costs far more than ciphering a save file (it runs the
// cipher over its whole tables): it is built once for a key and kept until
// another key is asked for.
CBlowFish& cipherFor(const std::string& keyText) {
    static CBlowFish cipher;
    static std::string scheduledKey;
    static bool scheduled = false;
    if (!scheduled || scheduledKey != keyText) {
        // The key bytes are the text and its terminating zero.
        cipher.Initialize(reinterpret_cast<const unsigned char*>(keyText.c_str()),
                          static_cast<int>(keyText.size() + 1));
        scheduledKey = keyText;
        scheduled = true;
    }
    return cipher;
}

double threadCpuMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The directory to open and sync: a bare name lies in the working directory.
std::string directoryOf(const std::string& path) {
    const std::string dir = engine::FileUtils::directoryOf(path);
    return dir.empty() ? std::string(".") : dir;
}

}  // namespace

bool needsSettingAside(ReadStatus status) { return status != ReadStatus::Ok && status != ReadStatus::Missing; }

bool isDamage(ReadStatus status) {
    return status == ReadStatus::TooShort || status == ReadStatus::PartialBlock ||
           status == ReadStatus::LengthBeyondCipher || status == ReadStatus::TooLarge;
}

const char* describe(ReadStatus status) {
    switch (status) {
        case ReadStatus::Ok: return "ok";
        case ReadStatus::Missing: return "no such file";
        case ReadStatus::Unreadable: return "the file cannot be read";
        case ReadStatus::TooShort: return "shorter than its 4-byte header";
        case ReadStatus::PartialBlock: return "its cipher text is not a whole number of 8-byte blocks";
        case ReadStatus::LengthBeyondCipher: return "its stated length is beyond its cipher text";
        case ReadStatus::TooLarge: return "far too large for a save file";
    }
    return "unknown";
}

Envelope read(const std::string& path, const std::string& keyText) {
    Envelope e;
    const engine::FileUtils& files = *engine::FileUtils::getInstance();
    // Only a file that is not there is missing: one that is there but cannot
    // be looked at or read must not be taken for a first start, or the next
    // save would replace it.
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        e.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
        return e;
    }
    if (!S_ISREG(st.st_mode)) {
        e.status = ReadStatus::Unreadable;
        return e;
    }
    long long size = files.getFileSize(path);
    if (size < 0) {
        e.status = ReadStatus::Missing;
        return e;
    }
    if (size > kMaxFileSize) {
        e.status = ReadStatus::TooLarge;
        return e;
    }
    std::vector<unsigned char> bytes;
    if (!engine::faults::shouldFail(kFaultRead)) bytes = files.getDataFromFile(path);
    if (bytes.empty() && size > 0) {
        e.status = ReadStatus::Unreadable;
        return e;
    }
    if (bytes.size() > static_cast<size_t>(kMaxFileSize)) {
        e.status = ReadStatus::TooLarge;
        return e;
    }
    if (bytes.size() < 4) {
        e.status = ReadStatus::TooShort;
        return e;
    }
    const size_t cipherLength = bytes.size() - 4;
    if (cipherLength % 8 != 0) {
        e.status = ReadStatus::PartialBlock;
        return e;
    }
    const uint32_t length = uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
                            (uint32_t(bytes[3]) << 24);
    if (length > cipherLength) {
        e.status = ReadStatus::LengthBeyondCipher;
        return e;
    }
    CBlowFish& cipher = cipherFor(keyText);
    e.plain.assign(bytes.begin() + 4, bytes.end());
    cipher.Decode(e.plain.data(), e.plain.data(), static_cast<unsigned int>(e.plain.size()));
    e.length = length;
    e.status = ReadStatus::Ok;
    return e;
}

bool write(const std::string& path, const void* data, unsigned int length, const std::string& keyText) {
    CBlowFish& cipher = cipherFor(keyText);
    // The 4-byte length header and the cipher text, written in one go.
    std::vector<unsigned char> bytes(4 + cipher.GetOutputLength(length));
    bytes[0] = static_cast<unsigned char>(length);
    bytes[1] = static_cast<unsigned char>(length >> 8);
    bytes[2] = static_cast<unsigned char>(length >> 16);
    bytes[3] = static_cast<unsigned char>(length >> 24);
    cipher.Encode(static_cast<const unsigned char*>(data), bytes.data() + 4, length);
    AtomicFile file(path);
    return file.write(bytes.data(), bytes.size()) && file.commit();
}

namespace {

// A name for the temporary file: the target's name, ".tmp." and six letters
// or digits, the shape removeInterruptedSaves looks for. Each call gives
// another; the caller retries on the rare clash.
void nextTempName(std::string& name, size_t suffixAt) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static uint64_t state = static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(time(nullptr));
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    uint64_t bits = state >> 16;
    for (size_t i = 0; i < 6; ++i, bits /= 62) name[suffixAt + i] = kLetters[bits % 62];
}

}  // namespace

uint64_t AtomicFile::s_committed = 0;

uint64_t AtomicFile::committed() { return s_committed; }

double AtomicFile::s_fileWorkCpu = 0.0;

double AtomicFile::fileWorkCpuMicroseconds() { return s_fileWorkCpu; }

// The directory is opened first and every step after works relative to it:
// the temporary file is made, renamed and synced in one directory, with no
// path looked up again.
AtomicFile::AtomicFile(const std::string& path) : m_path(path), m_startCpu(threadCpuMicroseconds()) {
    const std::string dir = engine::FileUtils::directoryOf(path);
    // A bare name lies in the working directory.
    m_dir = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dir < 0) {
        engine::log("cannot save %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    m_name.assign(path, dir.size(), std::string::npos);
    m_tempName.reserve(m_name.size() + 11);
    m_tempName.append(m_name).append(".tmp.XXXXXX");
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        nextTempName(m_tempName, m_name.size() + 5);
        fd = openat(m_dir, m_tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        engine::log("cannot save %s: %s", path.c_str(), std::strerror(errno));
        m_tempName.clear();
        abandon();
        return;
    }
    m_fd = fd;
    m_ok = true;
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.empty()) {
        unlinkat(m_dir, m_tempName.c_str(), 0);
        m_tempName.clear();
    }
    if (m_dir >= 0) {
        close(m_dir);
        m_dir = -1;
    }
    // Counted once, when the directory is let go (or could not be opened).
    if (m_startCpu >= 0.0) {
        s_fileWorkCpu += threadCpuMicroseconds() - m_startCpu;
        m_startCpu = -1.0;
    }
    m_ok = false;
}

bool AtomicFile::write(const void* data, size_t size) {
    if (!m_ok) return false;
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::log("cannot save %s: %s", m_path.c_str(), std::strerror(n < 0 ? errno : EIO));
            abandon();
            return false;
        }
        at += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::commit() {
    if (!m_ok) return false;
    const int fd = m_fd;
    m_fd = -1;
    int err = 0;
    if (fsync(fd) != 0) err = errno;
    if (close(fd) != 0 && !err) err = errno;
    if (!err && renameat(m_dir, m_tempName.c_str(), m_dir, m_name.c_str()) != 0) err = errno;
    if (err) {
        engine::log("cannot save %s: %s", m_path.c_str(), std::strerror(err));
        abandon();
        return false;
    }
    m_tempName.clear();
    ++s_committed;
    // Make the rename itself durable; the new file is in place either way.
    if (fsync(m_dir) != 0) engine::log("saved %s, but its directory could not be synced", m_path.c_str());
    abandon();
    return true;
}

void setDamagedFileAside(const std::string& path, const std::string& reason) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    if (path.compare(0, writable.size(), writable) != 0) {
        // Nothing ever writes outside the writable directory, so it is safe where it is.
        engine::log("save file %s is damaged (%s); it is left as it is", path.c_str(), reason.c_str());
        return;
    }
    // Moved, not copied: the file may be any size, and moving needs no read
    // access. Each one gets a name of its own, so that an earlier damaged
    // file (perhaps the real progress, read under another key) is never
    // replaced.
    std::string aside = path + kDamagedSuffix;
    struct stat st;
    for (int n = 1; lstat(aside.c_str(), &st) == 0; ++n) aside = path + kDamagedSuffix + "." + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        engine::log("save file %s is damaged (%s); it is kept as %s", path.c_str(), reason.c_str(), aside.c_str());
    else
        engine::log("save file %s is damaged (%s); it could not be moved to %s: %s", path.c_str(), reason.c_str(),
                    aside.c_str(), std::strerror(errno));
}


void removeInterruptedSaves(const std::string& path) {
    const std::string dir = directoryOf(path);
    const std::string prefix = path.substr(dir.size()) + ".tmp.";
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        // Only names our saves give: the prefix and six more characters.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = dir + name;
        struct stat st;
        if (lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (unlink(full.c_str()) == 0) engine::log("removed %s, left by an interrupted save", full.c_str());
    }
    closedir(d);
}

}  // namespace savefile
