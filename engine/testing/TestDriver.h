#pragma once
// The in-process test driver: one engine world per test.
//
//   engine::testing::TestDriver driver;          // fresh world, view 640x960,
//                                                // design 320x480 show-all
//   auto* scene = engine::Scene::create();
//   engine::Director::getInstance()->runWithScene(scene);
//   driver.step();                               // scene entered in phase 3
//   driver.tap(160, 240);                        // delivered next frame
//   int n = driver.stepUntil([&] { return done; }, 600);
//
// The constructor resets the whole engine world (engine/World.h) and sets
// up the view; the destructor resets it again, so every test starts clean
// and ends with nothing alive. Log and trace captures are cleared after the
// set-up. Only one driver may exist at a time.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Director.h"
#include "engine/core/Geometry.h"
#include "engine/core/Instruments.h"
#include "engine/core/Log.h"
#include "engine/graphics/ResourceReport.h"
#include "engine/core/Trace.h"
#include "engine/testing/Platform.h"

namespace engine {
struct AudioCall;
struct AudioState;
class Node;
class Renderer;
class Scene;
}  // namespace engine

namespace engine::testing {

// The default frame, the engine's (1/60 s as a float).
using engine::kFrameDt;

// The generated stand-in resources of the build (relative asset paths
// resolve there unless a test says otherwise).
std::string defaultResourceRoot();

struct TouchInput {
    int id = 0;
    float x = 0.0f;
    float y = 0.0f;
};

struct LetterSnapshot {
    int index = 0;
    bool present = false;  // false for code units without a letter node
    uint8_t opacity = 0;
    uint8_t displayedOpacity = 0;
    Color3B displayedColor;
    bool visible = false;
    bool paused = false;
    size_t runningActions = 0;
};

struct NodeSnapshot {
    std::string kind;  // the node's class, without the engine's namespace
    int tag = -1;
    int z = 0;
    float globalZ = 0.0f;
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    Vec3 rotation3D;
    Vec2 anchor;
    Size contentSize;
    Rect boundingBox;
    bool visible = true;
    uint8_t opacity = 255;
    uint8_t displayedOpacity = 255;
    Color3B color;
    Color3B displayedColor;
    bool cascadeOpacity = false;
    bool cascadeColor = false;
    bool paused = false;
    bool running = false;
    size_t runningActions = 0;
    size_t timers = 0;
    bool updateScheduled = false;
    size_t listeners = 0;
    size_t children = 0;
    // Filled by the modules that know these kinds of node.
    std::string spriteFrameName;
    std::string textureKey;
    std::string labelString;
    std::vector<LetterSnapshot> letters;
};

class TestDriver {
public:
    struct Options {
        Size frameSize{640.0f, 960.0f};
        // Create a view before the game launches, as the phone's glue does.
        bool createView = true;
        std::string viewName = "gameview";
        // Applied with show-all when both are non-zero.
        Size designSize{320.0f, 480.0f};
        // Writable directory, package name, clock, random seed, sound
        // lengths, GL back end (engine/testing/Platform.h).
        PlatformOptions platform;

        // ---- Resources ----
        // Relative asset paths ("Image/...", "Font/...") resolve here.
        std::string resourceRoot = defaultResourceRoot();
        // The game runs at 2: sheet pixels are half as many points.
        float contentScaleFactor = 2.0f;
        // Any missing frame, sheet, image or font report fails the test when
        // the driver goes, unless the test took the reports
        // (takeResourceReports) or turned strict mode off.
        bool strict = true;

        // What the engine keeps for the test to read (engine/core/Instruments.h):
        // by default the trace, the log, the audio calls and the cache logs;
        // a test that reads the GL calls, the draw records or what a frame
        // drew asks for them.
        instruments::Set instruments = defaultInstruments();
    };
    static instruments::Set defaultInstruments();

    TestDriver();
    explicit TestDriver(const Options& options);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // ---- Application lifecycle ------------------------------------------
    // Calls the game's entry function (with a null platform env), then the
    // application's GL-attributes hook, as the platform does before the
    // surface exists.
    void entry(const std::function<void(void*)>& entryFunction);
    // The running application's launch hook; false without an application.
    bool launch();
    void background();
    void foreground();

    // ---- Stepping ---------------------------------------------------------
    void step(int frames = 1, float dt = kFrameDt);
    // Steps frames of dt until at least `seconds` of engine time have
    // passed; returns the number of frames.
    int stepSeconds(double seconds, float dt = kFrameDt);
    // Steps until `predicate` holds, checking it before the first frame and
    // after each. Returns the frames stepped, or -1 when it still fails
    // after `maxFrames`.
    int stepUntil(const std::function<bool()>& predicate, int maxFrames, float dt = kFrameDt);

