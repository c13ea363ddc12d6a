// The save envelope on real files: layout, the dispatcher, atomic saves and
// the handling of damaged files.
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "SaveTestSupport.h"
#include "data/CBlowFish.h"
#include "data/SaveFile.h"
#include "engine/core/Faults.h"

namespace {

Bytes sample(size_t n) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(0x41 + i);
    return b;
}

struct Loaded {
    std::unique_ptr<char[]> data;
    unsigned int length = 12345;
};

Loaded load(const std::string& p) {
    Loaded l;
    l.data.reset(FileDispatcher::getInstance()->Load(p.c_str(), l.length));
    return l;
}

}  // namespace

using FileLayer = SaveDirTest;

TEST_F(FileLayer, EnvelopeHoldsLengthAndWholeCipherBlocks) {
    for (size_t n : {13u, 16u}) {
        SCOPED_TRACE(n);
        const Bytes data = sample(n);
        ASSERT_TRUE(FileDispatcher::getInstance()->Save(data.data(), unsigned(n), path("f").c_str()));
        const Bytes file = readFile(path("f"));
        ASSERT_EQ(file.size(), 20u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{static_cast<unsigned char>(n), 0, 0, 0}));

        Loaded l = load(path("f"));
        ASSERT_TRUE(l.data);
        EXPECT_EQ(l.length, n);
        EXPECT_EQ(0, std::memcmp(l.data.get(), data.data(), n));
        for (size_t i = n; i < 16; ++i) EXPECT_EQ(l.data[i], 0) << "padding byte " << i;
    }
    EXPECT_EQ(listing(), std::vector<std::string>{"f"});  // no temporary file left behind
}

TEST_F(FileLayer, NullOrMissingTouchesNothing) {
    Loaded missing = load(path("absent"));
    EXPECT_FALSE(missing.data);
    EXPECT_EQ(missing.length, 12345u);

    FileInterfaceEngine engineFiles;
    unsigned int length = 7;
    EXPECT_EQ(engineFiles.Load(nullptr, length), nullptr);
    EXPECT_EQ(length, 7u);
    const Bytes data = sample(4);
    EXPECT_FALSE(engineFiles.Save(nullptr, 4, path("x").c_str()));
    EXPECT_FALSE(engineFiles.Save(data.data(), 4, nullptr));
    EXPECT_TRUE(listing().empty());
}

TEST_F(FileLayer, DispatcherForwardsAndNeverDeletesWhatItReplaces) {
    struct Fake : FileInterface {
        bool* deleted;
        explicit Fake(bool* d) : deleted(d) {}
        ~Fake() override { *deleted = true; }
        char* Load(const char*, unsigned int& length) override {
            length = 1;
            return new char[1]{'z'};
        }
        bool Save(const void*, unsigned int, const char*) override { return true; }
    };
    FileDispatcher* d = FileDispatcher::getInstance();
    FileInterface* installed = d->GetInterface();

    d->SetInterface(nullptr);
    unsigned int length = 3;
    EXPECT_EQ(d->Load("x", length), nullptr);
    EXPECT_EQ(length, 3u);
    EXPECT_FALSE(d->Save("abc", 3, "x"));

    bool deleted = false;
    auto* fake = new Fake(&deleted);
    d->SetInterface(fake);
    std::unique_ptr<char[]> got(d->Load("x", length));
    EXPECT_EQ(length, 1u);
    EXPECT_TRUE(d->Save("abc", 3, "x"));
    d->SetInterface(installed);
    EXPECT_FALSE(deleted);
    delete fake;
}

