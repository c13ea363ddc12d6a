#pragma once
// Full-screen adverts shown between scenes.
// Without an implementation no advert ever loads and every advert counts as closed.
#include "service/InterstitialInterface.h"
#include "service/ServiceDispatcher.h"

class InterstitialDispatcher : public ServiceDispatcher<InterstitialInterface> {
public:
    static InterstitialDispatcher* getInstance();

    ~InterstitialDispatcher() override = default;

    virtual void Load();
    virtual bool IsLoading();
    virtual bool IsLoaded();
    virtual void Display();
    virtual bool IsClose();

private:
    InterstitialDispatcher() = default;
};
