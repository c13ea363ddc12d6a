/*
 * Drives the engine from a test in place of a host: it resets the world, builds a view and the
 * platform services, then feeds in lifecycle calls, input and frames and reads the results back.
 * Input is only queued on the event dispatcher, and time moves only when a step method runs the
 * director's main loop, so a test queues first and steps afterwards. Queries go to the live
 * singletons on each call, while snapshots and tree dumps copy node state into plain values. A
 * single process-wide pointer marks the current driver, because all of them would share that same
 * engine state.
 */
#include "engine/testing/TestDriver.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/core/ActionManager.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Faults.h"
#include "engine/platform/GLView.h"
#include "engine/graphics/Label.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

TestDriver* s_driver = nullptr;

// A local static is built on first use, so a filler can be registered from another file's static
// initializer without depending on initialization order.
std::map<std::string, TestDriver::SnapshotFiller>& fillers() {
    static std::map<std::string, TestDriver::SnapshotFiller> f;
    return f;
}

std::vector<TouchPoint> toPoints(const std::vector<TouchInput>& touches) {
    std::vector<TouchPoint> out;
    for (const TouchInput& t : touches) out.push_back(TouchPoint{t.id, Vec2(t.x, t.y)});
    return out;
}

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

// %g drops trailing zeros and keeps six significant digits: 1.0f prints as 1, 0.5f as 0.5, and
// 1234567.0f as 1.23457e+06. Small differences between positions can therefore vanish in a dump.
std::string num(float v) { return format("%g", static_cast<double>(v)); }

// Adds one entry per index of the string, even where getLetter returns null. Such an entry keeps
// present at its default, and position i in the list stays index i of the label.
void fillLabel(const Node& node, NodeSnapshot& s) {
    const auto* label = dynamic_cast<const Label*>(&node);
    if (!label) return;
    s.labelString = label->getString();
    for (int i = 0; i < label->getStringLength(); ++i) {
        LetterSnapshot l;
        l.index = i;
        if (LabelLetter* letter = label->getLetter(i)) {
            l.present = true;
            l.opacity = letter->getOpacity();
            l.displayedOpacity = letter->getDisplayedOpacity();
            l.displayedColor = letter->getDisplayedColor();
            l.visible = letter->isVisible();
            l.paused = letter->isPaused();
            l.runningActions = letter->getNumberOfRunningActions();
        }
        s.letters.push_back(l);
    }
}

// Writes one line per node, parent before children, indented two spaces per level, so a node at
// depth 3 starts after six. Most flags and counters appear only when they are set or non-zero,
// which keeps ordinary lines short. Values come from snapshot, so registered fillers run for each
// dumped node too.
void dumpNode(const TestDriver& driver, const Node* node, int depth, std::string& out) {
    NodeSnapshot s = driver.snapshot(node);
    out += std::string(static_cast<size_t>(depth) * 2, ' ');
    out += s.kind;
    out += " tag=" + std::to_string(s.tag) + " z=" + std::to_string(s.z);
    out += " pos=(" + num(s.position.x) + "," + num(s.position.y) + ")";
    out += " scale=(" + num(s.scaleX) + "," + num(s.scaleY) + ")";
    if (s.rotation3D != Vec3())
        out += " rot=(" + num(s.rotation3D.x) + "," + num(s.rotation3D.y) + "," + num(s.rotation3D.z) + ")";
    out += " anchor=(" + num(s.anchor.x) + "," + num(s.anchor.y) + ")";
    out += " size=(" + num(s.contentSize.width) + "," + num(s.contentSize.height) + ")";
    if (!s.visible) out += " hidden";
    // The node's own value comes before the slash and the displayed one after it; the colours on
    // the next line follow the same order.
    out += " opacity=" + std::to_string(s.opacity) + "/" + std::to_string(s.displayedOpacity);
    out += format(" color=(%d,%d,%d)/(%d,%d,%d)", s.color.r, s.color.g, s.color.b, s.displayedColor.r,
                  s.displayedColor.g, s.displayedColor.b);
    if (s.cascadeOpacity) out += " cascadeOpacity";
    if (s.cascadeColor) out += " cascadeColor";
    if (s.paused) out += " paused";
    if (!s.running) out += " detached";
    if (s.runningActions) out += " actions=" + std::to_string(s.runningActions);
    if (s.timers) out += " timers=" + std::to_string(s.timers);
    if (s.updateScheduled) out += " update";
    if (s.listeners) out += " listeners=" + std::to_string(s.listeners);
    if (!s.spriteFrameName.empty()) out += " frame=\"" + s.spriteFrameName + "\"";
    if (!s.textureKey.empty()) out += " texture=\"" + s.textureKey + "\"";
    // A label prints its string even when empty, so an empty label can be told from a node that
    // has no text.
    if (!s.labelString.empty() || dynamic_cast<const Label*>(node)) out += " string=\"" + s.labelString + "\"";
    out += "\n";
    // Letters are summed up by their label's string.
    if (dynamic_cast<const Label*>(node)) {
        // Other children of a label are still dumped; a skipped letter takes its whole subtree
        // with it.
        for (const Node* c : node->getChildren())
            if (!dynamic_cast<const LabelLetter*>(c)) dumpNode(driver, c, depth + 1, out);
        return;
    }
    for (const Node* c : node->getChildren()) dumpNode(driver, c, depth + 1, out);
}

}  // namespace

