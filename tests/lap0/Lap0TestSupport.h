#pragma once
// Shared set-up of the first lap's tests: the lap fixture over the first
// event scene, with the retry and restart steps the route runs share.
#include <string>
#include <vector>

#include "scene/Event/EventScene.h"
#include "scene/Event/EventSceneScript.h"
#include "support/LapRoutes.h"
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

class Lap0Test : public laptest::LapTest<EventScene> {
protected:
    // The base plays a bad ending the scene handed over.
    bool handedOver(EventScene* s) const { return testsupport::badEndingRunning(s); }
    // Steps until the base waits for the answer to the retry question with
    // its buttons grown in (reading its texts on), then taps `answer` and yes.
    bool answerRetry(EventScene* s, int answer) { return testsupport::answerRetry(*driver, s, answer); }
    // Steps through the black joint scene into the new first event scene.
    EventScene* restarted(testsupport::SaveHistory& saves) {
        return testsupport::restartedAs<EventScene>(*driver, saves, "EventScene");
    }
};

}  // namespace lap0test
