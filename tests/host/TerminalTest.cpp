// The game played in a pseudo-terminal of 80 x 24, as a player plays it:
// the binary draws its screen with ncurses, a small terminal model reads
// it, the test types as a player would.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "VtScreen.h"
#include "engine/testing/TestDriver.h"
#include "HostSaves.h"
#include "data/CheckPointData.h"
#include "host/TextWidth.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kColumns = 80;
constexpr int kRows = 24;

// The binary on a pseudo-terminal; killed if still running at the end.
class PtyGame {
public:
    PtyGame(const std::string& binary, const std::vector<std::string>& args) : _screen(kColumns, kRows) {
        winsize size{};
        size.ws_col = kColumns;
        size.ws_row = kRows;
        _pid = forkpty(&_master, nullptr, nullptr, &size);
        if (_pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            setenv("LC_ALL", "C.UTF-8", 1);
            std::vector<std::string> all = {binary};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(binary.c_str(), argv.data());
            _exit(127);
        }
        if (_master >= 0) fcntl(_master, F_SETFL, fcntl(_master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyGame() {
        if (_pid > 0 && !_exited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_master >= 0) close(_master);
    }
    bool started() const { return _pid > 0 && _master >= 0; }

    // Reads what the game drew for up to `time`.
    void pump(std::chrono::milliseconds time) {
        const auto end = Clock::now() + time;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{_master, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(std::max<long>(left, 0))) > 0) {
                char buf[4096];
                for (ssize_t n; (n = read(_master, buf, sizeof buf)) > 0;) {
                    _screen.feed(std::string(buf, static_cast<size_t>(n)));
                    _bytes += static_cast<size_t>(n);
                }
            }
            if (Clock::now() >= end) return;
        }
    }
    // Pumps until `done` holds of the screen; false when `limit` passed first.
    bool waitFor(const std::function<bool(const vt::Screen&)>& done, std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            pump(100ms);
            if (done(_screen)) return true;
        }
        return false;
    }
    void type(const std::string& keys) {
        ssize_t n = write(_master, keys.data(), keys.size());
        (void)n;
    }
    // The exit status once the game ended within `limit`, else -1.
    int waitExit(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            pump(50ms);
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        return -1;
    }
    const vt::Screen& screen() const { return _screen; }
    // Bytes the game has drawn with so far.
    size_t bytes() const { return _bytes; }
    // The window changes size: the game hears of it by SIGWINCH; what it
    // draws from then on goes to a screen of the new size.
    void resize(int columns, int rows) {
        pump(100ms);
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(_master, TIOCSWINSZ, &size);
        _screen = vt::Screen(columns, rows);
    }

private:
    vt::Screen _screen;
    pid_t _pid = -1;
    int _master = -1;
    bool _exited = false;
    size_t _bytes = 0;
};

// The line of the screen that says what a key did, a row above the prompt.
std::string messageLine(const vt::Screen& s, int rows = kRows) { return s.row(rows - 2); }

// The number the screen gives the thing named `name`, or 0.
int numberOf(const vt::Screen& screen, const std::string& name) {
    const std::regex item(R"(\[(\d+)\] )" + name + R"((  |$))");
    std::smatch m;
    for (const std::string& row : screen.rows())
        if (std::regex_search(row, m, item)) return std::stoi(m[1]);
    return 0;
}

int terminalRowOf(const vt::Screen& screen, const std::string& text) {
    const std::vector<std::string> rows = screen.rows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].find(text) != std::string::npos) return static_cast<int>(r);
    return -1;
}

// The frame of every screen: the scene at the top, the sounds, the prompt
// at the bottom; nothing scrolled away or run over the edge.
void expectFrame(const vt::Screen& screen, const std::string& scene) {
    const std::vector<std::string> rows = screen.rows();
    EXPECT_EQ(rows[0].rfind(scene + " | picture:", 0), 0u) << screen.text();
    EXPECT_EQ(rows[kRows - 3].rfind("music: ", 0), 0u) << screen.text();
    EXPECT_EQ(rows[kRows - 1].rfind("> ", 0), 0u) << screen.text();
}

