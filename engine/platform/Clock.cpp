#include "engine/platform/Clock.h"

#include "engine/core/World.h"

namespace engine {
namespace {

struct ClockState {
    bool fixed = false;
    std::time_t value = 0;
};

ClockState& state() { return world::state<ClockState>("clock"); }

}  // namespace

std::time_t Clock::time() {
    const ClockState& s = state();
    return s.fixed ? s.value : std::time(nullptr);
}

void Clock::setFixedTime(std::time_t seconds) {
    ClockState& s = state();
    s.fixed = true;
    s.value = seconds;
}

void Clock::useRealClock() { state() = ClockState(); }

bool Clock::isFixed() { return state().fixed; }

}  // namespace engine
