// `nightdrive --dump-save`: the record as JSON, or a plain reason.
#include <sstream>

#include "SaveTestSupport.h"
#include "data/DataPlayer.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"
#include "data/SaveDump.h"

namespace {

// Keeps the record text and the messages apart, so a test can demand that one is empty while the
// other is not.
struct Dump {
    int status;
    std::string out, err;
};

Dump dump(const std::string& p) {
    std::ostringstream out, err;
    int status = DumpSaveFile(p, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

using SaveDump = SaveDirTest;

// Every field with a value of its own: each name prints beside its value,
// in the save order.
TEST_F(SaveDump, PrintsEachRecordAsJson) {
    // Saved through the same class the records normally use, so the dump has to undo the real file
    // form and not just read msgpack.
    ASSERT_TRUE(MessagepackUtil<DataSystem>().Save(distinctSystem(), path("System").c_str()));
    Dump d = dump(path("System"));
    EXPECT_EQ(d.status, 0);
    // The whole text is compared, which fixes the order, the two-space indent and the final
    // newline. 0.25 and 0.75 are exact in binary, so no rounding digits appear.
    EXPECT_EQ(d.out,
              "{\n  \"systemReserved\": 5,\n  \"seVolume\": 0.25,\n  \"bgmVolume\": 0.75,\n  \"reviewState\": 2,\n"
              "  \"firstLaunch\": 0\n}\n");
    EXPECT_EQ(d.err, "");

    const DataPlayer p = distinctPlayer();
    ASSERT_TRUE(MessagepackUtil<DataPlayer>().Save(p, path("PlayLayer_0").c_str()));
    d = dump(path("PlayLayer_0"));
    EXPECT_EQ(d.status, 0);
    // Builds the expected array text without spaces after the commas, as in [0,0,1].
    auto list = [](const std::vector<int>& v) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) out += (i ? "," : "") + std::to_string(v[i]);
        return out + "]";
    };
    // currentCheckpoint stands between the two checkpoint arrays, as it does in the packed record.
    EXPECT_EQ(d.out, "{\n  \"newChapterChecked\": 0,\n  \"checkpointReached\": " + list(p.checkpointReached) +
                         ",\n  \"currentCheckpoint\": 40,\n  \"checkpointCleared\": " + list(p.checkpointCleared) +
                         ",\n  \"endingReached\": " + list(p.endingReached) +
                         ",\n  \"currentLap\": 2,\n  \"galleryPage\": 3,\n  \"howtoSeen\": 1,\n"
                         "  \"quizProgress\": 11,\n  \"gameCompleted\": 6,\n  \"textSpeedIndex\": 4\n}\n");

    // Any other name: the kind that converts.
    std::filesystem::copy_file(path("System"), path("backup"));
    // The copied bytes hold a DataSystem record. They cannot convert as a DataPlayer, whose
    // element 1 must be an array where this record has a float, so only one kind fits.
    d = dump(path("backup"));
    EXPECT_EQ(d.status, 0);
    EXPECT_NE(d.out.find("\"seVolume\": 0.25"), std::string::npos);
}

TEST_F(SaveDump, NotesAShortArray) {
    // Written through FileDispatcher directly, because saving a DataSystem would pack all five
    // fields.
    const Bytes shortRecord = packWith([](msgpack::packer<msgpack::sbuffer>& pk) { pk.pack_array(1); pk.pack(5); });
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(shortRecord.data(), unsigned(shortRecord.size()), path("System").c_str()));
    Dump d = dump(path("System"));
    EXPECT_EQ(d.status, 0);
    EXPECT_NE(d.out.find("\"systemReserved\": 5"), std::string::npos);
    // A short array is still a success: the status stays 0 and the JSON is printed, with the note
    // going to the error stream.
    EXPECT_NE(d.err.find("holds 1 of the 5 fields"), std::string::npos);
}

TEST_F(SaveDump, SaysWhyItCannot) {
    // Seven bytes cannot make up whole 8-byte blocks, however many of them are a header.
    writeFile(path("System"), {4, 0, 0, 0, 1, 2, 3});
    DataSystem s;
    // A valid file with the wrong kind of record for its name. Element 0 is an integer in both
    // kinds, so the conversion gets as far as element 1, where it finds seVolume instead of an
    // array.
    ASSERT_TRUE(MessagepackUtil<DataSystem>().Save(s, path("PlayLayer_0").c_str()));
    // The other key applies to this one save only. It must be unset again before the dumps below,
    // which then read the file with the built-in key and get bytes that do not convert.
    setenv(kSaveKeyVariable, std::string(65, 'x').c_str(), 1);
    ASSERT_TRUE(MessagepackUtil<DataSystem>().Save(s, path("System.otherkey").c_str()));
    unsetenv(kSaveKeyVariable);
    const std::pair<std::string, std::string> cases[] = {
        {"absent", "no such file"},
        {"System.otherkey", "its DataSystem record cannot be read: "},
        {"System", "the file is damaged: its cipher text is not a whole number of 8-byte blocks"},
        {"PlayLayer_0", "its DataPlayer record cannot be read: element 1 (checkpointReached) is not an array of integers"},
    };
    for (auto& [name, reason] : cases) {
        Dump d = dump(path(name));
        EXPECT_EQ(d.status, 1) << name;
        // Nothing may be printed even when the fault lies past the first element, so a reader of
        // the output does not get half a record.
        EXPECT_EQ(d.out, "") << name;
        EXPECT_NE(d.err.find(reason), std::string::npos) << d.err;
    }
    // The damaged file must keep its name and its exact bytes.
    EXPECT_EQ(readFile(path("System")), (Bytes{4, 0, 0, 0, 1, 2, 3}));
    EXPECT_FALSE(exists(path("System.damaged")));  // the dump never writes
}
