#pragma once
// Owns the progress record: loaded on first use (writable directory first,
// then the legacy directory), changed in place by the scenes through getData,
// written when a caller asks with Save.
#include <functional>
#include <string>
#include <vector>

#include "Singleton.h"
#include "data/DataPlayer.h"

class DataPlayerManager : public Singleton<DataPlayerManager> {
public:
    // Which progress record. Every caller uses 0; 1 answers record 0 from
    // getData, saves nothing and has a percentage of 0.
    enum DataKind : int { DataKindMain = 0, DataKindSpare = 1 };

    // Table sizes the record's flag vectors are padded to, and the ranges
    // that loaded values must lie in.
    static constexpr int kCheckpointCount = 94;
    static constexpr int kEndingCount = 32;
    static constexpr int kGalleryCount = 34;
    static constexpr int kLapCount = 5;
    static constexpr int kTextSpeedCount = 5;

    DataPlayerManager();
    virtual ~DataPlayerManager() {}

    // Kinds are taken as int so that callers may write getData(0).
    DataPlayer* getData(int kind);
    void Save(int kind);
    // Gallery completion in percent, 0 to 100.
    int GetPercent(int kind);

    void load(int kind);
    void save(int kind);

    // "PlayLayer_<kind>".
    static std::string FileName(int kind);
    // The percentage for a `checkpointCleared` vector, given the unlocking
    // checkpoint of each of the kGalleryCount gallery rows: pictures whose
    // checkpoint is cleared, times 100, over 33, truncated, at most 100.
    static int PercentOf(const std::vector<int>& cleared, const std::function<int(int row)>& unlockCheckpoint);
    // Pads the flag vectors with zeros to the table sizes and puts loaded
    // values that are out of range back to their defaults.
    static void Normalize(DataPlayer& record);

private:
    DataPlayer m_data[1];
};
