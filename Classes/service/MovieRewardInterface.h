#pragma once
// Rewarded videos: the player may watch one to earn a retry.
// Implemented per platform; game code reaches it only through MovieRewardDispatcher.

class MovieRewardInterface {
public:
    virtual ~MovieRewardInterface() = default;

    virtual void Load() = 0;
    virtual bool IsLoading() = 0;
    virtual bool IsLoaded() = 0;
    virtual void Display() = 0;
    virtual bool IsClose() = 0;
    virtual bool IsReward() = 0;
};
