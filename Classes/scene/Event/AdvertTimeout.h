#pragma once
// How long the game waits for a shown advert to report that it has closed.
// A platform that never reports the close (a lost callback, a crashed
// advert view) must not hold the game for ever: once this many seconds of
// frame time have passed since the advert was shown, it is treated as
// closed. Frames do not run while the app is in the background, which is
// where a full-screen video usually keeps it, so the wait counts only the
// time the player spends looking at the frozen game.
constexpr float kAdvertCloseTimeout = 120.0f;
