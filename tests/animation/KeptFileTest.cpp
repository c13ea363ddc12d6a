// A data file added again after its sets were removed: taken from the parse
// the manager kept while the file's settled stamp stands (nothing read),
// read again otherwise; what a player then shows is the file as it is. The
// sets of one file share its animations and decoded frames, never its
// images, and removing them leaves nothing to play.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"
#include "engine/platform/FileUtils.h"

namespace {

using namespace playerfx;
using ss::ResourceManager;

// One data file held in memory, with the stamp its source tells (or none),
// and how often it was read.
struct HeldFile {
    std::string path;
    std::vector<uint8_t> bytes;
    engine::FileStamp stamp;
    bool tellsStamp = true;
    int reads = 0;
    std::function<void()> afterRead;  // once: the file changes just after a read
};

// Serves the held file; every other file (the images) from the disk.
class HeldFileSource : public engine::FileSource {
public:
    explicit HeldFileSource(std::shared_ptr<HeldFile> file) : _file(std::move(file)) {}
    long long size(const std::string& path) override {
        if (path == _file->path) return static_cast<long long>(_file->bytes.size());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) return -1;
        return static_cast<long long>(std::filesystem::file_size(path, ec));
    }
    std::vector<unsigned char> read(const std::string& path) override {
        if (path == _file->path) {
            ++_file->reads;
            std::vector<unsigned char> bytes = _file->bytes;
            if (auto change = std::move(_file->afterRead)) change();
            return bytes;
        }
        if (size(path) < 0) return {};
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    engine::FileStamp stamp(const std::string& path) override {
        return path == _file->path && _file->tellsStamp ? _file->stamp : engine::FileStamp();
    }

private:
    std::shared_ptr<HeldFile> _file;
};

engine::FileStamp heldStamp(bool settled) {
    engine::FileStamp s;
    s.known = true;
    s.settled = settled;
    s.device = 1;
    s.inode = 7;
    s.size = 1000;
    s.modifiedNs = s.changedNs = 5'000'000'000LL;
    return s;
}

// Pack "p": a root and a body drawn from cell "b" at x = bodyX; animation "a".
ssbp::Project keptProject(float bodyX) {
    ssbp::Project p = baseProject();
    ssbp::Pack pack;
    pack.name = "p";
    pack.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("body", 1, 0)};
    ssbp::Anime a = still("a", 2, 2);
    a.partDefaults[1].cellIndex = 1;
    a.partDefaults[1].positionX = bodyX;
    pack.animes = {a};
    p.packs = {pack};
    return p;
}

class KeptFile : public PlayerTest {
protected:
    KeptFile() {
        held->path = driver.writableDir() + "held.ssbp";
        engine::FileUtils::setSource(std::make_unique<HeldFileSource>(held));
    }
    ResourceManager* rm() { return ResourceManager::getInstance(); }
    std::string addHeld() { return rm()->addDataWithKey("held", held->path, kImageDir); }

    // Where a new player of the held set draws its body; the player is gone
    // again, and so are the sets, when it returns.
    float shownBodyX() {
        ss::Player* p = player("p/a", 0, 0, "held");
        driver.step();
        const float x = p->getPart(1)->getPosition().x;
        EXPECT_TRUE(p->getPart(1)->isVisible());
        EXPECT_NE(p->getPart(1)->getTexture(), nullptr);
        scene->removeChild(p, true);
        rm()->removeAllData();
        return x;
    }

    std::shared_ptr<HeldFile> held = std::make_shared<HeldFile>();
};

