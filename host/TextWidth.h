#pragma once
// Text measured the way a terminal lays it out: a Japanese (wide) letter
// takes two columns, a combining mark none, other letters one. Widths come
// from wcwidth under a UTF-8 character type, whatever the environment's
// locale, so the screen a script prints is the same everywhere.
#include <string>
#include <vector>

namespace host {

// Columns of one code point: 0, 1 or 2 (control characters count 0).
int columnsOf(char32_t c);
// Columns of a UTF-8 text (no line feeds expected).
int displayWidth(const std::string& text);

// The text cut to at most `width` columns; a text that does not fit ends
// in "~" (which counts in the width). Never cuts a letter in two.
std::string fitWidth(const std::string& text, int width);
// The text as lines of at most `width` columns, broken between letters
// (Japanese has no spaces to break at); `indent` spaces begin every line
// after the first. An empty text is one empty line.
std::vector<std::string> wrapWidth(const std::string& text, int width, int indent = 0);
// `text` followed by spaces up to `width` columns (never cut).
std::string padRight(const std::string& text, int width);

}  // namespace host
