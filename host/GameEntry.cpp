#include "host/GameEntry.h"

#include "host/demo/DemoGame.h"

namespace host {

EntryFunction gameEntry() { return &demo::entry; }

}  // namespace host
