/*
 * Adds one forwarding method per analytics event to the shared dispatcher template. The
 * constructor is private, so callers go through getInstance, whose single object is created on
 * first use and lives until the program exits.
 */
#pragma once
// Analytics events.
// Without an implementation no event is sent.
#include "service/FirebaseInterface.h"
#include "service/ServiceDispatcher.h"

class FirebaseDispatcher : public ServiceDispatcher<FirebaseInterface> {
public:
    static FirebaseDispatcher* getInstance();

    ~FirebaseDispatcher() override = default;

    virtual void EventContentSelect(const char* contentType, const char* itemId);
    virtual void EventLevel(long level, const char* character);
    virtual void EventTutorialBegin();
    virtual void EventTutorialComplete();
    virtual void EventSpendCurrency(const char* itemName, const char* currencyName, long value);

private:
    FirebaseDispatcher() = default;
};
