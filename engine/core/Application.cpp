/*
 * Keeps one process-wide pointer to the most recently constructed application, which the static
 * calls read; the frame interval is passed straight on to the director.
 */
#include "engine/core/Application.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Application* s_application = nullptr;
}

Application::Application() {
    if (s_application) assertLog("an application is already running; the new one replaces it");
    s_application = this;
}

Application::~Application() {
    // After a replacement, destroying the older object must leave the newer one registered.
    if (s_application == this) s_application = nullptr;
}

Application* Application::getInstance() { return s_application; }

void Application::destroyInstance() { delete s_application; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

}  // namespace engine
