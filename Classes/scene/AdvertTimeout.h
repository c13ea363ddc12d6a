#pragma once
// How long a scene waits for a shown interstitial advert to report that it
// was closed. A platform that never reports the close would otherwise hold
// the scene for ever; the limit is far above any real advert.
constexpr float kAdvertCloseTimeout = 120.0f;  // seconds of frame time
