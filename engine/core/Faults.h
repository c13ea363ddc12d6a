#pragma once
// Fault injection for tests: named points in the engine that fail on demand
// ("the next colour-layer init fails"). Modules name their own points.
#include <string>

namespace engine::faults {

// Arms `point` to fail the next `count` times it is checked.
void failNext(const std::string& point, int count = 1);
// Checked by the engine at the point; consumes one armed failure.
bool shouldFail(const std::string& point);
// How many failures are still armed at `point`.
int armed(const std::string& point);
void clear();

}  // namespace engine::faults
