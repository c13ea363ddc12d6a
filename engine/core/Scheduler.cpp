/*
 * Keeps timers, per-frame updates and frame hooks in three lists and walks each by index.
 * Callbacks may change these lists while they are walked, so removal only empties an entry, and
 * compact() or compactHooks() erases it once no run is in progress. Timers and updates carry the
 * frame they were added in, which holds them back until a later frame, whereas hooks rely on a
 * count taken before the loop. A node is retained around its own callback only.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

Scheduler::~Scheduler() { clear(); }

void Scheduler::schedule(Callback callback, Node* target, float interval, const std::string& key, long frame) {
    if (!target) return;
    for (auto& t : _timers)
        if (t->target == target && t->key == key) {
            // Scheduling an existing key changes its interval alone: the callback passed in is
            // dropped, and the time accumulated so far still counts.
            t->interval = interval;
            return;
        }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    t->interval = interval;
    t->addedFrame = frame;
    _timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    // Marking instead of erasing keeps the indices of a running loop valid; compact() does nothing
    // until that loop ends.
    for (auto& t : _timers)
        if (t->target == target && t->key == key) t->target = nullptr;
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (const auto& t : _timers)
        if (t->target == target && t->key == key) return true;
    return false;
}

size_t Scheduler::timerCount(const Node* target) const {
    size_t n = 0;
    for (const auto& t : _timers)
        if (t->target == target) ++n;
    return n;
}

void Scheduler::scheduleUpdate(Node* target, long frame) {
    // A second registration is ignored, so the target keeps its first place in the order.
    if (!target || isUpdateScheduled(target)) return;
    _updates.push_back(Update{target, frame});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto& u : _updates)
        if (u.target == target) u.target = nullptr;
    compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(_updates.begin(), _updates.end(), [&](const Update& u) { return u.target == target; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto& t : _timers)
        if (t->target == target) t->target = nullptr;
    for (auto& u : _updates)
        if (u.target == target) u.target = nullptr;
    compact();
}

void Scheduler::addFrameHook(const std::string& key, FrameHook hook) {
    for (auto& h : _hooks)
        if (h.key == key && h.hook) {
            // A hook replaced while it runs lives on until it returns;
            // otherwise the replacement takes its place.
            if (h.hook.use_count() == 1) *h.hook = std::move(hook);
            else h.hook = std::make_shared<FrameHook>(std::move(hook));
            return;
        }
    _hooks.push_back(HookEntry{key, std::make_shared<FrameHook>(std::move(hook))});
}

void Scheduler::removeFrameHook(const std::string& key) {
    for (auto& h : _hooks)
        if (h.key == key) h.hook.reset();
    compactHooks();
}

bool Scheduler::hasFrameHook(const std::string& key) const {
    return std::any_of(_hooks.begin(), _hooks.end(), [&](const HookEntry& h) { return h.key == key && h.hook; });
}

void Scheduler::runFrameHooks(double dt) {
    // A hook may add or remove hooks: one added runs from the next frame,
    // one removed is not called later in this one. Nothing is copied but
    // the running hook's handle.
    ++_runningHooks;
    // The count is fixed before the loop, so hooks appended by a hook wait for the next frame, and
    // no entry moves because compactHooks() holds off.
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count; ++i) {
        // This copy raises the use count to 2, which is how addFrameHook() knows that the hook is
        // running and must not be overwritten.
        std::shared_ptr<FrameHook> hook = _hooks[i].hook;
        if (hook) (*hook)(dt);
    }
    --_runningHooks;
    compactHooks();
}

void Scheduler::compactHooks() {
    if (_runningHooks) return;
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [](const HookEntry& h) { return !h.hook; }),
                 _hooks.end());
}

void Scheduler::runUpdates(float dt, long frame) {
    ++_running;
    for (size_t i = 0; i < _updates.size(); ++i) {
        Node* node = _updates[i].target;
        // An update registered in frame 10 first runs in frame 11, even if it was appended during
        // this loop, which reads the size anew on each pass.
        if (!node || _updates[i].addedFrame >= frame || !node->isActiveInFrame(frame)) continue;
        node->retain();
        node->update(dt);
        node->release();
    }
    --_running;
    compact();
}

void Scheduler::runTimers(double dt, long frame) {
    ++_running;
    for (size_t i = 0; i < _timers.size(); ++i) {
        // The timer is owned through a pointer, so t stays valid when a callback schedules another
        // timer and the vector moves its storage.
        Timer* t = _timers[i].get();
        Node* node = t->target;
        if (!node || t->addedFrame >= frame || !node->isActiveInFrame(frame)) continue;
        t->accumulated += dt;
        // With an interval of 0.5 and a dt of 0.2 the timer fires in the third frame with about
        // 0.6; the excess 0.1 is not carried over.
        if (t->accumulated < t->interval - kTimeEpsilon) continue;
        float elapsed = static_cast<float>(t->accumulated);
        t->accumulated = 0.0;
        // The callback may unschedule this timer (which drops its closure
        // later, in compact, never while it runs; a timer keeps its
        // callback when scheduled again) or free the node (held until it
        // returns).
        node->retain();
        t->callback(elapsed);
        node->release();
    }
    --_running;
    compact();
}

void Scheduler::compact() {
    // The depth is shared by updates and timers, so the outermost run is the one that erases.
    if (_running) return;
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const std::unique_ptr<Timer>& t) { return !t->target; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const Update& u) { return !u.target; }),
                   _updates.end());
}

void Scheduler::clear() {
    _timers.clear();
    _updates.clear();
    _hooks.clear();
}

}  // namespace engine
