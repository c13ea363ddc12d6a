#pragma once
// The advert offered when the player presses the back key.
// Without an implementation the back key shows nothing.
#include "service/ExitAdInterface.h"
#include "service/ServiceDispatcher.h"

class ExitAdDispatcher : public ServiceDispatcher<ExitAdInterface> {
public:
    static ExitAdDispatcher* getInstance();

    ~ExitAdDispatcher() override = default;

    virtual void Display();

private:
    ExitAdDispatcher() = default;
};
