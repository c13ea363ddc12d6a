#pragma once
// Opens a web page or store page outside the app.
// Implemented per platform; game code reaches it only through CommonDispatcher.

class CommonInterface {
public:
    virtual ~CommonInterface() = default;

    virtual void UrlOpen(const char* url) = 0;
};
