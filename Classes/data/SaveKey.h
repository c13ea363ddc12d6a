#pragma once
// The key of both save files: a text of 65 lowercase letters and digits whose
// 66 bytes, terminating zero included, are the cipher key. It comes from the
// environment variable NIGHTDRIVE_SAVE_KEY when that holds a valid key, else
// from the built-in default. The key itself is never logged.
#include <string>

constexpr size_t kSaveKeyLength = 65;
constexpr const char* kSaveKeyVariable = "NIGHTDRIVE_SAVE_KEY";

// True for exactly 65 characters, each a lowercase letter or a digit.
bool IsValidSaveKey(const std::string& text);

// The key for a value of the variable (null: unset). An invalid value is
// refused with a log line and the default is used.
std::string ResolveSaveKey(const char* variableValue);

// The key in use now, from the environment. A refusal is logged once per value.
std::string SaveKeyText();
