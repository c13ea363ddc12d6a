#pragma once
// Particle effect models: one per effect file of a data set, built once when
// the data is loaded, never changed afterwards and shared by every effect
// renderer made for a part that names the effect.
//
// A model is a tree of nodes. Each node holds a behaviour: the texture cell
// its particles show, their blend type and a list of effect elements, each a
// small setting of one of seventeen kinds (basic emission, gravity, colour,
// size ...). How the elements configure an emitter is SsEffectFunction.h; how
// the emitter computes its particles is SsEffectEmitter.h.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Animation/SsTypes.h"
#include "Animation/SsbpData.h"

namespace ss {

// A range of values. The bounds are used as given: nothing orders or clamps
// them (the colour kinds order their channels when they set up an emitter).
template <typename T>
class VarianceValue {
public:
    VarianceValue(T min, T max) : minValue(min), maxValue(max) {}

    void setMinMax(T min, T max) {
        rangeKind = 1;
        minValue = min;
        maxValue = max;
    }
    T getMinValue() const { return minValue; }
    T getMaxValue() const { return maxValue; }

    int32_t rangeKind = 1;
    T minValue;
    T maxValue;
};

// A snapshot of the texture cell a node's particles show.
struct SsCell {
    struct Rect {
        float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    };
    float pivotX = 0.0f;
    float pivotY = 0.0f;
    // The engine texture of the cell's image. Opaque here: it belongs to the
    // cell cache of the data set and is only handed on to particle drawing.
    void* texture = nullptr;
    Rect rect;                // the cell's rectangle in its texture
    std::string textureName;  // the path the image is loaded from
    int32_t cellIndex = -1;   // -1 = no cell: the particles are never drawn
    std::string cellName;
};

// ---------------------------------------------------------------------------
// Effect elements

class SsEffectElementBase {
public:
    virtual ~SsEffectElementBase() = default;
    void setType(int32_t t) { type = t; }
    int32_t getType() const { return type; }

    int32_t type = 0;  // SsEffectFunctionType
};

struct ParticleElementBasic : SsEffectElementBase {
    ParticleElementBasic() { setType(SsEffectBasic); }
    int32_t maxParticles = 50;
    VarianceValue<float> speed{5.0f, 5.0f};
    VarianceValue<int32_t> particleLife{30, 30};  // frames
    float angle = 0.0f;                            // degrees
    float angleSpread = 45.0f;                     // degrees
    int32_t emitInterval = 1;                      // frames
    int32_t emitterLife = 30;                      // frames
    int32_t particlesPerEmit = 1;
    int32_t priority = 64;
};

struct ParticleElementRndSeedChange : SsEffectElementBase {
    ParticleElementRndSeedChange() { setType(SsEffectRndSeedChange); }
    int32_t seed = 0;
};

struct ParticleElementDelay : SsEffectElementBase {
    ParticleElementDelay() { setType(SsEffectDelay); }
    int32_t delayFrames = 0;
};

struct ParticleElementGravity : SsEffectElementBase {
    ParticleElementGravity() { setType(SsEffectGravity); }
    SsPoint2 gravity{0.0f, -3.0f};
};

struct ParticleElementPosition : SsEffectElementBase {
    ParticleElementPosition() { setType(SsEffectPosition); }
    VarianceValue<float> offsetX{0.0f, 0.0f};
    VarianceValue<float> offsetY{0.0f, 0.0f};
};

struct ParticleElementRotation : SsEffectElementBase {
    ParticleElementRotation() { setType(SsEffectRotation); }
    VarianceValue<float> rotation{0.0f, 0.0f};       // degrees
    VarianceValue<float> rotationSpeed{0.0f, 0.0f};  // degrees per frame
};

struct ParticleElementRotationTrans : SsEffectElementBase {
    ParticleElementRotationTrans() { setType(SsEffectTransRotation); }
    float endRotationFactor = 0.0f;
    float endLifePercent = 75.0f;
};

struct ParticleElementTransSpeed : SsEffectElementBase {
    ParticleElementTransSpeed() { setType(SsEffectTransSpeed); }
    VarianceValue<float> speedChange{0.0f, 0.0f};
};

struct ParticleElementTangentialAcceleration : SsEffectElementBase {
    ParticleElementTangentialAcceleration() { setType(SsEffectTangentialAcceleration); }
    VarianceValue<float> acceleration{0.0f, 0.0f};
};

struct ParticleElementInitColor : SsEffectElementBase {
    ParticleElementInitColor() { setType(SsEffectInitColor); }
    VarianceValue<SsColor> color{SsColor(), SsColor()};
};

struct ParticleElementTransColor : SsEffectElementBase {
    ParticleElementTransColor() { setType(SsEffectTransColor); }
    VarianceValue<SsColor> endColor{SsColor(), SsColor()};
};

struct ParticleElementAlphaFade : SsEffectElementBase {
    ParticleElementAlphaFade() { setType(SsEffectAlphaFade); }
    // Minimum: end of the fade-in; maximum: start of the fade-out (percent of
    // the particle's life).
    VarianceValue<float> fadePercent{25.0f, 75.0f};
};

struct ParticleElementSize : SsEffectElementBase {
    ParticleElementSize() { setType(SsEffectSize); }
    VarianceValue<float> sizeX{1.0f, 1.0f};
    VarianceValue<float> sizeY{1.0f, 1.0f};
    VarianceValue<float> scaleFactor{1.0f, 1.0f};
};

struct ParticleElementTransSize : SsEffectElementBase {
    ParticleElementTransSize() { setType(SsEffectTransSize); }
    VarianceValue<float> endSizeX{1.0f, 1.0f};
    VarianceValue<float> endSizeY{1.0f, 1.0f};
    VarianceValue<float> endScaleFactor{1.0f, 1.0f};
};

struct ParticlePointGravity : SsEffectElementBase {
    ParticlePointGravity() { setType(SsEffectPointGravity); }
    SsPoint2 target{0.0f, 0.0f};
    float power = 0.0f;
};

struct ParticleTurnToDirectionEnabled : SsEffectElementBase {
    ParticleTurnToDirectionEnabled() { setType(SsEffectTurnToDirectionEnabled); }
    float angleOffset = 0.0f;  // degrees
};

struct ParticleInfiniteEmitEnabled : SsEffectElementBase {
    ParticleInfiniteEmitEnabled() { setType(SsEffectInfiniteEmitEnabled); }
};

// A new element of a kind 1..17 with its defaults, filled from a behaviour
// entry of the data file; null for any other kind.
std::unique_ptr<SsEffectElementBase> makeEffectElement(const EffectBehaviourEntry& entry);

// ---------------------------------------------------------------------------
// Nodes

// What a node's particles look like and how they are emitted. The element
// pointers are not owned here: copies share them and the model frees them.
class SsEffectBehavior {
public:
    virtual ~SsEffectBehavior() = default;