TEST_F(FileLayer, FailedSaveKeepsThePreviousFile) {
    const Bytes old = sample(13);
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(old.data(), 13, path("f").c_str()));
    const Bytes before = readFile(path("f"));

    // A write that fails halfway: the process may not grow files beyond 10 bytes.
    const Bytes big = sample(200);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 10;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool ok = FileDispatcher::getInstance()->Save(big.data(), 200, path("f").c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(ok);
    EXPECT_EQ(readFile(path("f")), before);
    EXPECT_EQ(listing(), std::vector<std::string>{"f"});
    EXPECT_TRUE(logged("cannot save"));

    // A target that cannot be replaced, and a directory that does not exist.
    std::filesystem::create_directory(path("adir"));
    EXPECT_FALSE(FileDispatcher::getInstance()->Save(old.data(), 13, path("adir").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(path("adir")));
    EXPECT_FALSE(FileDispatcher::getInstance()->Save(old.data(), 13, path("no/such/f").c_str()));
    EXPECT_EQ(listing(), (std::vector<std::string>{"adir", "f"}));
}

// The benchmark tells a frame's saves apart by two running figures: the
// files put in place, and the CPU time spent in their file system calls
// (which on a disk is mostly the kernel's sync). A failed save puts nothing
// in place, but its calls still cost the frame.
TEST_F(FileLayer, SavesCountWhatTheyPutInPlaceAndTheirFileWork) {
    std::filesystem::create_directory(path("adir"));
    const Bytes data = sample(40);
    const struct {
        const char* target;
        bool putInPlace;
    } cases[] = {
        {"f", true},          // a first save
        {"f", true},          // one that replaces it
        {"adir", false},      // a directory in the way: the rename fails
        {"no/such/f", false}, // no directory to write in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const uint64_t committed = savefile::AtomicFile::committed();
        const double fileWork = savefile::AtomicFile::fileWorkCpuMicroseconds();
        EXPECT_EQ(FileDispatcher::getInstance()->Save(data.data(), 40, path(c.target).c_str()), c.putInPlace);
        EXPECT_EQ(savefile::AtomicFile::committed() - committed, c.putInPlace ? 1u : 0u);
        EXPECT_GT(savefile::AtomicFile::fileWorkCpuMicroseconds(), fileWork);
    }
    EXPECT_EQ(readFile(path("f")).size(), 4u + 40u);
}

// Each kind of damage: rejected with null, never read out of range (the
// sanitizers watch), and the file moved aside whole.
TEST_F(FileLayer, DamagedFilesAreRejectedAndKeptAside) {
    auto header = [](uint32_t length, size_t cipherBytes) {
        Bytes b{static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
        b.resize(4 + cipherBytes, 0x5C);
        return b;
    };
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"shorter than the header", {8, 0, 0}},
        {"cipher part not whole blocks", header(3, 7)},
        {"cipher part not whole blocks, long", header(16, 17)},
        {"length beyond the cipher part", header(9, 8)},
        {"length far beyond the cipher part", header(0xFFFFFFFFu, 16)},
        {"absurd size", header(8, size_t(savefile::kMaxFileSize))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::logcapture::clear();
        writeFile(path("System"), c.file);
        Loaded l = load(path("System"));
        EXPECT_FALSE(l.data);
        EXPECT_EQ(l.length, 12345u);
        EXPECT_FALSE(exists(path("System")));
        EXPECT_EQ(readFile(path("System.damaged")), c.file);
        EXPECT_TRUE(logged("System is damaged"));
        std::filesystem::remove(path("System.damaged"));
    }
    EXPECT_TRUE(listing().empty());
}

// A file that is there but cannot be read is not a first start: it is moved
// aside with a log line, so that the next save cannot replace it.
TEST_F(FileLayer, UnreadableFileIsMovedAsideNotTakenForMissing) {
    const Bytes data = sample(13);
    ASSERT_TRUE(FileDispatcher::getInstance()->Save(data.data(), 13, path("PlayLayer_0").c_str()));
    const Bytes saved = readFile(path("PlayLayer_0"));

    // An I/O error while reading.
    engine::faults::failNext(savefile::kFaultRead);
    EXPECT_FALSE(load(path("PlayLayer_0")).data);
    EXPECT_TRUE(logged("PlayLayer_0 is damaged (the file cannot be read)"));
    EXPECT_EQ(listing(), std::vector<std::string>{"PlayLayer_0.damaged"});
    EXPECT_EQ(readFile(path("PlayLayer_0.damaged")), saved);

    // Something that is no file at all where the save should be.
    std::filesystem::create_directory(path("System"));
    engine::logcapture::clear();
    EXPECT_FALSE(load(path("System")).data);
    EXPECT_TRUE(logged("System is damaged (the file cannot be read)"));
    EXPECT_TRUE(std::filesystem::is_directory(path("System.damaged")));
    EXPECT_TRUE(FileDispatcher::getInstance()->Save(data.data(), 13, path("System").c_str()));
    EXPECT_EQ(readFile(path("System")), saved);
}

// Every damaged file keeps a name of its own: a second one never replaces
// the first.
TEST_F(FileLayer, DamagedFilesNeverReplaceAnEarlierOne) {
    const Bytes first{1, 2, 3}, second{4, 5}, third{6};
    for (const Bytes& b : {first, second, third}) {
        writeFile(path("System"), b);
        EXPECT_FALSE(load(path("System")).data);
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"System.damaged", "System.damaged.1", "System.damaged.2"}));
    EXPECT_EQ(readFile(path("System.damaged")), first);
    EXPECT_EQ(readFile(path("System.damaged.1")), second);
    EXPECT_EQ(readFile(path("System.damaged.2")), third);
    EXPECT_TRUE(logged("kept as " + path("System.damaged.2")));
}

