/*
 * Bytes given to feed pass one at a time through a state machine whose state lives between calls,
 * so a letter or an escape sequence may be split across two feeds. Text is decoded from UTF-8 and
 * written at the cursor, while escape and CSI sequences move the cursor, set the scroll region, or
 * erase and shift cells. All of this works on one row-major vector of cells with 0-based
 * positions. The row, rows and text calls read that grid without changing it, so a test can look
 * at the screen between feeds.
 */
#pragma once
// A small model of a video terminal (the xterm subset ncurses drives):
// bytes in, a grid of letters out, so a test reads what a player would see
// in the window. Wide letters take two cells, as wcwidth says under UTF-8.
// Attributes and colours are ignored; unknown sequences are skipped.
#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vt {

class Screen {
public:
    Screen(int columns, int rows)
        : _columns(columns), _rows(rows), _bottom(rows - 1), _cells(static_cast<size_t>(columns * rows)) {}

    void feed(const std::string& bytes) {
        for (char c : bytes) byte(static_cast<unsigned char>(c));
    }

    // Row `r` as text, trailing blanks cut.
    std::string row(int r) const {
        // Right halves are skipped, so a wide letter appears once and a position in the string
        // need not equal its column. Printed spaces at the end are cut just like cells never
        // written.
        std::string out;
        for (int c = 0; c < _columns; ++c) {
            const Cell& cell = at(r, c);
            if (cell.continuation) continue;
            out += cell.text.empty() ? std::string(" ") : cell.text;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int r = 0; r < _rows; ++r) out.push_back(row(r));
        return out;
    }
    std::string text() const {
        std::string out;
        for (const std::string& r : rows()) out += r + "\n";
        return out;
    }

private:
    struct Cell {
        std::string text;  // a letter, empty for a blank
        bool continuation = false;  // the right half of a wide letter
    };
    enum class State { Ground, Escape, Charset, Csi, Osc, OscEscape };

    // Nothing is checked here: r must lie in 0.._rows-1 and c in 0.._columns-1, since a column too
    // large would land in the next row.
    Cell& at(int r, int c) { return _cells[static_cast<size_t>(r * _columns + c)]; }
    const Cell& at(int r, int c) const { return _cells[static_cast<size_t>(r * _columns + c)]; }

    static int widthOf(char32_t c) {
        // wcwidth answers by the thread's current locale, so the UTF-8 one is put in for the call
        // and the former one restored after it. A letter wcwidth calls unprintable (-1) counts as
        // one cell.
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        locale_t before = uselocale(utf8);
        const int w = wcwidth(static_cast<wchar_t>(c));
        uselocale(before);
        return w < 0 ? 1 : w;
    }

    void byte(unsigned char b) {
        switch (_state) {
            case State::Ground: ground(b); return;
            case State::Escape: escape(b); return;
            // Swallows the byte that names the set, so the B of "ESC ( B" is not printed as a
            // letter.
            case State::Charset: _state = State::Ground; return;
            case State::Csi: csi(b); return;
            case State::Osc:
                if (b == 0x07) _state = State::Ground;
                else if (b == 0x1B) _state = State::OscEscape;
                return;
            // The string ends at BEL or at ESC and a backslash; this eats the byte after the ESC.
            case State::OscEscape: _state = State::Ground; return;
        }
    }

    void ground(unsigned char b) {
        if (_utf8Left > 0) {
            if ((b & 0xC0) == 0x80) {
                _code = (_code << 6) | (b & 0x3F);
                if (--_utf8Left == 0) print(_code);
                return;
            }
            _utf8Left = 0;  // a broken sequence: start afresh with this byte
        }
        // The lead byte gives the number of bytes to follow and the top bits. For E3 81 82, _code
        // starts at 0x3 with two left, becomes 0xC1, then 0x3042, and is printed. A continuation
        // byte with no lead falls through and is dropped.
        if (b >= 0xC0) {
            _utf8Left = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
            _code = b & (b >= 0xF0 ? 0x07 : b >= 0xE0 ? 0x0F : 0x1F);
            return;
        }
        switch (b) {
            case 0x1B: _state = State::Escape; return;
            case '\r': _col = 0; _wrapNext = false; return;
            case '\n': case 0x0B: case 0x0C: lineFeed(); return;
            case '\b': if (_col > 0) --_col; _wrapNext = false; return;
            case '\t': _col = std::min(_columns - 1, (_col / 8 + 1) * 8); return;
            default: break;
        }
        if (b >= 0x20 && b < 0x7F) print(b);
    }

