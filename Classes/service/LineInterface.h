#pragma once
// Shares a text or a picture through LINE.
// Implemented per platform; game code reaches it only through LineDispatcher.

class LineInterface {
public:
    virtual ~LineInterface() = default;

    virtual void Do(const char* text) = 0;
    virtual void DoImage(const char* imagePath) = 0;
};
