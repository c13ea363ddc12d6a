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

}  // namespace
}  // namespace restest
