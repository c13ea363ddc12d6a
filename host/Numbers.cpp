/*
 * Leaves the conversion to strtoll and strtod, then refuses whatever those lenient functions let
 * through, so a caller gets a value or nullopt.
 */
#include "host/Numbers.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {

std::optional<int64_t> parseInteger(const std::string& token) {
    // strtoll skips leading white space, so " 7" would pass without this.
    if (token.empty() || std::isspace(static_cast<unsigned char>(token[0]))) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(token.c_str(), &end, 10);
    // "12x" leaves `end` at the x and "abc" at the start; both are refused.
    if (errno != 0 || end != token.c_str() + token.size()) return std::nullopt;
    return static_cast<int64_t>(v);
}

std::optional<double> parseDecimal(const std::string& token) {
    if (token.empty() || std::isspace(static_cast<unsigned char>(token[0]))) return std::nullopt;
    // Decimal only: strtod would also take hexadecimal floats.
    for (char c : token)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(token.c_str(), &end);
    // Too large a value, such as 1e999, sets ERANGE.
    if (errno == ERANGE || end != token.c_str() + token.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace host