    void print(char32_t c) {
        const int w = widthOf(c);
        if (w == 0) return;  // combining: nothing of its own
        // A wide letter is not split over two rows: at column 79 of 80, 79 + 2 exceeds 80, so it
        // moves whole to the next row.
        if (_wrapNext || _col + w > _columns) {
            _col = 0;
            lineFeed();
        }
        std::string text;
        if (c < 0x80) text += static_cast<char>(c);
        else if (c < 0x800) text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        else if (c < 0x10000)
            text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
        else
            text += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                     static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        clearWide(_row, _col);
        at(_row, _col) = Cell{text, false};
        if (w == 2) {
            clearWide(_row, _col + 1);
            at(_row, _col + 1) = Cell{"", true};
        }
        // Kept for CSI b, which repeats it. Zero-width letters returned earlier and leave it
        // alone.
        _last = c;
        _col += w;
        // A full row does not wrap yet: the cursor stays on the last column and the next letter
        // wraps first. Without this, filling the bottom row to its end would scroll the screen at
        // once.
        if (_col >= _columns) {
            _col = _columns - 1;
            _wrapNext = true;
        }
    }

    // A letter half overwritten goes whole.
    void clearWide(int r, int c) {
        Cell& cell = at(r, c);
        if (cell.continuation && c > 0) at(r, c - 1) = Cell{};
        if (!cell.continuation && c + 1 < _columns && at(r, c + 1).continuation) at(r, c + 1) = Cell{};
        cell = Cell{};
    }

    void lineFeed() {
        _wrapNext = false;
        // The column is kept. Below the scroll region nothing scrolls, and the cursor stops at the
        // last row.
        if (_row == _bottom) scrollUp(1);
        else if (_row < _rows - 1) ++_row;
    }
    void scrollUp(int n) {
        for (int i = 0; i < n; ++i) {
            // Copies from the top down, so each row is read before it is overwritten; scrollDown
            // runs the other way for the same reason.
            for (int r = _top; r < _bottom; ++r)
                for (int c = 0; c < _columns; ++c) at(r, c) = at(r + 1, c);
            for (int c = 0; c < _columns; ++c) at(_bottom, c) = Cell{};
        }
    }
    void scrollDown(int n) {
        for (int i = 0; i < n; ++i) {
            for (int r = _bottom; r > _top; --r)
                for (int c = 0; c < _columns; ++c) at(r, c) = at(r - 1, c);
            for (int c = 0; c < _columns; ++c) at(_top, c) = Cell{};
        }
    }

    void escape(unsigned char b) {
        _state = State::Ground;
        switch (b) {
            case '[': _state = State::Csi; _params.clear(); _private = false; return;
            case ']': _state = State::Osc; return;
            case '(': case ')': case '*': case '+': _state = State::Charset; return;
            case '7': _saved = {_row, _col}; return;
            case '8': _row = _saved.first; _col = _saved.second; _wrapNext = false; return;
            case 'D': lineFeed(); return;
            case 'E': _col = 0; lineFeed(); return;
            case 'M':
                if (_row == _top) scrollDown(1);
                else if (_row > 0) --_row;
                return;
            // Text, cursor, saved position and scroll region all go back to their starting values
            // together.
            case 'c': *this = Screen(_columns, _rows); return;
            default: return;  // = > and others: modes that change no letter
        }
    }

    // A missing parameter and an explicit 0 both give the fallback.
    int param(size_t i, int fallback) const {
        return i < _params.size() && _params[i] > 0 ? _params[i] : fallback;
    }

