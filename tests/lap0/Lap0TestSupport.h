#pragma once
// Shared set-up of the first lap's tests: the lap fixture over the first
// event scene, with the retry and restart steps the route runs share.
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

class Lap0Test : public laptest::LapTest<EventScene> {
protected:
    // The base plays a bad ending the scene handed over.
    bool handedOver(EventScene* s) const {
        // 11 to 38: the bad ending's part of the base (39 on: after a choice).
        return s->sceneStep == EventScene::kStepBaseControl && s->baseStep >= 11 && s->baseStep <= 38;
    }
    // Steps until the base waits for the answer to the retry question with
    // its buttons grown in (reading its texts on), then taps `answer` and yes.
    bool answerRetry(EventScene* s, int answer) {
        auto ready = [&](int baseStep, int tag) {
            Node* button = s->getChildByTag(tag);
            return s->baseStep == baseStep && button && button->isVisible() && button->getNumberOfRunningActions() == 0;
        };
        if (testsupport::readUntil(
                *driver, s, [&] { return ready(30, 34 + answer); }, 3000) < 0)
            return false;
        tap(testsupport::centreOf(s->getChildByTag(34 + answer)));
        if (driver->stepUntil([&] { return ready(34, 44); }, 600) < 0) return false;
        tap(testsupport::centreOf(s->getChildByTag(44)));
        return true;
    }
    // Steps through the black joint scene into the new first event scene.
    EventScene* restarted(testsupport::SaveHistory& saves) {
        auto step = [&](const std::string& name) {
            return driver->stepUntil(
                [&] {
                    saves.poll();
                    return running() == name;
                },
                1200);
        };
        if (step("JointScene") < 0 || step("EventScene") < 0) return nullptr;
        return driver->findNode<EventScene>();
    }
};

}  // namespace lap0test