TEST_F(FileLayer, DamagedFileOutsideTheWritableDirectoryIsLeftAlone) {
    std::filesystem::create_directory(path("legacy"));
    engine::FileUtils::getInstance()->setWritablePath(path("writable"));
    writeFile(path("legacy/System"), {1, 2});
    EXPECT_FALSE(load(path("legacy/System")).data);
    EXPECT_FALSE(exists(path("legacy/System.damaged")));
    EXPECT_EQ(readFile(path("legacy/System")), (Bytes{1, 2}));
    EXPECT_TRUE(logged("left as it is"));
}

TEST_F(FileLayer, EachFileIsCipheredUnderTheKeyItWasWrittenWith) {
    // Saves and loads alternate between two keys; whatever key schedule is
    // kept between calls, every file must hold exactly what a cipher keyed
    // afresh makes of it, and read back only under its own key.
    const std::string keyA(65, 'a');
    const std::string keyB = std::string(64, 'a') + "b";
    const Bytes data = sample(24);
    auto expectedFile = [&](const std::string& key) {
        CBlowFish cipher;
        cipher.Initialize(reinterpret_cast<const unsigned char*>(key.c_str()), static_cast<int>(key.size() + 1));
        Bytes body(24);
        cipher.Encode(data.data(), body.data(), 24);
        Bytes file{24, 0, 0, 0};
        file.insert(file.end(), body.begin(), body.end());
        return file;
    };
    auto readsBack = [&](const std::string& name, const std::string& key) {
        const savefile::Envelope e = savefile::read(path(name), key);
        return e.status == savefile::ReadStatus::Ok && e.length == 24 &&
               std::equal(data.begin(), data.end(), e.plain.begin());
    };
    const struct {
        const char* file;
        const std::string& key;
    } saves[] = {{"a1", keyA}, {"b1", keyB}, {"a2", keyA}, {"b2", keyB}};
    for (const auto& s : saves) {
        SCOPED_TRACE(s.file);
        ASSERT_TRUE(savefile::write(path(s.file), data.data(), 24, s.key));
        EXPECT_EQ(readFile(path(s.file)), expectedFile(s.key));
        EXPECT_TRUE(readsBack(s.file, s.key));
    }
    EXPECT_TRUE(readsBack("a1", keyA));
    EXPECT_FALSE(readsBack("a1", keyB));
    EXPECT_TRUE(readsBack("b1", keyB));
    EXPECT_FALSE(readsBack("b2", keyA));
}
