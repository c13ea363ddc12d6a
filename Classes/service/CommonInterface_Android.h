#pragma once
// Opens a web page or store page outside the app.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/CommonInterface.h"

class CommonInterface_Android : public CommonInterface {
public:
    void UrlOpen(const char* url) override;
};
