#pragma once
// The seam a real platform fills: one implementation of a stand-in's small
// interface, process-wide. Until one is installed (and again after a world
// reset) the default, headless form answers.
#include <memory>

#include "engine/core/World.h"

namespace engine {

template <typename Interface, typename Default>
class Seam {
public:
    static Interface& get() {
        Slot& s = slot();
        if (!s.installed) s.installed = std::make_unique<Default>();
        return *s.installed;
    }
    // Null puts the default back.
    static void install(std::unique_ptr<Interface> implementation) { slot().installed = std::move(implementation); }

private:
    struct Slot {
        std::unique_ptr<Interface> installed;
        Slot() = default;
        Slot& operator=(Slot&& o) noexcept {
            installed = std::move(o.installed);
            return *this;
        }
    };
    static Slot& slot() { return world::state<Slot>(Default::kSeamName); }
};

}  // namespace engine
