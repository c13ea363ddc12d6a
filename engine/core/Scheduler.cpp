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
        if (h.first == key) {
            h.second = std::move(hook);
            return;
        }
    _hooks.emplace_back(key, std::move(hook));
}

void Scheduler::removeFrameHook(const std::string& key) {
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), [&](const auto& h) { return h.first == key; }),
                 _hooks.end());
}

void Scheduler::runFrameHooks(double dt) {
    auto hooks = _hooks;  // a hook may add or remove hooks
    for (auto& h : hooks) h.second(dt);
}

void Scheduler::runUpdates(float dt, long frame) {
    ++_running;
    for (size_t i = 0; i < _updates.size(); ++i) {
        Node* node = _updates[i].target;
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
        Timer* t = _timers[i].get();
        Node* node = t->target;
        if (!node || t->addedFrame >= frame || !node->isActiveInFrame(frame)) continue;
        t->accumulated += dt;
        if (t->accumulated < t->interval - kTimeEpsilon) continue;
        float elapsed = static_cast<float>(t->accumulated);
        t->accumulated = 0.0;
        // The callback may unschedule this timer (which drops its closure
        // later, in compact) or free the node (held until it returns).
        node->retain();
        Callback callback = t->callback;
        callback(elapsed);
        node->release();
    }
    --_running;
    compact();
}

void Scheduler::compact() {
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
