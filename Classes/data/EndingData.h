#pragma once
// The fixed table of endings: the row number is the ending id an event scene
// sets when the player reaches it.
#include <string>

#include "Singleton.h"

class EndingData : public Singleton<EndingData> {
public:
    struct _endingInfo {
        std::string title;
        int retryCheckpoint = 0;  // CheckPointData row a retry starts from (0: none)
        int reserved = 0;
    };

    static constexpr int kCount = 32;

    // A copy of the row; any index outside 0..kCount-1 gives row 0.
    _endingInfo GetInfo(int index) const;

    static const _endingInfo m_info[kCount];
};
