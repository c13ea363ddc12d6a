#pragma once
// The GL view: the platform surface in frame pixels and the design
// resolution the game lays itself out in. Headless, it only keeps sizes,
// converts touches and records what it is asked.
//
// Show-all keeps the whole design area visible: scale = min(W/w, H/h), the
// viewport is centred and the rest letterboxed. Frame pixels have their
// origin at the top-left with y down (as screens report touches); design
// space has its origin at the bottom-left with y up.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Touch.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL };

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class GLView : public Ref {
public:
    // A view of the platform's frame size (setPlatformFrameSize).
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSize);

    // The frame size the platform gives new views (the host's window, the
    // test driver's device). 640 x 960 unless set.
    static void setPlatformFrameSize(const Size& size);
    static Size getPlatformFrameSize();
    // Recorded for the platform, which creates its GL context with them.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();
    // Back to the platform defaults (a fresh engine world).
    static void resetPlatform();

    const std::string& getViewName() const { return _viewName; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    // `extra` is a further argument some callers pass; it is recorded and has no effect.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy, float extra = 0.0f);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // The rect the design area covers, in frame pixels (origin bottom-left).
    Rect getViewPortRect() const;
    // A frame pixel (origin top-left, y down) to design space.
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

    // Host input in frame pixels, converted and queued for the next frame.
    void handleTouchesBegin(const std::vector<TouchPoint>& pixels);
    void handleTouchesMove(const std::vector<TouchPoint>& pixels);
    void handleTouchesEnd(const std::vector<TouchPoint>& pixels);
    void handleTouchesCancel(const std::vector<TouchPoint>& pixels);
    void handleKey(KeyCode code, bool pressed);

private:
    GLView() = default;
    void updateScale();
    void queue(EventTouch::EventCode code, const std::vector<TouchPoint>& pixels);

    std::string _viewName;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _designExtra = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
};

}  // namespace engine
