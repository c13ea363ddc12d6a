#pragma once
// The wall clock the game reads for its seeds: whole seconds since the epoch.
// It is injectable: the desktop host's --seed and the test driver fix it to
// a value that then never moves, so that runs repeat exactly; otherwise it is
// the real clock. A world reset goes back to the real clock.
#include <ctime>

namespace engine {

class Clock {
public:
    // Whole seconds: the fixed value when one is set, else the real time().
    static std::time_t time();
    static void setFixedTime(std::time_t seconds);
    static void useRealClock();
    static bool isFixed();
};

}  // namespace engine
