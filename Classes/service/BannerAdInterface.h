#pragma once
// The banner advert on the title screen.
// Implemented per platform; game code reaches it only through BannerAdDispatcher.

class BannerAdInterface {
public:
    virtual ~BannerAdInterface() = default;

    virtual void Load() = 0;
    virtual void SetVisible(int visible) = 0;
};
