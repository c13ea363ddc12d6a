#pragma once
// Full-screen adverts shown between scenes.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/InterstitialInterface.h"

class InterstitialInterface_Android : public InterstitialInterface {
public:
    void Load() override;
    bool IsLoading() override;
    bool IsLoaded() override;
    void Display() override;
    bool IsClose() override;
};
