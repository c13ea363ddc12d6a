/*
 * Forwards a text or an image path to the installed implementation, and drops the request without
 * one.
 */
#include "service/LineDispatcher.h"

LineDispatcher* LineDispatcher::getInstance() {
    static LineDispatcher singleton;
    return &singleton;
}

void LineDispatcher::Do(const char* text) {
    if (LineInterface* impl = installed()) impl->Do(text);
}

void LineDispatcher::DoImage(const char* imagePath) {
    if (LineInterface* impl = installed()) impl->DoImage(imagePath);
}
