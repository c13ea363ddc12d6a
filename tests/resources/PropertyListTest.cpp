// Property lists: the direct scan of plain documents and the XML parser
// give every document the same tree, or the same fault.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ResourceTestSupport.h"
#include "engine/graphics/PropertyList.h"

namespace restest {
namespace {

using engine::plist::Value;

struct Reading {
    bool ok;
    std::string error;
    Value root;
};

// The error starts as a marker text, so a reader that writes to it on success can be told from one
// that leaves it alone. The flag picks the reader; both get the same bytes.
Reading read(const std::string& text, bool asXml) {
    const std::vector<unsigned char> bytes(text.begin(), text.end());
    Reading r;
    r.error = "(untouched)";
    r.ok = asXml ? engine::plist::parseAsXml(bytes, r.root, &r.error) : engine::plist::parse(bytes, r.root, &r.error);
    return r;
}

// The trees are compared even when both readings fail, so whatever a reader leaves in the root
// after a fault has to match as well.
void expectSameReading(const std::string& text) {
    const Reading plain = read(text, false), xml = read(text, true);
    EXPECT_EQ(plain.ok, xml.ok);
    EXPECT_EQ(plain.error, xml.error);
    EXPECT_TRUE(plain.root == xml.root);
}

std::string doc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

TEST(PropertyList, EveryFormOfDocumentReadsAsTheXmlParserReadsIt) {
    // Seventy arrays inside one another: both readers have to treat this depth alike, whether they
    // take it or refuse it.
    const std::string nested = [] {
        std::string t;
        for (int i = 0; i < 70; ++i) t += "<array>";
        for (int i = 0; i < 70; ++i) t += "</array>";
        return t;
    }();
    // No form states its expected outcome, since only agreement is checked, so sound and faulty
    // documents can stand side by side. The first form must stay first, because it is read again
    // by index below. The last one passes its length, 35, since a plain C string would end at the
    // zero byte inside the text.
    const std::string forms[] = {
        // What sheet packers write.
        doc("<dict><key>frames</key><dict><key>a b.png</key><dict><key>frame</key><string>{{2,2},{64,32}}</string>"
            "<key>rotated</key><false/><key>x</key><integer>-3</integer><key>r</key><real>0.5e1</real></dict></dict>"
            "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict>"),
        doc("<array><true/><false></false><string/><string></string><data>AAE=</data><date>2020-01-01</date></array>"),
        doc("<dict/>"), doc("<dict><key/><string>x</string><key>k</key><key>v</key></dict>"),
        "<plist><dict><key>a</key><string>日本語のテキスト</string></dict></plist>",
        "  \n<plist   version=\"1.0\"  x=\"y\" ><dict>\t<key>a</key>\n\t<true />\n</dict></plist>\n\n",
        // Blanks and line breaks in texts, entities, comments, CDATA.
        doc("<array><string> lead</string><string>trail </string><string>   </string><string>a\tb</string>"
            "<string>a\nb</string><string>a\r\nb</string></array>"),
        doc("<array><string>a &amp; b</string><string>&lt;&#65;</string></array>"),
        doc("<array><!-- note --><string>a<!-- in -->b</string></array>"),
        doc("<array><string><![CDATA[<x>]]></string></array>"),
        "\xEF\xBB\xBF" + doc("<dict/>"),
        // Odd markup.
        doc("<array><string a=\"1\">x</string><String>x</String><strings>x</strings></array>"),
        "<plist version='1.0'><dict/></plist>", "<plist version=\"1\" version=\"2\"><dict/></plist>",
        "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict/></plist>", "<plist><dict/></plist><plist><dict/></plist>",
        "<plist><dict/><array/></plist>", "<plist><dict/></plist >", "<plist/>", "<plist></plist>",
        "<dict/>", "<plist><dict></dictionary></plist>", "<plist><dict><key>a</key></dict></plist>",
        "<plist><dict><string>a</string></dict></plist>", "<plist><array>text<true/></array></plist>",
        "<plist><true>yes</true></plist>", "<plist><integer></integer></plist>", "<plist><integer>1x</integer></plist>",
        "<plist><real>1e999</real></plist>", "<plist><real>nan</real></plist>", "<plist><integer> 5</integer></plist>",
        "<plist><unknown/></plist>", "<plist>" + nested + "</plist>", "<plist><dict>", "", "not a list",
        std::string("<plist><string>a\0b</string></plist>", 35),
    };
    for (const std::string& text : forms) {
        SCOPED_TRACE(text);
        expectSameReading(text);
    }
    // Read directly, a plain sheet gives what it says.
    const Reading r = read(forms[0], false);
    // Agreement alone would also hold if both readers failed or misread in the same way, so this
    // part pins real values, such as 0.5e1 read as 5.
    ASSERT_TRUE(r.ok);
    const Value* frame = r.root.find("frames")->find("a b.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->find("frame")->asString(), "{{2,2},{64,32}}");
    EXPECT_FALSE(frame->find("rotated")->asBool());
    EXPECT_EQ(frame->find("x")->asNumber(), -3);
    EXPECT_EQ(frame->find("r")->asNumber(), 5);
    // Success leaves the caller's error text as it was.
    EXPECT_EQ(r.error, "(untouched)");
}

// A packer's geometry strings give the floats strtof reads from them, bit
// for bit, or fail alike.
TEST(PropertyList, GeometryNumbersAreTheFloatsStrtofReads) {
    // The reference reader: it skips braces, commas and blanks, and hands the rest to strtof. It
    // fails on text that is no number, on a value too many, on one that is not finite, and at the
    // end on too few. In {5x,1} it takes 5, then strtof cannot move past the x.
    const auto byStrtof = [](const std::string& text, size_t count, std::vector<float>& out) {
        const char* p = text.c_str();
        while (*p) {
            // The loop condition keeps the terminator away from strchr, which would count it as
            // found. A vertical tab is not in this set, but strtof skips it as leading white
            // space, so {+4,\v5} still gives 4 and 5.
            if (std::strchr("{}, \t\n\r", *p)) {
                ++p;
                continue;
            }
            char* end = nullptr;
            const float v = std::strtof(p, &end);
            // The count is checked before the value is stored, so {1,2,3} with a count of 2 fails
            // at the 3.
            if (end == p || out.size() == count || !std::isfinite(v)) return false;
            out.push_back(v);
            p = end;
        }
        return out.size() == count;
    };
    // Some integers need more digits than a float holds: 16777217 is 2^24 + 1 and becomes
    // 16777216, and 99999999 becomes 100000000. The empty text with a count of 0 succeeds with
    // nothing read.
    const std::pair<const char*, size_t> texts[] = {
        {"{{2,2},{640,960}}", 4}, {"{-0,0}", 2}, {"{1234567,-7654321}", 2}, {"{12345678,16777217}", 2},
        {"{99999999,1}", 2}, {"{007,-5}", 2}, {"{ 3 , 4 }", 2}, {"{1e3,0x10}", 2}, {"{2.5,-.5}", 2},
        {"{5x,1}", 2}, {"{-,1}", 2}, {"{1,2,3}", 2}, {"{1}", 2}, {"{inf,1}", 2}, {"{+4,\v5}", 2}, {"", 0},
    };
    for (const auto& [text, count] : texts) {
        SCOPED_TRACE(text);
        // Four is the largest count in the table; a longer entry needs a larger array.
        float got[4] = {};
        std::vector<float> want;
        const bool read = engine::plist::parseNumbers(text, count, got);
        // Stops here on a difference, because after a success both sides hold exactly count values
        // and the loop below indexes them.
        ASSERT_EQ(read, byStrtof(text, count, want));
        if (!read) continue;
        // Bytes are compared because == takes -0 and 0 as equal, which would hide a lost sign in
        // {-0,0}.
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(float)), 0) << i;
    }
}

// Every sheet the stand-in assets hold reads the same both ways.
TEST_F(ResourceTest, EveryStandInSheetReadsAsTheXmlParserReadsIt) {
    // One known sheet locates the tree: dropping the file name and then the title directory leaves
    // the Image directory to walk.
    const std::filesystem::path images = std::filesystem::path(
        engine::FileUtils::getInstance()->fullPathForFilename("Image/title/title1@2x.plist")).parent_path().parent_path();
    int sheets = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(images)) {
        if (entry.path().extension() != ".plist") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        expectSameReading(std::string(std::istreambuf_iterator<char>(in), {}));
        ++sheets;
    }
    // Without this a walk that found no sheets would pass, having compared nothing.
    EXPECT_GT(sheets, 10);
}

}  // namespace
}  // namespace restest
