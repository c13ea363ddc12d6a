#pragma once
// The one seam between the host and what it boots.
#include <functional>

namespace host {

// The entry function the platform glue calls once the library is loaded:
// it creates the application delegate. Its argument is the JNI env, which
// the desktop has none of (null).
using EntryFunction = std::function<void(void* jniEnv)>;

// What the host boots: the game's entry, or the host's demo until the
// game's launch exists.
EntryFunction gameEntry();

}  // namespace host
