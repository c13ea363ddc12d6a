#pragma once
// The fixed table of gallery pictures, each unlocked by a cleared checkpoint,
// with a second list of short titles of the same pictures for the staff roll.
#include <string>

#include "Singleton.h"

class GalleryData : public Singleton<GalleryData> {
public:
    struct _galleryInfo {
        std::string title;
        int checkpoint = 0;  // CheckPointData row whose cleared flag unlocks the picture
    };

    struct _galleryInfo2 {
        std::string title;  // short title of the picture of the same row
    };

    static constexpr int kCount = 34;

    // Copies of the rows; any index outside 0..kCount-1 gives row 0.
    _galleryInfo GetInfo(int index) const;
    _galleryInfo2 GetInfo2(int index) const;

    static const _galleryInfo m_info[kCount];
    static const _galleryInfo2 m_info_2[kCount];
};