TEST(HostTerminal, APlayerAnswersTheFirstQuestionByNumberIn80x24) {
    // The player starts the game from the title by its number, reads the
    // story on with Enter whenever its text-end mark shows, finds both
    // answers numbered with their texts, types the lower one's number,
    // confirms with the number of はい and quits: the game goes on along
    // that answer (its checkpoint is saved).
    engine::testing::TestDriver driver;
    hostsaves::saveAtCheckpoint(hostsaves::kFirstQuestion);
    PtyGame game(NIGHTDRIVE_GAME_BINARY, {"--seed", "7", "--save-dir", driver.writableDir()});
    ASSERT_TRUE(game.started());

    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return numberOf(s, "start") > 0; }, 15s)) << game.screen().text();
    expectFrame(game.screen(), "TitleScene");
    const std::string start = std::to_string(numberOf(game.screen(), "start"));
    game.pump(2500ms);  // the title takes taps once it has settled
    game.type(start);
    ASSERT_TRUE(game.waitFor([&](const vt::Screen& s) { return s.row(kRows - 1).rfind("> " + start, 0) == 0; }, 2s))
        << "the digit typed stays on the prompt\n" << game.screen().text();
    game.type("\r");
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return s.row(0).rfind("EventScene |", 0) == 0; }, 6s))
        << game.screen().text();

    // Reading on: Enter whenever the mark shows, until the answers come.
    bool readInOrder = false;
    const auto end = Clock::now() + 25s;
    while (Clock::now() < end && numberOf(game.screen(), "止まらない") == 0) {
        game.pump(200ms);
        const vt::Screen& s = game.screen();
        const int first = terminalRowOf(s, "いいかげんな答え方をしたら、");
        const int second = terminalRowOf(s, "Ａ子を傷つけてしまうかもしれない。");
        const int last = terminalRowOf(s, "私は、どうしよう……。");
        if (first > 0 && first < second && second < last) readInOrder = true;
        if (terminalRowOf(s, "▼") > 0 && numberOf(s, "止まる") == 0) game.type("\r");
    }
    const vt::Screen question = game.screen();
    ASSERT_GT(numberOf(question, "止まらない"), 0) << question.text();
    EXPECT_TRUE(readInOrder) << "the last text before the question was never seen top to bottom";
    expectFrame(question, "EventScene");
    const int upper = numberOf(question, "止まる");
    const int lower = numberOf(question, "止まらない");
    EXPECT_GT(upper, 0) << question.text();
    EXPECT_NE(upper, lower);
    EXPECT_LT(terminalRowOf(question, "止まる"), terminalRowOf(question, "止まらない"));
    EXPECT_GT(numberOf(question, "menu"), 0) << question.text();

    game.pump(2500ms);  // the answers take taps once they have grown in
    game.type(std::to_string(lower) + "\r");
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return numberOf(s, "はい") > 0; }, 5s)) << game.screen().text();
    EXPECT_EQ(numberOf(game.screen(), "止まらない"), lower) << "the chosen answer keeps its number";
    EXPECT_EQ(numberOf(game.screen(), "止まる"), 0) << game.screen().text();
    const int yes = numberOf(game.screen(), "はい");
    game.pump(2000ms);
    game.type(std::to_string(yes) + "\r");

    // The lower answer's checkpoint is saved as the route goes on.
    DataPlayer saved;
    const auto saveBy = Clock::now() + 12s;
    bool taken = false;
    while (!taken && Clock::now() < saveBy) {
        game.pump(200ms);
        taken = testsupport::readSaved(testsupport::progressPath(driver), saved) && saved.currentCheckpoint == hostsaves::kFirstQuestionLower;
    }
    EXPECT_TRUE(taken) << "checkpoint " << saved.currentCheckpoint << "\n" << game.screen().text();
    game.type("q");
    EXPECT_EQ(game.waitExit(5s), 0);
}

TEST(HostTerminal, TheTitleAnswersTheKeysAndFollowsTheWindowsSize) {
    // At the title the player presses b: the screen says what the game
    // did with the back key. "?" shows the keys. The window shrinks to
    // 60 x 20: the screen is drawn again to that size. A digit typed
    // stays on the prompt while the screen changes around it, Escape
    // takes it back. The player opens how to play, a still page: once it
    // has settled nothing more is drawn. q quits.
    engine::testing::TestDriver driver;
    hostsaves::saveAtCheckpoint(hostsaves::kFirstQuestion);
    PtyGame game(NIGHTDRIVE_GAME_BINARY, {"--seed", "7", "--save-dir", driver.writableDir()});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return numberOf(s, "start") > 0; }, 15s)) << game.screen().text();

    game.type("b");
    EXPECT_TRUE(game.waitFor(
        [](const vt::Screen& s) {
            return messageLine(s) == "back key: the game asked the phone for its exit advert (the desktop has none)";
        },
        3s))
        << game.screen().text();
    game.type("?");
    // The keys' help whole, in the terminal's width.
    EXPECT_TRUE(game.waitFor(
        [](const vt::Screen& s) {
            const std::string help = messageLine(s);
            return help.rfind("keys: N Enter", 0) == 0 && help.size() > 7 && help.substr(help.size() - 7) == "q: quit";
        },
        2s))
        << game.screen().text();

    game.resize(60, 20);
    EXPECT_TRUE(game.waitFor(
        [](const vt::Screen& s) {
            return s.row(0).rfind("TitleScene | picture: ", 0) == 0 && s.row(17).rfind("music: ", 0) == 0 &&
                   s.row(19).rfind("> ", 0) == 0 && numberOf(s, "start") > 0;
        },
        3s))
        << game.screen().text();
    const std::string header = game.screen().row(0);
    EXPECT_EQ(host::displayWidth(header), 60) << header;
    EXPECT_EQ(header.back(), '~') << "cut to the new width: " << header;
    EXPECT_EQ(messageLine(game.screen(), 20).rfind("keys: ", 0), 0u) << "the help stays through the resize";

    game.type("3");
    game.pump(1500ms);
    EXPECT_EQ(game.screen().row(19).rfind("> 3", 0), 0u) << game.screen().text();
    game.type("\x1b");
    EXPECT_TRUE(game.waitFor([](const vt::Screen& s) { return s.row(19).rfind("> 3", 0) != 0; }, 2s))
        << game.screen().text();

    const int howto = numberOf(game.screen(), "how to play");
    ASSERT_GT(howto, 0) << game.screen().text();
    game.type(std::to_string(howto) + "\r");
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return s.row(0).rfind("HowtoScene |", 0) == 0; }, 5s))
        << game.screen().text();
    EXPECT_GE(terminalRowOf(game.screen(), "(how to play, page 1"), 1) << game.screen().text();
    game.pump(4500ms);  // the page's sound and what the key did fade from the screen
    const size_t drawn = game.bytes();
    game.pump(1500ms);
    EXPECT_EQ(game.bytes(), drawn) << "a still screen is drawn again";
    game.type("q");
    EXPECT_EQ(game.waitExit(5s), 0);
}

