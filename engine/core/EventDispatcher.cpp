/*
 * Input is held in a queue until deliverQueued hands it to dispatchTouches or dispatchKey. Each of
 * these takes a retained snapshot of the ranked listeners, calls the eligible ones, releases the
 * snapshot and then compacts the registrations. While _dispatching is above zero, removals only
 * blank a slot, so positions in _listeners hold until the outermost dispatch ends. The kept
 * rankings store listener pointers without retaining them, so every change to the registrations
 * has to invalidate them.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// A node's place in the drawing order of the tree under `root` (children
// with z < 0, the node, then the other children), as a key that compares
// lexicographically: from the root down, each child's index among its
// parent's children times two, then the node's own slot, which lies between
// its children with z < 0 and the others (2m - 1 with m children below 0).
// Appended to `keys`; false, with nothing appended, when the node is not
// under `root`.
bool appendDrawingKey(const Node* node, const Node* root, std::vector<int>& keys) {
    const size_t start = keys.size();
    const auto& own = node->getChildren();
    int below = 0;
    while (static_cast<size_t>(below) < own.size() && own[static_cast<size_t>(below)]->getLocalZOrder() < 0) ++below;
    // Counting stops at the first child with z of 0 or more, so the children must be sorted by z.
    // A node without children gets -1, before any child's slot; with one child below 0 it gets 1,
    // between child 0 (slot 0) and child 1 (slot 2).
    keys.push_back(2 * below - 1);
    for (const Node* n = node; n != root; n = n->getParent()) {
        const Node* parent = n->getParent();
        if (!parent) {
            // The walk went past the top of the tree without meeting root: drop this node's
            // partial key, leaving the earlier keys in the shared buffer.
            keys.resize(start);
            return false;
        }
        const auto& siblings = parent->getChildren();
        const auto at = std::find(siblings.begin(), siblings.end(), n);
        keys.push_back(2 * static_cast<int>(at - siblings.begin()));
    }
    // The slots were collected from the node upwards, but the comparison needs the root's level
    // first. Only this key's part of the buffer is turned round.
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end());
    return true;
}

}  // namespace

EventDispatcher::~EventDispatcher() { clear(); }

// A listener belongs to at most one node at a time; its _node doubles as the mark that it is
// registered. The reference taken here is given back by releaseAt or clear.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        assertLog("Invalid parameters.");
        return;
    }
    if (listener->_node) {
        assertLog("The listener has been registered.");
        return;
    }
    listener->retain();
    listener->_node = node;
    // Makes eligible refuse the listener until a later frame: added in frame 10, it is first
    // called in frame 11.
    listener->_addedFrame = currentFrame();
    _listeners.push_back(Registration{listener});
    dropRankings();
}

void EventDispatcher::dropRankings() {
    for (Ranking& r : _rankings) r.valid = false;
}

// Blanks the slot instead of erasing it, so that index loops and a running dispatch are not
// disturbed. The listener's node is set to null before the release, which tells a snapshot still
// holding the listener to skip it.
void EventDispatcher::releaseAt(size_t index) {
    EventListener* l = _listeners[index].listener;
    if (!l) return;
    _listeners[index].listener = nullptr;
    l->_node = nullptr;
    dropRankings();
    l->release();
}

// A null argument matches only slots already blanked, which releaseAt ignores.
void EventDispatcher::removeEventListener(EventListener* listener) {
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].listener == listener) releaseAt(i);
    compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].listener && _listeners[i].listener->_node == node) releaseAt(i);
    // This node's own loop is over before the children are visited, so the compact in each
    // recursive call cannot shift an index still in use.
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    compact();
}

size_t EventDispatcher::listenerCount(const Node* node) const {
    return static_cast<size_t>(std::count_if(_listeners.begin(), _listeners.end(), [&](const Registration& r) {
        return r.listener && r.listener->_node == node;
    }));
}

void EventDispatcher::queueTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& touches) {
    if (!_accepting) return;
    Queued q;
    q.touchCode = code;
    q.touches = touches;
    _queue.push_back(std::move(q));
}

void EventDispatcher::queueKey(KeyCode code, bool pressed) {
    if (!_accepting) return;
    Queued q;
    q.isKey = true;
    q.key = code;
    q.pressed = pressed;
    _queue.push_back(std::move(q));
}

void EventDispatcher::setAcceptingInput(bool accepting) {
    _accepting = accepting;
    if (!accepting) _queue.clear();
}

void EventDispatcher::deliverQueued(Node* root, long frame) {
    // The queue is taken out first, so input that a handler queues waits for the next call instead
    // of prolonging this loop.
    std::vector<Queued> queue;
    queue.swap(_queue);
    for (const Queued& q : queue) {
        // A handler that stopped the loop (the app went to the background)
        // ends this frame's input too.
        if (!_accepting) break;
        if (q.isKey)
            dispatchKey(q.key, q.pressed, root, frame);
        else
            dispatchTouches(q.touchCode, q.touches, root, frame);
    }
}

// Rebuilds the order for one type: collect the listeners whose node lies under root, give each a
// key in the shared _keys buffer, sort, and keep the pointers. A null root gives an empty order
// that still counts as valid.
void EventDispatcher::rank(int type, Node* root) {
    Ranking& ranking = _rankings[type];
    ranking.order.clear();
    _candidates.clear();
    _keys.clear();
    if (root)
        for (size_t i = 0; i < _listeners.size(); ++i) {
            EventListener* l = _listeners[i].listener;
            if (!l || static_cast<int>(l->getType()) != type) continue;
            const size_t at = _keys.size();
            // The candidate records an offset rather than a pointer, because _keys may reallocate
            // as later keys are appended.
            if (appendDrawingKey(l->_node, root, _keys)) _candidates.push_back(Candidate{l, i, at, _keys.size() - at});
        }
    // Front to back; listeners of one node keep the order they were added in.
    const int* keys = _keys.data();
    std::sort(_candidates.begin(), _candidates.end(), [keys](const Candidate& a, const Candidate& b) {
        const int* ka = keys + a.keyAt;
        const int* kb = keys + b.keyAt;
        // The operands are swapped to sort by descending key, since what is drawn last lies in
        // front. For a root with child A (z < 0) and child B (z 0), the keys are root {1}, A {0,
        // -1} and B {2, -1}, giving the order B, root, A.
        if (std::lexicographical_compare(kb, kb + b.keyLength, ka, ka + a.keyLength)) return true;
        if (std::lexicographical_compare(ka, ka + a.keyLength, kb, kb + b.keyLength)) return false;
        // Equal keys mean the same node. std::sort is not stable, so the registration index has to
        // settle the order.
        return a.registration < b.registration;
    });
    for (const Candidate& c : _candidates) ranking.order.push_back(c.listener);
    ranking.root = root;
    ranking.treeVersion = Node::treeVersion();
    ranking.valid = true;
}

// Must be called before _dispatching is raised, because the current depth picks the buffer: an
// outer dispatch uses 0, one started from its handler uses 1.
const std::vector<EventListener*>& EventDispatcher::snapshot(int type, Node* root) {
    const Ranking& ranking = _rankings[type];
    if (!ranking.valid || ranking.root != root || ranking.treeVersion != Node::treeVersion()) rank(type, root);
    if (_snapshots.size() <= static_cast<size_t>(_dispatching)) _snapshots.emplace_back();
    std::vector<EventListener*>& out = _snapshots[static_cast<size_t>(_dispatching)];
    out.assign(ranking.order.begin(), ranking.order.end());
    // Keeps a listener alive when a handler removes it before its turn, so that eligible can still
    // read its fields.
    for (EventListener* l : out) l->retain();
    return out;
}

void EventDispatcher::releaseSnapshot() {
    std::vector<EventListener*>& out = _snapshots[static_cast<size_t>(_dispatching)];
    for (EventListener* l : out) l->release();
    out.clear();
}

// Asked right before each call, not once for the whole snapshot, so that what earlier handlers
// removed, disabled or paused counts at once. The null check on _node comes first because the last
// test dereferences it.
bool EventDispatcher::eligible(EventListener* listener, long frame) const {
    return listener->_node && listener->isEnabled() && listener->_addedFrame < frame &&
           listener->_node->isActiveInFrame(frame);
}

void EventDispatcher::dispatchTouches(EventTouch::EventCode code, const std::vector<TouchPoint>& points, Node* root,
                                      long frame) {
    std::vector<Touch*> touches;
    for (const TouchPoint& p : points) {
        auto it = _activeTouches.find(p.id);
        Touch* t = nullptr;
        // BEGAN always starts a new Touch, replacing one still active under the same id. Any other
        // code for an unknown id creates a Touch at the given point, so handlers get an entry for
        // every point.
        if (code == EventTouch::EventCode::BEGAN || it == _activeTouches.end()) {
            if (it != _activeTouches.end()) {
                it->second->release();
                _activeTouches.erase(it);
            }
            t = Touch::create(p.id, p.location);
            t->retain();
            _activeTouches[p.id] = t;
        } else {
            t = it->second;
            t->moveTo(p.location);
        }
        // A second reference, for the list, beside the one _activeTouches holds. The list stays
        // valid even if a handler calls clear, which releases the map's references.
        t->retain();
        touches.push_back(t);
    }

    EventTouch event(code, touches);
    const std::vector<EventListener*>& listeners =
        snapshot(static_cast<int>(EventListener::Type::TOUCH_ALL_AT_ONCE), root);
    ++_dispatching;
    for (EventListener* l : listeners) {
        if (!eligible(l, frame)) continue;
        auto* touch = static_cast<EventListenerTouchAllAtOnce*>(l);
        const EventListenerTouchAllAtOnce::Handler* handler = nullptr;
        switch (code) {
            case EventTouch::EventCode::BEGAN: handler = &touch->onTouchesBegan; break;
            case EventTouch::EventCode::MOVED: handler = &touch->onTouchesMoved; break;
            case EventTouch::EventCode::ENDED: handler = &touch->onTouchesEnded; break;
            case EventTouch::EventCode::CANCELLED: handler = &touch->onTouchesCancelled; break;
        }
        if (!*handler) continue;
        Node* node = l->_node;
        // The handler may remove the node or unregister the listener. The local pointer and the
        // extra reference keep the node alive through the call, even when l->_node has become
        // null.
        node->retain();
        // Called through a copy, so that a handler may reassign its own slot on the listener
        // without destroying the function that is running.
        auto call = *handler;
        call(touches, &event);
        node->release();
    }
    // Lowered before releaseSnapshot, so that the depth again picks the buffer that snapshot
    // filled.
    --_dispatching;
    releaseSnapshot();

    // Done after the handlers have run. An id may be gone by now, through clear or because it
    // occurs twice in points, hence the lookup.
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
        for (const TouchPoint& p : points) {
            auto it = _activeTouches.find(p.id);
            if (it == _activeTouches.end()) continue;
            it->second->release();
            _activeTouches.erase(it);
        }
    for (Touch* t : touches) t->release();
    compact();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed, Node* root, long frame) {
    EventKeyboard event(code, pressed);
    const std::vector<EventListener*>& listeners = snapshot(static_cast<int>(EventListener::Type::KEYBOARD), root);
    ++_dispatching;
    for (EventListener* l : listeners) {
        if (!eligible(l, frame)) continue;
        auto* key = static_cast<EventListenerKeyboard*>(l);
        // The conditional yields a copy of the handler, which protects the running function as in
        // dispatchTouches.
        auto call = pressed ? key->onKeyPressed : key->onKeyReleased;
        if (!call) continue;
        Node* node = l->_node;
        node->retain();
        call(code, &event);
        node->release();
    }
    --_dispatching;
    releaseSnapshot();
    compact();
}

// Only the outermost dispatch gets past this check; removals made inside handlers are swept up
// when it ends.
void EventDispatcher::compact() {
    if (_dispatching) return;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Registration& r) { return !r.listener; }),
                     _listeners.end());
}

void EventDispatcher::clear() {
    dropRankings();
    std::vector<Registration> listeners;
    // Moved out before anything is released, so that code run by a listener's destruction finds an
    // empty list rather than one being walked.
    listeners.swap(_listeners);
    for (Registration& r : listeners)
        if (r.listener) {
            r.listener->_node = nullptr;
            r.listener->release();
        }
    for (auto& [id, t] : _activeTouches) t->release();
    _activeTouches.clear();
    _queue.clear();
}

}  // namespace engine