    // ---- Input (design space; queued for the next frame) -------------------
    void touchesBegan(const std::vector<TouchInput>& touches);
    void touchesMoved(const std::vector<TouchInput>& touches);
    void touchesEnded(const std::vector<TouchInput>& touches);
    void touchesCancelled(const std::vector<TouchInput>& touches);
    // Began and ended in the same delivery.
    void tap(float x, float y, int id = 0);
    // One began and one ended event carrying every point (ids 0, 1, ...).
    void multiTap(const std::vector<Vec2>& points);
    // Pressed and released, e.g. key(6) for the back key.
    void key(int code);

    // ---- Queries ----------------------------------------------------------
    Scene* runningScene() const;
    bool isTransition() const;
    Scene* inScene() const;
    Scene* outScene() const;
    bool inSceneShown() const;
    float transitionProgress() const;
    // Follows child tags from `root` (by default the running scene, or the
    // incoming scene while a transition runs). Null when a tag is missing.
    Node* nodeByTags(const std::vector<int>& path, Node* root = nullptr) const;
    // The first node of type T in tree order (pre-order, children in
    // drawing order), from the same default root.
    template <typename T>
    T* findNode(Node* root = nullptr) const {
        T* found = nullptr;
        walk(root, [&](Node* n) {
            if (!found) found = dynamic_cast<T*>(n);
        });
        return found;
    }
    template <typename T>
    std::vector<T*> findAll(Node* root = nullptr) const {
        std::vector<T*> out;
        walk(root, [&](Node* n) {
            if (T* t = dynamic_cast<T*>(n)) out.push_back(t);
        });
        return out;
    }
    NodeSnapshot snapshot(const Node* node) const;
    // One line per node, two spaces of indent per level.
    std::string dumpTree(const Node* root = nullptr) const;

    long frame() const;
    double time() const;
    const Renderer& renderer() const;

    // ---- Platform stand-ins (engine/testing/Platform.cpp) ---------------------
    const AudioState& audio() const;
    const Ring<AudioCall>& audioCalls() const;
    bool isMusicPlaying() const;
    // Ends with a separator.
    const std::string& writableDir() const;
    // Whether the GL back end asked for is the one in use; the reason when not.
    bool glReady() const;
    const std::string& glUnavailableReason() const;

    // ---- Captures -----------------------------------------------------------
    // Keeps these instruments from now on; the others stop recording.
    void keep(const instruments::Set& kept);
    // Also keeps the GL calls, draw records and drawn commands.
    void keepGraphics();
    const std::vector<LogEntry>& logs() const { return logcapture::entries(); }
    std::vector<std::string> logTexts(LogKind kind) const;
    std::vector<TraceRecord> traceOf(const std::string& ev) const { return trace::recordsOf(ev); }
    // The names of the named call actions that ran, in order.
    std::vector<std::string> callNames() const;

    // ---- Faults -------------------------------------------------------------
    void failNextLayerColorInit();
    // The file (a sheet, an image, a font...) is treated as missing from now on.
    void makeAbsent(const std::string& path);

    // ---- Resources ----------------------------------------------------------
    // Missing frame, sheet, image and font reports so far.
    const std::vector<ResourceReport>& resourceReports() const;
    // The reports so far, forgotten by strict mode: a test that expects a
    // report takes it and checks it.
    std::vector<ResourceReport> takeResourceReports();
    void setStrict(bool strict) { _strict = strict; }
    bool isStrict() const { return _strict; }
    // Cache contents: loaded sheets in load order, frame names and texture
    // keys (full paths) sorted.
    std::vector<std::string> loadedSheets() const;
    std::vector<std::string> frameNames() const;
    std::vector<std::string> textureKeys() const;
    // Every add and remove of the caches, in call order.
    const Ring<CacheLogEntry>& sheetLog() const;
    const Ring<CacheLogEntry>& textureLog() const;

    // ---- Extension ----------------------------------------------------------
    // Modules add what they know to snapshots (sprite frames, textures, ...).
    using SnapshotFiller = std::function<void(const Node&, NodeSnapshot&)>;
    static void addSnapshotFiller(const std::string& name, SnapshotFiller filler);

private:
    PlatformSetup _platform;
    void applyResourceOptions(const Options& options);
    // Fails the running test for reports left behind in strict mode.
    void checkStrict();

    bool _strict = true;

    Node* defaultRoot() const;
    void walk(Node* root, const std::function<void(Node*)>& visit) const;
};

// The class name of a node as a snapshot and the dump show it.
std::string kindOf(const Node& node);

// Sprite frame names, texture keys and bitmap-font strings for snapshots.
void fillResourceSnapshot(const Node& node, NodeSnapshot& snapshot);

}  // namespace engine::testing
