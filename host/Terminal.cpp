#include "host/Terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "host/SceneQuery.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"

namespace host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kNoticeLines = 6;
// The screen is redrawn at most this often.
constexpr auto kDrawInterval = std::chrono::milliseconds(100);
// Further behind than this, the clock gives up catching up.
constexpr auto kMaxLag = std::chrono::milliseconds(250);

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::string indent(const std::string& text) {
    std::string out = "  ";
    for (char c : text) {
        out += c;
        if (c == '\n') out += "  ";
    }
    return out;
}

}  // namespace

std::string noticeFor(const engine::TraceRecord& r) {
    const std::string op = r.str("op");
    if (r.ev == "music" && op == "play") return "music: " + r.str("file") + (r.integer("loop") ? " (loop)" : "");
    if (r.ev == "effect" && op == "play") return "sound: " + r.str("file");
    if (r.ev == "message") return "message: " + r.str("title") + ": " + r.str("text");
    return std::string();
}

void Terminal::notice(const std::string& line) {
    _notices.push_back(line);
    while (_notices.size() > kNoticeLines) _notices.pop_front();
}

std::string Terminal::compose() {
    engine::Director* d = engine::Director::getInstance();
    std::string title;
    if (engine::TransitionScene* t = d->getRunningTransition()) {
        title = (t->getOutScene() ? sceneName(*t->getOutScene()) : std::string("-")) + " -> " +
                (t->getInScene() ? sceneName(*t->getInScene()) : std::string("-"));
    } else if (engine::Scene* s = d->getRunningScene()) {
        title = sceneName(*s);
    } else {
        title = "(no scene)";
    }
    if (!d->isAnimationRunning()) title += " (stopped)";

    Shown shown = whatIsShown(shownScene());
    std::string out = "== " + title + " ==\n";
    for (const std::string& text : shown.texts) out += indent(text) + "\n";
    _targets.clear();
    for (const Shown::Target& t : shown.targets) {
        _targets.push_back(t.centre);
        out += "  [" + std::to_string(_targets.size()) + "] " + t.description + "\n";
    }
    for (const std::string& n : _notices) out += "  " + n + "\n";
    if (!_hint.empty()) out += _hint + "\n";
    out += "Enter: tap the centre  N: tap [N]  b: back  q: quit\n";
    return out;
}

void Terminal::draw(const std::string& screen) {
    // Clear and redraw on a terminal; elsewhere, one block after another.
    if (isatty(STDOUT_FILENO))
        std::fputs("\033[H\033[2J", stdout);
    else
        std::fputc('\n', stdout);
    std::fputs(screen.c_str(), stdout);
    std::fflush(stdout);
}

bool Terminal::handle(const std::string& raw) {
    const std::string line = trim(raw);
    _hint.clear();
    if (line == "q") return false;
    if (line.empty()) {
        engine::Size win = engine::Director::getInstance()->getWinSize();
        _host.tap(engine::Vec2(win.width / 2.0f, win.height / 2.0f));
    } else if (line == "b") {
        _host.backKey();
    } else if (line.find_first_not_of("0123456789") == std::string::npos && line.size() < 6) {
        size_t n = std::stoul(line);
        if (n >= 1 && n <= _targets.size())
            _host.tap(_targets[n - 1]);
        else
            _hint = "no [" + line + "] on the screen";
    } else {
        _hint = "\"" + line + "\"? Enter, a number, b or q";
    }
    return true;
}

int Terminal::run() {
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameDt));
    auto next = Clock::now();
    auto lastDraw = next - kDrawInterval;
    std::string drawn;
    std::string pending;
    for (;;) {
        auto now = Clock::now();
        if (now >= next) {
            _host.step();
            next += frame;
            if (now - next > kMaxLag) next = now;
        }
        if (now - lastDraw >= kDrawInterval) {
            std::string screen = compose();
            if (screen != drawn) {
                draw(screen);
                drawn = screen;
            }
            lastDraw = now;
        }

        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
        pollfd p{STDIN_FILENO, POLLIN, 0};
        int ready = poll(&p, 1, wait > 0 ? static_cast<int>(wait) : 0);
        if (ready < 0 && errno != EINTR) return 1;
        if (ready <= 0) continue;
        char buf[256];
        ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return 0;  // end of input
        pending.append(buf, static_cast<size_t>(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (!handle(line)) return 0;
            drawn.clear();  // show the answer at once
            lastDraw = Clock::now() - kDrawInterval;
        }
    }
}

}  // namespace host
