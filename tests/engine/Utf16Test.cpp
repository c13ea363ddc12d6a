/*
 * Checks the engine's UTF-8 and UTF-16 conversions in both directions, with a table of byte
 * strings for decoding and hand-built lone surrogates for encoding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf16.h"

namespace {

struct Utf8Case {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

// Valid text converts exactly and back again; each maximal invalid subsequence
// becomes one U+FFFD and the text after it survives.
TEST(Utf16, Utf8ToUtf16) {
    const std::u16string bad = u"\uFFFD";
    // A truncated but so far valid prefix counts as one error, so E5 A4 before "z" gives one
    // U+FFFD; in E0 80 AF the 80 cannot follow E0, so each byte is replaced separately, giving
    // three.
    const std::vector<Utf8Case> cases = {
        {"empty", "", u""},
        {"ascii", "Night drive 42%", u"Night drive 42%"},
        {"japanese", "夜の峠、止まるな。", u"夜の峠、止まるな。"},
        {"outside the BMP", "車🚗𠮷", u"車\U0001F697\U00020BB7"},
        {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"stray continuation", "a\x80z", u"a" + bad + u"z"},
        {"truncated at the end", "a\xE5\xA4", u"a" + bad},
        {"truncated before ascii", "\xE5\xA4z", bad + u"z"},
        {"truncated four-byte", "\xF0\x9F\x9Az", bad + u"z"},
        {"overlong two-byte", "\xC0\xAF", bad + bad},
        {"overlong three-byte", "\xE0\x80\xAF", bad + bad + bad},
        {"encoded surrogate", "\xED\xA0\x80", bad + bad + bad},
        {"surrogate pair as CESU-8", "\xED\xA0\xBD\xED\xBA\x97", bad + bad + bad + bad + bad + bad},
        {"past U+10FFFF", "\xF4\x90\x80\x80", bad + bad + bad + bad},
        {"invalid lead bytes", "\xF5\xFF\xFE", bad + bad + bad},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.what;
        // Replacement loses the original bytes, so only cases expecting no U+FFFD can be converted
        // back.
        if (c.utf16.find(u'\uFFFD') == std::u16string::npos) {
            EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.what << " (back)";
        }
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::string bad = "\xEF\xBF\xBD";
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(u"a") + char16_t(0xD83D) + u"b"), "a" + bad + "b");
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, char16_t(0xDE97))), bad);
    // Low before high does not pair, so each unit is replaced; in the order D83D DE97 they would
    // encode U+1F697.
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string{char16_t(0xDE97), char16_t(0xD83D)}), bad + bad);
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, char16_t(0xD83D))), bad);
}

}  // namespace
