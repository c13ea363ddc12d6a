/*
 * Adapts the game's JNI entry to EntryFunction; a null env stays null.
 */
#include "host/GameEntry.h"

#include "AppEntry.h"

namespace host {

EntryFunction gameEntry() {
    return [](void* env) { nightdrive_app_init(static_cast<JNIEnv*>(env)); };
}

}  // namespace host
