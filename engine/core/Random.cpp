/*
 * Each draw steps one 64-bit counter kept in world state and scrambles a copy of it, so the seed
 * alone fixes the sequence.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {

struct RandomState {
    uint64_t seed = Random::kDefaultSeed;
    uint64_t state = Random::kDefaultSeed;
};

RandomState& state() { return world::state<RandomState>("random"); }

}  // namespace

void Random::seed(uint64_t value) {
    RandomState& s = state();
    s.seed = value;
    s.state = value;
}

uint64_t Random::seedValue() { return state().seed; }

uint64_t Random::next() {
    // Unsigned addition wraps at 2^64, and since the step is odd the counter passes through every
    // value before repeating.
    uint64_t z = (state().state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Random::uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

}  // namespace engine
