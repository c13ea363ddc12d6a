#pragma once
// Rewarded videos: the player may watch one to earn a retry.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/MovieRewardInterface.h"

class MovieRewardInterface_Android : public MovieRewardInterface {
public:
    void Load() override;
    bool IsLoading() override;
    bool IsLoaded() override;
    void Display() override;
    bool IsClose() override;
    bool IsReward() override;
};
