#pragma once
// The save envelope and the safe ways of writing it.
//
// A save file is a 4-byte little-endian plaintext length L followed by the
// cipher text: the L plaintext bytes, zero-padded to a multiple of 8 and
// enciphered with CBlowFish under the save key. Files are written through a
// temporary file beside the target, flushed to disk and renamed over it, so a
// failed save never destroys the previous file. A damaged or unreadable file
// is moved aside to "<name>.damaged" (or "<name>.damaged.N" when that is
// taken) before a later save can replace it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace savefile {

// No save file comes near this; anything larger is damaged.
constexpr long long kMaxFileSize = 64 * 1024;
constexpr const char* kDamagedSuffix = ".damaged";
// Fault point: the next read of a save file fails as an I/O error would.
constexpr const char* kFaultRead = "savefile.read";

enum class ReadStatus {
    Ok,
    Missing,             // no such file
    Unreadable,          // exists, but could not be read
    TooShort,            // shorter than the 4-byte header
    PartialBlock,        // cipher part not a whole number of 8-byte blocks
    LengthBeyondCipher,  // stated length larger than the cipher part
    TooLarge,            // larger than kMaxFileSize
};

// True for the kinds of damage (not for a missing or unreadable file).
bool isDamage(ReadStatus status);
// True for every status but Ok and Missing: the file is there and must not be
// overwritten by the next save.
bool needsSettingAside(ReadStatus status);
// Plain words for a status, for logs and the dump tool.
const char* describe(ReadStatus status);

struct Envelope {
    ReadStatus status = ReadStatus::Missing;
    uint32_t length = 0;               // the stated plaintext length L
    std::vector<unsigned char> plain;  // the whole deciphered cipher part (L bytes and padding)
};

// Reads and deciphers the envelope at `path`. Never reads or deciphers out of
// range: anything but Ok leaves `plain` empty.
Envelope read(const std::string& path, const std::string& keyText);

// Writes `length` bytes as an envelope to `path`, atomically.
bool write(const std::string& path, const void* data, unsigned int length, const std::string& keyText);

// Writes a file through a temporary file beside it: every write, the flush to
// disk and the close are checked, and only then is it renamed over `path`.
// On any failure the temporary file is removed and `path` is left as it was.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool write(const void* data, size_t size);
    // Flushes, syncs, closes and renames; true when the new file is in place.
    bool commit();
    // How many files this process has put in place so far: lets a frame's
    // measurement tell the frames that waited for the disk from the others.
    static uint64_t committed();
    // The CPU time this thread has spent so far in the file system calls of
    // these files, from opening the directory to closing it, put in place
    // or not. On a disk it is mostly the kernel's work of syncing the file
    // and its directory: lets a frame's measurement tell that work from the
    // game's own.
    static double fileWorkCpuMicroseconds();

private:
    void abandon();
    std::string m_path;
    std::string m_name;      // the file's name in its directory
    std::string m_tempName;  // the temporary file's, while it exists
    int m_dir = -1;          // the directory, open from the start to the sync
    int m_fd = -1;           // written straight through, with no stream buffer of its own
    bool m_ok = false;
    double m_startCpu = 0.0;  // the thread's CPU clock when the work began
    static uint64_t s_committed;
    static double s_fileWorkCpu;
};

// Moves a damaged or unreadable file aside to a free "<path>.damaged[.N]"
// when it lies in the writable directory (the only one saves overwrite), and
// says so in the log.
void setDamagedFileAside(const std::string& path, const std::string& reason);

// Removes the temporary files that saves of `path` interrupted by a kill or a
// crash left beside it.
void removeInterruptedSaves(const std::string& path);

}  // namespace savefile
