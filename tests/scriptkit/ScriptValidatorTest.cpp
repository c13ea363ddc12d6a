// What a script answers about its steps: a step's case follows the rows
// added to the script, also after the step was asked about.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "scene/Event/lap0/EventSceneScript.h"

namespace {

// A step asked about before the rows that give it a case were added has
// that case once they are: the answer kept for the last step asked goes
// with any new row, of every kind that makes a case.
TEST(ScriptValidator, AStepHasTheCaseOfRowsAddedAfterItWasAskedAbout) {
    struct Stage {
        const char* kind;
        std::function<void(kit::Script<EventScene>&, int)> add;
    };
    const std::vector<Stage> stages = {
        {"checkpoint", [](kit::Script<EventScene>& s, int step) { s.checkpoints.push_back({0, step, false}); }},
        {"skip", [](kit::Script<EventScene>& s, int step) { s.skips.push_back({step, kit::SkipMark::OK}); }},
        {"bad route", [](kit::Script<EventScene>& s, int step) { s.badRoutes.push_back({1, step, step, step, step}); }},
        {"final route", [](kit::Script<EventScene>& s, int step) { s.finalRoute.head = step; }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.kind);
        kit::Script<EventScene> script;
        EXPECT_FALSE(script.hasCase(7));
        EXPECT_FALSE(script.hasCase(7));  // asked again: the kept answer
        stage.add(script, 7);
        EXPECT_TRUE(script.hasCase(7));
        EXPECT_FALSE(script.hasCase(8));
    }
}

}  // namespace
