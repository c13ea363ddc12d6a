#pragma once
// Shared set-up of the fourth lap's tests: the lap fixture over the fourth
// event scene entered the way the game enters it.
#include "scene/Event/lap3/EventScene4.h"
#include "scene/Event/lap3/EventScene4Script.h"
#include "scene/Event/EventSceneUtil.h"
#include "support/LapTestSupport.h"

namespace lap3test {

using namespace engine;

// The fourth event scene as the game enters it for a start step.
inline Scene* enteredScene(int step) { return EventSceneUtil::CreateEventScene(3, step); }

class Lap3Test : public laptest::LapTest<EventScene4, &enteredScene> {};

using laptest::framesOf;

}  // namespace lap3test
