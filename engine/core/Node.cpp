/*
 * Keeps a tree of reference-counted nodes in drawing order and carries lifecycle, colour and visit
 * calls down it. A parent holds one reference to each child, while a child's _parent is a plain
 * pointer back, so the two are set and cleared together. Geometry setters only mark matrices
 * dirty; the matrices are made when asked for, and visit() compares generation numbers to avoid
 * needless products. Actions, timers and listeners live in the Director's managers under the node
 * as target, and both cleanup() and the destructor drop them there. The counters at the top are
 * shared by all nodes and have no locking.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Timeline.h"

namespace engine {
namespace {

unsigned long g_orderOfArrival = 0;
// Never reset: serials stay unique across engine worlds in one process.
uint64_t g_lastSerial = 0;
uint64_t g_treeVersion = 0;
uint64_t g_visibilityAndTagChanges = 0;
// The last model-view generation handed out; it only goes up, so a number
// names one matrix of one node for the life of the process.
uint64_t g_worldGeneration = 0;

// Copies of the child list, each retained, for hooks that may change the
// tree. Short lists are copied in place: entering, leaving and cleaning up
// a small subtree allocates nothing.
struct RetainedChildren {
    // Up to 32 children are copied into inPlace; a 33rd sends the whole list to spill. Retaining
    // each one keeps its pointer usable in the caller's loop even when a hook removes it from the
    // tree.
    explicit RetainedChildren(const std::vector<Node*>& children) : count(children.size()) {
        if (count > kInPlace) spill.assign(children.begin(), children.end());
        else std::copy(children.begin(), children.end(), inPlace);
        for (Node* n : *this) n->retain();
    }
    // A child that a hook removed may be destroyed here, when this was its last reference.
    ~RetainedChildren() {
        for (Node* n : *this) n->release();
    }
    // A copy would release the same children a second time without having retained them.
    RetainedChildren(const RetainedChildren&) = delete;
    RetainedChildren& operator=(const RetainedChildren&) = delete;
    Node* const* begin() const { return count > kInPlace ? spill.data() : inPlace; }
    Node* const* end() const { return begin() + count; }

    static constexpr size_t kInPlace = 32;
    size_t count;
    Node* inPlace[kInPlace];
    std::vector<Node*> spill;
};

// The product is made in int, so 255 * 255 does not overflow; the division rounds down. A parent
// value of 255 leaves the own value as it is.
uint8_t scaleByte(uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255); }

}  // namespace

void resetNodeCounters() { g_orderOfArrival = 0; }

uint64_t Node::treeVersion() { return g_treeVersion; }

// Both counts only go up, so their sum goes up whenever either does.
uint64_t Node::shownVersion() { return g_treeVersion + g_visibilityAndTagChanges; }

Node::Node() : _serial(++g_lastSerial) {}

Node::Extra& Node::extra() {
    if (!_extra) _extra = std::make_unique<Extra>();
    return *_extra;
}

void Node::setName(const std::string& name) {
    // An empty name on a node without an Extra needs no allocation, because getName() already
    // answers with an empty string. With an Extra, the old name has to be overwritten.
    if (_extra || !name.empty()) extra().name = name;
}

const std::string& Node::getName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return _extra ? _extra->name : kNone;
}

Node* Node::create() { return createAndInit(new Node()); }

bool Node::init() { return true; }

Node::~Node() {
    if (timeline::recording()) timeline::destroyed(this);
    ++g_treeVersion;
    for (Node* child : _children) {
        if (timeline::recording()) timeline::released(child);
        // Cleared before the release: a child that someone else still retains lives on, and must
        // not point at a destroyed parent. The children get no onExit() or cleanup() from here.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (Director* d = Director::peekInstance()) {
        d->getActionManager()->removeTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// ---- Children -------------------------------------------------------------

void Node::addChild(Node* child) {
    // Checked here as well as in the full form, because the child's z and tag are read to make the
    // call.
    if (!child) {
        assertLog("node is NULL");
        return;
    }
    addChild(child, child->_localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        assertLog("node is NULL");
        return;
    }
    addChild(child, localZOrder, child->_tag);
}

// The other two forms end up here. All refusals come before the first change, so a refused child
// keeps its parent, tag, z and reference count.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        assertLog("node is NULL");
        return;
    }
    // The walk starts at this node, so it also catches a node added to itself. A cycle would leave
    // loops that climb to the root, such as the one in getScene(), without an end.
    for (const Node* n = this; n; n = n->_parent) {
        if (n == child) {
            assertLog("a node cannot be added below itself");
            return;
        }
    }
    if (child->_parent) {
        assertLog("child already added. It can't be added again");
        return;
    }
    child->retain();
    child->_parent = this;
    child->setTag(tag);
    // Must be set before insertChild(), which finds the place in the list by it.
    child->_localZOrder = localZOrder;
    insertChild(child);
    if (!child->passedBy()) countVisitedChild(1);
    // Displayed values are brought up to date before onEnter(), so the child's hooks already see
    // what the new parent passes down.
    child->updateDisplayedOpacity(parentOpacityForChildren());
    child->updateDisplayedColor(parentColorForChildren());
    if (timeline::recording()) timeline::added(child);
    if (_running) {
        child->onEnter();
        // Sent only if this node has had the same hook and onEnter() left the child in place. In
        // the middle of a transition the child gets it later, when this node passes it on.
        if (_transitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child) {
    ++g_treeVersion;
    child->_orderOfArrival = ++g_orderOfArrival;
    // Most children go last (a label's letters, a scene's pictures).
    if (_children.empty() || _children.back()->_localZOrder <= child->_localZOrder) {
        _children.push_back(child);
        return;
    }
    // upper_bound finds the first sibling with a greater z, so equal ones stay ahead: a child of z
    // 0 put into z values 0, 0, 5 lands at index 2. This relies on the list being sorted already.
    auto pos = std::upper_bound(_children.begin(), _children.end(), child, [](const Node* a, const Node* b) {
        return a->_localZOrder < b->_localZOrder;
    });
    _children.insert(pos, child);
}

// Climbs only while a node's own passedBy() flips. If a node that draws nothing has count 0 and
// gains a drawing child, its count becomes 1, it is no longer passed by, and its parent gets +1 in
// turn. If the count goes from 1 to 2, nothing flips and the climb ends there.
void Node::countVisitedChild(int delta) {
    for (Node* n = this; n; n = n->_parent) {
        const bool was = n->passedBy();
        n->_childrenVisited = static_cast<uint32_t>(static_cast<int>(n->_childrenVisited) + delta);
        if (n->passedBy() == was) return;
        // This node's own passing changed: its parent counts it the other way.
        delta = was ? 1 : -1;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent) n = n->_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) {
        assertLog("node is NULL");
        return;
    }
    if (child->_parent != this || child->_detaching) return;
    detachChild(child, cleanup);
}

// The order is exit, cleanup, unlink, so the child's hooks still find it in the tree with its
// parent set.
void Node::detachChild(Node* child, bool cleanup) {
    // The hooks may change the tree, even remove the child themselves: a
    // removal asked for while this one runs is already under way.
    if (timeline::recording()) timeline::removing(child);
    // The child must outlast the release of the parent's own reference below, since _detaching is
    // still written after it.
    child->retain();
    child->_detaching = true;
    if (_running && child->_running) child->onExit();
    if (cleanup) child->cleanup();
    if (child->_parent == this) {
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it != _children.end()) _children.erase(it);
        // Mirrors addChild(): a child that is passed by was not counted, so it is not taken off
        // either.
        if (!child->passedBy()) countVisitedChild(-1);
        child->_parent = nullptr;
        ++g_treeVersion;
        child->release();
    }
    child->_detaching = false;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // detachChild() erases from _children, so the loop runs over a copy. Children that a hook has
    // already taken away are skipped, and a child that a hook adds is not in the copy and stays.
    RetainedChildren children(_children);
    for (Node* c : children)
        if (c->_parent == this && !c->_detaching) detachChild(c, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// The child goes back in with a new arrival number, even when its z is unchanged: moving A to z 0
// in A, B, C, all of z 0, gives B, C, A. Parent, references and visited count stay as they were. A
// null or foreign child is ignored without a log.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    _children.erase(it);
    child->_localZOrder = localZOrder;
    insertChild(child);
}

void Node::setLocalZOrder(int z) {
    // Under a parent the list has to be re-sorted, so the change goes through reorderChild().
    // Without one the value is only stored, ready for a later addChild(child).
    if (_parent)
        _parent->reorderChild(this, z);
    else
        _localZOrder = z;
}

void Node::setGlobalZOrder(float z) { _globalZOrder = z; }

void Node::setTag(int tag) {
    // Only a real change counts, so setting the same tag again does not move shownVersion().
    if (_tag != tag) ++g_visibilityAndTagChanges;
    _tag = tag;
}

// ---- Lifecycle ------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are copied: a child that a hook adds from here on is entered by
    // addChild() and is missing from the copy, so it enters once.
    _running = true;
    // isActiveInFrame() asks for a later frame than this one, so a node entered in frame 10 can
    // run its items from frame 11.
    _activeSince = currentFrame();
    RetainedChildren children(_children);
    for (Node* c : children)
        if (c->_parent == this) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    _transitionFinished = true;
    RetainedChildren children(_children);
    for (Node* c : children)
        if (c->_parent == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared before the children hear of it, so a child added by one of their hooks is not
    // entered under a node that is leaving. Actions and timers are not dropped here; they are
    // merely inactive until the node enters again.
    _running = false;
    _transitionFinished = false;
    RetainedChildren children(_children);
    for (Node* c : children)
        if (c->_parent == this) c->onExit();
}

void Node::cleanup() {
    if (Director* d = Director::peekInstance()) {
        d->getActionManager()->removeTarget(this);
        d->getScheduler()->unscheduleAllForTarget(this);
        d->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    RetainedChildren children(_children);
    for (Node* c : children)
        if (c->_parent == this) c->cleanup();
}

// ---- Geometry -------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
    // Only this node is marked. Its descendants find out during visit(), when they see that their
    // parent's generation has moved on.
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, _scaleY); }

void Node::setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

void Node::setRotation(float degrees) { setRotation3D(Vec3(_rotation.x, _rotation.y, degrees)); }

void Node::setRotation3D(const Vec3& degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    // Told before the assignment below, while _visible still holds the old value.
    if (timeline::recording() && visible != _visible) timeline::changing(this);
    if (_visible != visible) ++g_visibilityAndTagChanges;
    _visible = visible;
}

void Node::setPlacedByCorner(bool byCorner) {
    _placedByCorner = byCorner;
    markTransformDirty();
}

// ---- Colour and opacity ---------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    // With no parent, or one that does not cascade, the factor is 255 and the displayed opacity
    // equals the own one.
    updateDisplayedOpacity(_parent ? _parent->parentOpacityForChildren() : 255);
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(_parent ? _parent->parentColorForChildren() : Color3B::WHITE);
}

// Carries the value down as far as nodes cascade. A cascading root at 128 shows 128; its cascading
// child at 128 shows 128 * 128 / 255 = 64; a grandchild at 255 under that shows 64.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = scaleByte(_realOpacity, parentOpacity);
    onDisplayedColorChanged();
    if (_cascadeOpacity)
        for (Node* c : _children) c->updateDisplayedOpacity(_displayedOpacity);
}

void Node::updateDisplayedColor(const Color3B& parent) {
    _displayedColor = Color3B(scaleByte(_realColor.r, parent.r), scaleByte(_realColor.g, parent.g),
                              scaleByte(_realColor.b, parent.b));
    onDisplayedColorChanged();
    if (_cascadeColor)
        for (Node* c : _children) c->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    // This node's own displayed value does not depend on the flag, so only the children are
    // redone. Switching off hands them 255, which brings back their own opacity.
    for (Node* c : _children) c->updateDisplayedOpacity(parentOpacityForChildren());
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    for (Node* c : _children) c->updateDisplayedColor(parentColorForChildren());
}

// ---- Transforms -----------------------------------------------------------

const Mat4& Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    Vec2 anchorInPoints(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
    // For a corner-placed node at x 10, 100 wide with anchor 0.5, the origin is 10 + 50 = 60. The
    // closing translation by -50 puts the unturned corner back at 10, while turning and scaling
    // happen about 60.
    Vec2 origin = _placedByCorner ? _position + anchorInPoints : _position;
    // Each factor goes on the right, so a point meets them in reverse: additional transform,
    // anchor, scale, rotation, position. Changing the order of these lines changes the result.
    // Factors that would be the identity are skipped.
    Mat4 t = Mat4::translation(origin.x, origin.y);
    // Clockwise positive: each axis turns by minus its angle.
    if (_rotation.x != 0.0f) t *= Mat4::rotationX(-_rotation.x * kDegreesToRadians);
    if (_rotation.y != 0.0f) t *= Mat4::rotationY(-_rotation.y * kDegreesToRadians);
    if (_rotation.z != 0.0f) t *= Mat4::rotationZ(-_rotation.z * kDegreesToRadians);
    if (_scaleX != 1.0f || _scaleY != 1.0f) t *= Mat4::scale(_scaleX, _scaleY);
    if (anchorInPoints != Vec2::ZERO) t *= Mat4::translation(-anchorInPoints.x, -anchorInPoints.y);
    // setAdditionalTransform() creates _extra before it sets this flag, so the pointer is filled
    // here.
    if (_useAdditionalTransform) t *= _extra->additionalTransform;
    _transform = t;
    _transformDirty = false;
    return _transform;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, nearest first, so the root applies last. This uses
    // the local matrices rather than _worldTransform, which may be out of date between visits.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

void Node::setAdditionalTransform(const Mat4& transform) {
    extra().additionalTransform = transform;
    _useAdditionalTransform = true;
    markTransformDirty();
}

void Node::clearAdditionalTransform() {
    if (_extra) _extra->additionalTransform = Mat4();
    _useAdditionalTransform = false;
    markTransformDirty();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    // The inverse of a singular matrix is the identity, so for a node scaled to 0 the world point
    // comes back unchanged.
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Rect Node::getBoundingBox() const {
    const Mat4& t = getNodeToParentTransform();
    const Vec2 corners[4] = {{0.0f, 0.0f},
                             {_contentSize.width, 0.0f},
                             {0.0f, _contentSize.height},
                             {_contentSize.width, _contentSize.height}};
    // The range starts from a real corner; starting from 0 would stretch the box to the parent's
    // origin. All four corners are needed because a turn can make a different one the extreme: 100
    // by 50 turned by 90 degrees gives about 50 by 100.
    Vec2 p = t.transformPoint(corners[0]);
    float minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
    for (int i = 1; i < 4; ++i) {
        p = t.transformPoint(corners[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// ---- Drawing --------------------------------------------------------------

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden node leaves its model-view as it was. The dirty flag and the stored generation stay
    // too, so the next visible visit notices what changed meanwhile.
    if (!_visible) return;
    // Handed its parent's own model-view, the node compares the parent's
    // generation; anything else (a node moved to another parent, visited
    // from elsewhere) is compared by value.
    const bool fromParent = _parent && &parentTransform == &_parent->_worldTransform;
    bool changed = _worldTransformDirty;
    if (!changed && fromParent) changed = _worldParentGeneration != _parent->_worldGeneration;
    // A non-zero generation means the last model-view came from the parent, so any stored matrix
    // is stale and must not be compared. Generation 0 without an Extra means no outside matrix has
    // been stored yet.
    if (!changed && !fromParent)
        changed = _worldParentGeneration != 0 || !_extra || !(_extra->worldParentTransform == parentTransform);
    if (changed) {
        if (fromParent) {
            _worldParentGeneration = _parent->_worldGeneration;
        } else {
            _worldParentGeneration = 0;
            extra().worldParentTransform = parentTransform;
        }
        _worldTransform = parentTransform * getNodeToParentTransform();
        // The new number is what makes the children rebuild theirs: each finds it different from
        // the one it kept, and the change travels down the visited tree.
        _worldGeneration = ++g_worldGeneration;
        _worldTransformDirty = false;
    }
    // The list is sorted by z, so one index serves both loops: with z values -2, -1, 0, 3 the
    // first stops at i = 2, the node draws, and the second goes on from there. size() is read
    // again each round, as a visit may change the list.
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        if (!_children[i]->passedBy()) _children[i]->visit(renderer, _worldTransform, parentFlags);
    draw(renderer, _worldTransform, parentFlags);
    for (; i < _children.size(); ++i)
        if (!_children[i]->passedBy()) _children[i]->visit(renderer, _worldTransform, parentFlags);
}

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

// ---- Actions --------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        assertLog("Argument must be non-nil");
        return nullptr;
    }
    if (timeline::recording()) timeline::actionRun(this, action);
    Director::getInstance()->getActionManager()->addAction(action, this, currentFrame());
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

// Passes the action alone, so nothing here checks that it runs on this node.
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---- Scheduling -----------------------------------------------------------

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this, currentFrame()); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    // This node goes along as the target, which is how cleanup(), unscheduleAll() and the
    // destructor find the timer again.
    Director::getInstance()->getScheduler()->schedule(std::move(callback), this, interval, key, currentFrame());
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

void Node::unscheduleAll() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- Pause ----------------------------------------------------------------

void Node::pause() { _paused = true; }

void Node::resume() {
    // Without this test, resuming a node that is not paused would set _activeSince to the current
    // frame and make its items inactive for the rest of that frame.
    if (!_paused) return;
    _paused = false;
    _activeSince = currentFrame();
}

}  // namespace engine
