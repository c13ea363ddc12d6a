#pragma once
// Shares a text or a picture through LINE.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/LineInterface.h"

class LineInterface_Android : public LineInterface {
public:
    void Do(const char* text) override;
    void DoImage(const char* imagePath) override;
};
