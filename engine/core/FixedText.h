/*
 * The text lives in a zero-terminated array inside the object, so storing one allocates nothing.
 * Every write goes through assign, which cuts and terminates; reads, comparisons and searches go
 * through view, which measures up to the first zero byte.
 */
#pragma once
// A short text held in place, for records kept in rings: at most N - 1
// bytes, longer texts cut there. Compares and prints as a string.
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

// N includes the terminator, so it must be at least 1; FixedText<32> holds up to 31 bytes.
template <size_t N>
struct FixedText {
    char chars[N] = {};

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }  // NOLINT: converts like a string
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    void assign(std::string_view text) {
        const size_t n = text.size() < N - 1 ? text.size() : N - 1;
        // An empty view may carry a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(chars, text.data(), n);
        // Bytes of an earlier, longer text may remain behind this terminator, so the raw arrays of
        // two equal texts can differ.
        chars[n] = '\0';
    }
    const char* c_str() const { return chars; }
    // A zero byte inside the assigned text ends it here, whatever length was copied.
    std::string_view view() const { return std::string_view(chars); }
    std::string str() const { return std::string(chars); }
    operator std::string() const { return str(); }  // NOLINT: reads like a string
    operator std::string_view() const { return view(); }  // NOLINT
    bool empty() const { return chars[0] == '\0'; }

    // Compares what was stored: a 40-byte string put into a FixedText<32> no longer equals the
    // original.
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(std::string_view a, const FixedText& b) { return a == b.view(); }
    friend bool operator==(const FixedText& a, const char* b) { return a.view() == std::string_view(b); }
    friend bool operator==(const char* a, const FixedText& b) { return std::string_view(a) == b.view(); }
    friend bool operator==(const FixedText& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const std::string& a, const FixedText& b) { return a == b.view(); }
    // Without this exact match, two FixedTexts would fit both string_view overloads equally well
    // and the call would be ambiguous.
    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    template <typename T>
    friend bool operator!=(const FixedText& a, const T& b) {
        return !(a == b);
    }
    size_t size() const { return view().size(); }
    size_t rfind(std::string_view s, size_t pos = std::string_view::npos) const { return view().rfind(s, pos); }
    size_t find(std::string_view s, size_t pos = 0) const { return view().find(s, pos); }

    // Joining yields a std::string, so the result is not cut to N.
    friend std::string operator+(const FixedText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(std::string_view a, const FixedText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const FixedText& a, const std::string& b) { return a.str().append(b); }
    friend std::string operator+(const std::string& a, const FixedText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const FixedText& a, const char* b) { return a.str().append(b); }
    friend std::string operator+(const char* a, const FixedText& b) { return std::string(a).append(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const FixedText& t) { return out << t.view(); }
};

}  // namespace engine
