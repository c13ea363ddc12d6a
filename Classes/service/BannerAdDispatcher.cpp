/*
 * Forwards banner calls to whatever implementation installed() returns at that moment, and drops
 * them when it returns null.
 */
#include "service/BannerAdDispatcher.h"

BannerAdDispatcher* BannerAdDispatcher::getInstance() {
    static BannerAdDispatcher singleton;
    return &singleton;
}

void BannerAdDispatcher::Load() {
    if (BannerAdInterface* impl = installed()) impl->Load();
}

void BannerAdDispatcher::SetVisible(int visible) {
    if (BannerAdInterface* impl = installed()) impl->SetVisible(visible);
}
