#pragma once
// Analytics events.
// On the phone: each operation calls the Java host's static method of the
// matching name through NativeControllerJni.
#include "service/FirebaseInterface.h"

class FirebaseInterface_Android : public FirebaseInterface {
public:
    void EventContentSelect(const char* contentType, const char* itemId) override;
    void EventLevel(long level, const char* character) override;
    void EventTutorialBegin() override;
    void EventTutorialComplete() override;
    void EventSpendCurrency(const char* itemName, const char* currencyName, long value) override;
};
