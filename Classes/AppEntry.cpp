#include "AppEntry.h"

#include "AppDelegate.h"
#include "engine/core/Log.h"

extern "C" void nightdrive_app_init(JNIEnv* /*env*/) {
    engine::androidLog(engine::kLogDebug, "main", "nightdrive_app_init: creating the application delegate");
    // The application base registers the delegate; it lives for the process.
    new AppDelegate();
}
