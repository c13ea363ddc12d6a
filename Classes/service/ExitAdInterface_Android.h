#pragma once
// The advert offered when the player presses the back key.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/ExitAdInterface.h"

class ExitAdInterface_Android : public ExitAdInterface {
public:
    void Display() override;
};
