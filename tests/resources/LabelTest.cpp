// Text labels: the TrueType label's strings, letters and font file, and the
// bitmap-font label with the .fnt text format.
#include <functional>

#include "ResourceTestSupport.h"

namespace restest {
namespace {

using namespace engine;

using Labels = ResourceTest;

TEST_F(Labels, NewStringsAreTracedAndReplaceTheLettersWithCleanUp) {
    Label* label = add(Label::create("あい", "Font/ipam.ttf", 20, Size::ZERO, TextHAlignment::CENTER));
    LabelLetter* old = label->getLetter(1);
    bool oldCallRan = false;
    old->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { oldCallRan = true; })));
    old->setOpacity(0);
    label->setString("  う\n");  // verbatim: leading spaces and the trailing line feed stay
    driver.step(10);
    EXPECT_FALSE(oldCallRan);
    EXPECT_EQ(label->getString(), "  う\n");
    EXPECT_EQ(label->getStringLength(), 4);
    ASSERT_NE(label->getLetter(2), nullptr);
    EXPECT_EQ(label->getLetter(2)->getOpacity(), 255);
    EXPECT_EQ(label->getLetter(2)->getColor(), Color3B::WHITE);
    EXPECT_EQ(label->getChildrenCount(), 1u);
    std::vector<std::string> texts;
    for (const TraceRecord& r : driver.traceOf("label")) texts.push_back(r.str("text"));
    EXPECT_EQ(texts, (std::vector<std::string>{"あい", "  う\n"}));
}

TEST_F(Labels, AMissingFontIsReportedOnceAndTheSameFixedMetricsApply) {
    Label* real = add(Label::create("ab\nあ", "Font/ipam.ttf", 20));
    Label* lost = add(Label::create("ab\nあ", "Font/lost.ttf", 20));
    add(Label::create("x", "Font/lost.ttf", 10));
    EXPECT_EQ(lost->getContentSize(), real->getContentSize());
    EXPECT_EQ(lost->getContentSize(), Size(20, 40));
    EXPECT_EQ(lost->getLetter(3)->getPosition(), real->getLetter(3)->getPosition());
    EXPECT_EQ(takeReports(), std::vector<std::string>{"font Font/lost.ttf"});
}

// A scene makes its labels on one font again and again, and a font once
// found is kept as a loaded font is; but a label looking for it elsewhere
// (another resource root, other search paths) or after a test made it
// absent finds it missing, and says so.
TEST_F(Labels, AFontFoundOnceIsMissingWhereverItIsNotFound) {
    FileUtils& files = *FileUtils::getInstance();
    const std::string empty = dir + "/empty";
    std::filesystem::create_directories(empty);
    struct Case {
        const char* font;
        std::function<void()> before;  // where the font is first found
        std::function<void()> after;   // where it is looked for next
    };
    const Case cases[] = {
        {"Font/root.ttf", [&] { files.setResourceRoot(dir); }, [&] { files.setResourceRoot(empty); }},
        {"Font/search.ttf",
         [&] {
             files.setResourceRoot(empty);
             files.setSearchPaths({dir});
         },
         [&] { files.setSearchPaths({}); }},
        {"Font/absent.ttf", [&] { files.setResourceRoot(dir); }, [&] { driver.makeAbsent("Font/absent.ttf"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        writeFile(c.font, "a font");
        c.before();
        add(Label::create("a", c.font, 20));
        add(Label::create("b", c.font, 20));
        EXPECT_EQ(takeReports(), std::vector<std::string>{});
        c.after();
        Label* lost = add(Label::create("ab\nあ", c.font, 20));
        EXPECT_EQ(lost->getContentSize(), Size(20, 40));
        EXPECT_EQ(takeReports(), std::vector<std::string>{std::string("font ") + c.font});
        EXPECT_EQ(driver.logTexts(LogKind::Engine).back(),
                  std::string("Label: cannot find font file ") + c.font + "; fixed metrics are used");
    }
}

// The next world (the next test, the host's next run) looks for its fonts
// again: a font file gone since is missing there.
TEST(LabelFonts, ANewWorldLooksForItsFontsAgain) {
    char pattern[] = "/tmp/nightdrive-fonts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string font = std::string(pattern) + "/gone.ttf";
    std::ofstream(font) << "a font";
    {
        engine::testing::TestDriver driver;
        Label::create("a", font, 20);
        EXPECT_TRUE(driver.takeResourceReports().empty());
    }
    std::filesystem::remove(font);
    {
        engine::testing::TestDriver driver;
        Label::create("a", font, 20);
        const std::vector<ResourceReport> reports = driver.takeResourceReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].name, font);
    }
    std::filesystem::remove_all(pattern);
}

TEST_F(Labels, TheGeneratedBitmapFontSizesDigitsFromItsCharLines) {
    auto* label = add(LabelBMFont::create("Image/font/title_font.fnt", "100"));
    ASSERT_TRUE(label->hasFontData());
    // Glyphs advance 24 pixels on 40-pixel lines: 12 and 20 points.
    EXPECT_EQ(label->getContentSize(), Size(36, 20));
    label->setString(format("%d%%", 7));
    EXPECT_EQ(label->getContentSize(), Size(24, 20));
    label->setString("1\n22");
    EXPECT_EQ(label->getContentSize(), Size(24, 40));
    label->setScale(1.07f);
    label->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(driver.snapshot(label).labelString, "1\n22");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getKey(), std::string(NIGHTDRIVE_RESOURCE_DIR) + "/Image/font/title_font.png");

    label->setString("1a");  // a character the font lacks takes no room
    EXPECT_EQ(label->getContentSize(), Size(12, 20));
    EXPECT_EQ(driver.logTexts(LogKind::Engine).back(), "LabelBMFont: Image/font/title_font.fnt has no character U+0061");
}

