#pragma once
// The headers nearly every suite's files include, compiled once a suite
// instead of once a file: GoogleTest, the engine with its test driver and
// the game's test world. The event scenes' base is left out: its header is
// small, and outside this set a change to it rebuilds only the test files
// that use it, not every suite. Only headers go here; a file still includes
// what it uses.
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
