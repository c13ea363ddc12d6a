/*
 * Maps frame pixels to design units and passes host input on to the event dispatcher. The frame
 * size, design size and policy determine the two scale factors, which updateScale recomputes
 * whenever one of them is set. The viewport, the visible area and the touch conversion are worked
 * out from those factors on demand, so nothing else has to be kept in step. The platform's frame
 * size and context attributes are shared by the whole process, outside any view.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {
const Size kDefaultPlatformFrame{640.0f, 960.0f};
Size g_platformFrame = kDefaultPlatformFrame;
GLContextAttrs g_attrs;
}  // namespace

GLView* GLView::create(const std::string& viewName) { return createWithFrameSize(viewName, g_platformFrame); }

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSize) {
    auto* v = new GLView();
    v->_viewName = viewName;
    v->_frameSize = frameSize;
    // The design size starts equal to the frame, so both scales are 1 until a design resolution is
    // set.
    v->_designSize = frameSize;
    v->updateScale();
    trace::record("view", {{"call", std::string("create")},
                           {"name", viewName},
                           {"width", static_cast<double>(frameSize.width)},
                           {"height", static_cast<double>(frameSize.height)}});
    v->autorelease();
    return v;
}

// Only views created afterwards through create() take this size; an existing view changes through
// setFrameSize.
void GLView::setPlatformFrameSize(const Size& size) { g_platformFrame = size; }
Size GLView::getPlatformFrameSize() { return g_platformFrame; }

void GLView::setGLContextAttrs(const GLContextAttrs& a) {
    trace::record("view", {{"call", std::string("setGLContextAttrs")},
                           {"attrs", std::vector<TraceScalar>{int64_t{a.redBits}, int64_t{a.greenBits}, int64_t{a.blueBits},
                                                              int64_t{a.alphaBits}, int64_t{a.depthBits},
                                                              int64_t{a.stencilBits}}}});
    g_attrs = a;
}

GLContextAttrs GLView::getGLContextAttrs() { return g_attrs; }

void GLView::resetPlatform() {
    g_platformFrame = kDefaultPlatformFrame;
    g_attrs = GLContextAttrs();
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy, float extra) {
    trace::record("view", {{"call", std::string("setDesignResolutionSize")},
                           {"width", static_cast<double>(width)},
                           {"height", static_cast<double>(height)},
                           {"policy", int64_t{static_cast<int>(policy)}},
                           {"extra", static_cast<double>(extra)}});
    _designSize = Size(width, height);
    _policy = policy;
    _designExtra = extra;
    updateScale();
}

void GLView::updateScale() {
    // A design size without area would mean dividing by zero below, so the scale falls back to 1.
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f) {
        _scaleX = _scaleY = 1.0f;
        return;
    }
    _scaleX = _frameSize.width / _designSize.width;
    _scaleY = _frameSize.height / _designSize.height;
    // A 640 x 960 frame with a 320 x 400 design gives ratios 2 and 2.4. Show-all uses 2 for both
    // axes, no-border 2.4, and exact-fit keeps the two apart, which stretches the picture.
    switch (_policy) {
        case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(_scaleX, _scaleY); break;
        case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(_scaleX, _scaleY); break;
        case ResolutionPolicy::EXACT_FIT: break;
    }
}

Size GLView::getVisibleSize() const {
    // No-border pushes part of the design off the frame. With scale 2.4 on a 640 x 960 frame,
    // about 266.7 x 400 of a 320 x 400 design stays visible, starting at x 26.7.
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        return Vec2((_designSize.width - v.width) / 2.0f, (_designSize.height - v.height) / 2.0f);
    }
    return Vec2::ZERO;
}

// The origin turns negative where the scaled design is larger than the frame: at scale 2.4 a
// 320-wide design covers 768 pixels of 640 and starts at -64.
Rect GLView::getViewPortRect() const {
    float w = _designSize.width * _scaleX;
    float h = _designSize.height * _scaleY;
    return Rect((_frameSize.width - w) / 2.0f, (_frameSize.height - h) / 2.0f, w, h);
}

Vec2 GLView::convertFrameToDesign(const Vec2& pixel) const {
    Rect vp = getViewPortRect();
    // The flip comes first because the viewport is measured from the bottom. At scale 2 with
    // 80-pixel bars, pixel y 80 becomes 880 and then (880 - 80) / 2 = 400, the design's top edge.
    // Nothing is clamped, so a touch in a bar lands outside the design area.
    float yUp = _frameSize.height - pixel.y;
    return Vec2((pixel.x - vp.origin.x) / _scaleX, (yUp - vp.origin.y) / _scaleY);
}

void GLView::queue(EventTouch::EventCode code, const std::vector<TouchPoint>& pixels) {
    std::vector<TouchPoint> design;
    // Converted on arrival with the current scale, so a later change of resolution does not move
    // touches already queued. Ids pass through unchanged.
    for (const TouchPoint& p : pixels) design.push_back(TouchPoint{p.id, convertFrameToDesign(p.location)});
    Director::getInstance()->getEventDispatcher()->queueTouches(code, design);
}

void GLView::handleTouchesBegin(const std::vector<TouchPoint>& p) { queue(EventTouch::EventCode::BEGAN, p); }
void GLView::handleTouchesMove(const std::vector<TouchPoint>& p) { queue(EventTouch::EventCode::MOVED, p); }
void GLView::handleTouchesEnd(const std::vector<TouchPoint>& p) { queue(EventTouch::EventCode::ENDED, p); }
void GLView::handleTouchesCancel(const std::vector<TouchPoint>& p) { queue(EventTouch::EventCode::CANCELLED, p); }

void GLView::handleKey(KeyCode code, bool pressed) {
    Director::getInstance()->getEventDispatcher()->queueKey(code, pressed);
}

}  // namespace engine
