#pragma once
// Shares a text, with or without a picture, through Twitter.
// Implemented per platform; game code reaches it only through TwitterDispatcher.

class TwitterInterface {
public:
    virtual ~TwitterInterface() = default;

    virtual void Tweet(const char* text) = 0;
    virtual void Tweet(const char* text, const char* imagePath) = 0;
    virtual int GetResult() = 0;
};
