/*
 * Picks the key text for saves, taking the environment's value when it passes the check and a
 * built-in one otherwise. SaveKeyText reads the variable on every call but resolves it again only
 * after a change, keeping the result in function statics.
 */
#include "data/SaveKey.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace {

constexpr char kDefaultSaveKey[] = "n1ghtdr1v3k33pm0v1ngth3r04dn3v3rst0p5th3c4r0nth3m0unt41nafterdark";
// sizeof counts the terminating zero, hence the + 1.
static_assert(sizeof(kDefaultSaveKey) == kSaveKeyLength + 1, "the save key is 65 characters");

}  // namespace

bool IsValidSaveKey(const std::string& text) {
    if (text.size() != kSaveKeyLength) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string ResolveSaveKey(const char* variableValue) {
    if (!variableValue) return kDefaultSaveKey;
    std::string text(variableValue);
    if (IsValidSaveKey(text)) return text;
    engine::log("%s refused: a save key is exactly %zu lowercase letters or digits (this value has %zu characters); "
                "using the built-in key",
                kSaveKeyVariable, kSaveKeyLength, text.size());
    return kDefaultSaveKey;
}

std::string SaveKeyText() {
    // Remember the last value so that a refused one is reported once, not at
    // every load and save.
    static bool s_resolved = false;
    static bool s_wasSet = false;
    static std::string s_value, s_key;
    const char* value = std::getenv(kSaveKeyVariable);
    bool isSet = value != nullptr;
    // The first call has to resolve even with the variable unset: s_wasSet starts false, so
    // without s_resolved nothing would look changed and s_key would be returned empty.
    if (!s_resolved || isSet != s_wasSet || (isSet && s_value != value)) {
        s_resolved = true;
        s_wasSet = isSet;
        s_value = isSet ? value : "";
        s_key = ResolveSaveKey(value);
    }
    return s_key;
}
