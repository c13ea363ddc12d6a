/*
 * Plays the game in a terminal: one loop steps the host at the frame rate, redraws the screen view
 * and turns keys into taps and back keys. Each pass runs at most one frame, reads the view again
 * when that is due, then sleeps in poll until the next frame or a key. The lambdas show and key
 * share the typed digits, the help switch and the view; key changes them, show draws the result.
 * The locale must be set before curses starts, and leaving the loop restores the terminal.
 */
#include "host/Terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/SceneQuery.h"
#include "host/ScreenNames.h"
#include "host/ScreenView.h"
#include "host/TextWidth.h"
#include "engine/core/Director.h"
#include "engine/core/Trace.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

// The screen is read again at most this often (and after every key).
constexpr auto kReadInterval = std::chrono::milliseconds(50);
// Further behind than this, the clock gives up catching up.
constexpr auto kMaxLag = std::chrono::milliseconds(250);
// The back key's answer is what the game does within this many frames.
constexpr int kBackKeyFrames = 30;
// Four digits keep the number at 9999 or less, so the atoi in run() cannot overflow.
constexpr size_t kMaxTyped = 4;
const char* const kVideoHasTheScreen = "a video plays: the game takes taps again when it ends";

// A signal handler may do little more than set such a flag; the loop in run() looks at it on each
// pass and leaves in the ordinary way, so the terminal is restored.
volatile sig_atomic_t g_quit = 0;
void onQuitSignal(int) { g_quit = 1; }

bool utf8Ctype() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// ncurses writes the letters in the character type of the locale: the
// player's when it is UTF-8, else UTF-8 anyway (the game's text is
// Japanese and cannot be shown otherwise).
void useUtf8() {
    setlocale(LC_CTYPE, "");
    if (utf8Ctype()) return;
    // A name the system lacks makes setlocale return null and change nothing, so the next is
    // tried. If none works, drawing goes on in the locale set last.
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
        if (setlocale(LC_CTYPE, name) && utf8Ctype()) return;
}

// What the game did after the back key: the Java calls it made and the
// scenes it went to.
class BackKeyWatch {
public:
    BackKeyWatch() {
        // The sink holds this object's address, so the destructor has to remove it. Outside a
        // watch the zero count makes it drop the records.
        _sink = engine::trace::addSink([this](const engine::TraceRecord& r) {
            if (_frames <= 0) return;
            if (r.ev == "java") _what.push_back(javaCallInWords(r.str("method")));
            else if (r.ev == "scene") _what.push_back("went to " + r.str("name"));
            else if (r.ev == "message") _what.push_back("showed a message");
        });
    }
    ~BackKeyWatch() { engine::trace::removeSink(_sink); }

    // A second press during a watch starts it afresh, with the full count and an empty list.
    void start() {
        _frames = kBackKeyFrames;
        _what.clear();
    }
    // After a frame; the answer once the watch is over, else empty.
    std::string afterFrame() {
        // The count runs from 30 down to 0: the first 29 calls return nothing, the 30th gives the
        // answer, and the zero then keeps it quiet until the next start().
        if (_frames <= 0 || --_frames > 0) return std::string();
        std::string out = "back key: the game ";
        if (_what.empty()) return out + "did nothing with it";
        for (size_t i = 0; i < _what.size(); ++i) out += (i ? ", then " : "") + _what[i];
        return out;
    }

private:
    int _sink = 0;
    int _frames = 0;
    std::vector<std::string> _what;
};

void draw(const std::vector<std::string>& lines, int cursorColumn) {
    erase();
    for (size_t r = 0; r < lines.size(); ++r) {
        const bool header = r == 0;
        if (header) attron(A_REVERSE);
        mvaddstr(static_cast<int>(r), 0, lines[r].c_str());
        if (header) attroff(A_REVERSE);
    }
    if (!lines.empty()) move(static_cast<int>(lines.size()) - 1, cursorColumn);
    refresh();
}

}  // namespace

