#pragma once
// Owns the settings record, loaded on first use and written by Save.
#include <string>

#include "Singleton.h"
#include "data/DataSystem.h"

class DataSystemManager : public Singleton<DataSystemManager> {
public:
    static constexpr const char* kFileName = "System";

    DataSystemManager();
    virtual ~DataSystemManager() {}

    DataSystem* getData() { return &m_data; }
    void Save() { save(); }
    void load();
    void save();

    // Puts loaded volumes outside 0.0 to 1.0 (or not numbers) back to 1.0.
    static void Normalize(DataSystem& record);

private:
    DataSystem m_data;
};
