#pragma once
// The advert consent form for players in the European Economic Area.
// Implemented per platform; game code reaches it only through GDPRDispatcher.

class GDPRInterface {
public:
    virtual ~GDPRInterface() = default;

    virtual void initPersonalizedAdsSetting() = 0;
    virtual void showConsentForm() = 0;
    virtual bool isEEArea() = 0;
};
