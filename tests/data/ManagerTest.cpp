// The save managers on real files: first start, round trips, the legacy
// directory, padding, out-of-range values, damaged records and the
// completion percentage.
#include <unistd.h>

#include <cmath>
#include <limits>

#include "SaveTestSupport.h"
#include "data/DataPlayerManager.h"
#include "data/GalleryData.h"
#include "data/DataSystemManager.h"
#include "data/MessagepackUtil.h"
#include "data/SaveFile.h"
#include "engine/core/Faults.h"

namespace {

class SaveManagers : public SaveDirTest {
protected:
    // Made before a case writes its files, so that their first load (which
    // moves damaged files aside) sees an empty directory.
    void SetUp() override {
        SaveDirTest::SetUp();
        DataPlayerManager::getInstance();
        DataSystemManager::getInstance();
    }
    // The managers live for the whole process: start each case from defaults
    // and load again from this case's directory.
    DataPlayer& reloadPlayer() {
        DataPlayerManager& m = DataPlayerManager::getInstance();
        *m.getData(0) = DataPlayer();
        m.load(0);
        return *m.getData(0);
    }
    DataSystem& reloadSystem() {
        DataSystemManager& m = DataSystemManager::getInstance();
        *m.getData() = DataSystem();
        m.load();
        return *m.getData();
    }
    template <class T>
    void store(const T& record, const std::string& p) {
        ASSERT_TRUE(MessagepackUtil<T>().Save(record, p.c_str()));
    }
    template <class T>
    T stored(const std::string& p) {
        T record;
        EXPECT_TRUE(MessagepackUtil<T>().Load(p.c_str(), record));
        return record;
    }
};

}  // namespace

TEST_F(SaveManagers, FirstStartGivesDefaultsWithPaddedVectors) {
    const DataPlayer& p = reloadPlayer();
    EXPECT_EQ(p.currentCheckpoint, -1);
    EXPECT_EQ(p.textSpeedIndex, -1);
    EXPECT_EQ(p.newChapterChecked, 1);
    EXPECT_EQ(p.checkpointReached, std::vector<int>(94, 0));
    EXPECT_EQ(p.checkpointCleared, std::vector<int>(94, 0));
    EXPECT_EQ(p.endingReached, std::vector<int>(32, 0));
    const DataSystem& s = reloadSystem();
    EXPECT_EQ(s.seVolume, 1.0f);
    EXPECT_EQ(s.bgmVolume, 1.0f);
    EXPECT_EQ(s.firstLaunch, 1);
    EXPECT_TRUE(listing().empty());
}

TEST_F(SaveManagers, SavedRecordsComeBackFromTheirFiles) {
    DataPlayer& p = reloadPlayer();
    p.currentCheckpoint = 40;
    p.currentLap = 2;
    p.checkpointCleared[17] = 1;
    p.endingReached[31] = 1;
    p.quizProgress = 11;
    DataPlayerManager::getInstance().Save(0);
    DataSystem& s = reloadSystem();
    s.seVolume = 0.3f;
    s.reviewState = 2;
    DataSystemManager::getInstance().Save();
    EXPECT_EQ(listing(), (std::vector<std::string>{"PlayLayer_0", "System"}));

    const DataPlayer& p2 = reloadPlayer();
    EXPECT_EQ(p2.currentCheckpoint, 40);
    EXPECT_EQ(p2.currentLap, 2);
    EXPECT_EQ(p2.checkpointCleared[17], 1);
    EXPECT_EQ(p2.endingReached[31], 1);
    EXPECT_EQ(p2.quizProgress, 11);
    const DataSystem& s2 = reloadSystem();
    EXPECT_EQ(s2.seVolume, 0.3f);
    EXPECT_EQ(s2.reviewState, 2);

    // The spare kind shares the record but is never written.
    std::filesystem::remove(path("PlayLayer_0"));
    EXPECT_EQ(DataPlayerManager::getInstance().getData(1), DataPlayerManager::getInstance().getData(0));
    DataPlayerManager::getInstance().Save(1);
    EXPECT_EQ(DataPlayerManager::getInstance().GetPercent(1), 0);
    EXPECT_EQ(listing(), std::vector<std::string>{"System"});
}

TEST_F(SaveManagers, LegacyDirectoryIsReadOnlyWithAPackageName) {
    // An old install left its progress in the package's data directory.
    std::filesystem::create_directory(path("legacy"));
    std::filesystem::create_directory(path("writable"));
    engine::FileUtils& files = *engine::FileUtils::getInstance();
    files.setWritablePath(path("writable"));
    files.setLegacyPathOverride(path("legacy"));
    DataPlayer old;
    old.currentCheckpoint = 12;
    store(old, path("legacy/PlayLayer_0"));
    DataSystem oldSettings;
    oldSettings.bgmVolume = 0.5f;
    store(oldSettings, path("legacy/System"));

    // No package name: no legacy directory, whatever the override says.
    EXPECT_EQ(reloadPlayer().currentCheckpoint, -1);
    EXPECT_EQ(reloadSystem().bgmVolume, 1.0f);

    files.setPackageName("jp.example.nightdrive");
    EXPECT_EQ(reloadPlayer().currentCheckpoint, 12);
    EXPECT_EQ(reloadSystem().bgmVolume, 0.5f);

    // Saving writes to the writable directory only, which is read first from then on.
    reloadPlayer().currentCheckpoint = 13;
    DataPlayerManager::getInstance().Save(0);
    EXPECT_EQ(stored<DataPlayer>(path("legacy/PlayLayer_0")).currentCheckpoint, 12);
    EXPECT_EQ(reloadPlayer().currentCheckpoint, 13);
}

