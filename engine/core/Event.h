/*
 * Carries one input event as a base type tag plus the data of a derived class: getType() tells
 * whether to cast to the touch or the keyboard event. The data is set at construction and has no
 * setters.
 */
#pragma once
// Input events handed to listeners.
#include <vector>

namespace engine {

class Touch;

// Key codes as the platform numbers them; the game compares with BACK.
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
};

class Event {
public:
    enum class Type { TOUCH, KEYBOARD };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }

private:
    Type _type;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    // Copies the list but not the touches: the pointers are neither retained nor deleted here, so
    // the Touch objects must outlive their use through the event.
    EventTouch(EventCode code, const std::vector<Touch*>& touches) : Event(Type::TOUCH), _code(code), _touches(touches) {}
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), _code(code), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code;
    bool _pressed;
};

}  // namespace engine