TEST_F(Labels, AMissingBitmapFontUsesFixedMetricsAndIsReportedOnce) {
    auto* label = add(LabelBMFont::create("Image/font/none.fnt", "123"));
    add(LabelBMFont::create("Image/font/none.fnt", "4"));
    EXPECT_FALSE(label->hasFontData());
    EXPECT_EQ(label->getContentSize(), Size(24, 16));
    EXPECT_EQ(label->getString(), "123");
    EXPECT_EQ(takeReports(), std::vector<std::string>{"font Image/font/none.fnt"});
}

// A scene makes its labels again on every visit: each label reads its
// font file as the file is then, and keeps what it read.
TEST_F(Labels, ABitmapFontFileIsReadAsItIsWhenEachLabelIsMade) {
    const auto font = [](int lineHeight, int advance) {
        return "common lineHeight=" + std::to_string(lineHeight) + " base=10 scaleW=8 scaleH=8 pages=0\n" +
               "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=" + std::to_string(advance) + "\n";
    };
    const std::string fnt = writeFile("again.fnt", font(20, 8));
    auto* first = add(LabelBMFont::create(fnt, "11"));
    auto* same = add(LabelBMFont::create(fnt, "11"));
    writeFile("again.fnt", font(30, 12));
    auto* rewritten = add(LabelBMFont::create(fnt, "11"));
    EXPECT_EQ(first->getConfig().lineHeight, 20);
    EXPECT_EQ(same->getContentSize(), first->getContentSize());
    EXPECT_EQ(rewritten->getConfig().lineHeight, 30);
    EXPECT_EQ(rewritten->getContentSize().width, first->getContentSize().width * 1.5f);
    EXPECT_EQ(first->getConfig().lineHeight, 20);  // what it read stays its own

    writeFile("again.fnt", "info face=x\n");
    auto* broken = add(LabelBMFont::create(fnt, "1"));
    EXPECT_FALSE(broken->hasFontData());
    EXPECT_EQ(takeReports(), std::vector<std::string>{"font " + fnt});
    writeFile("again.fnt", font(20, 8));
    EXPECT_TRUE(add(LabelBMFont::create(fnt, "1"))->hasFontData());
}

