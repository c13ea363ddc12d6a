#pragma once
// Counts the heap allocations the process makes: the bench binary replaces
// the global operator new and delete, so every allocation of the game and
// the engine passes through the counter.
#include <cstdint>

namespace bench {

// Allocations made so far (operator new of any form).
uint64_t allocations();

}  // namespace bench
