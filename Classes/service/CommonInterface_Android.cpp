/*
 * Hands the address unchanged to the static JNI bridge function.
 */
#include "service/CommonInterface_Android.h"

#include "service/NativeControllerJni.h"

void CommonInterface_Android::UrlOpen(const char* url) { NativeControllerJni::openURL(url); }
