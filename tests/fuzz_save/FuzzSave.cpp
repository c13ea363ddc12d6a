// Fuzzes the save loader. The first input byte chooses how the rest is used:
//   bit 0 clear: the rest is the whole file (damage to the envelope);
//   bit 0 set:   the rest is the plaintext of a well-formed envelope under the
//                save key (damage to the msgpack record);
//   bit 1:       the file is "System" (settings) rather than "PlayLayer_0".
// The dump tool reads it, the managers load it, and whatever the bytes, the
// loaded record must be safe to index.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "data/SaveDump.h"
#include "data/SaveFile.h"
#include "data/SaveKey.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"

namespace {

struct Setup {
    std::string dir;
    Setup() {
        // A memory file system when there is one: every save is synced to disk.
        std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/nightdrive-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) abort();
        dir = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->setWritablePath(dir);
        FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
    }
    ~Setup() { std::filesystem::remove_all(dir); }
};

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const bool plaintext = data[0] & 1;
    const bool system = data[0] & 2;
    const std::string path = setup.dir + (system ? "System" : "PlayLayer_0");

    if (plaintext) {
        if (!savefile::write(path, data + 1, static_cast<unsigned int>(size - 1), SaveKeyText())) abort();
    } else if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 1) std::fwrite(data + 1, 1, size - 1, f);
        std::fclose(f);
    }

    // The dump first: loading moves a damaged file aside.
    std::ostringstream out, err;
    DumpSaveFile(path, out, err);

    if (system) {
        DataSystemManager& m = DataSystemManager::getInstance();
        *m.getData() = DataSystem();
        m.load();
        const DataSystem& s = *m.getData();
        check(s.seVolume >= 0.0f && s.seVolume <= 1.0f && s.bgmVolume >= 0.0f && s.bgmVolume <= 1.0f);
    } else {
        DataPlayerManager& m = DataPlayerManager::getInstance();
        *m.getData(0) = DataPlayer();
        m.load(0);
        const DataPlayer& p = *m.getData(0);
        check(p.checkpointReached.size() >= 94 && p.checkpointCleared.size() >= 94 && p.endingReached.size() >= 32);
        check(p.currentCheckpoint >= -1 && p.currentCheckpoint < 94);
        check(p.currentLap >= 0 && p.currentLap < 5);
        check(p.textSpeedIndex >= -1 && p.textSpeedIndex < 5);
        check(m.GetPercent(0) >= 0 && m.GetPercent(0) <= 100);
    }

    std::remove(path.c_str());
    std::remove((path + savefile::kDamagedSuffix).c_str());
    engine::logcapture::clear();
    return 0;
}
