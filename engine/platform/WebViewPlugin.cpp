#include "engine/platform/WebViewPlugin.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct WebScript {
    WebViewPlugin::Outcome defaultOutcome;
    std::vector<WebViewPlugin::Outcome> queue;
    std::vector<WebViewPlugin*> live;
    int nextId = 1;
};

WebScript& script() {
    static WebScript s;
    static const bool hooked = [] {
        world::addResetHook("webview", world::kStageServices, [] { WebViewPlugin::resetScript(); });
        return true;
    }();
    (void)hooked;
    return s;
}

}  // namespace

WebViewPlugin::WebViewPlugin() {
    WebScript& s = script();
    _id = s.nextId++;
    s.live.push_back(this);
    record("create");
}

WebViewPlugin::~WebViewPlugin() {
    if (!_destroyed) destroy();
    record("delete");
    auto& live = script().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void WebViewPlugin::record(const std::string& op, std::vector<TraceField> extra) {
    std::vector<TraceField> fields{{"op", op}, {"url", getCurrentURL()}, {"id", static_cast<int64_t>(_id)}};
    for (TraceField& f : extra) fields.push_back(std::move(f));
    trace::record("web", std::move(fields));
}

void WebViewPlugin::setRect(int x, int y, int width, int height) {
    record("rect", {{"x", static_cast<int64_t>(x)},
                    {"y", static_cast<int64_t>(y)},
                    {"w", static_cast<int64_t>(width)},
                    {"h", static_cast<int64_t>(height)}});
    if (_destroyed) return;
    _x = x;
    _y = y;
    _w = width;
    _h = height;
}

void WebViewPlugin::setVisible(bool visible) {
    record("visible", {{"visible", visible}});
    if (!_destroyed) _visible = visible;
}

void WebViewPlugin::loadURL(const std::string& url) {
    if (_destroyed) {
        trace::record("web", {{"op", std::string("load")}, {"url", url}, {"id", static_cast<int64_t>(_id)}});
        return;
    }
    _urls.push_back(url);
    record("load");
    WebScript& s = script();
    if (!s.queue.empty()) {
        _outcome = s.queue.front();
        s.queue.erase(s.queue.begin());
    } else {
        _outcome = s.defaultOutcome;
    }
    _loading = true;
    _elapsed = 0.0;
    _finished = false;
    _succeeded = false;
    advance(0.0);
    if (!_loading) return;  // ended at once: nothing to follow
    // Loads follow frame time; re-adding keeps the hook on whichever
    // director runs the frames. Once no view is loading the hook goes, so
    // an idle web view costs the frame nothing.
    Director::getInstance()->getScheduler()->addFrameHook("webview", [](double dt) {
        bool loading = false;
        for (WebViewPlugin* v : script().live) {  // advancing adds or removes no view
            v->advance(dt);
            loading = loading || v->_loading;
        }
        if (!loading) Director::getInstance()->getScheduler()->removeFrameHook("webview");
    });
}

void WebViewPlugin::advance(double dt) {
    if (!_loading) return;
    _elapsed += dt;
    if (_elapsed < _outcome.delay - kTimeEpsilon) return;
    _loading = false;
    _finished = true;
    _succeeded = _outcome.succeeds;
}

bool WebViewPlugin::isLoadFinished() const { return !_destroyed && _finished; }

bool WebViewPlugin::isLoadSucceeded() const { return !_destroyed && _finished && _succeeded; }

void WebViewPlugin::destroy() {
    record("destroy");
    if (_destroyed) return;
    _destroyed = true;
    _loading = false;
    _visible = false;
}

void WebViewPlugin::setDefaultOutcome(const Outcome& outcome) { script().defaultOutcome = outcome; }

WebViewPlugin::Outcome WebViewPlugin::getDefaultOutcome() { return script().defaultOutcome; }

void WebViewPlugin::queueOutcome(const Outcome& outcome) { script().queue.push_back(outcome); }

const std::vector<WebViewPlugin*>& WebViewPlugin::liveViews() { return script().live; }

void WebViewPlugin::resetScript() {
    WebScript& s = script();
    s.defaultOutcome = Outcome();
    s.queue.clear();
    int next = 1;
    for (const WebViewPlugin* v : s.live) next = std::max(next, v->_id + 1);
    s.nextId = next;
}

}  // namespace engine
