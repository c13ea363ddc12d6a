/*
 * Plays a list of sprite frames on a sprite at a fixed delay. Animation owns the frames and the
 * delay, and its duration sets the length of the Animate action. On each update Animate turns
 * elapsed time into a frame index and touches the sprite only when that index changes.
 */
#include "engine/graphics/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace engine {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    auto* a = new Animation();
    for (SpriteFrame* f : frames) {
        if (!f) {
            assertLog("Animation: frame is NULL");
            continue;
        }
        f->retain();
        a->_frames.push_back(f);
    }
    // A negative delay becomes 0, which makes the duration 0 and has update show the last frame
    // straight away.
    a->_delay = std::max(0.0f, delayPerUnit);
    a->autorelease();
    return a;
}

Animation* Animation::createWithFrameNameFormat(const std::string& nameFormat, int first, int last, float delayPerUnit) {
    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // When `last` is below `first` no name is looked up and the animation is empty.
    for (int n = first; n <= last; ++n) frames.push_back(cache->getSpriteFrameByName(frameName(nameFormat, n)));
    return createWithSpriteFrames(frames, delayPerUnit);
}

Animation::~Animation() {
    for (SpriteFrame* f : _frames) f->release();
}

std::string Animation::frameName(const std::string& nameFormat, int n) {
    std::string out = nameFormat;
    size_t at = out.find("%d");
    // A format without "%d" comes back unchanged, so every number then names the same frame.
    if (at != std::string::npos) out.replace(at, 2, std::to_string(n));
    return out;
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        assertLog("Animate: animation is NULL");
        return nullptr;
    }
    return createAndInit(new Animate(), animation);
}

bool Animate::init(Animation* animation) {
    _animation = animation;
    _animation->retain();
    return initWithDuration(static_cast<float>(animation->getDuration()));
}

Animate::~Animate() {
    if (_animation) _animation->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Any other target leaves this null, and update then does nothing. The sprite is not retained
    // here.
    _sprite = dynamic_cast<Sprite*>(target);
    if (target && !_sprite) assertLog("Animate: the target is not a sprite");
    // No frame has index -1, so the first update after a start sets the frame, even frame 0.
    _shown = -1;
}

void Animate::update(double progress) {
    const auto& frames = _animation->getFrames();
    if (!_sprite || frames.empty()) return;
    const int last = static_cast<int>(frames.size()) - 1;
    int index = last;
    const double delay = static_cast<double>(_animation->getDelayPerUnit());
    // At a delay of 0.1, an elapsed time of 0.25 gives frame 2. The tolerance keeps a sum just
    // under 0.3 from showing frame 2 for an extra step, and the clamp holds the index inside the
    // list. At progress 1 the last frame is used without dividing.
    if (progress < 1.0 && delay > 0.0)
        index = std::clamp(static_cast<int>(std::floor((_elapsed + kTimeEpsilon) / delay)), 0, last);
    if (index == _shown) return;
    _shown = index;
    // Lives until the function returns, so it covers the frame change below.
    const timeline::Quiet quiet;
    _sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

bool Animate::describe(std::string& out) const {
    out += "fr" + timeline::num(getDuration()) + ">";
    bool first = true;
    for (const SpriteFrame* f : _animation->getFrames()) {
        if (!first) out += ",";
        first = false;
        out += f->getName();
    }
    return true;
}

}  // namespace engine
