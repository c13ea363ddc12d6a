/*
 * Converts text between UTF-8, UTF-16 and code points, putting U+FFFD in place of malformed input
 * instead of failing. UTF-8 is decoded only in utf8ToUtf16; utf8ToCodePoints reads its result
 * through nextCodePoint, which utf16ToUtf8 uses as well, so surrogates are handled alike in both.
 */
#include "engine/core/Utf16.h"

namespace engine {
namespace {

// Does not check its input: nextCodePoint has already removed lone surrogates. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point at `i` (a surrogate pair taken whole, an unpaired
// surrogate as U+FFFD); `i` moves past it.
char32_t nextCodePoint(std::u16string_view in, size_t& i) {
    const char32_t unit = in[i++];
    // A high surrogate is joined only to a low one right behind it. Otherwise just one unit is
    // consumed, and the next is read on its own.
    if (unit >= 0xD800 && unit <= 0xDBFF && i < in.size() && in[i] >= 0xDC00 && in[i] <= 0xDFFF)
        return 0x10000 + ((unit - 0xD800) << 10) + (in[i++] - 0xDC00);
    if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
    return unit;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view in) {
    std::u16string out;
    // Enough for any input: no byte yields more than one unit, and four-byte forms yield two.
    out.reserve(in.size());
    const size_t n = in.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        size_t length = 0;
        char32_t cp = 0;
        // The range allowed for the second byte rules out overlong forms,
        // surrogates and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        // C0, C1, F5 and above, and stray continuation bytes match no range and cost one byte
        // each.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        size_t taken = 1;
        while (taken < length && i + taken < n) {
            const auto c = static_cast<unsigned char>(in[i + taken]);
            const unsigned char lo = taken == 1 ? low : 0x80;
            const unsigned char hi = taken == 1 ? high : 0xBF;
            // The offending byte stays unread and starts the next sequence: E2 82 41 gives one
            // U+FFFD, then "A".
            if (c < lo || c > hi) break;
            cp = (cp << 6) | (c & 0x3F);
            ++taken;
        }
        i += taken;
        if (taken < length) {
            out += u'\uFFFD';
        } else if (cp >= 0x10000) {
            // U+1F600 leaves F600 here: the top ten bits give D83D, the low ten DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view in) {
    std::string out;
    // A lone unit needs at most three bytes, and a surrogate pair needs four for two units, so
    // this never falls short.
    out.reserve(in.size() * 3);
    for (size_t i = 0; i < in.size();) appendUtf8(out, nextCodePoint(in, i));
    return out;
}

std::u32string utf8ToCodePoints(std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    std::u32string out;
    for (size_t i = 0; i < units.size();) out += nextCodePoint(units, i);
    return out;
}

}  // namespace engine
