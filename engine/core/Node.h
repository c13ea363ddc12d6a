#pragma once
// The scene-graph node: a tree of reference-counted nodes with tags, z order,
// geometry, colour and opacity, lifecycle hooks, actions, timers and pause.
//
// Rules kept here (engine/README.md has the whole set):
// - Children are kept in drawing order: local z, then order of addition. A
//   reordered child goes after its new equal-z siblings.
// - "Running" means between onEnter and onExit. A node's actions, timers and
//   listeners run only while it is running and not paused; pause is per node,
//   not inherited, and entering or leaving the tree leaves it alone.
// - Displayed colour and opacity = own value x the parent's displayed value /
//   255 when the parent cascades that property (off by default).
// - The transform is T(position) R S T(-anchor x size); layers and scenes are
//   placed by their bottom-left corner but still turn and scale about their
//   anchor: T(position + anchor x size) R S T(-anchor x size).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Mat4.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class EventDispatcher;
class Renderer;
class Scene;

constexpr int kInvalidTag = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- Children -------------------------------------------------------
    // addChild(child) keeps the child's own z and tag (0 and none for a new
    // node). A null child logs "node is NULL" and does nothing; so does a
    // child that already has a parent. Adding to a running parent enters the
    // child's subtree at once.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Counts the changes to the shape of every tree: a child added, removed
    // or reordered, a node destroyed. It only goes up (a world reset leaves
    // it alone), so a value read once tells whether any tree changed since.
    static uint64_t treeVersion();
    // Counts, beside those, every change of a node's visibility or tag: a
    // value read once tells whether any tree may show other nodes, or show
    // them under other tags, since.
    static uint64_t shownVersion();
    // First match in drawing order: among equal z, the oldest.
    Node* getChildByTag(int tag) const;
    template <typename T>
    T* getChildByTag(int tag) const { return dynamic_cast<T*>(getChildByTag(tag)); }
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }
    // The scene at the root of this node's tree, or null.
    Scene* getScene() const;

    // Removing exits the child's subtree when this node runs. With cleanup,
    // the actions, timers and listeners of the child and of all its
    // descendants are dropped; their pending calls never run.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);  // no-op when absent
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    virtual void reorderChild(Node* child, int localZOrder);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return _globalZOrder; }
    void setTag(int tag);
    int getTag() const { return _tag; }
    void setName(const std::string& name);
    const std::string& getName() const;
    // A number no other node of this process has had, counting up from 1:
    // an observer that follows nodes from frame to frame (the host's screen)
    // tells them apart by it, as a freed node's address may come back.
    uint64_t getSerial() const { return _serial; }

    // ---- Lifecycle ------------------------------------------------------
    // The base hooks pass on to the children in child order; an override may
    // skip the base (its children then do not hear of it).
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Drops the actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // ---- Geometry -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    const Vec2& getPosition() const { return _position; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale when both agree.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Degrees, clockwise positive (y up). Same as the z part of the 3-D rotation.
    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation.z; }
    // Degrees about x, y and z; the node turns by R = Rx(-x) Ry(-y) Rz(-z).
    virtual void setRotation3D(const Vec3& degrees);
    Vec3 getRotation3D() const { return _rotation; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    // Visibility only decides drawing; actions, timers, listeners and hit
    // tests ignore it.
    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // ---- Colour and opacity ---------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // Called by the parent when its displayed value changes.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // ---- Transforms -----------------------------------------------------
    // Cached; recomputed when marked dirty. Overrides (a part sprite that
    // stacks its parent part's matrix) may replace the result.
    virtual const Mat4& getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // Multiplied on the right of the computed transform until cleared.
    void setAdditionalTransform(const Mat4& transform);
    void clearAdditionalTransform();
    bool hasAdditionalTransform() const { return _useAdditionalTransform; }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The content rect through the node-to-parent transform, as an
    // axis-aligned box in the parent's space.
    virtual Rect getBoundingBox() const;

    // ---- Drawing --------------------------------------------------------
    // Skips invisible subtrees; draws children with z < 0, then the node,
    // then the other children.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);

    // ---- Timeline (engine/core/Timeline.h) --------------------------------
    // False for a node that draws itself from data: the timeline records it
    // as one, its parts below it left out.
    void setTimelineParts(bool recorded) { _timelineParts = recorded; }
    bool timelineParts() const { return _timelineParts; }

    // ---- Actions --------------------------------------------------------
    // The action is retained until it ends or is stopped, and first stepped
    // in the frame after this call (with that frame's full dt).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);      // the oldest action with that tag
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- Scheduling -----------------------------------------------------
    // Per-frame update: update(dt) every frame with the frame's dt.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // An interval timer: fires at most once per frame, when its accumulated
    // time reaches `interval`, with dt = the accumulated time. A key that is
    // already scheduled on this node only gets the new interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void unschedule(const std::string& key);
    // Every timer and the per-frame update.
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // The director's dispatcher, for registering this node's listeners:
    // getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, this).
    EventDispatcher* getEventDispatcher() const;

    // ---- Pause ----------------------------------------------------------
    // Holds this node's own actions, timers, update and listeners. Not
    // recursive. Virtual so that a node may pause what it owns as well.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return _paused; }

    // Whether this node's items may run in `frame`: running, not paused, and
    // not entered or resumed during that frame or later.
    bool isActiveInFrame(long frame) const { return _running && !_paused && _activeSince < frame; }

protected:
    Node();

    void markTransformDirty() {
        _transformDirty = true;
        _worldTransformDirty = true;
    }
    bool isTransformDirty() const { return _transformDirty; }
    // Layers and scenes: placed by their bottom-left corner.
    void setPlacedByCorner(bool byCorner);
    // Hook for subclasses whose look depends on the displayed colour.
    virtual void onDisplayedColorChanged() {}

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    int _tag = kInvalidTag;
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    unsigned long _orderOfArrival = 0;
    uint64_t _serial = 0;

    Vec2 _position;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Vec3 _rotation;
    Vec2 _anchorPoint;
    Size _contentSize;
    bool _visible = true;
    bool _placedByCorner = false;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::WHITE;
    Color3B _displayedColor = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    mutable Mat4 _transform;
    mutable bool _transformDirty = true;
    // The model-view the last visit drew with, and what it was made from: a
    // visit multiplies again only when either side changed. Each model-view
    // made gets a new generation number (never 0); a child visited by its
    // parent keeps the parent's generation, a node visited from elsewhere
    // (the director, a transition) the parent matrix itself, generation 0.
    Mat4 _worldTransform;
    uint64_t _worldGeneration = 0;
    uint64_t _worldParentGeneration = 0;
    bool _worldTransformDirty = true;
    bool _useAdditionalTransform = false;

    // Set by a class whose nodes draw nothing of their own and visit the
    // plain way (a label and its letters): while nothing under such a node
    // draws either, a visit of it would do nothing, and its parent passes
    // it by. Its model-view is made again when a visit first needs it.
    bool _drawsNothing = false;

    bool _running = false;
    bool _detaching = false;  // its parent is removing it
    bool _transitionFinished = false;
    bool _paused = false;
    bool _timelineParts = true;
    long _activeSince = 0;

private:
    void insertChild(Node* child);
    // Nothing of this node's subtree draws: every child is passed by too.
    bool passedBy() const { return _drawsNothing && _childrenVisited == 0; }
    // A child that is not passed by came or went (`delta` 1 or -1), or one
    // that was changed: told up the tree as far as the passing changes.
    void countVisitedChild(int delta);
    uint32_t _childrenVisited = 0;  // children not passed by
    // What few nodes carry (a name, an additional transform, the matrix of
    // a visit from elsewhere than the parent), made on first use: a node
    // stays small, and a scene of many letters is made in fewer pages.
    struct Extra {
        std::string name;
        Mat4 additionalTransform;
        Mat4 worldParentTransform;
    };
    std::unique_ptr<Extra> _extra;
    Extra& extra();
    void detachChild(Node* child, bool cleanup);
    uint8_t parentOpacityForChildren() const { return _cascadeOpacity ? _displayedOpacity : 255; }
    Color3B parentColorForChildren() const { return _cascadeColor ? _displayedColor : Color3B::WHITE; }

    friend void resetNodeCounters();
};

// Restarts the order-of-addition counter (a fresh engine world).
void resetNodeCounters();

}  // namespace engine