std::string kindOf(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence the free deleter. When it fails, the mangled
    // name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::string prefix = "engine::";
    // Only a leading prefix goes: engine::Label becomes Label, and engine::testing::Foo becomes
    // testing::Foo.
    if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
    return name;
}

TestDriver::TestDriver() : TestDriver(Options()) {}

instruments::Set TestDriver::defaultInstruments() {
    instruments::Set s;
    s.trace = true;
    s.log = true;
    s.audioCalls = true;
    s.cacheLogs = true;
    return s;
}

void TestDriver::keep(const instruments::Set& kept) { instruments::keep(kept); }

namespace {
// A test process keeps what its tests read between drivers too (suites that
// check the log or the trace of code run without a driver); the shipped
// host, which does not link the driver, keeps nothing.
const bool g_testProcessKeepsCaptures = [] {
    instruments::setResting(TestDriver::defaultInstruments());
    instruments::keep(TestDriver::defaultInstruments());
    return true;
}();
}  // namespace

void TestDriver::keepGraphics() {
    // Starts from the set kept now, so the graphics captures are added to it rather than replacing
    // it.
    instruments::Set s = instruments::kept();
    s.glCalls = s.draws = s.drawnCommands = true;
    keep(s);
}

TestDriver::TestDriver(const Options& options) {
    if (s_driver) assertLog("only one TestDriver may exist at a time");
    s_driver = this;
    // The reset comes before any option is applied, since it would otherwise undo the set-up that
    // follows.
    world::reset();
    keep(options.instruments);
    applyResourceOptions(options);
    GLView::setPlatformFrameSize(options.frameSize);
    Director* d = Director::getInstance();
    if (options.createView) {
        GLView* view = GLView::createWithFrameSize(options.viewName, options.frameSize);
        // Both sides must be positive; a design size such as 960 by 0 is ignored and the view
        // keeps the resolution it was created with.
        if (options.designSize.width > 0.0f && options.designSize.height > 0.0f)
            view->setDesignResolutionSize(options.designSize.width, options.designSize.height,
                                          ResolutionPolicy::SHOW_ALL);
        d->setOpenGLView(view);
    }
    _platform.setUp(options.platform, static_cast<int>(options.frameSize.width),
                    static_cast<int>(options.frameSize.height));
    // Set-up may itself log and trace. The captures are cleared last, after the pool has released
    // its objects, so that a test starts with empty ones.
    autorelease_pool::drain();
    logcapture::clear();
    trace::clear();
}

TestDriver::~TestDriver() {
    // The strict check needs the state the test left behind, so it runs before the reset wipes it.
    // The temporary directory goes after the reset, while nothing of the old world still needs it.
    checkStrict();
    world::reset();
    _platform.tearDown();
    // A driver that is no longer the registered one must not clear another's registration.
    if (s_driver == this) s_driver = nullptr;
}

void TestDriver::addSnapshotFiller(const std::string& name, SnapshotFiller filler) {
    // A second filler under the same name replaces the first. The map is static, so fillers stay
    // registered for later drivers as well.
    fillers()[name] = std::move(filler);
}

// ---- Lifecycle --------------------------------------------------------------

