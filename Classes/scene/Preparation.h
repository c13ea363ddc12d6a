#pragma once
// The laps' and story scenes' tables, built ahead while a screen waits.
//
// A lap's script (its rows, labels, texts and taps) is built the first time
// the lap plays, and building one whole took several frames' worth of time
// inside one frame. A scene that knows where the player goes next asks for
// those tables ahead; the screens that wait for the player (the title's
// menu, the joint between scenes) build them a piece a frame, so that the
// scene finds its tables made. Only what is asked for is built: tables
// nobody plays would only take memory. Nothing a player sees or hears
// depends on when a piece is built: a piece not yet built is built when it
// is first needed, as before.
#include <cstddef>

namespace preparation {

enum class Tables { Intro, Opening, Lap0, Lap1, Lap2, Lap3, Lap4, Ending };

// The tables of event lap `lap` (0 to 4; any other number the first lap's).
Tables ofLap(int lap);

// Asks for `tables` to be built ahead, after those asked for before; tables
// already built or asked for are not asked for again.
void ahead(Tables tables);

// Builds the next piece asked for; false when none is waiting.
bool buildNext();
// How many pieces asked for are not built yet.
std::size_t piecesLeft();

}  // namespace preparation
