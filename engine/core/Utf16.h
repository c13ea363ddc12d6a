#pragma once
// UTF-8 <-> UTF-16 conversion. Text lengths and letter indices of labels
// count UTF-16 code units.
#include <string>

namespace engine {

// A malformed byte becomes U+FFFD; code points above U+FFFF become
// surrogate pairs.
std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

}  // namespace engine