TEST(HostTerminal, AVideoCoversTheScreenWhileItPlays) {
    // In the story the player opens the pause menu and its video, and
    // takes it: while it plays the screen says so, counting its seconds
    // down, and Enter reaches no button of the game (the screen says the
    // video has it). Watched to its end, the checkpoint list opens.
    engine::testing::TestDriver driver;
    hostsaves::saveAtCheckpoint(hostsaves::kFirstQuestion);
    PtyGame game(NIGHTDRIVE_GAME_BINARY, {"--seed", "7", "--save-dir", driver.writableDir()});
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return numberOf(s, "start") > 0; }, 15s)) << game.screen().text();
    game.pump(2500ms);
    game.type(std::to_string(numberOf(game.screen(), "start")) + "\r");
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return numberOf(s, "menu") > 0; }, 8s)) << game.screen().text();
    game.pump(1500ms);
    game.type(std::to_string(numberOf(game.screen(), "menu")) + "\r");
    const std::string video = "video: start from a checkpoint";
    ASSERT_TRUE(game.waitFor([&](const vt::Screen& s) { return numberOf(s, video) > 0; }, 5s)) << game.screen().text();
    game.pump(1000ms);
    game.type(std::to_string(numberOf(game.screen(), video)) + "\r");
    ASSERT_TRUE(game.waitFor([](const vt::Screen& s) { return numberOf(s, "見る") > 0; }, 5s)) << game.screen().text();
    game.pump(1000ms);
    game.type(std::to_string(numberOf(game.screen(), "見る")) + "\r");

    const std::regex playing(R"(^a video plays \((\d) s left\)$)");
    std::smatch m;
    std::string line;  // the body's first line, kept for the match
    ASSERT_TRUE(game.waitFor([&](const vt::Screen& s) { return std::regex_match(line = s.row(1), m, playing); }, 6s))
        << game.screen().text();
    const int first = std::stoi(m[1]);
    EXPECT_GE(first, 4) << game.screen().text();
    for (int r = 2; r < kRows - 3; ++r) EXPECT_EQ(game.screen().row(r), "") << "under the video\n" << game.screen().text();
    expectFrame(game.screen(), "EventScene");
    game.type("\r");
    EXPECT_TRUE(game.waitFor(
        [](const vt::Screen& s) { return messageLine(s) == "a video plays: the game takes taps again when it ends"; }, 2s))
        << game.screen().text();
    EXPECT_TRUE(game.waitFor(
        [&](const vt::Screen& s) { return std::regex_match(line = s.row(1), m, playing) && std::stoi(m[1]) < first; },
        3s))
        << "the seconds left count down\n" << game.screen().text();

    ASSERT_TRUE(game.waitFor(
        [](const vt::Screen& s) { return numberOf(s, "close") > 0 && terminalRowOf(s, "a video plays") < 0; }, 8s))
        << game.screen().text();
    EXPECT_GT(numberOf(game.screen(), CheckPointData::getInstance().GetInfo(hostsaves::kFirstQuestion).title), 0)
        << "the checkpoint list lists the saved one\n" << game.screen().text();
    game.type("q");
    EXPECT_EQ(game.waitExit(5s), 0);
}

}  // namespace
