#include "data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/CBlowFish.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"

namespace savefile {
namespace {

void initCipher(CBlowFish& cipher, const std::string& keyText) {
    // The key bytes are the text and its terminating zero.
    cipher.Initialize(reinterpret_cast<const unsigned char*>(keyText.c_str()), static_cast<int>(keyText.size() + 1));
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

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
    long long size = files.getFileSize(path);
    if (size < 0) {
        e.status = ReadStatus::Missing;
        return e;
    }
    if (size > kMaxFileSize) {
        e.status = ReadStatus::TooLarge;
        return e;
    }
    std::vector<unsigned char> bytes = files.getDataFromFile(path);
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
    CBlowFish cipher;
    initCipher(cipher, keyText);
    e.plain.assign(bytes.begin() + 4, bytes.end());
    cipher.Decode(e.plain.data(), e.plain.data(), static_cast<unsigned int>(e.plain.size()));
    e.length = length;
    e.status = ReadStatus::Ok;
    return e;
}

bool write(const std::string& path, const void* data, unsigned int length, const std::string& keyText) {
    CBlowFish cipher;
    initCipher(cipher, keyText);
    std::vector<unsigned char> body(cipher.GetOutputLength(length));
    cipher.Encode(static_cast<const unsigned char*>(data), body.data(), length);
    const unsigned char header[4] = {
        static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
        static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
    AtomicFile file(path);
    return file.write(header, sizeof header) && file.write(body.data(), body.size()) && file.commit();
}

AtomicFile::AtomicFile(const std::string& path) : m_path(path) {
    std::string pattern = path + ".tmp.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        engine::log("cannot save %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    m_tempPath = name.data();
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        engine::log("cannot save %s: %s", path.c_str(), std::strerror(errno));
        close(fd);
        unlink(m_tempPath.c_str());
        return;
    }
    m_file = f;
    m_ok = true;
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::abandon() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_tempPath.empty()) {
        unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    m_ok = false;
}

bool AtomicFile::write(const void* data, size_t size) {
    if (!m_ok) return false;
    if (size > 0 && std::fwrite(data, 1, size, m_file) != size) {
        engine::log("cannot save %s: %s", m_path.c_str(), std::strerror(errno));
        abandon();
        return false;
    }
    return true;
}

bool AtomicFile::commit() {
    if (!m_ok) return false;
    std::FILE* f = m_file;
    m_file = nullptr;
    int err = 0;
    if (std::fflush(f) != 0 || fsync(fileno(f)) != 0) err = errno;
    if (std::fclose(f) != 0 && !err) err = errno;
    if (!err && std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) err = errno;
    if (err) {
        engine::log("cannot save %s: %s", m_path.c_str(), std::strerror(err));
        abandon();
        return false;
    }
    m_tempPath.clear();
    m_ok = false;
    // Make the rename itself durable; the new file is in place either way.
    int dir = open(directoryOf(m_path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        if (fsync(dir) != 0) engine::log("saved %s, but its directory could not be synced", m_path.c_str());
        close(dir);
    }
    return true;
}

void keepDamagedCopy(const std::string& path, const std::string& reason) {
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    if (path.compare(0, writable.size(), writable) != 0) {
        // Nothing ever writes outside the writable directory, so it is safe where it is.
        engine::log("save file %s is damaged (%s); it is left as it is", path.c_str(), reason.c_str());
        return;
    }
    const std::string copy = path + kDamagedSuffix;
    bool ok = false;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        AtomicFile out(copy);
        unsigned char chunk[16384];
        size_t n;
        ok = true;
        while (ok && (n = std::fread(chunk, 1, sizeof chunk, in)) > 0) ok = out.write(chunk, n);
        ok = ok && !std::ferror(in) && out.commit();
        std::fclose(in);
    }
    if (ok)
        engine::log("save file %s is damaged (%s); a copy is kept as %s", path.c_str(), reason.c_str(), copy.c_str());
    else
        engine::log("save file %s is damaged (%s); it could not be copied to %s", path.c_str(), reason.c_str(),
                    copy.c_str());
}

}  // namespace savefile
