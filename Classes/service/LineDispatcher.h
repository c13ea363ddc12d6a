#pragma once
// Shares a text or a picture through LINE.
// Without an implementation nothing is shared.
#include "service/LineInterface.h"
#include "service/ServiceDispatcher.h"

class LineDispatcher : public ServiceDispatcher<LineInterface> {
public:
    static LineDispatcher* getInstance();

    ~LineDispatcher() override = default;

    virtual void Do(const char* text);
    virtual void DoImage(const char* imagePath);

private:
    LineDispatcher() = default;
};
