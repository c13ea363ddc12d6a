#pragma once
// The text speeds offered to the player. The progress record stores the chosen
// row (-1 until one is chosen, which reads as row 0).
#include <string>

#include "Singleton.h"

class ConfigData : public Singleton<ConfigData> {
public:
    struct _speedInfo {
        float rate = 1.0f;        // multiplier of the typewriter's letter waits: smaller is faster
        std::string name;
        std::string description;  // two lines
    };

    static constexpr int kCount = 5;

    // A copy of the row; any index outside 0..kCount-1 gives row 0.
    _speedInfo GetSpeedInfo(int index) const;

    static const _speedInfo m_speed_info[kCount];
};
