#include "host/GameEntry.h"
#include "host/demo/DemoGame.h"

namespace host {

// The demo host boots the demo instead of the game.
EntryFunction gameEntry() { return &demo::entry; }

}  // namespace host
