// Save files byte for byte: the default records, written under the built-in
// key and under a key from the environment, must give exactly the bytes the
// released game wrote, and those bytes must load back. A change to the
// envelope, the record layout or the key bytes breaks every existing save,
// so it must break this test.
#include <stdlib.h>

#include <cstdio>

#include "SaveTestSupport.h"
#include "data/CBlowFish.h"
#include "data/DataPlayerManager.h"
#include "data/DataSystemManager.h"
#include "data/SaveKey.h"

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

// The plaintext of a save file: the length its header gives, deciphered
// under the key in use (its text and the terminating zero).
Bytes plaintextOf(const Bytes& file) {
    if (file.size() < 4) return {};
    const size_t length = file[0] | size_t(file[1]) << 8 | size_t(file[2]) << 16 | size_t(file[3]) << 24;
    Bytes body(file.begin() + 4, file.end());
    const std::string key = SaveKeyText();
    CBlowFish cipher;
    cipher.Initialize(reinterpret_cast<const unsigned char*>(key.c_str()), static_cast<int>(key.size() + 1));
    cipher.Decode(body.data(), body.data(), static_cast<unsigned int>(body.size()));
    if (length > body.size()) return {};
    body.resize(length);
    return body;
}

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
    // The plaintext is the defaults in the save order.
    EXPECT_EQ(plaintextOf(fromHex(kSystemDefaults)),
              (Bytes{0x95, 0x00, 0xCA, 0x3F, 0x80, 0x00, 0x00, 0xCA, 0x3F, 0x80, 0x00, 0x00, 0x00, 0x01}));
    Bytes player{0x9B, 0x01, 0xDC, 0x00, 0x5E};
    player.resize(player.size() + 94, 0x00);
    player.insert(player.end(), {0xFF, 0xDC, 0x00, 0x5E});
    player.resize(player.size() + 94, 0x00);
    player.insert(player.end(), {0xDC, 0x00, 0x20});
    player.resize(player.size() + 32, 0x00);
    player.insert(player.end(), {0x00, 0x00, 0x00, 0xFF, 0x00, 0xFF});
    EXPECT_EQ(plaintextOf(fromHex(kPlayerDefaults)), player);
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

// Records whose every field holds its own value, under the built-in key.
const char* const kSystemDistinct =
    "0e0000001c9a869b4bb6bf953769a4d7fd749d5b";
const char* const kPlayerDistinct =
    "ee000000038e3a1a3697be2924c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f7c24b540fe0dd1aa24c02891"
    "19bc0e5f24c0289119bc0e5f24c0289119bc0e5f5c416032efddd56924c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5fbf97e00dbebeb5ee5c416032efddd56924c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f24c02891"
    "19bc0e5f12943c0f5239608c7c24b540fe0dd1aa24c0289119bc0e5f24c0289119bc0e5f24c0289119bc0e5f49118020"
    "f1ca732f";

// A player who has played on saves both records: the files hold the known
// bytes, whose plaintext is each field at its place in the save order, and
// they load back field by field.
TEST_F(KnownSaveBytes, EveryFieldIsWrittenAtItsPlaceAndReadBackIntoIt) {
    *DataPlayerManager::getInstance().getData(0) = distinctPlayer();
    DataPlayerManager::getInstance().Save(0);
    *DataSystemManager::getInstance().getData() = distinctSystem();
    DataSystemManager::getInstance().Save();
    EXPECT_EQ(toHex(readFile(path("System"))), kSystemDistinct);
    EXPECT_EQ(toHex(readFile(path("PlayLayer_0"))), kPlayerDistinct);
    EXPECT_EQ(plaintextOf(fromHex(kSystemDistinct)), distinctSystemBytes());
    EXPECT_EQ(plaintextOf(fromHex(kPlayerDistinct)), distinctPlayerBytes());

    writeFile(path("System"), fromHex(kSystemDistinct));
    writeFile(path("PlayLayer_0"), fromHex(kPlayerDistinct));
    *DataSystemManager::getInstance().getData() = DataSystem();
    DataSystemManager::getInstance().load();
    expectDistinctSystem(*DataSystemManager::getInstance().getData());
    *DataPlayerManager::getInstance().getData(0) = DataPlayer();
    DataPlayerManager::getInstance().load(0);
    expectDistinctPlayer(*DataPlayerManager::getInstance().getData(0));
}
