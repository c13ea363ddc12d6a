#pragma once
// The instruments only tests read: what the engine keeps of what it did,
// beyond what a frame needs. None is kept unless asked for (the test driver
// asks, engine/testing/TestDriver.h); the shipped host keeps none, so its
// frames pay nothing for them. Each kept instrument is a bounded ring of
// fixed-size records (engine/core/Ring.h). A world reset goes back to the
// resting set: none, unless the process says otherwise (a test process
// linking the test driver rests with the captures its tests read).
namespace engine::instruments {

struct Set {
    bool glCalls = false;        // gl::calls(): every GL call with its arguments
    bool draws = false;          // the recording GL back end's draw records
    bool drawnCommands = false;  // the renderer's list of what the last frame drew
    bool audioCalls = false;     // AudioEngine::calls()
    bool trace = false;          // trace::records()
    bool log = false;            // logcapture::entries()
    bool cacheLogs = false;      // the sprite-frame and texture caches' add and remove logs

    static Set all() { return Set{true, true, true, true, true, true, true}; }
};

namespace detail {
// Read on every frame's path (each draw, GL call, sound): inline, so that
// an instrument nobody keeps costs one load.
inline Set g_kept;
}  // namespace detail

void keep(const Set& kept);
inline const Set& kept() { return detail::g_kept; }
// What a world reset goes back to.
void setResting(const Set& resting);
const Set& resting();

}  // namespace engine::instruments
