#include "service/GDPRInterface_Android.h"

#include "service/NativeControllerJni.h"

// The host keeps the consent setting itself; nothing to do here.
void GDPRInterface_Android::initPersonalizedAdsSetting() {}
void GDPRInterface_Android::showConsentForm() { NativeControllerJni::showConsentForm(); }
bool GDPRInterface_Android::isEEArea() { return NativeControllerJni::gdprIsEEArea(); }
