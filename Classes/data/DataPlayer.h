#pragma once
// The player's progress record, stored as one msgpack array in "PlayLayer_0".
// The wire order (see fields) differs from the declared order.
#include <vector>

#include "data/RecordHook.h"

class DataPlayer {
public:
    DataPlayer() = default;
    DataPlayer(const DataPlayer&) = default;
    DataPlayer(DataPlayer&&) = default;
    DataPlayer& operator=(const DataPlayer&) = default;
    DataPlayer& operator=(DataPlayer&&) = default;
    virtual ~DataPlayer() = default;

    int newChapterChecked = 1;           // 0: the title shows the new-chapter notice once
    std::vector<int> checkpointReached;  // flag per checkpoint row (94 after loading)
    std::vector<int> checkpointCleared;  // flag per checkpoint row (94 after loading)
    std::vector<int> endingReached;      // flag per ending row (32 after loading)
    int currentCheckpoint = -1;          // checkpoint row to resume from; -1 at a chapter's start
    int currentLap = 0;                  // lap 0 to 4
    int galleryPage = 0;
    int howtoSeen = 0;
    int quizProgress = -1;
    int gameCompleted = 0;
    int textSpeedIndex = -1;  // text-speed row; -1 = never chosen

    // The fields in wire order, with their names.
    template <class Self, class Visit>
    static void fields(Self& r, Visit&& visit) {
        visit("newChapterChecked", r.newChapterChecked);
        visit("checkpointReached", r.checkpointReached);
        visit("currentCheckpoint", r.currentCheckpoint);
        visit("checkpointCleared", r.checkpointCleared);
        visit("endingReached", r.endingReached);
        visit("currentLap", r.currentLap);
        visit("galleryPage", r.galleryPage);
        visit("howtoSeen", r.howtoSeen);
        visit("quizProgress", r.quizProgress);
        visit("gameCompleted", r.gameCompleted);
        visit("textSpeedIndex", r.textSpeedIndex);
    }

    // The msgpack conversion hook (RecordFields.h has the rules); packing is
    // recordfields::packRecord. A template, so that this header needs no
    // msgpack: only the save code, which includes RecordFields.h, calls it.
    template <class Object>
    void msgpack_unpack(const Object& o) {
        recordfields::convertRecord(o, *this);
    }
};
