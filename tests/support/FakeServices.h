#pragma once
// Recording stand-ins for the platform services, with scripted answers.
//
// Each fake keeps every call it was asked, in order, by its bare name
// ("Load", "IsLoaded", "Display", ...). A fake given a journal also writes
// there the calls that ask the platform to do something (not the queries)
// as "Service.Call[ argument]", so that calls to several services can be
// checked in one order. Install a fake with its dispatcher's SetInterface,
// which then owns it, or make a FakeServices, which installs a whole set.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "service/BannerAdDispatcher.h"
#include "service/CommonDispatcher.h"
#include "service/ExitAdDispatcher.h"
#include "service/GDPRDispatcher.h"
#include "service/InterstitialDispatcher.h"
#include "service/LineDispatcher.h"
#include "service/MovieRewardDispatcher.h"
#include "service/TwitterDispatcher.h"

inline int countOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

// What the game asked the platform to do, across services, in order.
struct ServiceJournal {
    std::vector<std::string> calls;

    void note(const std::string& call) { calls.push_back(call); }
    int count(const std::string& call) const { return countOf(calls, call); }
};

class FakeService {
public:
    std::vector<std::string> calls;

    int count(const std::string& call) const { return countOf(calls, call); }

protected:
    FakeService(const char* service, ServiceJournal* journal) : _service(service), _journal(journal) {}

    // A question: kept here only.
    void asked(const char* call) { calls.push_back(call); }
    // Something to do: kept here and journalled with its argument.
    void told(const char* call, const std::string& argument = "") {
        calls.push_back(call);
        if (_journal) _journal->note(_service + "." + call + (argument.empty() ? "" : " " + argument));
    }

private:
    std::string _service;
    ServiceJournal* _journal;
};

// The scripted answers of an advert: loaded or not, closed after a number of
// polls or never. As made, it answers as a dispatcher with nothing
// installed: not loaded, closed.
class FakeAdvert : public FakeService {
public:
    bool loaded = false;
    // IsClose answers false this many more times, then true; -1: never closes.
    int pollsBeforeClose = 0;
    // When set, every Display starts the count above anew at this.
    std::optional<int> pollsEachDisplay;

protected:
    using FakeService::FakeService;

    bool loadedAnswer() {
        asked("IsLoaded");
        return loaded;
    }
    void displayed() {
        told("Display");
        if (pollsEachDisplay) pollsBeforeClose = *pollsEachDisplay;
    }
    bool closeAnswer() {
        asked("IsClose");
        if (pollsBeforeClose < 0) return false;
        if (pollsBeforeClose == 0) return true;
        --pollsBeforeClose;
        return false;
    }
};

// The calls both advert interfaces share.
template <class Interface>
class FakeAdvertOf : public Interface, public FakeAdvert {
public:
    void Load() override { told("Load"); }
    bool IsLoading() override {
        asked("IsLoading");
        return false;
    }
    bool IsLoaded() override { return loadedAnswer(); }
    void Display() override { displayed(); }
    bool IsClose() override { return closeAnswer(); }

protected:
    using FakeAdvert::FakeAdvert;
};

class FakeInterstitial : public FakeAdvertOf<InterstitialInterface> {
public:
    explicit FakeInterstitial(ServiceJournal* journal = nullptr) : FakeAdvertOf("Interstitial", journal) {}
};

class FakeReward : public FakeAdvertOf<MovieRewardInterface> {
public:
    bool rewarded = false;

    explicit FakeReward(ServiceJournal* journal = nullptr) : FakeAdvertOf("MovieReward", journal) {}
    bool IsReward() override {
        asked("IsReward");
        return rewarded;
    }
};

class FakeBanner : public BannerAdInterface, public FakeService {
public:
    explicit FakeBanner(ServiceJournal* journal = nullptr) : FakeService("Banner", journal) {}
    void Load() override { told("Load"); }
    void SetVisible(int visible) override { told("SetVisible", std::to_string(visible)); }
};

class FakeExitAd : public ExitAdInterface, public FakeService {
public:
    explicit FakeExitAd(ServiceJournal* journal = nullptr) : FakeService("ExitAd", journal) {}
    void Display() override { told("Display"); }
};

class FakeCommon : public CommonInterface, public FakeService {
public:
    explicit FakeCommon(ServiceJournal* journal = nullptr) : FakeService("Common", journal) {}
    void UrlOpen(const char* url) override { told("UrlOpen", url); }
};

class FakeLine : public LineInterface, public FakeService {
public:
    explicit FakeLine(ServiceJournal* journal = nullptr) : FakeService("Line", journal) {}
    void Do(const char* text) override { told("Do", text); }
    void DoImage(const char* path) override { told("DoImage", path); }
};

class FakeTwitter : public TwitterInterface, public FakeService {
public:
    int result = -1;

    explicit FakeTwitter(ServiceJournal* journal = nullptr) : FakeService("Twitter", journal) {}
    void Tweet(const char* text) override { told("Tweet", text); }
    void Tweet(const char* text, const char*) override { told("Tweet", text); }
    int GetResult() override {
        asked("GetResult");
        return result;
    }
};

class FakeGDPR : public GDPRInterface, public FakeService {
public:
    bool eeArea = false;

    explicit FakeGDPR(ServiceJournal* journal = nullptr) : FakeService("GDPR", journal) {}
    void initPersonalizedAdsSetting() override { told("initPersonalizedAdsSetting"); }
    void showConsentForm() override { told("showConsentForm"); }
    bool isEEArea() override {
        asked("isEEArea");
        return eeArea;
    }
};

// A whole set of fakes, installed into their dispatchers for the lifetime of
// this object (the dispatchers own them; destroying this puts the
// dispatchers back to their defaults), all writing into `journal`. As
// installed they answer as the dispatchers do with nothing installed.
class FakeServices {
public:
    FakeServices() {
        InterstitialDispatcher::getInstance()->SetInterface(interstitial);
        MovieRewardDispatcher::getInstance()->SetInterface(reward);
        BannerAdDispatcher::getInstance()->SetInterface(banner);
        ExitAdDispatcher::getInstance()->SetInterface(exitAd);
        CommonDispatcher::getInstance()->SetInterface(common);
        LineDispatcher::getInstance()->SetInterface(line);
        TwitterDispatcher::getInstance()->SetInterface(twitter);
        GDPRDispatcher::getInstance()->SetInterface(gdpr);
    }
    ~FakeServices() {
        InterstitialDispatcher::getInstance()->SetInterface(nullptr);
        MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
        BannerAdDispatcher::getInstance()->SetInterface(nullptr);
        ExitAdDispatcher::getInstance()->SetInterface(nullptr);
        CommonDispatcher::getInstance()->SetInterface(nullptr);
        LineDispatcher::getInstance()->SetInterface(nullptr);
        TwitterDispatcher::getInstance()->SetInterface(nullptr);
        GDPRDispatcher::getInstance()->SetInterface(nullptr);
    }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    ServiceJournal journal;
    // Owned by the dispatchers; valid while this object lives and the test
    // installs nothing else in their place.
    FakeInterstitial* const interstitial = new FakeInterstitial(&journal);
    FakeReward* const reward = new FakeReward(&journal);
    FakeBanner* const banner = new FakeBanner(&journal);
    FakeExitAd* const exitAd = new FakeExitAd(&journal);
    FakeCommon* const common = new FakeCommon(&journal);
    FakeLine* const line = new FakeLine(&journal);
    FakeTwitter* const twitter = new FakeTwitter(&journal);
    FakeGDPR* const gdpr = new FakeGDPR(&journal);
};
