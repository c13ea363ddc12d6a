/*
 * Manages the web panel and the shared values across resets of the engine world. The constructor
 * registers restoreDefaults as a reset hook and the destructor removes it, so the hook cannot run
 * on a destroyed object. Both ends go through destroyWebView, which does nothing when there is no
 * panel.
 */
#include "CommonGlobal.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/core/Log.h"
#include "engine/platform/WebViewPlugin.h"
#include "engine/core/World.h"

// The object's address in the name tells instances apart; the name is kept because removal needs
// the same string.
CommonGlobal::CommonGlobal() : m_resetHookName(engine::format("CommonGlobal %p", static_cast<void*>(this))) {
    engine::world::addResetHook(m_resetHookName, engine::world::kStageServices, [this] { restoreDefaults(); });
}

CommonGlobal::~CommonGlobal() {
    engine::world::removeResetHook(m_resetHookName);
    destroyWebView();
}

void CommonGlobal::restoreDefaults() {
    destroyWebView();
    titleAdCount = 1;
    sceneAdCount = 0;
    galleryReplay = false;
    reserved = -1;
}

bool CommonGlobal::createWebView(const char* url) {
    if (webView) return false;
    webView = new engine::WebViewPlugin();

    // The launch made the view; without one the panel gets an empty frame.
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view ? view->getFrameSize() : engine::Size();
    const float W = frame.width;
    const float H = frame.height;
    engine::log("w = %f, h = %f", static_cast<double>(W), static_cast<double>(H));

    // Scaled as show-all scales the design area (the smaller ratio) and
    // centred; single precision throughout, so the pixels come out alike everywhere.
    const float sx = W / 320.0f;
    const float sy = H / 480.0f;
    const float s = sx >= sy ? sy : sx;
    // A 1080 x 1920 frame gives sx 3.375, sy 4 and s 3.375, so w = 1080, t = 1283.5, h = 1454, x =
    // 0 and y = 317.25. Only t centres the panel; its real height is h, so it reaches further
    // down.
    const float w = s * 320.0f;
    const float t = s * 380.0f + 1.0f;
    const float h = std::ceil(s * 430.0f + 2.0f);
    const float x = (W - w) / 2.0f;
    const float y = (H - t) / 2.0f - 1.0f;
    // An empty frame makes y -1.5, which is held at 0 here.
    const int left = x < 0.0f ? 0 : static_cast<int>(x);
    const int top = y < 0.0f ? 0 : static_cast<int>(y);

    webView->setRect(left, top, static_cast<int>(w), static_cast<int>(h));
    webView->setVisible(false);
    webView->loadURL(url ? url : "");
    return true;
}

void CommonGlobal::destroyWebView() {
    if (!webView) return;
    webView->destroy();
    delete webView;
    webView = nullptr;
}
