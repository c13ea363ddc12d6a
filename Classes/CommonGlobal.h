#pragma once
// The few values that outlive a scene: the two interstitial counters, the
// gallery-replay flag and the maker's web panel. Scenes read and write the
// fields directly.
#include <cstdint>
#include <string>

#include "Singleton.h"

namespace engine {
class WebViewPlugin;
}

class CommonGlobal : public Singleton<CommonGlobal> {
public:
    CommonGlobal();
    // Destroys a remaining panel.
    virtual ~CommonGlobal();
    CommonGlobal(const CommonGlobal&) = delete;
    CommonGlobal& operator=(const CommonGlobal&) = delete;

    // Creates the panel, places it over the framed design area, hides it and
    // starts loading `url`. False, changing nothing, when a panel exists.
    bool createWebView(const char* url);
    // Destroys and deletes the panel, if any.
    void destroyWebView();

    // Entries to the title since its last interstitial.
    int32_t titleAdCount = 1;
    // Interstitial counter inside the event scenes.
    int32_t sceneAdCount = 0;
    // True while an episode is replayed from the gallery (nothing is saved).
    bool galleryReplay = false;
    // The panel made by createWebView, owned; null when there is none.
    engine::WebViewPlugin* webView = nullptr;
    // Kept for the layout of the record; nothing reads or changes it.
    int32_t reserved = -1;

private:
    // A fresh engine world (tests, the host's exit) finds the defaults again.
    void restoreDefaults();
    std::string m_resetHookName;
};
