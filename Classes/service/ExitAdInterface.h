#pragma once
// The advert offered when the player presses the back key.
// Implemented per platform; game code reaches it only through ExitAdDispatcher.

class ExitAdInterface {
public:
    virtual ~ExitAdInterface() = default;

    virtual void Display() = 0;
};
