#pragma once
// The saves between the stages of the whole game. Each stage of the game
// starts from the saves the stage before it left, kept as text in
// tests/game/stages/<name>.txt: a stage checks that what it leaves is what
// the next one starts from, so the stages played one after another are the
// whole game played in one go, and each still runs on its own.
// NIGHTDRIVE_TIMELINE_UPDATE=1 (the variable that records every route's
// timeline anew) writes the files from what the stages leave instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "support/GameWorld.h"

namespace gametest {

inline std::string stageSavePath(const std::string& name) {
    return std::string(NIGHTDRIVE_SOURCE_DIR) + "/tests/game/stages/" + name + ".txt";
}

inline bool updatingStageSaves() {
    const char* v = std::getenv("NIGHTDRIVE_TIMELINE_UPDATE");
    return v && *v && std::string(v) != "0";
}

namespace detail {
inline void writeField(std::ostream& out, const char* record, const char* name, int v) {
    out << record << '.' << name << ' ' << v << '\n';
}
inline void writeField(std::ostream& out, const char* record, const char* name, float v) {
    out << record << '.' << name << ' ' << v << '\n';
}
inline void writeField(std::ostream& out, const char* record, const char* name, const std::vector<int>& v) {
    out << record << '.' << name;
    for (int x : v) out << ' ' << x;
    out << '\n';
}
inline bool readField(std::istringstream& in, int& v) { return static_cast<bool>(in >> v); }
inline bool readField(std::istringstream& in, float& v) { return static_cast<bool>(in >> v); }
inline bool readField(std::istringstream& in, std::vector<int>& v) {
    v.clear();
    int x = 0;
    while (in >> x) v.push_back(x);
    return true;
}
}  // namespace detail

// Both records, one field a line in wire order.
inline std::string stageSaveText(const DataPlayer& player, const DataSystem& system) {
    std::ostringstream out;
    DataPlayer::fields(player, [&](const char* name, const auto& v) { detail::writeField(out, "player", name, v); });
    DataSystem::fields(system, [&](const char* name, const auto& v) { detail::writeField(out, "system", name, v); });
    return out.str();
}

// The saves a stage starts from, written by the game's own managers into
// the session's save directory. False (with a failure) when the file is
// missing or names a field the records do not have.
inline bool writeStageSaves(const std::string& name) {
    std::ifstream file(stageSavePath(name));
    if (!file) {
        ADD_FAILURE() << "no saves for stage " << name << " at " << stageSavePath(name)
                      << " (the stage before it writes them with NIGHTDRIVE_TIMELINE_UPDATE=1)";
        return false;
    }
    testsupport::freshGame();
    DataPlayer& player = testsupport::progress();
    DataSystem& system = testsupport::settings();
    std::string line;
    bool ok = true;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        bool found = false;
        auto take = [&](const char* record, const char* fieldName, auto& v) {
            if (key != std::string(record) + "." + fieldName) return;
            found = true;
            if (!detail::readField(in, v)) ok = false;
        };
        DataPlayer::fields(player, [&](const char* n, auto& v) { take("player", n, v); });
        DataSystem::fields(system, [&](const char* n, auto& v) { take("system", n, v); });
        if (!found && !key.empty()) {
            ADD_FAILURE() << "stage " << name << ": unknown field " << key;
            ok = false;
        }
    }
    DataSystemManager::getInstance().Save();
    DataPlayerManager::getInstance().Save(0);
    return ok;
}

// Checks that the saves in `dir` hold what the next stage starts from (or
// records them when updating).
inline void expectStageSaves(const engine::testing::TestDriver& driver, const std::string& name) {
    DataPlayer player;
    DataSystem system;
    ASSERT_TRUE(testsupport::readSaved(testsupport::progressPath(driver), player));
    ASSERT_TRUE(testsupport::readSaved(testsupport::settingsPath(driver), system));
    const std::string left = stageSaveText(player, system);
    if (updatingStageSaves()) {
        std::ofstream(stageSavePath(name)) << left;
        return;
    }
    std::ifstream file(stageSavePath(name));
    std::stringstream recorded;
    recorded << file.rdbuf();
    EXPECT_EQ(left, recorded.str()) << "the saves this stage leaves differ from those the next stage starts from ("
                                    << stageSavePath(name) << "; NIGHTDRIVE_TIMELINE_UPDATE=1 records them anew)";
}

}  // namespace gametest
