#pragma once
// The application delegate: the launch sequence that configures the view,
// creates the process-wide state, installs the platform services and runs
// the first scene, and the handlers for going to the background and back.
// Exactly one is made per process (by the entry function) and never deleted.
#include "engine/core/Application.h"

// True while the background handler holds the music paused; only the two
// lifecycle handlers touch it.
extern bool g_b_backgroundmusic_suspend;

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};
