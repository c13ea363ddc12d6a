#include "host/TextWidth.h"

#include <locale.h>
#include <wchar.h>

namespace host {
namespace {

// One UTF-8 sequence starting at `at`: its code point and length. A bad
// byte counts as one letter of its own (U+FFFD), so nothing is lost.
char32_t decode(const std::string& s, size_t at, size_t& length) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    length = n;
    return c;
}

// Without a UTF-8 locale on the machine: the wide blocks Japanese text uses.
int fallbackColumns(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return 0;
    if ((c >= 0x0300 && c < 0x0370) || c == 0x200B || (c >= 0xFE00 && c < 0xFE10)) return 0;
    const bool wide = (c >= 0x1100 && c < 0x1160) || (c >= 0x2E80 && c < 0x303F) || (c >= 0x3041 && c < 0x33FF) ||
                      (c >= 0x3400 && c < 0x4DC0) || (c >= 0x4E00 && c < 0xA4D0) || (c >= 0xAC00 && c < 0xD7A4) ||
                      (c >= 0xF900 && c < 0xFB00) || (c >= 0xFE30 && c < 0xFE50) || (c >= 0xFF00 && c < 0xFF61) ||
                      (c >= 0xFFE0 && c < 0xFFE7) || (c >= 0x1F300 && c < 0x1FB00) || (c >= 0x20000 && c < 0x3FFFE);
    return wide ? 2 : 1;
}

// wcwidth answers for the locale of the calling thread; this one is
// switched to UTF-8 for the call only.
locale_t utf8Locale() {
    static const locale_t loc = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
        return static_cast<locale_t>(nullptr);
    }();
    return loc;
}

}  // namespace

int columnsOf(char32_t c) {
    locale_t loc = utf8Locale();
    if (!loc) return fallbackColumns(c);
    locale_t before = uselocale(loc);
    int w = wcwidth(static_cast<wchar_t>(c));
    uselocale(before);
    if (w < 0) return c < 0x20 || (c >= 0x7F && c < 0xA0) ? 0 : 1;  // unassigned: one column
    return w;
}

int displayWidth(const std::string& text) {
    int width = 0;
    for (size_t at = 0, n = 0; at < text.size(); at += n) width += columnsOf(decode(text, at, n));
    return width;
}

std::string fitWidth(const std::string& text, int width) {
    if (width <= 0) return std::string();
    if (displayWidth(text) <= width) return text;
    std::string out;
    int used = 0;
    for (size_t at = 0, n = 0; at < text.size(); at += n) {
        const int w = columnsOf(decode(text, at, n));
        if (used + w > width - 1) break;
        out.append(text, at, n);
        used += w;
    }
    return out + "~";
}

std::vector<std::string> wrapWidth(const std::string& text, int width, int indent) {
    std::vector<std::string> lines(1);
    if (width <= 0) return lines;
    if (indent >= width) indent = 0;
    int used = 0;
    for (size_t at = 0, n = 0; at < text.size(); at += n) {
        const int w = columnsOf(decode(text, at, n));
        if (used + w > width && used > indent) {
            lines.emplace_back(static_cast<size_t>(indent), ' ');
            used = indent;
            if (text[at] == ' ') continue;  // a space at the break goes
        }
        lines.back().append(text, at, n);
        used += w;
    }
    return lines;
}

std::string padRight(const std::string& text, int width) {
    const int w = displayWidth(text);
    return w >= width ? text : text + std::string(static_cast<size_t>(width - w), ' ');
}

}  // namespace host
