#pragma once
// The headers nearly every suite's files include, compiled once a suite
// instead of once a file: GoogleTest, the engine with its test driver, the
// game's test world and the event scenes' base, whose templates are the
// costliest part of most test files. Only headers go here; a file still
// includes what it uses.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/TestDriver.h"
#include "support/FrontTestSupport.h"
#include "scene/Event/EventSceneBase.h"
