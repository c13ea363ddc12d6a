#pragma once
// The advert consent form for players in the European Economic Area.
// Without an implementation the player counts as outside the European Economic
// Area, so no consent form is offered.
#include "service/GDPRInterface.h"
#include "service/ServiceDispatcher.h"

class GDPRDispatcher : public ServiceDispatcher<GDPRInterface> {
public:
    static GDPRDispatcher* getInstance();

    ~GDPRDispatcher() override = default;

    void initPersonalizedAdsSetting();
    void showConsentForm();
    bool isEEArea();

private:
    GDPRDispatcher() = default;
};
