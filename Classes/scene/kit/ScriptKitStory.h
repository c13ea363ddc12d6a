#pragma once
// Script-kit pieces for scenes that can be left half-way (the story scenes):
// a call that stays silent once its scene is leaving, and the wait and tap
// tables a story scene's machine reads beside its Work rows.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ActionInstant.h"
#include "scene/kit/StepScript.h"

namespace kit {

// A call named like `inner` that runs `inner` only while `closed()` is
// false. Holds `inner` for as long as it lives.
engine::CallFunc* gated(std::function<bool()> closed, engine::CallFunc* inner);

// The revealing time of a text readied with the given waits (the play rate
// already applied): the moment its last letter shows, as the typewriter
// label plans it (one interval a drawn letter, the newline and space waits,
// three intervals after 。 and two after 、 unless a line feed comes first,
// nothing for ASCII blanks).
float revealSeconds(const std::string& utf8, float interval, float newlineWait, float spaceWait);

// ---- A story scene's tables ---------------------------------------------------
// The acting steps are Work rows (StepRows.h), as a lap's are: sceneStep
// becomes the step after first, then the row's cues run, then the step's
// labels from the scene's tables (unless the row places them itself). A row
// that fallsThrough() runs the step it reached in the same frame.

// A waiting step: the frame time is added to stepTimer; once it exceeds
// `seconds`, `then` runs (when it has cues) and the scene moves to `next`
// (when 0 or more). A `then` that moves on by itself, or resets the timer,
// leaves `next` at -1.
template <class S>
struct StoryWaitRow {
    int step;
    float seconds;
    int next;
    Work<S> then;

    StoryWaitRow(int s, float wait, int nextStep, Work<S> row = Work<S>())
        : step(s), seconds(wait), next(nextStep), then(std::move(row)) {}
};

// A waiting step that a tap ends once the text-end mark shows: the mark is
// hidden, the labels are removed or hidden, the advance sound plays and the
// scene moves to `next`.
struct StoryTapRow {
    int step;
    std::vector<int> remove;
    std::vector<int> hide;
    int next;
};

template <class S>
struct StoryScript {
    std::vector<Work<S>> steps;
    std::vector<StoryWaitRow<S>> waits;
    std::vector<StoryTapRow> taps;

    const Work<S>* step(int value) const {
        for (const Work<S>& row : steps)
            if (row.step == value) return &row;
        return nullptr;
    }
    const StoryWaitRow<S>* wait(int value) const {
        for (const StoryWaitRow<S>& row : waits)
            if (row.step == value) return &row;
        return nullptr;
    }
    const StoryTapRow* tap(int value) const {
        for (const StoryTapRow& row : taps)
            if (row.step == value) return &row;
        return nullptr;
    }
};

// What a story scene's rows run with: no lap's tables (their labels come
// from the scene's own, see ownRows).
template <class S>
const Script<S>& storyScript() {
    static const Script<S> none;
    return none;
}

// The row as a named call ("<step> <name>") of a story scene, gated like its
// other calls, that performs its cues when it runs. The row must outlive
// the call (a row of a static table).
template <class S>
engine::CallFunc* storyCall(const Work<S>& row, S& scene, const char* name) {
    return static_cast<engine::CallFunc*>(gatedFor(scene, row.asCall(scene, storyScript<S>(), name)));
}

// One update of the machine: the wait or acting step in scene.sceneStep;
// any other value does nothing.
template <class S>
void runStoryStep(S& scene, const StoryScript<S>& script, float dt) {
    for (;;) {
        const int value = scene.sceneStep;
        if (const StoryWaitRow<S>* wait = script.wait(value)) {
            scene.stepTimer += dt;
            if (scene.stepTimer > wait->seconds) {
                wait->then.perform(scene, storyScript<S>());
                if (wait->next >= 0) scene.sceneStep = wait->next;
            }
            return;
        }
        const Work<S>* row = script.step(value);
        if (!row) return;
        scene.sceneStep = value + 1;
        row->perform(scene, storyScript<S>());
        if (!row->ownLabels) scene.stepLabels(value, {});
        if (!row->fallThrough || scene.sceneStep == value) return;
    }
}

}  // namespace kit
