/*
 * Loads the settings as the manager is constructed, keeps them in one record that callers change
 * in place, and writes them back on request. The range check comes last, so it covers values from
 * either directory as well as untouched defaults.
 */
#include "data/DataSystemManager.h"

#include "data/MessagepackUtil.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"

namespace {

void keepVolume(float& volume, const char* name) {
    if (volume >= 0.0f && volume <= 1.0f) return;  // false for NaN too
    engine::log("saved %s %f is out of range; using 1.0", name, static_cast<double>(volume));
    volume = 1.0f;
}

}  // namespace

DataSystemManager::DataSystemManager() { load(); }

void DataSystemManager::load() {
    const engine::FileUtils& files = *engine::FileUtils::getInstance();
    MessagepackUtil<DataSystem> util;
    savefile::removeInterruptedSaves(files.getWritablePath() + kFileName);
    if (!util.Load((files.getWritablePath() + kFileName).c_str(), m_data)) {
        const std::string legacy = files.getLegacyPath();
        // A failed first load may have converted leading fields already; they stay unless the
        // legacy file overwrites them.
        if (!legacy.empty()) util.Load((legacy + kFileName).c_str(), m_data);
    }
    Normalize(m_data);
}

void DataSystemManager::save() {
    MessagepackUtil<DataSystem> util;
    util.Save(m_data, (engine::FileUtils::getInstance()->getWritablePath() + kFileName).c_str());
}

void DataSystemManager::Normalize(DataSystem& record) {
    keepVolume(record.seVolume, "seVolume");
    keepVolume(record.bgmVolume, "bgmVolume");
}
