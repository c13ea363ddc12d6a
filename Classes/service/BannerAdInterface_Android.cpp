/*
 * Hands each banner call straight to a static JNI bridge function, keeping no state.
 */
#include "service/BannerAdInterface_Android.h"

#include "service/NativeControllerJni.h"

void BannerAdInterface_Android::Load() { NativeControllerJni::bannerLoad(); }
void BannerAdInterface_Android::SetVisible(int visible) { NativeControllerJni::bannerSetVisible(visible); }
