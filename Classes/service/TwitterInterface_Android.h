#pragma once
// Shares a text, with or without a picture, through Twitter.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/TwitterInterface.h"

class TwitterInterface_Android : public TwitterInterface {
public:
    void Tweet(const char* text) override;
    void Tweet(const char* text, const char* imagePath) override;
    int GetResult() override;
};
