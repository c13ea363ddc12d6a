#pragma once
// A fresh temporary writable directory per test, the engine file interface
// installed, no save key in the environment and an empty log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "data/FileDispatcher.h"
#include "data/FileInterfaceEngine.h"
#include "data/SaveKey.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/World.h"
#include "engine/core/Instruments.h"
#include "engine/core/Log.h"

using Bytes = std::vector<unsigned char>;

class SaveDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::world::reset();
        char pattern[] = "/tmp/nightdrive-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->setWritablePath(dir);
        unsetenv(kSaveKeyVariable);
        if (!FileDispatcher::getInstance()->GetInterface()) FileDispatcher::getInstance()->SetInterface(new FileInterfaceEngine);
        engine::instruments::Set kept;  // the log is read
        kept.log = kept.trace = true;
        engine::instruments::keep(kept);
        engine::logcapture::clear();
    }
    void TearDown() override {
        engine::instruments::keep(engine::instruments::resting());
        unsetenv(kSaveKeyVariable);
        std::filesystem::remove_all(dir);
        engine::world::reset();
    }

    std::string path(const std::string& name) const { return dir + name; }

    static void writeFile(const std::string& p, const Bytes& bytes) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static Bytes readFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static bool exists(const std::string& p) { return std::filesystem::exists(p); }
    // The names in the directory, sorted.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool logged(const std::string& text) {
        for (auto& e : engine::logcapture::entries())
            if (e.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::string dir;
};

// msgpack bytes of whatever the lambda packs.
template <class F>
Bytes packWith(F&& f) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    f(pk);
    return Bytes(buffer.data(), buffer.data() + buffer.size());
}

// Records whose every field holds a value of its own, so that any two fields
// of one type trading places changes the bytes. The values stay in the ranges
// the managers keep (a flag counts as set for any value but 0), and the
// vectors have the lengths the managers pad to.
inline DataPlayer distinctPlayer() {
    DataPlayer p;
    p.newChapterChecked = 0;
    p.checkpointReached.assign(94, 0);
    p.checkpointReached[2] = p.checkpointReached[32] = p.checkpointReached[60] = 1;
    p.checkpointCleared.assign(94, 0);
    p.checkpointCleared[2] = 1;
    p.endingReached.assign(32, 0);
    p.endingReached[5] = 1;
    p.currentCheckpoint = 40;
    p.currentLap = 2;
    p.galleryPage = 3;
    p.howtoSeen = 1;
    p.quizProgress = 11;
    p.gameCompleted = 6;
    p.textSpeedIndex = 4;
    return p;
}
inline DataSystem distinctSystem() {
    DataSystem s;
    s.systemReserved = 5;
    s.seVolume = 0.25f;
    s.bgmVolume = 0.75f;
    s.reviewState = 2;
    s.firstLaunch = 0;
    return s;
}

// Their msgpack bytes, written out element by element in the save format's
// order (which for the progress record is not the declared one).
inline Bytes distinctPlayerBytes() {
    auto flags = [](Bytes& b, size_t n, std::vector<size_t> set) {
        if (n == 94) {
            b.insert(b.end(), {0xDC, 0x00, 0x5E});  // array 16, 94 elements
        } else {
            b.insert(b.end(), {0xDC, 0x00, 0x20});  // array 16, 32 elements
        }
        const size_t from = b.size();
        b.resize(from + n, 0x00);
        for (size_t i : set) b[from + i] = 0x01;
    };
    Bytes b{0x9B};               // array of 11
    b.push_back(0x00);           // 0 newChapterChecked
    flags(b, 94, {2, 32, 60});   // 1 checkpointReached
    b.push_back(0x28);           // 2 currentCheckpoint 40
    flags(b, 94, {2});           // 3 checkpointCleared
    flags(b, 32, {5});           // 4 endingReached
    b.insert(b.end(), {0x02,     // 5 currentLap
                       0x03,     // 6 galleryPage
                       0x01,     // 7 howtoSeen
                       0x0B,     // 8 quizProgress 11
                       0x06,     // 9 gameCompleted
                       0x04});   // 10 textSpeedIndex
    return b;
}
inline Bytes distinctSystemBytes() {
    return {0x95,                          // array of 5
            0x05,                          // systemReserved
            0xCA, 0x3E, 0x80, 0x00, 0x00,  // seVolume, float 32 0.25
            0xCA, 0x3F, 0x40, 0x00, 0x00,  // bgmVolume, float 32 0.75
            0x02,                          // reviewState
            0x00};                         // firstLaunch
}

// Each field of `p` against distinctPlayer's, by name.
inline void expectDistinctPlayer(const DataPlayer& p) {
    const DataPlayer d = distinctPlayer();
    EXPECT_EQ(p.newChapterChecked, d.newChapterChecked);
    EXPECT_EQ(p.checkpointReached, d.checkpointReached);
    EXPECT_EQ(p.checkpointCleared, d.checkpointCleared);
    EXPECT_EQ(p.endingReached, d.endingReached);
    EXPECT_EQ(p.currentCheckpoint, d.currentCheckpoint);
    EXPECT_EQ(p.currentLap, d.currentLap);
    EXPECT_EQ(p.galleryPage, d.galleryPage);
    EXPECT_EQ(p.howtoSeen, d.howtoSeen);
    EXPECT_EQ(p.quizProgress, d.quizProgress);
    EXPECT_EQ(p.gameCompleted, d.gameCompleted);
    EXPECT_EQ(p.textSpeedIndex, d.textSpeedIndex);
}
inline void expectDistinctSystem(const DataSystem& s) {
    const DataSystem d = distinctSystem();
    EXPECT_EQ(s.systemReserved, d.systemReserved);
    EXPECT_EQ(s.seVolume, d.seVolume);
    EXPECT_EQ(s.bgmVolume, d.bgmVolume);
    EXPECT_EQ(s.reviewState, d.reviewState);
    EXPECT_EQ(s.firstLaunch, d.firstLaunch);
}