// Each scene of a lap adds the road's file again after the scene before
// removed every set: the file is read again unless its source vouches, with
// a settled stamp equal to the one taken before the last read, that it is
// the same; a changed file shows what it holds now.
TEST_F(KeptFile, AFileAddedAgainIsReadAgainUnlessItsSettledStampStands) {
    struct Case {
        const char* what;
        bool tellsStamp, settled;
        bool changeBytes, changeStamp;
        int reads;  // of the file, by both adds
        float shownX;
    };
    const Case cases[] = {
        {"unchanged, settled: nothing read", true, true, false, false, 1, 10.0f},
        {"changed, with its stamp: read and parsed again", true, true, true, true, 2, 20.0f},
        {"unsettled: read again, so a change within a tick shows", true, false, true, false, 2, 20.0f},
        {"unsettled and unchanged: read again, the same shown", true, false, false, false, 2, 10.0f},
        {"a source that tells no stamp: read again", false, false, true, false, 2, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *held = HeldFile{held->path + "x", ssbp::write(keptProject(10.0f)), heldStamp(c.settled), c.tellsStamp, 0, {}};
        ASSERT_EQ(addHeld(), "held");
        EXPECT_EQ(shownBodyX(), 10.0f);
        if (c.changeBytes) held->bytes = ssbp::write(keptProject(20.0f));  // the same size
        if (c.changeStamp) held->stamp.modifiedNs += 1;
        ASSERT_EQ(addHeld(), "held");
        EXPECT_EQ(held->reads, c.reads);
        EXPECT_EQ(shownBodyX(), c.shownX);
    }
    // A stamp that settles after an unsettled read: the stamp kept is the
    // one taken before that read, so one more read, then none.
    *held = HeldFile{held->path + "y", ssbp::write(keptProject(10.0f)), heldStamp(false), true, 0, {}};
    for (int reads : {1, 2, 2, 2}) {
        ASSERT_EQ(addHeld(), "held");
        EXPECT_EQ(held->reads, reads);
        EXPECT_EQ(shownBodyX(), 10.0f);
        held->stamp.settled = true;
    }

    // Changed just after the read: the stamp kept is the one before it, so
    // the change shows at the next add.
    *held = HeldFile{held->path + "z", ssbp::write(keptProject(10.0f)), heldStamp(true), true, 0, {}};
    held->afterRead = [this] {
        held->bytes = ssbp::write(keptProject(20.0f));
        held->stamp.modifiedNs += 1;
    };
    ASSERT_EQ(addHeld(), "held");
    EXPECT_EQ(shownBodyX(), 10.0f);
    ASSERT_EQ(addHeld(), "held");
    EXPECT_EQ(held->reads, 2);
    EXPECT_EQ(shownBodyX(), 20.0f);
    EXPECT_TRUE(asserts().empty()) << ::testing::PrintToString(asserts());
}

// The road's file read ahead while a screen waits: the lap's add then reads
// nothing and shows the file; a file read ahead registers nothing and logs
// nothing, a broken or missing one included, whose add reports it as ever.
TEST_F(KeptFile, AFileReadAheadIsAddedWithoutBeingReadAndReportsNothingItself) {
    *held = HeldFile{held->path, ssbp::write(keptProject(10.0f)), heldStamp(true), true, 0, {}};
    // Prepared ahead before it is read: nothing is read or built.
    rm()->prepareAhead(held->path);
    EXPECT_EQ(held->reads, 0);
    rm()->readAhead(held->path);
    EXPECT_EQ(held->reads, 1);
    // Its animations' index built ahead: logged by the add, as an add that
    // builds it logs it.
    rm()->prepareAhead(held->path);
    EXPECT_TRUE(driver.logTexts(engine::LogKind::Engine).empty())
        << ::testing::PrintToString(driver.logTexts(engine::LogKind::Engine));
    EXPECT_TRUE(rm()->getDataKeys().empty());
    ASSERT_EQ(addHeld(), "held");
    const std::vector<std::string> logged = driver.logTexts(engine::LogKind::Engine);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "anime key: p/a"), 1) << ::testing::PrintToString(logged);
    EXPECT_EQ(held->reads, 1);
    EXPECT_EQ(shownBodyX(), 10.0f);

    for (const char* what : {"broken", "missing"}) {
        SCOPED_TRACE(what);
        *held = HeldFile{held->path + what, std::string(what) == "broken" ? std::vector<uint8_t>{1, 2, 3, 4} : std::vector<uint8_t>{},
                         heldStamp(true), true, 0, {}};
        engine::logcapture::clear();
        for (int step = 0; step < 3 && rm()->readAhead(held->path); ++step) {
        }
        EXPECT_TRUE(asserts().empty()) << ::testing::PrintToString(asserts());
        EXPECT_TRUE(rm()->getDataKeys().empty());
        EXPECT_EQ(addHeld(), "");
        EXPECT_EQ(asserts().size(), 1u) << ::testing::PrintToString(asserts());
    }
}

