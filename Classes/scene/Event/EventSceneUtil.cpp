#include "scene/Event/EventSceneUtil.h"

#include "data/CheckPointData.h"
#include "engine/core/Log.h"
#include "scene/SceneFactories.h"

namespace {

constexpr int kFirstStoryStep = 2;
constexpr int kLapCount = 5;

bool knownLap(int lap) { return lap >= 0 && lap < kLapCount; }

}  // namespace

int EventSceneUtil::EntryStep(int lap, int step) {
    if (!knownLap(lap) || step == 0 || step == kFirstStoryStep) return kFirstStoryStep;
    if (CheckPointData::getInstance().SearchIndex(CheckPointData::SceneEvent, lap, step) >= 0) return step;
    return kFirstStoryStep;
}

engine::Scene* EventSceneUtil::CreateEventScene(int lap, int step) {
    // A lap or step read from a damaged or foreign save must not start a
    // scene in the middle of a step script it was never meant to enter.
    const int start = EntryStep(lap, step);
    if (!knownLap(lap) || (start != step && step != 0))
        engine::log("event scene: lap %d step %d cannot be entered; starting lap %d at step %d", lap, step,
                    knownLap(lap) ? lap : 0, start);
    switch (lap) {
    case 1:
        return scenes::lap1(start);
    case 2:
        return scenes::lap2(start);
    case 3:
        return scenes::lap3(start);
    case 4:
        return scenes::lap4(start);
    default:
        return scenes::lap0(start);
    }
}
