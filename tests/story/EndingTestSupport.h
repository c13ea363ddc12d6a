#pragma once
// Set-up of the ending-scene tests: the scene started at once (or at a given
// step), and the float timers of its waiting steps counted the way the
// scene counts them, so a test can say in which frame a step must fire.
#include <string>

#include "StoryTestSupport.h"
#include "engine/graphics/Label.h"
#include "scene/story/EndingScene.h"
#include "ui/RPGLabel.h"

namespace storytest {

constexpr int kFps = 60;
constexpr float kDt = 1.0f / 60.0f;

// Frames of a waiting step whose float timer starts at `start` and gains one
// dt in each frame, the first included, until it exceeds `limit`.
inline int framesToExceed(float start, float limit) {
    float t = start;
    int n = 0;
    do {
        t += kDt;
        ++n;
    } while (!(t > limit));
    return n;
}

// Steps of an action (or a sequence) of `seconds`: it ends on the step whose
// elapsed time reaches its length (within a microsecond).
inline int actionFrames(double seconds) {
    int n = 0;
    double elapsed = 0.0;
    while (elapsed < seconds - 1e-6) {
        elapsed += static_cast<double>(kDt);
        ++n;
    }
    return n;
}

class EndingTest : public StoryTest {
protected:
    EndingScene* startEnding() { return start<EndingScene>(EndingScene::scene()); }
    // The ending, its machine moved to `step` before its next update.
    EndingScene* startEndingAt(int step) {
        EndingScene* s = startEnding();
        s->sceneStep = step;
        return s;
    }
    // Whether the label with `tag` has shown its first letter.
    static bool revealing(const engine::Node* scene, int tag) {
        const auto* label = scene->getChildByTag<RPGLabel>(tag);
        const engine::LabelLetter* first = label ? label->getLetter(0) : nullptr;
        return first && first->getOpacity() > 0;
    }
    static std::string labelText(const engine::Node* node) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        return label ? label->getString() : std::string();
    }
    // The text of the answer or glow with `tag`.
    static std::string answerText(const engine::Node* scene, int tag) {
        const engine::Node* button = scene->getChildByTag(tag);
        return button ? labelText(button->getChildByTag(0)) : std::string();
    }
};

}  // namespace storytest
