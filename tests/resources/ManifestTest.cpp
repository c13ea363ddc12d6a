// The manifest reader: a sheet line that names a sheet listed earlier goes
// on with that sheet, so separate blocks can add frames to one sheet; the
// names stay unique.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Manifest.h"

namespace {

// readManifest takes a path, so the text goes through a temporary file, removed whether or not the
// reading worked. When none can be made the result is also false, with error left as it was.
bool readText(const std::string& text, assetgen::Manifest& out, std::string* error) {
    char path[] = "/tmp/nightdrive_manifest_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    // The stream is a temporary that ends with this statement, so the text is flushed before
    // readManifest opens the file.
    std::ofstream(path) << text;
    const bool ok = assetgen::readManifest(path, out, error);
    std::remove(path);
    return ok;
}

TEST(Manifest, ASheetListedAgainTakesTheFramesOfTheLaterBlock) {
    assetgen::Manifest m;
    std::string error;
    ASSERT_TRUE(readText("sheet Image/a/a@2x.plist Image/a/a@2x.png\nframe one.png 10 10\n"
                         "sheet Image/b/b@2x.plist Image/b/b@2x.png\nframe two.png 10 10\n"
                         "sheet Image/a/a@2x.plist Image/a/a@2x.png\nframe three.png 10 10\n",
                         m, &error))
        << error;
    ASSERT_EQ(m.sheets.size(), 2u);
    ASSERT_EQ(m.sheets[0].frames.size(), 2u);
    // The third block names sheet a again, so its frame lands behind one.png in sheets[0].
    EXPECT_EQ(m.sheets[0].frames[1].name, "three.png");
    EXPECT_EQ(m.sheets[1].frames.size(), 1u);
}

TEST(Manifest, NamesStayUnique) {
    struct Case {
        const char* text;
        const char* why;
    };
    // The first case repeats a plist with a different image, which is refused rather than
    // continued. The second matches both paths, so the block continues the sheet, but its frame
    // name is already taken there.
    const Case cases[] = {
        {"sheet Image/a/a@2x.plist Image/a/a@2x.png\nframe one.png 10 10\n"
         "sheet Image/a/a@2x.plist Image/a/other@2x.png\nframe two.png 10 10\n",
         "listed twice: Image/a/a@2x.plist"},
        {"sheet Image/a/a@2x.plist Image/a/a@2x.png\nframe one.png 10 10\n"
         "sheet Image/a/a@2x.plist Image/a/a@2x.png\nframe one.png 10 10\n",
         "frame listed twice: one.png"},
    };
    for (const Case& c : cases) {
        assetgen::Manifest m;
        std::string error;
        EXPECT_FALSE(readText(c.text, m, &error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

}  // namespace
