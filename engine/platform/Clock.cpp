/*
 * Answers with the fixed value in the world's clock state when one is set, and otherwise asks the
 * source in the seam afresh on each call.
 */
#include "engine/platform/Clock.h"

#include "engine/core/World.h"
#include "engine/platform/Seam.h"

namespace engine {
namespace {

struct ClockState {
    bool fixed = false;
    std::time_t value = 0;
};

ClockState& state() { return world::state<ClockState>("clock"); }

class RealClock : public ClockSource {
public:
    static constexpr const char* kSeamName = "clock.source";
    std::time_t now() override { return std::time(nullptr); }
};

using ClockSeam = Seam<ClockSource, RealClock>;

}  // namespace

std::time_t Clock::time() {
    const ClockState& s = state();
    return s.fixed ? s.value : ClockSeam::get().now();
}

void Clock::setFixedTime(std::time_t seconds) {
    ClockState& s = state();
    s.fixed = true;
    s.value = seconds;
}

void Clock::useRealClock() {
    // Both steps are needed: an installed source would outlive a cleared state, and a fixed time
    // would still hide the real clock if only the source went.
    state() = ClockState();
    ClockSeam::install(nullptr);
}

bool Clock::isFixed() { return state().fixed; }

void Clock::setSource(std::unique_ptr<ClockSource> source) { ClockSeam::install(std::move(source)); }

}  // namespace engine
