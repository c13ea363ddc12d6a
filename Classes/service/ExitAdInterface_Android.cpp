/*
 * Hands the display request straight to the static JNI bridge function.
 */
#include "service/ExitAdInterface_Android.h"

#include "service/NativeControllerJni.h"

void ExitAdInterface_Android::Display() { NativeControllerJni::exitAdDisplay(); }
