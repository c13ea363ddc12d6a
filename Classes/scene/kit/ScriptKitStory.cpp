/*
 * Wraps a call so that a condition can silence it, and separately works out a text's reveal time
 * by decoding its UTF-8 and walking the characters.
 */
#include "scene/kit/ScriptKitStory.h"

#include "scene/kit/ScriptKit.h"

namespace kit {

engine::CallFunc* gated(std::function<bool()> closed, engine::CallFunc* inner) {
    if (!inner) return nullptr;
    Retained<engine::CallFunc> held(inner);
    return call(inner->getName(), [closed = std::move(closed), held] {
        // Tested when the call runs, not when it is made, so a later closing still counts.
        if (!closed()) held->execute();
    });
}

float revealSeconds(const std::string& utf8, float interval, float newlineWait, float spaceWait) {
    // Decode just enough UTF-8 to tell the characters that count apart.
    std::u32string text;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // The size check stops a cut-off last character from reading past the end.
        for (int k = 1; k < n && i + static_cast<size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        text.push_back(cp);
        i += static_cast<size_t>(n);
    }
    float t = 0.0f;
    float last = 0.0f;
    bool period = false;
    bool comma = false;
    for (char32_t c : text) {
        bool advance = true;
        if (c == U'\u3000') {
            t += spaceWait;
            advance = false;
        } else if (c == U'\n') {
            t += newlineWait;
            advance = false;
            period = comma = false;
        } else if (c == U' ') {
            advance = false;
        }
        // Charged on the character after the mark: at interval 0.1, "あ。い" reaches 0.1, 0.2, then
        // 0.2 + 0.3 + 0.1 = 0.6.
        if (period) t += interval * 3.0f;
        if (comma) t += interval * 2.0f;
        period = c == U'。';
        comma = c == U'、';
        if (advance) {
            t += interval;
            last = t;
        }
    }
    // Unlike t, this leaves out waits after the last drawn letter; empty text gives 0.
    return last;
}

}  // namespace kit
