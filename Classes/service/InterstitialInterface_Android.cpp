/*
 * Hands each full-screen advert call to its static JNI bridge function. The three state questions
 * are asked again on every call, since no answer is cached here.
 */
#include "service/InterstitialInterface_Android.h"

#include "service/NativeControllerJni.h"

void InterstitialInterface_Android::Load() { NativeControllerJni::interstitialLoad(); }
bool InterstitialInterface_Android::IsLoading() { return NativeControllerJni::interstitialIsLoading(); }
bool InterstitialInterface_Android::IsLoaded() { return NativeControllerJni::interstitialIsLoaded(); }
void InterstitialInterface_Android::Display() { NativeControllerJni::interstitialDisplay(); }
bool InterstitialInterface_Android::IsClose() { return NativeControllerJni::interstitialIsClose(); }
