#include "engine/platform/WebViewPlugin.h"

#include <algorithm>
#include <limits>

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/platform/Seam.h"

namespace engine {
namespace {

struct WebScript {
    WebViewPlugin::Outcome defaultOutcome;
    std::vector<WebViewPlugin::Outcome> queue;
    std::vector<WebViewPlugin*> live;
    int nextId = 1;
};

// A world reset puts back the default outcome and an empty queue; live
// panels stay (they belong to the game), and ids go on after theirs.
WebScript& script() {
    static WebScript s;
    static const bool hooked = (world::addResetHook("webview", world::kStageServices, [] {
                                    s.defaultOutcome = WebViewPlugin::Outcome();
                                    s.queue.clear();
                                    int next = 1;
                                    for (const WebViewPlugin* v : s.live) next = std::max(next, v->getId() + 1);
                                    s.nextId = next;
                                }),
                                true);
    (void)hooked;
    return s;
}

// The recording form: no panel, loads end as the host or a test scripted.
class ScriptedWebView : public WebViewPlatform {
public:
    static constexpr const char* kSeamName = "webview.platform";
    void perform(const WebViewPlugin&, const std::string&) override {}
    std::optional<WebViewPlugin::Outcome> plan(const std::string&) override {
        WebScript& s = script();
        if (s.queue.empty()) return s.defaultOutcome;
        const WebViewPlugin::Outcome next = s.queue.front();
        s.queue.erase(s.queue.begin());
        return next;
    }
};

using WebViewSeam = Seam<WebViewPlatform, ScriptedWebView>;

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
    if (trace::wanted("web")) {
        std::vector<TraceField> fields{{"op", op}, {"url", getCurrentURL()}, {"id", static_cast<int64_t>(_id)}};
        for (TraceField& f : extra) fields.push_back(std::move(f));
        trace::record("web", std::move(fields));
    }
    WebViewSeam::get().perform(*this, op);
}

void WebViewPlugin::setRect(int x, int y, int width, int height) {
    if (!_destroyed) {
        _x = x;
        _y = y;
        _w = width;
        _h = height;
    }
    record("rect", {{"x", static_cast<int64_t>(x)},
                    {"y", static_cast<int64_t>(y)},
                    {"w", static_cast<int64_t>(width)},
                    {"h", static_cast<int64_t>(height)}});
}

void WebViewPlugin::setVisible(bool visible) {
    if (!_destroyed) _visible = visible;
    record("visible", {{"visible", visible}});
}

void WebViewPlugin::loadURL(const std::string& url) {
    if (_destroyed) {
        trace::record("web", {{"op", std::string("load")}, {"url", url}, {"id", static_cast<int64_t>(_id)}});
        return;
    }
    _urls.push_back(url);
    record("load");
    // The platform that shows the page tells when it ends; the scripted one
    // answers at once with its outcome.
    const std::optional<Outcome> planned = WebViewSeam::get().plan(url);
    _outcome = planned ? *planned : Outcome{std::numeric_limits<double>::infinity(), false};
    _loading = true;
    _since = frameclock::frame();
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
    // A load started in frame N is first advanced in frame N+1, also when
    // it was started before this frame's hooks (from a touch handler).
    if (dt > 0.0 && _since >= frameclock::frame()) return;
    _elapsed += dt;
    if (_elapsed < _outcome.delay - kTimeEpsilon) return;
    _loading = false;
    _finished = true;
    _succeeded = _outcome.succeeds;
}

bool WebViewPlugin::isLoadFinished() const { return !_destroyed && _finished; }

bool WebViewPlugin::isLoadSucceeded() const { return !_destroyed && _finished && _succeeded; }

void WebViewPlugin::destroy() {
    if (!_destroyed) {
        _destroyed = true;
        _loading = false;
        _visible = false;
    }
    record("destroy");
}

void WebViewPlugin::loadEnded(bool succeeded) {
    if (!_loading) return;
    _loading = false;
    _finished = true;
    _succeeded = succeeded;
}

void WebViewPlugin::setPlatform(std::unique_ptr<WebViewPlatform> platform) { WebViewSeam::install(std::move(platform)); }

void WebViewPlugin::setDefaultOutcome(const Outcome& outcome) { script().defaultOutcome = outcome; }


void WebViewPlugin::queueOutcome(const Outcome& outcome) { script().queue.push_back(outcome); }

const std::vector<WebViewPlugin*>& WebViewPlugin::liveViews() { return script().live; }

}  // namespace engine
