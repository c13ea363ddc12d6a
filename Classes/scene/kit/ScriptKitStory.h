#pragma once
// Script-kit pieces for scenes that can be left half-way (the story scenes):
// a call that stays silent once its scene is leaving, and the step, wait
// and tap tables a story scene's machine is read from.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ActionInstant.h"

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
// An acting step: sceneStep becomes `next` first, then `run` does the
// step's work (its labels included). With `fallThrough` the step reached
// is run in the same frame (a wait step that starts counting at once).
template <class S>
struct StoryStepRow {
    int step;
    int next;
    void (*run)(S&);
    bool fallThrough = false;
};

// A waiting step: the frame time is added to stepTimer; once it exceeds
// `seconds` the scene moves to `next`.
struct StoryWaitRow {
    int step;
    float seconds;
    int next;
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
    std::vector<StoryStepRow<S>> steps;
    std::vector<StoryWaitRow> waits;
    std::vector<StoryTapRow> taps;

    const StoryStepRow<S>* step(int value) const {
        for (const StoryStepRow<S>& row : steps)
            if (row.step == value) return &row;
        return nullptr;
    }
    const StoryWaitRow* wait(int value) const {
        for (const StoryWaitRow& row : waits)
            if (row.step == value) return &row;
        return nullptr;
    }
    const StoryTapRow* tap(int value) const {
        for (const StoryTapRow& row : taps)
            if (row.step == value) return &row;
        return nullptr;
    }
};

// One update of the machine: the wait or acting step in scene.sceneStep;
// any other value does nothing.
template <class S>
void runStoryStep(S& scene, const StoryScript<S>& script, float dt) {
    for (;;) {
        const int value = scene.sceneStep;
        if (const StoryWaitRow* wait = script.wait(value)) {
            scene.stepTimer += dt;
            if (scene.stepTimer > wait->seconds) scene.sceneStep = wait->next;
            return;
        }
        const StoryStepRow<S>* row = script.step(value);
        if (!row) return;
        scene.sceneStep = row->next;
        row->run(scene);
        if (!row->fallThrough || scene.sceneStep == value) return;
    }
}

}  // namespace kit
