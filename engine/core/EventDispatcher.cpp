#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/EventListener.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Drawing order of the tree under root: children with z < 0, the node,
// then the other children.
void drawingOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawingOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) drawingOrder(children[i], out);
}

}  // namespace

EventDispatcher::~EventDispatcher() { clear(); }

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
    listener->_addedFrame = currentFrame();
    _listeners.push_back(Registration{listener});
}

void EventDispatcher::releaseAt(size_t index) {
    EventListener* l = _listeners[index].listener;
    if (!l) return;
    _listeners[index].listener = nullptr;
    l->_node = nullptr;
    l->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].listener == listener) releaseAt(i);
    compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    for (size_t i = 0; i < _listeners.size(); ++i)
        if (_listeners[i].listener && _listeners[i].listener->_node == node) releaseAt(i);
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

std::vector<EventListener*> EventDispatcher::orderedListeners(int type, Node* root) const {
    std::vector<EventListener*> out;
    if (!root) return out;
    std::vector<Node*> order;
    drawingOrder(root, order);
    std::unordered_map<const Node*, size_t> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<std::pair<size_t, EventListener*>> found;
    for (const Registration& r : _listeners) {
        EventListener* l = r.listener;
        if (!l || static_cast<int>(l->getType()) != type) continue;
        auto it = rank.find(l->_node);
        if (it != rank.end()) found.emplace_back(it->second, l);
    }
    // Front to back; listeners of one node keep the order they were added in.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& f : found) out.push_back(f.second);
    return out;
}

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
        t->retain();
        touches.push_back(t);
    }

    EventTouch event(code, touches);
    std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::TOUCH_ALL_AT_ONCE), root);
    for (EventListener* l : listeners) l->retain();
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
        node->retain();
        auto call = *handler;
        call(touches, &event);
        node->release();
    }
    --_dispatching;
    for (EventListener* l : listeners) l->release();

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
    std::vector<EventListener*> listeners = orderedListeners(static_cast<int>(EventListener::Type::KEYBOARD), root);
    for (EventListener* l : listeners) l->retain();
    ++_dispatching;
    for (EventListener* l : listeners) {
        if (!eligible(l, frame)) continue;
        auto* key = static_cast<EventListenerKeyboard*>(l);
        auto call = pressed ? key->onKeyPressed : key->onKeyReleased;
        if (!call) continue;
        Node* node = l->_node;
        node->retain();
        call(code, &event);
        node->release();
    }
    --_dispatching;
    for (EventListener* l : listeners) l->release();
    compact();
}

void EventDispatcher::compact() {
    if (_dispatching) return;
    _listeners.erase(std::remove_if(_listeners.begin(), _listeners.end(), [](const Registration& r) { return !r.listener; }),
                     _listeners.end());
}

void EventDispatcher::clear() {
    std::vector<Registration> listeners;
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
