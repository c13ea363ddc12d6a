#pragma once
// The banner advert on the title screen.
// Without an implementation there is no banner.
#include "service/BannerAdInterface.h"
#include "service/ServiceDispatcher.h"

class BannerAdDispatcher : public ServiceDispatcher<BannerAdInterface> {
public:
    static BannerAdDispatcher* getInstance();

    ~BannerAdDispatcher() override = default;

    virtual void Load();
    virtual void SetVisible(int visible);

private:
    BannerAdDispatcher() = default;
};
