/*
 * Hands each analytics event to its own static JNI bridge function, with the arguments in the same
 * order and unchanged. The class holds no state and reports no result, so a caller cannot tell
 * from here whether an event was sent.
 */
#include "service/FirebaseInterface_Android.h"

#include "service/NativeControllerJni.h"

void FirebaseInterface_Android::EventContentSelect(const char* contentType, const char* itemId) {
    NativeControllerJni::firebaseEventContentSelect(contentType, itemId);
}
void FirebaseInterface_Android::EventLevel(long level, const char* character) {
    NativeControllerJni::firebaseEventLevel(level, character);
}
void FirebaseInterface_Android::EventTutorialBegin() { NativeControllerJni::firebaseEventTutorialBegin(); }
void FirebaseInterface_Android::EventTutorialComplete() { NativeControllerJni::firebaseEventTutorialComplete(); }
void FirebaseInterface_Android::EventSpendCurrency(const char* itemName, const char* currencyName, long value) {
    NativeControllerJni::firebaseEventSpendCurrency(itemName, currencyName, value);
}
