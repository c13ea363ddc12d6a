/*
 * Turns the effect records of a data file into trees of nodes and keeps one model per effect name.
 * EffectCache::create passes each record to buildEffectModel, along with a lookup that resolves
 * cells. The builder creates the nodes, has makeEffectElement decode their behaviour entries, then
 * links the nodes by parent index. nodeList and the tree point at the same nodes, so release must
 * free each node through one of them only: it deletes the elements through nodeList, then the
 * nodes without a parent, whose destructors take their descendants along.
 */
#include "Animation/SsEffectModel.h"

#include "Animation/ResourcePaths.h"
#include "engine/core/Log.h"

namespace ss {

// ---------------------------------------------------------------------------
// Elements

namespace {

// Hands the new object back twice: typed through out, so a case can fill its own fields, and as
// the owning base pointer. out does not own anything and is valid only while the returned owner,
// or whoever takes over from it, keeps the object.
template <typename T>
std::unique_ptr<SsEffectElementBase> element(T*& out) {
    auto e = std::make_unique<T>();
    out = e.get();
    return e;
}

}  // namespace

// A slot number has a meaning only within its kind: slot 0 is the priority for basic emission but
// the seed for a seed change.
std::unique_ptr<SsEffectElementBase> makeEffectElement(const EffectBehaviourEntry& b) {
    // Values are read in the order the behaviour stream stores them.
    std::unique_ptr<SsEffectElementBase> made;
    switch (b.type) {
        case SsEffectBasic: {
            ParticleElementBasic* e;
            made = element(e);
            // The slots do not follow the member order of ParticleElementBasic, where maxParticles
            // comes first and priority last. Slots 5 and 6 are a float pair, 7 and 8 an integer
            // pair.
            e->priority = b.s32(0);
            e->maxParticles = b.s32(1);
            e->particlesPerEmit = b.s32(2);
            e->emitInterval = b.s32(3);
            e->emitterLife = b.s32(4);
            e->speed.setMinMax(b.f32(5), b.f32(6));
            e->particleLife.setMinMax(b.s32(7), b.s32(8));
            e->angle = b.f32(9);
            e->angleSpread = b.f32(10);
            break;
        }
        case SsEffectRndSeedChange: {
            ParticleElementRndSeedChange* e;
            made = element(e);
            e->seed = b.s32(0);
            break;
        }
        case SsEffectDelay: {
            ParticleElementDelay* e;
            made = element(e);
            e->delayFrames = b.s32(0);
            break;
        }
        case SsEffectGravity: {
            ParticleElementGravity* e;
            made = element(e);
            e->gravity = SsPoint2(b.f32(0), b.f32(1));
            break;
        }
        case SsEffectPosition: {
            ParticleElementPosition* e;
            made = element(e);
            e->offsetX.setMinMax(b.f32(0), b.f32(1));
            e->offsetY.setMinMax(b.f32(2), b.f32(3));
            break;
        }
        case SsEffectRotation: {
            ParticleElementRotation* e;
            made = element(e);
            e->rotation.setMinMax(b.f32(0), b.f32(1));
            e->rotationSpeed.setMinMax(b.f32(2), b.f32(3));
            break;
        }
        case SsEffectTransRotation: {
            ParticleElementRotationTrans* e;
            made = element(e);
            e->endRotationFactor = b.f32(0);
            e->endLifePercent = b.f32(1);
            break;
        }
        case SsEffectTransSpeed: {
            ParticleElementTransSpeed* e;
            made = element(e);
            e->speedChange.setMinMax(b.f32(0), b.f32(1));
            break;
        }
        case SsEffectTangentialAcceleration: {
            ParticleElementTangentialAcceleration* e;
            made = element(e);
            e->acceleration.setMinMax(b.f32(0), b.f32(1));
            break;
        }
        case SsEffectInitColor: {
            ParticleElementInitColor* e;
            made = element(e);
            e->color.setMinMax(b.color(0), b.color(1));
            break;
        }
        case SsEffectTransColor: {
            ParticleElementTransColor* e;
            made = element(e);
            e->endColor.setMinMax(b.color(0), b.color(1));
            break;
        }
        case SsEffectAlphaFade: {
            ParticleElementAlphaFade* e;
            made = element(e);
            e->fadePercent.setMinMax(b.f32(0), b.f32(1));
            break;
        }
        case SsEffectSize: {
            ParticleElementSize* e;
            made = element(e);
            e->sizeX.setMinMax(b.f32(0), b.f32(1));
            e->sizeY.setMinMax(b.f32(2), b.f32(3));
            e->scaleFactor.setMinMax(b.f32(4), b.f32(5));
            break;
        }
        case SsEffectTransSize: {
            ParticleElementTransSize* e;
            made = element(e);
            e->endSizeX.setMinMax(b.f32(0), b.f32(1));
            e->endSizeY.setMinMax(b.f32(2), b.f32(3));
            e->endScaleFactor.setMinMax(b.f32(4), b.f32(5));
            break;
        }
        case SsEffectPointGravity: {
            ParticlePointGravity* e;
            made = element(e);
            e->target = SsPoint2(b.f32(0), b.f32(1));
            e->power = b.f32(2);
            break;
        }
        case SsEffectTurnToDirectionEnabled: {
            ParticleTurnToDirectionEnabled* e;
            made = element(e);
            e->angleOffset = b.f32(0);
            break;
        }
        case SsEffectInfiniteEmitEnabled: {
            ParticleInfiniteEmitEnabled* e;
            made = element(e);  // its one value carries nothing
            break;
        }
        default:
            // buildEffectModel skips this null, so an unknown kind costs the node that one element
            // and the others keep their order.
            return nullptr;
    }
    made->setType(b.type);
    return made;
}

// ---------------------------------------------------------------------------
// Tree

SimpleTree::~SimpleTree() { destroy(); }

// n must come without siblings of its own: its next pointer is not reset, and nodes chained behind
// it would not get this parent.
void SimpleTree::addChildEnd(SimpleTree* n) {
    if (!child)
        child = n;
    else
        child->addSiblingEnd(n);
    // Needed for the first child; for later ones addSiblingEnd has already copied the same parent
    // from child.
    n->parent = this;
}

void SimpleTree::addSiblingEnd(SimpleTree* n) {
    // The walk starts at this node, so calling it on the last sibling, as buildEffectModel does,
    // ends at once.
    SimpleTree* last = this;
    while (last->next) last = last->next;
    last->next = n;
    n->prev = last;
    n->parent = parent;
}

void SimpleTree::destroy() {
    // Work through the descendants as one list: a node's children are
    // spliced in right after it before it is deleted, so every descendant is
    // reached once without recursion.
    SimpleTree* n = child;
    // Cleared first, so this node does not keep a pointer to deleted children and a second destroy
    // finds nothing to do.
    child = nullptr;
    while (n) {
        if (n->child) {
            SimpleTree* last = n->child;
            while (last->next) last = last->next;
            // With children A and B, and C under A, the list A, B becomes A, C, B before A is
            // deleted.
            last->next = n->next;
            n->next = n->child;
            // Otherwise the destructor run by the delete below would free the children that were
            // just spliced into the list, and the loop would then reach them again.
            n->child = nullptr;
        }
        // Read after the splice, so it is the node's first child if it had one.
        SimpleTree* following = n->next;
        n->parent = n->prev = n->next = nullptr;
        delete n;  // has no children left: its own destroy does nothing
        n = following;
    }
}

// ---------------------------------------------------------------------------
// Model

int32_t attachedParentIndex(const std::vector<SsEffectNode*>& nodes, int32_t index) {
    if (index <= 0 || index >= int32_t(nodes.size())) return -1;
    int32_t p = nodes[size_t(index)]->parentIndex;
    // In a list of five nodes, node 3 with parentIndex 1 yields 1; with 3, 4 or -1 it yields -1.
    return p >= 0 && p < index ? p : -1;
}

SsEffectModel::~SsEffectModel() { release(); }

void SsEffectModel::release() {
    // Elements go while the nodes still exist, because a node's destructor does not delete what
    // its behaviour points at.
    for (SsEffectNode* node : nodeList) {
        for (SsEffectElementBase* e : node->behavior.elements) delete e;
        node->behavior.elements.clear();
    }
    // Every node is node 0, or outside the tree, or attached under exactly
    // one of those: deleting the nodes that have no parent frees each node
    // once, and each of them takes its subtree along.
    std::vector<SsEffectNode*> roots;
    // Collected before the first delete: deleting one root frees its descendants too, and reading
    // their parent through nodeList after that would touch freed memory.
    for (SsEffectNode* node : nodeList)
        if (!node->parent) roots.push_back(node);
    nodeList.clear();
    for (SsEffectNode* node : roots) delete node;
    root = nullptr;
}

// An empty lookup is allowed: each node then keeps the default cell.
std::unique_ptr<SsEffectModel> buildEffectModel(const EffectFileEntry& entry, const EffectCellLookup& cells) {
    auto model = std::make_unique<SsEffectModel>();
    model->name = entry.name;
    // With the capacity reserved, push_back below does not reallocate and so cannot throw between
    // node.release() and the node's entry in the list.
    model->nodeList.reserve(entry.nodes.size());
    for (const EffectNodeEntry& rec : entry.nodes) {
        auto node = std::make_unique<SsEffectNode>();
        node->storedIndex = rec.storedIndex;
        node->parentIndex = rec.parentIndex;
        node->type = rec.type;
        SsEffectBehavior& b = node->behavior;
        // Keeps the recorded index even if the lookup fails; cell.cellIndex then stays -1, and
        // that is the one drawSprite tests.
        b.cellIndex = rec.cellIndex;
        SsCell cell;
        // cells is tested before the call because calling an empty std::function throws. Filling a
        // local cell first means a failed lookup cannot leave b.cell half written.
        if (rec.cellIndex >= 0 && cells && cells(rec.cellIndex, cell)) b.cell = cell;
        b.blendType = rec.blendType;
        // The node is in nodeList before its elements are made, so that the
        // model frees them whatever happens next.
        model->nodeList.push_back(node.release());
        for (const EffectBehaviourEntry& be : rec.behaviours) {
            std::unique_ptr<SsEffectElementBase> e = makeEffectElement(be);
            if (e) b.elements.push_back(e.release());
        }
    }
    if (!model->nodeList.empty()) {
        model->root = model->nodeList[0];
        // Children are appended in node order. Each parent's last child is
        // kept at hand, so a long list of siblings is not walked again for
        // every new one.
        std::vector<SimpleTree*> lastChild(model->nodeList.size(), nullptr);
        // With parent indices -1, 0, 0, 1, node 1 becomes the first child of node 0, node 2 is
        // appended after node 1, and node 3 becomes the first child of node 1.
        for (int32_t k = 1; k < int32_t(model->nodeList.size()); ++k) {
            const int32_t p = attachedParentIndex(model->nodeList, k);
            // An unattached node stays in nodeList, so the indices of later nodes hold and release
            // still finds it.
            if (p < 0) continue;
            SsEffectNode* n = model->nodeList[size_t(k)];
            if (lastChild[size_t(p)])
                lastChild[size_t(p)]->addSiblingEnd(n);
            else
                model->nodeList[size_t(p)]->addChildEnd(n);
            lastChild[size_t(p)] = n;
        }
    }
    model->lockedSeed = entry.lockedSeed;
    model->seedLocked = entry.seedLocked != 0;
    model->fps = entry.fps;
    model->layoutScaleXPercent = entry.layoutScaleX;
    model->layoutScaleYPercent = entry.layoutScaleY;
    return model;
}

// ---------------------------------------------------------------------------
// Cache

std::unique_ptr<EffectCache> EffectCache::create(const SsbpFile& data, const std::string& imageBaseDir,
                                                 const TextureLookup& textures) {
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<EffectCache> cache(new EffectCache());
    // Capturing by reference is enough, since the lookup is used only while create runs.
    EffectCellLookup cells = [&](int32_t index, SsCell& out) {
        const CellEntry* c = data.cell(index);
        if (!c) return false;
        out.pivotX = c->pivotX;
        out.pivotY = c->pivotY;
        out.texture = textures ? textures(index) : nullptr;
        out.rect = {float(c->x), float(c->y), float(c->width), float(c->height)};
        const ImageEntry* image = data.image(c->imageIndex);
        out.textureName = image ? imageLoadPath(imageBaseDir, image->path) : std::string();
        out.cellIndex = index;
        out.cellName = c->name;
        return true;
    };
    for (const EffectFileEntry& e : data.effects()) {
        if (cache->models_.count(e.name)) continue;
        cache->models_.emplace(e.name, buildEffectModel(e, cells));
        engine::log("effect key: %s", e.name.c_str());
    }
    return cache;
}

EffectCache::~EffectCache() { releseReference(); }

// The cache keeps ownership: the pointer is valid until releseReference runs or the cache is
// destroyed.
SsEffectModel* EffectCache::getReference(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second.get();
}

void EffectCache::releseReference() {
    // The models' destructors call release again when the map is cleared; by then nodeList is
    // empty and nothing is freed twice.
    for (auto& m : models_) m.second->release();
    models_.clear();
}

}  // namespace ss
