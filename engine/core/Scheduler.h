#pragma once
// Per-frame updates and interval timers of nodes (phases 2b and 2c of the
// frame), and frame hooks for engine services that follow frame time.
//
// - Per-frame updates run in registration order with the frame's dt.
// - Interval timers run in the order they were scheduled. A timer fires at
//   most once per frame: when its accumulated time reaches its interval
//   (within kTimeEpsilon), with dt = the accumulated time, which then starts
//   again from 0. It accumulates only in frames where its node may run, and
//   first in the frame after it was scheduled.
// - A timer or update removed during the phase is not called later in it.
// The scheduler does not retain nodes; it holds the node of the running
// callback until the callback returns.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    using FrameHook = std::function<void(double dt)>;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Callback callback, Node* target, float interval, const std::string& key, long frame);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    size_t timerCount(const Node* target) const;

    void scheduleUpdate(Node* target, long frame);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Timers and the per-frame update of the target.
    void unscheduleAllForTarget(const Node* target);

    // Services (audio clocks, scripted platform fakes) that advance with the
    // frame: called first in phase 2 of every frame, in registration order,
    // whatever the scene. Re-adding a key replaces its hook. A hook added
    // while the hooks run is first called in the next frame; one removed is
    // not called later in the frame. Running them copies nothing.
    void addFrameHook(const std::string& key, FrameHook hook);
    void removeFrameHook(const std::string& key);
    bool hasFrameHook(const std::string& key) const;

    void runFrameHooks(double dt);
    void runUpdates(float dt, long frame);
    void runTimers(double dt, long frame);
    void clear();

private:
    struct Timer {
        Node* target = nullptr;  // null once removed
        std::string key;
        Callback callback;
        double interval = 0.0;
        double accumulated = 0.0;
        long addedFrame = 0;
    };
    struct Update {
        Node* target = nullptr;  // null once removed
        long addedFrame = 0;
    };

    void compact();
    void compactHooks();

    struct HookEntry {
        std::string key;
        std::shared_ptr<FrameHook> hook;  // null once removed
    };

    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<Update> _updates;
    std::vector<HookEntry> _hooks;
    int _running = 0;
    int _runningHooks = 0;
};

}  // namespace engine