// A scene's labels are made again at every visit: a font file whose settled
// stamp is unchanged since it was read is not read again; one changed,
// unsettled, of a source that tells no stamp, or made absent is read again
// and its labels show what it holds now. A font read ahead, with its page
// image, is made into labels without a read.
TEST_F(Labels, ABitmapFontMadeAgainIsNotReadWhileItsSettledStampStands) {
    const auto font = [](int lineHeight, const std::string& page) {
        return "common lineHeight=" + std::to_string(lineHeight) + " base=10 scaleW=8 scaleH=8 pages=1\n" +
               "page id=0 file=\"" + page + "\"\n" +
               "char id=49 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=8\n";
    };
    int n = 0;
    for (const bool ahead : {false, true}) {
        for (const StampCase& c : kStampCases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(ahead ? "read ahead" : "made");
            StampedDisk& disk = stampedDisk();
            const std::string name = "kept" + std::to_string(n++);
            const std::string page = writePng(name + ".png", 8, 8);
            disk.stamps[page] = stampOf(true, 3);
            const std::string fnt = writeFile(name + ".fnt", font(20, name + ".png"));
            if (c.tellsStamp) disk.stamps[fnt] = stampOf(c.settled, 1);
            if (ahead) {
                LabelBMFont::readAhead(fnt);
                EXPECT_EQ(textures()->getTextureForKey(page), nullptr);  // nothing loaded
            } else {
                EXPECT_EQ(add(LabelBMFont::create(fnt, "11"))->getConfig().lineHeight, 20);
            }
            const int pageReads = disk.reads[page];
            EXPECT_EQ(pageReads, 1);
            if (c.change) {
                writeFile(name + ".fnt", font(30, name + ".png"));
                if (c.tellsStamp) disk.stamps[fnt] = stampOf(c.settled, 2);
            }
            LabelBMFont* again = add(LabelBMFont::create(fnt, "11"));
            EXPECT_TRUE(again->hasFontData());
            EXPECT_EQ(again->getConfig().lineHeight, c.change ? 30 : 20);
            EXPECT_EQ(disk.reads[fnt], c.reads);
            EXPECT_EQ(disk.reads[page], pageReads);  // the page's header is kept as the font is
            if (&c == &kStampCases[0] && !ahead) {
                // Made absent, it is missing, whatever was kept of it.
                driver.makeAbsent(fnt);
                EXPECT_FALSE(add(LabelBMFont::create(fnt, "1"))->hasFontData());
                EXPECT_EQ(takeReports(), std::vector<std::string>{"font " + fnt});
            }
            scene->removeAllChildren();
        }
    }
    FileUtils::setSource(nullptr);
    EXPECT_TRUE(takeReports().empty());
}

// A bitmap font is read empty or missing: an empty file is one that cannot
// be read, a missing one one that cannot be found, and both use fixed
// metrics.
TEST_F(Labels, AnEmptyBitmapFontIsUnreadableAndAMissingOneNotFound) {
    const std::string empty = writeFile("empty.fnt", "");
    const std::string missing = dir + "/missing.fnt";
    for (const std::string& fnt : {empty, missing}) EXPECT_FALSE(add(LabelBMFont::create(fnt, "1"))->hasFontData());
    std::vector<std::string> said;
    for (const ResourceReport& r : driver.takeResourceReports()) said.push_back(r.text);
    EXPECT_EQ(said, (std::vector<std::string>{
                        "LabelBMFont: cannot read font file " + empty + " (no \"common\" line); fixed metrics are used",
                        "LabelBMFont: cannot find font file " + missing + "; fixed metrics are used"}));
}

