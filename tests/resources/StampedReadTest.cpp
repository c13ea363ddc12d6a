// Sheets, images and bitmap fonts loaded again (a scene entered again, or a
// file read ahead of its scene): a file is not read again while its source
// vouches, with a settled stamp equal to the one of the bytes read before,
// that it is unchanged; any other file is read, and what a player then sees
// is the file as it is now.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

// The local disk, counting reads by path, with stamps of the test's making:
// a file's stamp changes only when the test says it was rewritten.
struct Stamps {
    bool tell = true;
    bool settled = true;
    std::map<std::string, long long> version;  // by full path
    std::map<std::string, int> reads;
};

class StampedDisk : public FileSource {
public:
    explicit StampedDisk(Stamps& stamps) : _stamps(stamps) {}
    long long size(const std::string& path) override {
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        return static_cast<long long>(st.st_size);
    }
    std::vector<unsigned char> read(const std::string& path) override {
        if (size(path) < 0) return {};
        ++_stamps.reads[path];
        std::ifstream in(path, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    FileStamp stamp(const std::string& path) override {
        FileStamp s;
        if (!_stamps.tell || size(path) < 0) return s;
        s.known = true;
        s.settled = _stamps.settled;
        s.device = 1;
        s.inode = std::hash<std::string>()(path);
        s.size = size(path);
        s.modifiedNs = s.changedNs = _stamps.version[path];
        return s;
    }

private:
    Stamps& _stamps;
};

class StampedReads : public ResourceTest {
public:
    using ResourceTest::add;
    using ResourceTest::writeFile;
    using ResourceTest::writePng;

protected:
    void SetUp() override {
        ResourceTest::SetUp();
        FileUtils::setSource(std::make_unique<StampedDisk>(stamps));
    }
    Stamps stamps;
};

// One kind of file: how the test writes it in one of two versions, loads
// it (what a player would see of it, as text) and lets it go again.
struct Kind {
    const char* name;
    // Writes version 1 or 2 of the file `name` (no extension); its full path.
    std::function<std::string(StampedReads&, const std::string& name, int version)> write;
    std::function<std::string(StampedReads&, const std::string& path)> load;
    std::function<void(const std::string& path)> unload;
    const char* shown[2];  // what a load of version 1 and 2 shows
};

std::string fontText(int lineHeight) {
    return "common lineHeight=" + std::to_string(lineHeight) + " base=10 scaleW=8 scaleH=8 pages=0\n" +
           "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=8\n";
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"sheet",
         [](StampedReads& t, const std::string& name, int version) {
             t.writePng("sheet.png", 64, 64);
             const std::string rect = version == 1 ? "{{0,0},{20,20}}" : "{{20,0},{40,20}}";
             return t.writeFile(name + ".plist",
                                sheetText(1, name + ".png", "<key>frame</key><string>" + rect + "</string>",
                                          "sheet.png", "{64,64}"));
         },
         [](StampedReads&, const std::string& path) {
             SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
             const std::string frame = std::filesystem::path(path).stem().string() + ".png";
             const SpriteFrame* f = SpriteFrameCache::getInstance()->findSpriteFrame(frame);
             if (!f) return std::string("no frame");
             const Rect& r = f->getRectInPixels();
             return "frame at " + std::to_string(static_cast<int>(r.origin.x)) + " of width " +
                    std::to_string(static_cast<int>(r.size.width));
         },
         [](const std::string& path) { SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(path); },
         {"frame at 0 of width 20", "frame at 20 of width 40"}},
        {"image",
         [](StampedReads& t, const std::string& name, int version) {
             return t.writePng(name + ".png", version == 1 ? 4 : 8, 2);
         },
         [](StampedReads&, const std::string& path) {
             const Texture2D* texture = TextureCache::getInstance()->addImage(path);
             if (!texture) return std::string("no texture");
             return std::to_string(texture->getPixelsWide()) + " x " + std::to_string(texture->getPixelsHigh());
         },
         [](const std::string& path) { TextureCache::getInstance()->removeTextureForKey(path); },
         {"4 x 2", "8 x 2"}},
        {"font",
         [](StampedReads& t, const std::string& name, int version) {
             return t.writeFile(name + ".fnt", fontText(version == 1 ? 20 : 30));
         },
         [](StampedReads& t, const std::string& path) {
             const LabelBMFont* label = t.add(LabelBMFont::create(path, "11"));
             if (!label->hasFontData()) return std::string("fixed metrics");
             return "line height " + std::to_string(static_cast<int>(label->getConfig().lineHeight));
         },
         [](const std::string&) {},
         {"line height 20", "line height 30"}},
    };
    return all;
}

// Each kind loaded, let go and loaded again: read again unless the stamp of
// the bytes read stands; a change shows, a file gone is reported as ever.
TEST_F(StampedReads, AFileLoadedAgainIsReadAgainUnlessItsSettledStampStands) {
    struct Case {
        const char* what;
        bool tell, settled;
        bool rewrite;  // between the loads, with a new stamp
        bool gone;     // made absent between the loads
        int reads;     // of the file, by the second load
        int shown;     // the version the second load shows (0: reported missing)
    };
    const Case cases[] = {
        {"settled and unchanged: not read", true, true, false, false, 0, 1},
        {"settled and rewritten: read, the change shows", true, true, true, false, 1, 2},
        {"unsettled: read", true, false, false, false, 1, 1},
        {"no stamps: read", false, false, false, false, 1, 1},
        {"no stamps and rewritten: the change shows", false, false, true, false, 1, 2},
        {"settled and made missing: reported", true, true, false, true, 0, 0},
    };
    int n = 0;
    for (const Kind& kind : kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.what);
            stamps.tell = c.tell;
            stamps.settled = c.settled;
            stamps.reads.clear();
            const std::string path = kind.write(*this, "file" + std::to_string(n++), 1);
            EXPECT_EQ(kind.load(*this, path), kind.shown[0]);
            EXPECT_EQ(stamps.reads[path], 1);
            kind.unload(path);
            if (c.rewrite) {
                kind.write(*this, std::filesystem::path(path).stem().string(), 2);
                ++stamps.version[path];
            }
            if (c.gone) driver.makeAbsent(path);
            stamps.reads.clear();
            const std::string second = kind.load(*this, path);
            EXPECT_EQ(stamps.reads[path], c.reads);
            if (c.shown == 0) {
                EXPECT_EQ(takeReports().size(), 1u);
            } else {
                EXPECT_EQ(second, kind.shown[c.shown - 1]);
            }
            kind.unload(path);
            EXPECT_TRUE(takeReports().empty());
        }
    }
}

}  // namespace
}  // namespace restest
