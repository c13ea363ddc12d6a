#pragma once
// Shares a text, with or without a picture, through Twitter.
// Without an implementation nothing is shared and the result is -1.
#include "service/TwitterInterface.h"
#include "service/ServiceDispatcher.h"

class TwitterDispatcher : public ServiceDispatcher<TwitterInterface> {
public:
    static TwitterDispatcher* getInstance();

    ~TwitterDispatcher() override = default;

    virtual void Tweet(const char* text);
    virtual void Tweet(const char* text, const char* imagePath);
    virtual int GetResult();

private:
    TwitterDispatcher() = default;
};
