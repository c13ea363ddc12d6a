#pragma once
// The player's screen in a terminal, as plain text: what the terminal view
// draws with ncurses and what the script command `screen` prints.
//
//   EventScene | picture: game_picture_2.png, road, bg_game.png     header
//   [8] skip                                            [9] menu    body: the phone's
//   私は、Ａ子から聞いた話を思い出した。 ▼                            screen top to bottom
//   [1] 止まる                                                       
//   [2] 止まらない                                                   
//   ...
//   music: bgm_select_0.mp3 (loop) | sounds: select_intro.mp3        status
//   (warnings of the log, what a key did)                            message
//   > 1_                     number+Enter: tap it  Enter: centre ... prompt
//
// The body reads the scene being drawn: the text of its labels as far as it
// has appeared, placed by position (top to bottom; pieces on one line of the
// phone joined on one line), and what can be tapped, numbered. Everything
// drawn under a layer that covers the screen (the pause menu, a full black
// backdrop) is left out. A tappable thing keeps its number as long as it is
// on the screen; numbers are tied to nodes by their serials, never by
// address. A message box of the platform covers the body until dismissed;
// a rewarded video covers it while it plays, as it covers the phone's
// screen.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
struct LogEntry;
struct TraceRecord;
}  // namespace engine

namespace host {

// One thing the body shows, placed in design coordinates of the phone's
// screen (origin bottom left).
struct ScreenPiece {
    enum class Kind { Text, Button };
    Kind kind = Kind::Text;
    std::string text;  // the text, or the button's name
    float left = 0.0f;
    float right = 0.0f;
    float middle = 0.0f;  // vertical middle
    float height = 0.0f;  // of a text line, or of the button
    float em = 16.0f;     // the font size: two terminal columns
    int number = 0;       // a button's number; 0 while nothing can be tapped (a fade)
    int preferredNumber = 0;
    uint64_t serial = 0;  // the button's node
    engine::Vec2 centre;  // where a tap on the button lands
};

// What one read of the tree found.
struct ScreenShot {
    std::string scene;  // the class of the drawn scene's layer; empty: none
    bool fading = false;
    std::vector<std::string> pictures;  // front first, each once
    std::vector<ScreenPiece> pieces;    // drawing order
    bool textEnd = false;               // the text-end mark shows
    std::string music;                  // the music playing (or paused), empty: none
    bool musicLoop = false;
    bool musicPaused = false;
    std::vector<std::string> sounds;  // effects of the last moment, letter sounds folded into one
};

class ScreenView {
public:
    // Reads the scene being drawn and the sounds; `now` is the game time
    // (messages of the log and of keys fade after a while of it),
    // `videoLeft` the seconds the rewarded video playing has left
    // (Host::videoPlaying()), nullopt while none plays.
    void read(double now, std::optional<double> videoLeft = std::nullopt);
    const ScreenShot& shot() const { return _shot; }

    // The lines a terminal of that size shows: exactly `rows` lines, none
    // wider than `columns` (display width), no line feeds.
    std::vector<std::string> lines(int columns, int rows) const;
    // The same joined by line feeds, trailing blanks cut: what `screen` prints.
    std::string text(int columns, int rows) const;

    // Where a tap on the thing numbered `number` lands; false when no
    // shown thing has that number.
    bool target(int number, engine::Vec2& at) const;

    // What goes to the message line and the prompt.
    void noteLog(const engine::LogEntry& entry);
    void noteRecord(const engine::TraceRecord& record);
    void say(const std::string& message);  // what a key did; until the next one
    void setTyped(const std::string& typed) { _typed = typed; }
    void setHelp(bool shown) { _help = shown; }
    // A message box stays open until dismissed (the terminal's Enter; a
    // script's next tap).
    bool messageBoxOpen() const { return !_boxTitle.empty() || !_boxText.empty(); }
    void dismissMessageBox();
    // A rewarded video plays (as of the last read): nothing of the game can
    // be tapped until it ends.
    bool videoPlaying() const { return _videoLeft.has_value(); }

private:
    void number(ScreenShot& shot);
    std::vector<std::string> body(int columns, int rows) const;
    std::string header() const;
    std::string status() const;
    std::string messageLine(int columns) const;
    std::string prompt(int columns) const;

    ScreenShot _shot;
    std::map<uint64_t, int> _numbers;  // node serial -> its number, for the nodes on the screen
    double _now = 0.0;
    std::optional<double> _videoLeft;
    std::string _said;
    double _saidAt = 0.0;
    std::string _warning;
    int _moreWarnings = 0;
    double _warningAt = -1.0;
    std::string _boxTitle;
    std::string _boxText;
    std::string _typed;
    bool _help = false;
};

// Feeds a view the log's warnings and the platform's message boxes while
// it lives. The sounds of the moment it reads from the audio engine itself.
class ScreenFeed {
public:
    // `shown`: whether the view is ever read. A view nobody reads is fed
    // nothing, so the engine formats no log line and builds no trace record
    // for it; a shown one takes the trace's message boxes only.
    ScreenFeed(ScreenView& view, bool shown);
    ~ScreenFeed();
    ScreenFeed(const ScreenFeed&) = delete;
    ScreenFeed& operator=(const ScreenFeed&) = delete;

private:
    int _logSink = 0;
    int _traceSink = 0;
};

// The help the `?` key shows on the message line: the longest wording
// that fits `columns` (the shortest, cut, when none does).
std::string screenKeysHelp(int columns);

}  // namespace host
