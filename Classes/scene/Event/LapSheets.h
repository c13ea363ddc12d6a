#pragma once
// The sprite sheets each lap's scene loads as it is made, folders under
// Image/. Listed once: the scene loads them, and a screen before the lap
// reads their frame tables ahead while it waits (scene/Preparation).
#include <cstddef>

namespace eventscene {

struct SheetFolders {
    const char* const* names;
    std::size_t count;
    template <std::size_t N>
    constexpr SheetFolders(const char* const (&list)[N]) : names(list), count(N) {}
    const char* const* begin() const { return names; }
    const char* const* end() const { return names + count; }
};

inline constexpr const char* kLap0Sheets[] = {"common/common1", "game/game1", "game/gamecommon"};
inline constexpr const char* kLap1Sheets[] = {"common/common1", "game/game2", "game/gamecommon"};
inline constexpr const char* kLap2Sheets[] = {"common/common1", "game/game2", "game/game3", "game/gamecommon"};
inline constexpr const char* kLap3Sheets[] = {"common/common1"};
inline constexpr const char* kLap4Sheets[] = {"common/common1", "game/gamecommon"};

}  // namespace eventscene
