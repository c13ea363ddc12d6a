#pragma once
// Terminal play: the game runs in real time at 60 frames a second. The
// screen shows the running scene's name, the text of the visible labels as
// far as it has appeared, and the visible tappable nodes, numbered; sounds,
// music and message boxes are listed as they start. Input is line by line:
// Enter taps the centre of the screen, a number taps that node's centre,
// "b" sends the back key, "q" (or the end of input) quits.
#include <deque>
#include <string>

#include "host/Host.h"
#include "engine/core/Trace.h"

namespace host {

// The line the terminal shows for a record, or empty for records it does
// not show (only starts of music and effects, and message boxes).
std::string noticeFor(const engine::TraceRecord& record);

class Terminal {
public:
    explicit Terminal(Host& host) : _host(host) {}
    // Adds a notice line (the trace's listener calls it).
    void notice(const std::string& line);
    // Plays until the player quits. Returns the exit status.
    int run();

private:
    std::string compose();
    void draw(const std::string& screen);
    // False when the player quits.
    bool handle(const std::string& line);

    Host& _host;
    std::deque<std::string> _notices;
    std::vector<engine::Vec2> _targets;  // as last drawn, numbered from 1
    std::string _hint;
};

}  // namespace host
