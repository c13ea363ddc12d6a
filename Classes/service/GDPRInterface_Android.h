#pragma once
// The advert consent form for players in the European Economic Area.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/GDPRInterface.h"

class GDPRInterface_Android : public GDPRInterface {
public:
    void initPersonalizedAdsSetting() override;
    void showConsentForm() override;
    bool isEEArea() override;
};
