/*
 * Returns the string that NIGHTDRIVE_VERSION stands for at compile time.
 */
#include "host/Version.h"

namespace host {

const char* version() { return NIGHTDRIVE_VERSION; }

}  // namespace host
