#pragma once
// Strict number parsing for the command line and scripts: the whole token
// must be the number, with nothing before or after it.
#include <cstdint>
#include <optional>
#include <string>

namespace host {

std::optional<int64_t> parseInteger(const std::string& token);
// A finite decimal number ("nan" and "inf" are refused).
std::optional<double> parseDecimal(const std::string& token);

}  // namespace host
