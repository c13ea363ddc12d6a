#pragma once
// Terminal play: the game runs in real time at 60 frames a second and the
// terminal shows the player's screen (host/ScreenView.h), drawn with
// ncurses to the terminal's size, again only when what it shows changed.
// Keys: digits and Enter tap the thing with that number, Enter alone taps
// the centre of the screen (it reads on), "b" sends the back key and the
// screen says what the game did with it, "?" shows the keys, "q" (or the
// end of input) quits.
#include <string>
#include <vector>

#include "host/Host.h"

namespace host {

class ScreenView;

class Terminal {
public:
    // `screen` is fed from before the launch, so that what the launch
    // logs reaches the message line.
    Terminal(Host& host, ScreenView& screen) : _host(host), _view(screen) {}
    // Plays until the player quits. Returns the exit status.
    int run();

private:
    Host& _host;
    ScreenView& _view;
};

}  // namespace host