void TestDriver::entry(const std::function<void(void*)>& entryFunction) {
    if (entryFunction) entryFunction(nullptr);
    // The application is looked up after the entry function has run, because that function may be
    // what creates it.
    if (Application* app = Application::getInstance()) app->initGLContextAttrs();
}

bool TestDriver::launch() {
    Application* app = Application::getInstance();
    // False can mean that there is no application as well as that its launch failed.
    return app ? app->applicationDidFinishLaunching() : false;
}

void TestDriver::background() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void TestDriver::foreground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

// ---- Stepping ----------------------------------------------------------------

void TestDriver::step(int frames, float dt) {
    Director* d = Director::getInstance();
    for (int i = 0; i < frames; ++i) d->mainLoop(dt);
}

int TestDriver::stepSeconds(double seconds, float dt) {
    // A step of zero or less would never reach the target and the loop would not end.
    if (dt <= 0.0f) return 0;
    int frames = 0;
    double elapsed = 0.0;
    // Rounds up to whole frames: 0.25 seconds at 0.1 takes 3. The tolerance absorbs float
    // rounding: 0.7f widens to slightly less than 0.7, and without it stepping 0.7 seconds at 0.7f
    // would run a second frame.
    while (elapsed < seconds - 1e-6) {
        step(1, dt);
        elapsed += static_cast<double>(dt);
        ++frames;
    }
    return frames;
}

int TestDriver::stepUntil(const std::function<bool()>& predicate, int maxFrames, float dt) {
    // Checked before any frame, so a condition that already holds costs none and gives 0.
    // Otherwise the result is the number of frames run when it first held, or -1 once maxFrames
    // have passed.
    if (predicate()) return 0;
    for (int i = 1; i <= maxFrames; ++i) {
        step(1, dt);
        if (predicate()) return i;
    }
    return -1;
}

// ---- Input ---------------------------------------------------------------------

void TestDriver::touchesBegan(const std::vector<TouchInput>& t) {
    dispatcher()->queueTouches(EventTouch::EventCode::BEGAN, toPoints(t));
}
void TestDriver::touchesMoved(const std::vector<TouchInput>& t) {
    dispatcher()->queueTouches(EventTouch::EventCode::MOVED, toPoints(t));
}
void TestDriver::touchesEnded(const std::vector<TouchInput>& t) {
    dispatcher()->queueTouches(EventTouch::EventCode::ENDED, toPoints(t));
}
void TestDriver::touchesCancelled(const std::vector<TouchInput>& t) {
    dispatcher()->queueTouches(EventTouch::EventCode::CANCELLED, toPoints(t));
}

void TestDriver::tap(float x, float y, int id) {
    // Both events carry the same id, so the end belongs to the touch that began. No frame runs
    // between them.
    touchesBegan({{id, x, y}});
    touchesEnded({{id, x, y}});
}

void TestDriver::multiTap(const std::vector<Vec2>& points) {
    std::vector<TouchInput> touches;
    // The index serves as touch id, so three points get ids 0, 1 and 2. All of them begin in one
    // batch and end in another.
    for (size_t i = 0; i < points.size(); ++i) touches.push_back({static_cast<int>(i), points[i].x, points[i].y});
    touchesBegan(touches);
    touchesEnded(touches);
}

void TestDriver::key(int code) {
    dispatcher()->queueKey(static_cast<KeyCode>(code), true);
    dispatcher()->queueKey(static_cast<KeyCode>(code), false);
}

// ---- Queries --------------------------------------------------------------------

Scene* TestDriver::runningScene() const { return Director::getInstance()->getRunningScene(); }

bool TestDriver::isTransition() const { return Director::getInstance()->isTransitionRunning(); }

Scene* TestDriver::inScene() const {
    TransitionScene* t = Director::getInstance()->getRunningTransition();
    // Null outside a transition; use runningScene then.
    return t ? t->getInScene() : nullptr;
}

Scene* TestDriver::outScene() const {
    TransitionScene* t = Director::getInstance()->getRunningTransition();
    return t ? t->getOutScene() : nullptr;
}

bool TestDriver::inSceneShown() const {
    TransitionScene* t = Director::getInstance()->getRunningTransition();
    return t && t->isInSceneShown();
}

float TestDriver::transitionProgress() const {
    TransitionScene* t = Director::getInstance()->getRunningTransition();
    // Zero is also the answer when no transition runs, so check isTransition to tell the two
    // apart.
    return t ? t->getProgress() : 0.0f;
}

