#pragma once
// The fixed table of checkpoints: the points from which play can be resumed,
// retried after an ending, replayed from the gallery or restarted from the
// checkpoint list. A checkpoint is named everywhere by its row number.
#include <string>

#include "Singleton.h"

class CheckPointData : public Singleton<CheckPointData> {
public:
    enum SceneKind {
        SceneIntro = 0,
        SceneOpening = 1,
        SceneEvent = 2,  // every event scene; the lap tells them apart
    };

    struct _checkpointInfo {
        std::string title;  // shown in the checkpoint list and the gallery
        int step = 0;       // step of the scene's step machine (0 for intro and opening)
        SceneKind sceneKind = SceneIntro;
        int lap = -1;       // 0 to 4 for event scenes, -1 for intro and opening
    };

    static constexpr int kCount = 94;

    // A copy of the row; any index outside 0..kCount-1 gives row 0.
    _checkpointInfo GetInfo(int index) const;

    // The last row whose scene kind, lap and step all equal the arguments, or -1.
    int SearchIndex(SceneKind kind, int lap, int step) const;
    // Same, for callers holding the kind as a plain int (an event scene's
    // getCheckPointKind); a value that names no kind matches no row.
    int SearchIndex(int kind, int lap, int step) const;

    static const _checkpointInfo m_info[kCount];
};
