#pragma once
// The banner advert on the title screen.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/BannerAdInterface.h"

class BannerAdInterface_Android : public BannerAdInterface {
public:
    void Load() override;
    void SetVisible(int visible) override;
};
