#include "engine/core/ActionManager.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/Node.h"

namespace engine {

ActionManager::~ActionManager() { clear(); }

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, long frame) {
    if (!action || !target) return;
    Entry* e = find(target);
    if (!e) {
        _entries.push_back(std::make_unique<Entry>());
        e = _entries.back().get();
        e->target = target;
        // Room for a few actions at once (a cycle that starts the next from
        // its own last call holds two), so that re-armed work allocates nothing.
        e->slots.reserve(kSlotsReserved);
        _byTarget[target] = e;
    }
    action->retain();
    e->slots.push_back(Slot{action, frame, false});
}

void ActionManager::releaseSlot(Slot& slot) {
    Action* a = slot.action;
    if (!a) return;
    slot.action = nullptr;
    _hasGaps = true;
    a->cancel();
    a->stop();
    a->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& e : _entries)
        for (Slot& s : e->slots)
            if (s.action == action) {
                releaseSlot(s);
                compact();
                return;
            }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Releasing may run destructors that add actions: take the list first.
    std::vector<Slot> slots;
    slots.swap(e->slots);
    for (Slot& s : slots) releaseSlot(s);
    // The target's next actions reuse the storage, unless the releases
    // dropped the target or gave it new actions meanwhile.
    Entry* again = find(target);
    if (again && again->slots.empty()) {
        slots.clear();
        again->slots.swap(slots);
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (Slot& s : e->slots)
        if (s.action && s.action->getTag() == tag) {
            releaseSlot(s);
            break;
        }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (const Slot& s : e->slots)
        if (s.action && s.action->getTag() == tag) return s.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(std::count_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return s.action; }));
}

void ActionManager::removeTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    _byTarget.erase(target);
    e->target = nullptr;
    _hasGaps = true;
    std::vector<Slot> slots;
    slots.swap(e->slots);
    for (Slot& s : slots) releaseSlot(s);
    compact();
}

bool ActionManager::hasTarget(const Node* target) const { return find(target) != nullptr; }

std::vector<const Node*> ActionManager::targets() const {
    std::vector<const Node*> out;
    for (const auto& e : _entries)
        if (e->target) out.push_back(e->target);
    return out;
}

void ActionManager::update(double dt, long frame) {
    ++_updating;
    // Entries added during the phase are appended; their actions were added
    // in this frame and are not eligible, so walking them is harmless.
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* e = _entries[i].get();
        for (size_t j = 0; e->target && j < e->slots.size(); ++j) {
            Node* node = e->target;
            Slot slot = e->slots[j];
            if (!slot.action || slot.addedFrame >= frame || !node->isActiveInFrame(frame)) continue;
            Action* action = slot.action;
            node->retain();
            action->retain();
            if (!slot.started) {
                e->slots[j].started = true;
                action->startWithTarget(node);
            }
            bool done = action->step(dt);
            // The step may have stopped the action, dropped the entry or
            // added actions (which may move the slots): look again.
            if (done && e->target && j < e->slots.size() && e->slots[j].action == action) releaseSlot(e->slots[j]);
            action->release();
            node->release();
        }
    }
    --_updating;
    compact();
}

void ActionManager::compact() {
    // Most frames release nothing: walking every entry then would cost a
    // scene with many nodes that once ran actions for no change.
    if (_updating || !_hasGaps) return;
    _hasGaps = false;
    for (auto& e : _entries)
        e->slots.erase(std::remove_if(e->slots.begin(), e->slots.end(), [](const Slot& s) { return !s.action; }),
                       e->slots.end());
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const std::unique_ptr<Entry>& e) { return !e->target; }),
                   _entries.end());
}

void ActionManager::clear() {
    std::vector<std::unique_ptr<Entry>> entries;
    entries.swap(_entries);
    _byTarget.clear();
    for (auto& e : entries) {
        e->target = nullptr;
        for (Slot& s : e->slots) releaseSlot(s);
    }
}

}  // namespace engine
