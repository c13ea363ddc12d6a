#pragma once
// How long the game waits for a shown advert to report that it has closed.
// A platform that never reports the close (a lost callback, a crashed
// advert view) must not hold the game for ever: once this many seconds of
// frame time have passed since the advert was shown, it is treated as
// closed. Frames do not run while the app is in the background, which is
// where a full-screen video usually keeps it, so the wait counts only the
// time the player spends looking at the frozen game.
#include "engine/core/Log.h"

constexpr float kAdvertCloseTimeout = 120.0f;

// One frame of waiting for a shown advert: adds `dt` to `shownFor` and
// answers whether the advert now counts as closed, either because the
// platform said so or because it has been shown longer than the timeout
// (logged, naming `advert`).
inline bool advertClosed(bool reportedClosed, float& shownFor, float dt, const char* advert) {
    shownFor += dt;
    if (reportedClosed) return true;
    if (shownFor <= kAdvertCloseTimeout) return false;
    engine::log("%s did not report closing within %.0f s; treated as closed", advert,
                static_cast<double>(kAdvertCloseTimeout));
    return true;
}

// The message box the player sees when a rewarded video fails.
constexpr const char* kVideoErrorTitle = "動画再生エラー";
constexpr const char* kVideoNotLoaded =
    "通信に失敗した為、動画を再生できませんでした。通信環境の良い場所での動画再生をお願い致します。";
constexpr const char* kVideoNotFinished = "動画の再生が正常に完了しませんでした。時間を置いてから、お試し下さい。";
