/*
 * Passes each call to the implementation installed at that moment, so a replacement takes effect
 * at the next call. The one shared instance is created on first use.
 */
#include "service/TwitterDispatcher.h"

TwitterDispatcher* TwitterDispatcher::getInstance() {
    static TwitterDispatcher singleton;
    return &singleton;
}

void TwitterDispatcher::Tweet(const char* text) {
    if (TwitterInterface* impl = installed()) impl->Tweet(text);
}

void TwitterDispatcher::Tweet(const char* text, const char* imagePath) {
    if (TwitterInterface* impl = installed()) impl->Tweet(text, imagePath);
}

int TwitterDispatcher::GetResult() {
    TwitterInterface* impl = installed();
    return impl ? impl->GetResult() : -1;
}
