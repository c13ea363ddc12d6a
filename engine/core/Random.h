#pragma once
// The engine's random source: uniform floats in [0, 1) from a small 64-bit
// generator of our own (splitmix64), so that one seed gives the same draws
// on every machine and with every C library. A world reset re-seeds it with
// kDefaultSeed; the desktop host seeds it from --seed or from the clock.
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 20240601;

    static void seed(uint64_t value);
    // The seed given last (kDefaultSeed after a reset).
    static uint64_t seedValue();
    // The next 64 random bits.
    static uint64_t next();
    // Uniform in [0, 1): the top 24 bits of the next draw, so every value is
    // an exact float and 1.0 never comes out.
    static float uniform();
};

}  // namespace engine
