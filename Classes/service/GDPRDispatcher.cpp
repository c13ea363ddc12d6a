/*
 * Forwards consent calls to the installed implementation, looked up afresh on each call.
 */
#include "service/GDPRDispatcher.h"

GDPRDispatcher* GDPRDispatcher::getInstance() {
    static GDPRDispatcher singleton;
    return &singleton;
}

void GDPRDispatcher::initPersonalizedAdsSetting() {
    if (GDPRInterface* impl = installed()) impl->initPersonalizedAdsSetting();
}

void GDPRDispatcher::showConsentForm() {
    if (GDPRInterface* impl = installed()) impl->showConsentForm();
}

bool GDPRDispatcher::isEEArea() {
    GDPRInterface* impl = installed();
    // An answer given before an implementation is installed is false and may change afterwards.
    return impl ? impl->isEEArea() : false;
}
