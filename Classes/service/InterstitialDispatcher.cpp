/*
 * Forwards full-screen advert calls to the installed implementation, and answers state questions
 * with fixed values when there is none.
 */
#include "service/InterstitialDispatcher.h"

InterstitialDispatcher* InterstitialDispatcher::getInstance() {
    static InterstitialDispatcher singleton;
    return &singleton;
}

void InterstitialDispatcher::Load() {
    if (InterstitialInterface* impl = installed()) impl->Load();
}

bool InterstitialDispatcher::IsLoading() {
    InterstitialInterface* impl = installed();
    return impl ? impl->IsLoading() : false;
}

bool InterstitialDispatcher::IsLoaded() {
    InterstitialInterface* impl = installed();
    return impl ? impl->IsLoaded() : false;
}

void InterstitialDispatcher::Display() {
    if (InterstitialInterface* impl = installed()) impl->Display();
}

// The fallback is true, unlike the other two questions, so code that waits for the advert to close
// is not held up.
bool InterstitialDispatcher::IsClose() {
    InterstitialInterface* impl = installed();
    return impl ? impl->IsClose() : true;
}
