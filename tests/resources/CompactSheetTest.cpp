// Compact frame tables: every generated sheet loads the same frames from
// its table as from its property list, and a table is used only for the
// very bytes it was made from (stale, cut short or damaged, it is ignored,
// logged, and the property list is read).
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "ResourceTestSupport.h"
#include "engine/graphics/SheetTable.h"

namespace restest {
namespace {

using namespace engine;

// A path that cannot be opened gives an empty vector, the same as an empty file does; a caller
// that must tell the two apart has to look at the size first, as ReadsNoted::read does.
std::vector<unsigned char> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the bytes can be read back as soon as this returns. Truncation matters where a shorter table
// replaces a longer one at the same path.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The local disk, noting every file read.
class ReadsNoted : public FileSource {
public:
    explicit ReadsNoted(std::set<std::string>& reads) : _reads(reads) {}
    // Answers -1 for a missing path and for anything but a regular file, such as a directory. An
    // empty file answers 0, so read() still notes it.
    long long size(const std::string& path) override {
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
        return static_cast<long long>(st.st_size);
    }
    // A path is noted after the size check, so asking for a file that is not there leaves no trace
    // in the set; the tests below count real reads, not attempts.
    std::vector<unsigned char> read(const std::string& path) override {
        if (size(path) < 0) return {};
        _reads.insert(path);
        return bytesOf(path);
    }

private:
    // Owned by the caller, who also clears it between phases; it must outlive the reads made
    // through this source.
    std::set<std::string>& _reads;
};

// Hexadecimal floats lose nothing, so two texts are equal exactly when the values are, and even 0
// and -0 differ. 0.1f, for example, prints as 0x1.99999ap-4. A rounded decimal could hide a small
// difference between a table and its property list.
std::string exact(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}

// Everything a loaded frame tells, one line a name the sheet owns.
std::vector<std::string> framesOfSheet(const std::string& plist) {
    std::vector<std::string> out;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Names come from the sheet's own list but are looked up in the whole cache, and the result is
    // used without a null check: a name the sheet owns must still be cached when this is called.
    for (const std::string& name : cache->getFrameNamesOfSheet(plist)) {
        const SpriteFrame* f = cache->findSpriteFrame(name);
        const Rect& r = f->getRectInPixels();
        const Size& s = f->getOriginalSizeInPixels();
        const Vec2 o = f->getOffset();
        // Both the name asked for and the frame's own name are written, so an alias that led to
        // the wrong frame would show in the comparison.
        out.push_back(name + " is " + f->getName() + " of " + f->getTexture()->getKey() + " rect " + exact(r.origin.x) +
                      "," + exact(r.origin.y) + "," + exact(r.size.width) + "," + exact(r.size.height) +
                      (f->isRotated() ? " rotated" : "") + " offset " + exact(o.x) + "," + exact(o.y) + " source " +
                      exact(s.width) + "," + exact(s.height));
    }
    return out;
}

std::vector<std::string> generatedSheets() {
    std::vector<std::string> out;
    const std::filesystem::path root = NIGHTDRIVE_RESOURCE_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".plist")
            out.push_back(std::filesystem::relative(entry.path(), root).string());
    // Directory iteration has no specified order. Sorting makes the load order, and with it the
    // failure output, the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// What one run over the sheets left behind, copied out so that it can be compared after the run's
// driver is gone. sheets[i] belongs to the i-th plist passed in.
struct Loaded {
    std::vector<std::vector<std::string>> sheets;  // framesOfSheet of each, in order
    std::vector<std::string> names;                // every frame name
    std::vector<std::string> log;
    std::set<std::string> reads;
};

// Every sheet loaded into one fresh cache, with or without the compact
// tables beside them.
Loaded loadEverySheet(const std::vector<std::string>& plists, bool withCompactTables) {
    // Declared before the driver and so destroyed after it: the source installed below holds a
    // reference to out.reads.
    Loaded out;
    engine::testing::TestDriver driver;
    FileUtils::setSource(std::make_unique<ReadsNoted>(out.reads));
    const std::string root = std::string(NIGHTDRIVE_RESOURCE_DIR) + "/";
    // Must come before the first load. The tables are hidden from this run's engine and not
    // deleted, so the resource directory stays as it was for other tests.
    if (!withCompactTables)
        for (const std::string& plist : plists) driver.makeAbsent(root + plist + sheets::kCompactSuffix);
    for (const std::string& plist : plists) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
        // Taken straight after the sheet's own load, so both runs describe sheet i with the same
        // sheets loaded before it.
        out.sheets.push_back(framesOfSheet(plist));
    }
    // Names and log are copied while the driver that provides them is still alive.
    out.names = driver.frameNames();
    out.log = driver.logTexts(LogKind::Engine);
    return out;
}

TEST(CompactSheets, EveryGeneratedSheetGivesTheSameFramesFromItsCompactTable) {
    const std::vector<std::string> plists = generatedSheets();
    // Without a lower bound, a wrong or empty resource directory would let the loops below pass
    // with nothing compared.
    ASSERT_GE(plists.size(), 60u);
    const std::string root = std::string(NIGHTDRIVE_RESOURCE_DIR) + "/";
    std::set<std::string> tables;
    for (const std::string& plist : plists) {
        SCOPED_TRACE(plist);
        EXPECT_TRUE(std::filesystem::is_regular_file(root + plist + sheets::kCompactSuffix));
        // Built by the same joining as the path hidden in loadEverySheet. The read set is matched
        // against these as plain strings, so another spelling of the same path would not count.
        tables.insert(root + plist + sheets::kCompactSuffix);
    }

    // Two separate runs, each with its own driver, source and read set; the second has the tables
    // hidden and serves as the reference.
    const Loaded fromTables = loadEverySheet(plists, true);
    const Loaded fromPlists = loadEverySheet(plists, false);
    ASSERT_EQ(fromTables.sheets.size(), plists.size());
    for (size_t i = 0; i < plists.size(); ++i) {
        SCOPED_TRACE(plists[i]);
        // Two empty lists would compare equal, so the reference side must have brought frames.
        EXPECT_FALSE(fromPlists.sheets[i].empty());
        EXPECT_EQ(fromTables.sheets[i], fromPlists.sheets[i]);
    }
    EXPECT_EQ(fromTables.names, fromPlists.names);
    EXPECT_EQ(fromTables.log, fromPlists.log);  // no table refused
    // The reads hold whatever went through the source, so they are narrowed to table paths before
    // comparing. The first set must equal the full list, which shows that no sheet quietly fell
    // back without opening its table; the second must be empty, which shows that the reference run
    // did not use tables.
    std::set<std::string> tablesRead, tablesReadWithout;
    for (const std::string& path : fromTables.reads)
        if (tables.count(path)) tablesRead.insert(path);
    for (const std::string& path : fromPlists.reads)
        if (tables.count(path)) tablesReadWithout.insert(path);
    EXPECT_EQ(tablesRead, tables);
    EXPECT_TRUE(tablesReadWithout.empty());
}

using CompactTables = ResourceTest;

// The table of `plist`'s bytes as it is now, with `change` made to it.
template <typename Change>
std::vector<unsigned char> tableOf(const std::string& plist, Change change) {
    // The change is made to the parsed table, while writeCompact still receives the plist's
    // unchanged bytes. The result is therefore well formed and belongs to this plist even when its
    // frames say something else.
    const std::vector<unsigned char> bytes = bytesOf(plist);
    sheets::Table table = sheets::readPropertyList(bytes);
    change(table);
    return sheets::writeCompact(table, bytes);
}

// Each case starts from a fitting table that places the frame at 40,40, then spoils either the
// table or the plist. The loaded rect tells which one was used: 40,40 means the table, the case's
// inPlist the property list.
TEST_F(CompactTables, ATableIsUsedOnlyForTheBytesItWasMadeFromAndAnyOtherIsIgnored) {
    writePng("a.png", 64, 64);
    const std::string asWritten = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    // The tables below place the frame elsewhere than the plist does, so
    // that the frame shows which of the two it came from.
    const auto movedFrame = [](sheets::Table& t) { t.frames.at(0).geometry.rect.origin = Vec2(40, 40); };
    struct Case {
        const char* what;
        // Changes the table in memory or the plist on disk. The caller writes the table back
        // afterwards, so a case that rewrites the plist can leave the first argument alone.
        std::function<void(std::vector<unsigned char>& table, const std::string& plist)> damage;
        bool plistChanges = false;  // else only the table is damaged
        // What the property list says once the damage is done, and so the rect expected from the
        // fallback.
        Rect inPlist = Rect(0, 0, 20, 20);
    };
    const Case cases[] = {
        {"the plist rewritten with other bytes after",
         [&](std::vector<unsigned char>&, const std::string& plist) {
             // The sheet size is now "{64, 64}" with a space: the bytes and the length differ
             // while the frame stays at 0,0, so the expected rect is the default one.
             writeFile(std::filesystem::path(plist).filename().string(),
                       sheetText(1, "one.png", asWritten, "a.png", "{64, 64}"));
         },
         true},
        {"the plist rewritten at the same size after",
         [&](std::vector<unsigned char>&, const std::string& plist) {
             // "{{0,0},{20,20}}" and "{{0,2},{20,20}}" are both 15 characters long, so the file
             // size cannot give the change away; the contents have to be compared.
             const std::vector<unsigned char> bytes = bytesOf(plist);
             std::string text(bytes.begin(), bytes.end());
             const std::string from = "{{0,0},{20,20}}";
             text.replace(text.find(from), from.size(), "{{0,2},{20,20}}");
             writeBytes(plist, std::vector<unsigned char>(text.begin(), text.end()));
         },
         true, Rect(0, 2, 20, 20)},
        {"cut short", [](std::vector<unsigned char>& t, const std::string&) { t.resize(t.size() / 2); }},
        {"one byte short", [](std::vector<unsigned char>& t, const std::string&) { t.pop_back(); }},
        {"a byte more", [](std::vector<unsigned char>& t, const std::string&) { t.push_back(0); }},
        {"a frame byte changed", [](std::vector<unsigned char>& t, const std::string&) { t[t.size() - 20] ^= 0x40; }},
        {"its hash of the plist changed", [](std::vector<unsigned char>& t, const std::string&) { t[16] ^= 1; }},
        {"another version", [](std::vector<unsigned char>& t, const std::string&) { t[4] = 2; }},
        {"no table at all", [](std::vector<unsigned char>& t, const std::string&) { t.assign({'N', 'D'}); }},
        {"a frame larger than any image",
         [&](std::vector<unsigned char>& t, const std::string& plist) {
             // Made through tableOf, so the table matches the plist's bytes and is intact as a
             // file. It can be refused only for the values it holds; the same goes for the sheet
             // width below.
             t = tableOf(plist, [](sheets::Table& table) { table.frames.at(0).geometry.rect.size = Size(1e12f, 20); });
         }},
        {"a sheet larger than any image",
         [&](std::vector<unsigned char>& t, const std::string& plist) {
             t = tableOf(plist, [](sheets::Table& table) { table.metaWidth = 1e9f; });
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new name for each case, so nothing kept from an earlier sheet can answer for this one.
        const std::string name = "sheet" + std::to_string(n++) + ".plist";
        const std::string plist = writeFile(name, sheetText(1, "one.png", asWritten, "a.png", "{64,64}"));
        std::vector<unsigned char> table = tableOf(plist, movedFrame);
        writeBytes(plist + sheets::kCompactSuffix, table);

        // Made from these bytes: the table is what loads (and what a later
        // load of the same bytes keeps, whatever becomes of the table).
        if (c.plistChanges) {
            // Proves that the untouched table is in use before the plist changes under it. Cases
            // that damage only the table skip this step: with the plist's bytes unchanged, the
            // result of this load would be kept and the damaged table would go unnoticed.
            frames()->addSpriteFramesWithFile(plist);
            ASSERT_NE(frames()->findSpriteFrame("one.png"), nullptr);
            EXPECT_EQ(frames()->findSpriteFrame("one.png")->getRectInPixels(), Rect(40, 40, 20, 20));
            // The sheet has to be gone from the cache, or the loads after the damage would find
            // the 40,40 frame still there.
            frames()->removeSpriteFramesFromFile(plist);
            EXPECT_EQ(frames()->findSpriteFrame("one.png"), nullptr);
        }

        c.damage(table, plist);
        writeBytes(plist + sheets::kCompactSuffix, table);
        // The second visit must give the same rect as the first. The log is compared after both,
        // and one line is expected, so the refusal is not repeated for files that have not
        // changed.
        for (int visit = 0; visit < 2; ++visit) {
            frames()->addSpriteFramesWithFile(plist);
            ASSERT_NE(frames()->findSpriteFrame("one.png"), nullptr);
            EXPECT_EQ(frames()->findSpriteFrame("one.png")->getRectInPixels(), c.inPlist);
            frames()->removeSpriteFramesFromFile(plist);
        }
        EXPECT_EQ(driver.logTexts(LogKind::Engine),
                  std::vector<std::string>{"SpriteFrameCache: " + plist + sheets::kCompactSuffix +
                                           " does not fit its sheet; the sheet is read instead"});
        // The comparison above is with the complete engine log, so each case must start with an
        // empty one.
        logcapture::clear();
    }
    // A refused table is a log line and not a resource report, since the sheet itself still loads.
    EXPECT_TRUE(takeReports().empty());
}

// A table gives what its plist gives, for every format and every fault:
// the same frames, aliases and rotation, and the same reports word for
// word (a table made from a sheet that cannot be used carries its fault).
TEST_F(CompactTables, ATableGivesWhatItsPlistGivesReportsIncluded) {
    writePng("b.png", 64, 64);
    const std::string good = "<key>frame</key><string>{{0,0},{20,20}}</string>";
    // Formats 0, 2 and 3 spell position, offset, rotation and source size with different keys, so
    // each has its own entry; format 1 appears in the last text, where a malformed frame sits
    // beside a good one.
    const std::string cases[] = {
        sheetText(0, "f0.png", "<key>x</key><integer>2</integer><key>y</key><integer>4</integer><key>width</key>"
                               "<integer>10</integer><key>height</key><integer>12</integer><key>offsetX</key>"
                               "<real>1.5</real><key>offsetY</key><real>-1</real><key>originalWidth</key>"
                               "<integer>14</integer><key>originalHeight</key><integer>-16</integer>", "b.png"),
        sheetText(2, "f2.png", "<key>frame</key><string>{{10,20},{30,16}}</string><key>offset</key>"
                               "<string>{3,-2}</string><key>rotated</key><true/><key>sourceSize</key>"
                               "<string>{40,24}</string>", "b.png"),
        sheetText(3, "f3.png", "<key>aliases</key><array><string>f3a.png</string><string>f3b.png</string></array>"
                               "<key>spriteOffset</key><string>{1,1}</string><key>spriteSize</key>"
                               "<string>{16,30}</string><key>spriteSourceSize</key><string>{18,32}</string>"
                               "<key>textureRect</key><string>{{4,8},{30,16}}</string><key>textureRotated</key>"
                               "<true/>", "b.png"),
        "this is not a property list",
        "<plist><dict><key>metadata</key><dict/></dict></plist>",
        sheetText(7, "x.png", good, "b.png"),
        sheetText(2, "huge.png", good, "b.png", "{60000,60000}"),
        "<plist><dict><key>frames</key><dict><key>bad.png</key><dict><key>frame</key><string>{{0,0},{20}}</string>"
        "</dict><key>ok.png</key><dict>" + good + "</dict></dict><key>metadata</key><dict><key>format</key>"
        "<integer>1</integer><key>textureFileName</key><string>b.png</string></dict></dict></plist>",
    };
    int n = 0;
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::vector<std::string> seen[2];
        // The flag doubles as the index: seen[0] is the plain property list, seen[1] the same text
        // with a table. The counter advances in both turns, so the two use different files.
        for (bool withTable : {false, true}) {
            const std::string plist = writeFile("broken" + std::to_string(n++) + ".plist", text);
            if (withTable) writeBytes(plist + sheets::kCompactSuffix, tableOf(plist, [](sheets::Table&) {}));
            frames()->addSpriteFramesWithFile(plist);
            for (const ResourceReport& r : driver.takeResourceReports()) {
                std::string said = r.text;
                // The two turns have different paths, so the path is masked before comparing. A
                // report that did not mention its plist would make replace throw, so naming the
                // file is part of what is required here.
                said.replace(said.find(plist), plist.size(), "PLIST");
                seen[withTable].push_back(said);
            }
            for (const std::string& line : framesOfSheet(plist)) seen[withTable].push_back(line);
            // The sheet owns every name it brought, aliases too, and takes
            // them all when it goes.
            std::vector<std::string> owned = frames()->getFrameNamesOfSheet(plist);
            std::sort(owned.begin(), owned.end());
            // Compares the sheet's own names with the whole cache, which works because the cache
            // is emptied at the end of each turn.
            EXPECT_EQ(owned, driver.frameNames());
            frames()->removeSpriteFramesFromFile(plist);
            EXPECT_TRUE(driver.frameNames().empty());
        }
        // A text that loads no frame must at least produce a report; otherwise two silent failures
        // would pass as equal.
        EXPECT_FALSE(seen[0].empty());
        EXPECT_EQ(seen[1], seen[0]);
    }
    // The log is not cleared between the cases, so this one pass covers all of them.
    for (const std::string& line : driver.logTexts(LogKind::Engine))
        EXPECT_EQ(line.find("does not fit"), std::string::npos) << line;  // no table refused
}

using SheetReadAhead = ResourceTest;

// A screen that waits reads a sheet ahead of its load: the load then gives
// the frames, log lines, reports and cache log it gives without it, however
// the files change in between, and needs no table of its own.
TEST_F(SheetReadAhead, ALoadGivesWhatItGivesWithoutAndReadsNoTable) {
    writePng("a.png", 64, 64);
    std::set<std::string> reads;
    FileUtils::setSource(std::make_unique<ReadsNoted>(reads));
    // Only the rect varies, so a rewrite can keep the file's length: "{{0,2},{20,20}}" in place of
    // "{{0,0},{20,20}}" does.
    const auto sheet = [](const std::string& rect) {
        return sheetText(1, "one.png", "<key>frame</key><string>" + rect + "</string>", "a.png", "{64,64}");
    };
    const std::string asWritten = sheet("{{0,0},{20,20}}");
    // Each case writes the sheet (and its table) before the reading and
    // changes the files after it; "-" takes a file away.
    struct Case {
        const char* what;
        std::string plist, table;  // table: "made", "stale" (made from other bytes) or "-"
        std::string plistAfter;    // "" leaves it as it is
    };
    const Case cases[] = {
        {"as it is", asWritten, "made", ""},
        {"without a table", asWritten, "-", ""},
        {"with a stale table", asWritten, "stale", ""},
        {"rewritten after", asWritten, "made", sheet("{{8,8},{30,30}}")},
        {"rewritten at the same size after", asWritten, "made", sheet("{{0,2},{20,20}}")},
        {"broken after", asWritten, "made", "this is not a property list"},
        {"gone after", asWritten, "made", "-"},
        {"written after", "-", "-", asWritten},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> seen[2];
        // The same steps run once without and once with the reading ahead, on separate files, so
        // nothing kept from the first turn can help the second.
        for (bool ahead : {false, true}) {
            const std::string name = "ahead" + std::to_string(n++) + ".plist";
            const std::string plist = dir + "/" + name;
            // Taking away a file that does not exist is no error for std::filesystem::remove, so
            // "-" also serves for a sheet not yet written.
            const auto put = [&](const std::string& path, const std::string& text) {
                if (text == "-")
                    std::filesystem::remove(path);
                else
                    writeFile(std::filesystem::path(path).filename().string(), text);
            };
            put(plist, c.plist);
            // The plist has to be on disk by now, because tableOf reads it back from there.
            if (c.table == "made") writeBytes(plist + sheets::kCompactSuffix, tableOf(plist, [](sheets::Table&) {}));
            // The frames are the right ones, but the table is bound to the single byte 'x' instead
            // of the plist's bytes, so its refusal has to come from that mismatch.
            if (c.table == "stale")
                writeBytes(plist + sheets::kCompactSuffix,
                           sheets::writeCompact(sheets::readPropertyList(bytesOf(plist)), {'x'}));
            // The sheet log runs on through the whole test; entries from this index on belong to
            // the present turn.
            const size_t logged = driver.sheetLog().size();
            if (ahead) {
                frames()->readAhead(plist);
                // Reading ahead must stay silent even for a stale table or a missing sheet. Those
                // messages belong to the load, where the comparison with the other turn expects
                // them.
                EXPECT_TRUE(driver.logTexts(LogKind::Engine).empty());
                EXPECT_TRUE(driver.takeResourceReports().empty());
                EXPECT_EQ(driver.sheetLog().size(), logged);  // nothing loaded
                EXPECT_FALSE(frames()->isSheetLoaded(plist));
            }
            if (!c.plistAfter.empty()) put(plist, c.plistAfter);
            // Cleared after the reading ahead, so the set holds what the load itself reads.
            reads.clear();
            frames()->addSpriteFramesWithFile(plist);

            const auto normal = [&](std::string text) {
                // Replaces every occurrence and accepts text with none. The loop ends because
                // "PLIST" does not contain the path being searched for.
                for (size_t at; (at = text.find(plist)) != std::string::npos;) text.replace(at, plist.size(), "PLIST");
                return text;
            };
            for (const ResourceReport& r : driver.takeResourceReports()) seen[ahead].push_back("report " + normal(r.text));
            for (const std::string& line : driver.logTexts(LogKind::Engine)) seen[ahead].push_back("log " + normal(line));
            for (size_t i = logged; i < driver.sheetLog().size(); ++i)
                seen[ahead].push_back("sheet " + std::string(driver.sheetLog()[i].op) + " " +
                                      normal(driver.sheetLog()[i].name) + " " + std::string(driver.sheetLog()[i].result));
            for (const std::string& line : framesOfSheet(plist)) seen[ahead].push_back(normal(line));
            // A sheet read ahead from these very bytes needs no table at its load.
            if (ahead && c.plistAfter.empty() && c.table == "made") {
                EXPECT_EQ(reads.count(plist + sheets::kCompactSuffix), 0u);
            }
            frames()->removeSpriteFramesFromFile(plist);
            // The next turn expects an empty engine log right after its reading ahead, so this
            // turn's lines must go.
            logcapture::clear();
        }
        EXPECT_FALSE(seen[0].empty());
        EXPECT_EQ(seen[1], seen[0]);
    }
}

// Reading a loaded sheet ahead reads nothing and changes nothing.
TEST_F(SheetReadAhead, ALoadedSheetIsNotReadAgain) {
    std::set<std::string> reads;
    FileUtils::setSource(std::make_unique<ReadsNoted>(reads));
    const std::string plist = "Image/title/title1@2x.plist";
    frames()->addSpriteFramesWithFile(plist);
    const std::vector<std::string> names = driver.frameNames();
    const size_t logged = driver.sheetLog().size();
    // Drops the reads of the load above, so anything found in the set afterwards was caused by
    // readAhead.
    reads.clear();
    frames()->readAhead(plist);
    EXPECT_TRUE(reads.empty());
    EXPECT_EQ(driver.frameNames(), names);
    EXPECT_EQ(driver.sheetLog().size(), logged);
}

}  // namespace
}  // namespace restest