// The road's file is read ahead a step a frame: its bytes, its records, its
// frame streams. An add after any step reads nothing more while the stamp of
// the bytes read stands, and shows the file; a file rewritten between the
// steps is read again, and shows as it is now.
TEST_F(KeptFile, AFileReadAheadInStepsIsReadOnceAndAddedAsItIsNow) {
    struct Case {
        const char* what;
        int steps;          // taken before the add
        int rewrittenAfter; // the step after which the file changes (0: never)
        bool settled;
        std::vector<bool> more;  // what each step returns
        int reads;               // by the add's end
        float shown;
    };
    const Case cases[] = {
        {"every step, then the add", 3, 0, true, {true, true, false}, 1, 10.0f},
        {"the add after the read", 1, 0, true, {true}, 1, 10.0f},
        {"the add after the records", 2, 0, true, {true, true}, 1, 10.0f},
        {"rewritten after the read", 2, 1, true, {true, false}, 2, 20.0f},
        {"rewritten after the records", 3, 2, true, {true, true, false}, 2, 20.0f},
        {"rewritten before the add", 3, 3, true, {true, true, false}, 2, 20.0f},
        {"unsettled: read again by the steps and the add", 2, 0, false, {true, false}, 3, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *held = HeldFile{held->path + "x", ssbp::write(keptProject(10.0f)), heldStamp(c.settled), true, 0, {}};
        for (int step = 1; step <= c.steps; ++step) {
            EXPECT_EQ(rm()->readAhead(held->path), c.more[size_t(step - 1)]) << "step " << step;
            if (step == c.rewrittenAfter) {
                held->bytes = ssbp::write(keptProject(20.0f));
                held->stamp.modifiedNs += 1;
            }
        }
        EXPECT_TRUE(rm()->getDataKeys().empty());
        ASSERT_EQ(addHeld(), "held");
        EXPECT_EQ(held->reads, c.reads);
        EXPECT_EQ(shownBodyX(), c.shown);
        // Kept and settled, the file needs no read ahead; unsettled, it is read.
        EXPECT_EQ(rm()->readAhead(held->path), !c.settled);
    }
    EXPECT_TRUE(asserts().empty()) << ::testing::PrintToString(asserts());
}

// Taken from the kept parse or not, removing every set leaves nothing of the
// file to look up or play, and hands the images back; the next add loads
// them anew. A file made missing is not served from the kept parse.
TEST_F(KeptFile, RemovedSetsOfAKeptFileLeaveNothingToPlay) {
    *held = HeldFile{held->path, ssbp::write(keptProject(10.0f)), heldStamp(true), true, 0, {}};
    ASSERT_EQ(addHeld(), "held");
    EXPECT_EQ(shownBodyX(), 10.0f);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_TRUE(rm()->getDataKeys().empty());
        EXPECT_EQ(rm()->getData("held"), nullptr);
        EXPECT_TRUE(driver.textureKeys().empty());
        ss::Player* p = ss::Player::create(nullptr);
        p->setData("held");
        p->play("p/a", 0, 0);
        scene->addChild(p);
        driver.step();
        EXPECT_TRUE(p->getParts().empty());
        scene->removeChild(p, true);
        EXPECT_EQ(asserts(), (std::vector<std::string>{"Invalid data", "Not found data > held", "Not select data"}));
        engine::logcapture::clear();

        const size_t loads = driver.textureLog().size();
        ASSERT_EQ(addHeld(), "held");
        EXPECT_EQ(held->reads, 1);
        EXPECT_GT(driver.textureLog().size(), loads);
        EXPECT_EQ(driver.textureKeys().size(), 1u);
        EXPECT_EQ(shownBodyX(), 10.0f);
    }
    driver.makeAbsent(held->path);
    EXPECT_EQ(addHeld(), "");
    EXPECT_TRUE(rm()->getDataKeys().empty());
    EXPECT_EQ(asserts(), std::vector<std::string>{"Can't load project data > " + held->path});
}

// Two keys for one file with images from two directories: the sets share
// the animations (each add logs them as its own) but each has its own
// images, and a player moved from one set to the other takes the other's
// images and nested players, so that the first set can go while it plays.
TEST_F(KeptFile, TheSetsOfOneFileShareItsAnimationsButNotItsImages) {
    engine::FileUtils::setSource(nullptr);
    const std::string otherDir = driver.writableDir() + "other/";
    std::filesystem::create_directories(otherDir);
    std::filesystem::copy_file(engine::FileUtils::getInstance()->fullPathForFilename(std::string(kImageDir) + kImage),
                               otherDir + kImage);
    ssbp::Project p = keptProject(10.0f);
    ssbp::Pack host;
    host.name = "host";
    host.parts = {part("root", 0, -1, ss::SsPartTypeNull), part("inst", 1, 0, ss::SsPartTypeInstance)};
    host.parts[1].instanceKey = "p/a";
    ssbp::Anime h = still("h", 2, 2);
    h.partDefaults[1].instanceEndFrame = 1;
    h.partDefaults[1].instanceLoopCount = 1;
    host.animes = {h};
    p.packs.push_back(host);
    const std::string path = driver.writableDir() + "shared.ssbp";
    ASSERT_TRUE(ssbp::writeFile(path, ssbp::write(p)));
    ASSERT_EQ(rm()->addDataWithKey("one", path, kImageDir), "one");
    ASSERT_EQ(rm()->addDataWithKey("two", path, otherDir), "two");
    const std::vector<std::string> logged = driver.logTexts(engine::LogKind::Engine);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "anime key: p/a"), 2);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "anime key: host/h"), 2);

    ss::Player* pl = player("host/h", 0, 0, "one");
    driver.step();
    ss::Player* nested = pl->getPart(1)->getChildPlayer();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getDataKey(), "one");
    EXPECT_EQ(nested->getPart(1)->getTexture()->getKey(),
              engine::FileUtils::getInstance()->fullPathForFilename(std::string(kImageDir) + kImage));

    pl->setData("two");
    pl->play("host/h", 0, 0);
    rm()->removeData("one");
    driver.step(3);
    nested = pl->getPart(1)->getChildPlayer();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getDataKey(), "two");
    EXPECT_EQ(nested->getPart(1)->getTexture()->getKey(), otherDir + kImage);
    EXPECT_EQ(nested->getPart(1)->getPosition().x, 10.0f);
    EXPECT_TRUE(asserts().empty()) << ::testing::PrintToString(asserts());
}

}  // namespace
