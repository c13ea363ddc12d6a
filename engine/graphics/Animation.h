#pragma once
// Frame animation: an Animation is a list of sprite frames shown for the
// same delay each; the Animate action plays it on a sprite.
//
// Animate shows frame k from elapsed >= k x delay (the usual time boundary
// rule), and frame 0 at its first step. It lasts frames x delay; inside a
// RepeatForever the time left over at the end of a cycle carries into the
// next, so at 1/60 s frames a 6-frame, 0.1 s animation changes frame every 6
// steps and starts again after 36. The sprite's frame is not restored.
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"

namespace engine {

class Sprite;
class SpriteFrame;

class Animation : public Ref {
public:
    // Retains the frames; null ones are logged and left out.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    // Frames from the sprite-frame cache, named by `nameFormat` with its
    // "%d" replaced by first, first + 1, ..., last ("butterfly_%d.png", 0,
    // 5). A missing name gives the cache's stand-in (reported).
    static Animation* createWithFrameNameFormat(const std::string& nameFormat, int first, int last, float delayPerUnit);
    ~Animation() override;

    const std::vector<SpriteFrame*>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delay; }
    double getDuration() const { return static_cast<double>(_delay) * static_cast<double>(_frames.size()); }

    // "%d" in the format replaced by n (only the first; no other printf
    // conversions are read).
    static std::string frameName(const std::string& nameFormat, int n);

private:
    Animation() = default;

    std::vector<SpriteFrame*> _frames;  // retained
    float _delay = 0.0f;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(double progress) override;
    // "fr<length>>frame,frame,...": the frames it shows in turn (the frame
    // changes it makes are not written again on the timeline).
    bool describe(std::string& out) const override;

private:
    Animate() = default;

    Animation* _animation = nullptr;  // retained
    Sprite* _sprite = nullptr;
    int _shown = -1;
};

}  // namespace engine