TEST_F(SaveManagers, BareFileNameInTheWorkingDirectoryIsNeverRead) {
    // Without a package name the old code read "PlayLayer_0" from wherever the
    // process happened to run.
    std::filesystem::create_directory(path("cwd"));
    std::filesystem::create_directory(path("writable"));
    engine::FileUtils::getInstance()->setWritablePath(path("writable"));
    DataPlayer stray;
    stray.currentCheckpoint = 50;
    store(stray, path("cwd/PlayLayer_0"));
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(path("cwd").c_str()), 0);
    const int loaded = reloadPlayer().currentCheckpoint;
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(loaded, -1);
}

TEST_F(SaveManagers, VectorsArePaddedButNeverCut) {
    DataPlayer p;
    p.checkpointReached.assign(60, 1);
    p.checkpointCleared.assign(100, 1);
    p.endingReached.assign(5, 1);
    store(p, path("PlayLayer_0"));
    const DataPlayer& loaded = reloadPlayer();
    ASSERT_EQ(loaded.checkpointReached.size(), 94u);
    EXPECT_EQ(loaded.checkpointReached[59], 1);
    EXPECT_EQ(loaded.checkpointReached[60], 0);
    EXPECT_EQ(loaded.checkpointCleared, std::vector<int>(100, 1));
    ASSERT_EQ(loaded.endingReached.size(), 32u);
    EXPECT_EQ(loaded.endingReached[5], 0);

    DataPlayerManager::getInstance().Save(0);
    EXPECT_EQ(stored<DataPlayer>(path("PlayLayer_0")).checkpointCleared.size(), 100u);
}

TEST_F(SaveManagers, OutOfRangeValuesFallBackToDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int checkpoint, lap, speed;
        float volume;
        int wantCheckpoint, wantLap, wantSpeed;
        float wantVolume;
    } cases[] = {
        {93, 4, 4, 0.0f, 93, 4, 4, 0.0f},  // the last valid values stay
        {-1, 0, -1, 1.0f, -1, 0, -1, 1.0f},
        // A speed beyond the table was chosen all the same: the first row.
        {94, 5, 5, 1.5f, -1, 0, 0, 1.0f},
        {-2, -1, -2, -0.1f, -1, 0, -1, 1.0f},
        {1 << 30, 1 << 30, 1 << 30, nan, -1, 0, 0, 1.0f},
    };
    // A 64-bit float far beyond float's range.
    const Bytes huge = packWith([](msgpack::packer<msgpack::sbuffer>& pk) { pk.pack_array(2); pk.pack(0); pk.pack(1e300); });
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(huge.data(), unsigned(huge.size()), path("System").c_str()));
    EXPECT_EQ(reloadSystem().seVolume, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        DataPlayer p;
        p.currentCheckpoint = c.checkpoint;
        p.currentLap = c.lap;
        p.textSpeedIndex = c.speed;
        store(p, path("PlayLayer_0"));
        DataSystem s;
        s.seVolume = c.volume;
        s.bgmVolume = c.volume;
        store(s, path("System"));

        const DataPlayer& lp = reloadPlayer();
        EXPECT_EQ(lp.currentCheckpoint, c.wantCheckpoint);
        EXPECT_EQ(lp.currentLap, c.wantLap);
        EXPECT_EQ(lp.textSpeedIndex, c.wantSpeed);
        const DataSystem& ls = reloadSystem();
        EXPECT_EQ(ls.seVolume, c.wantVolume);
        EXPECT_EQ(ls.bgmVolume, c.wantVolume);
    }
}

TEST_F(SaveManagers, UnreadableRecordIsKeptAsideAndDefaultsStayInMemory) {
    // The settings file holds a record whose second element is an integer:
    // the first field converts, the rest keep their defaults.
    const Bytes faulty = packWith([](msgpack::packer<msgpack::sbuffer>& pk) {
        pk.pack_array(5); pk.pack(3); pk.pack(1); pk.pack(1); pk.pack(0); pk.pack(0);
    });
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(faulty.data(), unsigned(faulty.size()), path("System").c_str()));
    const Bytes original = readFile(path("System"));
    const DataSystem& s = reloadSystem();
    EXPECT_EQ(s.systemReserved, 3);
    EXPECT_EQ(s.seVolume, 1.0f);
    EXPECT_EQ(s.firstLaunch, 1);
    EXPECT_EQ(readFile(path("System.damaged")), original);
    EXPECT_TRUE(logged("element 1 (seVolume) is not a float"));

    // The next save writes a new file; the damaged one stays aside.
    DataSystemManager::getInstance().Save();
    EXPECT_EQ(stored<DataSystem>(path("System")).systemReserved, 3);
    EXPECT_EQ(readFile(path("System.damaged")), original);
}

