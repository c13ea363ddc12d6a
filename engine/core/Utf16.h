#pragma once
// UTF-8 <-> UTF-16 conversion, the one the whole engine uses: label lengths
// and letter indices count UTF-16 code units, and Java strings are built from
// UTF-16.
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to UTF-16. Each maximal invalid subsequence (stray or missing
// continuation bytes, overlong forms, encoded surrogates, values past
// U+10FFFF) becomes one U+FFFD; code points above U+FFFF become surrogate
// pairs.
std::u16string utf8ToUtf16(std::string_view utf8);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);
// The code points of UTF-8 text, malformed runs as U+FFFD as above.
std::u32string utf8ToCodePoints(std::string_view utf8);

}  // namespace engine