    std::vector<SsEffectElementBase*> elements;  // in record order
    int32_t cellIndex = -1;
    SsCell cell;
    int32_t blendType = -1;  // SsRenderBlendType of the particles
};

// An intrusive tree: parent, first child, previous and next sibling.
class SimpleTree {
public:
    SimpleTree() = default;
    SimpleTree(const SimpleTree&) = delete;
    SimpleTree& operator=(const SimpleTree&) = delete;
    // Deletes every descendant (see destroy).
    virtual ~SimpleTree();

    // n becomes the last child of this node.
    void addChildEnd(SimpleTree* n);
    // n becomes the last sibling after this node, with this node's parent.
    void addSiblingEnd(SimpleTree* n);
    // Deletes every descendant of this node, but not the node itself. It
    // walks the tree in a loop, so neither a long sibling list nor a deep
    // chain costs stack.
    void destroy();

    SimpleTree* parent = nullptr;
    SimpleTree* child = nullptr;  // first child
    SimpleTree* prev = nullptr;
    SimpleTree* next = nullptr;
};

class SsEffectNode : public SimpleTree {
public:
    int32_t GetType() const { return type; }
    SsEffectBehavior* GetMyBehavior() { return &behavior; }
    const SsEffectBehavior* GetMyBehavior() const { return &behavior; }

    int32_t storedIndex = 0;  // as stored in the file; nothing reads it
    int32_t parentIndex = 0;  // node index of the parent; negative = none
    int32_t type = -1;        // 1 = emitter
    SsEffectBehavior behavior;
};

// Node type of an emitter.
constexpr int32_t kEffectNodeEmitter = 1;

// The node index of node `index`'s parent when the model attaches it to one:
// 0 <= parent < index, so that indices only ever point back and the tree can
// hold no cycle. -1 for node 0 and for every node that stays outside the tree.
int32_t attachedParentIndex(const std::vector<SsEffectNode*>& nodes, int32_t index);

class SsEffectModel {
public:
    SsEffectModel() = default;
    SsEffectModel(const SsEffectModel&) = delete;
    SsEffectModel& operator=(const SsEffectModel&) = delete;
    // Frees what release() frees, when it has not run yet.
    virtual ~SsEffectModel();

    SsEffectNode* GetRoot() const { return root; }
    const std::vector<SsEffectNode*>& getNodeList() const { return nodeList; }

    // Frees every element of every node, then every node: node 0 with the
    // tree under it, and each node left outside the tree with whatever was
    // attached under it. Empties nodeList and clears root.
    void release();

    SsEffectNode* root = nullptr;  // node 0; null when the effect has no nodes
    std::vector<SsEffectNode*> nodeList;  // in record order; position = node index
    int32_t lockedSeed = 0;
    bool seedLocked = false;
    int32_t fps = 0;
    std::string name;
    int32_t layoutScaleXPercent = 100;
    int32_t layoutScaleYPercent = 100;
};

// What the builder needs of the data set's cells: fills `out` with the cell at
// an index and returns true, or returns false when there is no such cell.
using EffectCellLookup = std::function<bool(int32_t cellIndex, SsCell& out)>;

// Builds the model of one effect file record.
std::unique_ptr<SsEffectModel> buildEffectModel(const EffectFileEntry& entry, const EffectCellLookup& cells);

// The effect models of one data set, found by effect name.
class EffectCache {
public:
    // The engine texture of a cell (from the data set's cell cache); null
    // when the image did not load, or when there is no engine at all.
    using TextureLookup = std::function<void*(int32_t cellIndex)>;

    // One model per effect file, in file order, each logged with
    // "effect key: %s". A repeated name keeps its first model. Cells are
    // resolved from the data file; textureName is the image's load path
    // under imageBaseDir. Models keep copies of what they need, so the file
    // may go before the cache.
    static std::unique_ptr<EffectCache> create(const SsbpFile& data, const std::string& imageBaseDir,
                                               const TextureLookup& textures = nullptr);
    ~EffectCache();

    // Null for an unknown name.
    SsEffectModel* getReference(const std::string& name) const;

    // Frees every model.
    void releseReference();

    size_t size() const { return models_.size(); }

private:
    EffectCache() = default;
    std::map<std::string, std::unique_ptr<SsEffectModel>> models_;
};

}  // namespace ss
