/*
 * Keeps the clock of timed actions: starting resets it, each step adds dt and turns the sum into a
 * progress for update(), and the step that ends the action leaves the surplus time in _leftover
 * for whatever runs next.
 */
#include "engine/core/Action.h"

#include <algorithm>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Timeline.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
    _cancelled = false;
    _leftover = 0.0;
}

void Action::stop() { _target = nullptr; }

void Action::cancel() { _cancelled = true; }

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0, static_cast<double>(duration));
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

bool ActionInterval::step(double dt) {
    _elapsed += dt;
    if (_elapsed >= _duration - kTimeEpsilon) {
        update(1.0);
        // Slightly negative when the end is reached within kTimeEpsilon early; handing that on
        // keeps the error from adding up.
        _leftover = _elapsed - _duration;
        return true;
    }
    // A negative leftover handed in as dt can take _elapsed below 0, hence the lower clamp.
    update(std::clamp(_elapsed / _duration, 0.0, 1.0));
    return false;
}

bool ActionInstant::step(double dt) {
    execute();
    _leftover = dt;
    return true;
}

bool Action::describe(std::string& out) const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                std::free);
    out += status == 0 && name ? name.get() : typeid(*this).name();
    out += timeline::num(getDuration());
    return true;
}

}  // namespace engine
