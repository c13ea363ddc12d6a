#pragma once
// Opens a web page or store page outside the app.
// Without an implementation nothing is opened.
#include "service/CommonInterface.h"
#include "service/ServiceDispatcher.h"

class CommonDispatcher : public ServiceDispatcher<CommonInterface> {
public:
    static CommonDispatcher* getInstance();

    ~CommonDispatcher() override = default;

    virtual void UrlOpen(const char* url);

private:
    CommonDispatcher() = default;
};
