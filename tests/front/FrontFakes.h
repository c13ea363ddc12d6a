#pragma once
// Recording stand-ins for the platform services the title, the options and
// the logo use, with scripted answers. Making a FakeServices installs them
// into their dispatchers; destroying it puts the dispatchers back to their
// defaults. Every call is journalled as "Service.Call[ argument]".
// FakeServicesTest is the front scene fixture with them installed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrontSceneFixture.h"

#include "service/BannerAdDispatcher.h"
#include "service/CommonDispatcher.h"
#include "service/GDPRDispatcher.h"
#include "service/InterstitialDispatcher.h"
#include "service/LineDispatcher.h"
#include "service/MovieRewardDispatcher.h"
#include "service/TwitterDispatcher.h"

namespace fronttest {

struct ServiceScript {
    bool interstitialLoaded = true;
    int interstitialOpenPolls = 0;  // IsClose answers false this often after each Display
    bool eeArea = false;
    std::vector<std::string> calls;

    void note(const std::string& call) { calls.push_back(call); }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class FakeInterstitial : public InterstitialInterface {
public:
    explicit FakeInterstitial(ServiceScript& s) : _s(s) {}
    void Load() override { _s.note("Interstitial.Load"); }
    bool IsLoading() override { return false; }
    bool IsLoaded() override { return _s.interstitialLoaded; }
    void Display() override {
        _s.note("Interstitial.Display");
        _openPolls = _s.interstitialOpenPolls;
    }
    bool IsClose() override { return _openPolls-- <= 0; }

private:
    ServiceScript& _s;
    int _openPolls = 0;
};

class FakeBanner : public BannerAdInterface {
public:
    explicit FakeBanner(ServiceScript& s) : _s(s) {}
    void Load() override { _s.note("Banner.Load"); }
    void SetVisible(int visible) override { _s.note("Banner.SetVisible " + std::to_string(visible)); }

private:
    ServiceScript& _s;
};

class FakeMovieReward : public MovieRewardInterface {
public:
    explicit FakeMovieReward(ServiceScript& s) : _s(s) {}
    void Load() override { _s.note("MovieReward.Load"); }
    bool IsLoading() override { return false; }
    bool IsLoaded() override { return false; }
    void Display() override { _s.note("MovieReward.Display"); }
    bool IsClose() override { return true; }
    bool IsReward() override { return false; }

private:
    ServiceScript& _s;
};

class FakeCommon : public CommonInterface {
public:
    explicit FakeCommon(ServiceScript& s) : _s(s) {}
    void UrlOpen(const char* url) override { _s.note(std::string("Common.UrlOpen ") + url); }

private:
    ServiceScript& _s;
};

class FakeLine : public LineInterface {
public:
    explicit FakeLine(ServiceScript& s) : _s(s) {}
    void Do(const char* text) override { _s.note(std::string("Line.Do ") + text); }
    void DoImage(const char* path) override { _s.note(std::string("Line.DoImage ") + path); }

private:
    ServiceScript& _s;
};

class FakeTwitter : public TwitterInterface {
public:
    explicit FakeTwitter(ServiceScript& s) : _s(s) {}
    void Tweet(const char* text) override { _s.note(std::string("Twitter.Tweet ") + text); }
    void Tweet(const char* text, const char*) override { _s.note(std::string("Twitter.Tweet ") + text); }
    int GetResult() override { return 0; }

private:
    ServiceScript& _s;
};

class FakeGDPR : public GDPRInterface {
public:
    explicit FakeGDPR(ServiceScript& s) : _s(s) {}
    void initPersonalizedAdsSetting() override {}
    void showConsentForm() override { _s.note("GDPR.showConsentForm"); }
    bool isEEArea() override { return _s.eeArea; }

private:
    ServiceScript& _s;
};

class FakeServices {
public:
    FakeServices() {
        InterstitialDispatcher::getInstance()->SetInterface(new FakeInterstitial(script));
        BannerAdDispatcher::getInstance()->SetInterface(new FakeBanner(script));
        MovieRewardDispatcher::getInstance()->SetInterface(new FakeMovieReward(script));
        CommonDispatcher::getInstance()->SetInterface(new FakeCommon(script));
        LineDispatcher::getInstance()->SetInterface(new FakeLine(script));
        TwitterDispatcher::getInstance()->SetInterface(new FakeTwitter(script));
        GDPRDispatcher::getInstance()->SetInterface(new FakeGDPR(script));
    }
    ~FakeServices() {
        InterstitialDispatcher::getInstance()->SetInterface(nullptr);
        BannerAdDispatcher::getInstance()->SetInterface(nullptr);
        MovieRewardDispatcher::getInstance()->SetInterface(nullptr);
        CommonDispatcher::getInstance()->SetInterface(nullptr);
        LineDispatcher::getInstance()->SetInterface(nullptr);
        TwitterDispatcher::getInstance()->SetInterface(nullptr);
        GDPRDispatcher::getInstance()->SetInterface(nullptr);
    }
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    ServiceScript script;
};

class FakeServicesTest : public FrontSceneTest {
protected:
    void SetUp() override {
        FrontSceneTest::SetUp();
        services = std::make_unique<FakeServices>();
    }
    void TearDown() override {
        FrontSceneTest::TearDown();
        services.reset();
    }
    ServiceScript& script() { return services->script; }

    std::unique_ptr<FakeServices> services;
};

}  // namespace fronttest
