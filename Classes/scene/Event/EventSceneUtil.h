#pragma once
// The one factory through which the title, the gallery, the checkpoint list,
// the retry flow and the lap ends create an event scene.
#include "engine/Scene.h"

namespace EventSceneUtil {
// A new scene, not yet running, holding the event scene of `lap` created for
// start step `step`.
engine::Scene* CreateEventScene(int lap, int step);
}  // namespace EventSceneUtil
