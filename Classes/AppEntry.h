#pragma once
// The library's entry: the platform glue calls it once, on the thread that
// loads the library, before the GL surface exists. It creates the
// application delegate, which registers itself as the running application.
//
// The glue's order after it: the delegate's initGLContextAttrs(), then the
// GL view (the engine's director gets one if it has none), then
// applicationDidFinishLaunching() on the main thread.
#include <jni.h>

// `env` may be null (the desktop host has no JVM).
extern "C" void nightdrive_app_init(JNIEnv* env);