// The player's progress cannot be read at start-up (an I/O error): the game
// starts from defaults and its first save must not destroy the old file.
TEST_F(SaveManagers, UnreadableProgressSurvivesTheFirstSave) {
    DataPlayer p;
    p.checkpointCleared.assign(94, 0);
    for (int i = 0; i < 17; ++i) p.checkpointCleared[size_t(i)] = 1;
    p.currentCheckpoint = 17;
    store(p, path("PlayLayer_0"));
    const Bytes original = readFile(path("PlayLayer_0"));

    engine::faults::failNext(savefile::kFaultRead);
    EXPECT_EQ(reloadPlayer().currentCheckpoint, -1);
    EXPECT_TRUE(logged("PlayLayer_0 is damaged"));
    DataPlayerManager::getInstance().Save(0);
    EXPECT_EQ(stored<DataPlayer>(path("PlayLayer_0")).currentCheckpoint, -1);
    EXPECT_EQ(stored<DataPlayer>(path("PlayLayer_0.damaged")).currentCheckpoint, 17);
}

// Temporary files of saves cut short by a kill are removed when the records
// are loaded; nothing else in the directory is touched.
TEST_F(SaveManagers, LeftoversOfInterruptedSavesAreCleared) {
    for (const char* name : {"PlayLayer_0.tmp.a1B2c3", "PlayLayer_0.tmp.ZZZZZZ", "System.tmp.q9q9q9",
                             "System.tmp.toolong7", "notes.tmp.a1B2c3", "PlayLayer_1.tmp.a1B2c3"})
        writeFile(path(name), {1, 2, 3});
    std::filesystem::create_directory(path("System.tmp.dir123"));
    reloadPlayer();
    reloadSystem();
    EXPECT_EQ(listing(), (std::vector<std::string>{"PlayLayer_1.tmp.a1B2c3", "System.tmp.dir123", "System.tmp.toolong7",
                                                   "notes.tmp.a1B2c3"}));
    EXPECT_TRUE(logged("left by an interrupted save"));
}

TEST_F(SaveManagers, FileWrittenWithAnotherKeyIsNotLost) {
    const std::string otherKey(65, 'q');
    setenv(kSaveKeyVariable, otherKey.c_str(), 1);
    reloadPlayer().currentCheckpoint = 30;
    DataPlayerManager::getInstance().Save(0);
    EXPECT_EQ(reloadPlayer().currentCheckpoint, 30);

    unsetenv(kSaveKeyVariable);
    const Bytes written = readFile(path("PlayLayer_0"));
    EXPECT_EQ(reloadPlayer().currentCheckpoint, -1);
    EXPECT_EQ(readFile(path("PlayLayer_0.damaged")), written);
    EXPECT_TRUE(logged("PlayLayer_0 is damaged"));

    // A run under the right key again: the real progress, set aside by the
    // first run under the wrong key, must still be in some file.
    DataPlayerManager::getInstance().Save(0);
    setenv(kSaveKeyVariable, otherKey.c_str(), 1);
    EXPECT_EQ(reloadPlayer().currentCheckpoint, -1);
    unsetenv(kSaveKeyVariable);
    EXPECT_EQ(readFile(path("PlayLayer_0.damaged")), written);
    EXPECT_EQ(stored<DataPlayer>(path("PlayLayer_0.damaged.1")).currentCheckpoint, -1);
}

TEST_F(SaveManagers, PercentCountsClearedPicturesOverThirtyThree) {
    // Any 34 distinct unlocking checkpoints do: row r is unlocked by checkpoint r + 2.
    auto unlock = [](int row) { return row + 2; };
    for (auto [clearedCount, percent] : {std::pair{0, 0}, {1, 3}, {10, 30}, {17, 51}, {33, 100}, {34, 100}}) {
        std::vector<int> cleared(94, 0);
        for (int row = 0; row < clearedCount; ++row) cleared[unlock(row)] = 1;
        EXPECT_EQ(DataPlayerManager::PercentOf(cleared, unlock), percent) << clearedCount;
    }
    // A checkpoint outside the vector never counts.
    EXPECT_EQ(DataPlayerManager::PercentOf(std::vector<int>(3, 1), [](int row) { return row == 0 ? 2 : 200; }), 3);
}

TEST_F(SaveManagers, PercentUsesTheGalleryTable) {
    DataPlayer& p = reloadPlayer();
    EXPECT_EQ(DataPlayerManager::getInstance().GetPercent(0), 0);
    for (int row = 0; row < 17; ++row) p.checkpointCleared[GalleryData::getInstance().GetInfo(row).checkpoint] = 1;
    EXPECT_EQ(DataPlayerManager::getInstance().GetPercent(0), 51);
    for (int row = 0; row < 34; ++row) p.checkpointCleared[GalleryData::getInstance().GetInfo(row).checkpoint] = 1;
    EXPECT_EQ(DataPlayerManager::getInstance().GetPercent(0), 100);
}
