/*
 * Forwards the address to the installed implementation, or ignores the request without one.
 */
#include "service/CommonDispatcher.h"

CommonDispatcher* CommonDispatcher::getInstance() {
    static CommonDispatcher singleton;
    return &singleton;
}

void CommonDispatcher::UrlOpen(const char* url) {
    if (CommonInterface* impl = installed()) impl->UrlOpen(url);
}
