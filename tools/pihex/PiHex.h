#pragma once
// The fractional hexadecimal digits of pi, computed exactly with Machin's
// formula pi = 16 atan(1/5) - 4 atan(1/239) on a fixed-point number of 32-bit
// words. Used to generate the cipher's initial tables and, by the tests, to
// check the committed copy of those tables.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pihex {

// A fixed-point number: word 0 is the integer part, words 1.. the fraction,
// most significant first.
using Fixed = std::vector<uint32_t>;

inline void divide(Fixed& x, uint32_t d) {
    uint64_t rem = 0;
    for (uint32_t& w : x) {
        uint64_t cur = (rem << 32) | w;
        w = static_cast<uint32_t>(cur / d);
        rem = cur % d;
    }
}

inline void add(Fixed& acc, const Fixed& x) {
    uint64_t carry = 0;
    for (size_t i = acc.size(); i-- > 0;) {
        uint64_t sum = uint64_t(acc[i]) + x[i] + carry;
        acc[i] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
    }
}

inline void subtract(Fixed& acc, const Fixed& x) {
    int64_t borrow = 0;
    for (size_t i = acc.size(); i-- > 0;) {
        int64_t diff = int64_t(acc[i]) - x[i] - borrow;
        borrow = diff < 0 ? 1 : 0;
        acc[i] = static_cast<uint32_t>(diff + (borrow << 32));
    }
}

inline bool isZero(const Fixed& x) {
    for (uint32_t w : x)
        if (w) return false;
    return true;
}

// multiplier * atan(1/x) = multiplier * sum (-1)^k / ((2k+1) x^(2k+1)).
inline Fixed arctanInverse(uint32_t x, uint32_t multiplier, size_t words) {
    Fixed sum(words, 0), power(words, 0), term(words, 0);
    power[0] = multiplier;
    divide(power, x);  // multiplier / x
    const uint32_t xx = x * x;
    for (uint32_t k = 0; !isZero(power); ++k) {
        term = power;
        divide(term, 2 * k + 1);
        if (k % 2 == 0) add(sum, term); else subtract(sum, term);
        divide(power, xx);
    }
    return sum;
}

// The first `count` 32-bit words of the fractional part of pi
// (0x243F6A88, 0x85A308D3, ...).
inline std::vector<uint32_t> piFractionWords(size_t count) {
    const size_t guard = 4;  // truncation errors stay well inside these
    const size_t words = 1 + count + guard;
    Fixed pi = arctanInverse(5, 16, words);
    subtract(pi, arctanInverse(239, 4, words));
    return std::vector<uint32_t>(pi.begin() + 1, pi.begin() + 1 + static_cast<std::ptrdiff_t>(count));
}

}  // namespace pihex
