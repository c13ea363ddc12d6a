#include "service/TwitterInterface_Android.h"

#include "service/NativeControllerJni.h"

void TwitterInterface_Android::Tweet(const char* text) { NativeControllerJni::tweet(text); }
void TwitterInterface_Android::Tweet(const char* text, const char* imagePath) {
    NativeControllerJni::tweet(text, imagePath);
}
// The host has no way to report a result; the answer is always the default.
int TwitterInterface_Android::GetResult() { return -1; }
