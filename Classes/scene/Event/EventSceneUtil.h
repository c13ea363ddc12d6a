#pragma once
// The one factory through which the title, the gallery, the checkpoint list,
// the retry flow and the lap ends create an event scene.
#include "engine/core/Scene.h"

namespace EventSceneUtil {
// A new scene, not yet running, holding the event scene of `lap` created for
// start step `step`: lap 1 to 4 give the second to fifth scenes, anything
// else the first. The lap and the step usually come from the save file, so
// they are checked first: an unknown lap, or a step at which the lap cannot
// be entered (see EntryStep), starts that lap (the first one for an unknown
// lap) at step 2, with a log line.
engine::Scene* CreateEventScene(int lap, int step);

// `step` when a scene of `lap` can start there: step 2 (0 stands for it)
// or the step of a checkpoint row of that lap. Otherwise 2.
int EntryStep(int lap, int step);
}  // namespace EventSceneUtil
