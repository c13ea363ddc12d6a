#include "data/DataPlayerManager.h"

#include "data/GalleryData.h"
#include "data/MessagepackUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"


namespace {

// The gallery table supplies the checkpoint that unlocks each picture.
int galleryUnlockCheckpoint(int row) { return GalleryData::getInstance().GetInfo(row).checkpoint; }

void pad(std::vector<int>& flags, size_t size) {
    if (flags.size() < size) flags.resize(size, 0);
}

void keepInRange(int& value, int low, int high, int fallback, const char* name) {
    if (value >= low && value <= high) return;
    engine::log("saved %s %d is out of range; using %d", name, value, fallback);
    value = fallback;
}

}  // namespace

DataPlayerManager::DataPlayerManager() { load(DataKindMain); }

DataPlayer* DataPlayerManager::getData(int) { return &m_data[0]; }

void DataPlayerManager::Save(int kind) { save(kind); }

std::string DataPlayerManager::FileName(int kind) { return engine::format("PlayLayer_%d", kind); }

void DataPlayerManager::load(int kind) {
    const engine::FileUtils& files = *engine::FileUtils::getInstance();
    const std::string name = FileName(kind);
    MessagepackUtil<DataPlayer> util;
    savefile::removeInterruptedSaves(files.getWritablePath() + name);
    if (!util.Load((files.getWritablePath() + name).c_str(), m_data[0])) {
        // Older versions kept the file in the package's data directory; there
        // is none without a package name.
        const std::string legacy = files.getLegacyPath();
        if (!legacy.empty()) util.Load((legacy + name).c_str(), m_data[0]);
    }
    Normalize(m_data[0]);
}

void DataPlayerManager::save(int kind) {
    if (kind == DataKindSpare) return;
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + FileName(kind);
    MessagepackUtil<DataPlayer> util;
    util.Save(m_data[0], path.c_str());
}

int DataPlayerManager::GetPercent(int kind) {
    if (kind == DataKindSpare) return 0;
    return PercentOf(m_data[0].checkpointCleared, galleryUnlockCheckpoint);
}

int DataPlayerManager::PercentOf(const std::vector<int>& cleared, const std::function<int(int)>& unlockCheckpoint) {
    int count = 0;
    for (int row = 0; row < kGalleryCount; ++row) {
        int checkpoint = unlockCheckpoint(row);
        if (checkpoint >= 0 && static_cast<size_t>(checkpoint) < cleared.size() && cleared[checkpoint] != 0) ++count;
    }
    // Over 33, not 34: the last picture only comes with the completed game.
    int percent = static_cast<int>(static_cast<float>(count * 100) / 33.0);
    return percent > 100 ? 100 : percent;
}

void DataPlayerManager::Normalize(DataPlayer& record) {
    pad(record.checkpointReached, kCheckpointCount);
    pad(record.checkpointCleared, kCheckpointCount);
    pad(record.endingReached, kEndingCount);
    keepInRange(record.currentCheckpoint, -1, kCheckpointCount - 1, -1, "currentCheckpoint");
    keepInRange(record.currentLap, 0, kLapCount - 1, 0, "currentLap");
    // A speed beyond the table was still chosen: it reads as the first row,
    // rather than sending the player through the first-run choice again.
    if (record.textSpeedIndex >= kTextSpeedCount) keepInRange(record.textSpeedIndex, -1, kTextSpeedCount - 1, 0, "textSpeedIndex");
    keepInRange(record.textSpeedIndex, -1, kTextSpeedCount - 1, -1, "textSpeedIndex");
}
