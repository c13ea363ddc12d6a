#pragma once
// What the three story scenes (intro, opening, ending) share: a black colour
// layer with one line of text that ends after a few seconds or a tap, and,
// in a gallery replay, the gallery-close button. Each scene says what its
// end does.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layer.h"

namespace engine {
class Touch;
}

class StoryScene : public engine::LayerColor {
public:
    static constexpr int kTagText = 1;
    static constexpr int kTagGalleryClose = 2;
    // The line stays this long after the fade in, unless tapped away.
    static constexpr float kLineSeconds = 3.0f;

    ~StoryScene() override;
    void onEnterTransitionDidFinish() override;

    // One-shot: the scene's end, at most once.
    void end();
    // One-shot: the gallery-close button's action (music and effects end).
    void closeToGallery();
    bool isLeaving() const { return storyLeaving; }

protected:
    StoryScene() = default;
    // The layer, the listeners, the text line and, in a replay, the close button.
    bool initStory(const char* line);
    // What the scene does at its end; `replay` is the gallery-replay flag.
    virtual void finish(bool replay) = 0;

private:
    void tick(float dt);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);

    bool storyLeaving = false;
    bool storyRunning = false;
    float storyTimer = 0.0f;
};
