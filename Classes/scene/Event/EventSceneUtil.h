#pragma once
// The one factory through which the title, the gallery, the checkpoint list,
// the retry flow and the lap ends create an event scene
// (EventSceneUtil::CreateEventScene, declared with the other scenes'
// factories), and the check of the steps it starts a lap at.
#include "scene/SceneFactories.h"

namespace EventSceneUtil {
// `step` when a scene of `lap` can start there: step 2 (0 stands for it)
// or the step of a checkpoint row of that lap. Otherwise 2.
int EntryStep(int lap, int step);
}  // namespace EventSceneUtil
