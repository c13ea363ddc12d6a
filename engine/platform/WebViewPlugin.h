#pragma once
// The web-view plugin: a native web panel over the game view. There is no
// browser here; the panel keeps its rectangle, visibility and the pages it
// was asked to load, and each load ends as the host or a test scripted it.
//
// A load started by loadURL finishes after its outcome's delay of frame
// time (advanced by a frame hook at the start of phase 2, so never while the
// frame loop is stopped) and then succeeds or fails. Outcomes are taken, in
// order, from the queue filled by queueOutcome; when it is empty the
// default outcome applies. The default default is "finishes at once and
// fails", which is what a phone without a network sees: the game's waits
// for the page then take their time-out or failure paths, and nothing
// hangs. A delay of 0 finishes the load inside loadURL.
//
// Every call is recorded in the platform call log as
//   {"ev":"web","op":"create|rect|visible|load|destroy|delete","url":...,"id":N}
// with "x","y","w","h" for rect and "visible" for visible; "url" is the
// page loaded (load) or the panel's current page (the others, "" before
// the first load). Polling isLoadFinished/isLoadSucceeded is not recorded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Trace.h"

namespace engine {

class WebViewPlugin;
class WebViewPlatform;

class WebViewPlugin {
public:
    struct Outcome {
        double delay = 0.0;     // seconds of frame time until the load finishes
        bool succeeds = false;  // how it finishes
    };

    // Creates the native panel: visible, at an empty rectangle, with no page.
    WebViewPlugin();
    // Deleting an undestroyed panel destroys it first.
    ~WebViewPlugin();
    WebViewPlugin(const WebViewPlugin&) = delete;
    WebViewPlugin& operator=(const WebViewPlugin&) = delete;

    // In frame pixels: origin top-left, as the platform lays views out.
    void setRect(int x, int y, int width, int height);
    void setVisible(bool visible);
    void loadURL(const std::string& url);
    bool isLoadFinished() const;
    bool isLoadSucceeded() const;
    // Removes the native panel. Later calls are recorded and do nothing;
    // polls answer false.
    void destroy();

    // ---- Queries ------------------------------------------------------------
    int getId() const { return _id; }
    int getX() const { return _x; }
    int getY() const { return _y; }
    int getWidth() const { return _w; }
    int getHeight() const { return _h; }
    bool isVisible() const { return _visible; }
    // Every URL asked for, in order; the last is the current page.
    const std::vector<std::string>& getURLs() const { return _urls; }
    std::string getCurrentURL() const { return _urls.empty() ? std::string() : _urls.back(); }

    // ---- Platform -------------------------------------------------------------
    // The panel that shows the pages; null puts the scripted one back (a
    // world reset does too). A real one is told of every call as it is
    // recorded, and ends each load with loadEnded.
    static void setPlatform(std::unique_ptr<WebViewPlatform> platform);
    // The running load ends now (ignored when none runs).
    void loadEnded(bool succeeded);

    // ---- Script (host and tests) ----------------------------------------------
    static void setDefaultOutcome(const Outcome& outcome);
    static void queueOutcome(const Outcome& outcome);
    // Panels that exist (created and not yet deleted), oldest first. A world
    // reset puts back the default script and an empty queue; live panels
    // stay, they belong to the game.
    static const std::vector<WebViewPlugin*>& liveViews();

private:
    void advance(double dt);
    void record(const std::string& op, std::vector<TraceField> extra = {});

    int _id = 0;
    int _x = 0, _y = 0, _w = 0, _h = 0;
    bool _visible = true;
    bool _destroyed = false;
    std::vector<std::string> _urls;
    bool _loading = false;
    double _elapsed = 0.0;
    long _since = 0;  // the frame the load started in
    Outcome _outcome;
    bool _finished = false;
    bool _succeeded = false;
};

// What shows the pages. The default is the scripted stand-in described above.
class WebViewPlatform {
public:
    virtual ~WebViewPlatform() = default;
    // After each call on a panel, with its op as in the trace.
    virtual void perform(const WebViewPlugin& view, const std::string& op) = 0;
    // How a load of `url` ends when that is known at once (delay, outcome);
    // nullopt when the platform will call loadEnded itself.
    virtual std::optional<WebViewPlugin::Outcome> plan(const std::string& url) = 0;
};

}  // namespace engine
