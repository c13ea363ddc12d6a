/*
 * Keeps a count of armed failures per point name in one process-wide map; shouldFail takes one off
 * and drops the entry at zero.
 */
#include "engine/core/Faults.h"

#include <map>

namespace engine::faults {
namespace {
std::map<std::string, int>& points() {
    static std::map<std::string, int> p;
    return p;
}
}  // namespace

// Counts add up: arming 1 and then 2 fails the next three checks.
void failNext(const std::string& point, int count) { points()[point] += count; }

bool shouldFail(const std::string& point) {
    auto it = points().find(point);
    if (it == points().end() || it->second <= 0) return false;
    if (--it->second == 0) points().erase(it);
    return true;
}

int armed(const std::string& point) {
    auto it = points().find(point);
    return it == points().end() ? 0 : it->second;
}

void clear() { points().clear(); }

}  // namespace engine::faults
