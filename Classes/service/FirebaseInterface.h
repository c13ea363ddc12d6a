#pragma once
// Analytics events.
// Implemented per platform; game code reaches it only through FirebaseDispatcher.

class FirebaseInterface {
public:
    virtual ~FirebaseInterface() = default;

    virtual void EventContentSelect(const char* contentType, const char* itemId) = 0;
    virtual void EventLevel(long level, const char* character) = 0;
    virtual void EventTutorialBegin() = 0;
    virtual void EventTutorialComplete() = 0;
    virtual void EventSpendCurrency(const char* itemName, const char* currencyName, long value) = 0;
};
