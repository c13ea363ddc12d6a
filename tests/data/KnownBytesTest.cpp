// Save files byte for byte: the default records, written under the built-in
// key and under a key from the environment, must give exactly the bytes the
// released game wrote, and those bytes must load back. A change to the
// envelope, the record layout or the key bytes breaks every existing save,
// so it must break this test.
#include <stdlib.h>

#include <cstdio>

#include "SaveTestSupport.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"

namespace {

Bytes fromHex(const char* hex) {
    Bytes b;
    for (const char* p = hex; p[0] && p[1]; p += 2) {
        unsigned v = 0;
        std::sscanf(p, "%2x", &v);
        b.push_back(static_cast<unsigned char>(v));
    }
    return b;
}

std::string toHex(const Bytes& b) {
    std::string s;
    char two[3];
    for (unsigned char c : b) {
        std::snprintf(two, sizeof two, "%02x", c);
        s += two;
    }
    return s;
}

class KnownSaveBytes : public SaveDirTest {
protected:
    void SetUp() override {
        SaveDirTest::SetUp();
        DataPlayerManager::getInstance();
        DataSystemManager::getInstance();
    }
    void writeDefaults() {
        *DataPlayerManager::getInstance().getData(0) = DataPlayer();
        DataPlayerManager::Normalize(*DataPlayerManager::getInstance().getData(0));
        DataPlayerManager::getInstance().Save(0);
        *DataSystemManager::getInstance().getData() = DataSystem();
        DataSystemManager::getInstance().Save();
    }
};

}  // namespace

// Under the built-in key.
const char* const kSystemDefaults =
    "0e00000042846fc81dacbc0a794eda2d0c8b12d2";
const char* const kPlayerDefaults =
    "ee00000097e0ed26a0046bd124c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5f68b223b2b8c788f424c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5f12943c0f5239608c24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5fa158a928"
    "a6368b8f";
// Under kEnvironmentKey.
const char* const kEnvironmentKey = "0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrs";
const char* const kSystemDefaultsEnvironmentKey =
    "0e000000e102ebb5d05fcd378312a5138ce6d112";

// A first start saves its default records: the files hold the known bytes.
TEST_F(KnownSaveBytes, DefaultRecordsAreWrittenAsKnownBytes) {
    writeDefaults();
    EXPECT_EQ(toHex(readFile(path("System"))), kSystemDefaults);
    EXPECT_EQ(toHex(readFile(path("PlayLayer_0"))), kPlayerDefaults);
    setenv(kSaveKeyVariable, kEnvironmentKey, 1);
    writeDefaults();
    EXPECT_EQ(toHex(readFile(path("System"))), kSystemDefaultsEnvironmentKey);
}

// Files with the known bytes load as the default records, set nothing aside.
TEST_F(KnownSaveBytes, KnownBytesLoadAsTheDefaultRecords) {
    struct Case {
        const char* key;
        const char* system;
    } cases[] = {{nullptr, kSystemDefaults}, {kEnvironmentKey, kSystemDefaultsEnvironmentKey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key ? "environment key" : "built-in key");
        if (c.key) setenv(kSaveKeyVariable, c.key, 1);
        writeFile(path("System"), fromHex(c.system));
        DataSystem& s = *DataSystemManager::getInstance().getData();
        s.seVolume = 0.25f;
        s.firstLaunch = 0;
        DataSystemManager::getInstance().load();
        EXPECT_EQ(s.seVolume, 1.0f);
        EXPECT_EQ(s.bgmVolume, 1.0f);
        EXPECT_EQ(s.firstLaunch, 1);
    }
    unsetenv(kSaveKeyVariable);
    writeFile(path("PlayLayer_0"), fromHex(kPlayerDefaults));
    DataPlayer& p = *DataPlayerManager::getInstance().getData(0);
    p.currentCheckpoint = 40;
    p.textSpeedIndex = 3;
    p.checkpointCleared.assign(94, 1);
    DataPlayerManager::getInstance().load(0);
    EXPECT_EQ(p.currentCheckpoint, -1);
    EXPECT_EQ(p.textSpeedIndex, -1);
    EXPECT_EQ(p.checkpointCleared, std::vector<int>(94, 0));
    EXPECT_EQ(listing(), (std::vector<std::string>{"PlayLayer_0", "System"}));
}
