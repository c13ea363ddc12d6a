#pragma once
// Recording stand-ins for the advert services, with scripted answers: loaded
// or not, closed after a number of polls or never, rewarded or not. Each
// keeps the calls it was asked, in order. Install one with the dispatcher's
// SetInterface, which then owns it.
#include <algorithm>
#include <string>
#include <vector>

#include "service/InterstitialInterface.h"
#include "service/MovieRewardInterface.h"

struct FakeAdvert {
    bool loaded = true;
    // IsClose answers false this many times, then true; -1: never closes.
    int pollsBeforeClose = 3;
    std::vector<std::string> calls;

    bool loadedAnswer() {
        calls.push_back("IsLoaded");
        return loaded;
    }
    bool closeAnswer() {
        if (pollsBeforeClose < 0) return false;
        if (pollsBeforeClose == 0) return true;
        --pollsBeforeClose;
        return false;
    }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

struct FakeReward : MovieRewardInterface, FakeAdvert {
    bool rewarded = true;

    void Load() override { calls.push_back("Load"); }
    bool IsLoading() override { return false; }
    bool IsLoaded() override { return loadedAnswer(); }
    void Display() override { calls.push_back("Display"); }
    bool IsClose() override { return closeAnswer(); }
    bool IsReward() override { return rewarded; }
};

struct FakeInterstitial : InterstitialInterface, FakeAdvert {
    void Load() override { calls.push_back("Load"); }
    bool IsLoading() override { return false; }
    bool IsLoaded() override { return loadedAnswer(); }
    void Display() override { calls.push_back("Display"); }
    bool IsClose() override { return closeAnswer(); }
};
