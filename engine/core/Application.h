#pragma once
// The application base class. The game derives its delegate from it; the
// constructor registers the object as the one running application, which
// the platform (the host, or the test driver) then drives through the hooks.
#include "engine/platform/GLView.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null.
    static Application* getInstance();
    // Deletes the running application (teardown of the engine world; the
    // game itself never deletes it).
    static void destroyInstance();

    // Called once when the GL surface exists; returns whether launching worked.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Sets the director's frame interval.
    virtual void setAnimationInterval(float interval);
    // Called before the GL surface exists, for GLView::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
};

}  // namespace engine
