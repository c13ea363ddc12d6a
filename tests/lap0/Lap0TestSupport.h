#pragma once
// Shared set-up of the first lap's tests: the lap fixture over the first
// event scene.
#include <string>
#include <vector>

#include "scene/Event/EventScene.h"
#include "scene/Event/EventSceneScript.h"
#include "support/LapTestSupport.h"

namespace lap0test {

using namespace engine;

// `names` appear in `all` in this order (others may lie between).
inline void expectInOrder(const std::vector<std::string>& all, const std::vector<std::string>& names) {
    size_t at = 0;
    for (const std::string& n : names) {
        while (at < all.size() && all[at] != n) ++at;
        ASSERT_LT(at, all.size()) << "missing, in order: " << n;
        ++at;
    }
}

// The retry and restart steps are the lap fixture's.
class Lap0Test : public laptest::LapTest<EventScene> {};

}  // namespace lap0test