// A screen that waits reads a font ahead of the labels that use it: the
// labels show and report exactly what they would have without it, the font
// rewritten, broken or gone after the reading included.
TEST_F(Labels, AFontReadAheadChangesNothingALabelShowsOrReports) {
    const auto font = [](int lineHeight, int advance) {
        return "common lineHeight=" + std::to_string(lineHeight) + " base=10\n" +
               "char id=49 x=0 y=0 width=4 height=4 xadvance=" + std::to_string(advance) + "\n";
    };
    struct Case {
        const char* what;
        std::string before, after;  // the file read ahead, and as the label finds it ("-": gone)
        float lineHeight;           // the label's, in pixels (0: fixed metrics)
        Size size;
        const char* report;
    };
    const Case cases[] = {
        {"as it was", font(20, 8), font(20, 8), 20, Size(4, 10), nullptr},
        {"rewritten", font(20, 8), font(30, 12), 30, Size(6, 15), nullptr},
        {"rewritten at the same size", font(20, 8), font(24, 8), 24, Size(4, 12), nullptr},
        {"broken", font(20, 8), "info face=x\n", 0, Size(8, 16), "cannot read"},
        {"gone", font(20, 8), "-", 0, Size(8, 16), "cannot find"},
        {"missing, then written", "-", font(20, 8), 20, Size(4, 10), nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fnt = dir + "/ahead" + std::to_string(n++) + ".fnt";
        const auto put = [&](const std::string& text) {
            if (text == "-")
                std::filesystem::remove(fnt);
            else
                writeFile(std::filesystem::path(fnt).filename().string(), text);
        };
        put(c.before);
        LabelBMFont::readAhead(fnt);
        EXPECT_TRUE(driver.takeResourceReports().empty());
        put(c.after);
        LabelBMFont* label = add(LabelBMFont::create(fnt, "1"));
        EXPECT_EQ(label->hasFontData(), c.lineHeight > 0);
        if (c.lineHeight > 0) {
            EXPECT_EQ(label->getConfig().lineHeight, c.lineHeight);
        }
        EXPECT_EQ(label->getContentSize(), c.size);
        const std::vector<ResourceReport> reports = driver.takeResourceReports();
        ASSERT_EQ(reports.size(), c.report ? 1u : 0u);
        if (c.report) {
            EXPECT_NE(reports[0].text.find(c.report), std::string::npos) << reports[0].text;
        }
    }
}

TEST(BMFontFormat, CommonCharKerningAndPageLinesAreRead) {
    BMFontConfig font;
    std::string error;
    ASSERT_TRUE(BMFontConfig::parse("info face=\"a font\" size=32 padding=0,0,0,0\r\n"
                                    "common lineHeight=36 base=29 scaleW=256 scaleH=128 pages=1\n"
                                    "page id=0 file=\"my font.png\"\n"
                                    "chars count=2\n"
                                    "char id=65 x=1 y=2 width=20 height=30 xoffset=-1 yoffset=3 xadvance=22 page=0\n"
                                    "char id=86   x=30 y=2 width=18 height=30 xoffset=0 yoffset=3 xadvance=19 page=0\n"
                                    "kernings count=1\n"
                                    "kerning first=65 second=86 amount=-3\n",
                                    font, &error))
        << error;
    EXPECT_EQ(font.lineHeight, 36);
    EXPECT_EQ(font.base, 29);
    EXPECT_EQ(font.scaleW, 256);
    EXPECT_EQ(font.pages, std::vector<std::string>{"my font.png"});
    ASSERT_EQ(font.chars.size(), 2u);
    EXPECT_EQ(font.chars[U'A'].rect, Rect(1, 2, 20, 30));
    EXPECT_EQ(font.chars[U'A'].xOffset, -1);
    EXPECT_EQ(font.chars[U'V'].xAdvance, 19);
    EXPECT_EQ((font.kernings[{U'A', U'V'}]), -3);

    const char* bad[] = {
        "info face=x\n",                                  // no common line
        "common lineHeight=0\n",                          // no usable line height
        "common lineHeight=20\nchar id=x\n",              // a char without a number
        "common lineHeight=20\npage id=0 file=\"open\n",  // unterminated quote
        "common lineHeight=20\nkerning first=1\n",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        error.clear();
        EXPECT_FALSE(BMFontConfig::parse(text, font, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Everything a font file gave, on one line.
std::string readBack(const BMFontConfig& f) {
    std::string out = format("lh %g base %g scale %dx%d pages", f.lineHeight, f.base, f.scaleW, f.scaleH);
    for (const std::string& page : f.pages) out += " [" + page + "]";
    for (const auto& [code, ch] : f.chars)
        out += format(" | %u: %g,%g %gx%g off %g,%g adv %g p%d", static_cast<unsigned>(code), ch.rect.origin.x,
                      ch.rect.origin.y, ch.rect.size.width, ch.rect.size.height, ch.xOffset, ch.yOffset, ch.xAdvance,
                      ch.page);
    for (const auto& [pair, amount] : f.kernings)
        out += format(" | kern %u-%u %g", static_cast<unsigned>(pair.first), static_cast<unsigned>(pair.second), amount);
    return out;
}

// Font files as tools and hands write them: how each line splits into its
// tag and pairs, which value a key keeps, how numbers read, and which line
// a fault is reported on.
TEST(BMFontFormat, EachLineReadsAsItsPairsSay) {
    const std::string common = "common lineHeight=20\n";
    struct Case {
        const char* what;
        std::string text;
        std::string read;  // readBack, or the error
    };
    const Case cases[] = {
        {"the last of a repeated key", "common lineHeight=20 base=3 lineHeight=30\n", "lh 30 base 3 scale 0x0 pages"},
        {"base defaults to the line height", "common lineHeight=20\n", "lh 20 base 20 scale 0x0 pages"},
        {"carriage returns and tabs", "common\tlineHeight=20\tscaleW=64\r\nchar id=65\tx=3\r\n",
         "lh 20 base 20 scale 64x0 pages | 65: 3,0 0x0 off 0,0 adv 0 p0"},
        {"no line feed at the end", "common lineHeight=20 scaleH=9", "lh 20 base 20 scale 0x9 pages"},
        {"a quoted value keeps its spaces and signs",
         common + "page id=1 file=\"my font=2.png\"\npage id=0 file=\"\"\n",
         "lh 20 base 20 scale 0x0 pages [] [my font=2.png]"},
        {"signs, white space and large numbers",
         common + "char id=66 x=-4 y=+5 width=\" 6\" height=99999999999999999999 xoffset=-99999999999999999999\n",
         "lh 20 base 20 scale 0x0 pages | 66: -4,5 6x9.22337e+18 off -9.22337e+18,0 adv 0 p0"},
        {"a value that is no whole number reads as absent",
         common + "char id=67 x=12px y= width=1=2 height=- xadvance=0x10 page=\"\"\n",
         "lh 20 base 20 scale 0x0 pages | 67: 0,0 0x0 off 0,0 adv 0 p0"},
        {"a number ends at a NUL", common + std::string("char id=68 x=7\0junk y=2\n", 25),
         "lh 20 base 20 scale 0x0 pages | 68: 7,2 0x0 off 0,0 adv 0 p0"},
        {"the last line of a repeated char", common + "char id=69 x=1\nchar id=69 x=2\n",
         "lh 20 base 20 scale 0x0 pages | 69: 2,0 0x0 off 0,0 adv 0 p0"},
        {"a key may hold a tab", common + "char id=70 a\tb=1 x=5\n",
         "lh 20 base 20 scale 0x0 pages | 70: 5,0 0x0 off 0,0 adv 0 p0"},
        {"lines starting blank and unknown tags carry nothing",
         " garbage\n\tmore = =\n\ninfo face=\"x\" size=3\n" + common + "kernings count=1\nkerning first=1 second=2 amount=-3\n",
         "lh 20 base 20 scale 0x0 pages | kern 1-2 -3"},
        {"a tag alone", "common\n", "no line height on line 1"},
        {"a line height of nothing", "common lineHeight=\n", "no line height on line 1"},
        {"a negative line height", "common lineHeight=-2\n", "no line height on line 1"},
        {"no common line", "info face=x\n", "no \"common\" line"},
        {"nothing at all", "", "no \"common\" line"},
        {"a pair without =", common + "info face\n", "malformed line 2"},
        {"a key with a space", common + "\n" + "char id=1 bad key=1\n", "malformed line 3"},
        {"an open quote", common + "page id=0 file=\"open\n", "malformed line 2"},
        {"an unknown tag is still read", common + "whatever a=\"b\n", "malformed line 2"},
        {"a page beyond 255", common + "page id=256 file=x\n", "malformed page on line 2"},
        {"a page without a file", common + "page id=0\n", "malformed page on line 2"},
        {"a char beyond Unicode", common + "char id=1114112\n", "malformed char on line 2"},
        {"a char below zero", common + "char id=-1\n", "malformed char on line 2"},
        {"a kerning without its amount", common + "kerning first=1 second=2\n", "malformed kerning on line 2"},
        {"the first fault counts", common + "page id=0\nchar id=x\n", "malformed page on line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BMFontConfig font;
        std::string error;
        const bool ok = BMFontConfig::parse(c.text, font, &error);
        EXPECT_EQ(ok ? readBack(font) : error, c.read);
        EXPECT_EQ(ok, error.empty());
    }
}

}  // namespace
}  // namespace restest
