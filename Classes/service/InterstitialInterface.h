#pragma once
// Full-screen adverts shown between scenes.
// Implemented per platform; game code reaches it only through InterstitialDispatcher.

class InterstitialInterface {
public:
    virtual ~InterstitialInterface() = default;

    virtual void Load() = 0;
    virtual bool IsLoading() = 0;
    virtual bool IsLoaded() = 0;
    virtual void Display() = 0;
    virtual bool IsClose() = 0;
};
