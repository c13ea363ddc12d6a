/*
 * Forwards the six operations one to one and keeps no state here, so each query is a fresh call
 * into Java and answers false when that call cannot be made or throws.
 */
#include "service/MovieRewardInterface_Android.h"

#include "service/NativeControllerJni.h"

void MovieRewardInterface_Android::Load() { NativeControllerJni::movieRewardLoad(); }
bool MovieRewardInterface_Android::IsLoading() { return NativeControllerJni::movieRewardIsLoading(); }
bool MovieRewardInterface_Android::IsLoaded() { return NativeControllerJni::movieRewardIsLoaded(); }
void MovieRewardInterface_Android::Display() { NativeControllerJni::movieRewardDisplay(); }
bool MovieRewardInterface_Android::IsClose() { return NativeControllerJni::movieRewardIsClose(); }
bool MovieRewardInterface_Android::IsReward() { return NativeControllerJni::movieRewardIsReward(); }
