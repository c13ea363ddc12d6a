#pragma once
// One finger on the screen, in design space (origin bottom-left, y up).
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }

    // Moves the touch: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    Touch() = default;

    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
};

// A touch as the platform reports it: an id and a location.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

}  // namespace engine
