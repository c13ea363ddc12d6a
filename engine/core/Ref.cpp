#include "engine/core/Ref.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

long g_liveObjects = 0;

std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}

}  // namespace

Ref::Ref() { ++g_liveObjects; }

Ref::~Ref() { --g_liveObjects; }

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    if (_referenceCount == 0) {
        assertLog("reference count should be greater than 0");
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    autorelease_pool::add(this);
    return this;
}

long Ref::liveObjects() { return g_liveObjects; }

namespace autorelease_pool {

void add(Ref* object) {
    if (object) pool().push_back(object);
}

void drain() {
    // Destructors may autorelease more objects; they are released in this
    // same drain, in the order they arrive. The pool and the batch trade
    // their storage, so a steady frame's drain allocates nothing.
    static std::vector<Ref*> batch;
    static bool draining = false;
    if (draining) return;  // called from a destructor: the running drain goes on
    draining = true;
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* r : batch) r->release();
        batch.clear();
    }
    draining = false;
}

size_t size() { return pool().size(); }

bool contains(const Ref* object) {
    const auto& p = pool();
    return std::find(p.begin(), p.end(), object) != p.end();
}

}  // namespace autorelease_pool
bool heldByOwnerOnly(const Ref* object) {
    return object->getReferenceCount() == (autorelease_pool::contains(object) ? 2u : 1u);
}

}  // namespace engine
