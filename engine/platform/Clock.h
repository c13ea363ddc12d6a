#pragma once
// The wall clock the game reads for its seeds: whole seconds since the epoch.
// It is injectable: the desktop host's --seed and the test driver fix it to
// a value that then never moves, so that runs repeat exactly; otherwise the
// platform's clock answers (by default the real time()). A world reset goes
// back to the real clock.
#include <ctime>
#include <memory>

namespace engine {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual std::time_t now() = 0;
};

class Clock {
public:
    // Whole seconds: the fixed value when one is set, else the source's.
    static std::time_t time();
    static void setFixedTime(std::time_t seconds);
    static void useRealClock();
    static bool isFixed();
    // The clock asked when no time is fixed; null puts the real one back.
    static void setSource(std::unique_ptr<ClockSource> source);
};

}  // namespace engine
