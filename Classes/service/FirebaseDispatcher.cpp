/*
 * Forwards analytics events one by one to the installed implementation; an event raised while
 * there is none is dropped, not queued for later.
 */
#include "service/FirebaseDispatcher.h"

FirebaseDispatcher* FirebaseDispatcher::getInstance() {
    static FirebaseDispatcher singleton;
    return &singleton;
}

// The strings are passed on as bare pointers, here and in the other events, so they must stay
// valid for the whole call.
void FirebaseDispatcher::EventContentSelect(const char* contentType, const char* itemId) {
    if (FirebaseInterface* impl = installed()) impl->EventContentSelect(contentType, itemId);
}

void FirebaseDispatcher::EventLevel(long level, const char* character) {
    if (FirebaseInterface* impl = installed()) impl->EventLevel(level, character);
}

void FirebaseDispatcher::EventTutorialBegin() {
    if (FirebaseInterface* impl = installed()) impl->EventTutorialBegin();
}

void FirebaseDispatcher::EventTutorialComplete() {
    if (FirebaseInterface* impl = installed()) impl->EventTutorialComplete();
}

void FirebaseDispatcher::EventSpendCurrency(const char* itemName, const char* currencyName, long value) {
    if (FirebaseInterface* impl = installed()) impl->EventSpendCurrency(itemName, currencyName, value);
}
