// Every lap's tables hold together: each label row has its text, each wait
// a text step leaves has what ends it, each jump lands on a step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scene/Event/EventScene2Script.h"
#include "scene/Event/EventScene3Script.h"
#include "scene/Event/EventScene4Script.h"
#include "scene/Event/EventScene5Script.h"
#include "scene/Event/EventSceneScript.h"

namespace {

std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += f + "\n";
    return out;
}

// The fifth lap's question blocks are run by its quiz, not by the tables.
std::vector<int> quizSteps() {
    std::vector<int> steps;
    for (const kit::QuizBlock& b : lap4::quiz())
        for (int step : {b.prompt, b.prompt + 2, b.prompt + 4}) steps.push_back(step);
    return steps;
}

TEST(ScriptValidator, EveryLapsTablesHoldTogether) {
    const std::vector<std::pair<int, std::vector<std::string>>> laps = {
        {0, kit::validate(lap0::script())},
        {1, kit::validate(lap1::script())},
        // The tap row of 229 is never met: 228's closure leaves the wait
        // for 232 first; the step it names has no case.
        {2, kit::validate(lap2::script(), {230})},
        {3, kit::validate(lap3::script())},
        {4, kit::validate(lap4::script(), quizSteps())},
    };
    for (const auto& [lap, faults] : laps) EXPECT_TRUE(faults.empty()) << "lap " << lap << ":\n" << joined(faults);
}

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
