#pragma once
// Rewarded videos: the player may watch one to earn a retry.
// Without an implementation no video ever loads, every video counts as closed
// and none is rewarded.
#include "service/MovieRewardInterface.h"
#include "service/ServiceDispatcher.h"

class MovieRewardDispatcher : public ServiceDispatcher<MovieRewardInterface> {
public:
    static MovieRewardDispatcher* getInstance();

    ~MovieRewardDispatcher() override = default;

    virtual void Load();
    virtual bool IsLoading();
    virtual bool IsLoaded();
    virtual void Display();
    virtual bool IsClose();
    virtual bool IsReward();

private:
    MovieRewardDispatcher() = default;
};
