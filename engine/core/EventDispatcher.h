#pragma once
// Input: queued events and their dispatch to listeners (phase 1 of a frame).
//
// - Queued events are delivered at the start of the next frame in injection
//   order; while a transition runs they are dropped, and while the frame
//   loop is stopped nothing is queued at all.
// - Listeners are called front to back: in reverse drawing order of the
//   running scene's tree (children with z < 0, then the node, then the other
//   children, all reversed); listeners of one node in the order added.
// - Every eligible listener gets the whole list; nothing swallows.
//   Visibility does not matter. A listener whose node an earlier listener
//   removed or paused is not called; one added during the dispatch waits.
// - Clean-up and destruction of the node unregister its listeners.
// The dispatcher retains listeners, not nodes.
//
// The front-to-back order of each kind of listener is worked out when a
// dispatch needs it and kept until the tree's shape (Node::treeVersion), the
// listeners or the root change: a tap on a tree that stood still since the
// last one reads the kept order and allocates nothing for it.
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Touch.h"

namespace engine {

class EventListener;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    size_t listenerCount(const Node* node) const;

    // Queued input, in design space.
    void queueTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& touches);
    void queueKey(KeyCode code, bool pressed);
    // When off, queued input is discarded and new input refused.
    void setAcceptingInput(bool accepting);

    // Phase 1: delivers the queue to the listeners of the tree under `root`.
    void deliverQueued(Node* root, long frame);
    void discardQueued() { _queue.clear(); }

    void dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& touches, Node* root, long frame);
    void dispatchKey(KeyCode code, bool pressed, Node* root, long frame);

    void clear();

private:
    struct Queued {
        bool isKey = false;
        EventTouch::EventCode touchCode = EventTouch::EventCode::BEGAN;
        std::vector<TouchPoint> touches;
        KeyCode key = KeyCode::NONE;
        bool pressed = false;
    };
    struct Registration {
        EventListener* listener = nullptr;  // retained; null once removed
    };

    static constexpr int kListenerTypes = 2;
    // The listeners of `type` under `root`, front to back, as this dispatch
    // calls them: a copy of the kept order, retained, that the handlers'
    // changes leave alone. Released by releaseSnapshot.
    const std::vector<EventListener*>& snapshot(int type, Node* root);
    void releaseSnapshot();
    void rank(int type, Node* root);
    void dropRankings();
    bool eligible(EventListener* listener, long frame) const;
    void releaseAt(size_t index);
    void compact();

    std::vector<Registration> _listeners;
    // The kept front-to-back order of each type and what it was worked out
    // for; every registration and removal drops it.
    struct Ranking {
        std::vector<EventListener*> order;
        const Node* root = nullptr;
        uint64_t treeVersion = 0;
        bool valid = false;
    };
    Ranking _rankings[kListenerTypes];
    // Reused between rankings and dispatches, so that neither allocates
    // once they have grown: the candidates with their places in the drawing
    // order, and a snapshot for each level of nested dispatch.
    struct Candidate {
        EventListener* listener;
        size_t registration;  // order added
        size_t keyAt, keyLength;
    };
    std::vector<Candidate> _candidates;
    std::vector<int> _keys;
    std::deque<std::vector<EventListener*>> _snapshots;  // grows without moving its members
    std::vector<Queued> _queue;
    std::map<int, Touch*> _activeTouches;
    bool _accepting = true;
    int _dispatching = 0;
};

}  // namespace engine
