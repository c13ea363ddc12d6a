#pragma once
// The settings record, stored as one msgpack array in "System".
#include "data/RecordHook.h"

class DataSystem {
public:
    DataSystem() = default;
    DataSystem(const DataSystem&) = default;
    DataSystem(DataSystem&&) = default;
    DataSystem& operator=(const DataSystem&) = default;
    DataSystem& operator=(DataSystem&&) = default;
    virtual ~DataSystem() = default;

    int systemReserved = 0;
    float seVolume = 1.0f;   // 0.0 to 1.0
    float bgmVolume = 1.0f;  // 0.0 to 1.0
    int reviewState = 0;     // 0 never answered, 1 yes before completing the game, 2 yes after
    int firstLaunch = 1;     // 1 until the intro has ended once

    template <class Self, class Visit>
    static void fields(Self& r, Visit&& visit) {
        visit("systemReserved", r.systemReserved);
        visit("seVolume", r.seVolume);
        visit("bgmVolume", r.bgmVolume);
        visit("reviewState", r.reviewState);
        visit("firstLaunch", r.firstLaunch);
    }

    // The msgpack conversion hook (RecordFields.h has the rules); packing is
    // recordfields::packRecord. A template, so that this header needs no
    // msgpack: only the save code, which includes RecordFields.h, calls it.
    template <class Object>
    void msgpack_unpack(const Object& o) {
        recordfields::convertRecord(o, *this);
    }
};
