/*
 * Both factories build an enabled, unregistered listener and pass it through createAndInit before
 * returning it.
 */
#include "engine/core/EventListener.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return createAndInit(new EventListenerTouchAllAtOnce());
}

EventListenerKeyboard* EventListenerKeyboard::create() { return createAndInit(new EventListenerKeyboard()); }

}  // namespace engine
