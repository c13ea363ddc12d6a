/*
 * Forwards rewarded advert calls to the installed implementation, and answers state questions with
 * fixed values when there is none.
 */
#include "service/MovieRewardDispatcher.h"

MovieRewardDispatcher* MovieRewardDispatcher::getInstance() {
    static MovieRewardDispatcher singleton;
    return &singleton;
}

void MovieRewardDispatcher::Load() {
    if (MovieRewardInterface* impl = installed()) impl->Load();
}

bool MovieRewardDispatcher::IsLoading() {
    MovieRewardInterface* impl = installed();
    return impl ? impl->IsLoading() : false;
}

bool MovieRewardDispatcher::IsLoaded() {
    MovieRewardInterface* impl = installed();
    return impl ? impl->IsLoaded() : false;
}

void MovieRewardDispatcher::Display() {
    if (MovieRewardInterface* impl = installed()) impl->Display();
}

bool MovieRewardDispatcher::IsClose() {
    MovieRewardInterface* impl = installed();
    return impl ? impl->IsClose() : true;
}

// Without an implementation IsClose is true while this is false, which reads as an advert that
// ended with no reward earned.
bool MovieRewardDispatcher::IsReward() {
    MovieRewardInterface* impl = installed();
    return impl ? impl->IsReward() : false;
}