Node* TestDriver::defaultRoot() const {
    // During a transition, searches and dumps without a root start at the incoming scene, not at
    // the running one.
    if (TransitionScene* t = Director::getInstance()->getRunningTransition()) return t->getInScene();
    return Director::getInstance()->getRunningScene();
}

Node* TestDriver::nodeByTags(const std::vector<int>& path, Node* root) const {
    Node* n = root ? root : defaultRoot();
    // Each tag picks a child of the node found so far: {3, 7} is the child tagged 7 of the root's
    // child tagged 3. An empty path gives the root itself, and a missing tag gives null.
    for (int tag : path) {
        if (!n) return nullptr;
        n = n->getChildByTag(tag);
    }
    return n;
}

void TestDriver::walk(Node* root, const std::function<void(Node*)>& visit) const {
    Node* start = root ? root : defaultRoot();
    if (!start) return;
    // The visitor runs before the node's children are read, so children it adds there are walked
    // too; the node itself must survive the visit. A std::function is used so that the lambda can
    // call itself by name.
    std::function<void(Node*)> rec = [&](Node* n) {
        visit(n);
        for (Node* c : n->getChildren()) rec(c);
    };
    rec(start);
}

NodeSnapshot TestDriver::snapshot(const Node* node) const {
    NodeSnapshot s;
    // A null node gives a default snapshot, so a failed look-up can be passed straight in.
    if (!node) return s;
    Director* d = Director::getInstance();
    s.kind = kindOf(*node);
    s.tag = node->getTag();
    s.z = node->getLocalZOrder();
    s.globalZ = node->getGlobalZOrder();
    s.position = node->getPosition();
    s.scaleX = node->getScaleX();
    s.scaleY = node->getScaleY();
    s.rotation = node->getRotation();
    s.rotation3D = node->getRotation3D();
    s.anchor = node->getAnchorPoint();
    s.contentSize = node->getContentSize();
    s.boundingBox = node->getBoundingBox();
    s.visible = node->isVisible();
    s.opacity = node->getOpacity();
    s.displayedOpacity = node->getDisplayedOpacity();
    s.color = node->getColor();
    s.displayedColor = node->getDisplayedColor();
    s.cascadeOpacity = node->isCascadeOpacityEnabled();
    s.cascadeColor = node->isCascadeColorEnabled();
    s.paused = node->isPaused();
    s.running = node->isRunning();
    // Actions, timers and listeners are kept by the director's managers, not read from the node,
    // so they are asked for with the node as key.
    s.runningActions = d->getActionManager()->getNumberOfRunningActionsInTarget(node);
    s.timers = d->getScheduler()->timerCount(node);
    s.updateScheduled = d->getScheduler()->isUpdateScheduled(node);
    s.listeners = d->getEventDispatcher()->listenerCount(node);
    s.children = node->getChildrenCount();
    fillLabel(*node, s);
    fillResourceSnapshot(*node, s);
    // Named fillers run last, in name order, and can overwrite what was filled in before.
    for (auto& [name, filler] : fillers()) filler(*node, s);
    return s;
}

std::string TestDriver::dumpTree(const Node* root) const {
    const Node* start = root ? root : defaultRoot();
    std::string out;
    // Without a start node, as before the first scene runs, the dump is an empty string.
    if (start) dumpNode(*this, start, 0, out);
    return out;
}

long TestDriver::frame() const { return Director::getInstance()->getFrameNumber(); }

double TestDriver::time() const { return Director::getInstance()->getEngineTime(); }

const Renderer& TestDriver::renderer() const { return *Director::getInstance()->getRenderer(); }

std::vector<std::string> TestDriver::logTexts(LogKind kind) const {
    std::vector<std::string> out;
    for (const LogEntry& e : logcapture::entries())
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

std::vector<std::string> TestDriver::callNames() const {
    std::vector<std::string> out;
    // Depends on the trace being kept, which defaultInstruments switches on; options that leave it
    // out can make this list empty.
    for (const TraceRecord& r : trace::recordsOf("call")) out.push_back(r.str("name"));
    return out;
}

// Only arms the fault; no layer is created inside this call.
void TestDriver::failNextLayerColorInit() { faults::failNext(kFaultLayerColorInit); }

}  // namespace engine::testing
