#pragma once
// Reference counting for engine objects (nodes, actions, listeners, and the
// textures and frames to come). A new object starts with one reference;
// create() functions hand that reference to the autorelease pool, which drops
// it when it is drained at the end of the frame. retain() keeps an object
// alive past that point; release() gives a reference back and deletes the
// object when the last one goes.
#include <cstddef>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Hands one reference to the autorelease pool. Returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Number of engine objects alive in the process (for lifetime tests).
    static long liveObjects();

protected:
    Ref();

private:
    unsigned _referenceCount = 1;
};

// The pool that create() hands its objects to. The director drains it at the
// end of every frame; an object autoreleased while the pool drains is
// released in the same drain.
namespace autorelease_pool {
void add(Ref* object);
void drain();
size_t size();
bool contains(const Ref* object);
}  // namespace autorelease_pool

// Whether the reference its owner keeps is the only one left (the pool's, if
// it still has one, aside): work that is built once and run again (an
// action) is free to run again then, as nothing queues or runs it.
bool heldByOwnerOnly(const Ref* object);

// Convenience for create(): runs init(), autoreleases on success, deletes
// on failure and returns null.
template <typename T, typename... Args>
T* createAndInit(T* object, Args&&... args) {
    if (object && object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// For create() functions whose init has another name: autoreleases the
// object when `initialised`, else deletes it and returns null.
//   auto* s = new Sprite(); return autoreleasedOrNull(s, s->initWithFile(f));
template <typename T>
T* autoreleasedOrNull(T* object, bool initialised) {
    if (object && initialised) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
