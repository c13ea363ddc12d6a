/*
 * Forwards the display request to the installed implementation, or ignores it without one.
 */
#include "service/ExitAdDispatcher.h"

ExitAdDispatcher* ExitAdDispatcher::getInstance() {
    static ExitAdDispatcher singleton;
    return &singleton;
}

void ExitAdDispatcher::Display() {
    if (ExitAdInterface* impl = installed()) impl->Display();
}
