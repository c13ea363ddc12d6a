#pragma once
// Shared set-up of the first lap's tests: the lap fixture over the first
// event scene.
#include "scene/Event/EventScene.h"
#include "scene/Event/EventSceneScript.h"
#include "support/LapTestSupport.h"

namespace lap0test {

using namespace engine;

class Lap0Test : public laptest::LapTest<EventScene> {};

}  // namespace lap0test
