#pragma once
// The laps' and story scenes' tables, built ahead while a screen waits.
//
// A lap's script (its rows, labels, texts and taps) is built the first time
// the lap plays, and building one whole took several frames' worth of time
// inside one frame. The screens that wait for the player (the title's menu,
// the joint between scenes) build one piece a frame instead, so that a lap
// finds its tables made. Nothing a player sees or hears depends on when a
// piece is built: a piece not yet built is built when it is first needed,
// as before.
#include <cstddef>

namespace preparation {

// Builds the next piece not yet built; false once every piece is built.
bool buildNext();
// How many pieces are left to build.
std::size_t piecesLeft();

}  // namespace preparation