    void csi(unsigned char b) {
        if (b >= '0' && b <= '9') {
            if (_params.empty()) _params.push_back(0);
            _params.back() = _params.back() * 10 + (b - '0');
            return;
        }
        if (b == ';') {
            // A leading semicolon stands for an empty first parameter: ";5H" gives {0, 5}, which
            // puts the cursor at row 0, column 4.
            if (_params.empty()) _params.push_back(0);
            _params.push_back(0);
            return;
        }
        if (b == '?' || b == '>' || b == '=' || b == '!' || b == ' ' || b == '$' || b == '"' || b == '\'') {
            _private = true;
            return;
        }
        if (b < 0x40 || b > 0x7E) return;
        _state = State::Ground;
        if (_private) return;  // private modes move no letter
        const int n = param(0, 1);
        switch (b) {
            case 'A': _row = std::max(_row - n, 0); break;
            case 'B': _row = std::min(_row + n, _rows - 1); break;
            case 'C': _col = std::min(_col + n, _columns - 1); break;
            case 'D': _col = std::max(_col - n, 0); break;
            case 'E': _row = std::min(_row + n, _rows - 1); _col = 0; break;
            case 'F': _row = std::max(_row - n, 0); _col = 0; break;
            case 'G': case '`': _col = std::min(n, _columns) - 1; break;
            case 'd': _row = std::min(n, _rows) - 1; break;
            case 'H': case 'f':
                _row = std::min(param(0, 1), _rows) - 1;
                _col = std::min(param(1, 1), _columns) - 1;
                break;
            case 'J': erase(param(0, 0), true); break;
            case 'K': erase(param(0, 0), false); break;
            case 'X':
                for (int c = _col; c < std::min(_columns, _col + n); ++c) clearWide(_row, c);
                break;
            case '@':
                // Goes from the right end so each cell is read before it is overwritten: with the
                // cursor at column 2 of a six-column row, n = 1 turns "abcdef" into "ab cde".
                for (int c = _columns - 1; c >= _col + n; --c) at(_row, c) = at(_row, c - n);
                for (int c = _col; c < std::min(_columns, _col + n); ++c) at(_row, c) = Cell{};
                break;
            case 'P':
                for (int c = _col; c < _columns; ++c) at(_row, c) = c + n < _columns ? at(_row, c + n) : Cell{};
                break;
            case 'L': case 'M': {
                if (_row < _top || _row > _bottom) break;
                const int keepTop = _top;
                // Raising the region's top to the cursor's row for a moment lets the scroll
                // methods insert or delete lines there, leaving the rows above untouched.
                _top = _row;
                if (b == 'L') scrollDown(n);
                else scrollUp(n);
                _top = keepTop;
                break;
            }
            case 'S': scrollUp(n); break;
            case 'T': scrollDown(n); break;
            case 'b':
                for (int i = 0; i < n; ++i) print(_last);
                break;
            case 'r':
                // Rows arrive 1-based and inclusive: "5;20r" on 24 rows gives 4 and 19. A region
                // of fewer than two rows falls back to the whole screen.
                _top = param(0, 1) - 1;
                _bottom = std::min(param(1, _rows), _rows) - 1;
                if (_top >= _bottom) { _top = 0; _bottom = _rows - 1; }
                _row = 0;
                _col = 0;
                break;
            case 's': _saved = {_row, _col}; break;
            case 'u': _row = _saved.first; _col = _saved.second; break;
            default: break;  // m, h, l, t, n, c: colours, modes and reports
        }
        _wrapNext = false;
    }

    // mode 0: from the cursor on, 1: up to the cursor, 2 and 3: all; of
    // the screen or of the line.
    void erase(int mode, bool screen) {
        // Works on cell indices, with `to` excluded. On 80 columns with the cursor at row 2,
        // column 10, mode 0 on the line clears 170 to 239 and mode 1 clears 160 to 170, the
        // cursor's cell included.
        const int from = mode == 0 ? _row * _columns + _col : mode == 1 ? (screen ? 0 : _row * _columns) : (screen ? 0 : _row * _columns);
        const int to = mode == 0 ? (screen ? _rows * _columns : (_row + 1) * _columns)
                                 : mode == 1 ? _row * _columns + _col + 1 : (screen ? _rows * _columns : (_row + 1) * _columns);
        for (int i = from; i < to; ++i) clearWide(i / _columns, i % _columns);
    }

    int _columns;
    int _rows;
    int _top = 0;
    // Last row of the scroll region, itself included.
    int _bottom;
    std::vector<Cell> _cells;
    int _row = 0;
    int _col = 0;
    bool _wrapNext = false;
    // One slot, shared by ESC 7 and 8 and by CSI s and u.
    std::pair<int, int> _saved{0, 0};
    State _state = State::Ground;
    std::vector<int> _params;
    bool _private = false;
    int _utf8Left = 0;
    char32_t _code = 0;
    char32_t _last = ' ';
};

}  // namespace vt
