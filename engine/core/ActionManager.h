#pragma once
// Steps every running action once a frame (phase 2a of the frame).
//
// Order: targets in the order they got their entry (a node's first
// runAction), each target's actions in the order they were added. An entry
// stays while its node lives, even with no action left; clean-up and
// destruction drop it, and a later runAction appends a new one at the end.
//
// An action is stepped in frame F only if it was added before F and its node
// is running, not paused, and was neither entered nor resumed during F.
// This is checked each time the manager reaches the action, so whatever an
// earlier callback of the same phase did is seen. The manager does not
// retain nodes; it holds the node whose action is stepping until the step
// returns, so a remove-self cannot free a node that is still in use.
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, long frame);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Drops the target's entry and its actions (clean-up, destruction).
    void removeTarget(Node* target);
    bool hasTarget(const Node* target) const;
    // Live targets in stepping order.
    std::vector<const Node*> targets() const;

    // Phase 2a of frame `frame`.
    void update(double dt, long frame);
    // Drops everything (a fresh engine world).
    void clear();

private:
    struct Slot {
        Action* action = nullptr;  // retained; null once removed
        long addedFrame = 0;
        bool started = false;
    };
    struct Entry {
        Node* target = nullptr;  // null once dropped
        std::vector<Slot> slots;
    };

    static constexpr size_t kSlotsReserved = 4;

    Entry* find(const Node* target) const;
    void releaseSlot(Slot& slot);
    void compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<const Node*, Entry*> _byTarget;
    int _updating = 0;
    bool _hasGaps = false;  // a released slot or a dropped entry waits for compact
};

}  // namespace engine