int Terminal::run() {
    useUtf8();
    // newterm returns null for a terminal it cannot drive, where initscr would end the process
    // itself.
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) {
        const char* term = std::getenv("TERM");
        std::fprintf(stderr, "nightdrive: the terminal (TERM=%s) cannot be drawn on\n", term ? term : "");
        return 1;
    }
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // getch now returns ERR at once when no key waits; the waiting is left to poll, so frames are
    // not held up.
    nodelay(stdscr, TRUE);
    // Set after newterm, because curses installs handlers of its own for some of these signals.
    struct sigaction quit {};
    quit.sa_handler = onQuitSignal;
    sigemptyset(&quit.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &quit, nullptr);

    ScreenView& view = _view;
    BackKeyWatch back;
    std::string typed;
    bool help = false;

    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameDt));
    auto next = Clock::now();
    // One interval in the past, so the first pass draws at once.
    auto lastRead = next - kReadInterval;
    std::vector<std::string> drawn;
    bool redraw = true;
    int status = 0;

    auto show = [&] {
        view.setTyped(typed);
        view.setHelp(help);
        view.read(_host.elapsed(), _host.videoPlaying());
        lastRead = Clock::now();
        const std::vector<std::string> lines = view.lines(COLS, LINES);
        if (!redraw && lines == drawn) return;
        if (redraw) clearok(curscr, TRUE);  // all of it again: the size changed, or nothing is drawn yet
        // After `> 12` the cursor stands in column 4, or in the last column of a narrower
        // terminal.
        draw(lines, std::min(COLS - 1, displayWidth("> " + typed)));
        drawn = lines;
        redraw = false;
    };
    // A key; false when the player quits.
    auto key = [&](int ch) {
        if (ch != '?' && ch != KEY_RESIZE) help = false;
        if (ch >= '0' && ch <= '9') {
            if (view.messageBoxOpen()) {
                view.say("a message box is open: Enter closes it");
            } else if (typed.size() < kMaxTyped) {
                typed += static_cast<char>(ch);
            }
            return true;
        }
        switch (ch) {
            case 'q':
            case 'Q':
                return false;
            case KEY_RESIZE:
                redraw = true;
                return true;
            case KEY_BACKSPACE:
            case 127:
            case 8:
                if (!typed.empty()) typed.pop_back();
                return true;
            case 27:  // Escape
                typed.clear();
                return true;
            case '?':
                help = !help;
                return true;
            case 'b':
            case 'B':
                typed.clear();
                if (_host.videoPlaying()) {
                    view.say(kVideoHasTheScreen);
                    return true;
                }
                _host.backKey();
                back.start();
                view.say("back key sent");
                return true;
            case '\n':
            case '\r':
            case KEY_ENTER: {
                if (view.messageBoxOpen()) {
                    view.dismissMessageBox();
                    view.say("message closed");
                    typed.clear();
                    return true;
                }
                // On the phone the video covers the screen: taps and the
                // back key go to it, not to the game.
                if (_host.videoPlaying()) {
                    typed.clear();
                    view.say(kVideoHasTheScreen);
                    return true;
                }
                if (typed.empty()) {
                    const engine::Size win = engine::Director::getInstance()->getWinSize();
                    _host.tap(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
                    view.say("tapped the centre");
                    return true;
                }
                const int n = std::atoi(typed.c_str());
                typed.clear();
                view.read(_host.elapsed(), _host.videoPlaying());  // the thing where it stands now
                engine::Vec2 at;
                // A thing that left the screen while the digits were typed has no target, and then
                // no tap is sent.
                if (!view.target(n, at)) {
                    view.say("nothing has the number " + std::to_string(n) + " now");
                    return true;
                }
                std::string name;
                for (const ScreenPiece& p : view.shot().pieces)
                    if (p.kind == ScreenPiece::Kind::Button && p.number == n) name = p.text;
                _host.tap(at);
                view.say("tapped [" + std::to_string(n) + "] " + name);
                return true;
            }
            case ERR:
                return true;
            default:
                view.say("that key does nothing here; ? shows the keys");
                return true;
        }
    };

    for (;;) {
        if (g_quit) break;
        const auto now = Clock::now();
        if (now >= next) {
            _host.step();
            const std::string answer = back.afterFrame();
            if (!answer.empty()) view.say(answer);
            next += frame;
            // A backlog of up to 250 ms is made up one frame a pass without sleeping, with keys
            // read in between: 100 ms behind means about six quick frames. After a longer stall
            // the missed time is dropped.
            if (now - next > kMaxLag) next = now;
        }
        if (Clock::now() - lastRead >= kReadInterval) show();

        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        pollfd p{STDIN_FILENO, POLLIN, 0};
        // When a frame is already due, poll only looks and does not wait. A signal ends the wait
        // with EINTR, and the next pass sees g_quit.
        const int ready = poll(&p, 1, wait > 0 ? static_cast<int>(wait) : 0);
        if (ready < 0 && errno != EINTR) {
            status = 1;
            break;
        }
        bool quitNow = false;
        bool anyKey = false;
        // Drained down to ERR, since curses may already have taken several bytes from the input,
        // which poll can no longer see.
        for (int ch; (ch = getch()) != ERR;) {
            anyKey = true;
            if (!key(ch)) {
                quitNow = true;
                break;
            }
        }
        if (quitNow) break;
        // The end of input: the terminal went away.
        if (ready > 0 && !anyKey && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) break;
        // A key is answered on the screen at once, without waiting for the read interval.
        if (anyKey) show();
    }
    // endwin gives the terminal its modes back; delscreen may free the screen only after that.
    endwin();
    delscreen(screen);
    return status;
}

}  // namespace host
