#include "host/ScriptRunner.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <typeinfo>

#include "host/SceneQuery.h"
#include "host/ScreenView.h"
#include "host/TraceOutput.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace host {
namespace {

// Time boundaries count as reached within this much, as the engine's do.
constexpr double kEpsilon = 1e-6;

// The finger of `autotap`: while it is on, every frame that a stepping
// command steps taps (x, y) once `every` seconds have passed since the last
// tap (the first one `every` seconds after the command).
struct AutoTapper {
    bool on = false;
    engine::Vec2 at;
    double every = 0.0;
    double next = 0.0;

    void start(Host& host, const Command& c) {
        on = true;
        at = engine::Vec2(c.x, c.y);
        every = c.seconds;
        next = host.elapsed() + every;
    }
    // One frame of a stepping command.
    void step(Host& host) {
        host.step();
        if (!on || host.elapsed() < next - kEpsilon) return;
        host.tap(at);
        while (next <= host.elapsed() + kEpsilon) next += every;
    }
};

// Steps frames until `done` holds (checked before the first frame and after
// each) or `timeout` seconds of frames have passed. True when it held.
bool stepUntil(Host& host, AutoTapper& finger, double timeout, const std::function<bool()>& done) {
    const double end = host.elapsed() + timeout;
    if (done()) return true;
    while (host.elapsed() < end - kEpsilon) {
        finger.step(host);
        if (done()) return true;
    }
    return false;
}

// Writes the output of dump or screen; false (with why) when standard
// output did not take it.
bool writeOut(std::FILE* out, const std::string& text, std::string& why) {
    if (writeWhole(out, text, why)) return true;
    why = "writing standard output failed (" + why + ")";
    // Said here, with the line: the check at the exit is not to say it again.
    std::clearerr(out);
    return false;
}
// The waits are asked after every frame; each looks at the tree again only
// when what it depends on changed.

// Whether the running scene is `name`: compared again only when the class
// that names the running scene changed.
class SceneWait {
public:
    explicit SceneWait(const std::string& name) : _name(name) {}
    bool operator()() {
        engine::Scene* s = settledScene();
        if (!s) return false;
        const engine::Node& namer = sceneNamer(*s);
        const std::type_info& type = typeid(namer);
        if (&type != _type) {
            _type = &type;
            _matches = className(namer) == _name;
        }
        return _matches;
    }

private:
    const std::string& _name;
    const std::type_info* _type = nullptr;
    bool _matches = false;
};

// Whether a shown node with `tag` is in the running scene: searched again
// only when the running scene, or the shape, a visibility or a tag of any
// tree changed.
class TagWait {
public:
    explicit TagWait(int tag) : _tag(tag) {}
    bool operator()() {
        engine::Scene* s = settledScene();
        const uint64_t version = engine::Node::shownVersion();
        if (!_searched || s != _scene || version != _version) {
            _searched = true;
            _scene = s;
            _version = version;
            _found = findShownTag(s, _tag) != nullptr;
        }
        return _found;
    }

private:
    int _tag;
    bool _searched = false;
    const engine::Scene* _scene = nullptr;  // only compared, never used
    uint64_t _version = 0;
    bool _found = false;
};

std::string runningDescription() {
    if (engine::Scene* s = settledScene()) return "the running scene is " + sceneName(*s);
    return engine::Director::getInstance()->isTransitionRunning() ? "a fade is running" : "no scene is running";
}

}  // namespace

std::string dumpRunning() {
    engine::Director* d = engine::Director::getInstance();
    engine::TransitionScene* t = d->getRunningTransition();
    if (!t) return dumpTree(d->getRunningScene());
    std::string out = className(*t) + engine::format(" progress=%g showing=%s\n", static_cast<double>(t->getProgress()),
                                                     t->isInSceneShown() ? "in" : "out");
    for (auto [side, scene] : {std::pair{"out", t->getOutScene()}, std::pair{"in", t->getInScene()}}) {
        out += std::string("  ") + side + ":\n";
        std::string tree = dumpTree(scene);
        for (size_t start = 0; start < tree.size();) {
            size_t end = tree.find('\n', start);
            out += "    " + tree.substr(start, end - start + 1);
            start = end + 1;
        }
    }
    return out;
}

int runScript(Host& host, const std::vector<Command>& commands, std::FILE* out, std::FILE* err, ScreenView* view) {
    using K = Command::Kind;
    auto fail = [&](const Command& c, const std::string& why) {
        std::fprintf(err, "nightdrive: script line %d: %s: %s\n", c.line, c.text.c_str(), why.c_str());
        return 1;
    };
    AutoTapper finger;
    // The player's screen, fed from the start when the script shows it.
    std::unique_ptr<ScreenView> ownView;
    std::unique_ptr<ScreenFeed> feed;
    ScreenView* screen = view;
    for (const Command& c : commands)
        if (c.kind == K::Screen && !screen) {
            ownView = std::make_unique<ScreenView>();
            feed = std::make_unique<ScreenFeed>(*ownView, true);
            screen = ownView.get();
        }
    // A tap closes a message box first, as on the phone.
    auto tapped = [&] {
        if (screen) screen->dismissMessageBox();
    };
    for (const Command& c : commands) {
        switch (c.kind) {
            case K::Frames:
                for (long long i = 0; i < c.frames; ++i) finger.step(host);
                break;
            case K::Wait:
                stepUntil(host, finger, c.seconds, [] { return false; });
                break;
            case K::AutoTap: finger.start(host, c); break;
            case K::AutoTapOff: finger.on = false; break;
            case K::Tap:
                tapped();
                host.tap(engine::Vec2(c.x, c.y));
                break;
            case K::TapTag: {
                engine::Node* node = findShownTag(settledScene(), c.tag);
                if (!node) return fail(c, "no visible node with tag " + std::to_string(c.tag) + " (" + runningDescription() + ")");
                tapped();
                host.tap(worldCentre(*node));
                break;
            }
            case K::KeyBack: host.backKey(); break;
            case K::Background: host.background(); break;
            case K::Foreground: host.foreground(); break;
            case K::WaitScene:
                if (!stepUntil(host, finger, c.seconds, SceneWait(c.name)))
                    return fail(c, engine::format("timed out after %g s (", c.seconds) + runningDescription() + ")");
                break;
            case K::WaitTag:
                if (!stepUntil(host, finger, c.seconds, TagWait(c.tag)))
                    return fail(c, engine::format("timed out after %g s (", c.seconds) + runningDescription() + ")");
                break;
            case K::Dump: {
                std::string why;
                if (!writeOut(out, dumpRunning(), why)) return fail(c, why);
                break;
            }
            case K::Screen: {
                screen->read(host.elapsed(), host.videoPlaying());
                std::string why;
                if (!writeOut(out, screen->text(c.columns, c.rows), why)) return fail(c, why);
                break;
            }
            case K::Quit: return 0;
        }
    }
    return 0;
}

}  // namespace host
